#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "zemin/isletim/metin.h"

namespace {

TEST(YerelBuyukHarf, MapsLettersBeyondAsciiAndKeepsTheLength) {
  struct {
    std::u16string Girdi, Beklenen;
  } durumlar[] = {
      {u"", u""},
      {u"abc xyz 09 ~", u"ABC XYZ 09 ~"},
      {u"\u00e7\u011f\u00f6\u015f\u00fc\u00e9", u"\u00c7\u011e\u00d6\u015e\u00dc\u00c9"},  // çğöşüé
      {u"stra\u00dfe", u"STRA\u00dfE"},                // no one-letter capital: kept
      {u"\u03b1\u03b2\u0436", u"\u0391\u0392\u0416"},  // Greek and Cyrillic
      {u"a\U0001F600b", u"A\U0001F600B"},              // a pair outside the basic plane untouched
      {std::u16string(u"a\0b", 3), std::u16string(u"A\0B", 3)},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(test::U8(zemin::YerelBuyukHarf(d.Girdi)), test::U8(d.Beklenen)) << test::U8(d.Girdi);
}

}  // namespace
