// The main window itself on the headless backend: its controls where the layout
// puts them, driven by typed keys, clicks and menu picks as a user gives them.
#include "ana/ana_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ana/yuz.h"
#include "veri/yerimleri.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/ekran.h"
#include "zemin/arac/uygulama.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;

// Each test gets its window from Ac() and acts on it through the backend's keys, clicks and menu
// picks. A settings file or a work area that a test wants has to be in place before Ac(), because
// the window takes its layout from them as it is built.
class AnaForm : public test::TKabukOrtami {
 protected:
  // The menu and modal handlers and the work area belong to the backend, not to the window, so
  // without this they would carry over into the next test. The work area is put back only once the
  // window is gone.
  ~AnaForm() override {
    b::MenuSecici(nullptr);
    b::ModalEli(nullptr);
    F.reset();
    b::CalismaAlaniAta({0, 0, 1280, 984});
  }
  TAnaForm& Ac() {
    zemin::Application().Initialize();  // as the program entry does; an earlier test may have ended a loop
    // The factory hands out an engine double, and its note is the text the status bar shows after
    // the bar sign.
    F = std::make_unique<TAnaForm>(nullptr, [](std::u16string& ANot) -> TMotorRef {
      ANot = u"motor: Cift";
      return zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>();
    });
    F->Show();
    return *F;
  }
  TSekmeYonetici& Y() { return *F->Kabuk().Yonetici(); }
  // Needs an active tab that has an engine. The unchecked cast holds because Ac()'s factory makes
  // nothing but this double.
  test::TCiftMotor* Motoru() { return static_cast<test::TCiftMotor*>(F->Kabuk().Aktif()->Motor.get()); }
  // Picks the entry with this caption in the next menus shown.
  void Secilecek(std::u16string ABaslik) {
    // The handler outlives this call, so it keeps its own copy of the caption. The search goes
    // depth first, an entry before its submenu, and the caption must match exactly. With no match
    // it returns null.
    b::MenuSecici([ABaslik](const b::TAcilanMenu& m) -> TMenuItem* {
      std::function<TMenuItem*(TMenuItem*)> ara = [&](TMenuItem* k) -> TMenuItem* {
        for (int i = 0; i < k->Count(); ++i) {
          if (k->Items(i)->Caption == ABaslik) return k->Items(i);
          if (TMenuItem* r = ara(k->Items(i))) return r;
        }
        return nullptr;
      };
      return ara(m.Menu->Items());
    });
  }
  std::unique_ptr<TAnaForm> F;
};

