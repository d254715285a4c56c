// The way back from the native window: the portable half. A backend turns its
// messages into TOlay and calls YerelOlay; what happens then (which control gets
// the mouse, enter and leave, capture of children without a window, clicks,
// key preview, focus bookkeeping) is the same on every backend.
#include <algorithm>
#include <utility>

#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/uygulama.h"
#include "zemin/arac/yerel.h"

namespace zemin {

namespace {
// The control that last reported gaining the focus, or null. YerelOlay changes it as focus events
// arrive, and OdagiUnut clears it for a control that must be forgotten. SetFocus does not write
// it, so Focused stays false until the native window has reported the focus.
TWinControl* gOdak = nullptr;

// The search starts at c itself, so a form passed in finds itself. A control whose parent chain
// holds no form gives null, which callers must test.
TForm* FormuBul(TControl* c) {
  for (; c; c = c->Parent())
    if (auto* f = dynamic_cast<TForm*>(c)) return f;
  return nullptr;
}

// Paints one control with its own colours, pen and font, putting the canvas's
// state back afterwards.
struct TDurumSakla {
  TCanvas& C;
  TPen P;
  TBrush B;
  TFont F;
  // Takes the control by reference for reading but keeps just the canvas, so the destructor can
  // run after a paint handler has freed the control. The canvas has to outlive this object. A
  // control with clNone still gets a solid white brush to start from.
  TDurumSakla(TCanvas& AC, const TControl& k) : C(AC), P(AC.Pen), B(AC.Brush), F(AC.Font) {
    C.Pen = TPen{};
    C.Brush = {k.Color() == clNone ? clWhite : k.Color(), TBrushStyle::bsSolid};
    C.Font = k.Font();
  }
  ~TDurumSakla() {
    C.Pen = P;
    C.Brush = B;
    C.Font = F;
  }
};

// The shown, enabled button of the form marked Default (AEnter) or Cancel.
TButton* DiyalogDugmesi(TWinControl* w, bool AEnter) {
  // Depth-first from back to front, so the first match in tree order wins. A hidden or disabled
  // container is skipped with its whole subtree, whatever its children's own flags say.
  for (TControl* c : w->Controls()) {
    if (!c->Visible() || !c->Enabled()) continue;
    if (auto* b = dynamic_cast<TButton*>(c); b && (AEnter ? b->Default : b->Cancel)) return b;
    if (auto* a = dynamic_cast<TWinControl*>(c))
      if (TButton* b = DiyalogDugmesi(a, AEnter)) return b;
  }
  return nullptr;
}

// The form's tab stops that can take the focus, in the order of the control tree.
void SekmeDuraklari(TWinControl* w, std::vector<TWinControl*>& ADuraklar) {
  for (TControl* c : w->Controls())
    if (auto* a = dynamic_cast<TWinControl*>(c); a && a->Visible() && a->Enabled()) {
      // A container goes in ahead of its own children, and is descended into even when it is not a
      // tab stop itself.
      if (a->TabStop) ADuraklar.push_back(a);
      SekmeDuraklari(a, ADuraklar);
    }
}

bool SekmeyleGec(TForm* f, TWinControl* AOdak, bool AGeri) {
  std::vector<TWinControl*> d;
  SekmeDuraklari(f, d);
  if (d.empty()) return false;
  auto it = std::find(d.begin(), d.end(), AOdak);
  // When AOdak is not in the list, i is chosen so that the step below lands on an end. With three
  // stops, forward starts at 2 and goes to (2 + 1) % 3 = 0, the first; backward starts at 0 and
  // goes to (0 + 2) % 3 = 2, the last. The same modulo wraps round from a real position.
  size_t n = d.size(), i = it == d.end() ? (AGeri ? 0 : n - 1) : size_t(it - d.begin());
  TWinControl* sonraki = d[AGeri ? (i + n - 1) % n : (i + 1) % n];
  // The sole stop already has the focus. True still makes the caller swallow the Tab, while an
  // empty list returns false and leaves the key alone.
  if (sonraki == AOdak) return true;
  sonraki->SetFocus();
  if (auto* e = dynamic_cast<TEdit*>(sonraki)) e->SelectAll();  // as the platform's dialogs do
  return true;
}

bool DiyalogTusu(TForm* f, bool AEnter) {
  TButton* b = DiyalogDugmesi(f, AEnter);
  if (!b) return false;
  // The click handler may free the form and the button, so neither is touched after this call.
  b->Click();
  return true;
}
}  // namespace

std::weak_ptr<void> TComponent::Canlilik() {
  // Made on the first request. Callers get weak pointers, which do not keep the marker alive, so
  // it goes with the component.
  if (!FCanli) FCanli = std::make_shared<char>();
  return FCanli;
}

// --- TControl: properties and default event answers ------------------------------

void TControl::SetColor(TColor AColor) {
  if (AColor == FColor) return;
  FColor = AColor;
  ColorChanged();
}

void TControl::SetFont(const TFont& AFont) {
  // Cleared even when the font turns out equal, so a later change of the parent's font no longer
  // reaches this control.
  ParentFont = false;
  YaziTipiDevral(AFont);
}

void TControl::YaziTipiDevral(const TFont& AFont) {
  // An unchanged font ends the descent here, so the children are not visited. Further down, a
  // child with ParentFont off keeps its own font and shields its subtree. ParentFont itself is
  // left as it is on this path.
  if (AFont == FFont) return;
  FFont = AFont;
  FontChanged();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* c : w->Controls())
      if (c->ParentFont) c->YaziTipiDevral(FFont);
}

