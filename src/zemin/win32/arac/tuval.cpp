// The canvas drawn with GDI.
#include <windows.h>

#include <algorithm>

#include "zemin/isletim/metin.h"
#include "zemin/win32/arac/gdi.h"

namespace zemin::gdi {

namespace {}  // namespace

// A null ADc borrows the screen DC just to read its vertical DPI; only that borrowed DC is
// released here, a caller's own is left alone.
TYaziTipi YaziTipiYap(HDC ADc, const TFont& AFont) {
  HDC dc = ADc ? ADc : GetDC(nullptr);
  // The minus sign makes GDI match the character height rather than the cell height, which adds
  // internal leading. Size is in points: 9 at 96 DPI gives -12.
  int yukseklik = -MulDiv(AFont.Size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  if (!ADc) ReleaseDC(nullptr, dc);
  return TYaziTipi(CreateFontW(yukseklik, 0, 0, 0, AFont.Bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               W(AFont.Name).c_str()));
}

TGdiTuvali::TGdiTuvali(HDC ADc) : FDc(ADc), FKalem(ADc), FFirca(ADc), FYazi(ADc) {}

// Clips still open are unwound here, so the DC gets back the origin and clip region it had before
// the first KirpmaBaslat.
TGdiTuvali::~TGdiTuvali() {
  while (!FKirpmalar.empty()) KirpmaBitir();
}

// Callers change Pen freely; the GDI pen is made only when a drawing method finds it differs from
// the last one selected. FKalemVar forces the first selection, when FSeciliKalem describes nothing
// yet. A pen selected directly on the DC goes unnoticed.
void TGdiTuvali::KalemHazirla() {
  if (FKalemVar && FSeciliKalem == Pen) return;
  bool yok = Pen.Style == TPenStyle::psClear || Pen.Color == clNone;
  FKalem.Sec(TKalem(CreatePen(yok ? PS_NULL : PS_SOLID, std::max(1, Pen.Width), yok ? 0 : Pen.Color)));
  FSeciliKalem = Pen;
  FKalemVar = true;
}

void TGdiTuvali::FircaHazirla() {
  if (FFircaVar && FSeciliFirca == Brush) return;
  LOGBRUSH lb{};
  bool yok = Brush.Style == TBrushStyle::bsClear || Brush.Color == clNone;
  lb.lbStyle = yok ? BS_NULL : BS_SOLID;
  lb.lbColor = yok ? 0 : Brush.Color;
  FFirca.Sec(TFirca(CreateBrushIndirect(&lb)));
  FSeciliFirca = Brush;
  FFircaVar = true;
}

// Colour is left out of the comparison because TextOut sets it on the DC itself, so a colour
// change alone makes no new font.
void TGdiTuvali::YaziHazirla() {
  if (!FYaziVar ||
      !(FSeciliYazi.Name == Font.Name && FSeciliYazi.Size == Font.Size && FSeciliYazi.Bold == Font.Bold)) {
    FYazi.Sec(YaziTipiYap(FDc, Font));
    FYaziVar = true;
  }
  FSeciliYazi = Font;
}

void TGdiTuvali::MoveTo(int X, int Y) { MoveToEx(FDc, X, Y, nullptr); }

void TGdiTuvali::LineTo(int X, int Y) {
  KalemHazirla();
  ::LineTo(FDc, X, Y);
}

void TGdiTuvali::Rectangle(int X1, int Y1, int X2, int Y2) {
  KalemHazirla();
  FircaHazirla();
  ::Rectangle(FDc, X1, Y1, X2, Y2);
}

void TGdiTuvali::RoundRect(int X1, int Y1, int X2, int Y2, int AElipsG, int AElipsY) {
  KalemHazirla();
  FircaHazirla();
  ::RoundRect(FDc, X1, Y1, X2, Y2, AElipsG, AElipsY);
}

void TGdiTuvali::Ellipse(int X1, int Y1, int X2, int Y2) {
  KalemHazirla();
  FircaHazirla();
  ::Ellipse(FDc, X1, Y1, X2, Y2);
}

void TGdiTuvali::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  KalemHazirla();
  // The direction is DC state and decides which of the two arcs between the end points is drawn,
  // so it is set before each call.
  SetArcDirection(FDc, AD_COUNTERCLOCKWISE);
  ::Arc(FDc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TGdiTuvali::Polygon(const std::vector<TPoint>& ANoktalar) {
  if (ANoktalar.empty()) return;
  KalemHazirla();
  FircaHazirla();
  std::vector<POINT> p(ANoktalar.size());
  for (size_t i = 0; i < p.size(); ++i) p[i] = {ANoktalar[i].X, ANoktalar[i].Y};
  ::Polygon(FDc, p.data(), int(p.size()));
}

void TGdiTuvali::FillRect(const TRect& R) {
  if (Brush.Style == TBrushStyle::bsClear || Brush.Color == clNone) return;
  // Must run before GetCurrentObject, or the DC could still hold the brush of an earlier drawing
  // call.
  FircaHazirla();
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  // The brush now selected is the one in Brush; fill with the DC's own.
  HBRUSH f = static_cast<HBRUSH>(GetCurrentObject(FDc, OBJ_BRUSH));
  ::FillRect(FDc, &r, f);
}

void TGdiTuvali::TextOut(int X, int Y, std::u16string_view AMetin) {
  YaziHazirla();
  SetTextColor(FDc, Font.Color == clNone ? 0 : Font.Color);
  // Brush also decides the box behind the text: none when clear, otherwise filled with its colour.
  // No GDI brush is needed for that.
  if (Brush.Style == TBrushStyle::bsClear || Brush.Color == clNone) {
    SetBkMode(FDc, TRANSPARENT);
  } else {
    SetBkMode(FDc, OPAQUE);
    SetBkColor(FDc, Brush.Color);
  }
  std::wstring w = W(AMetin);
  ::TextOutW(FDc, X, Y, w.c_str(), int(w.size()));
}

TSize TGdiTuvali::TextExtent(std::u16string_view AMetin) {
  YaziHazirla();
  std::wstring w = W(AMetin);
  SIZE s{};
  if (w.empty()) {
    // The height of the font even for no text, as the toolkit answers it.
    TEXTMETRICW tm{};
    GetTextMetricsW(FDc, &tm);
    return {0, int(tm.tmHeight)};
  }
  GetTextExtentPoint32W(FDc, w.c_str(), int(w.size()), &s);
  return {int(s.cx), int(s.cy)};
}

void TGdiTuvali::PikselCiz(const TRect& R, const uint32_t* APiksel, int AGenislik, int AYukseklik) {
  if (!APiksel || AGenislik <= 0 || AYukseklik <= 0 || R.Width() <= 0 || R.Height() <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = AGenislik;
  bi.bmiHeader.biHeight = -AYukseklik;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Shrinking drops surplus rows and columns instead of combining their colours.
  SetStretchBltMode(FDc, COLORONCOLOR);
  StretchDIBits(FDc, R.Left, R.Top, R.Width(), R.Height(), 0, 0, AGenislik, AYukseklik, APiksel, &bi,
                DIB_RGB_COLORS, SRCCOPY);
}

// Calls nest, each paired with a KirpmaBitir. With the origin at (10, 20), DX = 5 and DY = 5 move
// it to (15, 25), and R is then measured from there.
void TGdiTuvali::KirpmaBaslat(int DX, int DY, const TRect& R) {
  TKirpma k{};
  GetViewportOrgEx(FDc, &k.Orijin);
  HRGN b = CreateRectRgn(0, 0, 0, 0);
  // Only 1 means a region was copied into b; otherwise b is deleted and Bolge stays empty, which
  // KirpmaBitir selects as no clipping.
  if (GetClipRgn(FDc, b) == 1)
    k.Bolge = TBolge(b);
  else
    DeleteObject(b);
  FKirpmalar.push_back(std::move(k));
  // The origin moves before the clip is cut, because IntersectClipRect reads R in logical
  // coordinates.
  SetViewportOrgEx(FDc, FKirpmalar.back().Orijin.x + DX, FKirpmalar.back().Orijin.y + DY, nullptr);
  IntersectClipRect(FDc, R.Left, R.Top, R.Right, R.Bottom);
}

void TGdiTuvali::KirpmaBitir() {
  if (FKirpmalar.empty()) return;
  TKirpma& k = FKirpmalar.back();
  // GDI selects a copy of the region, so the saved one can go with pop_back.
  SelectClipRgn(FDc, k.Bolge.Al());  // null: no clip region, as before
  SetViewportOrgEx(FDc, k.Orijin.x, k.Orijin.y, nullptr);
  FKirpmalar.pop_back();
}

TDibSahibi::TDibSahibi(int AGenislik, int AYukseklik)
    : FG(std::max(1, AGenislik)), FY(std::max(1, AYukseklik)), FDc(nullptr) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = FG;
  // Negative height puts the top row first in memory, which the indexing in Piksel relies on.
  bi.bmiHeader.biHeight = -FY;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bitler = nullptr;
  FBmp = TBitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bitler, nullptr, 0));
  FBitler = static_cast<uint32_t*>(bitler);
  if (FBitler) std::fill(FBitler, FBitler + size_t(FG) * FY, 0x00FFFFFFu);
  // The previous bitmap is kept so that the destructor can put it back; a bitmap still selected
  // into a DC cannot be deleted.
  if (FDc.Al() && FBmp) FEskiBmp = SelectObject(FDc.Al(), FBmp.Al());
}

TDibSahibi::~TDibSahibi() {
  if (FEskiBmp) SelectObject(FDc.Al(), FEskiBmp);
}

// TDibSahibi has to be constructed before TGdiTuvali, which takes its DC, and so outlives it on
// destruction.
TBitmapTuvali::TBitmapTuvali(int AGenislik, int AYukseklik)
    : TDibSahibi(AGenislik, AYukseklik), TGdiTuvali(TDibSahibi::FDc.Al()) {}

TColor TBitmapTuvali::Piksel(int X, int Y) const {
  if (!FBitler || X < 0 || Y < 0 || X >= FG || Y >= FY) return clNone;
  // GDI may batch drawing calls; without the flush the memory could still show older pixels.
  GdiFlush();
  // For example, 0x00112233 in the DIB is returned as 0x00332211.
  uint32_t bgra = FBitler[size_t(Y) * FG + X];
  // The DIB keeps blue in the low byte; a TColor keeps red there.
  return ((bgra & 0xFF) << 16) | (bgra & 0xFF00) | ((bgra >> 16) & 0xFF);
}

}  // namespace zemin::gdi
