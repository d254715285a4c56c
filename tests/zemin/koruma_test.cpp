// The per-user protection of bytes kept on disk. Under Wine it is the system's
// (DPAPI): the bytes come back only through it, and are not in the clear. The
// headless backend has none and keeps nothing unless a test installs one.
#include "zemin/isletim/koruma.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include "zemin/bellek/bellek.h"
#endif

namespace {

#ifdef _WIN32
TEST(Koruma, TheSystemsProtectionGivesTheBytesBackOnlyWholeAndNeverInTheClear) {
  for (const std::string acik :
       {std::string(), std::string("k=gizli-deger; k2=\0\xff", 20), std::string(100000, 'x')}) {
    SCOPED_TRACE(acik.size());
    std::string korunan, geri = "onceki";
    ASSERT_TRUE(zemin::VeriKoru(acik, korunan));
    EXPECT_GT(korunan.size(), acik.size());
    if (!acik.empty()) EXPECT_EQ(korunan.find(acik.substr(0, 8)), std::string::npos);
    ASSERT_TRUE(zemin::VeriKorumasiniAc(korunan, geri));
    EXPECT_EQ(geri, acik);
    // A changed byte, a cut, or bytes that were never protected do not unprotect.
    std::string bozuk = korunan;
    bozuk[bozuk.size() - 1] ^= 1;
    for (const std::string& b :
         {bozuk, korunan.substr(0, korunan.size() / 2), std::string("k=gizli-deger")}) {
      EXPECT_FALSE(zemin::VeriKorumasiniAc(b, geri));
      EXPECT_TRUE(geri.empty());
    }
  }
}
#else
TEST(Koruma, WithoutAProtectorInstalledNothingIsProtectedOrUnprotected) {
  std::string korunan = "x", acik = "y";
  EXPECT_FALSE(zemin::VeriKoru("gizli", korunan));
  EXPECT_TRUE(korunan.empty());
  EXPECT_FALSE(zemin::VeriKorumasiniAc("gizli", acik));
  EXPECT_TRUE(acik.empty());

  zemin::bellek::KoruyucuAta({.Koru =
                                  [](std::string_view a, std::string& k) {
                                    k = "K" + std::string(a);
                                    return true;
                                  },
                              .Ac =
                                  [](std::string_view k, std::string& a) {
                                    if (k.empty() || k[0] != 'K') return false;
                                    a = k.substr(1);
                                    return true;
                                  }});
  EXPECT_TRUE(zemin::VeriKoru("gizli", korunan));
  EXPECT_EQ(korunan, "Kgizli");
  EXPECT_TRUE(zemin::VeriKorumasiniAc(korunan, acik));
  EXPECT_EQ(acik, "gizli");
  zemin::bellek::KoruyucuAta({});
  EXPECT_FALSE(zemin::VeriKoru("gizli", korunan));
  EXPECT_FALSE(zemin::VeriKorumasiniAc("Kgizli", acik));
}
#endif

}  // namespace
