// The controls, driven as the user drives them through the headless backend.
#include "zemin/arac/denetim.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
namespace b = zemin::bellek;

namespace {

// Each test puts controls on a shown 600 by 400 form, sends them clicks, keys and time through the
// headless backend, and then checks their state, the events they raised or the drawing lines they
// recorded. Keys name no target and go to whatever has the focus, so tests click a control or call
// SetFocus before typing. The clock, the mouse, the menu chooser and the log of opened menus
// belong to the backend and not to the form, so they outlive a test unless TearDown resets them.
// The shortcut label test at the end needs no form.
struct Form : ::testing::Test {
  TForm form{nullptr};
  void SetUp() override {
    // The clock is moved on, never set back, so tests can rely only on the time that passes
    // between their own steps.
    b::SaatIlerlet(1000);
    form.SetBounds(0, 0, 600, 400);
    form.Show();
  }
  void TearDown() override {
    // A test's chooser captures its locals by reference, so it must be gone before another test
    // opens a menu. The log is emptied as well, because a test counts its entries from zero.
    b::MenuSecici(nullptr);
    b::AcilanMenuleriUnut();
    b::FareDisari();
  }
  template <class T>
  T* Yap(int L, int T_, int W, int H) {
    // The form owns the control and frees it, so tests do not delete what they get here.
    auto* k = new T(&form);
    k->SetBounds(L, T_, W, H);
    k->SetParent(&form);
    return k;
  }
};

TEST_F(Form, TypingIntoAnEditChangesItsTextAndRaisesOnChangeEachTime) {
  auto* e = Yap<TEdit>(10, 10, 200, 24);
  std::vector<std::string> goren;
  e->OnChange = [&] { goren.push_back(test::U8(e->Text())); };
  b::Tikla(e, 3, 3);
  ASSERT_TRUE(e->Focused());
  // After "abd", Left puts the caret before the d, so c gives "abcd". End and backspace give
  // "abc", Home and Delete give "bc". The caret keys add nothing to the list, which leaves six
  // changes.
  b::Yaz(u"abd");
  b::Tus(vkLeft);
  b::Yaz(u"c");
  b::Tus(vkEnd);
  b::Yaz(u"\b");
  b::Tus(vkHome);
  b::Tus(vkDelete);
  EXPECT_EQ(e->Text(), u"bc");
  EXPECT_EQ(goren, (std::vector<std::string>{"a", "ab", "abd", "abcd", "abc", "bc"}));
  // The program's own change is told once; typing over a selection replaces it.
  goren.clear();
  e->SetText(u"ev");
  e->SelectAll();
  EXPECT_EQ(e->SelLength(), 2);
  // Replacing the two selected characters is a single change: no empty text is reported between
  // "ev" and "x".
  b::Yaz(u"x");
  EXPECT_EQ(goren, (std::vector<std::string>{"ev", "x"}));
  // A key swallowed by the handler does not reach the edit.
  e->OnKeyPress = [](char16_t& c) {
    if (c == u'q') c = 0;
  };
  b::Yaz(u"qy");
  EXPECT_EQ(e->Text(), u"xy");
}

TEST_F(Form, AnEditHoldsAHundredThousandCharacters) {
  auto* e = Yap<TEdit>(10, 10, 200, 24);
  std::u16string uzun(100000, u'a');
  e->SetText(uzun);
  e->SetFocus();
  b::Tus(vkEnd);
  b::Yaz(u"b");
  EXPECT_EQ(e->Text().size(), 100001u);
  EXPECT_EQ(e->Text().back(), u'b');
}

TEST_F(Form, AListBoxSelectsTheClickedRowAndMovesWithUpAndDown) {
  // One pixel of border above and below, and room for exactly three of the four rows.
  auto* l = Yap<TListBox>(10, 10, 200, 2 + 3 * 22);
  l->SetItemHeight(22);
  for (auto s : {u"bir", u"iki", u"uc", u"dort"}) l->Add(s);
  int tik = 0;
  l->OnClick = [&] { ++tik; };
  // 28 pixels down, less the border, is 27; divided by the row height of 22, that is row 1.
  b::Tikla(l, 20, 1 + 22 + 5);
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_EQ(tik, 1);
  b::SaatIlerlet(1000);
  b::Tikla(l, 199 - 10, 1 + 3 * 22 - 1 + 40);  // below the rows: outside the box, nothing
  EXPECT_EQ(tik, 1);
  l->SetFocus();
  // The first Down reaches row 2, still in view. The second reaches row 3, so the top has to move
  // to 1 to show rows 1 to 3.
  b::Tus(vkDown);
  b::Tus(vkDown);  // the fourth row, scrolled into view
  EXPECT_EQ(l->ItemIndex(), 3);
  EXPECT_EQ(l->TopIndex(), 1);
  b::Tus(vkDown);  // no row below
  EXPECT_EQ(l->ItemIndex(), 3);
  l->SetItemIndex(-1);
  b::Tus(vkUp);  // nothing selected: nothing moves
  EXPECT_EQ(l->ItemIndex(), -1);
}

TEST_F(Form, AListBoxPaintsTheShownRowsWithTheSelectionHighlighted) {
  auto* l = Yap<TListBox>(10, 10, 100, 2 + 2 * 20);
  l->SetItemHeight(20);
  l->SetFont({u"Tahoma", 9, false, Renk(0x1A1A2E)});
  l->BeginUpdate();
  l->Add(u"a");
  l->Add(u"b");
  l->Add(std::u16string(100000, u'c'));
  // This paint uses up the request left by the earlier changes. Without it the check after the
  // next Add could not tell whether the bracket holds repaints back.
  b::Boya(l);
  l->Add(u"d");
  EXPECT_FALSE(b::BoyamaBekliyor(l));  // nothing paints inside the bracket
  l->EndUpdate();
  EXPECT_TRUE(b::BoyamaBekliyor(l));
  l->SetItemIndex(1);
  // The box has room for two rows, so "d" and the text of a hundred thousand characters must not
  // appear among the drawing calls. Row 1 starts at 1 + 20 = 21, and its text sits 3 right of and
  // 2 below the row's corner.
  auto satirlar = b::Boya(l);
  EXPECT_EQ(satirlar, (std::vector<std::string>{
                          "FillRect 0,0,100,42 brush #FFFFFF",
                          "Rectangle 0,0,100,42 pen #828790/1 brush none",
                          "FillRect 1,1,99,21 brush #FFFFFF",
                          "TextOut 4,3 \"a\" font Tahoma/9 #1A1A2E brush none",
                          "FillRect 1,21,99,41 brush #0078D7",
                          "TextOut 4,23 \"b\" font Tahoma/9 #FFFFFF brush none",
                      }));
}

TEST_F(Form, DraggingASplitterResizesTheControlBesideItWithinItsMinimum) {
  auto* kenar = Yap<TPanel>(0, 0, 200, 10);
  kenar->SetAlign(TAlign::alLeft);
  auto* ayirici = Yap<TSplitter>(200, 0, 4, 10);
  ayirici->MinSize = 48;
  auto* govde = Yap<TPanel>(0, 0, 10, 10);
  govde->SetAlign(TAlign::alClient);
  EXPECT_EQ(ayirici->Left(), 200);
  // The button goes down at x = 1 inside the splitter, so moving to 61 is a drag of 60: the panel
  // grows from 200 to 260, and the body starts after the 4 pixels of the splitter, at 264.
  b::FareBas(ayirici, 1, 50);
  b::FareGezdir(ayirici, 61, 50);
  EXPECT_EQ(kenar->Width(), 260);
  EXPECT_EQ(ayirici->Left(), 260);
  EXPECT_EQ(govde->Left(), 264);
  b::FareGezdir(ayirici, -500, 50);  // past the minimum
  EXPECT_EQ(kenar->Width(), 48);
  b::FareBirak(ayirici, -500, 50);
  b::FareGezdir(ayirici, 300, 50);  // the button is up: no drag
  EXPECT_EQ(kenar->Width(), 48);
  EXPECT_EQ(b::Imlec(), TCursor::crArrow);
  b::FareGezdir(ayirici, 1, 50);
  EXPECT_EQ(b::Imlec(), TCursor::crHSplit);
}

TEST_F(Form, ALabelWrapsAtBlanksAndLineBreaksToItsWidth) {
  auto* l = Yap<TLabel>(0, 0, 60, 100);  // 10 characters of a size-8 font
  TKayitTuvali t;
  t.Font = l->Font();
  // At 6 pixels a character, "bir iki uc" fills the 60 pixels exactly and "dort" moves down. A
  // word wider than the label stays whole on its own line, CR LF counts as one break, and an empty
  // caption still gives one line.
  struct {
    const char16_t* Metin;
    bool Sar;
    std::vector<std::u16string> Satirlar;
  } durumlar[] = {
      {u"bir iki uc dort", true, {u"bir iki uc", u"dort"}},
      {u"bir iki uc dort", false, {u"bir iki uc dort"}},
      {u"cokuzunbirkelime x", true, {u"cokuzunbirkelime", u"x"}},
      {u"a\r\nb\nc", true, {u"a", u"b", u"c"}},
      {u"", true, {u""}},
  };
  for (auto& d : durumlar) {
    l->SetCaption(d.Metin);
    l->WordWrap = d.Sar;
    EXPECT_EQ(l->Satirlar(t), d.Satirlar) << test::U8(d.Metin);
  }
}

TEST_F(Form, EnterAndEscapeClickTheDefaultAndCancelButtonsAndSetTheModalResult) {
  auto* e = Yap<TEdit>(10, 10, 100, 24);
  auto* tamam = Yap<TButton>(10, 50, 80, 28);
  tamam->Default = true;
  tamam->ModalResult = mrOk;
  auto* vazgec = Yap<TButton>(100, 50, 80, 28);
  vazgec->Cancel = true;
  vazgec->ModalResult = mrCancel;
  std::vector<std::string> goren;
  tamam->OnClick = [&] { goren.push_back("tamam"); };
  vazgec->OnClick = [&] { goren.push_back("vazgec"); };
  // Neither button has the focus, so Enter and Escape reach them only through the form's search
  // for the default and cancel buttons.
  e->SetFocus();
  EXPECT_TRUE(b::Tus(vkReturn));
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_TRUE(b::Tus(vkEscape));
  EXPECT_EQ(form.ModalResult(), mrCancel);
  // The edit's own handler takes Enter first; a focused button is clicked by Enter and Space.
  e->OnKeyDown = [](uint16_t& k, TShiftState) {
    if (k == vkReturn) k = 0;
  };
  b::Tus(vkReturn);
  // With the focus on the cancel button, Enter clicks that one and not the default; Enter and
  // Space account for the last two entries.
  vazgec->SetFocus();
  b::Tus(vkReturn);
  b::Yaz(u" ");
  EXPECT_EQ(goren, (std::vector<std::string>{"tamam", "vazgec", "vazgec", "vazgec"}));
}

TEST_F(Form, ACheckBoxFlipsOnAClickAndOnSpace) {
  auto* k = Yap<TCheckBox>(10, 10, 200, 20);
  k->SetCaption(u"Kiosk");
  std::vector<bool> goren;
  // The handler reads the new state: the click records true and the space false.
  k->OnClick = [&] { goren.push_back(k->Checked()); };
  b::Tikla(k, 3, 3);
  k->SetFocus();
  b::Yaz(u" ");
  k->SetChecked(true);  // the program's change is no click
  EXPECT_EQ(goren, (std::vector<bool>{true, false}));
  EXPECT_TRUE(k->Checked());
}

TEST_F(Form, AStatusBarShowsItsTextAtTheBottom) {
  auto* d = Yap<TStatusBar>(0, 0, 10, 22);
  d->SetSimpleText(u"  Ormalin");
  // Of the bounds given above only the height of 22 is kept; place and width follow the form's
  // client area.
  EXPECT_EQ(d->Top(), form.ClientRect().Height() - 22);
  EXPECT_EQ(d->Width(), form.ClientRect().Width());
  auto s = b::Boya(d);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back(), "TextOut 4,5 \"  Ormalin\" font Tahoma/8 #000000 brush none");
}

