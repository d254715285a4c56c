// The record and text-file helpers: joining and splitting fields, reading lines
// back whatever the file holds, and saving so that the previous file survives.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engel.h"
#include "ortak/ortak.h"
#include "veri/veri.h"
#include "zemin/isletim/sistem.h"

namespace {

namespace fs = std::filesystem;
using test::U16;
using test::U8;

// Splitting does not undo joining exactly. Each tab, \r or \n inside a field becomes one blank, so
// "c\r\nd" comes back as "c  d" with two blanks. A list holding one empty field joins to the same
// empty line as an empty list, so that field is lost.
TEST(Alanlar, JoinReplacesBreaksByBlanksAndSplitKeepsEmptyFields) {
  struct {
    TMetinListesi Alanlar;
    std::u16string Satir;
    TMetinListesi Bolunmus;  // what splitting the line gives back
  } durumlar[] = {
      {{u"a\tb", u"c\r\nd", u""}, u"a b\tc  d\t", {u"a b", u"c  d", u""}},
      {{u"", u"x", u""}, u"\tx\t", {u"", u"x", u""}},
      {{u"bir"}, u"bir", {u"bir"}},
      {{u"\"tirnakli", u" bosluklu "}, u"\"tirnakli\t bosluklu ", {u"\"tirnakli", u" bosluklu "}},
      {{u"", u""}, u"\t", {u"", u""}},
      {{u"\r\r\n\n\t"}, u"     ", {u"     "}},
      {{}, u"", {}},
      {{u""}, u"", {}},  // the empty line gives no fields at all
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(U8(AlanlariBirlestir(d.Alanlar)), U8(d.Satir));
    // The stale entry shows that AlanlaraBol replaces the list instead of adding to it.
    TMetinListesi alanlar = {u"onceki"};
    AlanlaraBol(d.Satir, alanlar);
    EXPECT_EQ(test::U8Liste(alanlar), test::U8Liste(d.Bolunmus)) << U8(d.Satir);
  }
}

class Dosya : public testing::Test {
 protected:
  // Must stay declared before FYol, whose initializer uses it: members are built in the order of
  // declaration.
  test::TGeciciKlasor FKlasor;
  std::u16string FYol = FKlasor / u"gecmis.txt";