// Gives "left,top widthxheight", so one comparison covers all four numbers: a rectangle from 6,7
// to 38,35 reads "6,7 32x28".
std::string Yer(const TControl* c) {
  TRect r = c->BoundsRect();
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

TEST_F(AnaForm, TheControlsStandWhereTheLayoutPutsThem) {
  b::CalismaAlaniAta({0, 0, 1024, 700});
  TAnaForm& f = Ac();
  EXPECT_EQ(f.Width(), 1008);
  EXPECT_EQ(f.Height(), 684);
  EXPECT_EQ(f.FUst->Height(), 42);
  // The right-hand controls are measured from the panel's right edge: the last button starts at w
  // - 38 and ends at w - 6, the same margin of 6 the menu button has on the left. The address bar
  // runs from 188 to w - 80, 8 short of the star button.
  const int w = f.FUst->Width();
  std::vector<std::string> dugmeler;
  for (TDugme* d : {f.FDMenu, f.FDGeri, f.FDIleri, f.FDYenile, f.FDEv, f.FDYildiz, f.FDKenar})
    dugmeler.push_back(Yer(d));
  EXPECT_EQ(dugmeler, (std::vector<std::string>{"6,7 32x28", "46,7 32x28", "80,7 32x28", "114,7 32x28",
                                                "148,7 32x28", std::to_string(w - 72) + ",7 32x28",
                                                std::to_string(w - 38) + ",7 32x28"}));
  EXPECT_EQ(Yer(f.FAdres), "188,8 " + std::to_string(w - 268) + "x26");
  EXPECT_EQ(Yer(f.FYukCubugu), "0,39 " + std::to_string(w) + "x3");
  EXPECT_EQ(f.FKenar->Width(), 230);
  EXPECT_TRUE(f.FKenar->Visible() && f.FAyirici->Visible());
  EXPECT_FALSE(f.FOneri->Visible());
  EXPECT_EQ(test::U8(f.FDurum->SimpleText()), "  Ormalin " ORMALIN_SURUM "   |   motor: Cift");
  EXPECT_EQ(test::U8(f.Caption()), "Yeni sekme - Ormalin");
  EXPECT_EQ(f.FUst->Color(), Renk(0xF3F3F5));
  EXPECT_FALSE(f.FDMenu->KoyuZemin);

  // The right-hand buttons and the address bar follow the window's right edge.
  b::BoyutAta(&f, 1100, 684);
  // The widths are read anew here, since w still holds the panel's width from before the resize.
  EXPECT_EQ(f.FDKenar->Left(), f.FUst->Width() - 38);
  EXPECT_EQ(f.FAdres->Width(), f.FUst->Width() - 268);
}

TEST_F(AnaForm, TheRedThemeAndTheKioskLayout) {
  IniYaz("[ormalin]\r\nust_tema=al\r\nkiosk=1\r\n");
  TAnaForm& f = Ac();
  EXPECT_EQ(f.FUst->Color(), Renk(0xC8102E));
  EXPECT_TRUE(f.FDMenu->KoyuZemin && f.FDKenar->KoyuZemin);
  EXPECT_FALSE(f.FUst->Visible() || f.FKenar->Visible() || f.FAyirici->Visible() || f.FDurum->Visible());
  EXPECT_EQ(f.BorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_EQ(f.WindowState(), TWindowState::wsMaximized);
}

TEST_F(AnaForm, TheSystemCloseKeyClosesTheWindowButNotAKiosk) {
  for (bool kiosk : {true, false}) {
    IniYaz(kiosk ? "[ormalin]\r\nkiosk=1\r\n" : "[ormalin]\r\n");
    TAnaForm& f = Ac();
    bool kapandi = false;
    f.OnClose = [&](TCloseAction&) { kapandi = true; };
    b::Tus(0x73, ssAlt);
    // The kiosk round has to show that nothing happens, so the wait gives up at the 21st check
    // instead of going on until a close.
    unsigned n = 0;
    test::Pompala([&] { return kapandi || ++n > 20; });
    EXPECT_EQ(kapandi, !kiosk) << (kiosk ? "kiosk" : "normal");
    // The handler refers to this round's kapandi, so it is taken off before the window is
    // destroyed.
    f.OnClose = nullptr;
    F.reset();
  }
}

TEST_F(AnaForm, TypingShowsTheSuggestionsUnderTheAddressBarAndEnterLoadsTheChosenRow) {
  TAnaForm& f = Ac();
  f.Kabuk().YerImleri()->Ekle(u"Ornek", u"https://ornek.test/", u"");
  f.FAdres->SetFocus();
  f.FAdres->SelectAll();
  b::Yaz(u"o");
  EXPECT_FALSE(f.FOneri->Visible());
  b::Yaz(u"r");
  EXPECT_FALSE(f.FOneri->Visible()) << "searched once the keys waiting are handled";
  b::SaatIlerlet(10);
  ASSERT_TRUE(f.FOneri->Visible());
  EXPECT_EQ(f.FOneri->Count(), 1);
  EXPECT_EQ(f.FOneri->ItemIndex(), -1);
  // The list is placed in the form's coordinates while the address bar sits inside the top panel,
  // so the bar's lower left corner goes through screen coordinates. The list starts one pixel
  // below it, and one row makes it 26 high.
  TPoint altSol = f.ScreenToClient(f.FAdres->ClientToScreen({0, f.FAdres->Height()}));
  EXPECT_EQ(Yer(f.FOneri), std::to_string(altSol.X) + "," + std::to_string(altSol.Y + 1) + " " +
                               std::to_string(f.FAdres->Width()) + "x26");
  EXPECT_TRUE(b::Tus(vkDown));
  EXPECT_EQ(f.FOneri->ItemIndex(), 0);
  EXPECT_TRUE(b::Tus(vkReturn));
  EXPECT_EQ(Motoru()->Adres, u"https://ornek.test/");
  EXPECT_FALSE(f.FOneri->Visible());
  EXPECT_EQ(f.FAdres->Text(), u"https://ornek.test/");
}

TEST_F(AnaForm, KeysReachTheDispatcherWhereverTheFocusIs) {
  TAnaForm& f = Ac();
  f.FAdres->SetFocus();
  EXPECT_TRUE(b::Tus('T', ssCtrl));
  EXPECT_EQ(Y().Sekmeler().size(), 2u);
  EXPECT_FALSE(b::Tus('T', ssCtrl | ssAlt)) << "another modifier set is not the row's";
  f.FKenar->SetFocus();
  EXPECT_TRUE(b::Tus('W', ssCtrl));
  EXPECT_EQ(Y().Sekmeler().size(), 1u);
  EXPECT_TRUE(b::Tus(vkF11));
  EXPECT_EQ(f.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(f.BorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_FALSE(f.FUst->Visible() || f.FDurum->Visible());
  EXPECT_TRUE(b::Tus(vkEscape));
  EXPECT_EQ(f.WindowState(), TWindowState::wsNormal);
  EXPECT_TRUE(f.FUst->Visible() && f.FDurum->Visible());
}

TEST_F(AnaForm, TheMenuButtonShowsTheMainMenuBelowItself) {
  TAnaForm& f = Ac();
  // The pick has to be set before the click, because the menu is answered while it is being shown.
  // The second tab at the end proves that the picked entry ran.
  Secilecek(u"Yeni sekme");
  b::Tikla(f.FDMenu, 5, 5);
  ASSERT_FALSE(b::AcilanMenuler().empty());
  const auto& m = b::AcilanMenuler().back();
  EXPECT_EQ(m.Nokta, f.FDMenu->ClientToScreen({0, f.FDMenu->Height()}));
  EXPECT_NE(std::find(m.Satirlar.begin(), m.Satirlar.end(), "Yeni sekme\tCtrl+T"), m.Satirlar.end());
  EXPECT_EQ(Y().Sekmeler().size(), 2u);
}

TEST_F(AnaForm, TheTabMenuCopiesTheAddressToTheClipboard) {
  TAnaForm& f = Ac();
  Secilecek(u"Adresi kopyala");
  // A copy of the tab's row, for its rectangle. The loop keeps the last tab row, and a first start
  // has just one.
  TSatir satir;
  for (const auto& s : f.FKenar->Satirlar())
    if (s.Tur == TSatirTur::stSekme) satir = s;
  ASSERT_NE(satir.Sekme, nullptr);
  b::Tikla(f.FKenar, satir.R.Left + 20, satir.R.Top + 5, TMouseButton::mbRight);
  EXPECT_EQ(test::U8(PanoMetni()), "https://www.zelva.com.tr/");
  EXPECT_EQ(test::U8(f.FDurum->SimpleText()), "  Adres kopyalandi.   |   motor: Cift");
}

TEST_F(AnaForm, ANewIslandIsNamedInTheDialog) {
  TAnaForm& f = Ac();
  // Set before the key is pressed, since the dialog runs its own modal loop inside that key press.
  b::ModalEli([](TForm& d) {
    for (TControl* c : d.Controls())
      if (auto* e = dynamic_cast<TEdit*>(c)) e->SetText(u"Is");
    d.SetModalResult(mrOk);
  });
  EXPECT_TRUE(b::Tus('G', ssCtrl | ssShift));
  ASSERT_EQ(Y().Adalar().size(), 2u);
  EXPECT_EQ(Y().Adalar()[1]->Ad, u"Is");
  EXPECT_EQ(f.Kabuk().Aktif()->Ada->Ad, u"Is");
}

}  // namespace
