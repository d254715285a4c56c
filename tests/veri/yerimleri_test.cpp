#include "veri/yerimleri.h"

#include <gtest/gtest.h>

#include "engel.h"
#include "ortak/ortak.h"
#include "veri/veri.h"
#include "zemin/isletim/sistem.h"

namespace {

using test::U8;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kBaslik = "# Ormalin yer imleri - baslik<TAB>adres<TAB>klasor\r\n";

// The store as one line per bookmark: "title|address|folder".
std::vector<std::string> Durum(const TYerImleri& y) {
  std::vector<std::string> r;
  for (const auto& i : y.Liste()) r.push_back(U8(i->Baslik) + "|" + U8(i->Adres) + "|" + U8(i->Klasor));
  return r;
}

class YerImleri : public testing::Test {
 protected:
  test::TGeciciKlasor FKlasor;
  std::u16string FYol = FKlasor / u"yerimleri.txt";

  std::vector<std::string> Yukle(const std::string& AIcerik) {
    test::Yaz(FYol, AIcerik);
    TYerImleri y(FYol);
    y.Oku();
    y.Oku();  // replaces, does not append
    return Durum(y);
  }
};

TEST_F(YerImleri, FileIsHeaderThenThreeFieldsPerBookmark) {
  TYerImleri y(FYol);
  y.Ekle(u"Ornek", u"https://ornek.com/", u"");
  y.Ekle(u"Sekmeli\tbaslik", u"https://b/", u"Klasor");
  EXPECT_EQ(test::Oku(FYol),
            kBom + kBaslik + "Ornek\thttps://ornek.com/\t\r\nSekmeli baslik\thttps://b/\tKlasor\r\n");
  TYerImleri geri(FYol);
  geri.Oku();
  EXPECT_EQ(Durum(geri),
            (std::vector<std::string>{"Ornek|https://ornek.com/|", "Sekmeli baslik|https://b/|Klasor"}));
}

TEST_F(YerImleri, LoadsWhatTheLinesHold) {
  EXPECT_TRUE(Yukle(kBom + kBaslik).empty());
  EXPECT_TRUE(Yukle("").empty());
  EXPECT_EQ(Yukle(kBom + kBaslik +
                  "iki alan\thttps://a/\r\n"
                  "yalniz baslik\r\n"
                  "   \r\n"
                  "\r\n"
                  "dort\thttps://d/\tk\tfazla\r\n"
                  "#yorum degil\thttps://y/\r\n"
                  " bosluklu \t https://b/ \t k \r\n"
                  "ayni\thttps://a/\r\n"
                  "\"tirnak\thttps://t/\t\r\n"
                  "\thttps://bos-baslik/\t\r\n"),
            (std::vector<std::string>{"iki alan|https://a/|", "dort|https://d/|k", "#yorum degil|https://y/|",
                                      " bosluklu | https://b/ | k ", "ayni|https://a/|",
                                      "\"tirnak|https://t/|", "|https://bos-baslik/|"}));
  EXPECT_TRUE(Yukle("\xFF\xFE\x00\x01garbage").empty());
}

TEST_F(YerImleri, EkleKeepsTheFirstOfAnAddressAndSavesOnlyChanges) {
  TYerImleri y(FYol);
  TYerImi* ilk = y.Ekle(u"Ilk", u"https://Ornek.com/", u"");
  std::string kayitli = test::Oku(FYol);
  zemin::DosyaSil(FYol);
  TYerImi* ikinci = y.Ekle(u"Yeni baslik", u"HTTPS://ORNEK.COM/", u"");
  EXPECT_EQ(ikinci, ilk);
  EXPECT_EQ(U8(ilk->Baslik), "Ilk");
  EXPECT_FALSE(zemin::DosyaVarMi(FYol)) << "nothing changed, nothing written";
  // Case beyond ASCII is a different address.
  EXPECT_NE(y.Ekle(u"", u"https://\u00c7.com/", u""), y.Ekle(u"", u"https://\u00e7.com/", u""));
  EXPECT_TRUE(y.VarMi(u"https://ornek.COM/"));
  EXPECT_FALSE(y.VarMi(u"https://ornek.com"));
}

TEST_F(YerImleri, TitleOfOnlyBlanksBecomesTheAddressOtherBlanksStay) {
  TYerImleri y(FYol);
  EXPECT_EQ(U8(y.Ekle(u" \t ", u"https://a/", u"")->Baslik), "https://a/");
  EXPECT_EQ(U8(y.Ekle(u"", u"https://b/", u"")->Baslik), "https://b/");
  EXPECT_EQ(U8(y.Ekle(u"  bosluklu  ", u"https://c/", u"")->Baslik), "  bosluklu  ");
}

TEST_F(YerImleri, SilRemovesTheFirstMatchAndSavesOnlyWhenFound) {
  test::Yaz(FYol, kBom + kBaslik + "a\thttps://x/\t\r\nb\thttps://y/\t\r\nc\tHTTPS://X/\t\r\n");
  TYerImleri y(FYol);
  y.Oku();
  zemin::DosyaSil(FYol);
  y.Sil(u"https://yok/");
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));
  y.Sil(u"https://X/");
  EXPECT_EQ(Durum(y), (std::vector<std::string>{"b|https://y/|", "c|HTTPS://X/|"}));
  EXPECT_EQ(test::Oku(FYol), kBom + kBaslik + "b\thttps://y/\t\r\nc\tHTTPS://X/\t\r\n");
  // The menu removes an entry by passing that bookmark's own address.
  y.Sil(y.Liste().front()->Adres);
  EXPECT_EQ(Durum(y), (std::vector<std::string>{"c|HTTPS://X/|"}));
}

TEST_F(YerImleri, WithoutDataFolderWorksInMemoryOnly) {
  TYerImleri y(u"");
  y.Ekle(u"a", u"https://a/", u"");
  y.Ekle(u"b", u"https://b/", u"");
  y.Sil(u"https://a/");
  y.Yaz();
  EXPECT_EQ(Durum(y), (std::vector<std::string>{"b|https://b/|"}));
  EXPECT_FALSE(zemin::DosyaVarMi(u".gecici"));
}

TEST_F(YerImleri, FailedSaveKeepsTheFileAndTheChangeInMemory) {
  TYerImleri y(FYol);
  y.Ekle(u"a", u"https://a/", u"");
  std::string once = test::Oku(FYol);
  {
    test::TYerineKoyEngeli engel(FYol);
    ASSERT_TRUE(engel.Kuruldu());
    y.Ekle(u"b", u"https://b/", u"");
  }
  EXPECT_EQ(test::Oku(FYol), once);
  EXPECT_EQ(Durum(y), (std::vector<std::string>{"a|https://a/|", "b|https://b/|"}));
  y.Sil(u"https://zzz/");
  y.Ekle(u"c", u"https://c/", u"");
  TYerImleri geri(FYol);
  geri.Oku();
  EXPECT_EQ(Durum(geri), Durum(y)) << "the next change writes everything";
}

}  // namespace
