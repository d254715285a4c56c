/*
 * Turns drawing calls into lines of text, so that two drawings can be compared as strings. A shape
 * method joins its name, its coordinates and the current pen, brush or font, and Ekle appends the
 * result, so a later change of pen leaves earlier lines alone. Coordinates go through Nokta, which
 * adds the current origin; KirpmaBaslat and KirpmaBitir move that origin and record nothing
 * themselves.
 */
#include "zemin/arac/tuval.h"

#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"

namespace zemin {

std::string RenkYazi(TColor ARenk) {
  // Tested before the masks below, which would drop the top byte of clNone and read it as white.
  if (ARenk == clNone) return "none";
  // Swaps the outer bytes: stored 0x2E1A1A gives 0x1A1A2E.
  uint32_t rgb = ((ARenk & 0xFF) << 16) | (ARenk & 0xFF00) | ((ARenk >> 16) & 0xFF);
  return "#" + Utf8e(Hex(rgb, 6));
}

std::string TKayitTuvali::Nokta(int X, int Y) const {
  return std::to_string(X + FDX) + "," + std::to_string(Y + FDY);
}

std::string TKayitTuvali::Kutu(int X1, int Y1, int X2, int Y2) const {
  return Nokta(X1, Y1) + "," + Nokta(X2, Y2);
}

std::string TKayitTuvali::Kalem() const {
  // Colour and width are left out here, so pens that draw nothing read alike.
  if (Pen.Style == TPenStyle::psClear || Pen.Color == clNone) return " pen none";
  return " pen " + RenkYazi(Pen.Color) + "/" + std::to_string(Pen.Width);
}

std::string TKayitTuvali::Firca() const {
  if (Brush.Style == TBrushStyle::bsClear || Brush.Color == clNone) return " brush none";
  return " brush " + RenkYazi(Brush.Color);
}

void TKayitTuvali::Ekle(std::string ASatir) { Satirlar.push_back(std::move(ASatir)); }

void TKayitTuvali::MoveTo(int X, int Y) { Ekle("MoveTo " + Nokta(X, Y)); }
void TKayitTuvali::LineTo(int X, int Y) { Ekle("LineTo " + Nokta(X, Y) + Kalem()); }
void TKayitTuvali::Rectangle(int X1, int Y1, int X2, int Y2) {
  Ekle("Rectangle " + Kutu(X1, Y1, X2, Y2) + Kalem() + Firca());
}
void TKayitTuvali::RoundRect(int X1, int Y1, int X2, int Y2, int AElipsG, int AElipsY) {
  Ekle("RoundRect " + Kutu(X1, Y1, X2, Y2) + " " + std::to_string(AElipsG) + "x" + std::to_string(AElipsY) +
       Kalem() + Firca());
}
void TKayitTuvali::Ellipse(int X1, int Y1, int X2, int Y2) {
  Ekle("Ellipse " + Kutu(X1, Y1, X2, Y2) + Kalem() + Firca());
}
void TKayitTuvali::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Ekle("Arc " + Kutu(X1, Y1, X2, Y2) + " " + Nokta(X3, Y3) + " " + Nokta(X4, Y4) + Kalem());
}
void TKayitTuvali::Polygon(const std::vector<TPoint>& ANoktalar) {
  std::string s = "Polygon";
  for (const TPoint& p : ANoktalar) s += " " + Nokta(p.X, p.Y);
  Ekle(s + Kalem() + Firca());
}
void TKayitTuvali::FillRect(const TRect& R) {
  Ekle("FillRect " + Kutu(R.Left, R.Top, R.Right, R.Bottom) + Firca());
}
void TKayitTuvali::TextOut(int X, int Y, std::u16string_view AMetin) {
  Ekle("TextOut " + Nokta(X, Y) + " \"" + Utf8e(AMetin) + "\" font " + Utf8e(Font.Name) + "/" +
       std::to_string(Font.Size) + (Font.Bold ? "/bold " : " ") + RenkYazi(Font.Color) + Firca());
}

TSize TKayitTuvali::TextExtent(std::u16string_view AMetin) {
  // The + 2 rounds the division up: size 8 gives 18 / 3 = 6 per UTF-16 unit, 7 when bold, and a
  // height of 40 / 3 = 13.
  int harf = (Font.Size * 2 + 2) / 3 + (Font.Bold ? 1 : 0);
  return {int(AMetin.size()) * harf, Font.Size * 5 / 3};
}

void TKayitTuvali::PikselCiz(const TRect& R, const uint32_t* APiksel, int AGenislik, int AYukseklik) {
  // Refusing negative sizes here also keeps the size_t conversion below from making a huge count.
  if (!APiksel || AGenislik <= 0 || AYukseklik <= 0 || R.Width() <= 0 || R.Height() <= 0) return;
  // FNV-1a over the pixels: two drawings of the same frame read the same.
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0, n = size_t(AGenislik) * size_t(AYukseklik); i < n; ++i) {
    h ^= APiksel[i];
    h *= 1099511628211ull;
  }
  Ekle("PikselCiz " + Kutu(R.Left, R.Top, R.Right, R.Bottom) + " <- " + std::to_string(AGenislik) + "x" +
       std::to_string(AYukseklik) + " " + Utf8e(Hex(h, 16)));
}

// The clip rectangle leaves no trace in the record. The old origin is saved whole: moves of (10,
// 5) and (3, 4) add up to (13, 9), and one KirpmaBitir brings back (10, 5).
void TKayitTuvali::KirpmaBaslat(int DX, int DY, const TRect&) {
  FKirpmalar.push_back({FDX, FDY});
  FDX += DX;
  FDY += DY;
}

void TKayitTuvali::KirpmaBitir() {
  if (FKirpmalar.empty()) return;
  FDX = FKirpmalar.back().DX;
  FDY = FKirpmalar.back().DY;
  FKirpmalar.pop_back();
}

}  // namespace zemin
