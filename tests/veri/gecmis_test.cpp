/*
 * Checks the visit history kept by TGecmis: time conversion, loading, recording, trimming,
 * searching and saving. Most tests prepare the file as raw bytes or add visits with Ekle, then
 * compare the entries in memory or the exact bytes on disk. The list and the file run from oldest
 * to newest, while Son and Ara select newest first. Changes set the state that Kirli reports, a
 * successful save clears it and a failed one leaves it set. The destructor saves what is still
 * unsaved, so tests of that step close the store in an inner block before looking at the file.
 */
#include "veri/gecmis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "engel.h"
#include "ortak/ortak.h"
#include "veri/veri.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifndef _WIN32
#include "zemin/bellek/bellek.h"
#endif

namespace {

using test::U16;
using test::U8;

const std::string kBom = "\xEF\xBB\xBF";
// The leading # makes the loader skip this line as a comment. The <TAB> marks are plain text, not
// tab characters.
const std::string kBaslik = "# Ormalin gecmis - zaman<TAB>baslik<TAB>adres  (en yeni sonda)\r\n";

std::u16string Adres(int i) { return u"https://ornek.com/" + zemin::Sayi(i); }

// Addresses of a selection, or of the whole store, as one text: "a b c".
std::string Adresler(const TGecmis::TSecim& s) {
  std::string r;
  for (const auto* k : s) {
    if (!r.empty()) r += ' ';
    r += U8(k->Adres);
  }
  return r;
}
std::string Adresler(const TGecmis& g) {
  TGecmis::TSecim s;
  // The selection only borrows pointers that the store's list owns, so it must not be used after
  // those entries are gone.
  for (const auto& k : g.Liste()) s.push_back(k.get());
  return Adresler(s);
}

// A file of n entries with times 1..n, addresses a1..an.
std::string Dosya(int n) {
  std::string s = kBom + kBaslik;
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + "\tt\ta" + std::to_string(i) + "\r\n";
  return s;
}

class Gecmis : public testing::Test {
 protected:
  test::TGeciciKlasor FKlasor;
  std::u16string FYol = FKlasor / u"gecmis.txt";
  size_t Satir() { return test::Satirlar(test::Oku(FYol)).size(); }  // header included
};

// Day 0 is 30 December 1899 and the time of day is the fraction: noon adds 0.5 and six o'clock
// 0.25. 1 January 1900 is day 2, 28 February is day 60, and with no leap day 1 March is 61.
TEST(GecmisZaman, DaysSince18991230) {
  struct {
    zemin::TYerelZaman Zaman;
    double Beklenen;
  } durumlar[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0},      {{1899, 12, 29, 0, 0, 0, 0}, -1},
      {{1900, 1, 1, 0, 0, 0, 0}, 2},        {{1900, 3, 1, 0, 0, 0, 0}, 61},  // 1900 was no leap year
      {{2024, 1, 1, 12, 0, 0, 0}, 45292.5}, {{2024, 2, 29, 6, 0, 0, 0}, 45351.25},
      {{2000, 1, 1, 0, 0, 0, 0}, 36526},
  };
  for (const auto& d : durumlar) EXPECT_DOUBLE_EQ(ZamanSayisi(d.Zaman), d.Beklenen) << d.Beklenen;
  double ms = ZamanSayisi({2024, 3, 5, 14, 7, 9, 42});
  // 14:07:09.042 is 50,829,042 ms into day 45356. Neighbouring doubles of this size lie about
  // 0.0006 ms apart, so the tolerance of 0.001 ms leaves room for rounding but not for a lost
  // millisecond.
  EXPECT_NEAR((ms - 45356) * 86400000.0, ((14 * 60 + 7) * 60 + 9) * 1000.0 + 42, 1e-3);
}

