// The controls the shell's windows are built from, on top of kontrol.h.
//
// How they are used: make one with its owner, give it a parent, bounds and the
// properties below, and attach handlers; the owner frees it.
//
//   auto* adres = new TEdit(this);           adres->SetParent(FUst);
//   adres->SetBounds(188, 8, 400, 26);       adres->Anchors = akLeft | akTop | akRight;
//   adres->OnChange = [this] { ... };        adres->OnKeyDown = [this](uint16_t& k, TShiftState) { ... };
//
//   auto* menu = new TPopupMenu(this);
//   TMenuItem* yeni = menu->Items()->Ekle(u"Yeni sekme", KisayolYap(u'T', ssCtrl), 0, [this] { ... });
//   menu->Popup(x, y);                       // screen point; returns once the menu is closed
//
// TEdit is the platform's own edit window (typing, caret, selection, clipboard
// keys); the headless backend emulates typing, Backspace, Delete and the caret
// keys. The list box, splitter, status bar, label, push button and check box are
// drawn by this layer on both backends, so they look and behave the same.
// A push button with Default is clicked by Enter, one with Cancel by Escape,
// when the focused control leaves the key alone; a button's ModalResult ends its
// modal form. Tab and Shift+Tab, left alone, move the focus along the form's
// controls with TabStop (in the order of the control tree), selecting an edit's text.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zemin/arac/kontrol.h"

namespace zemin {

// The system's single-line edit.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  const std::u16string& Text() const { return Caption(); }
  void SetText(const std::u16string& AText) { SetCaption(AText); }
  void SelectAll();
  int SelStart() const;
  int SelLength() const;
  // Raised for every change of the text, the program's own too.
  std::function<void()> OnChange;
  // A password box: the text shows as dots and cannot be copied out. Set before
  // the window is made.
  bool Gizli = false;

  // A click that brings the focus chooses the whole text, as a browser's address
  // bar does; a click into the focused box places the caret as usual.
  bool TiklayincaTumunuSec = false;

  // Ctrl+A chooses the whole text (the system's one-line edit leaves it alone).
  void KeyDown(uint16_t& Key, TShiftState AShift) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;

 protected:
  TPencereTuru PencereTuru() const override { return TPencereTuru::Duzenle; }
  void CaptionChanged() override;
  void FontChanged() override;
  virtual void Change();

 private:
  friend class TWinControl;
  void YerelMetin(const std::u16string& AMetin);
  bool FTikSecimi = false;  // the press brought the focus: its release chooses all
};

// Rows of text, one selectable, drawn by this layer. A click on a row selects it
// and raises OnClick; Up and Down move the selection while it has the focus; the
// wheel scrolls by three rows.
class TListBox : public TCustomControl {
 public:
  explicit TListBox(TComponent* AOwner);
  const std::vector<std::u16string>& Items() const { return FSatirlar; }
  void Add(const std::u16string& ASatir);
  void Clear();
  // Between the two, changes paint nothing; EndUpdate paints once.
  void BeginUpdate() { ++FGuncelleme; }
  void EndUpdate();
  int Count() const { return int(FSatirlar.size()); }
  int ItemIndex() const { return FSecili; }
  void SetItemIndex(int AIndex);  // -1 for none; out of range is taken as none
  int ItemHeight() const { return FSatirYuksekligi; }
  void SetItemHeight(int AHeight);
  int TopIndex() const { return FUst; }
  void SetTopIndex(int AIndex);
  int ItemAtPos(int X, int Y) const;  // -1 when no row is there

  void Paint(TCanvas& C) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, int ADelta, int X, int Y) override;

 private:
  int GorunenSatir() const;
  void Boya();
  std::vector<std::u16string> FSatirlar;
  int FSecili = -1;
  int FSatirYuksekligi = 16;
  int FUst = 0;
  int FGuncelleme = 0;
  bool FTiklandi = false;
};

// A bar that the user drags to resize the control aligned beside it (the one
// just before it on the same side). Keeps that control at least MinSize wide or high.
class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* AOwner);
  int MinSize = 30;
  std::function<void()> OnMoved;

  void Paint(TCanvas& C) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
  void MouseMove(TShiftState AShift, int X, int Y) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;

 private:
  TControl* Komsu() const;
  bool FSurukleniyor = false;
  int FBaslangic = 0, FIlkBoy = 0;
};

// The window's foot with one simple text panel.
class TStatusBar : public TCustomControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  const std::u16string& SimpleText() const { return FMetin; }
  void SetSimpleText(const std::u16string& AMetin);
  void Paint(TCanvas& C) override;

 private:
  std::u16string FMetin;
};

// Text on its parent, with no window of its own. With WordWrap the caption is
// broken at blanks (and at line breaks) to the label's width.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  bool WordWrap = false;
  void Paint(TCanvas& C) override;
  // The lines the caption is drawn as, for the label's width and font.
  std::vector<std::u16string> Satirlar(TCanvas& C) const;
};

// A push button drawn by this layer.
class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* AOwner);
  TModalResult ModalResult = mrNone;
  bool Default = false;  // Enter clicks it
  bool Cancel = false;   // Escape clicks it
  void Paint(TCanvas& C) override;
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState AShift) override;
  void KeyPress(char16_t& Key) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DoEnter() override { Invalidate(), TWinControl::DoEnter(); }
  void DoExit() override { Invalidate(), TWinControl::DoExit(); }

 private:
  bool FUstunde = false;
};

// A check box drawn by this layer: a click or Space flips Checked, then OnClick.
class TCheckBox : public TCustomControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  bool Checked() const { return FSecili; }
  void SetChecked(bool AChecked);
  void Paint(TCanvas& C) override;
  void Click() override;
  void KeyPress(char16_t& Key) override;

 private:
  bool FSecili = false;
};

// Shortcut labels: a key code plus modifier bits.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut KisayolYap(uint16_t ATus, TShiftState AShift);
std::u16string KisayolYazisi(TShortCut AKisayol);  // "Ctrl+Shift+T", "" for none

// One entry of a menu, and the parent of its submenu's entries (which it owns).
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  std::u16string Caption;  // "-" makes a separator
  TShortCut ShortCut = 0;  // only labels the entry
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  std::function<void()> OnClick;

  int Count() const { return int(FOgeler.size()); }
  TMenuItem* Items(int i) const { return FOgeler[size_t(i)]; }
  TMenuItem* Parent() const { return FUst; }
  // Appends AItem (taking it from its earlier parent) and owns it.
  void Add(TMenuItem* AItem);
  void Insert(int AIndex, TMenuItem* AItem);
  void Delete(int AIndex);  // frees the entry
  void Clear();             // frees every entry
  int IndexOf(const TMenuItem* AItem) const;
  // Makes and appends an entry from the four values the menus are built from.
  TMenuItem* Ekle(const std::u16string& ACaption, TShortCut AShortCut, intptr_t ATag,
                  std::function<void()> AOnClick);
  bool AyiriciMi() const { return Caption == u"-"; }
  virtual void Click();

 private:
  void Cikar(TMenuItem* AItem);
  TMenuItem* FUst = nullptr;
  std::vector<TMenuItem*> FOgeler;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  TMenuItem* Items() const { return FKok; }
  // Raised first, so the entries can be made up; then the menu shows at the
  // screen point and returns once it is closed, after the chosen entry's click.
  std::function<void()> OnPopup;
  void Popup(int X, int Y);

 private:
  TMenuItem* FKok;
};

}  // namespace zemin
