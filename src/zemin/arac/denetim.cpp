/*
 * Implements the toolkit's basic controls, shortcut texts and menus. Apart from TEdit, which works
 * on a native edit window, the controls draw themselves in Paint, and their setters store a value
 * and ask for a repaint only when it changed. Input handlers call the base class as well, and the
 * order matters, because event handlers can read the control's state or even destroy it. Code that
 * goes on using an object after such a call therefore takes a Canlilik handle first and stops if
 * it has expired. Menu entries keep links both ways between parent and child, which the insert,
 * remove and destructor code must keep in step.
 */
#include "zemin/arac/denetim.h"

#include <algorithm>
#include <utility>

#include "zemin/arac/yerel.h"

namespace zemin {

namespace {
// The look of the drawn controls: the system's light theme.
const TColor kYuz = Renk(0xE1E1E1), kKenar = Renk(0xADADAD), kVurgu = Renk(0x0078D7),
             kUstunde = Renk(0xE5F1FB), kSoluk = Renk(0x6D6D6D), kCizgi = Renk(0xD7D7D7);

// y that centres the font's text in a band from ATop of height AH.
int Ortala(TCanvas& C, int ATop, int AH) { return ATop + (AH - C.TextHeight(u"A")) / 2; }

// The search starts with the control itself and gives null when no form is among its parents.
TForm* FormuBul(TControl* c) {
  for (; c; c = c->Parent())
    if (auto* f = dynamic_cast<TForm*>(c)) return f;
  return nullptr;
}
}  // namespace

// --- TEdit ------------------------------------------------------------------------

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  TabStop = true;
  Cursor = TCursor::crIBeam;
  SetBounds(0, 0, 121, 23);
}

void TEdit::SelectAll() {
  // The selection belongs to the window and is not stored in the control, so a window is needed
  // before it can be set.
  HandleNeeded();
  if (Pencere()) yerel::DuzenleSecimAta(Pencere(), 0, int(Text().size()));
}

int TEdit::SelStart() const {
  // Without a window both the start and the length read as 0.
  int b = 0, u = 0;
  if (Pencere()) yerel::DuzenleSecim(Pencere(), b, u);
  return b;
}

int TEdit::SelLength() const {
  int b = 0, u = 0;
  if (Pencere()) yerel::DuzenleSecim(Pencere(), b, u);
  return u;
}

void TEdit::KeyDown(uint16_t& Key, TShiftState AShift) {
  TWinControl::KeyDown(Key, AShift);
  // Exactly Ctrl must be held: Ctrl+Shift+A and Ctrl+Alt+A pass through. The test follows the base
  // call, so a key cleared there is not handled again, and clearing it here tells the caller that
  // it was used.
  if (Key == 'A' && (AShift & (ssShift | ssCtrl | ssAlt)) == ssCtrl) {
    SelectAll();
    Key = 0;
  }
}

void TEdit::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  // Decided at the press and acted on at the release, because only then is it known whether the
  // user dragged out a selection. A double click or another button leaves it false.
  FTikSecimi = TiklayincaTumunuSec && AButton == TMouseButton::mbLeft && !(AShift & ssDouble) &&
               BasisOdakGetirdi();
  TWinControl::MouseDown(AButton, AShift, X, Y);
}

void TEdit::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  // The flag is taken and cleared only by a left release; releasing another button in between
  // leaves it waiting.
  const bool sec = AButton == TMouseButton::mbLeft && std::exchange(FTikSecimi, false);
  // A handler run by the base call may destroy the edit, so the handle is checked before the
  // selection is read.
  auto canli = Canlilik();
  TWinControl::MouseUp(AButton, AShift, X, Y);
  // A drag that chose part of the text keeps its choice.
  if (sec && !canli.expired() && SelLength() == 0) SelectAll();
}

// Text set by the program reaches OnChange this way. Text coming from the window goes through
// YerelMetin, which drops what is already held, so one change is not announced twice.
void TEdit::CaptionChanged() {
  TWinControl::CaptionChanged();
  Change();
}

void TEdit::FontChanged() {
  if (Pencere()) yerel::PencereYaziTipi(Pencere(), Font());
}

void TEdit::Change() {
  if (OnChange) OnChange();
}

void TEdit::YerelMetin(const std::u16string& AMetin) {
  // The program's own change came back from the window: already told.
  if (AMetin == Text()) return;
  SetCaptionQuiet(AMetin);
  Change();
}