TEST_F(Form, AnchoredControlsKeepTheirDistanceToTheRightEdge) {
  auto* sabit = Yap<TButton>(500, 10, 40, 20);
  sabit->Anchors = akTop | akRight;
  auto* uzayan = Yap<TEdit>(10, 10, 400, 20);
  uzayan->Anchors = akLeft | akTop | akRight;
  auto* solda = Yap<TButton>(10, 40, 40, 20);
  // The form grows by 100. The button held on the right alone moves from 500 to 600, the edit held
  // on both sides widens from 400 to 500, and the one with default anchors stays.
  b::BoyutAta(&form, 700, 400);
  EXPECT_EQ(sabit->Left(), 600);
  EXPECT_EQ(uzayan->BoundsRect(), (TRect{10, 10, 510, 30}));
  EXPECT_EQ(solda->Left(), 10);
  b::BoyutAta(&form, 100, 400);  // narrower than the stretched edit: no negative width
  EXPECT_EQ(uzayan->Width(), 0);
}

TEST_F(Form, APopupMenuShowsItsShownEntriesAndClicksTheChosenOne) {
  TPopupMenu menu(&form);
  std::vector<std::string> goren;
  TMenuItem* yeni =
      menu.Items()->Ekle(u"Yeni sekme", KisayolYap(u'T', ssCtrl), 0, [&] { goren.push_back("yeni"); });
  menu.Items()->Ekle(u"-", 0, 0, nullptr);
  TMenuItem* renk = menu.Items()->Ekle(u"Renk", 0, 0, nullptr);
  TMenuItem* mavi = renk->Ekle(u"Mavi", 0, 1, [&] { goren.push_back("mavi"); });
  renk->Ekle(u"Gri", 0, 7, nullptr)->Checked = true;
  TMenuItem* kapali =
      menu.Items()->Ekle(u"Kapat", KisayolYap(vkF4, ssAlt), 0, [&] { goren.push_back("kapat"); });
  kapali->Enabled = false;
  menu.Items()->Ekle(u"Gizli", 0, 0, nullptr)->Visible = false;
  menu.OnPopup = [&] { goren.push_back("popup"); };
  // One choice for each Popup call, in this order. The disabled entry and the one without a
  // handler add only "popup", while the nested "Mavi" is clicked like a top-level entry.
  std::vector<TMenuItem*> secimler{mavi, kapali, renk, yeni};
  size_t sira = 0;
  b::MenuSecici([&](const b::TAcilanMenu& a) { return secimler[sira++]; });
  for (size_t i = 0; i < secimler.size(); ++i) menu.Popup(40, 50);
  EXPECT_EQ(goren, (std::vector<std::string>{"popup", "mavi", "popup", "popup", "popup", "yeni"}));
  ASSERT_EQ(b::AcilanMenuler().size(), 4u);
  EXPECT_EQ(b::AcilanMenuler()[0].Nokta, (TPoint{40, 50}));
  // The hidden entry is left out, and the entries of a submenu follow their parent, indented by
  // two blanks.
  EXPECT_EQ(b::AcilanMenuler()[0].Satirlar,
            (std::vector<std::string>{"Yeni sekme\tCtrl+T", "-", "Renk", "  Mavi", "  [x] Gri",
                                      "Kapat\tAlt+F4 (disabled)"}));
}