  // Puts raw bytes in the file and reads them through SatirlariOku into a list that already has an
  // entry, so each use also checks that old content is dropped. Inside the tests a plain Oku means
  // this one, while test::Oku gives back the bytes of the file.
  std::vector<std::string> Oku(const std::string& AIcerik) {
    test::Yaz(FYol, AIcerik);
    TMetinListesi satirlar = {u"onceki"};
    SatirlariOku(FYol, satirlar);
    return test::U8Liste(satirlar);
  }
};

TEST_F(Dosya, SavedFileHasBomAndCrLfAfterEveryLineAndReadsBack) {
  TMetinListesi satirlar = {u"# baslik", u"\"tirnak\tile\tbaslayan", u"", u"\u00e7a\u011f \U0001F600",
                            u"son"};
  ASSERT_TRUE(SatirlariKaydet(FYol, satirlar));
  // The letter a is spelled \x61 because a plain a after \xA7 would be taken as another hex digit
  // of that escape.
  EXPECT_EQ(test::Oku(FYol),
            "\xEF\xBB\xBF# baslik\r\n\"tirnak\tile\tbaslayan\r\n\r\n\xC3\xA7\x61\xC4\x9F "
            "\xF0\x9F\x98\x80\r\nson\r\n");
  TMetinListesi geri;
  SatirlariOku(FYol, geri);
  EXPECT_EQ(test::U8Liste(geri), test::U8Liste(satirlar));
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
}

TEST_F(Dosya, EmptyListSavesTheBomAlone) {
  ASSERT_TRUE(SatirlariKaydet(FYol, {}));
  EXPECT_EQ(test::Oku(FYol), "\xEF\xBB\xBF");
  EXPECT_TRUE(Oku("\xEF\xBB\xBF").empty());
}

// A break ends a line and does not separate two, so "a\n\n" gives "a" and one empty line, not two.
// In "a\n\r\nb" the \n ends "a" and the \r\n counts as a single break.
TEST_F(Dosya, ReadsEveryKindOfLineBreak) {
  struct {
    std::string Icerik;
    std::vector<std::string> Beklenen;
  } durumlar[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"\r\n", {""}},
      {"", {}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBFx", {"x"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},  // only one mark is the file's
      {"ab\xEF\xBB\xBF", {"ab\xEF\xBB\xBF"}},
      {"a\xE2\x82\r\nb\xF0\rc\xC3", {"a\xEF\xBF\xBD", "b\xEF\xBF\xBD", "c\xEF\xBF\xBD"}},  // cut by a break
  };
  for (const auto& d : durumlar) EXPECT_EQ(Oku(d.Icerik), d.Beklenen) << testing::PrintToString(d.Icerik);
}

TEST_F(Dosya, InvalidUtf8ReadsAsReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  // The literal is cut in two because b is a hex digit and would otherwise become part of \xFF.
  EXPECT_EQ(Oku("a\xFF"
                "b\r\nc"),
            (std::vector<std::string>{"a" + fffd + "b", "c"}));
  // \xC3 asks for a continuation byte, but the \r after it must still count as a break and not be
  // swallowed.
  EXPECT_EQ(Oku("\xC3\r\n"), (std::vector<std::string>{fffd})) << "a sequence cut by the line break";
  EXPECT_EQ(Oku("son \xE2\x82"), (std::vector<std::string>{"son " + fffd})) << "cut at the end of the file";
  EXPECT_EQ(Oku("\xC0\xAF"), (std::vector<std::string>{fffd + fffd})) << "overlong";
}

TEST_F(Dosya, MissingEmptyPathOrFolderReadsAsNoLines) {
  // The stale entry is put back before each call, so every one of the three failures has to empty
  // the list itself.
  TMetinListesi satirlar = {u"onceki"};
  SatirlariOku(FKlasor / u"yok.txt", satirlar);
  EXPECT_TRUE(satirlar.empty());
  satirlar = {u"onceki"};
  SatirlariOku(u"", satirlar);
  EXPECT_TRUE(satirlar.empty());
  satirlar = {u"onceki"};
  SatirlariOku(FKlasor.Yol(), satirlar);
  EXPECT_TRUE(satirlar.empty());
}

// The length 7 is given because a plain literal would end at the first NUL. It stops before the
// last \n, so the second line is ended by a bare \r.
TEST_F(Dosya, DamagedFilesLoadWhatTheyCan) {
  // NUL bytes are characters like any other.
  EXPECT_EQ(Oku(std::string("a\0b\r\n\0\r\n", 7)),
            (std::vector<std::string>{std::string("a\0b", 3), std::string("\0", 1)}));
  // A huge line.
  std::string dev(8 << 20, 'x');
  auto satirlar = Oku("bas\r\n" + dev + "\r\nson");
  ASSERT_EQ(satirlar.size(), 3u);
  EXPECT_EQ(satirlar[1].size(), dev.size());
  EXPECT_EQ(satirlar[2], "son");
  // Random bytes: whatever comes out is well-formed text that saves and reads back.
  std::mt19937 g(12345);
  for (int tur = 0; tur < 20; ++tur) {
    std::string rastgele(size_t(g() % 5000), '\0');
    for (char& c : rastgele) c = char(g());
    test::Yaz(FYol, rastgele);
    TMetinListesi okunan, geri;
    SatirlariOku(FYol, okunan);
    ASSERT_TRUE(SatirlariKaydet(FYol, okunan));
    SatirlariOku(FYol, geri);
    // The two readings are compared with each other and not with the random bytes, since invalid
    // sequences and mixed breaks have already been changed by the first reading.
    EXPECT_EQ(test::U8Liste(geri), test::U8Liste(okunan));
  }
}

TEST_F(Dosya, EmptyPathSavesNothing) {
  EXPECT_FALSE(SatirlariKaydet(u"", {u"x"}));
  // With an empty path the temporary name would be just ".gecici", a file in the working
  // directory.
  EXPECT_FALSE(zemin::DosyaVarMi(u".gecici"));
}

TEST_F(Dosya, FailedWriteLeavesThePreviousFileWhole) {
  test::Yaz(FYol, "\xEF\xBB\xBFonceki\r\n");
  // A folder where the temporary file must go: it cannot be created.
  fs::create_directory(fs::path(FYol + u".gecici"));
  EXPECT_FALSE(SatirlariKaydet(FYol, {u"yeni"}));
  EXPECT_EQ(test::Oku(FYol), "\xEF\xBB\xBFonceki\r\n");
}

TEST_F(Dosya, FailedReplaceLeavesThePreviousFileWholeAndNoTemporaryFile) {
  test::Yaz(FYol, "\xEF\xBB\xBFonceki\r\n");
  {
    test::TYerineKoyEngeli engel(FYol);
    // Without this check the failure expected below could be blamed on the wrong cause. On Windows
    // the target must already exist for the obstacle to open it.
    ASSERT_TRUE(engel.Kuruldu());
    EXPECT_FALSE(SatirlariKaydet(FYol, {u"yeni"}));
  }
  EXPECT_EQ(test::Oku(FYol), "\xEF\xBB\xBFonceki\r\n");
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
  // Once the file is free again, the next save goes through.
  EXPECT_TRUE(SatirlariKaydet(FYol, {u"yeni"}));
  EXPECT_EQ(test::Oku(FYol), "\xEF\xBB\xBFyeni\r\n");
}

TEST_F(Dosya, LeftoverTemporaryFileIsNeverReadAndTheNextSaveReplacesIt) {
  test::Yaz(FYol, "\xEF\xBB\xBFgercek\r\n");
  test::Yaz(FYol + u".gecici", "\xEF\xBB\xBFyarim kal");
  TMetinListesi satirlar;
  SatirlariOku(FYol, satirlar);
  EXPECT_EQ(test::U8Liste(satirlar), (std::vector<std::string>{"gercek"}));
  // The half-written text must be replaced, not continued.
  ASSERT_TRUE(SatirlariKaydet(FYol, {u"yeni"}));
  EXPECT_EQ(test::Oku(FYol), "\xEF\xBB\xBFyeni\r\n");
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
}

}  // namespace
