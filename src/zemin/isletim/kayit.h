// The registry, as the engines use it: one open key per TKayitAnahtari, closed
// when it goes (move-only: a copy would close the key twice). Every call reports
// the system's answer, so a failure is told from a value that is not there.
// zemin/win32 uses the system's registry; zemin/bellek keeps one in memory
// (tests set and read it through zemin/bellek/isletim/kayit_sim.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zemin {

enum class TKayitKoku { YerelMakine, GecerliKullanici };  // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

enum class TKayitDurumu {
  Tamam,
  Yok,       // the value is not there
  BaskaTur,  // the value is there with another data type
  Hata,      // the key is not open, or the system refused
};

class TKayitAnahtari {
 public:
  TKayitAnahtari() = default;
  ~TKayitAnahtari() { Kapat(); }
  TKayitAnahtari(TKayitAnahtari&& o) noexcept : FKulp(o.FKulp) { o.FKulp = 0; }
  TKayitAnahtari& operator=(TKayitAnahtari&& o) noexcept {
    if (this != &o) {
      Kapat();
      FKulp = o.FKulp;
      o.FKulp = 0;
    }
    return *this;
  }
  TKayitAnahtari(const TKayitAnahtari&) = delete;
  TKayitAnahtari& operator=(const TKayitAnahtari&) = delete;

  // Opens an existing key for reading; false when it cannot be opened.
  bool Ac(TKayitKoku AKok, std::u16string_view AYol);
  // Opens the key for reading and writing, creating it (and its parents) if missing.
  bool Olustur(TKayitKoku AKok, std::u16string_view AYol);
  void Kapat();
  bool Acik() const { return FKulp != 0; }

  // A text value (REG_SZ or REG_EXPAND_SZ, unexpanded), without a closing NUL.
  TKayitDurumu MetinOku(std::u16string_view AAd, std::u16string& AMetin) const;
  // A 32-bit integer value (REG_DWORD).
  TKayitDurumu SayiOku(std::u16string_view AAd, uint32_t& ASayi) const;
  bool SayiYaz(std::u16string_view AAd, uint32_t ASayi);

 private:
  uintptr_t FKulp = 0;  // the backend's handle of the open key
};

}  // namespace zemin
