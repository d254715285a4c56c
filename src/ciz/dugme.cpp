/*
 * Setters, mouse events and timer ticks store state and call Invalidate. Both Paint methods then
 * derive the whole picture from that state. SetYukleniyor switches the timer whose ticks advance
 * the segment, and SegmentBoyu serves both movement and drawing, so they agree on where a run
 * ends.
 */
#include "ciz/dugme.h"

#include <algorithm>

using zemin::Renk;
using zemin::TCanvas;

TDugme::TDugme(zemin::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 30, 26);
  Cursor = zemin::TCursor::crHandPoint;
}

void TDugme::SetGlif(TGlif AGlif) {
  if (AGlif == FGlif) return;
  FGlif = AGlif;
  Invalidate();
}

void TDugme::SetAktif(bool AAktif) {
  if (AAktif == FAktif) return;
  FAktif = AAktif;
  Invalidate();
}

void TDugme::MouseEnter() {
  FUstunde = true;
  Invalidate();
  TGraphicControl::MouseEnter();
}

void TDugme::MouseLeave() {
  FUstunde = false;
  Invalidate();
  TGraphicControl::MouseLeave();
}

void TDugme::Paint(TCanvas& C) {
  const zemin::TRect r = ClientRect();
  // MouseEnter sets FUstunde without testing Enabled, so the test here keeps a disabled button
  // flat.
  if (FUstunde && Enabled()) YuvarlakDoldur(C, r, Renk(KoyuZemin ? 0xA81024 : 0xE4E4E6), 5);
  zemin::TColor renk;
  if (Enabled())
    renk = KoyuZemin ? zemin::clWhite : Renk(0x1A1A2E);
  else
    renk = Renk(KoyuZemin ? 0x8A8A8A : 0x6B6B7B);
  const TGlif glif = FGlif == TGlif::gYildiz && FAktif ? TGlif::gYildizDolu : FGlif;
  // At 30 x 26 the insets leave 16 x 14, giving GlifCiz a size of 16 / 4 = 4.
  GlifCiz(C, {r.Left + 7, r.Top + 6, r.Right - 7, r.Bottom - 6}, glif, renk, 2);
}

TYuklemeCubugu::TYuklemeCubugu(zemin::TComponent* AOwner)
    : TGraphicControl(AOwner), FZaman(new zemin::TTimer(this)) {
  SetBounds(Left(), Top(), Width(), 3);
  FZaman->SetEnabled(false);
  FZaman->SetInterval(30);
  FZaman->OnTimer = [this] { Ilerle(); };
}

void TYuklemeCubugu::SetYukleniyor(bool AYukleniyor) {
  if (AYukleniyor == FYukleniyor) return;
  FYukleniyor = AYukleniyor;
  FKonum = 0;
  FZaman->SetEnabled(FYukleniyor);
  Invalidate();
}

void TYuklemeCubugu::RenkAyarla(zemin::TColor ADuz, zemin::TColor AIz, zemin::TColor AKayan) {
  FDuzRenk = ADuz;
  FIzRenk = AIz;
  FKayanRenk = AKayan;
  Invalidate();
}

int TYuklemeCubugu::SegmentBoyu() const { return std::max(Width() / 4, 40); }

void TYuklemeCubugu::Ilerle() {
  const int W = Width();
  // The 4 keeps the segment moving where W / 60 is 0. With W = 1200 it steps 24 and restarts on
  // reaching 1512, past 1200 + 300.
  FKonum += W / 60 + 4;
  if (FKonum > W + SegmentBoyu()) FKonum = 0;
  Invalidate();
}

void TYuklemeCubugu::Paint(TCanvas& C) {
  const zemin::TRect r = ClientRect();
  C.Brush.Style = zemin::TBrushStyle::bsSolid;
  if (FYukleniyor) {
    C.Brush.Color = FIzRenk;
    C.FillRect(r);
    C.Brush.Color = FKayanRenk;
    // The clamp lets the segment grow in from the left: at FKonum 24 with length 300 it covers 0
    // to 24.
    C.FillRect({std::max(0, FKonum - SegmentBoyu()), r.Top, FKonum, r.Bottom});
  } else if (FDuzRenk != zemin::clNone) {
    C.Brush.Color = FDuzRenk;
    C.FillRect(r);
  }
}
