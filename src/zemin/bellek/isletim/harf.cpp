// Headless backend: case mapping from the C library's Unicode tables (characters
// outside the basic plane, surrogates, are left as they are), and UTF-8 as the
// system's code page.
#include <locale.h>
#include <wctype.h>

#include "zemin/isletim/metin.h"

namespace zemin {

namespace {
locale_t Yerel() {
  static locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  return l;
}
}  // namespace

std::u16string YerelBuyukHarf(std::u16string_view s) {
  std::u16string r;
  YerelBuyukHarfYaz(s, r);
  return r;
}

void YerelBuyukHarfYaz(std::u16string_view s, std::u16string& r) {
  r.assign(s);
  locale_t l = nullptr;
  for (char16_t& c : r) {
    if (c < 0x80) {
      if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (!l && !(l = Yerel())) continue;
    wint_t b = towupper_l(wint_t(c), l);
    // A mapping that leaves the basic plane would change the length.
    if (b <= 0xFFFF && !(b >= 0xD800 && b <= 0xDFFF)) c = char16_t(b);
  }
}

std::string AnsiKodla(std::u16string_view s) { return Utf8e(s); }

}  // namespace zemin
