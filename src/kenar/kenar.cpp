/*
 * Draws the sidebar and turns mouse input into calls on the tab manager or into events. Tazele
 * lays out the rows through the free SatirlariKur, and painting and hit-testing both read the same
 * FSatirlar, so a press lands on what was laid out for drawing. MouseDown records the pressed row,
 * MouseMove turns a held press on a tab into a drag, and MouseUp carries out the drop and clears
 * the drag state. Rows hold plain pointers to islands and tabs, so they must be rebuilt once the
 * manager's list has changed.
 */
#include "kenar/kenar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ciz/ciz.h"
#include "gunluk/gunluk.h"
#include "sekme/yonetici.h"
#include "zemin/isletim/metin.h"

using zemin::Renk;
using zemin::TCanvas;
using zemin::TColor;
using zemin::TMouseButton;
using zemin::TRect;

namespace {
const TColor ZeminRengi = Renk(0xF3F3F5), CizgiRengi = Renk(0xDADADC), VurguRengi = Renk(0xE4E4E6),
             YaziRengi = Renk(0x1A1A2E), SolukRenk = Renk(0x6B6B7B), Kirmizi = Renk(0xC8102E),
             KapatRengi = Renk(0xFFB3BC), UykuRengi = Renk(0xA0A0AC);

void Firca(TCanvas& C, TColor ARenk) {
  C.Brush.Style = zemin::TBrushStyle::bsSolid;
  C.Brush.Color = ARenk;
}

// Text in the canvas's font face, bold or not, over what is already painted.
void YaziAyarla(TCanvas& C, bool AKalin, TColor ARenk) {
  C.Font.Bold = AKalin;
  C.Font.Color = ARenk;
  C.Brush.Style = zemin::TBrushStyle::bsClear;
}

// The top of a line of text centred in R in the current font.
int Ortala(TCanvas& C, const TRect& R) { return R.Top + (R.Height() - C.TextHeight(u"A")) / 2; }

// A filled shape with no outline: the pen is cleared for it and made solid again.
template <class F>
void Dolgulu(TCanvas& C, TColor ARenk, F ACiz) {
  Firca(C, ARenk);
  C.Pen.Style = zemin::TPenStyle::psClear;
  ACiz();
  C.Pen.Style = zemin::TPenStyle::psSolid;
}

void Kalem(TCanvas& C, TColor ARenk, int AGenislik) {
  C.Pen.Style = zemin::TPenStyle::psSolid;
  C.Pen.Color = ARenk;
  C.Pen.Width = AGenislik;
}
}  // namespace

void KenarBirimBaslat() { GunlukYaz(u"birim: u_ormalin_kenar"); }

TKenarCubugu::TKenarCubugu(zemin::TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(Left(), Top(), 230, Height());
  SetColor(ZeminRengi);
  zemin::TFont f = Font();
  f.Name = ArayuzYaziTipi();
  f.Size = 9;
  SetFont(f);
}

// With null the rows are emptied, Paint stops after the background and the edge line, and the
// mouse handlers that act on rows return early.
void TKenarCubugu::Bagla(TSekmeYonetici* AYonetici) {
  FYonetici = AYonetici;
  Tazele();
}

void TKenarCubugu::Tazele() {
  SatirlariKur();
  Invalidate();
}

void TKenarCubugu::SatirlariKur() {
  FSatirlar.clear();
  if (!FYonetici) return;
  const TRect r = ClientRect();
  TSatirDuzeni d = ::SatirlariKur(*FYonetici, r.Width(), r.Height(), FKaydirma);
  FSatirlar = std::move(d.Satirlar);
  // The offset comes back clamped and is stored, so a list that got shorter or a window that got
  // taller pulls the scroll position back into range.
  FKaydirma = d.Kaydirma;
  FIcerikBoyu = d.IcerikBoyu;
}

