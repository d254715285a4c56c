#include "sekme/yonetici.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "ortam.h"

namespace {

using test::Ad;
using test::Adalar;
using test::Durum;
using test::Motoru;
using test::U16;
using test::U8;

// One step of a table row, written as the operation and its arguments by name:
// "Kapat 2", "AdayaTasi 1 B", "Tasi 1 2", "Sonraki", "Geri", "YeniSekme A x 1",
// "GeriAc"; "-" stands for none. Steps are separated by ";".
struct Islemler : test::TSekmeOrtami {
  void Uygula(TSekmeYonetici& y, const std::string& AIslem) {
    std::stringstream adimlar(AIslem);
    std::string adim;
    while (std::getline(adimlar, adim, ';')) {
      std::stringstream ss(adim);
      std::string op, a, b, c;
      ss >> op >> a >> b >> c;
      auto sekme = [&](const std::string& ad) { return ad == "-" ? nullptr : Sekme(y, ad); };
      auto ada = [&](const std::string& ad) { return ad == "-" ? nullptr : Ada(y, ad); };
      const std::map<std::string, std::function<void()>> islemler = {
          {"Kapat", [&] { y.Kapat(sekme(a)); }},
          {"DigerleriniKapat", [&] { y.DigerleriniKapat(sekme(a)); }},
          {"AdaKapat", [&] { y.AdaKapat(ada(a)); }},
          {"AdaSil", [&] { y.AdaSil(ada(a)); }},
          {"AdaSilTum", [&] { y.AdaSekmeleriyleSil(ada(a)); }},
          {"AktifYap", [&] { y.AktifYap(sekme(a)); }},
          {"Sonraki", [&] { y.Sonraki(false); }},
          {"Geri", [&] { y.Sonraki(true); }},
          {"AdayaTasi", [&] { y.AdayaTasi(sekme(a), ada(b)); }},
          {"Tasi", [&] { y.Tasi(sekme(a), std::stoi(b)); }},
          {"Cogalt", [&] { EXPECT_EQ(y.Cogalt(sekme(a)) == nullptr, a == "-") << adim; }},
          {"GeriAc", [&] { y.KapatilaniGeriAc(); }},
          {"YeniSekme", [&] { y.YeniSekme(ada(a), b == "_" ? u"" : U16(b), c == "1"); }},
      };
      auto it = islemler.find(op);
      if (it == islemler.end())
        ADD_FAILURE() << "unknown step " << adim;
      else
        it->second();
    }
  }

  struct TSatir {
    const char* Baslangic;
    const char* Islem;
    const char* Beklenen;  // with " | " and the islands when it has a "|"
    const char* Olaylar;
  };

