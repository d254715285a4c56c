// Win32 backend: private-profile files through the system's profile functions.
#include "zemin/isletim/ini.h"
#include <windows.h>

#include <algorithm>

#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {
// Given as the default, so that a missing key can be told from a value and the
// caller's default comes back exactly (the system trims trailing blanks of a default).
const std::u16string kYok = u"\uFDD0\uFDEF";

// A NUL-separated list that the system fills, in a buffer grown until it fits.
// AAl gives the count written and, like the system, size - 2 when it was cut.
template <class F>
std::vector<std::u16string> ListeAl(F AAl, DWORD AIlk = 4096) {
  std::vector<std::u16string> r;
  for (DWORD boy = AIlk; boy <= (1u << 24); boy *= 4) {
    std::u16string tampon(boy, u'\0');
    DWORD n = AAl(reinterpret_cast<wchar_t*>(tampon.data()), boy);
    if (n + 2 >= boy && boy < (1u << 24)) continue;
    for (size_t i = 0; i < n && tampon[i];) {
      size_t son = tampon.find(u'\0', i);
      r.push_back(tampon.substr(i, son - i));
      i = son + 1;
    }
    break;
  }
  return r;
}
}  // namespace

std::u16string TIniFile::ReadString(std::u16string_view ASection, std::u16string_view AKey,
                                    std::u16string_view ADefault) const {
  if (AKey.empty() || FYol.empty()) return std::u16string(ADefault);
  std::u16string bolum(ASection), anahtar(AKey);
  // IniDegerSiniri characters, the terminating NUL, and room for the closing quote
  // of a quoted value: the system drops the quotes only when that one fits too.
  wchar_t tampon[IniDegerSiniri + 2];
  tampon[0] = 0;
  DWORD n = GetPrivateProfileStringW(W(bolum).c_str(), W(anahtar).c_str(), W(kYok).c_str(), tampon,
                                     DWORD(std::size(tampon)), W(FYol).c_str());
  std::u16string r(reinterpret_cast<const char16_t*>(tampon), n);
  if (r == kYok) return std::u16string(ADefault);
  if (r.size() > IniDegerSiniri) r.resize(IniDegerSiniri);
  return r;
}

std::vector<std::u16string> TIniFile::ReadSection(std::u16string_view ASection) const {
  if (FYol.empty()) return {};
  std::u16string bolum(ASection);
  return ListeAl([&](wchar_t* t, DWORD boy) {
    return GetPrivateProfileStringW(W(bolum).c_str(), nullptr, L"", t, boy, W(FYol).c_str());
  });
}

TIniBolumu TIniFile::ReadSectionValues(std::u16string_view ASection) const {
  TIniBolumu r;
  if (FYol.empty()) return r;
  // Trimmed as the key lookups trim it (this call takes the name as it is).
  std::u16string bolum = Kirp(ASection);
  // The section in one call: "name=value" lines, a line without "=" as its name.
  // No section holds more characters than the file has bytes, so a buffer that
  // size takes it at once.
  const int64_t boyut = DosyaBoyutu(FYol);
  DWORD ilk = 4096;
  if (boyut > 0 && boyut + 16 <= (int64_t(1) << 24)) ilk = std::max<DWORD>(ilk, DWORD(boyut + 16));
  auto satirlar = ListeAl(
      [&](wchar_t* t, DWORD boy) { return GetPrivateProfileSectionW(W(bolum).c_str(), t, boy, W(FYol).c_str()); },
      ilk);
  auto bosluk = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x1A; };
  auto kirp = [&](std::u16string_view v) {
    while (!v.empty() && bosluk(v.front())) v.remove_prefix(1);
    while (!v.empty() && bosluk(v.back())) v.remove_suffix(1);
    return v;
  };
  for (const std::u16string& satir : satirlar) {
    std::u16string_view v(satir);
    size_t esit = v.find(u'=');
    if (esit == std::u16string_view::npos)
      r.SatirEkle(kirp(v), std::nullopt);
    else
      r.SatirEkle(kirp(v.substr(0, esit)), kirp(v.substr(esit + 1)));
  }
  return r;
}

bool TIniFile::SectionExists(std::u16string_view ASection) const {
  if (FYol.empty()) return false;
  std::u16string bolum(ASection);
  auto adlar =
      ListeAl([&](wchar_t* t, DWORD boy) { return GetPrivateProfileSectionNamesW(t, boy, W(FYol).c_str()); });
  for (const auto& ad : adlar)
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, W(ad).c_str(), -1, W(bolum).c_str(), -1) ==
        CSTR_EQUAL)
      return true;
  return false;
}

bool TIniFile::WriteString(std::u16string_view ASection, std::u16string_view AKey,
                           std::u16string_view AValue) {
  if (ASection.empty() || AKey.empty() || FYol.empty()) return false;
  std::u16string bolum(ASection), anahtar(AKey), deger(AValue);
  // The system makes a new file in the ANSI code page, where a Turkish letter
  // outside it would be lost; a file that starts with the UTF-16LE byte-order mark
  // it keeps in Unicode. An existing file is left in its encoding.
  HANDLE h =
      CreateFileW(W(FYol).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    const unsigned char bom[] = {0xFF, 0xFE};
    DWORD yazilan = 0;
    WriteFile(h, bom, sizeof bom, &yazilan, nullptr);
    CloseHandle(h);
  }
  return WritePrivateProfileStringW(W(bolum).c_str(), W(anahtar).c_str(), W(deger).c_str(),
                                    W(FYol).c_str()) != FALSE;
}

}  // namespace zemin