// --- TListBox ---------------------------------------------------------------------

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  TabStop = true;
  SetBounds(0, 0, 121, 97);
}

void TListBox::Boya() {
  // Between the start and the end of an update nothing is repainted; EndUpdate then asks for one
  // repaint covering the changes.
  if (!FGuncelleme) Invalidate();
}

void TListBox::Add(const std::u16string& ASatir) {
  FSatirlar.push_back(ASatir);
  Boya();
}

void TListBox::Clear() {
  FSatirlar.clear();
  FSecili = -1;
  FUst = 0;
  Boya();
}

void TListBox::EndUpdate() {
  // Updates nest, and only the outermost end repaints. A surplus call at zero does nothing, so the
  // counter never goes negative here.
  if (FGuncelleme > 0 && --FGuncelleme == 0) Invalidate();
}

// Counts whole rows inside the one-pixel border: a height of 97 with rows of 20 gives 95 / 20 = 4.
// The result is at least 1, so the scrolling sums still work in a list lower than one row.
int TListBox::GorunenSatir() const { return std::max(1, (Height() - 2) / std::max(1, FSatirYuksekligi)); }

void TListBox::SetItemIndex(int AIndex) {
  // An index out of range clears the selection instead of being moved to the nearest row.
  if (AIndex < 0 || AIndex >= Count()) AIndex = -1;
  if (AIndex == FSecili) return;
  FSecili = AIndex;
  // The selected row is brought into view.
  if (FSecili >= 0 && FSecili < FUst) FUst = FSecili;
  // Scrolls just far enough to make the row the last whole one: with 4 visible rows, selecting row
  // 6 from top row 0 gives 6 - 4 + 1 = 3, showing rows 3 to 6.
  if (FSecili >= FUst + GorunenSatir()) FUst = FSecili - GorunenSatir() + 1;
  Boya();
}

void TListBox::SetItemHeight(int AHeight) {
  // The floor of 1 protects ItemAtPos, which divides by the row height, and Paint, whose loop
  // advances by it.
  AHeight = std::max(1, AHeight);
  if (AHeight == FSatirYuksekligi) return;
  FSatirYuksekligi = AHeight;
  Boya();
}

void TListBox::SetTopIndex(int AIndex) {
  // The last allowed top row leaves the view full: 10 rows with 4 visible stop at 6. When the rows
  // all fit, the top stays 0.
  AIndex = std::clamp(AIndex, 0, std::max(0, Count() - GorunenSatir()));
  if (AIndex == FUst) return;
  FUst = AIndex;
  Boya();
}

int TListBox::ItemAtPos(int X, int Y) const {
  if (X < 1 || X >= Width() - 1 || Y < 1 || Y >= Height() - 1) return -1;
  // With rows of 20 and top row 3, Y = 45 gives 3 + 44 / 20 = 5. A row cut off at the bottom edge
  // counts too, as Paint draws it.
  int i = FUst + (Y - 1) / FSatirYuksekligi;
  return i < Count() ? i : -1;
}

void TListBox::Paint(TCanvas& C) {
  C.Pen.Color = Renk(0x828790);
  C.Brush.Style = TBrushStyle::bsClear;
  C.Rectangle(0, 0, Width(), Height());
  int alt = Height() - 1;
  for (int i = FUst, y = 1; i < Count() && y < alt; ++i, y += FSatirYuksekligi) {
    bool secili = i == FSecili;
    C.Brush = {secili ? kVurgu : Color(), TBrushStyle::bsSolid};
    // The fill is cut at the inner edge so that a partly visible last row does not paint over the
    // border.
    C.FillRect({1, y, Width() - 1, std::min(alt, y + FSatirYuksekligi)});
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font.Color = secili ? clWhite : Font().Color;
    C.TextOut(4, Ortala(C, y, FSatirYuksekligi), FSatirlar[size_t(i)]);
  }
}

void TListBox::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  FTiklandi = false;
  if (AButton == TMouseButton::mbLeft) {
    int i = ItemAtPos(X, Y);
    if (i >= 0) {
      // The selection moves before the base class is called, so a mouse handler already sees the
      // new row.
      SetItemIndex(i);
      FTiklandi = true;
    }
  }
  TCustomControl::MouseDown(AButton, AShift, X, Y);
}

void TListBox::Click() {
  // Only a click that picked a row is the list's click.
  if (std::exchange(FTiklandi, false)) TCustomControl::Click();
}

