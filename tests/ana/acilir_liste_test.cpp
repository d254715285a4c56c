// The pop-up list for a page's <select>, on the headless backend: keys, typed
// letters and the mouse as a user gives them, inside its modal loop.
#include "ana/acilir_liste.h"

#include <gtest/gtest.h>

#include <functional>

#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/uygulama.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;
using T = TAcilirSatir::TTur;

std::vector<TAcilirSatir> Meyveler() {
  return {{u"Meyve", T::Grup},    {u"Elma", T::Secenek},  {u"Armut", T::Kapali},
          {u"Erik", T::Secenek},  {u"Sebze", T::Grup},    {u"Pirasa", T::Secenek},
          {u"Patates", T::Secenek}};
}

TAcilirListe* Listesi(TForm& f) {
  for (TControl* c : f.Controls())
    if (auto* l = dynamic_cast<TAcilirListe*>(c)) return l;
  ADD_FAILURE() << "no list";
  return nullptr;
}

class AcilirListe : public testing::Test {
 protected:
  AcilirListe() {
    zemin::Application().Initialize();  // an earlier test may have ended a loop
    Sahip.SetBounds(0, 0, 800, 600);
    Sahip.Show();
  }
  ~AcilirListe() override {
    b::ModalEli(nullptr);
    b::CalismaAlaniAta({0, 0, 1280, 984});
  }
  // The list for an element at AYer, with the hand AEl acting in it.
  int Sec(std::function<void(TForm&, TAcilirListe&)> AEl, std::vector<TAcilirSatir> ASatirlar = Meyveler(),
          int ASecili = 3, TRect AYer = {100, 200, 260, 224}) {
    b::ModalEli([&](TForm& f) {
      Konum = f.BoundsRect();
      if (TAcilirListe* l = Listesi(f)) AEl(f, *l);
    });
    return AcilirListeSec(&Sahip, AYer, std::move(ASatirlar), ASecili);
  }
  TForm Sahip{nullptr};
  TRect Konum;
};

TEST_F(AcilirListe, KeysMoveOverTheRowsThatCanBeChosenAndEnterOrEscapeEnds) {
  struct {
    std::vector<uint16_t> Tuslar;
    int Beklenen;
  } vakalar[] = {
      {{vkReturn}, 3},                  // the current one
      {{vkDown, vkReturn}, 5},          // past a group's heading
      {{vkUp, vkReturn}, 1},            // past a disabled option
      {{vkUp, vkUp, vkReturn}, 1},      // the first stays the first
      {{vkEnd, vkDown, vkReturn}, 6},
      {{vkHome, vkReturn}, 1},
      {{vkNext, vkReturn}, 6},
      {{vkDown, vkEscape}, -1},
  };
  for (const auto& v : vakalar) {
    bool odakta = false;
    const int r = Sec([&](TForm&, TAcilirListe& l) {
      odakta = b::OdakPencere() == &l;
      for (uint16_t t : v.Tuslar) b::Tus(t);
    });
    EXPECT_EQ(r, v.Beklenen) << v.Tuslar.size();
    EXPECT_TRUE(odakta);
  }
}

TEST_F(AcilirListe, TypedLettersFindTheNextRowStartingWithThem) {
  struct {
    std::u16string Yazilan;
    int Beklenen;
  } vakalar[] = {
      {u"p", 5}, {u"pa", 6}, {u"pp", 6}, {u"e", 1}, {u"ee", 3}, {u"er", 3}, {u"ARM", 3}, {u"z", 3},
  };
  for (const auto& v : vakalar) {
    const int r = Sec([&](TForm&, TAcilirListe&) {
      b::Yaz(v.Yazilan);
      b::Tus(vkReturn);
    });
    EXPECT_EQ(r, v.Beklenen) << test::U8(v.Yazilan);
  }
}

TEST_F(AcilirListe, TheMouseHighlightsTheRowItIsOverAndAClickPicksOnlyAnOption) {
  int gezinen = -1;
  const int r = Sec([&](TForm&, TAcilirListe& l) {
    const int h = TAcilirListe::SatirYuksekligi;
    b::Tikla(&l, 20, 1 + 0 * h + 5);  // a group's heading: nothing
    b::Tikla(&l, 20, 1 + 2 * h + 5);  // a disabled option: nothing
    b::FareGezdir(&l, 20, 1 + 1 * h + 5);
    gezinen = l.Secili();
    b::Tikla(&l, 20, 1 + 6 * h + 5);
  });
  EXPECT_EQ(gezinen, 1);
  EXPECT_EQ(r, 6);
}

TEST_F(AcilirListe, ItOpensBelowTheElementOrAboveItWhenThereIsMoreRoomAndALongListScrolls) {
  // Below, as wide as the element, one row each.
  Sec([](TForm&, TAcilirListe&) { b::Tus(vkEscape); });
  EXPECT_EQ(Konum, (TRect{100, 224, 260, 224 + 7 * TAcilirListe::SatirYuksekligi + 2}));

  // Near the work area's foot: above it.
  Sec([](TForm&, TAcilirListe&) { b::Tus(vkEscape); }, Meyveler(), 3, {100, 900, 140, 920});
  EXPECT_EQ(Konum.Bottom, 900);
  EXPECT_EQ(Konum.Width(), 120) << "never narrower than a short text needs";

  // 20,000 rows on a short screen: the rows that fit, the current one in view.
  b::CalismaAlaniAta({0, 0, 1280, 300});
  std::vector<TAcilirSatir> cok;
  for (int i = 0; i < 20000; ++i) cok.push_back({u"secenek " + test::U16(std::to_string(i)), T::Secenek});
  int ust = -1, gorunen = 0, sonra = -1;
  const int r = Sec(
      [&](TForm&, TAcilirListe& l) {
        ust = l.Ust();
        gorunen = l.GorunenSatir();
        EXPECT_TRUE(b::Teker(&l, 10, 10, -120));
        sonra = l.Ust();
        b::Tus(vkEnd);
        b::Tus(vkReturn);
      },
      cok, 15000, {10, 100, 200, 120});
  EXPECT_EQ(r, 19999);
  EXPECT_LE(Konum.Bottom, 300);
  EXPECT_EQ(gorunen, (300 - 120 - 2) / TAcilirListe::SatirYuksekligi);
  EXPECT_LE(ust, 15000);
  EXPECT_GT(ust + gorunen, 15000) << "the current row is shown";
  EXPECT_EQ(sonra, ust + 3);
}

TEST_F(AcilirListe, AListWithNothingToChooseShowsNothingOrPicksNothing) {
  EXPECT_EQ(AcilirListeSec(&Sahip, {0, 0, 10, 10}, {}, 0), -1);
  const int r = Sec([](TForm&, TAcilirListe&) { b::Tus(vkReturn); }, {{u"Baslik", T::Grup}, {u"x", T::Kapali}}, 1);
  EXPECT_EQ(r, -1);
}

}  // namespace
