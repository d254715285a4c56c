// The drawn button and the loading bar on a form of the headless backend.
#include "ciz/dugme.h"

#include <gtest/gtest.h>

#include "zemin/bellek/bellek.h"

namespace {

using zemin::Renk;

// Paints straight into a new recorder, so the text holds this one paint and no repaint has to be
// pending on the form.
std::string Cizim(zemin::TControl& AKontrol) {
  zemin::TKayitTuvali C;
  AKontrol.Paint(C);
  std::string r;
  for (const auto& s : C.Satirlar) r += (r.empty() ? "" : " | ") + s;
  return r;
}

struct Sahne : ::testing::Test {
  Sahne() {
    Form.SetBounds(0, 0, 1100, 300);
    Form.Show();
  }
  zemin::TForm Form{nullptr};
};

struct Dugme : Sahne {
  // The button covers x from 100 up to 132 and y from 10 up to 38. The mouse cases rely on that:
  // (110, 20) is on it, while x = 300 and x = 500 are off it.
  Dugme() {
    D = new TDugme(&Form);
    D->SetParent(&Form);
    D->SetBounds(100, 10, 32, 28);
  }
  TDugme* D;
};

TEST_F(Dugme, StartsAsAThirtyByTwentySixHandPointer) {
  // A button of its own, because the fixture has already resized D.
  TDugme d(nullptr);
  EXPECT_EQ(d.Width(), 30);
  EXPECT_EQ(d.Height(), 26);
  EXPECT_EQ(d.Cursor, zemin::TCursor::crHandPoint);
}

TEST_F(Dugme, DrawsItsStatesWithTheGlyphInTheBoxLessSevenAndSix) {
  // 32 x 28: the glyph box (7, 6, 25, 22), centre (16, 14), s = 4.
  const std::string ev =
      "MoveTo 12,14 | LineTo 16,10 pen {} | LineTo 20,14 pen {} | MoveTo 14,14 | "
      "LineTo 14,18 pen {} | LineTo 18,18 pen {} | LineTo 18,14 pen {}";
  auto evRenkli = [&](const std::string& ARenk) {
    std::string r = ev;
    // Replaces one placeholder a pass until none is left; the inserted colour holds no braces, so
    // the loop ends.
    for (size_t i; (i = r.find("{}")) != std::string::npos;) r.replace(i, 2, ARenk + "/2");
    return r;
  };
  struct {
    bool Ustunde, Etkin, Koyu;
    std::string Cizim;
  } tablo[] = {
      {false, true, false, evRenkli("#1A1A2E")},
      {true, true, false, "RoundRect 0,0,33,29 10x10 pen none brush #E4E4E6 | " + evRenkli("#1A1A2E")},
      {false, true, true, evRenkli("#FFFFFF")},
      {true, true, true, "RoundRect 0,0,33,29 10x10 pen none brush #A81024 | " + evRenkli("#FFFFFF")},
      // Disabled: greyed, and no hover background with the mouse over it.
      {true, false, false, evRenkli("#6B6B7B")},
      {true, false, true, evRenkli("#8A8A8A")},
  };
  D->SetGlif(TGlif::gEv);
  for (const auto& t : tablo) {
    SCOPED_TRACE(std::to_string(t.Ustunde) + std::to_string(t.Etkin) + std::to_string(t.Koyu));
    // The mouse comes while the button is enabled; it is disabled under the mouse.
    D->SetEnabled(true);
    // Moves off the button first, since the row before may have left the mouse over it.
    zemin::bellek::FareGezdir(&Form, 500, 20);
    if (t.Ustunde) zemin::bellek::FareGezdir(&Form, 110, 20);
    EXPECT_EQ(D->Ustunde(), t.Ustunde);
    D->SetEnabled(t.Etkin);
    // A plain field with no setter; the new value shows because Cizim paints the button directly.
    D->KoyuZemin = t.Koyu;
    EXPECT_EQ(Cizim(*D), t.Cizim);
  }
}

TEST_F(Dugme, ActiveShowsTheFilledStarOnlyOnTheStarButton) {
  D->SetGlif(TGlif::gYildiz);
  EXPECT_NE(Cizim(*D).find("brush none"), std::string::npos);
  D->SetAktif(true);
  EXPECT_NE(
      Cizim(*D).find("Polygon 16,9 18,13 21,13 18,15 19,18 16,16 13,18 14,15 11,13 14,13 pen #1A1A2E/1 brush "
                     "#1A1A2E"),
      std::string::npos)
      << Cizim(*D);
  D->SetGlif(TGlif::gMenu);
  // Taken while the button is still active, to compare with the drawing after it is switched off.
  std::string aktif = Cizim(*D);
  D->SetAktif(false);
  EXPECT_EQ(Cizim(*D), aktif);
}

TEST_F(Dugme, ASetterRepaintsOnlyOnAChange) {
  // Clears the paint still pending from showing the form and placing the button; without it the
  // check for no repaint could not hold.
  zemin::bellek::Boya(&Form);
  D->SetGlif(TGlif::gGeri);  // the start value
  D->SetAktif(false);
  EXPECT_FALSE(zemin::bellek::BoyamaBekliyor(&Form));
  D->SetGlif(TGlif::gAra);
  EXPECT_TRUE(zemin::bellek::BoyamaBekliyor(&Form));
  // Paints again so that the next pending paint can come only from SetAktif.
  zemin::bellek::Boya(&Form);
  D->SetAktif(true);
  EXPECT_TRUE(zemin::bellek::BoyamaBekliyor(&Form));
}

TEST_F(Dugme, ClickFiresWhenReleasedOverIt) {
  int tik = 0;
  D->OnClick = [&] { ++tik; };
  zemin::bellek::Tikla(&Form, 110, 20);
  EXPECT_EQ(tik, 1);
  zemin::bellek::SaatIlerlet(1000);
  // Pressed on the button but released at x = 300, outside it, so the count stays at 1.
  zemin::bellek::FareBas(&Form, 110, 20);
  zemin::bellek::FareBirak(&Form, 300, 20);
  EXPECT_EQ(tik, 1);
}

struct Cubuk : Sahne {
  Cubuk() {
    C = new TYuklemeCubugu(&Form);
    C->SetParent(&Form);
  }
  void Genislik(int W) { C->SetBounds(0, 40, W, C->Height()); }
  // One tick of the bar is 30 ms on the simulated clock, so no case has to wait in real time.
  void Tik(int n = 1) { zemin::bellek::SaatIlerlet(30 * n); }
  TYuklemeCubugu* C;
};

// Konum is the segment's right end. After 15 ticks it is 300 and the segment covers 50 to 300;
// after one tick it is 20, and the part left of 0 is cut off. The run ends past 1000 + 250.
TEST_F(Cubuk, OnAThousandPixelsTheSegmentIs250LongAndMoves20ATick) {
  Genislik(1000);
  EXPECT_EQ(C->Height(), 3);
  C->SetYukleniyor(true);
  Tik();
  EXPECT_EQ(Cizim(*C), "FillRect 0,0,1000,3 brush #DADADC | FillRect 0,0,20,3 brush #C8102E");
  Tik(14);
  EXPECT_EQ(Cizim(*C), "FillRect 0,0,1000,3 brush #DADADC | FillRect 50,0,300,3 brush #C8102E");
  Tik(47);  // 1240: still on its way out
  EXPECT_EQ(C->Konum(), 1240);
  Tik();  // 1260 has passed 1250: back to the left
  EXPECT_EQ(C->Konum(), 0);
}

TEST_F(Cubuk, OnAHundredPixelsTheSegmentIsFortyLongAndMovesFive) {
  Genislik(100);
  C->SetYukleniyor(true);
  Tik(10);
  EXPECT_EQ(Cizim(*C), "FillRect 0,0,100,3 brush #DADADC | FillRect 10,0,50,3 brush #C8102E");
  Tik(18);
  // 28 ticks of 5 give 140, exactly 100 + 40. The bar goes back only once it is past that, so it
  // takes one more tick.
  EXPECT_EQ(C->Konum(), 140);
  Tik();
  EXPECT_EQ(C->Konum(), 0);
}

TEST_F(Cubuk, RunsItsTimerOnlyWhileLoadingAndRestartsOnlyOnAChange) {
  Genislik(1000);
  // Counts are compared with this starting number, so other running timers do not matter.
  const size_t once = zemin::bellek::CalisanZamanlayiciSayisi();
  C->SetYukleniyor(true);
  EXPECT_EQ(zemin::bellek::CalisanZamanlayiciSayisi(), once + 1);
  Tik(3);
  // A repeated true must not start over: the position stays at the 60 reached in three ticks.
  C->SetYukleniyor(true);
  EXPECT_EQ(C->Konum(), 60);
  C->SetYukleniyor(false);
  EXPECT_EQ(zemin::bellek::CalisanZamanlayiciSayisi(), once);
  Tik(3);
  // Stopping also puts the position back to 0, so the next load begins at the left with 20.
  EXPECT_EQ(C->Konum(), 0);
  C->SetYukleniyor(true);
  Tik();
  EXPECT_EQ(C->Konum(), 20);
}

TEST_F(Cubuk, IdlePaintsItsOwnColourOrNothingForNone) {
  Genislik(200);
  EXPECT_EQ(Cizim(*C), "FillRect 0,0,200,3 brush #C8102E");
  // The colours are, in order, idle, track and segment. clNone turns off only the idle fill; the
  // other two still show while loading.
  C->RenkAyarla(zemin::clNone, Renk(0x333333), Renk(0x00FF00));
  EXPECT_EQ(Cizim(*C), "");
  C->SetYukleniyor(true);
  Tik(2);
  // At 200 pixels a tick moves 7, so two ticks put the segment's right end at 14.
  EXPECT_EQ(Cizim(*C), "FillRect 0,0,200,3 brush #333333 | FillRect 0,0,14,3 brush #00FF00");
}

}  // namespace
