/*
 * Checks the size the main window takes for a given work area and the colours found for a theme
 * name.
 */
#include "ana/tema.h"

#include <gtest/gtest.h>

namespace {

TEST(PencereBoyutu, LimitedToTheWorkAreaLessSixteen) {
  // Each side is the work area less 16, capped at 1180 by 760: 1024 gives 1008 and 700 gives 684.
  // 1196 is the first width to reach the cap, and 1195 gives 1179.
  EXPECT_EQ(PencereBoyutu(1024, 700), (TBoyut{1008, 684}));
  EXPECT_EQ(PencereBoyutu(1196, 776), (TBoyut{1180, 760}));
  EXPECT_EQ(PencereBoyutu(3840, 2160), (TBoyut{1180, 760}));
  EXPECT_EQ(PencereBoyutu(1195, 900), (TBoyut{1179, 760}));
}

TEST(TemaBul, ThreeThemesAndAkForAnythingElse) {
  TTema al = TemaBul(u"al");
  // The red part is in the low byte, so the bytes read in reverse of the web notation.
  EXPECT_EQ(al.Ust, 0x2E10C8u);  // #C8102E
  EXPECT_TRUE(al.KoyuZemin);
  EXPECT_EQ(al.Duz, RenkYok);
  EXPECT_EQ(al.Iz, 0x2410A8u);
  EXPECT_EQ(al.Kayan, 0xFFFFFFu);

  TTema kara = TemaBul(u"kara");
  EXPECT_EQ(kara.Ust, 0x1A1A1Au);
  EXPECT_TRUE(kara.KoyuZemin);
  EXPECT_EQ(kara.Iz, 0x3A3A3Au);

  // Names are matched with their case, so KARA is not kara and gets the default like an unknown
  // name.
  for (auto ad : {u"ak", u"", u"KARA", u"mavi"}) {
    TTema t = TemaBul(ad);
    EXPECT_EQ(t.Ust, 0xF5F3F3u);
    EXPECT_FALSE(t.KoyuZemin);
    EXPECT_EQ(t.Duz, 0x2E10C8u);
    EXPECT_EQ(t.Iz, 0xDCDADAu);
  }
}

}  // namespace