void TControl::SetEnabled(bool AEnabled) {
  if (AEnabled == FEnabled) return;
  FEnabled = AEnabled;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Pencere())
    yerel::PencereEtkin(w->Pencere(), FEnabled);
  Invalidate();
}

void TControl::ParentInvalidate() {
  // The whole parent is repainted rather than FBounds: after a move the place the control left
  // needs painting too, and while FVisible is false Invalidate would ask for nothing.
  if (FParent) FParent->Invalidate();
}

void TControl::Invalidate() {
  // FBounds is in the parent's client coordinates, which is what InvalidateRect expects there.
  if (FParent && FVisible) FParent->InvalidateRect(FBounds);
}

TPoint TControl::ClientToScreen(TPoint P) const {
  // The nearest control up the chain that has a native window supplies the screen origin; those
  // below it add their Left and Top. A graphic child at (30, 10) in a window whose client origin
  // is (200, 100) maps (0, 0) to (230, 110). With no window at all the offsets are simply summed
  // up to the root.
  if (auto* w = dynamic_cast<const TWinControl*>(this); w && w->Pencere()) {
    TPoint o = yerel::PencereIstemciKonumu(w->Pencere());
    return {o.X + P.X, o.Y + P.Y};
  }
  if (FParent) return FParent->ClientToScreen({P.X + Left(), P.Y + Top()});
  return {P.X + Left(), P.Y + Top()};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  // The mapping is a pure shift, so subtracting the screen position of the client origin reverses
  // it.
  TPoint o = ClientToScreen({0, 0});
  return {P.X - o.X, P.Y - o.Y};
}

TCanvas& TControl::Canvas() {
  // FBoyanan is set just for the duration of a paint, by PaintWindow or PaintTo. The measuring
  // canvas is kept between calls, so its font is set again each time in case the control's font
  // has changed since.
  if (FBoyanan) return *FBoyanan;
  if (!FOlcu) FOlcu = yerel::OlcuTuvali();
  FOlcu->Font = FFont;
  return *FOlcu;
}

void TControl::BoyutDegistiyse(const TRect& AEski) {
  // A move that keeps the size does not raise Resize.
  if (AEski.Width() != FBounds.Width() || AEski.Height() != FBounds.Height()) Resize();
}

void TControl::Paint(TCanvas& C) {
  if (OnPaint) OnPaint(C);
}
void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(AButton, AShift, X, Y);
}
void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(AButton, AShift, X, Y);
}
void TControl::MouseMove(TShiftState AShift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(AShift, X, Y);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}
void TControl::Click() {
  if (OnClick) OnClick();
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick();
}
void TControl::Resize() {
  if (OnResize) OnResize();
}

// --- TWinControl: the entry ---------------------------------------------------------