TEST_F(Form, AMenuEntryMayFreeItsMenuAndTwoThousandEntriesAreFine) {
  auto* menu = new TPopupMenu(&form);
  for (int i = 0; i < 2000; ++i) menu->Items()->Ekle(u"Oge " + Sayi(i), 0, i, nullptr);
  EXPECT_EQ(menu->Items()->Count(), 2000);
  TMenuItem* son = menu->Items()->Items(1999);
  // The delete also destroys the entry and this very handler, so Popup must not touch the menu,
  // the entry or the handler once the click returns.
  son->OnClick = [menu] { delete menu; };
  b::MenuSecici([&](const b::TAcilanMenu& a) {
    EXPECT_EQ(a.Satirlar.size(), 2000u);
    return son;
  });
  menu->Popup(0, 0);  // the sanitizer sees any use of the freed menu
  EXPECT_EQ(form.Components().size(), 0u);
  // Removing and clearing free the entries.
  TPopupMenu m2(&form);
  TMenuItem* alt = m2.Items()->Ekle(u"alt", 0, 0, nullptr);
  alt->Ekle(u"a", 0, 0, nullptr);
  m2.Items()->Ekle(u"b", 0, 0, nullptr);
  // Takes the entry's own child with it; the pointer to the entry must not be used from here on.
  m2.Items()->Delete(0);
  EXPECT_EQ(m2.Items()->Count(), 1);
  m2.Items()->Clear();
  EXPECT_EQ(m2.Items()->Count(), 0);
}

