/*
 * Builds exceptions that hold their message in UTF-16 and UTF-8 along with a raise address, and
 * keeps a small per-thread ring of recent throws. __wrap___cxa_throw fills the ring just before
 * the real throw; SuAnkiIstisnaAdresi searches it from a handler, which must run on the throwing
 * thread.
 */
#include "zemin/isletim/istisna.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "zemin/isletim/metin.h"

namespace zemin {

// The return address is read here, not in the delegated constructor, where it would point into
// this one.
Exception::Exception(std::u16string AMesaj)
    : Exception(std::move(AMesaj), __builtin_extract_return_addr(__builtin_return_address(0))) {}

// FUtf8 is converted from FMesaj, since AMesaj is already moved from; this needs FMesaj declared
// before FUtf8.
Exception::Exception(std::u16string AMesaj, const void* AAdres)
    : FMesaj(std::move(AMesaj)), FUtf8(Utf8e(FMesaj)), FAdres(AAdres) {}

EOleSysError::EOleSysError(std::u16string AMesaj, int32_t AHata)
    : Exception(std::move(AMesaj), __builtin_extract_return_addr(__builtin_return_address(0))),
      FHata(AHata) {}

EOleSysError::EOleSysError(std::u16string AMesaj, int32_t AHata, const void* AAdres)
    : Exception(std::move(AMesaj), AAdres), FHata(AHata) {}

namespace {
// The newest throws of this thread: the object, its type, and the address after
// the call that threw it.
struct TAtis {
  const void* Nesne = nullptr;
  const std::type_info* Tur = nullptr;
  const void* Adres = nullptr;
};
constexpr int kAtisSayisi = 8;
thread_local TAtis tAtislar[kAtisSayisi];
thread_local unsigned tSonAtis = 0;
}  // namespace

const void* SuAnkiIstisnaAdresi(const void* ANesne) {
  const std::type_info* tur = abi::__cxa_current_exception_type();
  // Newest first. The unsigned subtraction may wrap, which is harmless because 8 divides 2^32:
  // with tSonAtis 2 and i 3 the slot is 7.
  for (int i = 0; i < kAtisSayisi; ++i) {
    const TAtis& a = tAtislar[(tSonAtis - i) % kAtisSayisi];
    // A null address marks a slot not yet filled, so all older ones are empty too.
    if (!a.Adres) break;
    if (ANesne ? a.Nesne == ANesne : (tur && a.Tur && *a.Tur == *tur)) return a.Adres;
  }
  return nullptr;
}

std::u16string SuAnkiIstisnaSinifi() {
  const std::type_info* t = abi::__cxa_current_exception_type();
  if (!t) return u"?";
  int durum = 0;
  char* ad = abi::__cxa_demangle(t->name(), nullptr, nullptr, &durum);
  std::string s = (durum == 0 && ad) ? ad : t->name();
  std::free(ad);
  return Utf8den(s);
}

}  // namespace zemin

// The hook on every throw. It records and passes on; it must neither throw nor allocate.
extern "C" {
[[noreturn]] void __real___cxa_throw(void* ANesne, std::type_info* ATur, void (*AYikici)(void*));

[[noreturn, gnu::noinline]] void __wrap___cxa_throw(void* ANesne, std::type_info* ATur,
                                                    void (*AYikici)(void*)) {
  using namespace zemin;
  unsigned i = (tSonAtis + 1) % kAtisSayisi;
  // Must come before the real throw, which does not return.
  tAtislar[i] = {ANesne, ATur, __builtin_extract_return_addr(__builtin_return_address(0))};
  tSonAtis = i;
  __real___cxa_throw(ANesne, ATur, AYikici);
}
}