void TListBox::KeyDown(uint16_t& Key, TShiftState AShift) {
  TCustomControl::KeyDown(Key, AShift);
  if (Key == vkUp && FSecili > 0) {
    SetItemIndex(FSecili - 1);
  } else if (Key == vkDown && FSecili < Count() - 1) {
    SetItemIndex(FSecili + 1);
  }
}

bool TListBox::DoMouseWheel(TShiftState AShift, int ADelta, int X, int Y) {
  if (TCustomControl::DoMouseWheel(AShift, ADelta, X, Y)) return true;
  // The division comes first, so scrolling goes by whole notches of 120, three rows each: a delta
  // of 240 moves the view up six rows.
  SetTopIndex(FUst - ADelta / 120 * 3);
  // The wheel counts as handled even when the list is already at its end.
  return true;
}

// --- TSplitter --------------------------------------------------------------------

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(TAlign::alLeft);
  Cursor = TCursor::crHSplit;
}

void TSplitter::Paint(TCanvas& C) {
  if (Color() == clNone) return;
  C.Brush = {Color(), TBrushStyle::bsSolid};
  C.FillRect(ClientRect());
}

// The shown control on the same side whose edge touches the splitter.
TControl* TSplitter::Komsu() const {
  if (!Parent()) return nullptr;
  for (TControl* c : Parent()->Controls()) {
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    switch (Align()) {
      case TAlign::alLeft:
        // The edges must match exactly: a left-aligned control at 0 with width 200 has its right
        // edge at 200 and belongs to a splitter whose Left is 200.
        if (c->BoundsRect().Right == Left()) return c;
        break;
      case TAlign::alRight:
        if (c->BoundsRect().Left == BoundsRect().Right) return c;
        break;
      case TAlign::alTop:
        if (c->BoundsRect().Bottom == Top()) return c;
        break;
      case TAlign::alBottom:
        if (c->Top() == BoundsRect().Bottom) return c;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  TGraphicControl::MouseDown(AButton, AShift, X, Y);
  TControl* k = Komsu();
  if (AButton != TMouseButton::mbLeft || !k) return;
  bool yatay = Align() == TAlign::alLeft || Align() == TAlign::alRight;
  FSurukleniyor = true;
  // Positions in the parent's coordinates, which do not move with the splitter.
  FBaslangic = yatay ? X + Left() : Y + Top();
  // The drag is measured from this starting size, not from the previous move, so steps lost to the
  // limits do not add up: bringing the pointer back restores the size.
  FIlkBoy = yatay ? k->Width() : k->Height();
}

void TSplitter::MouseMove(TShiftState AShift, int X, int Y) {
  TGraphicControl::MouseMove(AShift, X, Y);
  if (!FSurukleniyor || !(AShift & ssLeft)) return;
  TControl* k = Komsu();
  if (!k || !Parent()) return;
  bool yatay = Align() == TAlign::alLeft || Align() == TAlign::alRight;
  int fark = (yatay ? X + Left() : Y + Top()) - FBaslangic;
  // A neighbour on the right or bottom grows when the pointer moves towards smaller coordinates.
  // From 500 to 470 the difference is -30, turned into 30, so a width of 200 becomes 230.
  if (Align() == TAlign::alRight || Align() == TAlign::alBottom) fark = -fark;
  // Not below MinSize, and no wider than leaves MinSize for what fills the rest.
  TRect ic = Parent()->ClientRect();
  int enFazla = (yatay ? ic.Width() - Width() : ic.Height() - Height()) - MinSize;
  // std::clamp needs an upper bound no lower than the lower one. In a parent too small for both
  // sides enFazla falls below MinSize, and the inner max then settles the size at MinSize.
  int boy = std::clamp(FIlkBoy + fark, MinSize, std::max(MinSize, enFazla));
  if (yatay)
    k->SetBounds(k->Left(), k->Top(), boy, k->Height());
  else
    k->SetBounds(k->Left(), k->Top(), k->Width(), boy);
  // Called on every move of a drag, not once at its end, and after the neighbour has its new size.
  if (OnMoved) OnMoved();
}

void TSplitter::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  // Ended before the base call, so that a handler run from it no longer finds a drag in progress.
  FSurukleniyor = false;
  TGraphicControl::MouseUp(AButton, AShift, X, Y);
}

// --- TStatusBar -------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(Renk(0xF0F0F0));
  SetBounds(0, 0, 200, 22);
  SetAlign(TAlign::alBottom);
}

