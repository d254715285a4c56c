// The three dialogs as the user meets them, on the headless backend: a hand acts
// in each modal loop (bellek::ModalEli) and the test reads what came back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ayar/ayar.h"
#include "ortak/ortak.h"
#include "veri/ayarlar.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/denetim.h"
#include "zemin/isletim/sistem.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;

// The form's controls of kind T, in the order they were made (depth first).
template <class T>
std::vector<T*> Hepsi(TWinControl& AKap) {
  // A control comes before its own children, and siblings keep their order. The tests pick boxes
  // by index from this list, so the order in which a dialog makes its controls matters to them.
  std::vector<T*> r;
  for (TControl* c : AKap.Controls()) {
    if (auto* t = dynamic_cast<T*>(c)) r.push_back(t);
    if (auto* w = dynamic_cast<TWinControl*>(c))
      for (T* t : Hepsi<T>(*w)) r.push_back(t);
  }
  return r;
}

TButton* Dugmesi(TForm& f, const std::u16string& ABaslik) {
  for (TButton* d : Hepsi<TButton>(f))
    if (d->Caption() == ABaslik) return d;
  // A function that returns a value cannot use the ASSERT macros, so the missing caption is
  // reported this way.
  ADD_FAILURE() << "no button " << test::U8(ABaslik);
  return nullptr;
}

