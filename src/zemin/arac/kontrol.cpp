/*
 * Keeps two trees: owners free the components made with them, while parents hold, lay out and free
 * the controls placed on them. A changed property is stored first, then passed through a virtual
 * hook such as BoundsChanged to the platform window, if there is one, and to the layout. Windows
 * are made from the parent down and destroyed from the children up. Child lists may hold null
 * holes, so FSira (a child's index) and FBosluk (the number of holes) must change together with
 * FControls. Forms and timers build on the same ownership.
 */
#include "zemin/arac/kontrol.h"

#include <algorithm>

#include "zemin/arac/ekran.h"
#include "zemin/arac/uygulama.h"
#include "zemin/arac/yerel.h"

namespace zemin {

namespace {
template <class T>
void Cikart(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Only a shown, aligned child changes the layout: a page area holding a thousand
// hidden tab panels is not laid out again for each one that comes or goes.
bool DuzeniEtkilerMi(const TControl* c) { return c->Visible() && c->Align() != TAlign::alNone; }
}  // namespace

// --- TComponent -----------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // Tell everyone who keeps a pointer to us, then free what we own, newest first.
  while (!FHaberdar.empty()) {
    // The link is cut on both sides before Notification runs, so the receiver holds no entry for
    // this object. The derived parts are already destroyed by now, so the pointer serves for
    // comparing, not for casting to a derived class.
    TComponent* c = FHaberdar.back();
    FHaberdar.pop_back();
    Cikart(c->FHaberdar, static_cast<TComponent*>(this));
    c->Notification(this);
  }
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner) FOwner->Birak(this);
}

// Called from the child's destructor; this is what shortens FComponents and lets the owner's
// deleting loop end.
void TComponent::Birak(TComponent* c) { Cikart(FComponents, c); }

// The link is kept on both sides, so whichever of the two dies first tells the other. Repeated
// calls add nothing.
void TComponent::FreeNotification(TComponent* AOther) {
  if (!AOther || AOther == this) return;
  if (std::find(FHaberdar.begin(), FHaberdar.end(), AOther) == FHaberdar.end()) {
    FHaberdar.push_back(AOther);
    AOther->FHaberdar.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AOther) {
  if (!AOther) return;
  Cikart(FHaberdar, AOther);
  Cikart(AOther->FHaberdar, static_cast<TComponent*>(this));
}

// --- TControl -------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (FParent) {
    // FParent is cleared before Cikar. The TWinControl part is gone here, so Cikar's cast finds no
    // window; ~TWinControl has already destroyed it.
    TWinControl* p = FParent;
    FParent = nullptr;
    p->Cikar(this);
  }
}

// Null takes the control off its parent. The old parent lets go first, because FSira can index one
// list at a time.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) {
    TWinControl* eski = FParent;
    FParent = nullptr;
    eski->Cikar(this);
  }
  FParent = AParent;
  if (FParent) {
    FParent->Ekle(this);
    if (ParentFont) YaziTipiDevral(FParent->Font());
  }
}

void TControl::SetAlign(TAlign A) {
  if (A == FAlign) return;
  FAlign = A;
  if (FParent) FParent->Realign();
}

// A negative size becomes 0: (10, 10, -5, 20) is stored as left 10, right 10, top 10, bottom 30.
// For an aligned control the parent then lays out again and may replace these bounds.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TRect r{ALeft, ATop, ALeft + std::max(0, AWidth), ATop + std::max(0, AHeight)};
  if (r == FBounds) return;
  TRect eski = FBounds;
  FBounds = r;
  BoundsChanged();
  if (FParent && FAlign != TAlign::alNone) FParent->Realign();
  BoyutDegistiyse(eski);
}

// For the layout itself: it leaves the parent's Realign alone, which would otherwise call itself
// through every aligned child it moves.
void TControl::SetBoundsQuiet(const TRect& R) {
  if (R == FBounds) return;
  TRect eski = FBounds;
  FBounds = R;
  BoundsChanged();
  BoyutDegistiyse(eski);
}

