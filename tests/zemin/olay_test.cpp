// The way back from the native window, driven through the headless backend's
// input hooks: which control hears what, in which order.
#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/kontrol.h"
#include "zemin/olay_izci.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
namespace b = zemin::bellek;

namespace {

// A form with a panel and, on the panel, a graphic control and a second panel.
struct Sahne : ::testing::Test {
  TForm form{nullptr};
  TPanel* panel = new TPanel(&form);
  TGraphicControl* dugme = new TGraphicControl(&form);
  TPanel* yan = new TPanel(&form);
  test::TOlayIzci izci;
  void SetUp() override {
    b::SaatIlerlet(1000);  // no click of an earlier test pairs with this one's
    form.SetBounds(100, 100, 500, 400);
    panel->SetBounds(10, 10, 200, 100);
    panel->SetParent(&form);
    dugme->SetBounds(20, 20, 40, 20);
    dugme->SetParent(panel);
    yan->SetBounds(250, 10, 100, 100);
    yan->SetParent(&form);
    form.Show();
    izci.Izle(*panel, "panel");
    izci.Izle(*dugme, "dugme");
    izci.Izle(*yan, "yan");
  }
  void TearDown() override { b::FareDisari(); }
};

TEST_F(Sahne, AClickOnAGraphicControlReachesItInItsOwnCoordinates) {
  b::Tikla(dugme, 5, 6);
  EXPECT_EQ(izci.Yazi(), "panel enter | dugme enter | dugme down L 5,6 | dugme up L 5,6 | dugme click");
  izci.Temizle();
  b::FareGezdir(panel, 1, 1);
  b::FareGezdir(yan, 1, 1);
  EXPECT_EQ(izci.Yazi(), "dugme leave | panel leave | yan enter");
}

TEST_F(Sahne, ADoubleClickIsDownUpNotificationAndASecondDownMarkedDouble) {
  b::CiftTikla(dugme, 5, 5);
  EXPECT_EQ(izci.Yazi(),
            "panel enter | dugme enter | dugme down L 5,5 | dugme up L 5,5 | dugme click | dugme dblclick | "
            "dugme down L double 5,5 | dugme up L 5,5");
  // Too slow or too far apart: two single clicks.
  for (auto [ms, dx] : {std::pair{600u, 0}, std::pair{0u, 3}}) {
    izci.Temizle();
    b::SaatIlerlet(1000);
    b::Tikla(panel, 5, 5);
    b::SaatIlerlet(ms);
    b::Tikla(panel, 5 + dx, 5);
    EXPECT_EQ(izci.Yazi().find("dblclick"), std::string::npos) << ms << " ms, " << dx << " px";
  }
}

TEST_F(Sahne, AHeldButtonKeepsTheMouseAndAReleaseOutsideIsNoClick) {
  izci.Izle(*dugme, "dugme", true);
  b::FareBas(dugme, 5, 5);
  EXPECT_EQ(b::Yakalayan(), panel);
  izci.Temizle();
  b::FareGezdir(yan, 10, 10);  // over another window, the button still held
  b::FareBirak(yan, 10, 10);
  // yan's (10,10) is the panel's (250,10) and the button's (230,-10). The button
  // loses its hover but keeps the mouse until the release.
  EXPECT_EQ(izci.Yazi(), "dugme leave | panel leave | dugme move L 230,-10 | dugme up L 230,-10 | yan enter");
  EXPECT_EQ(b::Yakalayan(), nullptr);
}

TEST_F(Sahne, AnUntakenWheelGoesUpToTheParent) {
  std::vector<std::string> goren;
  form.OnMouseWheel = [&](TShiftState, int d, int x, int y, bool& al) {
    goren.push_back("form " + std::to_string(d) + " " + std::to_string(x) + "," + std::to_string(y));
    al = true;
  };
  panel->OnMouseWheel = [&](TShiftState, int d, int x, int y, bool&) {
    goren.push_back("panel " + std::to_string(d) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  EXPECT_TRUE(b::Teker(dugme, 1, 1, -120));
  EXPECT_EQ(goren, (std::vector<std::string>{"panel -120 21,21", "form -120 31,31"}));
  yan->OnMouseWheel = [&](TShiftState, int, int, int, bool& al) { al = true; };
  goren.clear();
  EXPECT_TRUE(b::Teker(yan, 1, 1, 240));
  EXPECT_TRUE(goren.empty());
}

TEST_F(Sahne, FocusFollowsClicksOnTabStopsAndKeysGoToTheFocusedControl) {
  yan->TabStop = true;
  b::Tikla(panel, 1, 1);  // not a tab stop: the focus stays where it was
  EXPECT_NE(b::OdakPencere(), panel);
  b::Tikla(yan, 1, 1);
  EXPECT_EQ(b::OdakPencere(), yan);
  EXPECT_TRUE(yan->Focused());
  izci.Temizle();
  b::Tus(vkReturn);
  b::Yaz(u"ok");
  // As on the platform, a key that makes a character is followed by it.
  EXPECT_EQ(izci.Yazi(), "yan key 13 | yan char \r | yan char o | yan char k");
  // Focus moves: the one losing it sees where it goes.
  TWinControl* giderken = nullptr;
  yan->OnExit = [&] { giderken = TWinControl::OdakKontrolu(); };
  panel->SetFocus();
  EXPECT_EQ(giderken, panel);
  EXPECT_TRUE(panel->Focused());
  EXPECT_FALSE(yan->Focused());
}

TEST_F(Sahne, KeyPreviewLetsTheFormSwallowAKeyBeforeTheControl) {
  yan->SetFocus();
  form.KeyPreview = true;
  form.OnKeyDown = [](uint16_t& k, TShiftState s) {
    if (k == vkEscape && s == ssCtrl) k = 0;
  };
  izci.Temizle();
  EXPECT_TRUE(b::Tus(vkEscape, ssCtrl));
  EXPECT_FALSE(b::Tus(vkEscape));
  // The swallowed key's character is swallowed with it; the other one's follows.
  EXPECT_EQ(izci.Yazi(), "yan key 27 | yan char \x1B");
}

TEST_F(Sahne, TheActiveWindowStackGivesTheFocusBackWhenADialogGoes) {
  yan->SetFocus();
  EXPECT_EQ(b::AktifForm(), &form);
  std::vector<std::string> goren;
  form.OnDeactivate = [&] { goren.push_back("form off"); };
  form.OnActivate = [&] { goren.push_back("form on"); };
  {
    TForm pencere(nullptr);
    pencere.SetBounds(700, 100, 200, 200);
    TPanel ic(&pencere);
    ic.SetParent(&pencere);
    pencere.OnActivate = [&] { goren.push_back("dialog on"); };
    pencere.Show();
    EXPECT_EQ(b::AktifForm(), &pencere);
    ic.SetFocus();
    EXPECT_EQ(b::OdakPencere(), &ic);
    // A click on the main form activates it; the dialog's focus is kept for its return.
    b::Tikla(panel, 1, 1);
    EXPECT_EQ(b::AktifForm(), &form);
    EXPECT_EQ(b::OdakPencere(), yan);
    b::Tikla(&ic, 1, 1);
    EXPECT_EQ(b::AktifForm(), &pencere);
    EXPECT_EQ(b::OdakPencere(), &ic);
  }
  // The dialog went: the form before it is active again, with its control focused.
  EXPECT_EQ(b::AktifForm(), &form);
  EXPECT_EQ(b::OdakPencere(), yan);
  EXPECT_EQ(goren, (std::vector<std::string>{"form off", "dialog on", "form on", "form off", "dialog on",
                                             "form on"}));
}

TEST_F(Sahne, ADisabledControlTakesNoInputAndNoFocus) {
  yan->TabStop = true;
  yan->SetEnabled(false);
  b::Tikla(yan, 1, 1);
  yan->SetFocus();
  EXPECT_FALSE(yan->Focused());
  EXPECT_EQ(izci.Yazi().find("yan down"), std::string::npos);
}

TEST_F(Sahne, AControlFreedInsideItsOwnHandlerIsNotTouchedAgain) {
  // Each handler frees the control it runs for; the sanitizer catches any later use.
  for (int olay = 0; olay < 4; ++olay) {
    auto* g = new TGraphicControl(&form);
    g->SetBounds(60, 60, 20, 20);
    g->SetParent(panel);
    auto* p = new TPanel(&form);
    p->SetBounds(0, 200, 50, 50);
    p->SetParent(&form);
    switch (olay) {
      case 0:
        g->OnMouseDown = [g](TMouseButton, TShiftState, int, int) { delete g; };
        b::Tikla(g, 1, 1);
        break;
      case 1:
        g->OnClick = [g] { delete g; };
        b::Tikla(g, 1, 1);
        break;
      case 2:
        p->OnDblClick = [p] { delete p; };
        b::CiftTikla(p, 1, 1);
        break;
      case 3:
        p->TabStop = true;
        p->OnEnter = [p] { delete p; };
        b::Tikla(p, 1, 1);
        break;
    }
    b::SaatIlerlet(1000);
    b::FareDisari();
    if (olay < 2) delete p;
    if (olay >= 2) delete g;
  }
  EXPECT_EQ(form.Components().size(), 3u);
}

TEST_F(Sahne, TheCursorIsTheShapeOfTheControlUnderTheMouse) {
  dugme->Cursor = TCursor::crHandPoint;
  b::FareGezdir(dugme, 1, 1);
  EXPECT_EQ(b::Imlec(), TCursor::crHandPoint);
  b::FareGezdir(panel, 1, 1);
  EXPECT_EQ(b::Imlec(), TCursor::crArrow);
  panel->Cursor = TCursor::crSizeWE;
  EXPECT_EQ(b::Imlec(), TCursor::crSizeWE);
}

TEST_F(Sahne, APaintDrawsTheBackgroundThePanelAndItsGraphicChildInPlace) {
  panel->SetColor(Renk(0xF3F3F5));
  panel->OnPaint = [](TCanvas& c) {
    c.Pen.Color = Renk(0x1A1A2E);
    c.Pen.Width = 2;
    c.MoveTo(0, 0);
    c.LineTo(9, 14);
  };
  dugme->OnPaint = [](TCanvas& c) {
    c.Brush.Color = Renk(0xC8102E);
    c.FillRect({0, 0, 4, 4});
  };
  std::vector<std::string> beklenen{"FillRect 0,0,200,100 brush #F3F3F5", "MoveTo 0,0",
                                    "LineTo 9,14 pen #1A1A2E/2", "FillRect 20,20,24,24 brush #C8102E"};
  EXPECT_EQ(b::Boya(panel), beklenen);
  // Hidden, the graphic child is not painted; the wait for a paint follows changes.
  b::Boya(panel);
  EXPECT_FALSE(b::BoyamaBekliyor(panel));
  dugme->Hide();
  EXPECT_TRUE(b::BoyamaBekliyor(panel));
  beklenen.pop_back();
  EXPECT_EQ(b::Boya(panel), beklenen);
}

TEST_F(Sahne, TheFrameSurroundsTheFormsClientAreaAndAResizeLaysItOut) {
  TPanel alt(&form);
  alt.SetBounds(0, 0, 10, 30);
  alt.SetAlign(TAlign::alBottom);
  alt.SetParent(&form);
  EXPECT_EQ(form.ClientRect(),
            (TRect{0, 0, 500 - 2 * b::kCerceveKenar, 400 - b::kCerceveUst - b::kCerceveKenar}));
  int boyutlar = 0;
  form.OnResize = [&] { ++boyutlar; };
  b::BoyutAta(&form, 300, 200);
  EXPECT_EQ(form.Width(), 300);
  EXPECT_EQ(alt.BoundsRect(), (TRect{0, 200 - b::kCerceveUst - b::kCerceveKenar - 30, 284,
                                     200 - b::kCerceveUst - b::kCerceveKenar}));
  EXPECT_EQ(boyutlar, 1);
  TPoint p = panel->ClientToScreen({0, 0});
  EXPECT_EQ(p, (TPoint{100 + b::kCerceveKenar + 10, 100 + b::kCerceveUst + 10}));
}

TEST(Uygulama, EveryFormTakenLivesUntilTheTeardownAndTheFirstIsTheMain) {
  TApplication& app = Application();
  struct TIzlenen : TForm {
    std::vector<std::string>* Giden;
    std::string Ad;
    TIzlenen(std::vector<std::string>* g, std::string a) : TForm(nullptr), Giden(g), Ad(std::move(a)) {}
    ~TIzlenen() override { Giden->push_back(Ad); }
  };
  std::vector<std::string> giden;
  auto* ilk = new TIzlenen(&giden, "ana");
  app.CreateForm(std::unique_ptr<TForm>(ilk));
  app.CreateForm(std::make_unique<TIzlenen>(&giden, "ikinci"));
  EXPECT_EQ(app.MainForm(), ilk);
  EXPECT_TRUE(giden.empty());
  app.FormlariYoket();
  EXPECT_EQ(giden, (std::vector<std::string>{"ikinci", "ana"}));
  EXPECT_EQ(app.MainForm(), nullptr);
}

}  // namespace
