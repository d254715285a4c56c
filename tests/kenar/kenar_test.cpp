// The sidebar control on a form of the headless backend: the mouse as a table of
// {start, steps, expected manager state, expected events}, and its paint as
// recorded drawings.
#include "kenar/kenar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ciz/ciz.h"
#include "sekme/ortam.h"
#include "zemin/bellek/bellek.h"

namespace {

using test::U8;
namespace bellek = zemin::bellek;

struct Kenar : test::TSekmeOrtami {
  Kenar() {
    Form.SetBounds(100, 50, 600, 700);
    Form.Show();
    K = new TKenarCubugu(&Form);
    K->SetParent(&Form);
    Boyut(230, 600);
    YeniYonetici();
    K->OnSagTik = [this](TSekme* s, TAda* a, zemin::TPoint p) {
      Olay("sagtik:" + (s ? test::Ad(s) : "-") + ":" + (a ? U8(a->Ad) : "-") + "@" + std::to_string(p.X) +
           "," + std::to_string(p.Y));
    };
    K->OnYeniSekme = [this](TAda* a) { Olay(std::string("yeni:") + (a ? U8(a->Ad) : "-")); };
    K->OnAdaYenidenAdlandir = [this](TAda* a) { Olay("adlandir:" + U8(a->Ad) + (a->Acik ? "+" : "-")); };
  }
  // A fresh manager, answered as the main window answers it; its events go into
  // Olaylar with the sidebar's ("liste", "aktif:1", "degisti:1").
  void YeniYonetici() {
    K->Bagla(nullptr);
    y = Yonetici();
    y->OnListeDegisti = [this](TSekmeYonetici*) {
      Olay("liste");
      K->Tazele();
    };
    y->OnAktifDegisti = [this](TSekme* s) {
      Olay("aktif:" + test::Ad(s));
      K->Invalidate();
    };
    y->OnSekmeDegisti = [this](TSekme* s) {
      Olay("degisti:" + test::Ad(s));
      K->Invalidate();
    };
  }
  void Boyut(int W, int H) { K->SetBounds(0, 0, W, H); }
  void Olay(const std::string& s) { Olaylar += (Olaylar.empty() ? "" : " ") + s; }

  // The manager's tabs, then its islands with "-" on a closed one.
  std::string Durum() const {
    std::string r = test::Durum(*y) + " |";
    for (const auto& a : y->Adalar()) r += " " + U8(a->Ad) + (a->Acik ? "" : "-");
    return r;
  }

  // Steps separated by ";", each a letter and a point in the sidebar's pixels:
  // L left click, R right click, O middle click, 2 double-click, B left down,
  // S move with the left button held, K left up, M move; "T d" the wheel by d at
  // (50, 50); "D" the mouse leaves.
  void Uygula(const std::string& AAdimlar) {
    std::stringstream ss(AAdimlar);
    std::string adim;
    while (std::getline(ss, adim, ';')) {
      std::stringstream a(adim);
      char tur = 0, virgul;
      int x = 0, yy = 0;
      a >> tur;
      if (tur == 'T') {
        a >> x;
        EXPECT_TRUE(bellek::Teker(K, 50, 50, x)) << "the wheel is always taken";
        continue;
      }
      a >> x >> virgul >> yy;
      bellek::SaatIlerlet(1000);  // clicks far apart in time are never a double-click
      switch (tur) {
        case 'L':
          bellek::Tikla(K, x, yy);
          break;
        case 'R':
          bellek::Tikla(K, x, yy, zemin::TMouseButton::mbRight);
          break;
        case 'O':
          bellek::Tikla(K, x, yy, zemin::TMouseButton::mbMiddle);
          break;
        case '2':
          bellek::CiftTikla(K, x, yy);
          break;
        case 'B':
          bellek::FareBas(K, x, yy);
          break;
        case 'S':
          bellek::FareGezdir(K, x, yy, zemin::ssLeft);
          break;
        case 'K':
          bellek::FareBirak(K, x, yy);
          break;
        case 'M':
          bellek::FareGezdir(K, x, yy);
          break;
        case 'D':
          bellek::FareDisari();
          break;
        default:
          ADD_FAILURE() << "unknown step " << adim;
      }
    }
  }

