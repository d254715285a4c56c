#include "ciz/ciz.h"

#include <algorithm>
#include <cmath>

#include "gunluk/gunluk.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"

using zemin::TCanvas;
using zemin::TColor;
using zemin::TRect;

namespace {
constexpr std::u16string_view UcNokta = u"...";

// Halves to even, as the platform's rounding of the star's points.
int Yuvarla(double x) { return int(std::nearbyint(x)); }

void Cizgi(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

void Yildiz(TCanvas& C, int cx, int cy, int s) {
  const int a = Yuvarla(0.38 * s), b = Yuvarla(0.3 * s), c = Yuvarla(0.6 * s), d = Yuvarla(0.2 * s),
            e = Yuvarla(0.75 * s), f = Yuvarla(0.55 * s);
  C.Polygon({{cx, cy - s - 1},
             {cx + a, cy - b},
             {cx + s + 1, cy - b},
             {cx + c, cy + d},
             {cx + e, cy + s},
             {cx, cy + f},
             {cx - e, cy + s},
             {cx - c, cy + d},
             {cx - s - 1, cy - b},
             {cx - a, cy - b}});
}
}  // namespace

void CizBirimBaslat() { GunlukYaz(u"birim: u_ormalin_ciz"); }

std::u16string YaziTipiSec(const std::function<bool(std::u16string_view)>& AVarMi,
                           std::u16string_view AMenuYazisi) {
  for (std::u16string_view ad : {std::u16string_view(u"Segoe UI"), std::u16string_view(u"Tahoma")})
    if (AVarMi(ad)) return std::u16string(ad);
  return std::u16string(AMenuYazisi);
}

const std::u16string& ArayuzYaziTipi() {
  static const std::u16string ad = [] {
    const std::vector<std::u16string> kurulu = zemin::YaziTipleri();
    return YaziTipiSec(
        [&](std::u16string_view AAd) {
          for (const auto& k : kurulu)
            if (zemin::AsciiEsit(k, AAd)) return true;
          return false;
        },
        zemin::MenuYaziTipi());
  }();
  return ad;
}

void YuvarlakDoldur(TCanvas& C, const TRect& R, TColor ARenk, int AYaricap) {
  C.Brush.Style = zemin::TBrushStyle::bsSolid;
  C.Brush.Color = ARenk;
  C.Pen.Style = zemin::TPenStyle::psClear;
  C.RoundRect(R.Left, R.Top, R.Right + 1, R.Bottom + 1, AYaricap * 2, AYaricap * 2);
  C.Pen.Style = zemin::TPenStyle::psSolid;
}

void GlifCiz(TCanvas& C, const TRect& R, TGlif AGlif, TColor ARenk, int AKalem) {
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  const int s = std::max((R.Right - R.Left) / 4, 3), h = s / 2;
  C.Pen.Style = zemin::TPenStyle::psSolid;
  C.Pen.Color = ARenk;
  C.Pen.Width = AKalem;
  C.Brush.Style = zemin::TBrushStyle::bsClear;
  switch (AGlif) {
    case TGlif::gGeri:
      Cizgi(C, cx + s, cy, cx - s, cy);
      Cizgi(C, cx - s, cy, cx, cy - s);
      Cizgi(C, cx - s, cy, cx, cy + s);
      break;
    case TGlif::gIleri:
      Cizgi(C, cx - s, cy, cx + s, cy);
      Cizgi(C, cx + s, cy, cx, cy - s);
      Cizgi(C, cx + s, cy, cx, cy + s);
      break;
    case TGlif::gYenile:
      // The long way round, from about one o'clock to about two, so that with the
      // corner over the gap it reads as the circling arrow of a reload; from two to
      // one it would be a short stub beside the corner.
      C.Arc(cx - s, cy - s, cx + s + 1, cy + s + 1, cx + h, cy - s, cx + s, cy - h);
      Cizgi(C, cx + h, cy - s, cx + s + 1, cy - s);
      Cizgi(C, cx + s + 1, cy - s, cx + s + 1, cy - h + 1);
      break;
    case TGlif::gDur:
      Cizgi(C, cx - s, cy - s, cx + s, cy + s);
      Cizgi(C, cx + s, cy - s, cx - s, cy + s);
      break;
    case TGlif::gEv:
      C.MoveTo(cx - s, cy);
      C.LineTo(cx, cy - s);
      C.LineTo(cx + s, cy);
      C.MoveTo(cx - s + 2, cy);
      C.LineTo(cx - s + 2, cy + s);
      C.LineTo(cx + s - 2, cy + s);
      C.LineTo(cx + s - 2, cy);
      break;
    case TGlif::gMenu:
      for (int y : {cy - s + 1, cy, cy + s - 1}) Cizgi(C, cx - s, y, cx + s, y);
      break;
    case TGlif::gYildiz:
      C.Pen.Width = 1;
      Yildiz(C, cx, cy, s);
      break;
    case TGlif::gYildizDolu: {
      C.Pen.Width = 1;
      const TColor onceki = C.Brush.Color;
      C.Brush.Style = zemin::TBrushStyle::bsSolid;
      C.Brush.Color = ARenk;
      Yildiz(C, cx, cy, s);
      C.Brush.Color = onceki;
      C.Brush.Style = zemin::TBrushStyle::bsClear;
      break;
    }
    case TGlif::gYeni:
      Cizgi(C, cx - s, cy, cx + s + 1, cy);
      Cizgi(C, cx, cy - s, cx, cy + s + 1);
      break;
    case TGlif::gKapat:
      Cizgi(C, cx - s + 1, cy - s + 1, cx + s, cy + s);
      Cizgi(C, cx + s - 1, cy - s + 1, cx - s, cy + s);
      break;
    case TGlif::gKenar:
      C.Rectangle(cx - s, cy - s, cx + s + 1, cy + s + 1);
      Cizgi(C, cx - h, cy - s, cx - h, cy + s + 1);
      break;
    case TGlif::gAsagi:
      C.MoveTo(cx - s, cy - h);
      C.LineTo(cx, cy + h);
      C.LineTo(cx + s, cy - h);
      break;
    case TGlif::gSag:
      C.MoveTo(cx - h, cy - s);
      C.LineTo(cx + h, cy);
      C.LineTo(cx - h, cy + s);
      break;
    case TGlif::gAra:
      C.Ellipse(cx - s, cy - s, cx + h + 1, cy + h + 1);
      Cizgi(C, cx + h - 1, cy + h - 1, cx + s + 1, cy + s + 1);
      break;
    case TGlif::gSabit:
      Cizgi(C, cx - h, cy - s, cx + h, cy - s);
      Cizgi(C, cx, cy - s, cx, cy + s);
      Cizgi(C, cx - s, cy, cx + s, cy);
      break;
    case TGlif::gYukle:
      C.Ellipse(cx - s, cy - s, cx + s + 1, cy + s + 1);
      break;
    case TGlif::gUyku:
      C.MoveTo(cx - s, cy - s);
      C.LineTo(cx + s, cy - s);
      C.LineTo(cx - s, cy + s);
      C.LineTo(cx + s, cy + s);
      break;
  }
  C.Pen.Width = 1;
}

std::u16string MetniKisalt(const TMetinOlcer& AOlc, std::u16string_view AMetin, int AGenislik) {
  const size_t n = AMetin.size();
  // The shortest prefix known to be too wide on its own (n: the whole text is too
  // wide). Doubling from a short prefix finds one after measuring about twice what
  // fits, without measuring a long text whole.
  size_t genis = n;
  bool bulundu = false;
  for (size_t k = 16; k < n; k *= 2)
    if (AOlc(AMetin.substr(0, k)) > AGenislik) {
      genis = k;
      bulundu = true;
      break;
    }
  if (!bulundu && AOlc(AMetin) <= AGenislik) return std::u16string(AMetin);

  std::u16string aday;
  aday.reserve(genis + UcNokta.size());
  auto sigar = [&](size_t AUzunluk) {
    aday.assign(AMetin.substr(0, AUzunluk));
    aday += UcNokta;
    return AOlc(aday) <= AGenislik;
  };
  // A candidate of length genis or more is at least as wide as that prefix, so the
  // answer lies in [2, genis - 1]; fitting holds up to it and fails after.
  size_t alt = 2, ust = genis;  // look in [alt, ust)
  size_t en_iyi = 0;
  while (alt < ust) {
    size_t orta = alt + (ust - alt) / 2;
    if (sigar(orta)) {
      en_iyi = orta;
      alt = orta + 1;
    } else {
      ust = orta;
    }
  }
  std::u16string sonuc(AMetin.substr(0, en_iyi ? en_iyi : 1));
  sonuc += UcNokta;
  return sonuc;
}

std::u16string MetniKisalt(TCanvas& C, std::u16string_view AMetin, int AGenislik) {
  return MetniKisalt([&C](std::u16string_view s) { return C.TextWidth(s); }, AMetin, AGenislik);
}