  void Tablo(const std::vector<TSatir>& ASatirlar) {
    for (const auto& r : ASatirlar) {
      SCOPED_TRACE(std::string(r.Baslangic) + "  ->  " + r.Islem);
      auto y = Yonetici();
      Kur(*y, r.Baslangic);
      test::TKayitci k(*y);
      Uygula(*y, r.Islem);
      std::string durum = Durum(*y);
      if (std::string(r.Beklenen).find('|') != std::string::npos) durum += " | " + Adalar(*y);
      EXPECT_EQ(durum, r.Beklenen);
      EXPECT_EQ(k.ToString(), r.Olaylar);
      // Whatever happened, only the active tab's panel shows.
      EXPECT_EQ(Gorunenler(*y), y->Aktif() ? Ad(y->Aktif()) : "");
    }
  }
};

TEST_F(Islemler, ClosingTheActiveTabHandsOverToItsIslandFirst) {
  Tablo({
      // The next tab of the same island, past a tab of another island right after it.
      {"A1 A2* B3 A4", "Kapat 2", "A1 B3 A4*", "liste aktif:4"},
      {"A1 B2 B3* B4 A5", "Kapat 3", "A1 B2 B4* A5", "liste aktif:4"},
      // The nearest tab before it in the island when there is none after it.
      {"A1 A2 B3 A4*", "Kapat 4", "A1 A2* B3", "liste aktif:2"},
      // Alone in its island: the tab right after it, else the one right before it.
      {"A1 B2* A3", "Kapat 2", "A1 A3*", "liste aktif:3"},
      {"A1 B2*", "Kapat 2", "A1*", "liste aktif:1"},
      // The last tab: nothing is active and nothing new is opened.
      {"A1*", "Kapat 1", "", "liste aktif:-"},
      // Pinned tabs close like any other.
      {"A1p* A2", "Kapat 1", "A2*", "liste aktif:2"},
      // A tab that is not active: the list changes, the active tab does not.
      {"A1* A2 B3", "Kapat 3", "A1* A2", "liste"},
      {"A1 A2", "Kapat 1", "A2", "liste"},
      {"A1*", "Kapat -", "A1*", ""},
  });
}

TEST_F(Islemler, BulkClosesSparePinnedTabs) {
  Tablo({
      // Every island; one change, so its events fire once.
      {"A1 A2p B3 B4* A5", "DigerleriniKapat 3", "A2p B3*", "liste aktif:3"},
      {"A1* A2", "DigerleriniKapat 1", "A1*", "liste"},
      {"A1p* A2p", "DigerleriniKapat 1", "A1p* A2p", ""},
      {"A1*", "DigerleriniKapat -", "A1*", ""},
      // An island's tabs only; the island stays, possibly empty.
      {"A1 A2p B3 A4*", "AdaKapat A", "A2p* B3 | A B", "liste aktif:2"},
      {"A1 B2* A3", "AdaKapat A", "B2* | A B", "liste"},
      {"[A B] A1*", "AdaKapat B", "A1*", ""},
      {"A1*", "AdaKapat -", "A1*", ""},
      {"A1 A2*", "AdaKapat A", " | A", "liste aktif:-"},
      // The active tab ends where closing the tabs one by one from the last would
      // leave it, each close handing over by Kapat's rule.
      {"A1 B2 C3p A4*", "DigerleriniKapat 3", "C3p*", "liste aktif:3"},   // A4 -> A1 -> C3
      {"A1 C2 A3* B4", "AdaKapat A", "C2* B4 | A C B", "liste aktif:2"},  // A3 -> A1 -> C2
      {"C1 B2 A3*", "DigerleriniKapat 1", "C1*", "liste aktif:1"},        // A3 -> B2 -> C1
      // Remembered in that order too: the first tab closed last.
      {"A1 A2p B3 B4* A5", "DigerleriniKapat 3; GeriAc", "A2p B3 A1*",
       "liste aktif:3 liste aktif:_ degisti:1"},
  });
}

TEST_F(Islemler, DeletingAnIslandGivesItsTabsToTheFirstOtherIsland) {
  Tablo({
      {"A1 B2 C3*", "AdaSil A", "B1 B2 C3* | B C", "liste"},
      {"A1 B2 C3*", "AdaSil C", "A1 B2 A3* | A B", "liste"},
      {"A1 B2* C3", "AdaSil B", "A1 A2* C3 | A C", "liste"},
      {"[A B C] A1", "AdaSil C", "A1 | A B", "liste"},
      {"A1*", "AdaSil A", "A1* | A", ""},
      {"[A B] A1", "AdaSil -", "A1 | A B", ""},
  });
}

TEST_F(Islemler, AClosedIslandComesBackWholeAsOneEntry) {
  Tablo({
      // Closing an island's tabs keeps the island: they come back into it, the
      // first active, the others waiting (no "degisti" for them: nothing loads).
      {"A1 A2p B3 A4*", "AdaKapat A; GeriAc", "A2p B3 A1* A4 | A B", "liste aktif:2 liste aktif:1 degisti:1"},
      // One entry: a tab closed before it comes back only after it.
      {"A1 B2 B3*", "Kapat 1; AdaKapat B; GeriAc", "B2* B3 | A B",
       "liste liste aktif:- liste aktif:2 degisti:2"},
      {"A1 B2 B3*", "Kapat 1; AdaKapat B; GeriAc; GeriAc", "B2 B3 A1* | A B",
       "liste liste aktif:- liste aktif:2 degisti:2 liste aktif:_ degisti:1"},
      // Deleted with its tabs, pinned ones too: the island is made again.
      {"A1 B2p B3* A4", "AdaSilTum B; GeriAc", "A1 A4 B2p* B3 | A B",
       "aktif:4 liste liste aktif:2 degisti:2"},
      {"A1 B2p B3* A4", "AdaSilTum B", "A1 A4* | A", "aktif:4 liste"},
      // Not the last island; an island with no address to keep is not remembered.
      {"A1*", "AdaSilTum A", "A1* | A", ""},
      {"[A B] A1*", "AdaSilTum B; GeriAc", "A1* | A", "liste"},
      {"A_ B2*", "AdaKapat A; GeriAc", "B2* | A B", "liste"},
  });
}

TEST_F(Islemler, AReopenedIslandKeepsItsNameColourTitlesAndPins) {
  auto y = Yonetici();
  Kur(*y, "A1* B2 B3");
  TAda* b = Ada(*y, "B");
  b->RenkIdx = 6;
  b->Acik = false;
  Sekme(*y, "2")->Baslik = u"Iki";
  Sekme(*y, "3")->Sabit = true;
  const int32_t id = b->Id;
  y->AdaSekmeleriyleSil(b);
  ASSERT_EQ(y->Kapatilanlar().size(), 1u);
  const TKapatilan& k = y->Kapatilanlar().back();
  EXPECT_TRUE(k.AdaMi);
  EXPECT_EQ(U8(k.AdaAd), "B");
  EXPECT_FALSE(k.Acik);

  TSekme* s = y->KapatilaniGeriAc();
  ASSERT_NE(s, nullptr);
  TAda* yeni = y->Adalar().back().get();
  EXPECT_EQ(U8(yeni->Ad), "B");
  EXPECT_EQ(yeni->RenkIdx, 6);
  EXPECT_NE(yeni->Id, id) << "a new island gets a new id";
  EXPECT_TRUE(yeni->Acik) << "its first tab is active, which opens it";
  EXPECT_EQ(Durum(*y), "A1 B2* B3p");
  EXPECT_EQ(U8(s->Baslik), "Iki");
  TSekme* bekleyen = Sekme(*y, "3");
  EXPECT_TRUE(bekleyen->Bekleyen);
  EXPECT_EQ(bekleyen->Motor, nullptr) << "the waiting tab has no engine until it is shown";
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git 2");
}

TEST_F(Islemler, ReopeningKeepsToThePolicy) {
  Ayarlar.Izinli = {u"izinli.example"};
  auto y = Yonetici();
  TAda* a = y->YeniAda(u"A", 0);
  TAda* b = y->YeniAda(u"B", 1);
  y->YeniSekme(a, u"", true);
  for (const char16_t* adres : {u"https://izinli.example/1", u"https://izinli.example/2"})
    y->YeniSekme(b, adres, false);
  y->AdaSekmeleriyleSil(b);
  Ayarlar.Izinli = {u"izinli.example/2"};
  TSekme* s = y->KapatilaniGeriAc();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Durum(*y), "A_ Bhttps://izinli.example/2*") << "the refused address stays closed";
}

