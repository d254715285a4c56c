/*
 * Converts text between UTF-8 and UTF-16 and supplies ASCII case, trimming and number helpers.
 * Both converters replace malformed input with U+FFFD and carry on, so they report no failure.
 * Utf8e is Utf8Ekle on an empty string, and the case-blind comparison folds through AsciiKucuk.
 */
#include "zemin/isletim/metin.h"

namespace zemin {

std::u16string Utf8den(std::string_view s) {
  std::u16string r;
  r.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  // Checks the bound before reading, so a sequence cut off by the end of the text is never read
  // past it.
  auto devam = [&](size_t k) { return k < n && (p[k] & 0xC0) == 0x80; };
  while (i < n) {
    unsigned c = p[i];
    if (c < 0x80) {
      r.push_back(char16_t(c));
      ++i;
      continue;
    }
    uint32_t kod = 0;
    size_t uzun = 0;
    uint32_t enaz = 0;
    // C0 and C1 are left out because they could only begin overlong forms; they fall to the last
    // branch as single bad bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      uzun = 2;
      kod = c & 0x1F;
      enaz = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      uzun = 3;
      kod = c & 0x0F;
      enaz = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      uzun = 4;
      kod = c & 0x07;
      enaz = 0x10000;
    } else {
      r.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k < uzun && devam(i + k); ++k) kod = (kod << 6) | (p[i + k] & 0x3F);
    // A sequence cut short, overlong, a surrogate or past U+10FFFF is one U+FFFD
    // for the bytes read so far; decoding resumes at the first byte that did not fit.
    if (k < uzun || kod < enaz || (kod >= 0xD800 && kod <= 0xDFFF) || kod > 0x10FFFF) {
      r.push_back(u'\uFFFD');
      // For E2 82 41, k stops at 2, so two bytes are skipped and 41 is decoded next as "A". A
      // complete but forbidden form such as ED A0 80 is skipped whole.
      i += (k < uzun) ? k : uzun;
      continue;
    }
    if (kod >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
      // give DE00.
      kod -= 0x10000;
      r.push_back(char16_t(0xD800 + (kod >> 10)));
      r.push_back(char16_t(0xDC00 + (kod & 0x3FF)));
    } else {
      r.push_back(char16_t(kod));
    }
    i += uzun;
  }
  return r;
}

void Utf8Ekle(std::string& AHedef, std::u16string_view s) {
  // Room for the worst case (three bytes per UTF-16 unit) written through a pointer,
  // then cut to what was written: no capacity check per character.
  const size_t bas = AHedef.size();
  AHedef.resize(bas + 3 * s.size());
  char* p = AHedef.data() + bas;
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    // Nearly all of the program's text is ASCII: eight units at a time, one test each.
    while (i + 8 <= n) {
      // OR-ing the units keeps every high bit, so one comparison shows whether any of the eight is
      // outside ASCII.
      char16_t v = 0;
      for (size_t k = 0; k < 8; ++k) v |= s[i + k];
      if (v >= 0x80) break;
      for (size_t k = 0; k < 8; ++k) p[k] = char(s[i + k]);
      p += 8;
      i += 8;
    }
    // The block loop may have consumed the last unit, and s[i] would then be out of range.
    if (i >= n) break;
    uint32_t c = s[i];
    if (c < 0x80) {
      *p++ = char(c);
      continue;
    }
    // A valid pair takes two units and writes four bytes, within the six reserved for them. The i
    // + 1 < n test leaves a high surrogate at the end to the U+FFFD branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *p++ = char(0xE0 | (c >> 12));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
      *p++ = char(0xF0 | (c >> 18));
      *p++ = char(0x80 | ((c >> 12) & 0x3F));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *p++ = char(0x80 | (c & 0x3F));
  }
  AHedef.resize(size_t(p - AHedef.data()));
}

std::string Utf8e(std::u16string_view s) {
  std::string r;
  Utf8Ekle(r, s);
  return r;
}

char16_t AsciiKucuk(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

std::u16string AsciiKucukHarf(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r) c = AsciiKucuk(c);
  return r;
}

bool AsciiEsit(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiKucuk(a[i]) != AsciiKucuk(b[i])) return false;
  return true;
}

std::u16string Kirp(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= 32) ++b;
  while (e > b && s[e - 1] <= 32) --e;
  return std::u16string(s.substr(b, e - b));
}

std::u16string Sayi(int64_t n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// ASonuc is written only on success; an empty text or a lone sign fails.
bool OndalikCoz(std::u16string_view s, int32_t& ASonuc) {
  size_t i = 0;
  bool eksi = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) eksi = s[i++] == u'-';
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return false;
    v = v * 10 + (s[i] - u'0');
    // Checked per digit so that v cannot overflow however long the text is. The limit is one above
    // INT32_MAX to let "-2147483648" through; the same digits without the minus fail the range
    // check below.
    if (v > 2147483648ll) return false;
  }
  if (eksi) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  ASonuc = int32_t(v);
  return true;
}

namespace {
constexpr char16_t kHaneler[] = u"0123456789ABCDEF";
}  // namespace

std::u16string Hex(uint64_t n, int AHane) {
  const char16_t* hane = kHaneler;
  std::u16string r;
  // Runs at least once, so 0 gives "0". Hex(0x2A, 4) puts "A", then "2" in front of it, and is
  // padded to "002A"; a longer number is not cut.
  do {
    r.insert(r.begin(), hane[n & 15]);
    n >>= 4;
  } while (n);
  while (int(r.size()) < AHane) r.insert(r.begin(), u'0');
  return r;
}

int HexHane(char16_t c) {
  // Adding 32 gives the lower-case letter, which applies from index 10 on, where the digits are
  // letters.
  for (int i = 0; i < 16; ++i)
    if (c == kHaneler[i] || (i >= 10 && c == kHaneler[i] + 32)) return i;
  return -1;
}

std::u16string Bayrak(bool b) { return b ? u"1" : u"0"; }

std::wstring W(std::u16string_view AMetin) { return std::wstring(AMetin.begin(), AMetin.end()); }

}  // namespace zemin
