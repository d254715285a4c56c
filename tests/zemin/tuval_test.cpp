// The recording canvas: one line per call, with the pen, brush and font it used.
#include "zemin/arac/tuval.h"

#include <gtest/gtest.h>

#include "zemin/arac/kontrol.h"

using namespace zemin;

namespace {

TEST(Tuval, ColoursAreGivenAsRrggbbAndStoredAsBbggrr) {
  // Red C8 moves to the low byte and blue 2E to the high one; green 10 stays in the middle.
  EXPECT_EQ(Renk(0xC8102E), 0x2E10C8u);
  EXPECT_EQ(RenkYazi(Renk(0xC8102E)), "#C8102E");
  EXPECT_EQ(RenkYazi(clNone), "none");
}

TEST(Tuval, EveryCallIsOneLineWithTheStateItDrewWith) {
  TKayitTuvali t;
  t.Pen.Color = Renk(0x1A1A2E);
  t.Pen.Width = 2;
  t.MoveTo(1, 2);
  t.LineTo(9, 14);
  // From here the lines say "brush none" whatever the brush's colour, because the style decides
  // first.
  t.Brush.Style = TBrushStyle::bsClear;
  t.Rectangle(0, 0, 10, 10);
  t.Brush = {Renk(0xFFB3BC), TBrushStyle::bsSolid};
  t.Pen.Style = TPenStyle::psClear;
  t.RoundRect(0, 0, 30, 20, 14, 14);
  // A solid pen without a colour is recorded as "pen none", the same as a psClear pen.
  t.Pen = {clNone, 1, TPenStyle::psSolid};
  t.Ellipse(2, 1, 8, 7);
  // A default pen is solid black, 1 wide, hence "#000000/1" in the lines below.
  t.Pen = {};
  t.Arc(0, 0, 9, 9, 8, 2, 6, 0);
  t.Polygon({{1, 1}, {5, 1}, {3, 4}});
  t.FillRect({1, 2, 3, 4});
  t.Font = {u"Segoe UI", 9, true, Renk(0x6B6B7B)};
  t.Brush.Color = clNone;
  t.TextOut(30, 5, u"Yeni sekme");
  EXPECT_EQ(t.Satirlar, (std::vector<std::string>{
                            "MoveTo 1,2",
                            "LineTo 9,14 pen #1A1A2E/2",
                            "Rectangle 0,0,10,10 pen #1A1A2E/2 brush none",
                            "RoundRect 0,0,30,20 14x14 pen none brush #FFB3BC",
                            "Ellipse 2,1,8,7 pen none brush #FFB3BC",
                            "Arc 0,0,9,9 8,2 6,0 pen #000000/1",
                            "Polygon 1,1 5,1 3,4 pen #000000/1 brush #FFB3BC",
                            "FillRect 1,2,3,4 brush #FFB3BC",
                            "TextOut 30,5 \"Yeni sekme\" font Segoe UI/9/bold #6B6B7B brush none",
                        }));
}

TEST(Tuval, TextIsMeasuredByAFixedRule) {
  TKayitTuvali t;
  t.Font.Size = 9;
  // At size 9 a character is 6 wide, so four give 24; bold makes it 7, so 28.
  EXPECT_EQ(t.TextExtent(u"abcd"), (TSize{24, 15}));
  t.Font.Bold = true;
  EXPECT_EQ(t.TextWidth(u"abcd"), 28);
  EXPECT_EQ(t.TextWidth(u""), 0);
}

TEST(Tuval, APixelBufferIsRecordedWithItsSizeAndAFingerprintOfItsContent) {
  std::vector<uint32_t> kare(4 * 3, 0x00FF0000);
  TKayitTuvali t;
  t.PikselCiz({0, 0, 8, 6}, kare.data(), 4, 3);
  t.PikselCiz({0, 0, 8, 6}, kare.data(), 4, 3);
  // One pixel of the twelve changes, which must be enough to change the fingerprint.
  kare[5] = 0;
  t.PikselCiz({0, 0, 8, 6}, kare.data(), 4, 3);
  // Nothing for an empty buffer or target.
  t.PikselCiz({0, 0, 0, 6}, kare.data(), 4, 3);
  t.PikselCiz({0, 0, 8, 6}, kare.data(), 0, 3);
  t.PikselCiz({0, 0, 8, 6}, nullptr, 4, 3);
  // Six calls but three lines: the zero-width target, the zero-width source and the null buffer
  // leave no trace.
  ASSERT_EQ(t.Satirlar.size(), 3u);
  // Only the prefix is compared, so the fingerprint's own value is not fixed here.
  EXPECT_EQ(t.Satirlar[0].rfind("PikselCiz 0,0,8,6 <- 4x3 ", 0), 0u) << t.Satirlar[0];
  EXPECT_EQ(t.Satirlar[0], t.Satirlar[1]);
  EXPECT_NE(t.Satirlar[0], t.Satirlar[2]);
}

TEST(Tuval, AClipMovesTheOriginUntilItEnds) {
  TKayitTuvali t;
  t.KirpmaBaslat(10, 20, {0, 0, 5, 5});
  // Origins add up: 10+1 and 20+1 put the next MoveTo(0, 0) at 11,21. Each KirpmaBitir goes back
  // one level, to 10,20 and then 0,0. Starting or ending a clip records no line itself.
  t.KirpmaBaslat(1, 1, {0, 0, 2, 2});
  t.MoveTo(0, 0);
  t.KirpmaBitir();
  t.MoveTo(0, 0);
  t.KirpmaBitir();
  t.KirpmaBitir();  // one too many: ignored
  t.MoveTo(0, 0);
  EXPECT_EQ(t.Satirlar, (std::vector<std::string>{"MoveTo 11,21", "MoveTo 10,20", "MoveTo 0,0"}));
}

}  // namespace
