// The glyphs and the rounded fill on GDI: the pixels the recorded drawings mean.
#include <windows.h>

#include <gtest/gtest.h>

#include "ciz/ciz.h"
#include "zemin/win32/arac/gdi.h"

namespace {

using zemin::Renk;

TEST(GlifGdi, PlusEndsOnePixelShortOfItsEndPoints) {
  zemin::gdi::TBitmapTuvali C(20, 20);
  GlifCiz(C, {0, 0, 18, 18}, TGlif::gYeni, Renk(0x1A1A2E), 1);
  // Lines (5, 9) -> (14, 9) and (9, 5) -> (9, 14).
  for (auto [x, y] : {std::pair{5, 9}, {13, 9}, {9, 5}, {9, 13}})
    EXPECT_EQ(C.Piksel(x, y), Renk(0x1A1A2E)) << x << "," << y;
  for (auto [x, y] : {std::pair{4, 9}, {14, 9}, {9, 4}, {9, 14}, {8, 8}})
    EXPECT_EQ(C.Piksel(x, y), zemin::clWhite) << x << "," << y;
}

TEST(GlifGdi, FilledStarIsInkInsideAndTheRoundedFillCoversItsEdges) {
  zemin::gdi::TBitmapTuvali C(40, 40);
  GlifCiz(C, {0, 0, 24, 24}, TGlif::gYildizDolu, Renk(0xC8102E), 2);
  EXPECT_EQ(C.Piksel(12, 12), Renk(0xC8102E));
  EXPECT_EQ(C.Piksel(2, 2), zemin::clWhite);
  // A shape without an outline comes out a pixel smaller on the platform: the call
  // one pixel larger covers (30, 30, 36, 36) as a rectangle does, right and bottom outside.
  YuvarlakDoldur(C, {30, 30, 36, 36}, Renk(0x00FF00), 0);
  for (auto [x, y] : {std::pair{30, 30}, {35, 35}, {35, 30}})
    EXPECT_EQ(C.Piksel(x, y), Renk(0x00FF00)) << x << "," << y;
  for (auto [x, y] : {std::pair{36, 36}, {36, 30}, {29, 30}})
    EXPECT_EQ(C.Piksel(x, y), zemin::clWhite) << x << "," << y;
}

}  // namespace
