#include "kenar/satir.h"

#include <gtest/gtest.h>

#include "sekme/ortam.h"

namespace {

using test::U8;

std::string Kutu(const zemin::TRect& R) {
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) + "," +
         std::to_string(R.Bottom);
}

// "new 8,8-222,36 | head A 8,42-222,68 | tab* A/1 24,68-222,98": each row's kind,
// its island's name and its tab's address, "*" on the active tab, its rectangle;
// with AKapat also its close box after an "x".
std::string Satirlar(const TSekmeYonetici& y, const std::vector<TSatir>& ASatirlar, bool AKapat = false) {
  std::string r;
  for (const TSatir& s : ASatirlar) {
    if (!r.empty()) r += " | ";
    switch (s.Tur) {
      case TSatirTur::stYeni:
        r += "new";
        break;
      case TSatirTur::stAda:
        r += "head " + U8(s.Ada->Ad);
        break;
      case TSatirTur::stSekme:
        r += std::string(s.Sekme == y.Aktif() ? "tab* " : "tab ") + U8(s.Ada->Ad) + "/" + test::Ad(s.Sekme);
        break;
    }
    r += " " + Kutu(s.R);
    if (AKapat) r += " x " + Kutu(s.Kapat);
  }
  return r;
}

struct Satirlar_ : test::TSekmeOrtami {};

TEST_F(Satirlar_, FollowTheIslandsWithTheirIndentsAndGaps) {
  struct {
    const char* Baslangic;
    const char* Ad;  // renames the first island
    int Genislik;
    const char* Beklenen;
    int IcerikBoyu;
  } tablo[] = {
      // A lone "Genel" island, in any case: no heading, no indent.
      {"G1* G2", "genel", 230, "new 8,8-222,36 | tab* genel/1 8,42-222,72 | tab genel/2 8,74-222,104", 118},
      {"G1*", "GENEL", 230, "new 8,8-222,36 | tab* GENEL/1 8,42-222,72", 86},
      // A second island shows both headings and indents every tab.
      {"G1* B2", "Genel", 230,
       "new 8,8-222,36 | head Genel 8,42-222,68 | tab* Genel/1 24,68-222,98 | head B 8,104-222,130 | "
       "tab B/2 24,130-222,160",
       174},
      // Tabs of an island follow the list order, wherever they stand in it.
      {"A1 B2 A3*", "A", 230,
       "new 8,8-222,36 | head A 8,42-222,68 | tab A/1 24,68-222,98 | tab* A/3 24,100-222,130 | "
       "head B 8,136-222,162 | tab B/2 24,162-222,192",
       206},
      // Compact: no indent under the headings.
      {"A1* B2", "A", 80,
       "new 8,8-72,36 | head A 8,42-72,68 | tab* A/1 8,68-72,98 | head B 8,104-72,130 | tab B/2 8,130-72,160",
       174},
      // An island without tabs still ends with its 4-pixel gap.
      {"[A B] B1*", "A", 230,
       "new 8,8-222,36 | head A 8,42-222,68 | head B 8,72-222,98 | tab* B/1 24,98-222,128", 142},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.Baslangic);
    auto y = Yonetici();
    Kur(*y, t.Baslangic);
    y->Adalar()[0]->Ad = test::U16(t.Ad);
    TSatirDuzeni d = SatirlariKur(*y, t.Genislik, 600, 0);
    EXPECT_EQ(Satirlar(*y, d.Satirlar), t.Beklenen);
    EXPECT_EQ(d.IcerikBoyu, t.IcerikBoyu);
  }
}

TEST_F(Satirlar_, AClosedIslandShowsItsHeadingOnlyAndNoGap) {
  auto y = Yonetici();
  Kur(*y, "A1 A2 B3*");
  Ada(*y, "A")->Acik = false;
  TSatirDuzeni d = SatirlariKur(*y, 230, 600, 0);
  EXPECT_EQ(
      Satirlar(*y, d.Satirlar, true),
      "new 8,8-222,36 x 0,0-0,0 | head A 8,42-222,68 x 200,46-218,64 | head B 8,68-222,94 x 200,72-218,90 | "
      "tab* B/3 24,94-222,124 x 198,100-216,118");
  EXPECT_EQ(d.IcerikBoyu, 138);
}

TEST_F(Satirlar_, ScrollIsClampedToTheContentAndMovesTheRows) {
  auto y = Yonetici();
  std::string yirmi;
  for (int i = 1; i <= 20; ++i) yirmi += "A" + std::to_string(i) + " ";
  Kur(*y, yirmi);
  // 42 + 26 + 20 x 32 + 4 + 8: the offset goes up to 720 - 300.
  struct {
    int Kaydirma, Beklenen;
  } tablo[] = {{0, 0}, {60, 60}, {420, 420}, {421, 420}, {100000, 420}, {-60, 0}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.Kaydirma);
    TSatirDuzeni d = SatirlariKur(*y, 230, 300, t.Kaydirma);
    EXPECT_EQ(d.IcerikBoyu, 720);
    EXPECT_EQ(d.Kaydirma, t.Beklenen);
    EXPECT_EQ(Kutu(d.Satirlar[0].R), Kutu({8, 8 - t.Beklenen, 222, 36 - t.Beklenen}));
    EXPECT_EQ(Kutu(d.Satirlar.back().Kapat), Kutu({198, 682 - t.Beklenen, 216, 700 - t.Beklenen}));
  }
  // At the largest offset the last tab's gap, its island's 4 pixels and the
  // bottom margin end at the bottom edge.
  EXPECT_EQ(SatirlariKur(*y, 230, 300, 420).Satirlar.back().R.Bottom + 2 + 4 + 8, 300);
  // Content that shrinks lowers the offset; content that fits needs none.
  for (int i = 1; i <= 15; ++i) y->Kapat(Sekme(*y, std::to_string(i)));
  EXPECT_EQ(SatirlariKur(*y, 230, 300, 420).Kaydirma, 0);
  EXPECT_EQ(SatirlariKur(*y, 230, 150, 420).Kaydirma, 240 - 150);
}

TEST_F(Satirlar_, HitTestTakesLeftAndTopEdgesInsideAndRightAndBottomOutside) {
  auto y = Yonetici();
  Kur(*y, "A1 A2* B3");
  TSatirDuzeni d = SatirlariKur(*y, 230, 600, 0);
  // Rows: new 8..36, A 42..68, A/1 68..98, A/2 100..130, B 136..162, B/3 162..192.
  struct {
    int X, Y, Satir;
  } tablo[] = {
      {8, 8, 0},      {221, 35, 0},  {222, 20, -1}, {7, 20, -1},   {20, 36, -1},   {8, 42, 1},
      {8, 70, -1},    {24, 68, 2},   {100, 98, -1}, {100, 99, -1}, {100, 100, 3},  {100, 130, -1},
      {100, 134, -1}, {100, 136, 4}, {100, 162, 5}, {100, 191, 5}, {100, 192, -1}, {100, 400, -1},
  };
  for (const auto& t : tablo) EXPECT_EQ(SatirBul(d.Satirlar, t.X, t.Y), t.Satir) << t.X << "," << t.Y;
}

}  // namespace