TEST_F(Islemler, MovingToAnIslandPutsTheTabBehindThatIslandsLastTab) {
  Tablo({
      {"[A B] A1 A2 B3 B4", "AdayaTasi 1 B", "A2 B3 B4 B1", "liste"},
      {"A1 B2 A3 B4", "AdayaTasi 1 B", "B2 A3 B4 B1", "liste"},
      {"A1 B2 A3", "AdayaTasi 1 B", "B2 B1 A3", "liste"},  // counted after the removal
      {"B1 A2 A3", "AdayaTasi 3 B", "B1 B3 A2", "liste"},
      // Already right behind it: only the island changes.
      {"B1 B2 A3", "AdayaTasi 3 B", "B1 B2 B3", "liste"},
      {"B1 A2 B3 A4", "AdayaTasi 4 B", "B1 A2 B3 B4", "liste"},
      // An island with no other tab: the tab keeps its place.
      {"[A B C] A1 A2 A3", "AdayaTasi 2 C", "A1 C2 A3", "liste"},
      {"A1* B2", "AdayaTasi 1 B", "B2 B1*", "liste"},
      {"A1 B2", "AdayaTasi 1 A", "A1 B2", ""},
      {"A1", "AdayaTasi - A", "A1", ""},
      {"A1", "AdayaTasi 1 -", "A1", ""},
  });
}

