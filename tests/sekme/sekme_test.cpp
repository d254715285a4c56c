/*
 * Drives a single browser tab from both sides: the tests call the tab as the shell would, and a
 * test engine sends it reports of status, title, address, loading and new windows. The tab stores
 * what it is told in its own fields, then passes the change on through its manager's events, which
 * a recorder writes down as text in the order they fire. Settings in the shared fixture decide
 * whether an engine can be had and which addresses the policy accepts. Most tests attach the
 * recorder or clear it after the scene is built, because building a tab fires events too.
 */
#include "sekme/sekme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "ortam.h"
#include "veri/gecmis.h"

namespace {

using test::Ad;
using test::Durum;
using test::Motoru;
using test::U16;
using test::U8;

// The sign is dropped before the remainder is taken: -9 has magnitude 9, and 9 mod 8 is 1. C++'s
// own -9 % 8 would be -1, which is no index into the table.
TEST(AdaRengi, AnyIndexMapsIntoTheEightColoursByItsMagnitude) {
  struct {
    int32_t RenkIdx;
    int Sira;
  } durumlar[] = {
      {0, 0},
      {7, 7},
      {8, 0},
      {9, 1},
      {-3, 3},
      {-8, 0},
      {-9, 1},
      {std::numeric_limits<int32_t>::max(), 7},  // 2147483647 mod 8
      {std::numeric_limits<int32_t>::min(), 0},  // |-2147483648| mod 8, with no overflow on the way
      {std::numeric_limits<int32_t>::min() + 1, 7},
  };
  for (const auto& d : durumlar) {
    TAda a;
    a.RenkIdx = d.RenkIdx;
    EXPECT_EQ(TAda::RenkSirasi(d.RenkIdx), d.Sira) << d.RenkIdx;
    EXPECT_EQ(a.Renk(), AdaRenkleri[d.Sira].Renk) << d.RenkIdx;
  }
  // The table as the toolkit stores colours: #C8102E is 0x002E10C8.
  EXPECT_EQ(AdaRenkleri[0].Renk, 0x2E10C8u);
  EXPECT_EQ(AdaRenkleri[3].Ad, u"Turuncu");
  // Red sits in the lowest byte, so this value is #546E7A.
  EXPECT_EQ(AdaRenkleri[7].Renk, 0x7A6E54u);
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
struct Sekmeler : test::TSekmeOrtami {};

TEST_F(Sekmeler, IsBuiltHiddenInThePageAreaAndSetsUpItsEngineInOrder) {
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", false);
  ASSERT_NE(s->Kap, nullptr);
  EXPECT_EQ(s->Kap->Parent(), &Sayfa);
  EXPECT_EQ(s->Kap->Align(), zemin::TAlign::alClient);
  EXPECT_EQ(s->Kap->BevelOuter, zemin::TPanelBevel::bvNone);
  EXPECT_EQ(s->Kap->Caption(), u"");
  EXPECT_FALSE(s->Kap->Visible());
  EXPECT_EQ(s->Yonetici(), y.get());

  auto* m = Motoru(s);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Ebeveyn, s->Kap) << "the engine places its page control in the tab's panel";
  // The whole call list is compared, so an extra, missing or swapped call fails. Placing the
  // engine comes first, then the five handlers are assigned.
  std::vector<std::u16string> sira = {u"Yerlestir",    u"DurumOlayAta",   u"BaslikOlayAta",
                                      u"AdresOlayAta", u"YuklemeOlayAta", u"YeniPencereOlayAta"};
  EXPECT_EQ(m->Cagrilar, sira);
  EXPECT_EQ(s->MotorNotu, u"motor: Cift");
  EXPECT_EQ(s->Baslik, u"Yeni sekme");
  EXPECT_EQ(s->Adres, u"");
  EXPECT_FALSE(s->Yukleniyor || s->Sabit || s->Bekleyen);

  // Each tab has an engine of its own.
  TSekme* t = y->YeniSekme(nullptr, u"", false);
  EXPECT_NE(s->Motor.get(), t->Motor.get());
  EXPECT_EQ(Yapilan, 2);
}

TEST_F(Sekmeler, ReleasesItsEngineBeforeItsPanelGoes) {
  // An engine's page control lives in the panel: the engine must go first.
  struct TBakanMotor : test::TSekmeMotoru {
    // Points outside the engine, because the answer is written while the engine is being destroyed
    // and has to be read afterwards.
    bool* PanelVardi = nullptr;
    zemin::TPanel* Sayfa = nullptr;
    // Looks for the panel among the page's children at the moment the engine dies. Ebeveyn is only
    // compared, not dereferenced, so the check holds even if the panel has already been freed.
    ~TBakanMotor() override {
      const auto& c = Sayfa->Controls();
      *PanelVardi = std::find(c.begin(), c.end(), Ebeveyn) != c.end();
    }
  };
  // Starts false, so an engine that is not destroyed at all fails the test as well. Declared
  // before the manager, it outlives the engines that write to it.
  bool panelVardi = false;
  Uretici = [&](std::u16string&) {
    auto* m = new TBakanMotor;
    m->PanelVardi = &panelVardi;
    m->Sayfa = &Sayfa;
    return TMotorRef(static_cast<IOrmalinMotor*>(m));
  };
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", false);
  y->Kapat(s);
  EXPECT_TRUE(panelVardi) << "the panel was freed before the engine";
  EXPECT_TRUE(Sayfa.Controls().empty()) << "the panel was not freed";
}

TEST_F(Sekmeler, WithoutAnEngineLivesOnButNeverNavigatesOrReports) {
  MotorYok = true;
  auto y = Yonetici();
  test::TKayitci k(*y);
  TSekme* s = y->YeniSekme(nullptr, u"", true);
  EXPECT_FALSE(s->Motor);
  EXPECT_EQ(s->MotorNotu, u"KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.");
  EXPECT_EQ(s->GorunenBaslik(), u"Yeni sekme");
  // The recorder was attached before the tab was made, so the events of its creation are dropped
  // here. What is recorded below can then only come from Git.
  k.Temizle();
  s->Git(u"https://a.example/");
  EXPECT_EQ(s->Adres, u"") << "Git without an engine changes nothing";
  EXPECT_EQ(k.ToString(), "");
  // A new tab with an address is managed like any other; it just stays empty.
  TSekme* t = y->YeniSekme(nullptr, u"https://b.example/", true);
  EXPECT_EQ(t->Adres, u"");
  // Each word is a tab: its island's name, its address with "_" for none, and "*" on the active
  // one. Both tabs landed in the default island, Genel, because no island was given.
  EXPECT_EQ(Durum(*y), "Genel_ Genel_*");
}

TEST_F(Sekmeler, StoresWhatTheEngineReportsAndPassesItOn) {
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", false);
  // Written straight to the field, which loads nothing and fires nothing; it gives the recorder an
  // address to print.
  s->Adres = u"x";
  auto* m = Motoru(s);
  test::TKayitci k(*y);

  m->DurumBildir(u"Yukleniyor...");
  EXPECT_EQ(k.ToString(), "durum:x:Yukleniyor...");
  EXPECT_EQ(s->Baslik, u"Yeni sekme") << "a status text is not stored";

  k.Temizle();
  m->YuklemeBildir(true);
  EXPECT_TRUE(s->Yukleniyor);
  m->BaslikBildir(u"Sayfa");
  EXPECT_EQ(s->Baslik, u"Sayfa");
  m->AdresBildir(u"y");
  EXPECT_EQ(s->Adres, u"y");
  m->YuklemeBildir(false);
  EXPECT_FALSE(s->Yukleniyor);
  // Loading on and the title give one "degisti:x" each, the address report gives "degisti:y" and
  // then "gezindi:y", and loading off gives the last "degisti:y". The address is stored before its
  // events fire, or the third entry would still say x.
  EXPECT_EQ(k.ToString(), "degisti:x degisti:x degisti:y gezindi:y degisti:y");

  // An empty address keeps the tab's address but still counts as a navigation.
  k.Temizle();
  m->AdresBildir(u"");
  EXPECT_EQ(s->Adres, u"y");
  EXPECT_EQ(k.ToString(), "degisti:y gezindi:y");

  // An empty title is stored too; the tab is then shown by its address.
  m->BaslikBildir(u"");
  EXPECT_EQ(s->Baslik, u"");
  EXPECT_EQ(s->GorunenBaslik(), u"y");

  // Unset manager events are skipped; the tab's own fields change all the same.
  y->OnSekmeDegisti = nullptr;
  y->OnGezindi = nullptr;
  y->OnDurum = nullptr;
  // Between them these three reports reach all three unset events: status goes to OnDurum, address
  // to OnSekmeDegisti and OnGezindi, title to OnSekmeDegisti.
  m->DurumBildir(u"d");
  m->AdresBildir(u"z");
  m->BaslikBildir(u"Z");
  EXPECT_EQ(s->Adres, u"z");
  EXPECT_EQ(s->Baslik, u"Z");
}

// The history fed from a manager's events as the main window feeds it, and the
// engine's reports in the orders engines give them. Steps: "git X" (the shell
// sends the tab), "yukle 1" / "yukle 0" (loading starts, ends), "adres X",
// "baslik T". Pages are "a", "b", "c" with titles "A", "B", "C"; the result lists
// the visits oldest first as "title@page", and then the tab's title.
TEST_F(Sekmeler, EveryVisitInTheHistoryCarriesTheTitleOfItsOwnPage) {
  struct {
    const char* Ad;
    const char* Adimlar;
    const char* Beklenen;
  } durumlar[] = {
      {"address, then title", "git a; yukle 1; adres a; baslik A; yukle 0; git b; yukle 1; adres b; baslik B; yukle 0",
       "A@a B@b | B"},
      {"the left page's title after the new address",
       "git a; adres a; baslik A; yukle 0; git b; yukle 1; adres b; baslik B; baslik A; yukle 0", "A@a B@b | B"},
      {"the left page's title after the new address and before its own",
       "git a; adres a; baslik A; yukle 0; git b; yukle 1; adres b; baslik A; baslik B; yukle 0", "A@a B@b | B"},
      {"back and forward: the coming page's title ahead of its address",
       "git a; adres a; baslik A; yukle 0; git b; adres b; baslik B; yukle 0; git c; adres c; baslik C; yukle 0;"
       "yukle 1; baslik B; adres b; yukle 0; yukle 1; baslik A; adres a; yukle 0;"
       "yukle 1; baslik B; adres b; yukle 0; yukle 1; baslik C; adres c; yukle 0",
       "A@a B@b C@c B@b A@a B@b C@c | C"},
      {"a page with the same title as the one before, which the engine does not report again",
       "git a; adres a; baslik A; yukle 0; git b; yukle 1; adres b; yukle 0", "A@a A@b | A"},
      {"the same title reported again for the next page",
       "git a; adres a; baslik A; yukle 0; git b; yukle 1; adres b; baslik A; yukle 0", "A@a A@b | A"},
      {"a page changing its title as it goes",
       "git a; adres a; baslik A; yukle 0; baslik A2; adres a#iki; baslik A3", "A2@a A3@a#iki | A3"},
      {"a new address with no navigation seen coming",
       "git a; adres a; baslik A; yukle 0; adres b; baslik B", "A@a B@b | B"},
      {"a load that brings no new address keeps its title with the page",
       "git a; adres a; baslik A; yukle 0; yukle 1; baslik A2; yukle 0", "A2@a | A2"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    // Each row gets a fresh history and manager, so no visit leaks into the next row. The history
    // is declared first because the manager's handlers hold a reference to it.
    TGecmis gecmis(u"");
    auto y = Yonetici();
    // Takes the visit's title and not the tab's Baslik, which can still be that of the page being
    // left: in "adres b; baslik A; baslik B" the title A arrives under b's address, yet b must end
    // up as B.
    y->OnGezindi = [&](TSekme* s) { gecmis.Ekle(s->ZiyaretBasligi(), s->Adres); };
    // Titles often come after the visit was added, so each tab change corrects the entry. With
    // "baslik A; yukle 0; baslik A2; adres a#iki; baslik A3" the entry for a becomes A2, and A3
    // goes to the new visit a#iki.
    y->OnSekmeDegisti = [&](TSekme* s) {
      if (!s->ZiyaretBasligi().empty() && !s->ZiyaretAdresi().empty())
        gecmis.BaslikGuncelle(s->ZiyaretAdresi(), s->ZiyaretBasligi());
    };
    TSekme* s = y->YeniSekme(nullptr, u"", true);
    auto* m = Motoru(s);
    std::stringstream adimlar(d.Adimlar);
    std::string adim;
    // Splitting at ";" and then reading with >> skips blanks, so joined literals need no space
    // between them. It also limits a title or address to one word.
    while (std::getline(adimlar, adim, ';')) {
      std::stringstream ss(adim);
      std::string tur, deger;
      ss >> tur >> deger;
      // Goes through the tab, which sets the address and reports a change but no navigation. The
      // visit is added by the "adres" step, so "git a; adres a" counts once.
      if (tur == "git")
        s->Git(U16(deger));
      else if (tur == "yukle")
        m->YuklemeBildir(deger == "1");
      else if (tur == "adres")
        m->AdresBildir(U16(deger));
      else if (tur == "baslik")
        m->BaslikBildir(U16(deger));
      else
        ADD_FAILURE() << "unknown step " << adim;
    }
    std::string r;
    for (const auto& k : gecmis.Liste()) r += U8(k->Baslik) + "@" + U8(k->Adres) + " ";
    EXPECT_EQ(r + "| " + U8(s->Baslik), d.Beklenen);
  }
}

TEST_F(Sekmeler, GitSetsTheAddressCallsTheEngineAndReportsTheChange) {
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", false);
  test::TKayitci k(*y);
  // Git asks no policy; its callers do.
  Ayarlar.Izinli = {u"izinli.example"};
  s->Git(u"https://baska.example/");
  EXPECT_EQ(s->Adres, u"https://baska.example/");
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://baska.example/");
  // No "gezindi" here: that event waits until the engine reports an address.
  EXPECT_EQ(k.ToString(), "degisti:https://baska.example/");
}

TEST_F(Sekmeler, IsShownByATitleThatIsNotBlankElseByItsAddress) {
  struct {
    const char* Baslik;
    const char* Adres;
    const char* Gorunen;
  } durumlar[] = {
      {"Sayfa", "u", "Sayfa"},  {"  Sayfa ", "u", "  Sayfa "},  // kept as stored, not trimmed
      {"   ", "u", "u"},        {"\t", "u", "u"},
      {"", "u", "u"},           {"", "", "Yeni sekme"},
      {"  ", "", "Yeni sekme"},
  };
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", false);
  // The shown title is worked out from the two fields at each call, so one tab can serve every
  // row.
  for (const auto& d : durumlar) {
    s->Baslik = U16(d.Baslik);
    s->Adres = U16(d.Adres);
    EXPECT_EQ(U8(s->GorunenBaslik()), d.Gorunen) << "'" << d.Baslik << "' '" << d.Adres << "'";
  }
}

TEST_F(Sekmeler, ANewWindowOpensAnActiveTabInTheSameIslandWithItsAddressSetBeforeItLoads) {
  auto y = Yonetici();
  // Builds tabs with addresses 1, 2 and 3 in islands A, B and A, with 2 active. Tabs are then
  // looked up by address.
  Kur(*y, "A1 B2* A3");
  TSekme* b2 = Sekme(*y, "2");
  test::TKayitci k(*y);

  // The request as the engine makes it: the handler answers, then the answer is sent there.
  const std::u16string adres = u"https://yeni.example/";
  // The answer is the new tab's own engine, held by a second reference. Whoever asked sends the
  // address there; if the tab loaded it too, the page would load twice.
  TMotorRef cevap = Motoru(b2)->Olaylar().YeniPencereSor(adres);
  ASSERT_EQ(y->Sekmeler().size(), 4u);
  TSekme* yeni = y->Sekmeler().back().get();
  EXPECT_EQ(cevap.get(), yeni->Motor.get());
  EXPECT_EQ(yeni->Adres, adres) << "set before anything loads";
  EXPECT_EQ(Motoru(yeni)->Gitmeler(), "") << "the tab does not load it itself";
  // Made active while still empty.
  EXPECT_EQ(k.ToString(), "liste aktif:_");
  // The active event printed "_" and no "degisti" followed, so the address was put in the field
  // after activation, without an event. The new tab joins B, the island of the tab that asked.
  EXPECT_EQ(Durum(*y), "A1 B2 A3 Bhttps://yeni.example/*");
  cevap->Git(adres);
  cevap.reset();
  // The engine is still alive after the answer was released, because the tab holds its own
  // reference.
  EXPECT_EQ(Motoru(yeni)->Gitmeler(), "Git https://yeni.example/");
  // "Git 2" dates from building the scene.
  EXPECT_EQ(Motoru(b2)->Gitmeler(), "Git 2") << "the requesting engine stays where it was";
}

TEST_F(Sekmeler, ANewWindowInKioskModeOrRefusedByThePolicyOpensNoTab) {
  struct {
    bool Kiosk;
    std::vector<std::u16string> Izinli;
    const char* Adres;
  } durumlar[] = {
      {true, {}, "https://a.example/"},
      {false, {u"izinli.example"}, "https://a.example/"},
  };
  for (const auto& d : durumlar) {
    // The kiosk row has an empty list, which allows every address, so kiosk mode alone refuses
    // there; in the second row the list alone does.
    Ayarlar.Kiosk = d.Kiosk;
    Ayarlar.Izinli = d.Izinli;
    auto y = Yonetici();
    TSekme* s = y->YeniSekme(nullptr, u"", true);
    test::TKayitci k(*y);
    Motoru(s)->YeniPencereIste(U16(d.Adres));
    EXPECT_EQ(y->Sekmeler().size(), 1u) << d.Kiosk;
    EXPECT_EQ(Motoru(s)->Gitmeler(), std::string("Git ") + d.Adres) << "it opens in its own tab";
    // Not even a "degisti": with no answer the engine goes to the address itself, without passing
    // through the tab's Git.
    EXPECT_EQ(k.ToString(), "");
  }
  // Allowed by the list: a tab opens.
  Ayarlar.Kiosk = false;
  // The list still holds izinli.example from the last row of the loop, so this part depends on
  // running after it.
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", true);
  Motoru(s)->YeniPencereIste(u"https://izinli.example/x");
  EXPECT_EQ(Durum(*y), "Genel_ Genelhttps://izinli.example/x*");
}

TEST_F(Sekmeler, ANewWindowFromATabWhoseNewTabGetsNoEngineLeavesTheRequestToItsOwnTab) {
  auto y = Yonetici();
  TSekme* s = y->YeniSekme(nullptr, u"", true);
  // Set only after the first tab was made, so that tab keeps its engine and only the next one goes
  // without.
  MotorYok = true;
  Motoru(s)->YeniPencereIste(u"https://a.example/");
  // The new tab stays open although it has no engine. The request gets an empty answer, just as
  // when it is refused, and so loads where it was made.
  EXPECT_EQ(y->Sekmeler().size(), 2u);
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://a.example/");
}

}  // namespace