TEST_F(Form, ATooltipShowsHalfASecondAfterTheMouseComesAndGoesWithIt) {
  auto* d = Yap<TPanel>(10, 10, 100, 50);
  auto* g = new TGraphicControl(&form);
  g->SetBounds(5, 5, 32, 28);
  g->SetParent(d);
  g->Hint = u"Yenile (F5)";
  g->ShowHint = true;
  // The wait starts when the mouse arrives: nothing after 499 ms, the tooltip at 500.
  b::FareGezdir(g, 3, 3);
  b::SaatIlerlet(499);
  EXPECT_EQ(TWinControl::GorunenIpucu(), u"");
  b::SaatIlerlet(1);
  EXPECT_EQ(TWinControl::GorunenIpucu(), u"Yenile (F5)");
  // The tooltip takes neither the activation nor the mouse.
  EXPECT_EQ(b::AktifForm(), &form);
  b::FareGezdir(d, 1, 1);
  EXPECT_EQ(TWinControl::GorunenIpucu(), u"");
  b::FareGezdir(g, 3, 3);
  b::SaatIlerlet(600);
  b::Tikla(g, 3, 3);  // a click puts it away too
  EXPECT_EQ(TWinControl::GorunenIpucu(), u"");
  g->ShowHint = false;
  // The mouse has to leave first, so that coming back counts as a new arrival and only ShowHint
  // can keep the tooltip away.
  b::FareGezdir(d, 1, 1);
  b::FareGezdir(g, 3, 3);
  b::SaatIlerlet(600);
  EXPECT_EQ(TWinControl::GorunenIpucu(), u"");
}