TEST_F(Islemler, ReorderingMovesWithinTheListOnly) {
  Tablo({
      {"A1 A2 A3", "Tasi 1 2", "A2 A3 A1", "liste"},
      {"A1 A2 A3", "Tasi 3 0", "A3 A1 A2", "liste"},
      {"A1 B2 A3*", "Tasi 2 0", "B2 A1 A3*", "liste"},
      {"A1 A2 A3", "Tasi 2 1", "A1 A2 A3", ""},
      {"A1 A2 A3", "Tasi 1 -1", "A1 A2 A3", ""},
      {"A1 A2 A3", "Tasi 1 3", "A1 A2 A3", ""},
      {"A1 A2 A3", "Tasi - 0", "A1 A2 A3", ""},
  });
}

TEST_F(Islemler, NextAndPreviousWrapOverTheWholeList) {
  Tablo({
      {"A1 A2* B3", "Sonraki", "A1 A2 B3*", "liste aktif:3"},
      {"A1 A2 B3*", "Sonraki", "A1* A2 B3", "liste aktif:1"},
      {"A1* A2 B3", "Geri", "A1 A2 B3*", "liste aktif:3"},
      {"A1 A2* B3", "Geri", "A1* A2 B3", "liste aktif:1"},
      // No active tab: forwards gives the first, backwards the last.
      {"A1 A2 B3", "Sonraki", "A1* A2 B3", "liste aktif:1"},
      {"A1 A2 B3", "Geri", "A1 A2 B3*", "liste aktif:3"},
      {"A1*", "Sonraki", "A1*", ""},
      {"", "Geri", "", ""},
  });
}

TEST_F(Islemler, OpeningDuplicatingAndReopeningTabs) {
  Tablo({
      // Activation comes before the navigation: the active event sees an empty tab.
      {"A1*", "YeniSekme A x 1", "A1 Ax*", "liste aktif:_ degisti:x"},
      {"A1*", "YeniSekme A x 0", "A1* Ax", "liste degisti:x"},
      {"A1*", "YeniSekme A _ 1", "A1 A_*", "liste aktif:_"},
      {"", "YeniSekme - x 0", "Genelx | Genel", "liste liste degisti:x"},
      {"[A B] B1*", "YeniSekme - x 1", "B1 Ax*", "liste aktif:_ degisti:x"},
      // The copy goes right after its source, in its island, active.
      {"A1 A2* B3", "Cogalt 1", "A1 A1* A2 B3", "liste aktif:_ degisti:1 liste"},
      {"A1 B2*", "Cogalt 2", "A1 B2 B2*", "liste aktif:_ degisti:2"},
      {"A1*", "Cogalt -", "A1*", ""},
      // Reopened in the island it was closed in, while that island is there...
      {"A1 B2*", "Kapat 1; GeriAc", "B2 A1*", "liste liste aktif:_ degisti:1"},
      {"A1 B2*", "Kapat 2; GeriAc", "A1 B2*", "liste aktif:1 liste aktif:_ degisti:2"},
      {"[B A] A1*", "Kapat 1; GeriAc", "A1*", "liste aktif:- liste aktif:_ degisti:1"},
      // Pinned again, and shown so at once.
      {"A1p* B2", "Kapat 1; GeriAc", "B2 A1p*", "liste aktif:2 liste aktif:_ degisti:1 degisti:1"},
      // ...else in the current island, or the default one (the first) with no active tab.
      {"A1 B2*", "Kapat 1; AdaSil A; GeriAc", "B2 B1* | B", "liste liste liste aktif:_ degisti:1"},
      {"[B A] A1*", "Kapat 1; AdaSil A; GeriAc", "B1* | B", "liste aktif:- liste liste aktif:_ degisti:1"},
      // Nothing remembered: an empty address is not kept.
      {"A1", "GeriAc", "A1", ""},
      {"A_*", "Kapat _; GeriAc", "", "liste aktif:-"},
  });
}

