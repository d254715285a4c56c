// Settings: reading and writing the INI file, typed-address resolution and the
// allow-list.
#include "veri/ayarlar.h"

#include <gtest/gtest.h>

#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "gunluk/gunluk.h"
#include "veri/varsayilan.h"
#include "zemin/isletim/ini.h"
#include "zemin/isletim/sistem.h"

#ifndef _WIN32
#include "zemin/bellek/bellek.h"
#endif

namespace {

using test::U16;
using test::U8;

// The settings file beside the program: on the headless backend the program is
// placed in a temporary folder; under Windows it is this test program's own file.
class Ayarlar : public testing::Test {
 protected:
  // The order matters: the INI path is derived from the program's path, so the path has to be set
  // before it is asked for. The file is deleted as well, because under Windows it sits at a fixed
  // place and one left by an aborted run would be read as settings.
  void SetUp() override {
#ifndef _WIN32
    zemin::bellek::ProgramDosyasiAta(FKlasor / u"zelva_ormalin.exe");
#endif
    FIni = TAyarlar().IniYolu();
    zemin::DosyaSil(FIni);
  }
  // Runs while FKlasor still exists, since gtest destroys the fixture only after TearDown.
  // Clearing the program path keeps later tests from inheriting one inside a folder that is about
  // to go.
  void TearDown() override {
    zemin::DosyaSil(FIni);
#ifndef _WIN32
    zemin::bellek::ProgramDosyasiAta(u"");
#endif
  }
  // A file holding section "ormalin" with these lines, read into fresh settings.
  TAyarlar Oku(const std::string& ASatirlar, const std::string& AEk = "") {
    // AEk follows ASatirlar directly, so until it opens a section of its own its lines still
    // belong to "ormalin". Callers must end every line themselves.
    test::Yaz(FIni, "[ormalin]\r\n" + ASatirlar + AEk);
    TAyarlar a;
    a.Oku();
    return a;
  }

  test::TGeciciKlasor FKlasor;
  std::u16string FIni;
};

TEST_F(Ayarlar, IniFileIsTheProgramFileWithIniExtension) {
  // The expected path is computed from the running program instead of being spelled out, so the
  // same check holds on the headless backend and under Windows.
  EXPECT_EQ(FIni, zemin::UzantiDegistir(zemin::ProgramDosyasi(), u".ini"));
  EXPECT_EQ(zemin::DosyaKlasoru(FIni), zemin::DosyaKlasoru(zemin::ProgramDosyasi()));
}

TEST_F(Ayarlar, WithoutFileEveryDefaultHoldsAndYazWritesAllNineKeysInOrder) {
  TAyarlar a;
  a.KenarGenislik = 100;  // below the range: only Oku clamps, and only from a file
  a.Oku();
  EXPECT_EQ(a.KenarGenislik, 100);
  EXPECT_EQ(U8(a.Ev), U8(std::u16string(varsayilan::Ev)));
  EXPECT_EQ(U8(a.Arama), U8(std::u16string(varsayilan::Arama)));
  EXPECT_FALSE(a.Kiosk);
  EXPECT_FALSE(a.KilitliKiosk);
  EXPECT_TRUE(a.Izinli.empty());
  EXPECT_EQ(a.Sabitler.size(), 8u);
  EXPECT_TRUE(a.KenarAcik);
  EXPECT_TRUE(a.OturumHatirla);
  EXPECT_EQ(U8(a.YeniSekmeAdresi), "about:blank");
  EXPECT_EQ(U8(a.UstTema), "ak");
  // Must come before the Yaz below, which creates the file: reading alone may not leave one
  // behind.
  EXPECT_FALSE(zemin::DosyaVarMi(FIni));

  TAyarlar b;
  b.Yaz();
  zemin::TIniFile ini(FIni);
  std::vector<std::string> beklenen = {
      "ev",         "arama",          "kiosk",      "izinli",  "kenar_genislik",
      "kenar_acik", "oturum_hatirla", "yeni_sekme", "ust_tema"};
  // ReadSection lists the keys as they stand in the file, so this one comparison covers a missing
  // key, an extra key and a changed order.
  EXPECT_EQ(test::U8Liste(ini.ReadSection(u"ormalin")), beklenen);
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"kenar_genislik", u"")), "230");
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"kiosk", u"")), "0");
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"kenar_acik", u"")), "1");
  // The default "?" tells a key written empty from a key not written at all; with an empty default
  // both would look alike.
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"izinli", u"?")), "");
}

