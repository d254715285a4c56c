// The program's own JPEG decoder: the browser's kind of frame, and what a broken
// or hostile frame must not do (read past its end, allocate without bound, hang).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zemin/motor/jpeg.h"

using namespace zemin;

namespace {
#include "jpeg_ornek.inc"

std::string Bayt(const unsigned char* AVeri, size_t AUzunluk) {
  return std::string(reinterpret_cast<const char*>(AVeri), AUzunluk);
}
const std::string Dortluk = Bayt(kDortluk, sizeof kDortluk);

// Each channel within JPEG's loss at quality 85.
::testing::AssertionResult Yakin(uint32_t AOlan, uint32_t ABeklenen) {
  for (int k = 0; k < 24; k += 8)
    if (std::abs(int((AOlan >> k) & 0xFF) - int((ABeklenen >> k) & 0xFF)) > 12)
      return ::testing::AssertionFailure() << std::hex << AOlan << " is not near " << ABeklenen;
  if ((AOlan >> 24) != 0xFF) return ::testing::AssertionFailure() << std::hex << AOlan << " is not opaque";
  return ::testing::AssertionSuccess();
}

// The frame with its start-of-frame header's height and width set.
std::string Boyutlu(int AGenislik, int AYukseklik) {
  std::string v = Dortluk;
  const size_t sof = v.find("\xFF\xC0");
  v[sof + 5] = char(AYukseklik >> 8), v[sof + 6] = char(AYukseklik);
  v[sof + 7] = char(AGenislik >> 8), v[sof + 8] = char(AGenislik);
  return v;
}
}  // namespace

TEST(Jpeg, BaselineProgressiveAndGreyDecodeToOpaquePixelsInScreenOrder) {
  struct {
    std::string Veri;
    int G, Y;
  } durumlar[] = {{Dortluk, 64, 48}, {Bayt(kDortlukKademeli, sizeof kDortlukKademeli), 64, 48}};
  for (auto& d : durumlar) {
    TResim r;
    ASSERT_TRUE(JpegCoz(d.Veri, r));
    ASSERT_EQ(r.Genislik, d.G);
    ASSERT_EQ(r.Yukseklik, d.Y);
    ASSERT_EQ(r.Piksel.size(), size_t(64 * 48));
    auto p = [&](int x, int y) { return r.Piksel[size_t(y) * 64 + x]; };
    EXPECT_TRUE(Yakin(p(8, 6), 0xC00000));    // top left: red
    EXPECT_TRUE(Yakin(p(56, 6), 0x00C000));   // top right: green
    EXPECT_TRUE(Yakin(p(8, 42), 0x0000C0));   // bottom left: blue
    EXPECT_TRUE(Yakin(p(56, 42), 0xFFFFFF));  // bottom right: white
  }
  TResim gri;
  ASSERT_TRUE(JpegCoz(Bayt(kGri, sizeof kGri), gri));
  EXPECT_EQ(gri.Genislik, 20);
  EXPECT_EQ(gri.Yukseklik, 10);
  EXPECT_TRUE(Yakin(gri.Piksel[55], 0x808080));
}

TEST(Jpeg, WhatIsNotAWholeFrameIsRefusedAndLeavesThePictureAsItWas) {
  const std::string olmayanlar[] = {
      "",
      "\xFF\xD8",
      "P6\n1 1\n255\n\x01\x02\x03",
      std::string(4096, '\xFF'),
      Dortluk.substr(0, Dortluk.find("\xFF\xC0") + 4),  // cut inside the frame header
      Boyutlu(0, 48),                                     // no pixels
      Boyutlu(64, 0),
      Boyutlu(16384, 16384),  // a header that asks for a gigabyte
      Boyutlu(9000, 9000),
  };
  for (const std::string& v : olmayanlar) {
    TResim r;
    r.Genislik = 7;
    EXPECT_FALSE(JpegCoz(v, r)) << v.size() << " bytes";
    EXPECT_EQ(r.Genislik, 7);
    EXPECT_TRUE(r.Piksel.empty());
  }
}

TEST(Jpeg, EveryTruncationOfAFrameEndsWithoutReadingPastIt) {
  // Cut at every length, each on a buffer of exactly that size (the sanitizers see
  // any read beyond it). A frame cut inside its scan may decode with a grey tail,
  // as decoders do; either way it ends.
  for (size_t n = 0; n < Dortluk.size(); ++n) {
    TResim r;
    if (JpegCoz(Dortluk.substr(0, n), r)) {
      EXPECT_EQ(r.Genislik, 64);
      EXPECT_EQ(r.Piksel.size(), size_t(64 * 48));
    }
  }
}

#ifdef _WIN32
#include "zemin/win32/motor/wic.h"

// The largest difference between the two pictures' luma (the brightness each pixel's
// red, green and blue give back). Luma is coded at full resolution, so decoders
// agree on it within rounding; colour is coded at half, and Wine's WIC repeats
// each colour sample where libjpeg's default (and the browser's own decoder, and
// ours) interpolates, so at a sharp colour edge their pixels differ by design
// (up to 90 levels here), and their luma only where a colour is clipped to the
// range of a byte (a few levels).
int EnBuyukParlaklikFarki(const TResim& A, const TResim& B) {
  auto parlaklik = [](uint32_t p) {
    return (299 * int((p >> 16) & 0xFF) + 587 * int((p >> 8) & 0xFF) + 114 * int(p & 0xFF)) / 1000;
  };
  int f = 0;
  for (size_t i = 0; i < A.Piksel.size(); ++i) f = std::max(f, std::abs(parlaklik(A.Piksel[i]) - parlaklik(B.Piksel[i])));
  return f;
}

TEST(Jpeg, EveryPixelsLumaAgreesWithTheSystemsDecoderWithinRounding) {
  for (const std::string& v : {Dortluk, Bayt(kDortlukKademeli, sizeof kDortlukKademeli), Bayt(kGri, sizeof kGri)}) {
    TResim bizim, wic;
    ASSERT_TRUE(JpegCoz(v, bizim));
    ASSERT_TRUE(win32::WicCoz(v, wic));
    ASSERT_EQ(bizim.Genislik, wic.Genislik);
    ASSERT_EQ(bizim.Yukseklik, wic.Yukseklik);
    EXPECT_LE(EnBuyukParlaklikFarki(bizim, wic), 8);
  }
}

TEST(Jpeg, AFrameTooLargeIsRefusedByTheFallbackToo) {
  TResim r;
  EXPECT_FALSE(win32::WicCoz(Boyutlu(16384, 16384), r));
  EXPECT_FALSE(ResimCoz(Boyutlu(16384, 16384), r));
  EXPECT_TRUE(r.Piksel.empty());
}
#endif
