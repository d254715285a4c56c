// Win32 backend: case mapping under the user's locale.
#include <windows.h>

#include "zemin/isletim/metin.h"

namespace zemin {

std::u16string YerelBuyukHarf(std::u16string_view s) {
  std::u16string r;
  YerelBuyukHarfYaz(s, r);
  return r;
}

void YerelBuyukHarfYaz(std::u16string_view s, std::u16string& r) {
  r.assign(s);
  if (r.empty()) return;
  auto* kaynak = reinterpret_cast<const wchar_t*>(s.data());
  auto* hedef = reinterpret_cast<wchar_t*>(r.data());
  // Upper-case mapping keeps the length; should the call fail, ASCII at least.
  if (LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, kaynak, int(s.size()), hedef, int(r.size())) !=
      int(r.size())) {
    r.assign(s);
    for (char16_t& c : r)
      if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  }
}

std::string AnsiKodla(std::u16string_view s) {
  if (s.empty()) return {};
  auto* w = reinterpret_cast<const wchar_t*>(s.data());
  int n = WideCharToMultiByte(CP_ACP, 0, w, int(s.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string r(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w, int(s.size()), r.data(), n, nullptr, nullptr);
  return r;
}

}  // namespace zemin