TEST_F(Islemler, MakingATabActiveShowsItsPanelAloneAndOpensItsIsland) {
  Tablo({
      {"A1 A2*", "AktifYap 1", "A1* A2", "liste aktif:1"},
      {"A1*", "AktifYap 1", "A1*", "liste aktif:1"},  // again: every step repeats
      {"A1*", "AktifYap -", "A1*", ""},
  });
  auto y = Yonetici();
  Kur(*y, "A1* B2");
  TAda* b = Ada(*y, "B");
  b->Acik = false;
  y->Sonraki(false);
  EXPECT_TRUE(b->Acik) << "a collapsed island opens when one of its tabs becomes active";
  EXPECT_EQ(Gorunenler(*y), "2");

  // In front of the other panels, native windows included: an engine's window may
  // not hide with its panel.
  zemin::TForm form(nullptr);
  Sayfa.SetParent(&form);
  form.HandleNeeded();
  TSekme* yeni = y->YeniSekme(nullptr, u"3", false);  // its window is made last, on top
  for (const char* ad : {"1", "2"}) {
    y->AktifYap(Sekme(*y, ad));
    EXPECT_EQ(Sayfa.Controls().back(), Sekme(*y, ad)->Kap);
    EXPECT_EQ(test::EnUstCocuk(Sayfa.Handle()), Sekme(*y, ad)->Kap->Handle()) << ad;
  }
  y->Kapat(yeni);
  y.reset();
  Sayfa.SetParent(nullptr);
}

TEST_F(Islemler, EventsSeeTheStateOfTheirMomentClosedTabsAlreadyGone) {
  auto y = Yonetici();
  Kur(*y, "A1 A2* B3");
  test::TKayitci k(*y);
  k.Anlik = true;
  std::string aktifGorulen;
  y->OnAktifDegisti = [&](TSekme* s) { aktifGorulen = Ad(s) + "/" + Ad(y->Aktif()) + "/" + Durum(*y); };
  y->Kapat(Sekme(*y, "2"));
  EXPECT_EQ(k.ToString(), "liste{A1* B3}");
  EXPECT_EQ(aktifGorulen, "1/1/A1* B3");

  y->Kapat(Sekme(*y, "3"));
  y->Kapat(Sekme(*y, "1"));
  EXPECT_EQ(k.ToString(), "liste{A1* B3} liste{A1*} liste{}");
  EXPECT_EQ(aktifGorulen, "-/-/") << "no tab is active any more when the last one closed";
}