void TWinControl::KeyDown(uint16_t& Key, TShiftState AShift) {
  if (OnKeyDown) OnKeyDown(Key, AShift);
}
void TWinControl::KeyUp(uint16_t& Key, TShiftState AShift) {
  if (OnKeyUp) OnKeyUp(Key, AShift);
}
void TWinControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(Key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter();
}
void TWinControl::DoExit() {
  if (OnExit) OnExit();
}
bool TWinControl::DoMouseWheel(TShiftState AShift, int ADelta, int X, int Y) {
  // Stays false when there is no handler, which lets YerelOlay offer the wheel to the parent.
  bool alindi = false;
  if (OnMouseWheel) OnMouseWheel(AShift, ADelta, X, Y, alindi);
  return alindi;
}

void TWinControl::Invalidate() {
  if (FPencere && Visible()) yerel::PencereGecersiz(FPencere, ClientRect());
}

void TWinControl::InvalidateRect(const TRect& R) {
  if (FPencere && Visible()) yerel::PencereGecersiz(FPencere, R);
}

void TWinControl::Update() {
  if (FPencere) yerel::PencereGuncelle(FPencere);
}

TControl* TWinControl::GrafikKontrolBul(int X, int Y) const {
  const std::vector<TControl*>& cocuklar = Controls();
  // The list runs back to front, so walking it in reverse finds the topmost child first. Disabled
  // children are passed over and the mouse reaches what lies behind them. Windowed children are
  // skipped because their own native windows report their events.
  for (auto it = cocuklar.rbegin(); it != cocuklar.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && c->Enabled() && !dynamic_cast<TWinControl*>(c) && c->BoundsRect().Icerir(X, Y))
      return c;
  }
  return nullptr;
}

void TWinControl::PaintWindow(TCanvas& C) {
  // Paint handlers may free this control. The marker is tested after each of them, before a member
  // is touched again.
  auto canli = Canlilik();
  {
    TDurumSakla s(C, *this);
    // A window without a colour of its own shows its parent's.
    TColor zemin = Color();
    // Takes the first colour found going up the parents. If they are all clNone, no background is
    // filled.
    for (TControl* p = Parent(); zemin == clNone && p; p = p->Parent()) zemin = p->Color();
    if (zemin != clNone) {
      // The fill must not change what Paint starts with: the brush that TDurumSakla set up is put
      // back afterwards.
      TBrush b = C.Brush;
      C.Brush = {zemin, TBrushStyle::bsSolid};
      C.FillRect(ClientRect());
      C.Brush = b;
    }
    FBoyanan = &C;
    Paint(C);
    if (canli.expired()) return;
    FBoyanan = nullptr;
  }
  // A copy: a child's paint must not change the list it is walked from, but if it
  // does, no freed child is painted.
  std::vector<TControl*> cocuklar = Controls();
  for (TControl* c : cocuklar) {
    // The pointer is compared with the live list before it is dereferenced, since an earlier
    // child's paint may have freed or removed this one.
    if (std::find(Controls().begin(), Controls().end(), c) == Controls().end()) continue;
    if (!c->Visible() || dynamic_cast<TWinControl*>(c)) continue;
    TRect b = c->BoundsRect();
    if (b.Width() <= 0 || b.Height() <= 0) continue;
    // Moves the origin to the child's corner and clips to its size, so the child paints from (0,
    // 0). It is paired with KirpmaBitir below, which runs before the test for this window's end so
    // that the clip is closed in that case too.
    C.KirpmaBaslat(b.Left, b.Top, {0, 0, b.Width(), b.Height()});
    {
      TDurumSakla s(C, *c);
      c->FBoyanan = &C;
      auto ck = c->Canlilik();
      c->Paint(C);
      if (!ck.expired()) c->FBoyanan = nullptr;
    }
    C.KirpmaBitir();
    if (canli.expired()) return;
  }
}

void TControl::PaintTo(TCanvas& C) {
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    w->PaintWindow(C);
    return;
  }
  TDurumSakla s(C, *this);
  // For a control without a window: it paints at C's present origin, with no background fill and
  // no clip set here.
  FBoyanan = &C;
  auto canli = Canlilik();
  Paint(C);
  if (!canli.expired()) FBoyanan = nullptr;
}

void TWinControl::FareyiUnut(TControl* c) {
  if (FFareYakalayan == c) FFareYakalayan = nullptr;
  // Falls back to the window, not to null. Null means the mouse is outside, and the next move
  // would then raise the window's MouseEnter a second time.
  if (FFareUstunde == c) FFareUstunde = this;
}