TEST_F(Form, AWindowWithoutAColourOfItsOwnShowsItsParentsBehindIt) {
  auto* p = Yap<TPanel>(10, 10, 200, 50);
  p->SetColor(Renk(0xC8102E));
  auto* k = new TCheckBox(&form);
  k->SetBounds(5, 5, 100, 20);
  k->SetParent(p);
  // The check below means something only while the box has no colour of its own.
  ASSERT_EQ(k->Color(), clNone);
  EXPECT_EQ(b::Boya(k).front(), "FillRect 0,0,100,20 brush #C8102E");
}

TEST_F(Form, ZeroAndNegativeSizesGiveEmptyControlsThatStillWork) {
  // Negative sizes are cut to zero, so right and bottom equal left and top.
  auto* l = Yap<TListBox>(5, 5, -5, -20);
  EXPECT_EQ(l->BoundsRect(), (TRect{5, 5, 5, 5}));
  l->Add(u"a");
  l->SetItemIndex(0);
  EXPECT_EQ(l->ItemAtPos(0, 0), -1);
  EXPECT_FALSE(b::Boya(l).empty());
  auto* y = Yap<TSplitter>(0, 0, 4, 10);  // no control beside it
  b::FareBas(y, 1, 1);
  b::FareGezdir(y, 50, 1);
  b::FareBirak(y, 50, 1);
  // With no width at all, each word still gets its own line.
  auto* e = Yap<TLabel>(0, 0, 0, 50);
  e->WordWrap = true;
  e->SetCaption(u"iki kelime");
  TKayitTuvali t;
  EXPECT_EQ(e->Satirlar(t), (std::vector<std::u16string>{u"iki", u"kelime"}));
  auto* govde = Yap<TPanel>(0, 0, 10, 10);
  govde->SetAlign(TAlign::alClient);
  // The splitter's 4 pixels are more than the form now has, so the body's width must stop at 0 and
  // not become -4.
  b::BoyutAta(&form, 0, 0);
  EXPECT_EQ(form.ClientRect(), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(govde->Width(), 0);  // right of the splitter, with nothing left to fill
  EXPECT_EQ(govde->Height(), 0);
}

TEST_F(Form, ControlsTakeTheirParentsFontUntilTheyAreGivenTheirOwn) {
  auto* p = Yap<TPanel>(0, 0, 100, 100);
  auto* etiket = new TLabel(&form);
  etiket->SetParent(p);
  auto* kendi = new TButton(&form);
  // Set before the button gets a parent, and kept both on arrival and when the form's font changes
  // later.
  kendi->SetFont({u"Tahoma", 12, true, clBlack});
  kendi->SetParent(p);
  const TFont arayuz{u"Segoe UI", 9, false, Renk(0x1A1A2E)};
  // The change passes through the panel to the label inside it.
  form.SetFont(arayuz);
  EXPECT_EQ(p->Font(), arayuz);
  EXPECT_EQ(etiket->Font(), arayuz);
  EXPECT_EQ(kendi->Font().Size, 12);
  auto* sonra = new TEdit(&form);  // placed after the change: takes it on arrival
  sonra->SetParent(p);
  EXPECT_EQ(sonra->Font(), arayuz);
}

TEST(Kisayol, LabelsReadAsTheToolkitWritesThem) {
  // Shift is written before Ctrl, a numeric pad key gets "Num", and a shortcut of zero has no
  // text.
  struct {
    uint16_t Tus;
    TShiftState Shift;
    const char16_t* Yazi;
  } durumlar[] = {
      {u'T', ssCtrl, u"Ctrl+T"},
      {u'T', ssCtrl | ssShift, u"Shift+Ctrl+T"},
      {vkF5, 0, u"F5"},
      {vkF11, 0, u"F11"},
      {107, ssCtrl, u"Ctrl+Num +"},
      {u'0', ssCtrl, u"Ctrl+0"},
      {vkLeft, ssAlt, u"Alt+Left"},
      {vkDelete, 0, u"Del"},
      {0, 0, u""},
  };
  // Packing and writing are checked together; the key code is printed to tell which case failed.
  for (auto& d : durumlar) EXPECT_EQ(KisayolYazisi(KisayolYap(d.Tus, d.Shift)), d.Yazi) << d.Tus;
}

}  // namespace