// A handler may close the tab an event is about, from inside that event: the tab
// goes when the event's step returns, and nothing reads it after it has gone.
TEST_F(Islemler, AHandlerClosingTheTabOfItsEventClosesItWhenTheStepReturns) {
  struct TSatir {
    const char* Olay;   // the event whose handler closes the tab it is told about
    const char* Islem;  // what is done to tab 2 (pending "p")
    const char* Beklenen;
    const char* Olaylar;
  };
  const TSatir satirlar[] = {
      // The address report goes on to its navigation event first.
      {"degisti", "adres", "A1*", "degisti:y gezindi:y liste aktif:1"},
      {"degisti", "baslik", "A1*", "degisti:2 liste aktif:1"},
      {"degisti", "yukleme", "A1*", "degisti:2 liste aktif:1"},
      {"durum", "durum", "A1*", "durum:2:d liste aktif:1"},
      // Its own activation: the pending address is not loaded.
      {"aktif", "aktifyap", "A1*", "liste aktif:p liste aktif:1"},
      {"liste", "aktifyap", "A1*", "liste aktif:p liste aktif:1"},
      // Made and closed at once: YeniSekme and Cogalt give none.
      {"liste", "yeni", "A1 A2*", "liste liste"},
      {"aktif", "cogalt", "A1 A2*", "liste aktif:_ degisti:2 liste aktif:2"},
  };
  for (const auto& r : satirlar) {
    SCOPED_TRACE(std::string(r.Olay) + " / " + r.Islem);
    auto y = Yonetici();
    Kur(*y, "A1 A2*");
    TSekme* s = Sekme(*y, "2");
    if (std::string(r.Islem) == "aktifyap") {
      y->AktifYap(Sekme(*y, "1"));
      s->Adres = u"p";
      s->Bekleyen = true;
    }
    test::TKayitci k(*y);
    // The recorder first, then the close, so that the events show in their order.
    const std::string olay = r.Olay;
    bool kapatildi = false;
    auto kapat = [&](TSekme* t) {
      if (kapatildi || !t) return;
      kapatildi = true;
      y->Kapat(t);
    };
    auto sekmeOlay = [&](TSekmeOlay& o) {
      o = [&, kayit = o](TSekme* t) {
        kayit(t);
        if (t != Sekme(*y, "1") && olay != "liste") kapat(t);
      };
    };
    if (olay == "degisti") sekmeOlay(y->OnSekmeDegisti);
    if (olay == "aktif") sekmeOlay(y->OnAktifDegisti);
    if (olay == "durum")
      y->OnDurum = [&, kayit = y->OnDurum](TSekme* t, const std::u16string& m) {
        kayit(t, m);
        kapat(t);
      };
    if (olay == "liste")
      y->OnListeDegisti = [&, kayit = y->OnListeDegisti](TSekmeYonetici* g) {
        kayit(g);
        kapat(y->Sekmeler().back().get());
      };
    auto* m = Motoru(s);
    const std::string islem = r.Islem;
    if (islem == "adres") m->AdresBildir(u"y");
    if (islem == "baslik") m->BaslikBildir(u"b");
    if (islem == "yukleme") m->YuklemeBildir(true);
    if (islem == "durum") m->DurumBildir(u"d");
    if (islem == "aktifyap") y->AktifYap(s);  // a load would show as "degisti:p"
    if (islem == "yeni") {
      EXPECT_EQ(y->YeniSekme(nullptr, u"", false), nullptr);
    }
    if (islem == "cogalt") {
      EXPECT_EQ(y->Cogalt(s), nullptr);
    }
    EXPECT_TRUE(kapatildi);
    EXPECT_EQ(Durum(*y), r.Beklenen);
    EXPECT_EQ(k.ToString(), r.Olaylar);
    EXPECT_EQ(Gorunenler(*y), Ad(y->Aktif()));
  }
}

// Closing every other tab at once remembers what closing them one by one from the
// last would: past the limit, the first tabs of the list, newest last, after a
// memory that already held entries. Empty addresses and the pinned tab are skipped.
TEST_F(Islemler, BulkCloseRemembersWhatClosingOneByOneWould) {
  auto doldur = [&] {
    auto y = Yonetici();
    for (int i = 1; i <= 3; ++i) y->Kapat(y->YeniSekme(nullptr, U16("eski" + std::to_string(i)), false));
    for (int i = 1; i <= 40; ++i) y->YeniSekme(nullptr, i % 7 == 0 ? u"" : U16("u" + std::to_string(i)), false);
    y->Sekmeler()[4]->Sabit = true;
    y->AktifYap(y->Sekmeler()[20].get());
    return y;
  };
  auto adresler = [](const TSekmeYonetici& y) {
    std::vector<std::u16string> r;
    for (const TKapatilan& k : y.Kapatilanlar()) r.push_back(k.Sekmeler.front().Adres);
    return r;
  };
  auto toplu = doldur(), tek = doldur();
  toplu->DigerleriniKapat(toplu->Aktif());
  for (int i = static_cast<int>(tek->Sekmeler().size()) - 1; i >= 0; --i) {
    TSekme* s = tek->Sekmeler()[i].get();
    if (s != tek->Aktif() && !s->Sabit) tek->Kapat(s);
  }
  ASSERT_EQ(toplu->Kapatilanlar().size(), TSekmeYonetici::KapatilanSiniri);
  EXPECT_EQ(adresler(*toplu), adresler(*tek));
  EXPECT_EQ(toplu->Kapatilanlar().back().Sekmeler.front().Adres, u"u1");
}