// 45356.58830002315 has sixteen digits and loses the last one. A number too large for fifteen
// digits goes to exponent form.
TEST(GecmisZaman, WrittenWithAtMost15SignificantDigitsNoTrailingZeros) {
  struct {
    double Zaman;
    const char* Metin;
  } durumlar[] = {
      {0, "0"},
      {-0.0, "0"},  // a hand-edited "-0" reads as this
      {45292.5, "45292.5"},
      {45292, "45292"},
      {45292.25, "45292.25"},
      {-1.5, "-1.5"},
      {1.0 / 3, "0.333333333333333"},
      {45356.58830002315, "45356.5883000231"},
      {12345678901234567.0, "1.23456789012346e+16"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(U8(ZamanMetni(d.Zaman)), d.Metin);
}

// The whole text must be a number: blanks, hex, a decimal comma, words such as inf and digits
// outside ASCII are refused, and so is 1e999, which does not fit a double.
TEST(GecmisZaman, ParsesDecimalWithSignAndExponentOnly) {
  struct {
    const char16_t* Metin;
    bool Gecerli;
    double Deger;
  } durumlar[] = {
      {u"45292.5", true, 45292.5},
      {u"+1", true, 1},
      {u"-2.5e1", true, -25},
      {u"1E3", true, 1000},
      {u"4e-1", true, 0.4},
      {u"0", true, 0},
      {u"007", true, 7},
      {u".5", true, 0.5},
      {u"5.", true, 5},
      {u"", false, 0},
      {u"abc", false, 0},
      {u"1,5", false, 0},
      {u"1.5x", false, 0},
      {u"--1", false, 0},
      {u"e5", false, 0},
      {u"1e", false, 0},
      {u"inf", false, 0},
      {u"nan", false, 0},
      {u"1e999", false, 0},
      {u"0x10", false, 0},
      {u" 1", false, 0},
      {u"\uff11", false, 0},
      {u".", false, 0},
  };
  for (const auto& d : durumlar) {
    // 99 is none of the expected values, so an accepted text that leaves v unset is noticed. What
    // v holds after a refusal is left open.
    double v = 99;
    EXPECT_EQ(ZamanCoz(d.Metin, v), d.Gecerli) << U8(d.Metin);
    if (d.Gecerli) {
      EXPECT_DOUBLE_EQ(v, d.Deger) << U8(d.Metin);
    }
  }
  // What is written reads back exactly enough to be written the same again.
  for (double z : {45292.5, 45356.58830002315, 1.0 / 3, -7.25, -0.0}) {
    double v = 0;
    ASSERT_TRUE(ZamanCoz(ZamanMetni(z), v));
    // Texts are compared, not doubles, because fifteen digits cannot carry every double: 1/3 reads
    // back as 0.333333333333333, a different number that is written the same.
    EXPECT_EQ(U8(ZamanMetni(v)), U8(ZamanMetni(z)));
  }
}

// Eight lines follow the header and five become entries. Only a # in the very first column makes a
// comment, so " #2" is an entry whose time fails to parse. Two fields are too few, and a fourth is
// ignored.
TEST_F(Gecmis, LoadSkipsBlankCommentAndShortLinesAndTakesBadTimesAsZero) {
  test::Yaz(FYol, kBom + kBaslik +
                      "45292.5\tBaslik\thttps://a/\r\n"
                      "   \r\n"
                      "#1\tyorum\thttps://yorum/\r\n"
                      " #2\tbosluk\thttps://bosluk/\r\n"
                      "3\tiki alan\r\n"
                      "bozuk\t\thttps://bos-baslik/\r\n"
                      "-1e1\tfazla\thttps://f/\tdorduncu\r\n"
                      "\xFF\t\xC3\thttps://g/\r\n");
  TGecmis g(FYol);
  g.Oku();
  ASSERT_EQ(g.Liste().size(), 5u);
  EXPECT_EQ(Adresler(g), "https://a/ https://bosluk/ https://bos-baslik/ https://f/ https://g/");
  EXPECT_DOUBLE_EQ(g.Liste()[0]->Zaman, 45292.5);
  EXPECT_EQ(U8(g.Liste()[0]->Baslik), "Baslik");
  EXPECT_DOUBLE_EQ(g.Liste()[1]->Zaman, 0) << "\" #2\" does not parse";
  EXPECT_DOUBLE_EQ(g.Liste()[2]->Zaman, 0);
  EXPECT_EQ(U8(g.Liste()[2]->Baslik), "");
  EXPECT_DOUBLE_EQ(g.Liste()[3]->Zaman, -10);
  EXPECT_EQ(U8(g.Liste()[4]->Baslik), "\xEF\xBF\xBD");
  // Loading changed some times and titles, yet it does not count as a change to be saved.
  EXPECT_FALSE(g.Kirli());
}

// The first save after a load keeps the lines it would write unchanged and makes
// the others: either way each entry comes out as its fields give it.
TEST_F(Gecmis, TheFirstSaveAfterALoadWritesEveryEntryAsItsFields) {
  // Time texts that are written back as they are and ones that are not, around
  // every rule of the 15-digit form; then titles whose bytes do or do not survive
  // decoding.
  // clang-format off
  std::vector<std::string> zamanlar = {
      "0", "-0", "0.0", "00", "+1", "-1", "-0.5", "45292.5", "45292.50", "45292.", ".5", "007",
      "45356.5883000231", "45356.58830002315", "123456789012345", "1234567890123456",
      "100000000000000", "1000000000000000", "999999999999999", "9999999999999999",
      "0.999999999999999", "0.9999999999999999", "0.0001", "0.00012", "0.00001", "1e-05", "1e+15",
      "1E3", "4e-1", "-2.5e1", "0.000123456789012345", "0.0001234567890123456", "1e-310", "abc",
      " 1", "1.5 ", "5e-324", "1.7976931348623157e308"};
  // clang-format on
  std::mt19937 r(11);
  // Gives n random digits; unless basSifir is set, the first is 1 to 9. With n = 0 the text is
  // empty, which lets a number end in its decimal point.
  auto hane = [&](int n, bool basSifir) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + (i == 0 && !basSifir ? 1 + r() % 9 : r() % 10));
    return s;
  };
  // Random numbers around the fixed ones: up to 17 whole digits, often a fraction with leading
  // zeros, now and then an exponent from -20 to 19.
  for (int i = 0; i < 3000; ++i) {
    std::string z = r() % 4 == 0 ? "-" : "";
    z += r() % 3 == 0 ? "0" : hane(1 + r() % 17, r() % 8 == 0);
    if (r() % 4) z += "." + std::string(r() % 6, '0') + hane(r() % 17, true);
    if (r() % 10 == 0) z += "e" + std::to_string(int(r() % 40) - 20);
    zamanlar.push_back(z);
  }
  // clang-format off
  const char* basliklar[] = {
      "Baslik", "\xC3\xA7\x61\xC4\x9F", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD" /* a real U+FFFD */,
      "\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82"};
  // clang-format on
  std::string icerik = kBom + kBaslik;
  // Every seventh line has a fourth field and every fifth ends in a bare \n. Such lines cannot be
  // copied as they stand, because a saved line has three fields and ends in \r\n.
  for (size_t i = 0; i < zamanlar.size(); ++i)
    icerik += zamanlar[i] + "\t" + basliklar[i % std::size(basliklar)] + "\thttps://a/" + std::to_string(i) +
              (i % 7 == 0 ? "\tdorduncu" : "") + (i % 5 == 0 ? "\n" : "\r\n");
  test::Yaz(FYol, icerik);
  TGecmis g(FYol);
  g.Oku();
  ASSERT_EQ(g.Liste().size(), zamanlar.size());
  // Loading left the store clean, so this call has to write the file without any change pending.
  g.Yaz();
  ASSERT_FALSE(g.Kirli());

  std::string beklenen = kBom + kBaslik;
  for (const auto& k : g.Liste())
    beklenen += U8(AlanlariBirlestir({ZamanMetni(k->Zaman), k->Baslik, k->Adres})) + "\r\n";
  const std::string yazilan = test::Oku(FYol);
  const std::vector<std::string> satirlar = test::Satirlar(yazilan), beklenenler = test::Satirlar(beklenen);
  ASSERT_EQ(satirlar.size(), beklenenler.size());
  for (size_t i = 1; i < satirlar.size(); ++i)
    EXPECT_EQ(satirlar[i], beklenenler[i]) << "read: " << zamanlar[i - 1];
  // Covers what the line comparison leaves out, such as the mark at the start and the breaks.
  // EXPECT_TRUE avoids printing both long texts on a mismatch.
  EXPECT_TRUE(yazilan == beklenen) << "byte for byte";
  // A few by hand, so that the rule above is not only checked against itself.
  EXPECT_EQ(satirlar[2], "0\t\xC3\xA7\x61\xC4\x9F\thttps://a/1") << "-0";
  EXPECT_EQ(satirlar[9], "45292.5\t\xEF\xBF\xBD\thttps://a/8") << "45292.50, the invalid title";
  EXPECT_EQ(satirlar[18], "1e+15\t\xEF\xBF\xBD\thttps://a/17") << "1000000000000000";
}