void TStatusBar::SetSimpleText(const std::u16string& AMetin) {
  if (AMetin == FMetin) return;
  FMetin = AMetin;
  Invalidate();
}

void TStatusBar::Paint(TCanvas& C) {
  C.Pen.Color = kCizgi;
  C.MoveTo(0, 0);
  C.LineTo(Width(), 0);
  C.Brush.Style = TBrushStyle::bsClear;
  // The text is centred below the one-pixel line at the top, hence the band from 1 with a height
  // one less.
  C.TextOut(4, Ortala(C, 1, Height() - 1), FMetin);
}

// --- TLabel -----------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 17); }

// Gives the lines as Paint draws them. An empty caption gives one empty line, and a line break at
// the very end adds an empty last line.
std::vector<std::u16string> TLabel::Satirlar(TCanvas& C) const {
  std::vector<std::u16string> satirlar;
  const std::u16string& m = Caption();
  size_t bas = 0;
  for (;;) {
    size_t son = m.find_first_of(u"\r\n", bas);
    std::u16string_view paragraf(m.data() + bas, (son == std::u16string::npos ? m.size() : son) - bas);
    if (!WordWrap) {
      satirlar.emplace_back(paragraf);
    } else {
      // Words go on the line while they fit; a word wider than the label stands alone.
      std::u16string satir;
      size_t i = 0;
      // The bound is inclusive so that the empty word after a trailing space is seen: "a " keeps
      // its space. A start equal to the length is valid for substr.
      while (i <= paragraf.size()) {
        size_t bosluk = paragraf.find(u' ', i);
        if (bosluk == std::u16string_view::npos) bosluk = paragraf.size();
        std::u16string_view kelime = paragraf.substr(i, bosluk - i);
        std::u16string aday = satir.empty() ? std::u16string(kelime) : satir + u" " + std::u16string(kelime);
        // Without the test for an empty line, a first word wider than the label would put a blank
        // line before itself.
        if (!satir.empty() && C.TextWidth(aday) > Width()) {
          satirlar.push_back(satir);
          satir = std::u16string(kelime);
        } else {
          satir = std::move(aday);
        }
        i = bosluk + 1;
      }
      satirlar.push_back(satir);
    }
    if (son == std::u16string::npos) break;
    // CR LF counts as one break. For a CR at the very end compare sees a single character, finds
    // no match, and the step is 1.
    bas = son + (m.compare(son, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return satirlar;
}

void TLabel::Paint(TCanvas& C) {
  if (Color() != clNone) C.FillRect(ClientRect());
  C.Brush.Style = TBrushStyle::bsClear;
  if (!Enabled()) C.Font.Color = kSoluk;
  int y = 0, h = C.TextHeight(u"A");
  for (const std::u16string& s : Satirlar(C)) {
    // Lines that would start below the label are not drawn; one that starts inside it is drawn
    // even if it does not fit whole.
    if (y >= Height()) break;
    C.TextOut(0, y, s);
    y += h;
  }
}

// --- TButton ----------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  TabStop = true;
  SetBounds(0, 0, 75, 25);
  SetColor(kYuz);
}

void TButton::Paint(TCanvas& C) {
  bool vurgulu = Enabled() && (FUstunde || Focused() || Default);
  C.Brush = {Enabled() && FUstunde ? kUstunde : Color(), TBrushStyle::bsSolid};
  // Focus and the default button widen the frame to 2, while the pointer resting on the button
  // changes only the colours.
  C.Pen = {vurgulu ? kVurgu : kKenar, Focused() || Default ? 2 : 1, TPenStyle::psSolid};
  C.Rectangle(0, 0, Width(), Height());
  C.Brush.Style = TBrushStyle::bsClear;
  if (!Enabled()) C.Font.Color = kSoluk;
  TSize s = C.TextExtent(Caption());
  C.TextOut((Width() - s.cx) / 2, (Height() - s.cy) / 2, Caption());
}

void TButton::Click() {
  auto canli = Canlilik();
  TCustomControl::Click();
  // The handler may have destroyed the button, so the handle is checked before ModalResult is
  // read. As it is read only now, a handler can set it to mrNone to keep the form from getting a
  // result.
  if (canli.expired() || ModalResult == mrNone) return;
  if (TForm* f = FormuBul(this)) f->SetModalResult(ModalResult);
}

void TButton::KeyDown(uint16_t& Key, TShiftState AShift) {
  TCustomControl::KeyDown(Key, AShift);
  // Enter on a focused button is its own click, whatever the default button is.
  if (Key == vkReturn) {
    // Cleared so that the caller sees the key as used. Nothing of the button is touched after
    // Click, whose handler may destroy it.
    Key = 0;
    Click();
  }
}

void TButton::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  // Space arrives as a character and Enter as a key code, so the two are handled in different
  // methods and one press does not click twice.
  if (Key == u' ') {
    Key = 0;
    Click();
  }
}

void TButton::MouseEnter() {
  FUstunde = true;
  Invalidate();
  TCustomControl::MouseEnter();
}

void TButton::MouseLeave() {
  FUstunde = false;
  Invalidate();
  TCustomControl::MouseLeave();
}

// --- TCheckBox --------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomControl(AOwner) {
  TabStop = true;
  SetBounds(0, 0, 97, 17);
  SetColor(clNone);
}