TEST_F(Ayarlar, BuiltInSitesAreNameEqualsHttpsAddress) {
  for (const auto& s : TAyarlar().Sabitler) {
    size_t esit = s.find(u'=');
    // Has to stop the test: with npos, esit + 1 wraps round to 0 and the checks below would look
    // at the start of the name instead of the address.
    ASSERT_NE(esit, std::u16string::npos) << U8(s);
    EXPECT_GT(esit, 0u) << U8(s);
    EXPECT_EQ(s.substr(esit + 1, 8), u"https://") << U8(s);
  }
  EXPECT_EQ(TAyarlar().Ev.substr(0, 8), u"https://");
  EXPECT_EQ(TAyarlar().Arama.substr(0, 8), u"https://");
  EXPECT_NE(TAyarlar().Arama.find(u"/?q=%s"), std::u16string::npos);
}

TEST_F(Ayarlar, ReadRulesOfEachKey) {
  // The range is 160 to 480, and a number outside it moves to the nearer end: 90 and -300 give
  // 160, 900 gives 480. Text that is no number is not clamped but gives the default 230, the same
  // as a missing key. Hexadecimal is accepted, so 0x100 is 256.
  EXPECT_EQ(Oku("kenar_genislik=90\r\n").KenarGenislik, 160);
  EXPECT_EQ(Oku("kenar_genislik=900\r\n").KenarGenislik, 480);
  EXPECT_EQ(Oku("kenar_genislik=0x100\r\n").KenarGenislik, 256);
  EXPECT_EQ(Oku("kenar_genislik=genis\r\n").KenarGenislik, 230);
  EXPECT_EQ(Oku("kenar_genislik=-300\r\n").KenarGenislik, 160);
  EXPECT_EQ(Oku("").KenarGenislik, 230);

  // A switch is on only for the number 1. The 2 is a valid number and therefore means off, even
  // for kenar_acik, whose default is on; the default counts only when there is no number to read.
  EXPECT_FALSE(Oku("kiosk=2\r\n").Kiosk);
  EXPECT_TRUE(Oku("kiosk=1\r\n").Kiosk);
  EXPECT_TRUE(Oku("kiosk=0x1\r\n").Kiosk);
  EXPECT_FALSE(Oku("kenar_acik=0\r\n").KenarAcik);
  EXPECT_FALSE(Oku("kenar_acik=2\r\n").KenarAcik);
  EXPECT_TRUE(Oku("kenar_acik=evet\r\n").KenarAcik) << "no number: the default 1";
  EXPECT_TRUE(Oku("").KenarAcik);
  EXPECT_FALSE(Oku("oturum_hatirla=0\r\n").OturumHatirla);
  EXPECT_TRUE(Oku("oturum_hatirla=+1\r\n").OturumHatirla);

  // The theme name is trimmed and lower-cased before it is compared with the known ones. In the
  // quoted case the enclosing quotes go first, and the tab and blank inside them are trimmed after
  // that. An unknown or empty name falls back to "ak".
  EXPECT_EQ(U8(Oku("ust_tema=  KARA  \r\n").UstTema), "kara");
  EXPECT_EQ(U8(Oku("ust_tema=\"\tAl \"\r\n").UstTema), "al") << "control characters trimmed too";
  EXPECT_EQ(U8(Oku("ust_tema=mavi\r\n").UstTema), "ak");
  EXPECT_EQ(U8(Oku("ust_tema=\r\n").UstTema), "ak");

  // A key that is present but empty is not the same as a missing one: here the empty text replaces
  // the built-in home page and search template, whereas without the key the defaults would stay.
  TAyarlar a = Oku("ev=\r\narama=\r\nyeni_sekme=https://bos/\r\n");
  EXPECT_EQ(U8(a.Ev), "") << "an empty home page is taken as it is";
  EXPECT_EQ(U8(a.Arama), "");
  EXPECT_EQ(U8(a.YeniSekmeAdresi), "https://bos/");
  EXPECT_EQ(U8(a.AdresCoz(u"kelime")), "https://kelime") << "no template: words become an https address";
}