// The pointer goes into FSatirlar and is good only until the next rebuild; callers copy what they
// need before an operation that may cause one.
TSatir* TKenarCubugu::Satir(int AIndeks) {
  return AIndeks >= 0 && size_t(AIndeks) < FSatirlar.size() ? &FSatirlar[AIndeks] : nullptr;
}

// --- Painting ------------------------------------------------------------------

void TKenarCubugu::Paint(TCanvas& C) {
  const TRect r = ClientRect();
  const int W = r.Width(), H = r.Height();
  Firca(C, ZeminRengi);
  C.FillRect(r);
  Kalem(C, CizgiRengi, 1);
  C.MoveTo(W - 1, 0);
  C.LineTo(W - 1, H);
  if (!FYonetici) return;
  // A layout has at least the new-tab row, so an empty list here means that none has been made for
  // this manager yet.
  if (FSatirlar.empty()) SatirlariKur();

  // Rows go down the list in order, so those in view are one run of it.
  auto ilk = std::partition_point(FSatirlar.begin(), FSatirlar.end(),
                                  [](const TSatir& s) { return s.R.Bottom < 0; });
  for (auto it = ilk; it != FSatirlar.end() && it->R.Top <= H; ++it) {
    const bool ustunde = it - FSatirlar.begin() == FUstunde;
    switch (it->Tur) {
      case TSatirTur::stYeni:
        YeniSatirCiz(C, *it, ustunde);
        break;
      case TSatirTur::stAda:
        AdaSatirCiz(C, *it, ustunde);
        break;
      case TSatirTur::stSekme:
        SekmeSatirCiz(C, *it, ustunde);
        break;
    }
  }

  // The scroll mark, shown only when the content is taller than the window, covers the visible
  // share of it. With H 400, content 800 and offset 200 it runs from 400 * 200 / 800 = 100 to 400
  // * 600 / 800 = 300.
  if (H < FIcerikBoyu) {
    Firca(C, CizgiRengi);
    C.FillRect({W - 4, int(std::nearbyint(double(H) * FKaydirma / FIcerikBoyu)), W - 2,
                int(std::nearbyint(double(H) * (H + FKaydirma) / FIcerikBoyu))});
  }
}

void TKenarCubugu::YeniSatirCiz(TCanvas& C, const TSatir& S, bool AUstunde) {
  const TRect& R = S.R;
  YuvarlakDoldur(C, R, AUstunde ? VurguRengi : zemin::clWhite, 7);
  Kalem(C, CizgiRengi, 1);
  C.Brush.Style = zemin::TBrushStyle::bsClear;
  C.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 14, 14);
  if (DarMi()) {
    GlifCiz(C, R, TGlif::gYeni, Kirmizi, 2);
    return;
  }
  GlifCiz(C, {R.Left + 6, R.Top + 5, R.Left + 24, R.Bottom - 5}, TGlif::gYeni, Kirmizi, 2);
  YaziAyarla(C, false, YaziRengi);
  C.TextOut(R.Left + 30, Ortala(C, R), u"Yeni sekme");
}

void TKenarCubugu::AdaSatirCiz(TCanvas& C, const TSatir& S, bool AUstunde) {
  const TRect& R = S.R;
  const TAda& ada = *S.Ada;
  if (AUstunde) YuvarlakDoldur(C, R, VurguRengi, 6);
  Dolgulu(C, ada.Renk(), [&] { C.Ellipse(R.Left + 4, R.Top + 8, R.Left + 14, R.Top + 18); });
  if (DarMi()) return;
  GlifCiz(C, {R.Left + 16, R.Top + 6, R.Left + 30, R.Bottom - 6}, ada.Acik ? TGlif::gAsagi : TGlif::gSag,
          SolukRenk, 2);

  YaziAyarla(C, true, YaziRengi);
  // The name starts at 32 and ends at least 34 pixels before the right edge. That leaves room for
  // the count after it and for the close box, which begins 22 pixels before the edge.
  const std::u16string ad = MetniKisalt(C, ada.Ad, R.Width() - 66);
  C.TextOut(R.Left + 32, Ortala(C, R), ad);
  YaziAyarla(C, false, SolukRenk);
  const int sayi = FYonetici->AdaSekmeSayisi(&ada);
  C.TextOut(R.Left + 36 + C.TextWidth(ad), Ortala(C, R), zemin::Sayi(sayi));

  // An island without tabs gets no close mark, as there is nothing in it to close.
  if (AUstunde && sayi > 0) GlifCiz(C, S.Kapat, TGlif::gKapat, SolukRenk, 2);
}