void TControl::SetVisible(bool AVisible) {
  if (AVisible == FVisible) return;
  FVisible = AVisible;
  VisibleChanged();
  if (FParent) FParent->Realign();
  GorunumDegisti();
}

namespace {
struct TGorunumDinleyicileri {
  uint64_t Son = 0;
  // True while a run waits in the queue; further changes join that run.
  bool Sirada = false;
  std::vector<std::pair<uint64_t, std::function<void()>>> Liste;
};
TGorunumDinleyicileri& Dinleyiciler() {
  static auto* d = new TGorunumDinleyicileri;  // never freed: a control may change as the program ends
  return *d;
}
}  // namespace

uint64_t GorunumDinle(std::function<void()> AOlay) {
  auto& d = Dinleyiciler();
  // Numbers start at 1 and are not reused, so 0 can stand for no listener.
  d.Liste.emplace_back(++d.Son, std::move(AOlay));
  return d.Son;
}

void GorunumBirak(uint64_t ANo) {
  std::erase_if(Dinleyiciler().Liste, [ANo](const auto& l) { return l.first == ANo; });
}

void GorunumDegisti() {
  auto& d = Dinleyiciler();
  if (d.Liste.empty() || d.Sirada) return;
  d.Sirada = true;
  Application().Queue([] {
    auto& d = Dinleyiciler();
    // Cleared before the listeners run, so a change made by one of them queues a new run.
    d.Sirada = false;
    // A listener may let go of itself or of another while they run.
    std::vector<uint64_t> nolar;
    for (const auto& l : d.Liste) nolar.push_back(l.first);
    for (uint64_t n : nolar) {
      // Looked up again by number, since an earlier listener may have removed this one. One added
      // during the run waits for the next.
      auto it = std::find_if(d.Liste.begin(), d.Liste.end(), [n](const auto& l) { return l.first == n; });
      if (it != d.Liste.end()) {
        // Called through a copy, because removing itself would destroy the stored function while
        // it runs.
        std::function<void()> f = it->second;
        f();
      }
    }
  });
}

void TControl::SetCaption(const std::u16string& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  CaptionChanged();
}

void TControl::BringToFront() {
  if (!FParent) return;
  TWinControl* p = FParent;
  if (FSira + 1 != p->FControls.size()) {
    // A hole is left so the other children's FSira stay valid: [A, B, C] with A brought forward
    // becomes [null, B, C, A], and A's index is 3.
    p->FControls[FSira] = nullptr;
    ++p->FBosluk;
    FSira = p->FControls.size();
    p->FControls.push_back(this);
    // Another place in the list may change the layout order of aligned children.
    if (DuzeniEtkilerMi(this)) p->Realign();
  }
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->FPencere) yerel::PencereOneGetir(w->FPencere);
}

// --- TWinControl ----------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Child controls go with their parent, owned or not; from the back, where a
  // removal shortens the list.
  while (!FControls.empty()) {
    // The child's destructor calls Cikar, which takes it out of this list; nothing is popped here.
    if (TControl* c = FControls.back())
      delete c;
    else {
      FControls.pop_back();
      --FBosluk;
    }
  }
  OdagiUnut();
  DestroyHandle();
}

// Packs the list first, so callers see no nulls. Adding or removing children while walking the
// returned reference changes it underfoot.
const std::vector<TControl*>& TWinControl::Controls() const {
  Sikistir();
  return FControls;
}

// Moves the children forward in order and renumbers them: [A, null, C] becomes [A, C], with C's
// FSira going from 2 to 1.
void TWinControl::Sikistir() const {
  if (!FBosluk) return;
  size_t n = 0;
  for (TControl* c : FControls)
    if (c) {
      c->FSira = n;
      FControls[n++] = c;
    }
  FControls.resize(n);
  FBosluk = 0;
}