  zemin::TForm Form{nullptr};
  std::unique_ptr<TSekmeYonetici> y;
  TKenarCubugu* K;
  std::string Olaylar;
};

TEST_F(Kenar, MouseActsThroughTheManagerAndItsEvents) {
  struct {
    const char* Baslangic;
    int Genislik;
    const char* Adimlar;
    const char* Beklenen;
    const char* Olaylar;  // the sidebar's and the manager's, in order
  } tablo[] = {
      // Rows at 230 wide: new 8..36, A 42..68, A/1 68..98, A/2 100..130, B 136..162,
      // B/3 162..192; the tabs' close boxes at x 198..216, the headings' at 200..218.
      {"A1 A2* B3", 230, "L 50,20", "A1 A2* B3 | A B", "yeni:-"},
      {"A1 A2* B3", 230, "L 50,80", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 230, "L 205,110", "A1* B3 | A B", "liste aktif:1"},
      // A pinned tab's close box activates it.
      {"A1p A2* B3", 230, "L 205,80", "A1p* A2 B3 | A B", "liste aktif:1"},
      {"A1p A2* B3", 230, "O 50,80; O 50,170", "A1p A2* | A B", "liste"},
      {"A1 A2* B3", 230, "L 50,50", "A1 A2* B3 | A- B", ""},
      {"A1 A2* B3", 230, "L 50,50; L 50,50", "A1 A2* B3 | A B", ""},
      // A heading's close box closes the island's unpinned tabs...
      {"A1 A2p* B3", 230, "L 205,50", "A2p* B3 | A B", "liste"},
      // ...and does nothing for an island without tabs.
      {"[A B] A1*", 230, "L 205,115", "A1* | A B", ""},
      // The gaps between rows and below them.
      {"A1 A2* B3", 230, "L 100,98; L 100,400", "A1 A2* B3 | A B", ""},
      // Compact: the close boxes do not act.
      {"A1 A2* B3", 80, "L 55,80", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 80, "L 55,50", "A1 A2* B3 | A- B", ""},
      // The right button asks for a menu and activates nothing.
      {"A1 A2* B3", 230, "R 50,80; R 50,50; R 50,400; R 50,20", "A1 A2* B3 | A B",
       "sagtik:1:A@158,161 sagtik:-:A@158,131 sagtik:-:-@158,481 sagtik:-:-@158,101"},
      // Drags: more than 5 pixels up or down, dropped on a tab or a heading.
      {"A1 A2* B3", 230, "B 50,80; S 50,85; K 50,170", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 230, "B 50,80; S 200,82; K 50,170", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 230, "B 50,80; S 50,86; K 50,170", "A2 B1* B3 | A B", "liste aktif:1 liste liste"},
      // Down within the island: after the target; up: before it.
      {"A1 A2* B3", 230, "B 50,80; S 50,120; K 50,110", "A2 A1* B3 | A B", "liste aktif:1 liste"},
      {"A1 A2* B3", 230, "B 50,110; S 50,75; K 50,75", "A2* A1 B3 | A B", "liste aktif:2 liste"},
      // On a heading: behind the island's last tab.
      {"A1 A2* B3", 230, "B 50,80; S 50,150; K 50,150", "A2 B3 B1* | A B", "liste aktif:1 liste"},
      // On the new-tab row, below the rows, and from a heading: nothing.
      {"A1 A2* B3", 230, "B 50,80; S 50,20; K 50,20", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 230, "B 50,80; S 50,300; K 50,300", "A1* A2 B3 | A B", "liste aktif:1"},
      {"A1 A2* B3", 230, "B 50,50; S 50,170; K 50,170", "A1 A2* B3 | A- B", ""},
      // A double-click on a heading: three flips, the rename request after the second.
      {"A1 A2* B3", 230, "2 50,50", "A1 A2* B3 | A- B", "adlandir:A+"},
      {"A1 A2* B3", 230, "2 50,80", "A1* A2 B3 | A B", "liste aktif:1 liste aktif:1"},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(std::string(t.Baslangic) + " @" + std::to_string(t.Genislik) + ": " + t.Adimlar);
    YeniYonetici();
    Kur(*y, t.Baslangic);
    Boyut(t.Genislik, 600);
    K->Bagla(y.get());
    Olaylar.clear();
    Uygula(t.Adimlar);
    EXPECT_EQ(Durum(), t.Beklenen);
    EXPECT_EQ(Olaylar, t.Olaylar);
    EXPECT_FALSE(K->Surukleniyor());
  }
}

TEST_F(Kenar, DoubleClickWithoutARenameHandlerFlipsOnlyOnTheTwoPresses) {
  Kur(*y, "A1 A2* B3");
  K->Bagla(y.get());
  K->OnAdaYenidenAdlandir = nullptr;
  Uygula("2 50,50");
  EXPECT_EQ(Durum(), "A1 A2* B3 | A B");
}

TEST_F(Kenar, DragStartsPastFivePixelsAndMarksTheTabUnderTheMouse) {
  Kur(*y, "A1 A2* B3");
  K->Bagla(y.get());
  Uygula("B 50,80; S 50,75");
  EXPECT_FALSE(K->Surukleniyor());
  Uygula("S 50,74");
  EXPECT_TRUE(K->Surukleniyor());
  EXPECT_EQ(K->SurukleHedef(), 0);
  Uygula("S 50,170");
  EXPECT_EQ(K->SurukleHedef(), 2);
  Uygula("S 50,150");
  EXPECT_EQ(K->SurukleHedef(), -1);
}

TEST_F(Kenar, HoverFollowsTheRowAndItsCloseBoxUntilTheMouseLeaves) {
  Kur(*y, "A1 A2* B3");
  K->Bagla(y.get());
  struct {
    const char* Adim;
    int Ustunde;
    bool Kapat;
  } tablo[] = {
      {"M 50,110", 3, false},  {"M 205,110", 3, true}, {"M 205,50", 1, true},
      {"M 100,99", -1, false}, {"M 205,80", 2, true},  {"D", -1, false},
  };
  for (const auto& t : tablo) {
    Uygula(t.Adim);
    EXPECT_EQ(K->Ustunde(), t.Ustunde) << t.Adim;
    EXPECT_EQ(K->UstundeKapat(), t.Kapat) << t.Adim;
  }
  // A rebuild keeps the hovered index until the mouse moves again.
  Uygula("M 50,110");
  y->Kapat(test::TSekmeOrtami::Sekme(*y, "1"));
  EXPECT_EQ(K->Ustunde(), 3);
}

TEST_F(Kenar, WheelScrollsSixtyPixelsANotchWhenTheContentIsTaller) {
  std::string yirmi;
  for (int i = 1; i <= 20; ++i) yirmi += "A" + std::to_string(i) + " ";
  Kur(*y, yirmi);
  Boyut(230, 300);
  K->Bagla(y.get());
  // Content 720 high: the offset goes up to 420.
  struct {
    int Teker, Kaydirma;
  } tablo[] = {{-120, 60}, {-60, 60},    {-119, 60}, {-240, 180},
               {120, 120}, {-1200, 420}, {600, 120}, {360, 0}};
  for (const auto& t : tablo) {
    Uygula("T " + std::to_string(t.Teker));
    EXPECT_EQ(K->Kaydirma(), t.Kaydirma) << t.Teker;
  }
  Uygula("T -240");
  EXPECT_EQ(K->Satirlar()[1].R.Top, 42 - 120);
  // Taller than the content: the wheel moves nothing.
  Boyut(230, 800);
  Uygula("T -120");
  EXPECT_EQ(K->Kaydirma(), 0);
}

TEST_F(Kenar, WithoutAManagerItPaintsItsBackgroundOnlyAndIgnoresTheMouse) {
  int olay = 0;
  K->OnSagTik = [&](TSekme*, TAda*, zemin::TPoint) { ++olay; };
  K->OnYeniSekme = [&](TAda*) { ++olay; };
  Uygula("L 50,20; R 50,20; 2 50,50; T -120; M 50,20");
  EXPECT_EQ(olay, 0);
  EXPECT_EQ(K->Ustunde(), -1);
  zemin::TKayitTuvali C;
  K->Paint(C);
  EXPECT_EQ(C.Satirlar, (std::vector<std::string>{"FillRect 0,0,230,600 brush #F3F3F5", "MoveTo 229,0",
                                                  "LineTo 229,600 pen #DADADC/1"}));
}

}  // namespace