void TKenarCubugu::SekmeSatirCiz(TCanvas& C, const TSatir& S, bool AUstunde) {
  const TRect& R = S.R;
  const TSekme& sekme = *S.Sekme;
  // A sleeping tab's row is dimmed: its marks lose the island colour, its title the ink.
  const TColor renk = sekme.Uyuyor ? UykuRengi : S.Ada->Renk();
  const bool aktif = FYonetici->Aktif() == S.Sekme;
  if (aktif) {
    YuvarlakDoldur(C, R, zemin::clWhite, 7);
    Dolgulu(C, renk, [&] { C.RoundRect(R.Left, R.Top + 6, R.Left + 4, R.Bottom - 6, 3, 3); });
  } else if (AUstunde) {
    YuvarlakDoldur(C, R, VurguRengi, 7);
  }
  // The drop mark is a line just above the target tab. A target of -1 means that no tab is under
  // the pointer, so it is ruled out before the indexes are compared.
  if (FSurukleniyor && FSurukleHedef >= 0 && FSurukleHedef == FYonetici->IndeksiBul(S.Sekme)) {
    Kalem(C, Kirmizi, 2);
    C.MoveTo(R.Left, R.Top - 1);
    C.LineTo(R.Right, R.Top - 1);
  }

  if (DarMi()) {
    const int w = R.Width();
    // A badge 32 pixels wide, centred in the row: in a row 54 wide it runs from 11 to 43.
    const TRect B = {R.Left + (w - 32) / 2, R.Top - 1, R.Left + (w + 32) / 2, R.Bottom + 1};
    if (aktif) {
      YuvarlakDoldur(C, B, renk, 6);
    } else {
      Kalem(C, renk, 1);
      C.Brush.Style = zemin::TBrushStyle::bsClear;
      C.RoundRect(B.Left, B.Top, B.Right, B.Bottom, 12, 12);
    }
    char16_t bas = sekme.GorunenBaslik()[0];
    // Only a to z are raised; any other first character is drawn as it is.
    if (bas >= u'a' && bas <= u'z') bas = char16_t(bas - u'a' + u'A');
    const std::u16string_view harf(&bas, 1);
    YaziAyarla(C, true, aktif ? zemin::clWhite : renk);
    const zemin::TSize boy = C.TextExtent(harf);
    C.TextOut(B.Left + (B.Width() - boy.cx) / 2, B.Top + (B.Height() - boy.cy) / 2, harf);
    return;
  }

  const TRect I = {R.Left + 10, R.Top + 8, R.Left + 24, R.Bottom - 8};
  // Sleep is tested first, so a tab that is both asleep and loading shows the sleep mark.
  if (sekme.Uyuyor) {
    GlifCiz(C, I, TGlif::gUyku, UykuRengi, 1);
  } else if (sekme.Yukleniyor) {
    Dolgulu(C, Kirmizi, [&] { C.Ellipse(I.Left + 2, I.Top + 1, I.Right - 2, I.Bottom - 1); });
  } else {
    Kalem(C, renk, 1);
    C.Brush.Style = zemin::TBrushStyle::bsClear;
    C.Rectangle(I.Left + 2, I.Top, I.Right - 2, I.Bottom);
    for (int y : {I.Top + 4, I.Top + 7}) {
      C.MoveTo(I.Left + 4, y);
      C.LineTo(I.Right - 4, y);
    }
  }
  if (sekme.Sabit)
    GlifCiz(C, {R.Right - 22, R.Top + 8, R.Right - 8, R.Bottom - 8}, TGlif::gSabit, SolukRenk, 1);

  YaziAyarla(C, aktif, sekme.Uyuyor ? SolukRenk : YaziRengi);
  // The title starts at 30 and stops 24 pixels before the right edge, which is where the close box
  // begins; the pin lies within the same strip.
  C.TextOut(R.Left + 30, Ortala(C, R), MetniKisalt(C, sekme.GorunenBaslik(), R.Width() - 54));

  // The pin takes the place of the close box, so a pinned tab never shows both.
  if ((aktif || AUstunde) && !sekme.Sabit) {
    if (AUstunde && FUstundeKapat) YuvarlakDoldur(C, S.Kapat, KapatRengi, 4);
    GlifCiz(C, S.Kapat, TGlif::gKapat, SolukRenk, 2);
  }
}