TEST_F(Ayarlar, AllowListFromCommaText) {
  EXPECT_EQ(test::U8Liste(Oku("izinli=ornek.com, deneme.org\r\n").Izinli),
            (std::vector<std::string>{"ornek.com", "deneme.org"}));
  EXPECT_TRUE(Oku("izinli=\r\n").Izinli.empty());
  // A lone comma separates two empty entries, so the list is not empty and does restrict. Neither
  // entry matches a host, yet about:blank still gets through, in whatever letter case it is typed.
  TAyarlar virgul = Oku("izinli=,\r\n");
  EXPECT_EQ(test::U8Liste(virgul.Izinli), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(virgul.AdresIzinli(u"ABOUT:blank"));
  EXPECT_FALSE(virgul.AdresIzinli(u"https://ornek.com/"));
}

TEST_F(Ayarlar, SitesSectionReplacesTheBuiltInListOnlyWhenItHasKeys) {
  TAyarlar bir = Oku("", "[siteler]\r\nBenim Sitem (yeni)=https://benim.example/\r\n");
  EXPECT_EQ(test::U8Liste(bir.Sabitler),
            (std::vector<std::string>{"Benim Sitem (yeni)=https://benim.example/"}));
  // "b" before "a" shows that the file's order is kept and not sorted, and the address of "a"
  // shows that only the first "=" splits a line; the one in "?x=1" belongs to the value.
  EXPECT_EQ(test::U8Liste(Oku("", "[siteler]\r\nb=https://b/\r\na=https://a/?x=1\r\n").Sabitler),
            (std::vector<std::string>{"b=https://b/", "a=https://a/?x=1"}));
  EXPECT_EQ(Oku("", "[siteler]\r\n").Sabitler.size(), 8u);
  EXPECT_EQ(Oku("", "[siteler]\r\n; yorum\r\n").Sabitler.size(), 8u);
}

TEST_F(Ayarlar, SleepMinutesReadAsTheOtherNumbersWithALogLineForABadValue) {
  // The two ends behave differently from a value that cannot be read: -1 becomes 0, which is off,
  // and 1441 becomes 1440, but "x", "1e9" and a number too large for 32 bits all give the default
  // 60. A plain 0 is valid and causes no log line.
  struct {
    const char* Satir;  // the line of section "motor", or "" for none
    int32_t Beklenen;
    bool Gunlukte;  // a log line says the value was not taken as it stands
  } durumlar[] = {
      {"", 60, false},
      {"uyku_dakika=30\r\n", 30, false},
      {"uyku_dakika=0\r\n", 0, false},
      {"uyku_dakika=1440\r\n", 1440, false},
      {"uyku_dakika=0x10\r\n", 16, false},
      {"uyku_dakika=-1\r\n", 0, true},    // below the range: off
      {"uyku_dakika=1441\r\n", 1440, true},
      {"uyku_dakika=x\r\n", 60, true},     // no number: the default
      {"uyku_dakika=1e9\r\n", 60, true},
      {"uyku_dakika=99999999999\r\n", 60, true},  // beyond 32 bits
  };
  for (const auto& d : durumlar) {
    // The log is removed for each case; otherwise the line of an earlier bad value would still be
    // found when a good one is checked.
    zemin::DosyaSil(GunlukYolu());
    // The cef line keeps section "motor" present even in the case without uyku_dakika, so that
    // case tests a missing key and not a missing section.
    TAyarlar a = Oku("", std::string("[motor]\r\ncef=0\r\n") + d.Satir);
    EXPECT_EQ(a.UykuDakika, d.Beklenen) << d.Satir;
    bool gunlukte = false;
    for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
      gunlukte |= g.rfind("ayar gecersiz: [motor] uyku_dakika=", 0) == 0;
    EXPECT_EQ(gunlukte, d.Gunlukte) << d.Satir;
  }
}

TEST_F(Ayarlar, SitesLinesNamingAnEngineAreRulesAndTheRestStaySitesOfTheMenu) {
  zemin::DosyaSil(GunlukYolu());
  // The section mixes both kinds of line. "IE" and " cef " show that the engine name is trimmed
  // and compared without regard to case. The line "=edge" has no name and must turn up nowhere:
  // not as a rule, not in the menu and not among the logged lines.
  TAyarlar a = Oku("", "[siteler]\r\nintranet.ornek=IE\r\nBenim Sitem=https://benim.example/\r\n"
                       "*.cef.test = cef \r\nbaska.test=firefox\r\nkotu host=ie\r\nYerel=localhost\r\n"
                       "=edge\r\n");
  EXPECT_EQ(a.SiteKurallari.Sayi(), 2u);
  // A rule for intranet.ornek also covers hosts below it, here a.intranet.ornek. The check is an
  // ASSERT because the next line dereferences the pointer.
  ASSERT_NE(a.SiteKurallari.Bul(u"https://a.intranet.ornek/"), nullptr);
  EXPECT_EQ(a.SiteKurallari.Bul(u"https://a.intranet.ornek/")->Motor, u"ie");
  EXPECT_EQ(a.SiteKurallari.Bul(u"https://x.cef.test/")->Motor, u"cef");
  EXPECT_EQ(test::U8Liste(a.Sabitler),
            (std::vector<std::string>{"Benim Sitem=https://benim.example/", "Yerel=localhost"}))
      << "a value that names no engine keeps its old meaning";
  std::vector<std::string> atilan;
  for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
    if (g.rfind("site kurali yok sayildi: ", 0) == 0) atilan.push_back(g);
  EXPECT_EQ(atilan, (std::vector<std::string>{
                        "site kurali yok sayildi: baska.test=firefox (motor bilinmiyor; cef, edge, uzak, ie)",
                        "site kurali yok sayildi: kotu host (host gecersiz)"}));

  // Rules alone leave the menu's built-in sites.
  EXPECT_EQ(Oku("", "[siteler]\r\na.test=edge\r\n").Sabitler.size(), 8u);
}

TEST_F(Ayarlar, SitesSectionOfTenThousandRulesAndAHugeLineIsReadWhole) {
  std::string bolum = "[siteler]\r\n";
  // Odd numbers get "ie" and even ones "uzak", so looking up h7777 below proves that a rule deep
  // in the list kept its own engine and not its neighbour's.
  for (int i = 0; i < 10000; ++i) bolum += "h" + std::to_string(i) + ".test=" + (i % 2 ? "ie" : "uzak") + "\r\n";
  bolum += std::string(100000, 'a') + ".test=ie\r\n";        // a host longer than any host
  bolum += "uzun.test=" + std::string(100000, 'x') + "\r\n";  // an engine name cut at 2047
  zemin::DosyaSil(GunlukYolu());
  TAyarlar a = Oku("", bolum);
  // Exactly the generated rules: neither of the two overlong lines may become a rule, not even in
  // shortened form. Both have to appear in the log instead, which is the count of 2 at the end.
  EXPECT_EQ(a.SiteKurallari.Sayi(), 10000u);
  EXPECT_EQ(a.SiteKurallari.Bul(u"https://h7777.test/")->Motor, u"ie");
  EXPECT_EQ(a.Sabitler.size(), 8u);
  int atilan = 0;
  for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
    if (g.rfind("site kurali yok sayildi: ", 0) == 0) {
      ++atilan;
      EXPECT_LT(g.size(), 300u) << "a long line is cut short in the log";
    }
  EXPECT_EQ(atilan, 2);
}
#ifndef _WIN32
// A large file (many sites, a long section of keys nobody reads) costs one reading
// per section, however many keys it holds; what is read stays as key by key.
TEST_F(Ayarlar, ALargeFileIsReadOncePerSectionWithTheValuesOfEachKey) {
  std::string siteler = "[siteler]\r\n", diger = "[baska]\r\n";
  for (int i = 0; i < 2000; ++i) {
    siteler += "Site " + std::to_string(i) + "=https://s" + std::to_string(i) + ".example/\r\n";
    diger += "k" + std::to_string(i) + "=" + std::string(100, 'x') + "\r\n";
  }
  // The counter keeps running across tests, so only the difference from this point says what one
  // Oku costs.
  const size_t once = zemin::bellek::IniOkunan();
  // "Site 1" is placed in section "ormalin" on purpose: it must not be taken for a site. The final
  // "site 0" line comes after the sites and so still falls in "siteler", where it repeats the
  // first name in other letter case.
  TAyarlar a = Oku("ev=https://ev.example/\r\nkenar_genislik=300\r\nust_tema= KARA \r\nizinli=a, b\r\n"
                   "Site 1=ormalin'de degil\r\n",
                   diger + siteler + "site 0=ikinci, okunmaz\r\n");
  EXPECT_LE(zemin::bellek::IniOkunan() - once, 3u) << "one reading for each section: ormalin, siteler, motor";
  EXPECT_EQ(U8(a.Ev), "https://ev.example/");
  EXPECT_EQ(a.KenarGenislik, 300);
  EXPECT_EQ(U8(a.UstTema), "kara");
  EXPECT_EQ(test::U8Liste(a.Izinli), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(a.Sabitler.size(), 2001u) << "every key in file order, a repeated name too";
  EXPECT_EQ(U8(a.Sabitler[0]), "Site 0=https://s0.example/");
  EXPECT_EQ(U8(a.Sabitler[1999]), "Site 1999=https://s1999.example/");
  // The repeated entry keeps its own spelling of the name but carries the first one's value,
  // because names are looked up without regard to case and the first match wins. The text "ikinci,
  // okunmaz" must therefore never appear.
  EXPECT_EQ(U8(a.Sabitler[2000]), "site 0=https://s0.example/") << "a name's first value, as a key lookup gives";
}
#endif

TEST_F(Ayarlar, WhatYazWritesOkuReadsBack) {
  TAyarlar a;
  a.Ev = u"https://\u00E7a\u011F.tr/\u015F";  // a Turkish user's home page
  a.Arama = u"https://ara.example/?q=%s&dil=tr";
  a.Kiosk = true;
  // Three of the entries hold a blank, a comma and a quote, the characters that force quoting in
  // comma text. The value goes out as "a b","c,d","e""f",g and must come back as the same four
  // entries.
  a.Izinli = {u"a b", u"c,d", u"e\"f", u"g"};
  a.KenarGenislik = 300;
  a.KenarAcik = false;
  a.OturumHatirla = false;
  a.YeniSekmeAdresi = u"https://yeni.example/";
  a.UstTema = u"al";
  a.Yaz();
  TAyarlar b;
  b.Oku();
  EXPECT_EQ(U8(b.Ev), U8(a.Ev));
  EXPECT_EQ(U8(b.Arama), U8(a.Arama));
  EXPECT_TRUE(b.Kiosk);
  // Never set by the test: b is locked because it read kiosk=1 from the file. The object that
  // wrote the value had read nothing and was free to save.
  EXPECT_TRUE(b.KilitliKiosk);
  EXPECT_EQ(test::U8Liste(b.Izinli), test::U8Liste(a.Izinli));
  EXPECT_EQ(b.KenarGenislik, 300);
  EXPECT_FALSE(b.KenarAcik);
  EXPECT_FALSE(b.OturumHatirla);
  EXPECT_EQ(U8(b.YeniSekmeAdresi), U8(a.YeniSekmeAdresi));
  EXPECT_EQ(U8(b.UstTema), "al");
}

TEST_F(Ayarlar, QuotedValuesSurviveASave) {
  // Written as it stands, "a b","c d" would lose its outer quotes when read (one
  // enclosing pair is dropped) and come back as three broken entries; so would a
  // quoted home page, blanks outside its quotes or not.
  const TMetinListesi listeler[] = {{u"a b", u"c d"}, {u"tek girdi"}, {u""}};
  const char* evler[] = {"'tirnakli'", " \"x\"", "\"x\" ", "\t'x' ", "\"x"};
  // There are five home pages and three lists, so the lists repeat as 0, 1, 2, 0, 1. The list with
  // one empty entry is written as a pair of quotes; if the INI reader dropped that pair, the list
  // would come back with no entries at all.
  for (size_t i = 0; i < std::size(evler); ++i) {
    const TMetinListesi& liste = listeler[i % std::size(listeler)];
    TAyarlar a;
    a.Izinli = liste;
    a.Ev = U16(evler[i]);
    a.Yaz();
    TAyarlar b;
    b.Oku();
    EXPECT_EQ(test::U8Liste(b.Izinli), test::U8Liste(liste));
    EXPECT_EQ(U8(b.Ev), evler[i]);
  }
}

TEST_F(Ayarlar, YazLeavesTheFileAloneWhenItHoldsTheValuesAlready) {
  // Every key Yaz writes, some spelled otherwise than Yaz would but read the same.
  const std::string tam =
      "ev=https://ev.example/\r\narama=https://ara.example/?q=%s\r\nkiosk=0\r\nizinli=\r\n"
      "kenar_genislik=0x100\r\nkenar_acik=1\r\noturum_hatirla=1\r\nyeni_sekme=about:blank\r\n"
      "ust_tema=KARA\r\n";
  test::Yaz(FIni, "[ormalin]\r\n" + tam + "[motor]\r\ncef=0\r\n");
  const std::string once = test::Oku(FIni);
  TAyarlar a;
  a.Oku();
  ASSERT_EQ(a.KenarGenislik, 256);
  // Counting the writes catches a save that puts the very same bytes back, which comparing the
  // file's content cannot show.
  const uint64_t yazim = AyarYazimSayisi();
  a.Yaz();
  EXPECT_EQ(test::Oku(FIni), once);
  EXPECT_EQ(AyarYazimSayisi(), yazim);

  // A change is written, and then known to be in the file.
  a.KenarGenislik = 300;
  a.Yaz();
  EXPECT_EQ(AyarYazimSayisi(), yazim + 1);
  EXPECT_EQ(zemin::TIniFile(FIni).ReadInteger(u"ormalin", u"kenar_genislik", 0), 300);
  a.Yaz();
  EXPECT_EQ(AyarYazimSayisi(), yazim + 1);

  // The file gone meanwhile: written again.
  zemin::DosyaSil(FIni);
  // Nothing in the object has changed since the last save, so this passes only if Yaz looks at the
  // file itself and does not rely on remembering what it wrote.
  a.Yaz();
  EXPECT_EQ(zemin::TIniFile(FIni).ReadInteger(u"ormalin", u"kenar_genislik", 0), 300);

  // A key missing from the file is written, with the others.
  test::Yaz(FIni, "[ormalin]\r\n" + tam.substr(0, tam.find("ust_tema=")));
  TAyarlar b;
  b.Oku();
  // The file was cut off just before ust_tema, so b holds "ak" only as the default. Being equal to
  // the default is no reason to skip the key; it still has to be written.
  b.Yaz();
  EXPECT_EQ(U8(zemin::TIniFile(FIni).ReadString(u"ormalin", u"ust_tema", u"")), "ak");
}

TEST_F(Ayarlar, KioskReadFromTheFileLocksTheSettingsForTheRun) {
  test::Yaz(FIni, "[ormalin]\r\nkiosk=1\r\nkenar_genislik=200\r\n[motor]\r\ncef=0\r\n");
  std::string once = test::Oku(FIni);
  TAyarlar a;
  a.Oku();
  ASSERT_TRUE(a.KilitliKiosk);
  // Both changes must be lost, including the one that turns kiosk off: the lock is decided when
  // the file is read, and changing Kiosk afterwards does not lift it.
  a.KenarGenislik = 400;
  a.Kiosk = false;
  a.Yaz();
  EXPECT_EQ(test::Oku(FIni), once);

  // Turned on in the dialog, kiosk mode is written but locks only the next start.
  zemin::DosyaSil(FIni);
  TAyarlar b;
  b.Oku();
  b.Kiosk = true;
  b.Yaz();
  // The second save is the real check. The file already says kiosk=1 by now, but b read its
  // settings before that and is not locked, so 333 still has to reach the file.
  b.KenarGenislik = 333;
  b.Yaz();
  TAyarlar c;
  c.Oku();
  EXPECT_TRUE(c.KilitliKiosk);
  EXPECT_EQ(c.KenarGenislik, 333);
}

TEST_F(Ayarlar, YazKeepsTheEngineSectionAndUnknownKeys) {
  // The file is laid out unlike what Yaz writes, with the engine section first and an unknown key
  // before "ev". Only the value of "ev" may be replaced; the neighbours have to survive.
  test::Yaz(FIni, "[motor]\r\ncef=0\r\ncef_klasor=D:\\cef\r\n[ormalin]\r\nbaska=kalir\r\nev=eski\r\n");
  TAyarlar a;
  a.Oku();
  a.Ev = u"https://yeni/";
  a.Yaz();
  zemin::TIniFile ini(FIni);
  EXPECT_EQ(U8(ini.ReadString(u"motor", u"cef", u"")), "0");
  EXPECT_EQ(U8(ini.ReadString(u"motor", u"cef_klasor", u"")), "D:\\cef");
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"baska", u"")), "kalir");
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"ev", u"")), "https://yeni/");
}