namespace {

// The paint of a sidebar as lines; "{F}" in expected lines stands for the interface font.
struct Boyama : Kenar {
  std::vector<std::string> Boya() {
    zemin::TKayitTuvali C;
    C.Font = K->Font();
    K->Paint(C);
    return C.Satirlar;
  }
  // The lines one a line, so that a failure shows where the drawings part.
  static std::string Metin(const std::vector<std::string>& ASatirlar) {
    std::string r;
    for (const auto& s : ASatirlar) r += s + "\n";
    return r;
  }
  static std::string Beklenen(std::vector<std::string> ASatirlar) {
    for (auto& s : ASatirlar)
      if (size_t i = s.find("{F}"); i != std::string::npos) s.replace(i, 3, U8(ArayuzYaziTipi()));
    return Metin(ASatirlar);
  }
  // Islands A (open: an active tab "Bir" and a pinned, loading "iki") and B (closed, one tab).
  void Kur3() {
    Kur(*y, "A1* A2p B3");
    Sekme(*y, "1")->Baslik = u"Bir";
    Sekme(*y, "2")->Baslik = u"iki";
    Sekme(*y, "2")->Yukleniyor = true;
    Ada(*y, "B")->Acik = false;
  }
};

TEST_F(Boyama, PaintsTheThreeRowKinds) {
  Kur3();
  Boyut(230, 300);
  K->Bagla(y.get());
  Uygula("M 205,80");  // over the active tab's close box
  // Font size 9 on the recording canvas: 6 pixels a character, 7 bold, 15 high.
  EXPECT_EQ(Metin(Boya()),
            Beklenen({
                "FillRect 0,0,230,300 brush #F3F3F5",
                "MoveTo 229,0",
                "LineTo 229,300 pen #DADADC/1",
                // The new-tab row, its plus in (14, 13, 32, 31).
                "RoundRect 8,8,223,37 14x14 pen none brush #FFFFFF",
                "RoundRect 8,8,222,36 14x14 pen #DADADC/1 brush none",
                "MoveTo 19,22",
                "LineTo 28,22 pen #C8102E/2",
                "MoveTo 23,18",
                "LineTo 23,27 pen #C8102E/2",
                "TextOut 38,14 \"Yeni sekme\" font {F}/9 #1A1A2E brush none",
                // Heading A: dot, down chevron in (24, 48, 38, 62), name, count.
                "Ellipse 12,50,22,60 pen none brush #C8102E",
                "MoveTo 28,54",
                "LineTo 31,56 pen #6B6B7B/2",
                "LineTo 34,54 pen #6B6B7B/2",
                "TextOut 40,47 \"A\" font {F}/9/bold #1A1A2E brush none",
                "TextOut 50,47 \"2\" font {F}/9 #6B6B7B brush none",
                // The active tab: white, the accent bar, the page icon, its close box lit.
                "RoundRect 24,68,223,99 14x14 pen none brush #FFFFFF",
                "RoundRect 24,74,28,92 3x3 pen none brush #C8102E",
                "Rectangle 36,76,46,90 pen #C8102E/1 brush none",
                "MoveTo 38,80",
                "LineTo 44,80 pen #C8102E/1",
                "MoveTo 38,83",
                "LineTo 44,83 pen #C8102E/1",
                "TextOut 54,75 \"Bir\" font {F}/9/bold #1A1A2E brush none",
                "RoundRect 198,74,217,93 8x8 pen none brush #FFB3BC",
                "MoveTo 204,80",
                "LineTo 211,87 pen #6B6B7B/2",
                "MoveTo 210,80",
                "LineTo 203,87 pen #6B6B7B/2",
                // The pinned, loading tab: the red dot, the pin in (200, 108, 214, 122), no close box.
                "Ellipse 36,109,46,121 pen none brush #C8102E",
                "MoveTo 206,112",
                "LineTo 208,112 pen #6B6B7B/1",
                "MoveTo 207,112",
                "LineTo 207,118 pen #6B6B7B/1",
                "MoveTo 204,115",
                "LineTo 210,115 pen #6B6B7B/1",
                "TextOut 54,107 \"iki\" font {F}/9 #1A1A2E brush none",
                // Heading B, closed: right chevron, still its count.
                "Ellipse 12,144,22,154 pen none brush #1976D2",
                "MoveTo 30,146",
                "LineTo 32,149 pen #6B6B7B/2",
                "LineTo 30,152 pen #6B6B7B/2",
                "TextOut 40,141 \"B\" font {F}/9/bold #1A1A2E brush none",
                "TextOut 50,141 \"1\" font {F}/9 #6B6B7B brush none",
            }));
}

TEST_F(Boyama, ASleepingTabsRowIsDimmedWithItsMarkInPlaceOfThePage) {
  Kur(*y, "A1* A2");
  Sekme(*y, "2")->Baslik = u"iki";
  ASSERT_TRUE(y->Uyut(Sekme(*y, "2")));
  Boyut(230, 300);
  K->Bagla(y.get());
  auto cizim = Boya();
  // The second tab row, (24, 100, 222, 130): the "z" in its icon box (34, 108, 48, 122),
  // the title in the faded ink; the island colour nowhere in it.
  auto bas = std::find(cizim.begin(), cizim.end(), "MoveTo 38,112");
  ASSERT_NE(bas, cizim.end()) << Metin(cizim);
  EXPECT_EQ(Metin({bas, cizim.end()}), Beklenen({
                                           "MoveTo 38,112",
                                           "LineTo 44,112 pen #A0A0AC/1",
                                           "LineTo 38,118 pen #A0A0AC/1",
                                           "LineTo 44,118 pen #A0A0AC/1",
                                           "TextOut 54,107 \"iki\" font {F}/9 #6B6B7B brush none",
                                       }));
  // Woken, it is drawn as any tab again.
  y->AktifYap(Sekme(*y, "2"));
  cizim = Boya();
  EXPECT_EQ(std::find(cizim.begin(), cizim.end(), "LineTo 38,118 pen #A0A0AC/1"), cizim.end());
  const std::string baslik = "TextOut 54,107 \"iki\" font " + U8(ArayuzYaziTipi()) + "/9/bold #1A1A2E brush none";
  EXPECT_NE(std::find(cizim.begin(), cizim.end(), baslik), cizim.end()) << Metin(cizim);
}

TEST_F(Boyama, CompactShowsMarksAndInitialsOnlyAndPaintsOnlyRowsInView) {
  Kur3();
  Boyut(80, 100);
  K->Bagla(y.get());
  Uygula("M 50,50");  // a hovered heading shows no close cross when compact
  EXPECT_EQ(Metin(Boya()), Beklenen({
                               "FillRect 0,0,80,100 brush #F3F3F5",
                               "MoveTo 79,0",
                               "LineTo 79,100 pen #DADADC/1",
                               "RoundRect 8,8,73,37 14x14 pen none brush #FFFFFF",
                               "RoundRect 8,8,72,36 14x14 pen #DADADC/1 brush none",
                               "MoveTo 24,22",  // the plus centred in the whole row, s = 16
                               "LineTo 57,22 pen #C8102E/2",
                               "MoveTo 40,6",
                               "LineTo 40,39 pen #C8102E/2",
                               "RoundRect 8,42,73,69 12x12 pen none brush #E4E4E6",
                               "Ellipse 12,50,22,60 pen none brush #C8102E",
                               // The active tab: its box (24, 67, 56, 99) filled, a white bold initial.
                               "RoundRect 8,68,73,99 14x14 pen none brush #FFFFFF",
                               "RoundRect 8,74,12,92 3x3 pen none brush #C8102E",
                               "RoundRect 24,67,57,100 12x12 pen none brush #C8102E",
                               "TextOut 36,75 \"B\" font {F}/9/bold #FFFFFF brush none",
                               // The other tab at the bottom edge: outlined, "iki" as "I".
                               "RoundRect 24,99,56,131 12x12 pen #C8102E/1 brush none",
                               "TextOut 36,107 \"I\" font {F}/9/bold #C8102E brush none",
                               // Heading B (136) is below the edge. The scroll mark: 100 x 100 / 170 = 58.8.
                               "FillRect 76,0,78,59 brush #DADADC",
                           }));
}

TEST_F(Boyama, ScrollMarkRoundsHalvesToEvenAndRowsAboveTheTopAreSkipped) {
  std::string yirmi;
  for (int i = 1; i <= 20; ++i) yirmi += "A" + std::to_string(i) + " ";
  Kur(*y, yirmi);
  Boyut(230, 78);
  K->Bagla(y.get());
  Uygula("T -120");
  // 78 x 60 / 720 = 6.5 -> 6; 78 x 138 / 720 = 14.95 -> 15.
  auto cizim = Boya();
  EXPECT_EQ(cizim.back(), "FillRect 226,6,228,15 brush #DADADC");
  // At offset 60 the new-tab row (bottom -24) lies above the top edge and is not
  // painted; the heading (-18 to 8) is.
  EXPECT_EQ(cizim[3], "RoundRect 8,-18,223,9 12x12 pen none brush #E4E4E6");  // hovered at (50, 50)
}

TEST_F(Boyama, DragMarksTheTargetTabWithARedLineAboveIt) {
  Kur(*y, "A1 A2* B3");
  K->Bagla(y.get());
  Uygula("B 50,80; S 50,170");
  auto cizim = Boya();
  const std::vector<std::string> cizgi = {"MoveTo 24,161", "LineTo 222,161 pen #C8102E/2"};
  EXPECT_NE(std::search(cizim.begin(), cizim.end(), cizgi.begin(), cizgi.end()), cizim.end());
  Uygula("K 50,300");
  cizim = Boya();
  EXPECT_EQ(std::find(cizim.begin(), cizim.end(), cizgi[1]), cizim.end());
}

TEST_F(Boyama, LongTitlesAreShortenedToTheRoomBeforeTheCloseBox) {
  Kur(*y, "G1* G2");
  Sekme(*y, "1")->Baslik = std::u16string(10000, u'x');
  Sekme(*y, "2")->Baslik = u"Ormalin";
  K->Bagla(y.get());
  // No heading for a lone "Genel"... here "G": rows at 24; room 198 - 54 = 144.
  auto cizim = Boya();
  const std::string kisa = "\"" + std::string(17, 'x') + "...\"";  // 20 x 7 = 140 bold
  EXPECT_NE(std::find_if(cizim.begin(), cizim.end(),
                         [&](const std::string& s) { return s.find(kisa) != std::string::npos; }),
            cizim.end());
}

}  // namespace