TEST_F(Islemler, ClosedAddressesAreRememberedUpTo25NewestLast) {
  auto y = Yonetici();
  for (int i = 1; i <= 26; ++i) y->YeniSekme(nullptr, U16("u" + std::to_string(i)), false);
  y->YeniSekme(nullptr, u"", false);
  while (!y->Sekmeler().empty()) y->Kapat(y->Sekmeler().front().get());
  ASSERT_EQ(y->Kapatilanlar().size(), 25u) << "the 26th pushes the oldest out; the empty one is not kept";
  EXPECT_EQ(y->Kapatilanlar().front().Sekmeler.front().Adres, u"u2");
  EXPECT_EQ(y->Kapatilanlar().back().Sekmeler.front().Adres, u"u26");

  for (int i = 26; i >= 2; --i) {
    TSekme* s = y->KapatilaniGeriAc();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(U8(s->Adres), "u" + std::to_string(i));
    EXPECT_EQ(y->Aktif(), s);
  }
  EXPECT_EQ(y->KapatilaniGeriAc(), nullptr);
  EXPECT_EQ(y->Sekmeler().size(), 25u);
}

TEST_F(Islemler, AnAddressThePolicyRefusesLeavesTheNewTabOpenAndEmpty) {
  Ayarlar.Izinli = {u"izinli.example"};
  auto y = Yonetici();
  test::TKayitci k(*y);
  TSekme* s = y->YeniSekme(nullptr, u"https://baska.example/", true);
  EXPECT_EQ(Durum(*y), "Genel_*");
  EXPECT_EQ(Motoru(s)->Gitmeler(), "");
  EXPECT_EQ(k.ToString(),
            "liste liste aktif:_ durum:_:Politika: bu adrese izin yok - https://baska.example/");
  // Duplicates and reopened tabs pass the same test.
  s->Git(u"https://baska.example/");
  k.Temizle();
  y->Cogalt(s);
  EXPECT_EQ(k.ToString(), "liste aktif:_ durum:_:Politika: bu adrese izin yok - https://baska.example/");
}

TEST_F(Islemler, APendingAddressLoadsOnFirstActivationIfThePolicyStillAllowsIt) {
  auto y = Yonetici();
  TSekme* a = y->YeniSekme(nullptr, u"", true);
  TSekme* p = y->YeniSekme(nullptr, u"", false);
  p->Adres = u"https://a.example/";
  p->Bekleyen = true;
  test::TKayitci k(*y);
  y->AktifYap(p);
  EXPECT_FALSE(p->Bekleyen);
  EXPECT_EQ(Motoru(p)->Gitmeler(), "Git https://a.example/");
  EXPECT_EQ(k.ToString(), "liste aktif:https://a.example/ degisti:https://a.example/");
  y->AktifYap(a);
  y->AktifYap(p);
  EXPECT_EQ(Motoru(p)->Gitmeler(), "Git https://a.example/") << "loaded once";

  // Refused now: dropped silently.
  Ayarlar.Izinli = {u"izinli.example"};
  TSekme* r = y->YeniSekme(nullptr, u"", false);
  r->Adres = u"https://a.example/";
  r->Bekleyen = true;
  k.Temizle();
  y->AktifYap(r);
  EXPECT_FALSE(r->Bekleyen);
  EXPECT_EQ(Motoru(r)->Gitmeler(), "");
  EXPECT_EQ(k.ToString(), "liste aktif:https://a.example/");
}