void TCheckBox::SetChecked(bool AChecked) {
  // Setting the state from the program only repaints; Click is not raised.
  if (AChecked == FSecili) return;
  FSecili = AChecked;
  Invalidate();
}

void TCheckBox::Paint(TCanvas& C) {
  // Centres the 13-pixel box: a height of 17 gives (17 - 13) / 2 = 2. The tick's points are
  // offsets from this y.
  int y = (Height() - 13) / 2;
  C.Pen.Color = Enabled() ? Renk(0x333333) : kSoluk;
  C.Brush = {clWhite, TBrushStyle::bsSolid};
  C.Rectangle(0, y, 13, y + 13);
  if (FSecili) {
    C.Pen = {Enabled() ? kVurgu : kSoluk, 2, TPenStyle::psSolid};
    C.MoveTo(3, y + 6);
    C.LineTo(5, y + 9);
    C.LineTo(10, y + 3);
  }
  C.Brush.Style = TBrushStyle::bsClear;
  if (!Enabled()) C.Font.Color = kSoluk;
  C.TextOut(18, Ortala(C, 0, Height()), Caption());
}

void TCheckBox::Click() {
  // The state flips before the base call, so a click handler reads the new value.
  SetChecked(!FSecili);
  TCustomControl::Click();
}

void TCheckBox::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == u' ') {
    Key = 0;
    Click();
  }
}

// --- Shortcuts --------------------------------------------------------------------

TShortCut KisayolYap(uint16_t ATus, TShiftState AShift) {
  // The key takes the low byte, which is where KisayolYazisi reads it back; the modifier flags are
  // added to it.
  TShortCut k = ATus & 0xFF;
  if (AShift & ssShift) k |= scShift;
  if (AShift & ssCtrl) k |= scCtrl;
  if (AShift & ssAlt) k |= scAlt;
  return k;
}

std::u16string KisayolYazisi(TShortCut AKisayol) {
  uint16_t t = AKisayol & 0xFF;
  // Modifiers without a key give no text at all.
  if (!t) return u"";
  std::u16string ad;
  if ((t >= '0' && t <= '9') || (t >= 'A' && t <= 'Z')) {
    // The codes of digits and capital letters are their own characters, so the code can be used as
    // the text.
    ad = std::u16string(1, char16_t(t));
  } else if (t >= 112 && t <= 123) {
    // The digit is the key's number modulo 10, with a "1" before it from F10 on: 120 gives "F9",
    // 121 gives "F" + "1" + "0", and 123 gives "F12".
    ad = u"F" + std::u16string(t >= 121 ? u"1" : u"") + char16_t(u'0' + (t - 111) % 10);
  } else if (t >= 96 && t <= 105) {
    ad = u"Num " + std::u16string(1, char16_t(u'0' + t - 96));
  } else {
    switch (t) {
      case vkBack:
        ad = u"BkSp";
        break;
      case vkTab:
        ad = u"Tab";
        break;
      case vkReturn:
        ad = u"Enter";
        break;
      case vkEscape:
        ad = u"Esc";
        break;
      case vkSpace:
        ad = u"Space";
        break;
      case vkPrior:
        ad = u"PgUp";
        break;
      case vkNext:
        ad = u"PgDn";
        break;
      case vkEnd:
        ad = u"End";
        break;
      case vkHome:
        ad = u"Home";
        break;
      case vkLeft:
        ad = u"Left";
        break;
      case vkUp:
        ad = u"Up";
        break;
      case vkRight:
        ad = u"Right";
        break;
      case vkDown:
        ad = u"Down";
        break;
      case vkDelete:
        ad = u"Del";
        break;
      case 107:
        ad = u"Num +";
        break;
      case 109:
        ad = u"Num -";
        break;
      case 187:
        ad = u"+";
        break;
      case 189:
        ad = u"-";
        break;
      default:
        // Keys without a name show their code in three digits: 44 becomes "#044".
        ad = u"#" + std::u16string(1, char16_t(u'0' + t / 100)) + char16_t(u'0' + t / 10 % 10) +
             char16_t(u'0' + t % 10);
    }
  }
  std::u16string s;
  if (AKisayol & scShift) s += u"Shift+";
  if (AKisayol & scCtrl) s += u"Ctrl+";
  if (AKisayol & scAlt) s += u"Alt+";
  return s + ad;
}