// --- The mouse -----------------------------------------------------------------

void TKenarCubugu::MouseDown(TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) {
  TCustomControl::MouseDown(AButton, AShift, X, Y);
  FFare = {X, Y};
  if (!FYonetici) return;
  // The index is kept for MouseMove and MouseUp, which look the row up again through Satir; -1
  // means the press hit no row and no drag can start from it.
  FBasilan = SatirBul(FSatirlar, X, Y);
  FBasilanPt = {X, Y};
  FSurukleniyor = false;
  FSurukleHedef = -1;
  const TSatir* s = Satir(FBasilan);
  if (!s) {
    // A right press beside the rows still asks for a menu, with neither tab nor island.
    if (AButton == TMouseButton::mbRight && OnSagTik) OnSagTik(nullptr, nullptr, ClientToScreen({X, Y}));
    return;
  }
  // Copied: an operation below may rebuild the rows.
  const TSatir satir = *s;
  const bool kapatta = satir.Kapat.Icerir(X, Y) && !DarMi();
  switch (AButton) {
    case TMouseButton::mbLeft:
      if (satir.Tur == TSatirTur::stYeni) {
        if (OnYeniSekme) OnYeniSekme(nullptr);
      } else if (satir.Tur == TSatirTur::stAda) {
        if (kapatta) {
          FYonetici->AdaKapat(satir.Ada);
        } else {
          // The flag is set on the island itself, so the manager is told through Degisti, and the
          // rows are rebuilt because the island's tabs appear or vanish with it.
          satir.Ada->Acik = !satir.Ada->Acik;
          FYonetici->Degisti();
          Tazele();
        }
      } else if (kapatta && !satir.Sekme->Sabit) {
        FYonetici->Kapat(satir.Sekme);
      } else {
        // A pinned tab pressed in its close box also comes here: it is activated, not closed.
        FYonetici->AktifYap(satir.Sekme);
      }
      break;
    case TMouseButton::mbRight:
      if (OnSagTik) OnSagTik(satir.Sekme, satir.Ada, ClientToScreen({X, Y}));
      break;
    case TMouseButton::mbMiddle:
      if (satir.Tur == TSatirTur::stSekme && !satir.Sekme->Sabit) FYonetici->Kapat(satir.Sekme);
      break;
  }
}

