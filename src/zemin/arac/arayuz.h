// Reference-counted interfaces, shaped like the toolkit's: an interface derives
// from IInterface, an implementation from TInterfacedObject<I>, and the object
// is freed when the last reference is released. TArayuz<I> holds one reference.
#pragma once
#include <atomic>
#include <cstdint>
#include <utility>

namespace zemin {

struct TGUID {
  uint32_t D1;
  uint16_t D2, D3;
  uint8_t D4[8];
  bool operator==(const TGUID&) const = default;
};

inline constexpr int32_t S_TAMAM = 0;
inline constexpr int32_t E_ARAYUZ_YOK = int32_t(0x80004002);

class IInterface {
 public:
  static constexpr TGUID IID = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual int32_t QueryInterface(const TGUID& AIid, void** AObj) = 0;
  virtual uint32_t _AddRef() = 0;
  virtual uint32_t _Release() = 0;

 protected:
  ~IInterface() = default;  // only _Release frees an object
};

// Implements the base slots for the interface I (which names its own IID).
template <class I>
class TInterfacedObject : public I {
 public:
  TInterfacedObject() = default;
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;
  virtual ~TInterfacedObject() = default;

  int32_t QueryInterface(const TGUID& AIid, void** AObj) override {
    if (AIid == IInterface::IID || AIid == I::IID) {
      _AddRef();
      *AObj = static_cast<I*>(this);
      return S_TAMAM;
    }
    *AObj = nullptr;
    return E_ARAYUZ_YOK;
  }
  uint32_t _AddRef() override { return FSayac.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t _Release() override {
    uint32_t kalan = FSayac.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (kalan == 0) delete this;
    return kalan;
  }
  uint32_t RefCount() const { return FSayac.load(std::memory_order_relaxed); }

 private:
  std::atomic<uint32_t> FSayac{0};
};

// One reference to an interface; empty or holding. Copying adds a reference,
// destruction and reset release it.
template <class I>
class TArayuz {
 public:
  TArayuz() = default;
  TArayuz(std::nullptr_t) {}
  // Takes a new reference on AArayuz (a freshly made object starts at zero).
  explicit TArayuz(I* AArayuz) : FP(AArayuz) {
    if (FP) FP->_AddRef();
  }
  TArayuz(const TArayuz& o) : TArayuz(o.FP) {}
  TArayuz(TArayuz&& o) noexcept : FP(std::exchange(o.FP, nullptr)) {}
  ~TArayuz() { reset(); }
  TArayuz& operator=(TArayuz o) noexcept {
    std::swap(FP, o.FP);
    return *this;
  }

  void reset() {
    // Cleared before the release, so that a destructor reached from it sees an empty field.
    if (I* p = std::exchange(FP, nullptr)) p->_Release();
  }
  I* get() const { return FP; }
  I* operator->() const { return FP; }
  I& operator*() const { return *FP; }
  explicit operator bool() const { return FP != nullptr; }
  bool operator==(const TArayuz& o) const { return FP == o.FP; }
  bool operator==(std::nullptr_t) const { return FP == nullptr; }

 private:
  I* FP = nullptr;
};

// A new object of class T (derived from TInterfacedObject<I>), held through I.
template <class I, class T, class... A>
TArayuz<I> ArayuzYarat(A&&... AArg) {
  return TArayuz<I>(static_cast<I*>(new T(std::forward<A>(AArg)...)));
}

}  // namespace zemin
