// Forms: border, state, first position, modal showing.
#include <algorithm>

#include "zemin/arac/ekran.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/uygulama.h"
#include "zemin/arac/yerel.h"

namespace zemin {

namespace {
// The list is made on first use and holds the forms in the order of FormKaydet calls; ShowModal
// walks it to find the windows to disable.
std::vector<TForm*>& FormListesi() {
  static std::vector<TForm*> l;
  return l;
}
}  // namespace

const std::vector<TForm*>& TForm::Formlar() { return FormListesi(); }
void FormKaydet(TForm* f) { FormListesi().push_back(f); }
void FormSil(TForm* f) { std::erase(FormListesi(), f); }

// Before the window exists the style is just stored; SetClientSize reads the stored value too.
void TForm::SetBorderStyle(TFormBorderStyle AStyle) {
  if (AStyle == FKenarlik) return;
  FKenarlik = AStyle;
  if (Pencere()) yerel::FormStili(Pencere(), FKenarlik, KendiGorevDugmesi);
}

void TForm::SetWindowState(TWindowState AState) {
  if (AState == FDurum) return;
  // Saved when leaving wsNormal alone: going from minimized to maximized keeps the last normal
  // bounds instead of overwriting them.
  if (FDurum == TWindowState::wsNormal) FNormalSinir = BoundsRect();
  FDurum = AState;
  // A hidden form just remembers the state; VisibleChanged applies it once the form is shown.
  if (Pencere() && Visible()) yerel::FormDurumu(Pencere(), FDurum);
}

// Works from the client area outwards: 400 by 300 with a frame of 8 left, right and below and 31
// above gives bounds of 416 by 339. Set the border style first, since its frame is what gets
// added.
void TForm::SetClientSize(int AGenislik, int AYukseklik) {
  TRect c = yerel::CerceveKalinligi(FKenarlik);
  SetBounds(Left(), Top(), std::max(0, AGenislik) + c.Left + c.Right,
            std::max(0, AYukseklik) + c.Top + c.Bottom);
}

void TForm::Konumla() {
  if (FKonumlandi) return;
  // Set even for poDesigned, so a form is placed at its first showing and later keeps where the
  // user moved it.
  FKonumlandi = true;
  if (Position == TPosition::poDesigned) return;
  TRect alan = CalismaAlani(), ortala = alan;
  TForm* sahip = SahipForm ? SahipForm : dynamic_cast<TForm*>(Owner());
  if (Position == TPosition::poOwnerFormCenter && sahip && sahip != this) ortala = sahip->BoundsRect();
  // Centred by half the difference: an owner from 100 to 900 and a form 400 wide give 100 + (800 -
  // 400) / 2 = 300.
  int x = ortala.Left + (ortala.Width() - Width()) / 2, y = ortala.Top + (ortala.Height() - Height()) / 2;
  // Kept on the work area where it fits, its top-left corner always.
  x = std::max(alan.Left, std::min(x, alan.Right - Width()));
  y = std::max(alan.Top, std::min(y, alan.Bottom - Height()));
  SetBounds(x, y, Width(), Height());
}

void TForm::VisibleChanged() {
  if (Visible()) Konumla();
  TWinControl::VisibleChanged();
  if (Visible() && Pencere() && FDurum != TWindowState::wsNormal) yerel::FormDurumu(Pencere(), FDurum);
}

// Blocks in a nested message loop until FModalSonuc is set and CloseQuery agrees. A form already
// visible or modal answers mrCancel at once.
TModalResult TForm::ShowModal() {
  if (FModal || Visible()) return mrCancel;
  // Handlers run inside the loop may free this form, so the token is tested before members are
  // touched again.
  auto canli = Canlilik();
  FModal = true;
  FModalSonuc = mrNone;
  // Every other form takes no input while this one is up, as the platform's dialogs do.
  std::vector<std::pair<TForm*, std::weak_ptr<void>>> kapatilan;
  for (TForm* f : Formlar())
    if (f != this && f->Pencere() && f->Enabled()) {
      kapatilan.emplace_back(f, f->Canlilik());
      // The window alone is disabled; the form's own Enabled stays as it was and decides the state
      // given back afterwards.
      yerel::PencereEtkin(f->Pencere(), false);
    }
  TForm* onceki = nullptr;
  for (TForm* f : Formlar())
    if (f->Active()) onceki = f;
  auto oncekiCanli = onceki ? onceki->Canlilik() : std::weak_ptr<void>();
  Show();
  while (!canli.expired()) {
    if (FModalSonuc != mrNone) {
      if (CloseQuery()) break;
      if (canli.expired()) break;
      // CloseQuery refused: the result is cleared, or the next round would ask again at once.
      FModalSonuc = mrNone;
    }
    if (Application().Terminated() || !yerel::ModalAdim(this)) {
      // A failed step counts as cancelling, yet the next round still asks CloseQuery; termination
      // leaves without asking.
      if (!canli.expired() && FModalSonuc == mrNone) FModalSonuc = mrCancel;
      if (canli.expired() || Application().Terminated()) break;
    }
  }
  // The others first: the platform then gives the activation back to them.
  for (auto& [f, c] : kapatilan)
    if (!c.expired() && f->Pencere()) yerel::PencereEtkin(f->Pencere(), f->Enabled());
  if (canli.expired()) return mrCancel;
  TModalResult sonuc = FModalSonuc;
  FModal = false;
  Hide();
  if (onceki && !oncekiCanli.expired() && onceki->Visible() && !onceki->Active() && onceki->Pencere())
    onceki->SetFocus();
  return sonuc;
}

}  // namespace zemin
