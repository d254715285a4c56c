/*
 * Checks which bookmarks and history entries are offered for a typed text, and in what order. Each
 * test fills the fixture's two stores, calls OnerileriSec through Sec and compares the addresses
 * it returns; the matching display lines stay in Satirlar for a further check.
 */
#include "ana/oneri.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "veri/gecmis.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/metin.h"

namespace {

using test::U8Liste;

class Oneri : public testing::Test {
 protected:
  // Satirlar and Adresler are parallel lists, one row in each per suggestion, so their sizes are
  // compared on every call.
  std::vector<std::string> Sec(std::u16string_view AMetin) {
    OnerileriSec(AMetin, YerImleri, Gecmis, Satirlar, Adresler);
    EXPECT_EQ(Satirlar.size(), Adresler.size());
    return U8Liste(Adresler);
  }
  TYerImleri YerImleri{u""};
  TGecmis Gecmis{u""};
  TMetinListesi Satirlar, Adresler;
};

TEST_F(Oneri, TwoCharactersAfterTrimmingAreNeeded) {
  Gecmis.Ekle(u"Ornek", u"https://ornek.com/");
  EXPECT_TRUE(Sec(u"o").empty());
  EXPECT_TRUE(Sec(u"  o \t").empty());
  EXPECT_EQ(Sec(u" or "), std::vector<std::string>{"https://ornek.com/"});
  EXPECT_EQ(U8Liste(Satirlar), std::vector<std::string>{"Ornek   -   https://ornek.com/"});
}

TEST_F(Oneri, FourBookmarksInStoreOrderThenHistoryUpToEightWithoutCaseDuplicates) {
  // Six matching bookmarks are two more than the list takes, so yer5 and yer6 must be left out.
  for (int i = 1; i <= 6; ++i)
    YerImleri.Ekle(u"Yer " + zemin::Sayi(i), u"https://yer" + zemin::Sayi(i) + u".ornek/", u"");
  YerImleri.Ekle(u"Baska", u"https://baska.test/", u"");  // matches on nothing
  for (int i = 1; i <= 6; ++i) Gecmis.Ekle(u"G", u"https://gecmis" + zemin::Sayi(i) + u".ornek/");
  // Added last, this would head the history part, which runs newest first. It is dropped as a
  // repeat of yer2, so gecmis6 down to gecmis3 fill the four places left of eight.
  Gecmis.Ekle(u"G", u"HTTPS://YER2.ORNEK/");  // a listed bookmark in capitals

  EXPECT_EQ(Sec(u"ORNEK"), (std::vector<std::string>{"https://yer1.ornek/", "https://yer2.ornek/",
                                                     "https://yer3.ornek/", "https://yer4.ornek/",
                                                     "https://gecmis6.ornek/", "https://gecmis5.ornek/",
                                                     "https://gecmis4.ornek/", "https://gecmis3.ornek/"}));
  EXPECT_EQ(test::U8(Satirlar[0]), "*  Yer 1   -   https://yer1.ornek/");
  EXPECT_EQ(test::U8(Satirlar[4]), "G   -   https://gecmis6.ornek/");
}

TEST_F(Oneri, ABookmarkMatchesOnItsTitleToo) {
  YerImleri.Ekle(u"Haber Sitesi", u"https://h.test/", u"");
  EXPECT_EQ(Sec(u"haBER"), std::vector<std::string>{"https://h.test/"});
  EXPECT_TRUE(Sec(u"spor").empty());
}

}  // namespace
