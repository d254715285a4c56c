// The desktop through the platform layer, on both backends.
#include "zemin/arac/ekran.h"

#include <gtest/gtest.h>

using namespace zemin;

namespace {

TEST(Ekran, TheClipboardGivesBackTheTextPutOnItNonAsciiToo) {
  for (const std::u16string& s :
       {std::u16string(u"https://çağ.tr/ş"), std::u16string(u""), std::u16string(100000, u'a')}) {
    ASSERT_TRUE(PanoMetniAta(s));
    EXPECT_EQ(PanoMetni(), s);
  }
}

TEST(Ekran, TheWorkAreaIsNotEmpty) {
  TRect r = CalismaAlani();
  EXPECT_GT(r.Width(), 0);
  EXPECT_GT(r.Height(), 0);
}

}  // namespace