#ifndef _WIN32
TEST(AyarlarYazilamaz, FailedWriteIsSilentAndKeepsTheSettings) {
  test::TGeciciKlasor k;
  // The folder "yok" is never created, so there is nowhere to put the INI file and the write has
  // to fail.
  zemin::bellek::ProgramDosyasiAta(k / u"yok" + zemin::PathDelim + u"zelva_ormalin.exe");
  TAyarlar a;
  a.Ev = u"https://ev/";
  a.Yaz();
  EXPECT_FALSE(zemin::DosyaVarMi(a.IniYolu()));
  EXPECT_EQ(U8(a.Ev), "https://ev/");
  // This test does not use the fixture, so it has to clear the program path itself.
  zemin::bellek::ProgramDosyasiAta(u"");
}
#endif

TEST(VirgulMetni, ReadsAndWritesCommaText) {
  // Blanks and tabs separate entries just as commas do. A comma at the very end opens one more
  // empty entry, but "a, " with a blank after it gives only "a". A quote counts only at the start
  // of an entry, so x"y stays whole; inside quotes a doubled quote stands for one, and a missing
  // closing quote lets the entry run to the end.
  struct {
    std::u16string Metin;
    TMetinListesi Liste;
  } okuma[] = {
      {u"a,b", {u"a", u"b"}},
      {u"a, b", {u"a", u"b"}},
      {u"  a  b\tc", {u"a", u"b", u"c"}},
      {u"a ,b", {u"a", u"b"}},
      {u",", {u"", u""}},
      {u"a,", {u"a", u""}},
      {u"a, ", {u"a"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u",a", {u"", u"a"}},
      {u"\"a b\",c", {u"a b", u"c"}},
      {u"\"a,b\"", {u"a,b"}},
      {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
      {u"\"\"", {u""}},
      {u"\"acik", {u"acik"}},
      {u"x\"y", {u"x\"y"}},
      {u"\"a\"b", {u"a", u"b"}},
      {u"", {}},
      {u"   ", {}},
  };
  for (const auto& d : okuma)
    EXPECT_EQ(test::U8Liste(VirgulMetniOku(d.Metin)), test::U8Liste(d.Liste)) << U8(d.Metin);

  // An entry is quoted if it holds a blank, a tab, a comma or a quote; single quotes need nothing.
  // One empty entry is written as a pair of quotes to tell it from an empty list, while two empty
  // entries need only the comma.
  struct {
    TMetinListesi Liste;
    std::u16string Metin;
  } yazma[] = {
      {{u"a", u"b"}, u"a,b"},     {{u"a b", u"c"}, u"\"a b\",c"}, {{u"a,b"}, u"\"a,b\""},
      {{u"e\"f"}, u"\"e\"\"f\""}, {{u"t\tab"}, u"\"t\tab\""},     {{u""}, u"\"\""},
      {{u"", u""}, u","},         {{u"a", u""}, u"a,"},           {{}, u""},
      {{u"'x'"}, u"'x'"},
  };
  for (const auto& d : yazma) {
    EXPECT_EQ(U8(VirgulMetniYaz(d.Liste)), U8(d.Metin));
    EXPECT_EQ(test::U8Liste(VirgulMetniOku(d.Metin)), test::U8Liste(d.Liste))
        << "round trip of " << U8(d.Metin);
  }
}

TEST(AdresCoz, TypedTextWithTheDefaultTemplate) {
  TAyarlar a;
  a.Arama = u"https://ara.example/?q=%s";
  const std::u16string ara = u"https://ara.example/?q=";
  struct {
    std::u16string Girdi, Beklenen;
  } durumlar[] = {
      {u"", u""},
      {u"  \t ", u""},
      {u"  https://ornek.com/a b  ", u"https://ornek.com/a b"},
      {u"ftp://dosya.example", u"ftp://dosya.example"},
      {u"x://y", u"x://y"},
      {u"ABOUT:BLANK", u"ABOUT:BLANK"},
      {u"about:ayarlar", u"about:ayarlar"},
      {u"File:///C:/a.txt", u"File:///C:/a.txt"},
      {u"mailto:biri@ornek.com", u"mailto:biri@ornek.com"},
      {u"ornek.com", u"https://ornek.com"},
      {u"Ornek.COM/Yol", u"https://Ornek.COM/Yol"},
      {u"localhost", u"https://localhost"},
      {u"LocalHost", u"https://LocalHost"},
      {u"localhost:8080", ara + u"localhost:8080"},
      {u"192.168.1.1", u"https://192.168.1.1"},
      {u"127.0.0.1:8080", u"https://127.0.0.1:8080"},
      {u"10.0.0.1", u"https://10.0.0.1"},
      {u"kelime", ara + u"kelime"},
      {u"iki kelime", ara + u"iki%20kelime"},
      {u"a.b c", ara + u"a.b%20c"},
      {u"a&b+c=d/e?f:g;h@i,j", ara + u"a&b+c=d/e?f:g;h@i,j"},
      {u"100%", ara + u"100%25"},
      {u"\"#'<>", ara + u"%22%23%27%3C%3E"},
      {u"{|}~`^[]\\!$*()", ara + u"{|}~`^[]\\!$*()"},
      {u"\u00e7ay", ara + u"%C3%A7ay"},
      {u"\u20ac\U0001F600", ara + u"%E2%82%AC%F0%9F%98%80"},
      {u"tab\tici", ara + u"tab%09ici"},
      {std::u16string(u"a\x7f"
                      u"b"),
       ara + u"a%7Fb"},
  };
  // In a search the text is escaped as UTF-8 bytes, so the euro sign becomes %E2%82%AC. Characters
  // such as & + = / ? stay as typed, while the blank, %, #, quotes, angle brackets and control
  // characters are escaped: "100%" gives "100%25".
  for (const auto& d : durumlar) EXPECT_EQ(U8(a.AdresCoz(d.Girdi)), U8(d.Beklenen)) << U8(d.Girdi);
}

TEST(AdresCoz, TemplateVariants) {
  TAyarlar a;
  a.Arama = u"https://a/?q=%s&r=%s";
  EXPECT_EQ(U8(a.AdresCoz(u"x y")), "https://a/?q=x%20y&r=%s") << "only the first %s";
  a.Arama = u"https://a/?q=%S";
  EXPECT_EQ(U8(a.AdresCoz(u"x")), "https://a/?q=%S") << "the match is case-sensitive";
  a.Arama = u"https://a/";
  EXPECT_EQ(U8(a.AdresCoz(u"kelime")), "https://a/") << "no %s: the typed text is dropped";
  a.Arama = u"";
  EXPECT_EQ(U8(a.AdresCoz(u"kelime")), "https://kelime");
  // Without a template nothing is escaped, so the blank stays as it is in the address.
  EXPECT_EQ(U8(a.AdresCoz(u"iki kelime")), "https://iki kelime");
  // Takes the built-in template up to its placeholder and adds the word, which also means that
  // nothing may follow %s in that template.
  EXPECT_EQ(U8(TAyarlar().AdresCoz(u"kelime")),
            U8(std::u16string(varsayilan::Arama.substr(0, varsayilan::Arama.find(u"%s"))) + u"kelime"));
}

TEST_F(Ayarlar, KioskIdleMinutesOutsideTheirRangeSwitchTheResetOffAndSaySo) {
  // Unlike the sleep minutes, a value above the range is not moved to the upper end: 1441 gives 0,
  // not 1440, and so do a negative number and plain text. Each of these is logged, but a plain 0
  // or a missing key is not.
  struct {
    const char* Deger;
    int32_t Beklenen;
    bool Satir;
  } durumlar[] = {{nullptr, 0, false}, {"0", 0, false},   {"1", 1, false},      {" 15 ", 15, false},
                  {"1440", 1440, false}, {"1441", 0, true}, {"-5", 0, true},     {"abc", 0, true},
                  {"99999", 0, true},    {"0x10", 16, false}};
  for (const auto& d : durumlar) {
    test::Yaz(GunlukYolu(), "");
    // A null Deger stands for a missing key. It has to be tested before it is used, because
    // neither a std::string nor the messages below can be made from a null pointer.
    TAyarlar a = Oku("kiosk=1\r\n", d.Deger ? std::string("kiosk_bosta=") + d.Deger + "\r\n" : "");
    EXPECT_EQ(a.KioskBosta, d.Beklenen) << (d.Deger ? d.Deger : "(none)");
    bool satir = false;
    for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
      satir |= g.rfind("ayarlar: kiosk_bosta=", 0) == 0;
    EXPECT_EQ(satir, d.Satir) << (d.Deger ? d.Deger : "(none)");
  }
}

TEST_F(Ayarlar, AnAllowListEntryThatCanMatchNothingIsSaidOnceInTheLog) {
  test::Yaz(GunlukYolu(), "");
  const std::string uzun(2000, 'a');
  TAyarlar a = Oku("izinli=https://,izinli.test," + uzun + ".test,izinli.test:99999\r\n");
  // Unusable entries are reported but stay in the list, so saving the settings would not silently
  // drop what the user wrote.
  EXPECT_EQ(a.Izinli.size(), 4u);
  std::vector<std::string> satirlar;
  for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
    if (g.rfind("politika: ", 0) == 0) satirlar.push_back(g);
  EXPECT_EQ(satirlar, (std::vector<std::string>{"politika: kullanilamayan girdi: https://",
                                                "politika: kullanilamayan girdi: izinli.test:99999"}));
  EXPECT_TRUE(a.AdresIzinli(u"https://x." + U16(uzun) + u".test/"));
  EXPECT_FALSE(a.AdresIzinli(u"https://kotu.test/"));
}

}  // namespace
