/*
 * Checks how a text is shortened to a pixel width and how the interface font is chosen. The
 * shortening takes its measuring function as an argument, so the cases pass in made-up character
 * widths and compare the result with a plain search that tries each prefix in turn. A counting
 * measurer then bounds how much text is measured. The font choice is tried first with invented
 * lists of installed fonts, then against the fonts the system reports.
 */
#include "ciz/ciz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ortak/ortak.h"
#include "zemin/arac/ekran.h"

namespace {

using test::U16;
using test::U8;

// Shortening as written out: every prefix from the longest down.
std::u16string KisaltTekTek(const TMetinOlcer& AOlc, std::u16string_view AMetin, int AGenislik) {
  // An empty text measures 0 and fits any width from 0 up; at -5 it falls through to the last line
  // and comes out as "...".
  if (AOlc(AMetin) <= AGenislik) return std::u16string(AMetin);
  for (size_t n = AMetin.size(); n >= 2; --n) {
    std::u16string aday = std::u16string(AMetin.substr(0, n)) + u"...";
    if (AOlc(aday) <= AGenislik) return aday;
  }
  // One character and the dots are returned unmeasured, so the result may be wider than AGenislik.
  return std::u16string(AMetin.substr(0, 1)) + u"...";
}

// Proportional widths: narrow, wide and zero-width characters, with a sum that
// never shrinks as text is added, as the platform's advance widths.
int Orantili(std::u16string_view s) {
  // The zero-width accent makes neighbouring prefixes tie: "Mi..." is 17 wide with or without it,
  // so at 18 the longer prefix must win.
  int w = 0;
  for (char16_t c : s) w += c == u'i' || c == u'.' ? 2 : c == u'W' || c == u'M' ? 9 : c == 0x301 ? 0 : 5;
  return w;
}
int Sabit(std::u16string_view s) { return int(s.size()) * 6; }

TEST(MetniKisalt, GivesTheAnswerOfMeasuringEveryPrefix) {
  const std::vector<std::u16string> metinler = {
      u"",
      u"a",
      u"ab",
      u"Ormalin",
      u"WWWWiiiiWWWiii",
      u"Mi\u0301lli\u0301 ... sayfa",
      u"a very long page title that goes on and on well past the room of any sidebar row",
      std::u16string(300, u'W') + u"iiii",
      std::u16string(2000, u'i'),
  };
  // Several widths come in pairs, such as 18 and 19, to try an exact fit at 6 pixels a character
  // and one pixel more. At 30000 each of the texts fits whole.
  for (const TMetinOlcer& olc : {TMetinOlcer(Orantili), TMetinOlcer(Sabit)})
    for (const auto& m : metinler)
      for (int g : {-5, 0, 5, 7, 12, 13, 18, 19, 30, 31, 60, 100, 163, 600, 10000, 30000}) {
        SCOPED_TRACE(U8(m.substr(0, 40)) + " in " + std::to_string(g));
        EXPECT_EQ(U8(MetniKisalt(olc, m, g)), U8(KisaltTekTek(olc, m, g)));
      }
}

TEST(MetniKisalt, KeepsAFittingTextAndNeverGoesBelowOneCharacterAndDots) {
  // Six letters of 6 pixels: "a..." is 24 wide.
  EXPECT_EQ(U8(MetniKisalt(Sabit, u"abcdef", 36)), "abcdef");
  // The whole text needs 36. "abc..." needs 36 too, while "ab..." takes 30.
  EXPECT_EQ(U8(MetniKisalt(Sabit, u"abcdef", 35)), "ab...");
  EXPECT_EQ(U8(MetniKisalt(Sabit, u"abcdef", 24)), "a...");
  EXPECT_EQ(U8(MetniKisalt(Sabit, u"abcdef", 3)), "a...");
}

TEST(MetniKisalt, MeasuresOnlyAboutWhatFitsOfALongText) {
  size_t olculen = 0, enUzun = 0;
  auto olc = [&](std::u16string_view s) {
    // Adds up the lengths over all calls, while enUzun keeps the longest single one; the first
    // limits total work, the second the size of one measurement.
    olculen += s.size();
    enUzun = std::max(enUzun, s.size());
    return Sabit(s);
  };
  const std::u16string baslik(10000, u'x');
  EXPECT_EQ(MetniKisalt(olc, baslik, 168), std::u16string(25, u'x') + u"...");
  // 28 characters fit; measuring the whole text, or every prefix, would take
  // 10,000 or 50 million.
  EXPECT_LE(enUzun, 64u);
  EXPECT_LE(olculen, 400u);
}

TEST(YaziTipiSec, PrefersSegoeThenTahomaThenTheMenuFont) {
  // The returned predicate owns a copy of the list, as the parameter is gone once varMi returns.
  auto varMi = [](std::vector<std::u16string> AKurulu) {
    return [AKurulu](std::u16string_view ad) {
      for (const auto& k : AKurulu)
        if (k == ad) return true;
      return false;
    };
  };
  // Tahoma is listed first here, so the answer follows the order of preference and not that of the
  // list.
  EXPECT_EQ(U8(YaziTipiSec(varMi({u"Tahoma", u"Segoe UI"}), u"Menu")), "Segoe UI");
  EXPECT_EQ(U8(YaziTipiSec(varMi({u"Arial", u"Tahoma"}), u"Menu")), "Tahoma");
  EXPECT_EQ(U8(YaziTipiSec(varMi({u"Arial"}), u"Menu")), "Menu");
}

}  // namespace

namespace {

TEST(ArayuzYaziTipi, IsChosenOnceFromTheInstalledFonts) {
  const std::vector<std::u16string> kurulu = zemin::YaziTipleri();
  EXPECT_FALSE(kurulu.empty());
  for (size_t i = 0; i < kurulu.size(); ++i)
    for (size_t j = i + 1; j < kurulu.size(); ++j) EXPECT_NE(kurulu[i], kurulu[j]) << "listed twice";
  auto var = [&](std::u16string_view ad) {
    return std::find(kurulu.begin(), kurulu.end(), ad) != kurulu.end();
  };
  // The headless system has Segoe UI; Wine ships Tahoma but not Segoe UI.
  if (var(u"Segoe UI"))
    EXPECT_EQ(test::U8(ArayuzYaziTipi()), "Segoe UI");
  else if (var(u"Tahoma"))
    EXPECT_EQ(test::U8(ArayuzYaziTipi()), "Tahoma");
  else
    EXPECT_EQ(ArayuzYaziTipi(), zemin::MenuYaziTipi());
  // Equal addresses show that both calls return the same object, not two equal texts.
  EXPECT_EQ(&ArayuzYaziTipi(), &ArayuzYaziTipi());
}

}  // namespace