void TWinControl::Ekle(TControl* c) {
  c->FSira = FControls.size();
  FControls.push_back(c);
  // A parent that already has a window gives the child one now; otherwise the child's is made
  // along with the parent's.
  if (auto* w = dynamic_cast<TWinControl*>(c); w && FPencere) w->HandleNeeded();
  if (DuzeniEtkilerMi(c)) Realign();
}

// Relies on c->FSira being right, which avoids a search. Removing the last child also drops the
// holes before it.
void TWinControl::Cikar(TControl* c) {
  if (c->FSira + 1 == FControls.size()) {
    FControls.pop_back();
    while (!FControls.empty() && !FControls.back()) {
      FControls.pop_back();
      --FBosluk;
    }
  } else {
    FControls[c->FSira] = nullptr;
    // With 17 holes a list of 33 entries is packed and one of 34 is not.
    ++FBosluk;
    // Kept below half the list, so that walking it stays proportional to the children.
    if (FBosluk > 16 && FBosluk * 2 > FControls.size()) Sikistir();
  }
  FareyiUnut(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  if (DuzeniEtkilerMi(c)) Realign();
}

void TWinControl::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The window belongs to the old parent's window, so it goes before the move; Ekle makes a new
  // one if the new parent has its own.
  DestroyHandle();
  TControl::SetParent(AParent);
}

// Makes missing parent windows first, then this one, then the children's. Without a parent, a
// control that is not top-level gets none.
void TWinControl::HandleNeeded() {
  if (FPencere) return;
  yerel::TPencere* ebeveyn = nullptr;
  if (!UstDuzeyMi()) {
    if (!Parent()) return;
    Parent()->HandleNeeded();
    if (FPencere) return;  // the parent's new window made ours on the way
    ebeveyn = Parent()->FPencere;
    if (!ebeveyn) return;
  }
  FPencere = yerel::PencereOlustur(this, PencereTuru(), ebeveyn);
  if (!FPencere) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

uintptr_t TWinControl::Handle() {
  HandleNeeded();
  return FPencere ? yerel::PencereKimligi(FPencere) : 0;
}

void TWinControl::DestroyHandle() {
  if (!FPencere) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  yerel::TPencere* p = FPencere;
  // Cleared before the platform call, so anything that comes back here during it finds no window.
  FPencere = nullptr;
  yerel::PencereYoket(p);
}

// Each side takes its strip from what the earlier ones left, top and bottom before left and right,
// the client last. In 800 by 600, a top of 30, a bottom of 20 and a left of 200 leave the client
// (200, 30, 800, 580).
void TWinControl::Realign() {
  AnkrajlariUygula();
  TRect r = ClientRect();
  auto yerlestir = [&](TAlign hangi) {
    // Walked by index with the size read anew, because moving a child runs hooks that may change
    // the list; holes are skipped.
    for (size_t i = 0; i < FControls.size(); ++i) {
      TControl* c = FControls[i];
      if (!c || c->Align() != hangi || !c->Visible()) continue;
      TRect b = c->BoundsRect();
      int w = b.Width(), h = b.Height();
      switch (hangi) {
        case TAlign::alTop:
          b = {r.Left, r.Top, r.Right, r.Top + h};
          r.Top += h;
          break;
        case TAlign::alBottom:
          b = {r.Left, r.Bottom - h, r.Right, r.Bottom};
          r.Bottom -= h;
          break;
        case TAlign::alLeft:
          b = {r.Left, r.Top, r.Left + w, r.Bottom};
          r.Left += w;
          break;
        case TAlign::alRight:
          b = {r.Right - w, r.Top, r.Right, r.Bottom};
          r.Right -= w;
          break;
        case TAlign::alClient:
          b = r;
          break;
        case TAlign::alNone:
          break;
      }
      // When the strips have used up the room, the size becomes 0 instead of negative.
      if (b.Right < b.Left) b.Right = b.Left;
      if (b.Bottom < b.Top) b.Bottom = b.Top;
      c->SetBoundsQuiet(b);
    }
  };
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
    yerlestir(a);
}

void TWinControl::BoundsChanged() {
  if (FPencere) yerel::PencereKonum(FPencere, BoundsRect());
  Realign();
}

void TWinControl::VisibleChanged() {
  // Showing makes a window for top-level controls alone; children get theirs through the parent.
  if (Visible() && UstDuzeyMi()) HandleNeeded();
  if (FPencere) yerel::PencereGorunur(FPencere, Visible());
}

void TWinControl::CaptionChanged() {
  if (FPencere) yerel::PencereBaslik(FPencere, Caption());
}

// --- TForm ----------------------------------------------------------------------

void FormKaydet(TForm* f);
void FormSil(TForm* f);

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  FormKaydet(this);
  SetColor(Renk(0xF0F0F0));  // the system's face colour
  SetVisible(false);
  SetBounds(0, 0, 800, 600);
}