// One visit makes 3001 entries, and cutting them to 2000 drops a1 to a1001. The trim saves at
// once, though only one entry was added since the load.
TEST_F(Gecmis, LoadAppliesNoLimitAndTheNextVisitTrimsToTheCap) {
  test::Yaz(FYol, Dosya(3000));
  TGecmis g(FYol);
  g.Oku();
  EXPECT_EQ(g.Liste().size(), 3000u);
  g.Ekle(u"yeni", u"https://yeni/");
  ASSERT_EQ(g.Liste().size(), 2000u);
  EXPECT_EQ(U8(g.Liste().front()->Adres), "a1002") << "the oldest 1,001 are gone";
  EXPECT_EQ(U8(g.Liste().back()->Adres), "https://yeni/");
  EXPECT_EQ(Satir(), 2001u) << "and the file was written";
  EXPECT_FALSE(g.Kirli());
}

// A visit is a repeat only if its address equals that of the newest entry, ignoring case. The last
// call is therefore recorded again, because B came between.
TEST_F(Gecmis, RecordsVisitsButNotRepeatsEmptyOrBlank) {
  TGecmis g(FYol);
  g.Ekle(u"", u"");
  g.Ekle(u"bos", u"about:blank");
  g.Ekle(u"bos", u"ABOUT:BLANK");
  g.Ekle(u"A", u"https://a/");
  g.Ekle(u"A2", u"HTTPS://A/");
  g.Ekle(u"B", u"https://b/");
  g.Ekle(u"A", u"https://a/");
  EXPECT_EQ(Adresler(g), "https://a/ https://b/ https://a/");
  EXPECT_EQ(U8(g.Liste()[0]->Baslik), "A") << "a repeat does not retitle";
  EXPECT_TRUE(g.Kirli());
  EXPECT_FALSE(zemin::DosyaVarMi(FYol)) << "no save before the twentieth";
}

