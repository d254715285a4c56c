/*
 * Turns text, numbers and time stamps into bytes in the writer's buffer. Everything goes out
 * through Bayt, which drops what no longer fits, so nothing here checks the space left. UTF-16
 * text is joined into code points and encoded by Kod; numbers are collected lowest digit first in
 * a local array and then sent out in reverse.
 */
#include "gunluk/yazici.h"

namespace gunluk {

void TYazici::Kod(uint32_t c) {
  if (c < 0x80) {
    Bayt(char(c));
  } else if (c < 0x800) {
    Bayt(char(0xC0 | (c >> 6)));
    Bayt(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    Bayt(char(0xE0 | (c >> 12)));
    Bayt(char(0x80 | ((c >> 6) & 0x3F)));
    Bayt(char(0x80 | (c & 0x3F)));
  } else {
    Bayt(char(0xF0 | (c >> 18)));
    Bayt(char(0x80 | ((c >> 12) & 0x3F)));
    Bayt(char(0x80 | ((c >> 6) & 0x3F)));
    Bayt(char(0x80 | (c & 0x3F)));
  }
}

void TYazici::Yaz(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i
      // also steps over the low half, so the loop does not see it again.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    Kod(c);
  }
}

void TYazici::Hex(uint64_t n, int AHane) {
  char b[16];
  int i = 0;
  do {
    b[i++] = "0123456789ABCDEF"[n & 15];
    n >>= 4;
  } while (n && i < 16);
  while (i < AHane && i < 16) b[i++] = '0';
  while (i) Bayt(b[--i]);
}

void TYazici::Ondalik(uint64_t n, int AHane) {
  // Twenty digits hold the largest 64-bit value. The do loop runs at least once, so 0 still gives
  // a digit.
  char b[20];
  int i = 0;
  do {
    b[i++] = char('0' + n % 10);
    n /= 10;
  } while (n && i < 20);
  while (i < AHane && i < 20) b[i++] = '0';
  while (i) Bayt(b[--i]);
}

void TYazici::Damga(const zemin::TYerelZaman& z, char16_t AAyirac) {
  const char16_t ayirac[1] = {AAyirac};
  Ondalik(uint64_t(z.Yil < 0 ? 0 : z.Yil), 4);
  Bayt('-');
  Ondalik(uint64_t(z.Ay), 2);
  Bayt('-');
  Ondalik(uint64_t(z.Gun), 2);
  Bayt(' ');
  Ondalik(uint64_t(z.Saat), 2);
  Yaz(std::u16string_view(ayirac, 1));
  Ondalik(uint64_t(z.Dakika), 2);
  Yaz(std::u16string_view(ayirac, 1));
  Ondalik(uint64_t(z.Saniye), 2);
  Bayt('.');
  Ondalik(uint64_t(z.Milisaniye), 3);
}

}  // namespace gunluk