// Leaves the list before the base destructor frees the children, so Formlar no longer names a form
// being torn down.
TForm::~TForm() { FormSil(this); }

TRect TForm::ClientRect() const {
  // Negative means no client size is held, and the base class's answer is used.
  if (FIstemciG < 0) return TWinControl::ClientRect();
  return {0, 0, FIstemciG, FIstemciY};
}

void TForm::YerelBoyutDegisti(const TRect& ADis, int AIstemciGenislik, int AIstemciYukseklik) {
  // Stored before the bounds, since SetBoundsQuiet already lays out by ClientRect. The Realign
  // after it covers a client area that changed while the outer bounds did not.
  FIstemciG = AIstemciGenislik;
  FIstemciY = AIstemciYukseklik;
  SetBoundsQuiet(ADis);
  Realign();
}

bool TForm::CloseQuery() {
  bool olur = true;
  if (OnCloseQuery) OnCloseQuery(olur);
  return olur;
}

void TForm::DoClose(TCloseAction& AAction) {
  if (OnClose) OnClose(AAction);
}

void TForm::Close() {
  if (FModal) {
    // A modal form's loop closes it: asked once more there, through CloseQuery.
    TCloseAction islem = TCloseAction::caHide;
    DoClose(islem);
    // A result already chosen, by a button for instance, is kept; ShowModal's loop sees it and
    // ends.
    if (islem != TCloseAction::caNone && FModalSonuc == mrNone) FModalSonuc = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  bool ana = Application().MainForm() == this;
  // For the main form, anything but caNone ends the program; another form is hidden.
  TCloseAction islem = ana ? TCloseAction::caFree : TCloseAction::caHide;
  DoClose(islem);
  if (islem == TCloseAction::caNone) return;
  if (ana)
    Application().Terminate();
  else
    Hide();
}

// --- TTimer ---------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { Yenile(); }

TTimer::~TTimer() {
  if (FZamanlayici) yerel::ZamanlayiciKaldir(FZamanlayici);
}

void TTimer::SetInterval(uint32_t AMs) {
  if (AMs == FInterval) return;
  FInterval = AMs;
  Yenile();
}

void TTimer::SetEnabled(bool AEnabled) {
  if (AEnabled == FEnabled) return;
  FEnabled = AEnabled;
  Yenile();
}

// Removes the old timer before making one, so at most one runs and a new interval counts from now.
// An interval of 0 means no timer.
void TTimer::Yenile() {
  if (FZamanlayici) {
    yerel::ZamanlayiciKaldir(FZamanlayici);
    FZamanlayici = nullptr;
  }
  if (FEnabled && FInterval > 0) FZamanlayici = yerel::ZamanlayiciKur(this, FInterval);
}

void TTimer::Tetikle() {
  if (FEnabled && OnTimer) Korumali(OnTimer);
}

}  // namespace zemin