void TWinControl::FareHedefi(TControl* AHedef) {
  if (AHedef == FFareUstunde) return;
  auto canli = Canlilik();
  TControl* eski = FFareUstunde;
  // Stored before the handlers run, so an event that arrives from inside one sees the new target.
  // From outside onto a child, the window's MouseEnter comes first and then the child's; from one
  // child to another, the window hears nothing; from a child to outside, the child's MouseLeave
  // comes before the window's.
  FFareUstunde = AHedef;
  // Leave the child first, then the window itself when the mouse left it altogether.
  IpucuBitir();
  if (eski && eski != this) eski->MouseLeave();
  if (canli.expired()) return;
  if (!AHedef && eski) {
    MouseLeave();
    return;
  }
  if (AHedef && !eski) MouseEnter();
  // A handler may have freed the window or changed the target, for instance by removing the child.
  // AHedef is then merely compared, not called.
  if (canli.expired() || FFareUstunde != AHedef) return;
  if (AHedef && AHedef != this) AHedef->MouseEnter();
  if (!canli.expired() && FFareUstunde == AHedef && AHedef) IpucuBekle(AHedef);
}

void TWinControl::FareOlayi(TOlay& o) {
  auto canli = Canlilik();
  bool icinde = ClientRect().Icerir(o.X, o.Y);
  // Stays null when the point is outside the client area, which happens while a held button
  // captures the mouse. Inside it, the window itself stands in where no graphic child lies.
  TControl* altinda = icinde ? GrafikKontrolBul(o.X, o.Y) : nullptr;
  if (!altinda && icinde) altinda = this;
  auto yerel = [&](TControl* k) -> TPoint {
    if (k == this) return {o.X, o.Y};
    return {o.X - k->Left(), o.Y - k->Top()};
  };
  switch (o.Tur) {
    case TOlayTuru::FareHareket: {
      FareHedefi(altinda);
      if (canli.expired()) return;
      // Read from the members and not from altinda: the enter and leave handlers may have removed
      // that child, and FareyiUnut keeps these two up to date. A captured child goes on getting
      // moves while the mouse is over something else.
      TControl* hedef = FFareYakalayan ? FFareYakalayan : FFareUstunde;
      if (!hedef) hedef = this;  // captured by the window itself, outside it
      TPoint p = yerel(hedef);
      hedef->MouseMove(o.Shift, p.X, p.Y);
      break;
    }
    case TOlayTuru::FareBas: {
      FareHedefi(altinda);
      if (canli.expired()) return;
      // FareHedefi ends a tooltip when the target changes; a press on the control already under
      // the mouse has to end it here.
      IpucuBitir();
      FBasisOdakGetirdi = o.OdakGetirdi;
      if (TabStop && !Focused() && CanFocus()) {
        SetFocus();
        if (canli.expired()) return;
        // SetFocus may not succeed, so the flag records whether the focus really came. When this
        // branch is not taken, the value reported by the backend stands.
        FBasisOdakGetirdi = Focused();
      }
      TControl* hedef = altinda ? altinda : this;
      // Null stands for the window itself; just a graphic child is remembered.
      FFareYakalayan = hedef == this ? nullptr : hedef;
      FCiftBasis = (o.Shift & ssDouble) != 0;
      TPoint p = yerel(hedef);
      hedef->MouseDown(o.Dugme, o.Shift, p.X, p.Y);
      break;
    }
    case TOlayTuru::FareBirak: {
      TControl* hedef = FFareYakalayan ? FFareYakalayan : (altinda ? altinda : this);
      // Released before MouseUp runs, so events raised by its handler are no longer sent to this
      // child.
      FFareYakalayan = nullptr;
      // The second press of a double-click gives no Click on release, so down, up, DblClick, down,
      // up yields one Click and one DblClick.
      bool tik = o.Dugme == TMouseButton::mbLeft && !FCiftBasis;
      FCiftBasis = false;
      TPoint p = yerel(hedef);
      auto hk = hedef->Canlilik();
      hedef->MouseUp(o.Dugme, o.Shift, p.X, p.Y);
      if (hk.expired()) return;
      // A release outside the control the press began on gets MouseUp but no Click. For a child 20
      // wide at Left 50, releasing at X 75 gives p.X = 25, which is outside.
      if (tik && hedef->ClientRect().Icerir(p.X, p.Y)) hedef->Click();
      break;
    }
    case TOlayTuru::CiftTik:
      (altinda ? altinda : this)->DblClick();
      break;
    case TOlayTuru::FareAyrildi:
      FareHedefi(nullptr);
      break;
    default:
      break;
  }
}