// --- Menus ------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Entries owned elsewhere live on without us; our own go with TComponent.
  for (TMenuItem* o : FOgeler) o->FUst = nullptr;
  // With its children's parent links cleared first, a child destroyed later by TComponent does not
  // call back into this half-destroyed entry.
  FOgeler.clear();
  if (FUst) FUst->Cikar(this);
}

void TMenuItem::Cikar(TMenuItem* AItem) {
  // An entry that is not in the list leaves the list alone. Only the links change here; the entry
  // is not freed.
  auto it = std::find(FOgeler.begin(), FOgeler.end(), AItem);
  if (it != FOgeler.end()) FOgeler.erase(it);
  AItem->FUst = nullptr;
}

void TMenuItem::Insert(int AIndex, TMenuItem* AItem) {
  if (!AItem || AItem == this) return;
  // Walks from this entry up to the root. Taking in one of its own ancestors would close a ring,
  // and this same walk would then never end.
  for (TMenuItem* u = this; u; u = u->FUst)
    if (u == AItem) return;  // an entry cannot hold its own parent
  if (AItem->FUst) AItem->FUst->Cikar(AItem);
  // Clamped after the entry has left its old parent, which may be this one: moving the first of
  // three entries to index 3 leaves two, so the index becomes 2. The entry's owner does not
  // change.
  AIndex = std::clamp(AIndex, 0, Count());
  FOgeler.insert(FOgeler.begin() + AIndex, AItem);
  AItem->FUst = this;
}

void TMenuItem::Add(TMenuItem* AItem) { Insert(Count(), AItem); }

void TMenuItem::Delete(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  // The destructor takes the entry out of FOgeler, so erasing it here as well would remove a
  // neighbour. The entry is freed whoever owns it.
  delete FOgeler[size_t(AIndex)];
}

// The loop ends because each destroyed entry removes itself from the list through its parent link.
void TMenuItem::Clear() {
  while (!FOgeler.empty()) delete FOgeler.back();
}

int TMenuItem::IndexOf(const TMenuItem* AItem) const {
  auto it = std::find(FOgeler.begin(), FOgeler.end(), AItem);
  return it == FOgeler.end() ? -1 : int(it - FOgeler.begin());
}

TMenuItem* TMenuItem::Ekle(const std::u16string& ACaption, TShortCut AShortCut, intptr_t ATag,
                           std::function<void()> AOnClick) {
  // The new entry is owned by this one and also listed in it, so the caller must not keep the
  // pointer beyond the parent's life.
  auto* o = new TMenuItem(this);
  o->Caption = ACaption;
  o->ShortCut = AShortCut;
  o->Tag = ATag;
  o->OnClick = std::move(AOnClick);
  Add(o);
  return o;
}

void TMenuItem::Click() {
  // A disabled entry ignores clicks made by the program too, not only those from an open menu.
  if (Enabled && OnClick) OnClick();
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FKok(new TMenuItem(this)) {}

void TPopupMenu::Popup(int X, int Y) {
  auto canli = Canlilik();
  // Runs before the menu is shown, so the handler can still build or change the entries. It may
  // also destroy the menu, hence the check after it and another after MenuAc.
  if (OnPopup) OnPopup();
  if (canli.expired()) return;
  TMenuItem* secilen = yerel::MenuAc(this, X, Y);
  if (!secilen || canli.expired()) return;
  secilen->Click();
}

}  // namespace zemin
