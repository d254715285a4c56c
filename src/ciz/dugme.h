// The drawn toolbar controls: TDugme, a flat button showing one glyph, and
// TYuklemeCubugu, the thin loading bar with a segment that runs while a page
// loads. Neither has a window of its own; both paint on their parent.
#pragma once
#include "ciz/ciz.h"
#include "zemin/arac/kontrol.h"

// A flat 30 x 26 button with a hand cursor: a rounded hover background, the glyph
// in the middle (the filled star for gYildiz when Aktif), greyed when disabled.
// No pressed look and no keyboard focus; OnClick fires when the button is
// released over it.
class TDugme : public zemin::TGraphicControl {
 public:
  explicit TDugme(zemin::TComponent* AOwner);

  TGlif Glif() const { return FGlif; }
  void SetGlif(TGlif AGlif);
  bool Aktif() const { return FAktif; }
  void SetAktif(bool AAktif);
  bool Ustunde() const { return FUstunde; }
  // The button sits on a dark background (the red or dark theme's toolbar).
  bool KoyuZemin = false;

  void Paint(zemin::TCanvas& C) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  TGlif FGlif = TGlif::gGeri;
  bool FUstunde = false;
  bool FAktif = false;
};

// A 3-pixel loading bar. Idle it is one colour (none: nothing is painted and the
// toolbar shows through); loading it shows its track with a segment a quarter of
// the width long (at least 40) moving right by width / 60 + 4 every 30 ms and
// starting again at the left once it has passed the right edge. The timer runs
// only while loading.
class TYuklemeCubugu : public zemin::TGraphicControl {
 public:
  explicit TYuklemeCubugu(zemin::TComponent* AOwner);

  bool Yukleniyor() const { return FYukleniyor; }
  // A change restarts the segment at the left edge; setting the same value does nothing.
  void SetYukleniyor(bool AYukleniyor);
  // The idle, track and segment colours.
  void RenkAyarla(zemin::TColor ADuz, zemin::TColor AIz, zemin::TColor AKayan);

  int Konum() const { return FKonum; }  // x of the segment's right end
  void Paint(zemin::TCanvas& C) override;

 private:
  void Ilerle();
  int SegmentBoyu() const;

  bool FYukleniyor = false;
  zemin::TTimer* FZaman;  // owned as a component
  int FKonum = 0;
  zemin::TColor FDuzRenk = zemin::Renk(0xC8102E);
  zemin::TColor FIzRenk = zemin::Renk(0xDADADC);
  zemin::TColor FKayanRenk = zemin::Renk(0xC8102E);
};