void TWinControl::OdakOlayi(bool AAldi) {
  if (AAldi) {
    gOdak = this;
    for (TWinControl* p = this; p; p = p->Parent())
      if (auto* f = dynamic_cast<TForm*>(p)) {
        // The nearest form remembers the control so that Etkinlesti can give the focus back. A
        // form that takes the focus itself does not overwrite the memory, and losing the focus
        // does not clear it.
        if (f != this) f->FSonOdak = this;
        break;
      }
    DoEnter();
  } else {
    DoExit();
  }
}

void TWinControl::YerelOlay(TOlay& o) {
  auto canli = Canlilik();
  switch (o.Tur) {
    case TOlayTuru::Boya:
      if (o.Tuval) PaintWindow(*o.Tuval);
      break;
    case TOlayTuru::FareBas:
    case TOlayTuru::FareBirak:
    case TOlayTuru::FareHareket:
    case TOlayTuru::FareAyrildi:
    case TOlayTuru::CiftTik:
      // A disabled control still handles the leave, otherwise FFareUstunde would go on naming a
      // target after the mouse has gone.
      if (Enabled() || o.Tur == TOlayTuru::FareAyrildi) FareOlayi(o);
      break;
    case TOlayTuru::Teker:
      o.Islendi = DoMouseWheel(o.Shift, o.Teker, o.X, o.Y);
      if (!o.Islendi && !canli.expired() && Parent()) {
        // Not taken here: the parent sees it, at the same place in its own coordinates.
        o.X += Left();
        // A point (5, 8) in a child at (40, 20) becomes (45, 28) for the parent. The same event
        // object climbs the chain, so Islendi set by an ancestor reaches the backend.
        o.Y += Top();
        Parent()->YerelOlay(o);
      }
      break;
    case TOlayTuru::TusBas:
    case TOlayTuru::TusBirak: {
      // A form with KeyPreview sees its controls' keys first.
      TForm* f = FormuBul(this);
      uint16_t tus = o.Tus;
      // If the form sets tus to 0, the control does not see the key and the dialog and Tab steps
      // below do not match. A form that has the focus itself is excluded, as it would get the key
      // twice.
      if (f && f != this && f->KeyPreview) {
        auto fk = f->Canlilik();
        o.Tur == TOlayTuru::TusBas ? f->KeyDown(tus, o.Shift) : f->KeyUp(tus, o.Shift);
        if (canli.expired() || fk.expired()) return;
      }
      if (tus) o.Tur == TOlayTuru::TusBas ? KeyDown(tus, o.Shift) : KeyUp(tus, o.Shift);
      if (canli.expired()) return;
      // Enter and Escape that the control left alone go to the form's default and cancel buttons.
      if (o.Tur == TOlayTuru::TusBas && f && !o.Shift && (tus == vkReturn || tus == vkEscape) &&
          DiyalogTusu(f, tus == vkReturn))
        tus = 0;
      // Tab and Shift+Tab left alone move the focus to the next or the previous tab stop.
      if (o.Tur == TOlayTuru::TusBas && f && tus == vkTab && !(o.Shift & (ssCtrl | ssAlt)) &&
          SekmeyleGec(f, this, (o.Shift & ssShift) != 0))
        tus = 0;
      // After a default button's click the form may be gone; tus is 0 by then, so the Tab test
      // fails before using f. A handler that changes the key instead of clearing it passes the new
      // value back in Tus.
      o.Islendi = tus == 0;
      o.Tus = tus;
      break;
    }
    case TOlayTuru::Karakter: {
      TForm* f = FormuBul(this);
      char16_t k = o.Karakter;
      if (f && f != this && f->KeyPreview) {
        auto fk = f->Canlilik();
        f->KeyPress(k);
        if (canli.expired() || fk.expired()) return;
      }
      if (k) KeyPress(k);
      o.Islendi = k == 0;
      o.Karakter = k;
      break;
    }
    case TOlayTuru::OdakAldi:
      OdakOlayi(true);
      break;
    case TOlayTuru::OdakKaybetti:
      // Updated before DoExit, so an OnExit handler already sees where the focus is going. The
      // test keeps a newer holder in place if its gain was reported before this loss.
      if (gOdak == this) gOdak = o.Diger;
      OdakOlayi(false);
      break;
    case TOlayTuru::Etkin:
      if (auto* f = dynamic_cast<TForm*>(this)) f->Etkinlesti(o.Etkin);
      break;
    case TOlayTuru::Boyut:
      if (auto* f = dynamic_cast<TForm*>(this)) {
        // The normal bounds must be saved before YerelBoyutDegisti brings in the new ones. On
        // maximising, this keeps the last normal rectangle for RestoreBounds; further moves in the
        // maximised state leave it alone, and in the normal state it is refreshed below.
        if (o.Durum != f->FDurum && f->FDurum == TWindowState::wsNormal) f->FNormalSinir = f->BoundsRect();
        f->FDurum = o.Durum;
        f->YerelBoyutDegisti(o.Dis, o.IstemciG, o.IstemciY);
        if (f->FDurum == TWindowState::wsNormal) f->FNormalSinir = f->BoundsRect();
      }
      break;
    case TOlayTuru::Kapat:
      if (auto* f = dynamic_cast<TForm*>(this)) f->Close();
      break;
    case TOlayTuru::Degisti:
      if (auto* e = dynamic_cast<TEdit*>(this)) e->YerelMetin(o.Metin);
      break;
  }
}