TEST_F(Gecmis, SavesAtEveryTwentiethEntry) {
  TGecmis g(FYol);
  for (int i = 1; i <= 19; ++i) g.Ekle(u"t", Adres(i));
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));
  g.Ekle(u"t", Adres(20));
  EXPECT_EQ(Satir(), 21u);
  EXPECT_FALSE(g.Kirli());
  for (int i = 21; i <= 39; ++i) g.Ekle(u"t", Adres(i));
  // Still the header and the first 20 entries: visits 21 to 39 exist only in memory until the
  // fortieth.
  EXPECT_EQ(Satir(), 21u);
  g.Ekle(u"t", Adres(40));
  EXPECT_EQ(Satir(), 41u);
}

// At 2000 entries each visit is saved without waiting for a twentieth. The first one drops a1 and
// leaves a2 in front, which is the i + 2 below.
TEST_F(Gecmis, AtTheCapEveryVisitDropsTheOldestAndSaves) {
  test::Yaz(FYol, Dosya(2000));
  TGecmis g(FYol);
  g.Oku();
  for (int i = 0; i < 3; ++i) {
    g.Ekle(u"t", Adres(i));
    EXPECT_EQ(g.Liste().size(), 2000u);
    EXPECT_EQ(U8(g.Liste().front()->Adres), std::string("a").append(std::to_string(i + 2)));
    auto satirlar = test::Satirlar(test::Oku(FYol));
    ASSERT_EQ(satirlar.size(), 2001u);
    // The address is the last field, so it is whatever follows the last tab.
    EXPECT_EQ(satirlar.back().substr(satirlar.back().rfind('\t') + 1), U8(Adres(i)));
  }
}

TEST_F(Gecmis, TitleUpdateOnlyForTheNewestAndSavedByTheDestructor) {
  {
    TGecmis g(FYol);
    g.Ekle(u"eski", u"https://a/");
    g.Ekle(u"", u"https://b/");
    g.BaslikGuncelle(u"https://a/", u"olmaz");
    g.BaslikGuncelle(u"HTTPS://B/", u"");
    EXPECT_EQ(U8(g.Liste()[1]->Baslik), "");
    g.BaslikGuncelle(u"HTTPS://B/", u"Yeni B");
    EXPECT_EQ(U8(g.Liste()[0]->Baslik), "eski");
    EXPECT_EQ(U8(g.Liste()[1]->Baslik), "Yeni B");
    EXPECT_FALSE(zemin::DosyaVarMi(FYol)) << "no save here";
  }
  TGecmis geri(FYol);
  geri.Oku();
  ASSERT_EQ(geri.Liste().size(), 2u);
  EXPECT_EQ(U8(geri.Liste()[1]->Baslik), "Yeni B");
}

