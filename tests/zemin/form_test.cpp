// Forms and the application: modal dialogs, first position, state, frame, and
// the message hook, through the headless backend.
#include <gtest/gtest.h>

#include <utility>

#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/ekran.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
namespace b = zemin::bellek;

namespace {

// A main form with an edit, and a dialog with an edit, OK and Cancel.
struct Diyalog : ::testing::Test {
  TForm ana{nullptr};
  TEdit* anaEdit = new TEdit(&ana);
  TForm* d = nullptr;
  TEdit* dEdit = nullptr;
  TButton* tamam = nullptr;
  void SetUp() override {
    b::SaatIlerlet(1000);
    b::CalismaAlaniAta({0, 0, 1280, 984});
    ana.SetBounds(0, 0, 600, 400);
    anaEdit->SetParent(&ana);
    ana.Show();
    anaEdit->SetFocus();
    d = Yap(&ana);
  }
  void TearDown() override {
    b::ModalEli(nullptr);
    Application().OnMessage = nullptr;
    delete d;
  }
  TForm* Yap(TForm* ASahip) {
    auto* f = new TForm(nullptr);
    f->SahipForm = ASahip;
    f->Position = TPosition::poOwnerFormCenter;
    f->SetBorderStyle(TFormBorderStyle::bsDialog);
    f->SetClientSize(300, 120);
    dEdit = new TEdit(f);
    dEdit->SetBounds(10, 10, 200, 24);
    dEdit->SetParent(f);
    tamam = new TButton(f);
    tamam->SetBounds(10, 60, 80, 28);
    tamam->Default = true;
    tamam->ModalResult = mrOk;
    tamam->SetParent(f);
    auto* vazgec = new TButton(f);
    vazgec->SetBounds(100, 60, 80, 28);
    vazgec->Cancel = true;
    vazgec->ModalResult = mrCancel;
    vazgec->SetParent(f);
    return f;
  }
};

TEST_F(Diyalog, EnterAndEscapeEndTheDialogWithTheirButtonsResults) {
  for (auto [tus, sonuc] : {std::pair{vkReturn, mrOk}, std::pair{vkEscape, mrCancel}}) {
    std::vector<std::string> adimlar;
    b::ModalEli([&](TForm& f) {
      adimlar.push_back(b::AktifForm() == d ? "dialog active" : "main active");
      // The main form takes no input meanwhile.
      b::Tikla(anaEdit, 2, 2);
      adimlar.push_back(b::OdakPencere() == anaEdit ? "main focused" : "main refused");
      dEdit->SetFocus();
      b::Yaz(u"ada");
      b::Tus(tus);
    });
    EXPECT_EQ(d->ShowModal(), sonuc);
    EXPECT_EQ(adimlar, (std::vector<std::string>{"dialog active", "main refused"}));
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(b::AktifForm(), &ana);
    EXPECT_EQ(b::OdakPencere(), anaEdit);
    b::Tikla(anaEdit, 2, 2);  // takes input again
    EXPECT_EQ(b::OdakPencere(), anaEdit);
  }
  EXPECT_EQ(dEdit->Text(), u"adaada");
}

TEST_F(Diyalog, TheCloseBoxCancelsUnlessCloseQuerySaysNo) {
  int sorulan = 0;
  d->OnCloseQuery = [&](bool& olur) { olur = ++sorulan > 1; };
  int adim = 0;
  b::ModalEli([&](TForm& f) {
    ++adim;
    b::KapatmaKutusu(&f);
  });
  EXPECT_EQ(d->ShowModal(), mrCancel);
  EXPECT_EQ(sorulan, 2);  // the first close was refused; the dialog stayed
  EXPECT_EQ(adim, 2);
}

TEST_F(Diyalog, ADialogOpenedFromInsideAnotherReturnsFirstAndNobodyAnsweringNeverHangs) {
  TForm* ic = nullptr;
  std::vector<std::string> sonuclar;
  b::ModalEli([&](TForm& f) {
    if (&f == d && !ic) {
      ic = Yap(d);
      sonuclar.push_back("inner " + std::to_string(ic->ShowModal()));
      sonuclar.push_back(b::AktifForm() == d ? "outer active" : "outer inactive");
      d->SetModalResult(mrYes);
    } else if (&f == ic) {
      b::Tus(vkReturn);
    }
  });
  EXPECT_EQ(d->ShowModal(), mrYes);
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"inner 1", "outer active"}));
  delete ic;
  b::ModalEli(nullptr);
  EXPECT_EQ(d->ShowModal(), mrCancel);
  // A form already shown is not made modal.
  d->Show();
  EXPECT_EQ(d->ShowModal(), mrCancel);
}