// --- Tooltips ---------------------------------------------------------------------

namespace {
// The small window that shows a control's Hint under it.
class TIpucuPenceresi : public TCustomControl {
 public:
  TIpucuPenceresi() : TCustomControl(nullptr) {
    SetVisible(false);
    SetColor(Renk(0xFFFFE1));
    SetFont({u"Tahoma", 8, false, clBlack});
  }
  void Paint(TCanvas& C) override {
    C.Pen.Color = Renk(0x767676);
    C.Brush.Style = TBrushStyle::bsClear;
    C.Rectangle(0, 0, Width(), Height());
    C.TextOut(4, 2, Caption());
  }

 protected:
  TPencereTuru PencereTuru() const override { return TPencereTuru::Ipucu; }
};

// Waits half a second over a control with a tooltip, then shows it.
struct TIpucu {
  TIpucuPenceresi Pencere;
  TTimer Bekleme{nullptr};
  TControl* Kontrol = nullptr;
  std::weak_ptr<void> KontrolCanli;
  TIpucu() {
    // A TTimer starts out enabled, so it is stopped until IpucuBekle asks for a wait.
    Bekleme.SetEnabled(false);
    Bekleme.SetInterval(500);
    Bekleme.OnTimer = [this] { Goster(); };
  }
  void Goster() {
    // Makes the repeating timer fire once per wait.
    Bekleme.SetEnabled(false);
    // Kontrol is null once IpucuBitir has run; the marker covers a control that was freed while
    // the wait was on.
    if (!Kontrol || KontrolCanli.expired()) return;
    TCanvas& c = Pencere.Canvas();
    TSize s = c.TextExtent(Kontrol->Hint);
    TPoint p = Kontrol->ClientToScreen({0, Kontrol->Height() + 2});
    Pencere.SetCaption(Kontrol->Hint);
    // The extra 8 and 4 match the text offset of (4, 2) in Paint, leaving the same margin on both
    // sides: a 60 x 13 text gets a 68 x 17 window.
    Pencere.SetBounds(p.X, p.Y, s.cx + 8, s.cy + 4);
    Pencere.Show();
    Pencere.Invalidate();
  }
};
// Lets IpucuBitir and GorunenIpucu look for a tooltip without creating the window and timer.
TIpucu* gIpucu = nullptr;  // made on the first tooltip, lives as long as the program

TIpucu& Ipucu() {
  static TIpucu i;
  gIpucu = &i;
  return i;
}
}  // namespace