// Gives the bounds as one text, such as "140,16 380x24" for left, top, width and height, so that a
// failed comparison can be read at once.
std::string Sinir(const TControl* c) {
  TRect r = c->BoundsRect();
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

class Pencereler : public testing::Test {
 protected:
  Pencereler() {
    // The settings file is deleted before and after each test, so one left by another run cannot
    // stand in for a file the dialog should have written, or not written.
    zemin::DosyaSil(Ayarlar.IniYolu());
    Sahip.SetBounds(100, 100, 800, 600);
    Sahip.Show();
  }
  ~Pencereler() override {
    // The hand is kept outside the fixture and refers to a test's local variables, so it must not
    // outlast them.
    b::ModalEli(nullptr);
    zemin::DosyaSil(Ayarlar.IniYolu());
  }
  TAyarlar Ayarlar;
  TForm Sahip{nullptr};
};

TEST_F(Pencereler, TheSettingsDialogSavesTrimmedValuesAndWritesThem) {
  Ayarlar.Izinli = {u"bir.test", u"iki, uc"};
  std::vector<std::string> yerler, ilk;
  // The hand is only stored here; it runs within the modal loop of AyarlarDuzenle below. What it
  // collects is therefore ready once that call returns, and its checks on the form have to be made
  // inside it.
  b::ModalEli([&](TForm& f) {
    EXPECT_EQ(test::U8(f.Caption()), "Ormalin - Ayarlar");
    EXPECT_EQ(f.ClientRect().Width(), 540);
    EXPECT_EQ(f.ClientRect().Height(), 278);
    EXPECT_EQ(f.BorderStyle(), TFormBorderStyle::bsDialog);
    auto kutular = Hepsi<TEdit>(f);
    ASSERT_EQ(kutular.size(), 4u);
    // Places and texts are taken before any box is changed, so ilk holds what the dialog was
    // filled with.
    for (TEdit* e : kutular) yerler.push_back(Sinir(e)), ilk.push_back(test::U8(e->Text()));
    for (TCheckBox* c : Hepsi<TCheckBox>(f)) yerler.push_back(Sinir(c));
    yerler.push_back(Sinir(Dugmesi(f, u"Kaydet")));
    yerler.push_back(Sinir(Dugmesi(f, u"Vazgec")));
    // Box 0 is the home page, 2 the new tab address and 3 the allow list; check box 1 is kiosk
    // mode. Box 1 is left alone.
    kutular[0]->SetText(u"  https://ev.test/  ");
    kutular[2]->SetText(u" ");
    kutular[3]->SetText(u"a.test b.test");
    Hepsi<TCheckBox>(f)[1]->SetChecked(true);
    b::Tikla(Dugmesi(f, u"Kaydet"), 5, 5);
  });
  EXPECT_TRUE(AyarlarDuzenle(Ayarlar, &Sahip));
  // In the order collected: four edit boxes 34 apart, two check boxes 26 apart, then the two
  // buttons. The right button ends at 436 + 88 = 524, which leaves 16 of the 540 wide client area.
  EXPECT_EQ(yerler,
            (std::vector<std::string>{"140,16 380x24", "140,50 380x24", "140,84 380x24", "140,118 380x24",
                                      "140,172 380x20", "140,198 380x20", "340,234 88x28", "436,234 88x28"}));
  EXPECT_EQ(ilk[3], "bir.test,\"iki, uc\"");
  EXPECT_EQ(Ayarlar.Ev, u"https://ev.test/");
  EXPECT_EQ(Ayarlar.YeniSekmeAdresi, u"about:blank");
  EXPECT_EQ(test::U8Liste(Ayarlar.Izinli), (std::vector<std::string>{"a.test", "b.test"}));
  EXPECT_TRUE(Ayarlar.Kiosk);
  // Read into a new object, so the value can only have come from the file.
  TAyarlar okunan;
  okunan.Oku();
  EXPECT_EQ(okunan.Ev, u"https://ev.test/") << "written";
}

TEST_F(Pencereler, CancelOrEscapeAfterEditingChangesNothing) {
  const std::u16string ev = Ayarlar.Ev;
  for (bool escape : {false, true}) {
    b::ModalEli([&](TForm& f) {
      for (TEdit* e : Hepsi<TEdit>(f)) e->SetText(u"degisti");
      if (escape) {
        // The key goes to the control with the focus, so this shows that Escape closes the dialog
        // from within an edit box.
        Hepsi<TEdit>(f)[0]->SetFocus();
        b::Tus(vkEscape);
      } else {
        b::Tikla(Dugmesi(f, u"Vazgec"), 5, 5);
      }
    });
    EXPECT_FALSE(AyarlarDuzenle(Ayarlar, &Sahip));
    EXPECT_EQ(Ayarlar.Ev, ev);
    // The fixture deleted the file beforehand, so finding none proves that leaving the dialog
    // wrote nothing.
    EXPECT_FALSE(zemin::DosyaVarMi(Ayarlar.IniYolu()));
  }
}

TEST_F(Pencereler, TheAboutBoxShowsItsBodyAndEscapeClosesIt) {
  std::u16string govde;
  std::string yer;
  b::ModalEli([&](TForm& f) {
    EXPECT_EQ(test::U8(f.Caption()), "Ormalin Hakkinda");
    EXPECT_EQ(f.ClientRect().Width(), 420);
    // 230 high while the body leaves room for the button (the next test).
    EXPECT_GE(f.ClientRect().Height(), 230);
    for (TLabel* l : Hepsi<TLabel>(f))
      if (l->WordWrap) govde = l->Caption(), yer = Sinir(l);
    b::Tus(vkEscape);
  });
  HakkindaGoster(&Sahip, u"motor: Cift");
  EXPECT_EQ(govde, HakkindaMetni(u"motor: Cift"));
  // The ten characters compared are the position and the width; the height is left out because it
  // follows from the lines of the body.
  EXPECT_EQ(yer.substr(0, 10), "20,86 380x");
}

// However many lines the body wraps into, its last one ends above the button.
TEST_F(Pencereler, TheAboutBoxsLastLineNeverTouchesItsButton) {
  // The three lengths make the note wrap into a different number of lines, from a body that fits
  // the smallest box to one that makes it grow.
  for (int kelime : {1, 12, 40}) {
    std::u16string not_ = u"motor:";
    for (int i = 0; i < kelime; ++i) not_ += u" uzun-bir-not";
    int metinAlti = 0, dugmeUst = 0, istemci = 0;
    b::ModalEli([&](TForm& f) {
      for (TLabel* l : Hepsi<TLabel>(f))
        if (l->WordWrap) {
          TCanvas& c = l->Canvas();
          // The bottom of the text is worked out from the wrapped lines, not from the label's
          // height, so a label that is too low for its text is caught as well.
          metinAlti = l->Top() + int(l->Satirlar(c).size()) * c.TextHeight(u"A");
          EXPECT_GE(l->Height(), metinAlti - l->Top()) << "every line is drawn";
        }
      dugmeUst = Dugmesi(f, u"Tamam")->Top();
      istemci = f.ClientRect().Height();
      b::Tus(vkEscape);
    });
    HakkindaGoster(&Sahip, not_);
    SCOPED_TRACE(kelime);
    EXPECT_GE(dugmeUst, metinAlti + 6);
    // 192 is the button's highest place. With the 38 below it the box is 192 + 38 = 230 high, the
    // least height the test above allows; a longer body moves both down together.
    EXPECT_GE(dugmeUst, 192);
    EXPECT_EQ(istemci, dugmeUst + 38);
  }
}

TEST_F(Pencereler, ThePromptGivesTheTrimmedEntryAndFalseForBlanks) {
  struct {
    std::u16string Yazilan;
    bool Tamam;
    bool Beklenen;
    std::u16string Deger;
  } vakalar[] = {
      {u"  Is  ", true, true, u"Is"},
      {u"   ", true, false, u""},
      {u"Baska", false, false, u"Ada 2"},
  };
  for (const auto& v : vakalar) {
    std::u16string deger = u"Ada 2";
    bool secili = false;
    b::ModalEli([&](TForm& f) {
      TEdit* e = Hepsi<TEdit>(f)[0];
      // Read before the text is replaced. The 5 is the length of "Ada 2", so the whole value has
      // to be selected and typing would replace it.
      secili = e->Focused() && e->SelLength() == 5;
      e->SetText(v.Yazilan);
      b::Tikla(Dugmesi(f, v.Tamam ? u"Tamam" : u"Vazgec"), 5, 5);
    });
    EXPECT_EQ(MetinSor(&Sahip, u"Yeni ada", u"Adanin adi:", deger), v.Beklenen);
    EXPECT_EQ(deger, v.Deger);
    EXPECT_TRUE(secili) << "the value comes all selected, with the focus";
  }
}

// The page's dialogs: what each kind shows, and what the user's way out answers.
TEST_F(Pencereler, APagesDialogShowsItsKindsButtonsUnderTheOriginAndGivesTheChoice) {
  // Each row is one way through one kind of dialog. An alert answers yes even to Escape, having
  // nothing to refuse; the other kinds answer no. A prompt's text comes back untrimmed on OK and
  // empty on cancel, although something was typed.
  struct {
    TSayfaIletiTuru Tur;
    bool Engel;
    std::vector<std::string> Dugmeler;
    std::u16string Basilan;  // a button's caption, or "" for Escape
    std::u16string Yazilan;
    bool Isaretle;
    bool Tamam;
    std::u16string Metin;
  } vakalar[] = {
      {TSayfaIletiTuru::Uyari, false, {"Tamam"}, u"Tamam", u"", false, true, u""},
      {TSayfaIletiTuru::Uyari, true, {"Tamam"}, u"", u"", true, true, u""},  // its one button either way
      {TSayfaIletiTuru::Onay, false, {"Tamam", "Vazgec"}, u"Tamam", u"", false, true, u""},
      {TSayfaIletiTuru::Onay, true, {"Tamam", "Vazgec"}, u"", u"", true, false, u""},
      {TSayfaIletiTuru::Soru, false, {"Tamam", "Vazgec"}, u"Tamam", u" ad soyad ", false, true, u" ad soyad "},
      {TSayfaIletiTuru::Soru, false, {"Tamam", "Vazgec"}, u"Vazgec", u"yazildi", false, false, u""},
      {TSayfaIletiTuru::Ayrilma, false, {"Ayril", "Kal"}, u"Kal", u"", false, false, u""},
      {TSayfaIletiTuru::Ayrilma, false, {"Ayril", "Kal"}, u"Ayril", u"", false, true, u""},
  };
  for (const auto& v : vakalar) {
    std::vector<std::string> dugmeler, etiketler;
    std::string varsayilan;
    size_t kutular = 0, secimler = 0;
    b::ModalEli([&](TForm& f) {
      EXPECT_EQ(test::U8(f.Caption()), "http://a.test:8080");
      EXPECT_EQ(f.BorderStyle(), TFormBorderStyle::bsDialog);
      for (TButton* d : Hepsi<TButton>(f)) dugmeler.push_back(test::U8(d->Caption()));
      for (TLabel* l : Hepsi<TLabel>(f)) etiketler.push_back(test::U8(l->Caption()));
      auto k = Hepsi<TEdit>(f);
      kutular = k.size();
      if (!k.empty()) {
        // The suggested text is saved before the row's text goes over it.
        varsayilan = test::U8(k[0]->Text());
        k[0]->SetText(v.Yazilan);
      }
      auto c = Hepsi<TCheckBox>(f);
      secimler = c.size();
      // The check box is there only when the caller offers to block further dialogs, so a row that
      // ticks it must have Engel set.
      if (!c.empty() && v.Isaretle) b::Tikla(c[0], 5, 5);
      if (v.Basilan.empty())
        b::Tus(vkEscape);
      else
        b::Tikla(Dugmesi(f, v.Basilan), 5, 5);
    });
    const TSayfaIletiYaniti y =
        SayfaIletisiSor(&Sahip, v.Tur, u"http://a.test:8080", u"Emin misiniz?", u"oneri", v.Engel);
    EXPECT_EQ(dugmeler, v.Dugmeler);
    // The origin is in the caption and the page's text is the only label; the next line needs that
    // one entry to exist.
    ASSERT_EQ(etiketler.size(), 1u);
    // When leaving a page, the text passed in is not shown: the program's own fixed sentence takes
    // its place.
    EXPECT_EQ(etiketler[0], v.Tur == TSayfaIletiTuru::Ayrilma ? test::U8(SayfaAyrilmaMetni) : "Emin misiniz?");
    EXPECT_EQ(kutular, v.Tur == TSayfaIletiTuru::Soru ? 1u : 0u);
    if (kutular) {
      EXPECT_EQ(varsayilan, "oneri");
    }
    EXPECT_EQ(secimler, v.Engel ? 1u : 0u);
    EXPECT_EQ(y.Tamam, v.Tamam);
    EXPECT_EQ(y.Metin, v.Metin);
    // The tick is reported whatever the answer: the confirm row that leaves by Escape gives Tamam
    // false and Engelle true.
    EXPECT_EQ(y.Engelle, v.Isaretle);
  }
}

TEST_F(Pencereler, ALongPageTextGetsATallerDialogWhoseButtonsStayBelowIt) {
  int kisa = 0, uzun = 0, etiketAlti = 0, dugmeUstu = 0;
  // Two passes, the short text first. The pointer says which height the hand stores and, compared
  // by address below, which text is built.
  for (int* boy : {&kisa, &uzun}) {
    b::ModalEli([&](TForm& f) {
      *boy = f.ClientRect().Height();
      etiketAlti = Hepsi<TLabel>(f)[0]->BoundsRect().Bottom;
      dugmeUstu = Dugmesi(f, u"Tamam")->BoundsRect().Top;
      b::Tus(vkEscape);
    });
    std::u16string metin = boy == &kisa ? u"kisa" : u"";
    // Sixty repeats of a 20 character phrase give 1,200 characters, enough to wrap into many
    // lines.
    for (int i = 0; boy == &uzun && i < 60; ++i) metin += u"uzun bir cumle daha ";
    SayfaIletisiSor(&Sahip, TSayfaIletiTuru::Uyari, u"https://a.test", metin, u"", true);
    EXPECT_LE(etiketAlti, dugmeUstu);
  }
  // Without a clear gain in height the check on label and button could pass with a label that cuts
  // the text off.
  EXPECT_GT(uzun, kisa + 60);
  EXPECT_LT(uzun, 600) << "a text of any length fits on the screen";
}

TEST_F(Pencereler, TheSignInPromptMasksThePasswordAndGivesBothOnlyOnOk) {
  // The boxes are filled in the same way in both passes, so only the button decides whether the
  // caller gets the entries.
  for (bool tamam : {true, false}) {
    std::vector<std::string> etiketler;
    bool gizli = false, odakta = false;
    b::ModalEli([&](TForm& f) {
      EXPECT_EQ(test::U8(f.Caption()), "Oturum ac");
      for (TLabel* l : Hepsi<TLabel>(f)) etiketler.push_back(test::U8(l->Caption()));
      auto k = Hepsi<TEdit>(f);
      // Box 0 is the user name and box 1 the password; both are used by index below.
      ASSERT_EQ(k.size(), 2u);
      // Taken before anything is entered, since it is the dialog's first focus that counts.
      odakta = k[0]->Focused();
      gizli = k[1]->Gizli && !k[0]->Gizli;
      k[0]->SetText(u"kim");
      // The blank inside has to survive, so the password must come back exactly as typed.
      k[1]->SetText(u"p@ro la");
      b::Tikla(Dugmesi(f, tamam ? u"Oturum ac" : u"Vazgec"), 5, 5);
    });
    std::u16string kullanici, parola;
    EXPECT_EQ(GirisSor(&Sahip, u"http://a.test:81", u"Gizli bolge", kullanici, parola), tamam);
    EXPECT_TRUE(gizli) << "the password box alone is masked";
    EXPECT_TRUE(odakta) << "an empty user name gets the focus";
    EXPECT_EQ(etiketler[0], "http://a.test:81 bir kullanici adi ve parola istiyor.");
    EXPECT_EQ(etiketler[1], "Sitenin dedigi: Gizli bolge") << "the realm as the site's word";
    // On cancel both texts stay empty, as they were before the call, although the boxes held
    // entries.
    EXPECT_EQ(test::U8(kullanici), tamam ? "kim" : "");
    EXPECT_EQ(test::U8(parola), tamam ? "p@ro la" : "");
  }
}

}  // namespace
