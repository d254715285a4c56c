/*
 * Checks the conversions between UTF-8 and UTF-16 and the small string and path helpers built on
 * UTF-16. Each case feeds a literal in and compares the whole result, so these expectations fix
 * the exact output for malformed input too.
 */
#include "zemin/isletim/metin.h"

#include <gtest/gtest.h>

#include "zemin/isletim/sistem.h"

using zemin::Utf8den;
using zemin::Utf8e;

TEST(Metin, Utf8RoundTripsEveryPlane) {
  // One character of each UTF-8 length, 1 to 4 bytes. U+1F600 is a surrogate pair in UTF-16, so
  // the 6 units here become 11 bytes.
  std::u16string s = u"a\u00e7\u20ac\U0001F600z";
  EXPECT_EQ(Utf8e(s), "a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(Utf8den(Utf8e(s)), s);
}

TEST(Metin, InvalidUtf8BecomesReplacementCharacters) {
  struct {
    std::string girdi;
    std::u16string beklenen;
  } durumlar[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},          // a byte that never starts a sequence
      {"a\xC3", u"a\uFFFD"},  // cut short at the end
      {"\xE2\x82"
       "x",
       u"\uFFFDx"},                                          // cut short before an ASCII byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                         // overlong
      {"\xED\xA0\x80", u"\uFFFD"},                           // an encoded surrogate
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL is a character like any other
  };
  for (const auto& d : durumlar) EXPECT_EQ(Utf8den(d.girdi), d.beklenen) << d.girdi;
  // A lone surrogate has no UTF-8 form; it comes out as U+FFFD, whose bytes are EF BF BD.
  EXPECT_EQ(Utf8e(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Metin, AsciiCaseAndTrim) {
  EXPECT_TRUE(zemin::AsciiEsit(u"HTTP://A.b/\u00c7", u"http://a.B/\u00c7"));
  EXPECT_FALSE(zemin::AsciiEsit(u"\u00c7", u"\u00e7")) << "only A-Z fold";
  // The trailing \x01 goes as well, while the inner space stays.
  EXPECT_EQ(zemin::Kirp(u" \t\r\n x y \x01"), u"x y");
  EXPECT_EQ(zemin::Hex(0xABC), u"ABC");
  EXPECT_EQ(zemin::Hex(0x1F, 8), u"0000001F");
}

TEST(Yol, FolderNameAndExtension) {
  std::u16string d(1, zemin::PathDelim);
  std::u16string prog = d + u"a" + d + u"b.c" + d + u"zelva_ormalin.exe";
  EXPECT_EQ(zemin::DosyaKlasoru(prog), d + u"a" + d + u"b.c" + d);
  EXPECT_EQ(zemin::DosyaAdi(prog), u"zelva_ormalin.exe");
  EXPECT_EQ(zemin::UzantiDegistir(prog, u".ini"), d + u"a" + d + u"b.c" + d + u"zelva_ormalin.ini");
  // The only dot is in the folder's name, so the extension is appended, not swapped from that dot.
  EXPECT_EQ(zemin::UzantiDegistir(d + u"b.c" + d + u"prog", u".ini"), d + u"b.c" + d + u"prog.ini");
  EXPECT_EQ(zemin::SonaAyiracEkle(u"x"), u"x" + d);
  EXPECT_EQ(zemin::SonaAyiracEkle(u"x" + d), u"x" + d);
}
