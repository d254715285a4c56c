// The glyphs and the rounded fill as recorded drawings.
#include <gtest/gtest.h>

#include <regex>

#include "ciz/ciz.h"
#include "ortak/ortak.h"

namespace {

using zemin::Renk;

const zemin::TColor Lacivert = Renk(0x1A1A2E);

// The drawing's lines joined by " | ".
std::string Cizim(const zemin::TKayitTuvali& C) {
  std::string r;
  for (const auto& s : C.Satirlar) r += (r.empty() ? "" : " | ") + s;
  return r;
}

// Draws one glyph on a fresh recorder. Both state checks hold for each call, whatever the pen
// width asked for, and an ordinal that draws nothing has to meet them too.
std::string Glif(const zemin::TRect& R, TGlif G, int AKalem = 2) {
  zemin::TKayitTuvali C;
  GlifCiz(C, R, G, Lacivert, AKalem);
  EXPECT_EQ(C.Pen.Width, 1) << "pen width left at " << C.Pen.Width;
  EXPECT_EQ(C.Brush.Style, zemin::TBrushStyle::bsClear);
  return Cizim(C);
}

// "*" stands for the glyph's pen, " pen #1A1A2E/2"; "~" for the stars' " pen #1A1A2E/1".
std::string Kalemli(std::string s) {
  // The star is escaped because it is a repeat sign in a regular expression. Neither replacement
  // contains the other mark, so the two steps do not disturb each other.
  s = std::regex_replace(s, std::regex("\\*"), " pen #1A1A2E/2");
  return std::regex_replace(s, std::regex("~"), " pen #1A1A2E/1");
}

// Most strokes run from 9 - 4 = 5 to 9 + 4 = 13. Where an end reads 14, as in the plus, it is one
// further because a line leaves out its end point and a box its right and bottom edges.
TEST(GlifCiz, DrawsEachGlyphInAnEighteenPixelBox) {
  // (0, 0, 18, 18): centre (9, 9), s = 4, h = 2.
  struct {
    TGlif Glif;
    const char* Cizim;
  } tablo[] = {
      {TGlif::gGeri, "MoveTo 13,9 | LineTo 5,9* | MoveTo 5,9 | LineTo 9,5* | MoveTo 5,9 | LineTo 9,13*"},
      {TGlif::gIleri, "MoveTo 5,9 | LineTo 13,9* | MoveTo 13,9 | LineTo 9,5* | MoveTo 13,9 | LineTo 9,13*"},
      {TGlif::gYenile, "Arc 5,5,14,14 11,5 13,7* | MoveTo 11,5 | LineTo 14,5* | MoveTo 14,5 | LineTo 14,8*"},
      {TGlif::gDur, "MoveTo 5,5 | LineTo 13,13* | MoveTo 13,5 | LineTo 5,13*"},
      {TGlif::gEv,
       "MoveTo 5,9 | LineTo 9,5* | LineTo 13,9* | MoveTo 7,9 | LineTo 7,13* | LineTo 11,13* | LineTo 11,9*"},
      {TGlif::gMenu, "MoveTo 5,6 | LineTo 13,6* | MoveTo 5,9 | LineTo 13,9* | MoveTo 5,12 | LineTo 13,12*"},
      // a = 1.52 -> 2, b = 1.2 -> 1, c = 2.4 -> 2, d = 0.8 -> 1, e = 3, f = 2.2 -> 2
      {TGlif::gYildiz, "Polygon 9,4 11,8 14,8 11,10 12,13 9,11 6,13 7,10 4,8 7,8~ brush none"},
      {TGlif::gYildizDolu, "Polygon 9,4 11,8 14,8 11,10 12,13 9,11 6,13 7,10 4,8 7,8~ brush #1A1A2E"},
      {TGlif::gYeni, "MoveTo 5,9 | LineTo 14,9* | MoveTo 9,5 | LineTo 9,14*"},
      {TGlif::gKapat, "MoveTo 6,6 | LineTo 13,13* | MoveTo 12,6 | LineTo 5,13*"},
      {TGlif::gKenar, "Rectangle 5,5,14,14* brush none | MoveTo 7,5 | LineTo 7,14*"},
      {TGlif::gAsagi, "MoveTo 5,7 | LineTo 9,11* | LineTo 13,7*"},
      {TGlif::gSag, "MoveTo 7,5 | LineTo 11,9* | LineTo 7,13*"},
      {TGlif::gAra, "Ellipse 5,5,12,12* brush none | MoveTo 10,10 | LineTo 14,14*"},
      {TGlif::gSabit, "MoveTo 7,5 | LineTo 11,5* | MoveTo 9,5 | LineTo 9,13* | MoveTo 5,9 | LineTo 13,9*"},
      {TGlif::gYukle, "Ellipse 5,5,14,14* brush none"},
      {TGlif::gUyku, "MoveTo 5,5 | LineTo 13,5* | LineTo 5,13* | LineTo 13,13*"},
  };
  // The ordinal is printed on a failure, as the drawing alone does not say which row it came from.
  for (const auto& t : tablo) EXPECT_EQ(Glif({0, 0, 18, 18}, t.Glif), Kalemli(t.Cizim)) << int(t.Glif);
}

// The circle runs from centre - s to centre + s + 1. For the 11 pixel box the centre is 11 / 2 = 5
// and s is raised to 3, which gives 2 to 9.
TEST(GlifCiz, SizesDivideTowardZeroWithAFloorOfThree) {
  struct {
    zemin::TRect R;
    const char* Cizim;
  } tablo[] = {
      {{0, 0, 11, 11}, "Ellipse 2,2,9,9* brush none"},       // 11 / 4 = 2 -> 3
      {{0, 0, 40, 40}, "Ellipse 10,10,31,31* brush none"},   // s = 10
      {{-9, -9, 0, 0}, "Ellipse -7,-7,0,0* brush none"},     // centre -9 / 2 = -4, not -5
      {{10, 20, 10, 20}, "Ellipse 7,17,14,24* brush none"},  // an empty box still draws at s = 3
  };
  for (const auto& t : tablo) EXPECT_EQ(Glif(t.R, TGlif::gYukle), Kalemli(t.Cizim));
}

// The centre is (12, 12), and e = 4.5 decides the case: rounded to 4 it puts the lower right point
// at x = 16, where rounding halves up would give 17. The pen asked for is 3 wide, yet the star is
// drawn with 1.
TEST(GlifCiz, StarRoundsHalvesToEvenAndDrawsWithAThinPen) {
  // s = 6: a = 2.28 -> 2, b = 1.8 -> 2, c = 3.6 -> 4, d = 1.2 -> 1, e = 4.5 -> 4, f = 3.3 -> 3
  EXPECT_EQ(Glif({0, 0, 24, 24}, TGlif::gYildiz, 3),
            Kalemli("Polygon 12,5 14,10 19,10 16,13 16,18 12,15 8,18 8,13 5,10 10,10~ brush none"));
}

TEST(GlifCiz, FilledStarPutsTheBrushColourBackAndLeavesItHollow) {
  zemin::TKayitTuvali C;
  // A colour unlike the ink, so that a brush left in the glyph's colour would show.
  C.Brush.Color = Renk(0xABCDEF);
  GlifCiz(C, {0, 0, 18, 18}, TGlif::gYildizDolu, Lacivert, 2);
  EXPECT_EQ(C.Brush.Color, Renk(0xABCDEF));
  EXPECT_EQ(C.Brush.Style, zemin::TBrushStyle::bsClear);
  EXPECT_EQ(C.Pen.Color, Lacivert);
}

// The valid ordinals are 0 to 16, so -1 and 17 are the nearest values outside on either side.
TEST(GlifCiz, AnOrdinalOutsideTheSeventeenDrawsNothing) {
  for (int g : {-1, 17, 1000}) EXPECT_EQ(Glif({0, 0, 18, 18}, TGlif(g)), "") << g;
}

TEST(YuvarlakDoldur, FillsTheEdgesTooWithoutAnOutline) {
  zemin::TKayitTuvali C;
  YuvarlakDoldur(C, {10, 10, 50, 30}, Renk(0xE4E4E6), 7);
  // The right and bottom edges grow by one, 50 to 51 and 30 to 31, and the radius 7 is passed on
  // as corner width and height 14.
  EXPECT_EQ(Cizim(C), "RoundRect 10,10,51,31 14x14 pen none brush #E4E4E6");
  // Both styles are solid again afterwards, unlike after GlifCiz, which leaves the brush clear.
  EXPECT_EQ(C.Pen.Style, zemin::TPenStyle::psSolid);
  EXPECT_EQ(C.Brush.Style, zemin::TBrushStyle::bsSolid);
}

TEST(MetniKisalt, MeasuresInTheCanvasFont) {
  zemin::TKayitTuvali C;
  C.Font.Size = 9;  // 6 pixels a character, 7 bold
  // At 6 pixels "ab..." is exactly 30 wide and still fits; in bold it would be 35, so only "a..."
  // with 28 remains.
  EXPECT_EQ(test::U8(MetniKisalt(C, u"abcdef", 30)), "ab...");
  C.Font.Bold = true;
  EXPECT_EQ(test::U8(MetniKisalt(C, u"abcdef", 30)), "a...");
}

}  // namespace