void TKenarCubugu::MouseMove(zemin::TShiftState AShift, int X, int Y) {
  TCustomControl::MouseMove(AShift, X, Y);
  FFare = {X, Y};
  if (!FYonetici) return;
  const int i = SatirBul(FSatirlar, X, Y);
  const bool kapat = i >= 0 && FSatirlar[i].Kapat.Icerir(X, Y);
  // A repaint is asked for only when the row or the close box under the pointer changes, not on
  // every move.
  if (i != FUstunde || kapat != FUstundeKapat) {
    FUstunde = i;
    FUstundeKapat = kapat;
    Invalidate();
  }

  const TSatir* basilan = Satir(FBasilan);
  // A drag needs the left button still held and a press that began on a tab row; headings and the
  // new-tab row cannot be dragged.
  if (!(AShift & zemin::ssLeft) || !basilan || basilan->Tur != TSatirTur::stSekme) return;
  // Only vertical movement counts: after a press at Y 100, 105 is still a click and 106 starts the
  // drag. Once started it stays on until the release or a new press, even if the pointer comes
  // back.
  if (!FSurukleniyor && std::abs(Y - FBasilanPt.Y) > 5) FSurukleniyor = true;
  if (FSurukleniyor) {
    const TSatir* hedef = Satir(i);
    // Over a heading the target is -1 and no line is drawn, yet MouseUp still accepts a drop
    // there, because it finds the row again from the pointer.
    FSurukleHedef = hedef && hedef->Tur == TSatirTur::stSekme ? FYonetici->IndeksiBul(hedef->Sekme) : -1;
    Invalidate();
  }
}

void TKenarCubugu::MouseUp(TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) {
  TCustomControl::MouseUp(AButton, AShift, X, Y);
  FFare = {X, Y};
  if (!FYonetici) return;
  const TSatir* basilan = Satir(FBasilan);
  if (FSurukleniyor && basilan && basilan->Sekme) {
    TSekme* tasinan = basilan->Sekme;
    if (const TSatir* hedef = Satir(SatirBul(FSatirlar, X, Y))) {
      if (hedef->Tur == TSatirTur::stSekme) {
        // Both tabs are taken out of their rows before the manager is called: moving a tab may
        // lead to a rebuild of FSatirlar, after which the row pointers would be stale.
        TSekme* t = hedef->Sekme;
        if (t->Ada != tasinan->Ada) FYonetici->AdayaTasi(tasinan, t->Ada);
        // The index is asked for after the island move, so that it fits the list as it stands
        // then.
        FYonetici->Tasi(tasinan, FYonetici->IndeksiBul(t));
      } else if (hedef->Tur == TSatirTur::stAda) {
        FYonetici->AdayaTasi(tasinan, hedef->Ada);
      }
    }
  }
  // The drag ends on every release, with or without a drop, and the rebuild below also wipes the
  // drop line.
  FSurukleniyor = false;
  FSurukleHedef = -1;
  FBasilan = -1;
  Tazele();
}

void TKenarCubugu::MouseLeave() {
  TCustomControl::MouseLeave();
  if (FUstunde == -1) return;
  FUstunde = -1;
  FUstundeKapat = false;
  Invalidate();
}

void TKenarCubugu::DblClick() {
  TCustomControl::DblClick();
  if (!FYonetici) return;
  // DblClick is given no position, so the row is found from FFare, which the press, move and
  // release handlers keep up to date.
  const TSatir* s = Satir(SatirBul(FSatirlar, FFare.X, FFare.Y));
  if (s && s->Tur == TSatirTur::stAda && OnAdaYenidenAdlandir) {
    // Taken out of the row before Degisti, since the rows may be rebuilt during that call.
    TAda* ada = s->Ada;
    ada->Acik = !ada->Acik;
    FYonetici->Degisti();
    OnAdaYenidenAdlandir(ada);
  }
}

bool TKenarCubugu::DoMouseWheel(zemin::TShiftState AShift, int ADelta, int X, int Y) {
  TCustomControl::DoMouseWheel(AShift, ADelta, X, Y);
  if (ClientRect().Height() < FIcerikBoyu) {
    // One notch is 120, and turning it away from the user scrolls up: a delta of -240 at offset 0
    // gives 120. Only the lower end is held here; the rebuild in Tazele clamps the other end at
    // the content's bottom.
    FKaydirma = std::max(FKaydirma - ADelta / 120 * 60, 0);
    Tazele();
  }
  return true;
}

// The width sets the rows' right edges and the compact form, and the height limits the scroll
// offset, so a new size needs a new layout.
void TKenarCubugu::Resize() {
  TCustomControl::Resize();
  Tazele();
}