// What a save and a search use is made from an entry once; a retitle must reach both.
TEST_F(Gecmis, ARetitledEntryIsSavedAndFoundUnderItsNewTitle) {
  TGecmis g(FYol);
  g.Ekle(u"eski", u"https://a/");
  // Saving before the retitle gives the store the chance to prepare the old title for writing; if
  // that were kept, the second save would show it.
  g.Yaz();
  g.BaslikGuncelle(u"https://a/", u"Yepyeni Ba\u015Fl\u0131k");
  TGecmis::TSecim bulunan;
  g.Ara(u"yEPYENI", 8, bulunan);
  EXPECT_EQ(bulunan.size(), 1u);
  g.Ara(u"eski", 8, bulunan);
  EXPECT_TRUE(bulunan.empty());
  g.Yaz();
  TGecmis geri(FYol);
  geri.Oku();
  ASSERT_EQ(geri.Liste().size(), 1u);
  EXPECT_EQ(U8(geri.Liste()[0]->Baslik), "Yepyeni Ba\u015Fl\u0131k");
}

TEST_F(Gecmis, DestructorWritesNothingWhenClean) {
  {
    TGecmis g(FYol);
    for (int i = 1; i <= 20; ++i) g.Ekle(u"t", Adres(i));
    // The twentieth entry has just been saved, so the store is clean. With the file deleted, a
    // needless write by the destructor would bring it back.
    zemin::DosyaSil(FYol);
  }
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));
}

// No Yaz is called and the store is still alive when the file is read, so Temizle itself must
// save.
TEST_F(Gecmis, TemizleLeavesBomAndHeaderOnly) {
  TGecmis g(FYol);
  g.Ekle(u"t", u"https://a/");
  g.Temizle();
  EXPECT_TRUE(g.Liste().empty());
  EXPECT_EQ(test::Oku(FYol), kBom + kBaslik);
}

TEST_F(Gecmis, SonGivesTheNewestFirst) {
  TGecmis g(FYol);
  for (int i = 1; i <= 5; ++i) g.Ekle(u"t", Adres(i));
  // Son must replace what the selection held; if this null stayed in, Adresler would follow it.
  TGecmis::TSecim s = {nullptr};
  g.Son(15, s);
  EXPECT_EQ(
      Adresler(s),
      "https://ornek.com/5 https://ornek.com/4 https://ornek.com/3 https://ornek.com/2 https://ornek.com/1");
  g.Son(2, s);
  EXPECT_EQ(Adresler(s), "https://ornek.com/5 https://ornek.com/4");
  g.Son(0, s);
  EXPECT_TRUE(s.empty());
}

TEST_F(Gecmis, AraMatchesAddressOrTitleWithoutCaseNewestFirstEachAddressOnce) {
  TGecmis g(FYol);
  g.Ekle(u"Haberler", u"https://haber.example/");
  // One address visited ten times, in two spellings, with other visits between.
  for (int i = 0; i < 10; ++i) {
    if (i % 2)
      g.Ekle(u"ara " + zemin::Sayi(i), u"https://Ara.Example/");
    else
      g.Ekle(u"Arama " + zemin::Sayi(i), u"https://ARA.example/");
    // Without a visit in between, the next spelling of the same address would be dropped as a
    // repeat.
    g.Ekle(u"Baska", u"https://baska.example/" + zemin::Sayi(i));
  }
  g.Ekle(u"\u00c7ar\u015f\u0131 Haberleri", u"https://x.example/");
  g.Ekle(u"Kitap", u"https://kitap.example/ara");
  TGecmis::TSecim s;
  // Ten visits in two spellings come out as one entry, shown with the spelling and title of the
  // last.
  g.Ara(u"ARA", 8, s);
  EXPECT_EQ(Adresler(s), "https://kitap.example/ara https://Ara.Example/");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(U8(s[1]->Baslik), "ara 9") << "the newest visit of the address";
  g.Ara(u"haber", 8, s);
  EXPECT_EQ(Adresler(s), "https://x.example/ https://haber.example/") << "titles too";
  g.Ara(u"\u00e7ar\u015f", 8, s);
  EXPECT_EQ(Adresler(s), "https://x.example/") << "case beyond ASCII";
  g.Ara(u"baska", 3, s);
  EXPECT_EQ(Adresler(s), "https://baska.example/9 https://baska.example/8 https://baska.example/7");
  g.Ara(u"   ", 8, s);
  EXPECT_TRUE(s.empty());
  g.Ara(u"", 8, s);
  EXPECT_TRUE(s.empty());
  // Only the title of x.example has a blank before this word; the title "Haberler" of the other
  // site does not match.
  g.Ara(u" haberleri", 8, s);
  EXPECT_EQ(Adresler(s), "https://x.example/") << "blanks around the text must match too";
  g.Ara(u"ara ", 8, s);
  EXPECT_EQ(Adresler(s), "https://Ara.Example/") << "the address without the blank no longer matches";
}