TEST_F(Islemler, IslandsGetTheNextIdAndAnAutomaticColourByPosition) {
  auto y = Yonetici();
  test::TKayitci k(*y);
  std::string renkler;
  for (int i = 0; i < 9; ++i) renkler += std::to_string(y->YeniAda(u"x", -1)->RenkIdx);
  EXPECT_EQ(renkler, "012345670");
  TAda* onuncu = y->YeniAda(u"on", -5);
  EXPECT_EQ(onuncu->RenkIdx, 1) << "9 islands before it";
  EXPECT_EQ(onuncu->Id, 10);
  EXPECT_TRUE(onuncu->Acik);
  EXPECT_EQ(y->YeniAda(u"k", 42)->RenkIdx, 42) << "no range test: Renk maps any index";
  EXPECT_EQ(k.Olaylar.size(), 11u);
  EXPECT_EQ(y->AdaBul(10), onuncu);
  EXPECT_EQ(y->AdaBul(99), nullptr);
}

TEST_F(Islemler, TheDefaultIslandIsTheFirstAndIsMadeWhenThereIsNone) {
  auto y = Yonetici();
  test::TKayitci k(*y);
  TAda* g = y->VarsayilanAda();
  EXPECT_EQ(g->Ad, u"Genel");
  EXPECT_EQ(g->RenkIdx, 0);
  EXPECT_EQ(g->Id, 1);
  EXPECT_EQ(y->VarsayilanAda(), g);
  EXPECT_EQ(k.ToString(), "liste");
  y->YeniAda(u"Is", -1);
  g->Ad = u"Baska";
  EXPECT_EQ(y->VarsayilanAda(), g) << "the first island, whatever its name";
}

TEST_F(Islemler, SearchesAndTabsOfAnotherManager) {
  auto y = Yonetici();
  Kur(*y, "A1 B2 A3*");
  EXPECT_EQ(y->AdaSekmeSayisi(Ada(*y, "A")), 2);
  EXPECT_EQ(y->AdaSekmeSayisi(nullptr), 0);
  EXPECT_EQ(y->IndeksiBul(Sekme(*y, "3")), 2);
  EXPECT_EQ(y->IndeksiBul(nullptr), -1);

  auto baska = Yonetici();
  TSekme* yabanci = baska->YeniSekme(nullptr, u"y", false);
  test::TKayitci k(*y);
  EXPECT_EQ(y->IndeksiBul(yabanci), -1);
  y->Kapat(yabanci);
  y->Tasi(yabanci, 0);
  y->AdayaTasi(yabanci, Ada(*y, "B"));
  y->AktifYap(yabanci);
  EXPECT_EQ(y->Cogalt(yabanci), nullptr);
  // Nor is a tab of ours moved into the other manager's island, which goes before it.
  y->AdayaTasi(Sekme(*y, "1"), baska->VarsayilanAda());
  EXPECT_EQ(Durum(*y), "A1 B2 A3*");
  EXPECT_EQ(k.ToString(), "");
  EXPECT_EQ(U8(yabanci->Ada->Ad), "Genel");
  EXPECT_FALSE(yabanci->Kap->Visible());
  baska.reset();
  EXPECT_EQ(Adalar(*y), "A B");
  for (const auto& s : y->Sekmeler()) EXPECT_EQ(y->AdaBul(s->Ada->Id), s->Ada);
}

TEST_F(Islemler, GoingFreesEveryTabAndEngineWithoutFiringAnything) {
  const int once = test::TSekmeMotoru::Canli;
  auto y = Yonetici();
  Kur(*y, "A1 B2* A3");
  test::TKayitci k(*y);
  const int canli = test::TSekmeMotoru::Canli;
  EXPECT_EQ(canli, once + 3);
  y.reset();
  EXPECT_EQ(k.ToString(), "");
  EXPECT_EQ(test::TSekmeMotoru::Canli, once);
  EXPECT_TRUE(Sayfa.Controls().empty());
}

}  // namespace