TEST_F(Diyalog, ADialogFreedByItsOwnButtonEndsTheLoopSafely) {
  tamam->OnClick = [this] {
    // Nothing of the handler is touched after the delete: it goes with the button.
    delete std::exchange(d, nullptr);
  };
  b::ModalEli([&](TForm&) { b::Tus(vkReturn); });
  TForm* f = d;
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(b::AktifForm(), &ana);
  b::Tikla(anaEdit, 2, 2);
  EXPECT_EQ(b::OdakPencere(), anaEdit);
}

TEST_F(Diyalog, AFormIsPlacedOnItsOwnerOrTheScreenAndKeptOnTheWorkArea) {
  ana.SetBounds(100, 100, 600, 400);
  // 300 x 120 of client in a dialog frame of 3, 26, 3, 3.
  EXPECT_EQ(d->Width(), 306);
  EXPECT_EQ(d->Height(), 149);
  d->Show();
  EXPECT_EQ(d->BoundsRect(), (TRect{247, 225, 247 + 306, 225 + 149}));
  EXPECT_EQ(d->ClientRect(), (TRect{0, 0, 300, 120}));
  struct {
    TRect Alan;
    TRect Sinir;
  } durumlar[] = {
      {{0, 0, 1024, 700}, {8, 8, 8 + 1008, 8 + 684}},  // centred: 8 pixels each side
      {{0, 0, 800, 600}, {0, 0, 1008, 684}},           // larger than the area: its corner stays on it
      {{100, 50, 1124, 750}, {100 + 8, 50 + 8, 100 + 8 + 1008, 50 + 8 + 684}},
  };
  for (auto& dm : durumlar) {
    b::CalismaAlaniAta(dm.Alan);
    TForm f(nullptr);
    f.Position = TPosition::poScreenCenter;
    f.SetBounds(0, 0, 1008, 684);
    f.Show();
    EXPECT_EQ(f.BoundsRect(), dm.Sinir) << dm.Alan.Right;
  }
}

TEST_F(Diyalog, MaximisingKeepsTheNormalBoundsAndABorderlessFormIsAllClient) {
  ana.SetBounds(50, 60, 600, 400);
  ana.SetWindowState(TWindowState::wsMaximized);
  EXPECT_EQ(ana.BoundsRect(), (TRect{0, 0, 1280, 984}));
  EXPECT_EQ(ana.RestoreBounds(), (TRect{50, 60, 650, 460}));
  ana.SetBorderStyle(TFormBorderStyle::bsNone);
  EXPECT_EQ(ana.ClientRect(), (TRect{0, 0, 1280, 984}));
  ana.SetBorderStyle(TFormBorderStyle::bsSizeable);
  ana.SetWindowState(TWindowState::wsNormal);
  EXPECT_EQ(ana.BoundsRect(), (TRect{50, 60, 650, 460}));
  EXPECT_EQ(ana.ClientRect().Width(), 600 - 2 * b::kCerceveKenar);
  // Minimised by the user: the state is known, the normal bounds stay, the form is no longer active.
  b::KucukDurum(&ana);
  EXPECT_EQ(ana.WindowState(), TWindowState::wsMinimized);
  EXPECT_EQ(ana.RestoreBounds(), (TRect{50, 60, 650, 460}));
  EXPECT_NE(b::AktifForm(), &ana);
  ana.SetWindowState(TWindowState::wsNormal);
}

TEST_F(Diyalog, TheMessageHookSeesEveryKeyFirstAndCanSwallowIt) {
  std::vector<std::string> goren;
  Application().OnMessage = [&](const TMesaj& m, bool& yut) {
    bool bizim = m.KokPencere == ana.Handle();
    goren.push_back(std::to_string(int(m.Tur)) + ":" + std::to_string(m.Tus) + (bizim ? " main" : " other") +
                    (TusBasiliMi(vkControl) ? " ctrl" : ""));
    yut = bizim && m.Tur == TMesajTuru::TusBas && m.Tus == u'T' && TusBasiliMi(vkControl);
  };
  std::vector<std::string> edit;
  anaEdit->OnKeyDown = [&](uint16_t& k, TShiftState) { edit.push_back(std::to_string(k)); };
  EXPECT_TRUE(b::TusBas(u'T', ssCtrl));
  EXPECT_FALSE(b::TusBas(u'T'));
  b::Yaz(u"x");
  EXPECT_EQ(edit, (std::vector<std::string>{"84"}));
  // The key the hook let through is made into its character, which the hook sees too.
  EXPECT_EQ(goren, (std::vector<std::string>{"0:84 main ctrl", "0:84 main", "4:116 main", "4:120 main"}));
  EXPECT_EQ(anaEdit->Text(), u"tx");
  // A key for another top-level window names that window as its root.
  goren.clear();
  b::ModalEli([&](TForm&) {
    dEdit->SetFocus();
    b::TusBas(vkF5, ssAlt);
    d->SetModalResult(mrOk);
  });
  d->ShowModal();
  EXPECT_EQ(goren, (std::vector<std::string>{"1:116 other"}));
}

}  // namespace