TEST_F(Gecmis, FailedSaveKeepsTheStoreDirtySoTheVisitsAreWrittenLater) {
  test::Yaz(FYol, kBom + kBaslik);
  std::string once = test::Oku(FYol);
  {
    TGecmis g(FYol);
    for (int i = 1; i <= 19; ++i) g.Ekle(u"t", Adres(i));
    {
      // The obstacle covers the twentieth visit alone. It is gone before the store is destroyed,
      // so the destructor's save can succeed and write all 20 visits below the header.
      test::TYerineKoyEngeli engel(FYol);
      ASSERT_TRUE(engel.Kuruldu());
      g.Ekle(u"t", Adres(20));
    }
    EXPECT_EQ(test::Oku(FYol), once) << "the failed save left the file";
    EXPECT_TRUE(g.Kirli());
    // No twentieth entry follows: only the destructor can save these visits.
  }
  EXPECT_EQ(Satir(), 21u);
}

TEST_F(Gecmis, FailedWriteOfTheTemporaryFileAlsoKeepsItDirty) {
  TGecmis g(FYol);
  // A folder under the temporary name makes the save fail before any replacing is tried.
  std::filesystem::create_directory(std::filesystem::path(FYol + u".gecici"));
  for (int i = 1; i <= 20; ++i) g.Ekle(u"t", Adres(i));
  EXPECT_TRUE(g.Kirli());
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));
  std::filesystem::remove(std::filesystem::path(FYol + u".gecici"));
  // With the folder out of the way, emptying the store saves at once and clears the unsaved state;
  // the twenty visits are dropped, not written.
  g.Temizle();
  EXPECT_FALSE(g.Kirli());
  EXPECT_EQ(test::Oku(FYol), kBom + kBaslik);
}

// Forty visits pass two points where a save is due, and Temizle asks for a third. None may leave a
// temporary file in the working directory.
TEST_F(Gecmis, WithoutDataFolderNothingIsEverWritten) {
  TGecmis g(u"");
  for (int i = 1; i <= 40; ++i) g.Ekle(u"t", Adres(i));
  g.Temizle();
  EXPECT_FALSE(g.Kirli());
  EXPECT_FALSE(zemin::DosyaVarMi(u".gecici"));
}

#ifndef _WIN32
// Runs only on the headless backend, where the clock can be set. The time is taken when Ekle is
// called, so changing the clock before Yaz does no harm. The second visit has the earlier time but
// stays second: the file follows the order of visits, not their times.
TEST_F(Gecmis, EntriesCarryTheLocalTimeAndTheFileShowsIt) {
  zemin::bellek::ZamanAta(zemin::TYerelZaman{2024, 1, 1, 12, 0, 0, 0});
  TGecmis g(FYol);
  g.Ekle(u"Ogle", u"https://ogle/");
  zemin::bellek::ZamanAta(zemin::TYerelZaman{1899, 12, 30, 0, 0, 0, 0});
  g.Ekle(u"Sifir", u"https://sifir/");
  zemin::bellek::ZamanAta(std::nullopt);
  g.Yaz();
  EXPECT_EQ(test::Oku(FYol), kBom + kBaslik + "45292.5\tOgle\thttps://ogle/\r\n0\tSifir\thttps://sifir/\r\n");
}
#endif

}  // namespace
