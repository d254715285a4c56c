/*
 * Checks the logic behind the settings dialog without opening a window. AyarFormuDoldur turns a
 * TAyarlar into editable texts and flags, a test changes them, and AyarFormuUygula writes them
 * back, trimming texts and parsing the allow list. One test goes on through the settings file with
 * Yaz and Oku and deletes the file at its end. The last two cover the about text and the check on
 * a prompt's entry.
 */
#include "ayar/ayar.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "surum.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/sistem.h"

namespace {

using test::U8Liste;

TEST(AyarFormu, TextsAreTrimmedAndAnEmptyNewTabAddressIsBlankPage) {
  TAyarlar a;
  TAyarFormu f = AyarFormuDoldur(a);
  f.Ev = u" \t https://ev.test/ \r\n";
  f.Arama = u"  ";
  // A control character counts as blank when trimming, so this entry is empty and becomes the
  // blank page.
  f.YeniSekmeAdresi = u" \x01 ";
  f.OturumHatirla = false;
  f.Kiosk = true;
  AyarFormuUygula(f, a);
  EXPECT_EQ(a.Ev, u"https://ev.test/");
  EXPECT_EQ(a.Arama, u"") << "an empty search template is stored as it is";
  EXPECT_EQ(a.YeniSekmeAdresi, u"about:blank");
  EXPECT_FALSE(a.OturumHatirla);
  EXPECT_TRUE(a.Kiosk);
  EXPECT_FALSE(a.KilitliKiosk) << "the lock is the file's, not the dialog's";
}

TEST(AyarFormu, TheAllowListIsReadAsCommaText) {
  struct {
    const char16_t* Kutu;
    std::vector<std::string> Liste;
  } vakalar[] = {
      {u"a.test, b.test", {"a.test", "b.test"}},
      {u"a.test b.test", {"a.test", "b.test"}},
      {u"\"a,b.test\", c.test", {"a,b.test", "c.test"}},
      {u"   ", {}},
      {u"", {}},
  };
  for (const auto& v : vakalar) {
    TAyarlar a;
    // An old entry is put in first, so the rows with a blank box also show that the list is
    // replaced and not added to.
    a.Izinli = {u"eski.test"};
    TAyarFormu f = AyarFormuDoldur(a);
    f.Izinli = v.Kutu;
    AyarFormuUygula(f, a);
    EXPECT_EQ(U8Liste(a.Izinli), v.Liste) << test::U8(v.Kutu);
  }
}

TEST(AyarFormu, FilledFromTheSettingsAndBackUnchanged) {
  TAyarlar a;
  // The second entry holds a comma and a blank, so it has to be quoted in the box to come back as
  // one entry.
  a.Izinli = {u"bir.test", u"iki, uc"};
  a.Kiosk = true;
  TAyarFormu f = AyarFormuDoldur(a);
  EXPECT_EQ(test::U8(f.Izinli), "bir.test,\"iki, uc\"");
  // A fresh object is the target, so equal values must have come through the form.
  TAyarlar b;
  AyarFormuUygula(f, b);
  EXPECT_EQ(b.Izinli, a.Izinli);
  EXPECT_EQ(b.Ev, a.Ev);
  EXPECT_TRUE(b.Kiosk);
}

// The INI reader takes at most 2,047 characters of a value, as the platform's does:
// a huge entry comes back cut, and the keys around it are untouched.
TEST(AyarFormu, HugeValuesAreSavedWithoutHarmToTheOtherKeys) {
  TAyarlar a;
  TAyarFormu f = AyarFormuDoldur(a);
  f.Ev = u"https://ev.test/" + std::u16string(100000, u'e');
  f.Izinli = std::u16string(50000, u'i') + u", b.test";
  // Set to a short known text, so that damage to a key beside the huge ones would show in the
  // comparison.
  f.Arama = u"https://ara.test/?q=%s";
  AyarFormuUygula(f, a);
  a.Yaz();
  TAyarlar b;
  b.Oku();
  EXPECT_EQ(b.Arama, a.Arama);
  EXPECT_EQ(b.YeniSekmeAdresi, a.YeniSekmeAdresi);
  // Searching backwards from position 0 can match only there, which makes this a prefix test. An
  // empty text would pass it too, hence the size check that follows.
  EXPECT_EQ(a.Ev.rfind(b.Ev, 0), 0u) << "what comes back is the value's beginning";
  EXPECT_GE(b.Ev.size(), 2000u);
  zemin::DosyaSil(a.IniYolu());
}

TEST(Hakkinda, TheBodyLineByLineWithTheEngineNote) {
  EXPECT_EQ(test::U8(HakkindaMetni(u"motor: Chromium (CEF)")),
            "Surum " ORMALIN_SURUM "\r\n"
            "Kabuk: sekmeler, adalar, yer imleri, gecmis, kiosk, politika.\r\n"
            "Hedef: Windows + Sarnel (ayni EXE).\r\n"
            "\r\n"
            "motor: Chromium (CEF)\r\n"
            "\r\n"
            "Motor karari (OT735): uzak cizim - motor sunucuda, istemci kareyi cizer.");
}

TEST(MetinOnayla, TheTrimmedEntryAndWhetherItHoldsAnything) {
  // Starts with a value, so the test sees it replaced by a good entry and then emptied by a blank
  // one.
  std::u16string d = u"Ada 3";
  EXPECT_TRUE(MetinOnayla(u"  Is  ", d));
  EXPECT_EQ(d, u"Is");
  EXPECT_FALSE(MetinOnayla(u" \t ", d));
  EXPECT_EQ(d, u"") << "an all-blank entry empties the value";
}

}  // namespace
