// Win32 backend: the system's registry.
#include "zemin/isletim/kayit.h"
#include <windows.h>

#include <string>
#include <vector>

#include "zemin/isletim/metin.h"

namespace zemin {

namespace {
// Reads text and number values and writes numbers through one registry key, whose handle sits in
// FKulp as an integer; zero means no key is open. Ac or Olustur has to succeed before a value can
// be read or written. Both close the earlier key before trying, so a failed attempt leaves the
// object closed. The readers return a status that tells a missing value from one of another type
// and from other failures.
HKEY Kok(TKayitKoku AKok) { return AKok == TKayitKoku::YerelMakine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
}  // namespace

bool TKayitAnahtari::Ac(TKayitKoku AKok, std::u16string_view AYol) {
  Kapat();
  HKEY h = nullptr;
  // Read access only: SayiYaz needs the write access that Olustur asks for.
  if (RegOpenKeyExW(Kok(AKok), W(AYol).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  FKulp = reinterpret_cast<uintptr_t>(h);
  return true;
}

bool TKayitAnahtari::Olustur(TKayitKoku AKok, std::u16string_view AYol) {
  Kapat();
  HKEY h = nullptr;
  // Opens the key if it exists and creates it otherwise; both count as success.
  if (RegCreateKeyExW(Kok(AKok), W(AYol).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                      nullptr, &h, nullptr) != ERROR_SUCCESS)
    return false;
  FKulp = reinterpret_cast<uintptr_t>(h);
  return true;
}

void TKayitAnahtari::Kapat() {
  if (FKulp) RegCloseKey(reinterpret_cast<HKEY>(FKulp));
  FKulp = 0;
}

TKayitDurumu TKayitAnahtari::MetinOku(std::u16string_view AAd, std::u16string& AMetin) const {
  AMetin.clear();
  if (!FKulp) return TKayitDurumu::Hata;
  HKEY h = reinterpret_cast<HKEY>(FKulp);
  std::wstring ad = W(AAd);
  // The size is asked first and asked again if the value grew in between.
  for (int deneme = 0; deneme < 4; ++deneme) {
    DWORD tur = 0, boyut = 0;
    LONG r = RegQueryValueExW(h, ad.c_str(), nullptr, &tur, nullptr, &boyut);
    if (r == ERROR_FILE_NOT_FOUND) return TKayitDurumu::Yok;
    if (r != ERROR_SUCCESS) return TKayitDurumu::Hata;
    if (tur != REG_SZ && tur != REG_EXPAND_SZ) return TKayitDurumu::BaskaTur;
    // One zeroed character to spare: a size of 10 bytes gives 6 characters, or 12 bytes, so slight
    // growth before the second call still fits.
    std::vector<wchar_t> buf(boyut / sizeof(wchar_t) + 1, L'\0');
    DWORD alan = DWORD(buf.size() * sizeof(wchar_t));
    r = RegQueryValueExW(h, ad.c_str(), nullptr, &tur, reinterpret_cast<BYTE*>(buf.data()), &alan);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS) return TKayitDurumu::Hata;
    if (tur != REG_SZ && tur != REG_EXPAND_SZ) return TKayitDurumu::BaskaTur;
    size_t n = alan / sizeof(wchar_t);
    while (n > 0 && buf[n - 1] == L'\0') --n;  // the stored NUL, if the writer kept one
    // "abc" stored with its NUL fills 8 bytes, so n starts at 4 and 3 characters are kept.
    AMetin.assign(buf.begin(), buf.begin() + n);
    return TKayitDurumu::Tamam;
  }
  // Reached when the value outgrew its buffer in all four tries.
  return TKayitDurumu::Hata;
}

TKayitDurumu TKayitAnahtari::SayiOku(std::u16string_view AAd, uint32_t& ASayi) const {
  if (!FKulp) return TKayitDurumu::Hata;
  DWORD tur = 0, deger = 0, boyut = sizeof(deger);
  LONG r = RegQueryValueExW(reinterpret_cast<HKEY>(FKulp), W(AAd).c_str(), nullptr, &tur,
                            reinterpret_cast<BYTE*>(&deger), &boyut);
  if (r == ERROR_FILE_NOT_FOUND) return TKayitDurumu::Yok;
  if (r == ERROR_MORE_DATA) return TKayitDurumu::BaskaTur;  // larger than any integer value
  if (r != ERROR_SUCCESS) return TKayitDurumu::Hata;
  if (tur != REG_DWORD || boyut != sizeof(deger)) return TKayitDurumu::BaskaTur;
  // Written on success alone, so after any other status the caller's number is unchanged.
  ASayi = deger;
  return TKayitDurumu::Tamam;
}

bool TKayitAnahtari::SayiYaz(std::u16string_view AAd, uint32_t ASayi) {
  if (!FKulp) return false;
  DWORD deger = ASayi;
  return RegSetValueExW(reinterpret_cast<HKEY>(FKulp), W(AAd).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&deger), sizeof(deger)) == ERROR_SUCCESS;
}

}  // namespace zemin
