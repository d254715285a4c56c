// The remote page's context menu as data: which entries what lies under the
// pointer gives, and what a click on each does.
#include "ana/sayfa_menusu.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"

namespace {

// The tree as the user sees it: one line per entry, submenu entries indented,
// " (disabled)" for one that cannot be clicked.
void Satirlar(const TMenuOgesi& AKok, std::vector<std::string>& AR, const std::string& AGirinti = "") {
  // Walks the tree depth first, adding two blanks of indent per level, so a submenu's entries
  // follow their parent directly.
  for (const auto& o : AKok.Ogeler) {
    AR.push_back(AGirinti + test::U8(o->Baslik) + (o->Etkin ? "" : " (disabled)"));
    Satirlar(*o, AR, AGirinti + "  ");
  }
}

// Returns the first entry with the caption, a parent's children being searched before its next
// sibling. The tree keeps ownership, so the pointer is good only while AKok's entries live.
TMenuOgesi* Bul(TMenuOgesi& AKok, const std::u16string& ABaslik) {
  for (auto& o : AKok.Ogeler) {
    if (o->Baslik == ABaslik) return o.get();
    if (TMenuOgesi* r = Bul(*o, ABaslik)) return r;
  }
  return nullptr;
}

struct Eylemler {
  std::vector<std::string> Yapilan;
  TSayfaEylemleri E;
  // Each callback appends one line to Yapilan instead of acting. The lambdas capture this, so the
  // object must stay in place while a menu built from E can still be clicked.
  Eylemler() {
    E.YeniSekmede = [this](const std::u16string& a, int ada) {
      Yapilan.push_back("yeni " + test::U8(a) + " " + std::to_string(ada));
    };
    E.Kopyala = [this](const std::u16string& m, const std::u16string& d) {
      // The second text is the note shown after copying. It is recorded behind a slash only when
      // there is one, which tells an address copy from the plain copy made by a cut.
      Yapilan.push_back("kopyala " + test::U8(m) + (d.empty() ? "" : " / " + test::U8(d)));
    };
    E.Ara = [this](const std::u16string& m) { Yapilan.push_back("ara " + test::U8(m)); };
    E.Duzenle = [this](TUzakDuzen k) { Yapilan.push_back("duzenle " + std::to_string(int(k))); };
    E.Geri = [this] { Yapilan.push_back("geri"); };
    E.Ileri = [this] { Yapilan.push_back("ileri"); };
    E.Yenile = [this] { Yapilan.push_back("yenile"); };
    E.Yazdir = [this] { Yapilan.push_back("yazdir"); };
  }
};

TEST(SayfaMenusu, WhatLiesUnderThePointerGivesTheEntriesAndEachDoesItsJob) {
  TSayfaBaglami bag;
  bag.Bag = u"https://a.test/b";
  bag.Adalar = {u"Genel", u"Is", u"Ev"};
  // The link's own island is left out of the submenu: of Genel, Is and Ev, index 1 (Is) is
  // missing. Clicking Ev must still give 2, its index in Adalar, not its place in the submenu.
  bag.KendiAdasi = 1;
  // This context has no islands, so the entry for opening in another one stays in the menu but is
  // disabled and has no children.
  TSayfaBaglami resim;
  resim.Resim = u"https://a.test/r.png";
  resim.Bag = u"https://a.test/b";
  TSayfaBaglami metin;
  // The line break becomes a blank in the caption only; the search gets the selection unchanged.
  metin.Secim = u"Zelva\nkaplumbaga";
  TSayfaBaglami alan;
  alan.Duzenlenebilir = true;
  TSayfaBaglami secili_alan = alan;
  secili_alan.Secim = u"abc";
  TSayfaBaglami bos;
  // With no link, image, selection or edit field the page's own commands appear. Only the forward
  // flag is set, so back is disabled and forward is not.
  bos.IleriVar = true;
  struct {
    const TSayfaBaglami* Baglam;
    // An empty list skips the comparison of entries, for rows that only try another click on a
    // context already listed. An island of -1 in the result means that none was chosen.
    std::vector<std::string> Menu;
    std::u16string Tiklanan;
    std::string Yapilan;
  } vakalar[] = {
      {&bag,
       {"Baglantiyi yeni sekmede ac", "Baglantiyi baska adada yeni sekmede ac", "  Genel", "  Ev",
        "Baglanti adresini kopyala"},
       u"Ev",
       "yeni https://a.test/b 2"},
      {&bag, {}, u"Baglantiyi yeni sekmede ac", "yeni https://a.test/b -1"},
      {&bag, {}, u"Baglanti adresini kopyala", "kopyala https://a.test/b / Adres kopyalandi."},
      {&resim,
       {"Baglantiyi yeni sekmede ac", "Baglantiyi baska adada yeni sekmede ac (disabled)",
        "Baglanti adresini kopyala", "-", "Resmi yeni sekmede ac", "Resim adresini kopyala"},
       u"Resim adresini kopyala",
       "kopyala https://a.test/r.png / Adres kopyalandi."},
      {&metin, {"Kopyala", "\"Zelva kaplumbaga\" icin ara"}, u"\"Zelva kaplumbaga\" icin ara",
       "ara Zelva\nkaplumbaga"},
      {&alan, {"Geri al", "Kes (disabled)", "Kopyala (disabled)", "Yapistir", "Tumunu sec"}, u"Yapistir",
       "duzenle 2"},
      {&secili_alan, {"Geri al", "Kes", "Kopyala", "Yapistir", "Tumunu sec"}, u"Kes",
       "kopyala abc,duzenle 1"},
      {&bos, {"Geri (disabled)", "Ileri", "Yenile", "-", "Yazdir..."}, u"Yazdir...", "yazdir"},
  };
  for (const auto& v : vakalar) {
    Eylemler e;
    TMenuOgesi kok;
    SayfaMenusuKur(kok, *v.Baglam, e.E);
    if (!v.Menu.empty()) {
      std::vector<std::string> r;
      Satirlar(kok, r);
      EXPECT_EQ(r, v.Menu);
    }
    TMenuOgesi* o = Bul(kok, v.Tiklanan);
    // The click below goes through the pointer, so a missing caption has to end the test here.
    ASSERT_NE(o, nullptr) << test::U8(v.Tiklanan);
    o->OnClick();
    std::string yapilan;
    // The actions are joined in the order they ran, so the cut row also proves that the text is
    // copied before the edit command is sent.
    for (const std::string& y : e.Yapilan) yapilan += (yapilan.empty() ? "" : ",") + y;
    EXPECT_EQ(yapilan, v.Yapilan) << test::U8(v.Tiklanan);
  }
}

TEST(SayfaMenusu, AHugeSelectionGivesAShortCaptionAndIsSearchedWhole) {
  TSayfaBaglami b;
  b.Secim = std::u16string(100000, u'z');
  Eylemler e;
  TMenuOgesi kok;
  SayfaMenusuKur(kok, b, e.E);
  ASSERT_EQ(kok.Ogeler.size(), 2u);
  // The caption keeps the first 32 characters and marks the cut with three dots.
  EXPECT_EQ(kok.Ogeler[1]->Baslik, u"\"" + std::u16string(32, u'z') + u"...\" icin ara");
  kok.Ogeler[1]->OnClick();
  // The 4 is the length of the recorder's "ara " prefix; the rest is the whole selection.
  EXPECT_EQ(e.Yapilan[0].size(), 4u + 100000u);
}

}  // namespace