void TWinControl::IpucuBekle(TControl* AKontrol) {
  if (!AKontrol->ShowHint || AKontrol->Hint.empty()) return;
  TIpucu& i = Ipucu();
  i.Kontrol = AKontrol;
  i.KontrolCanli = AKontrol->Canlilik();
  // Off and on again, so that the half second counts from this control and not from an earlier
  // one.
  i.Bekleme.SetEnabled(false);
  i.Bekleme.SetEnabled(true);
}

void TWinControl::IpucuBitir() {
  // A null Kontrol means nothing is waiting or shown, so frequent calls from the mouse code cost
  // little.
  if (!gIpucu || !gIpucu->Kontrol) return;
  gIpucu->Kontrol = nullptr;
  gIpucu->Bekleme.SetEnabled(false);
  gIpucu->Pencere.Hide();
}

const std::u16string& TWinControl::GorunenIpucu() {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::u16string bos;
  return gIpucu && gIpucu->Pencere.Visible() ? gIpucu->Pencere.Caption() : bos;
}

// --- Anchors ----------------------------------------------------------------------

void TWinControl::AnkrajlariUygula() {
  TRect r = ClientRect();
  // At -1 no size has been recorded yet: the first call stores the client size and moves nothing.
  int dx = FAnkrajG < 0 ? 0 : r.Width() - FAnkrajG, dy = FAnkrajY < 0 ? 0 : r.Height() - FAnkrajY;
  FAnkrajG = r.Width();
  FAnkrajY = r.Height();
  if (!dx && !dy) return;
  for (TControl* c : Controls()) {
    // Children with an alignment are placed by the layout, not by their anchors.
    if (c->Align() != TAlign::alNone) continue;
    TRect b = c->BoundsRect();
    TAnchors a = c->Anchors;
    // With both edges anchored the child stretches, with the right alone it moves. When the client
    // grows from 400 to 450, dx is 50: a child at 10 to 390 becomes 10 to 440 with both, and one
    // at 300 to 390 becomes 350 to 440 with akRight alone. Without akRight it stays put.
    if (a & akRight) (a & akLeft) ? b.Right += dx : (b.Left += dx, b.Right += dx);
    if (a & akBottom) (a & akTop) ? b.Bottom += dy : (b.Top += dy, b.Bottom += dy);
    // Shrinking the parent by more than a stretched child's width would turn its rectangle inside
    // out; it stops at zero width.
    if (b.Right < b.Left) b.Right = b.Left;
    if (b.Bottom < b.Top) b.Bottom = b.Top;
    // The quiet form does not realign the parent, which is in the middle of placing its children
    // here.
    c->SetBoundsQuiet(b);
  }
}

// --- Focus ------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
  const TControl* c = this;
  for (; c; c = c->Parent()) {
    // A hidden or disabled ancestor blocks the focus as well. The form itself is tested before the
    // walk stops there, and a control outside a form cannot take the focus.
    if (!c->Visible() || !c->Enabled()) return false;
    if (dynamic_cast<const TForm*>(c)) return true;
  }
  return false;
}

bool TWinControl::Focused() const { return gOdak == this; }

void TWinControl::SetFocus() {
  HandleNeeded();
  if (FPencere) yerel::PencereOdakla(FPencere);
}

TWinControl* TWinControl::OdakKontrolu() { return gOdak; }

void TWinControl::OdagiUnut() {
  if (gOdak == this) gOdak = nullptr;
  // Walks the parent chain, so it has to run while the control is still attached to its parent.
  for (TWinControl* p = Parent(); p; p = p->Parent())
    if (p->FSonOdak == this) p->FSonOdak = nullptr;
}

// --- TForm ------------------------------------------------------------------------

TWinControl* TForm::ActiveControl() const { return FSonOdak; }

void TForm::Etkinlesti(bool AEtkin) {
  // A repeated report of the same state raises no second OnActivate or OnDeactivate.
  if (AEtkin == FEtkin) return;
  FEtkin = AEtkin;
  // OnActivate may free the form, so the marker is tested before FSonOdak is read.
  auto canli = Canlilik();
  if (AEtkin) {
    if (OnActivate) OnActivate();
    // The control that had the focus when the form was left gets it back.
    if (!canli.expired() && FSonOdak && FSonOdak->CanFocus() && !FSonOdak->Focused()) FSonOdak->SetFocus();
  } else if (OnDeactivate) {
    OnDeactivate();
  }
}

}  // namespace zemin
