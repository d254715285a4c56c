// The canvas controls paint on, with its pen, brush and font.
//
// How it is used: a control receives a TCanvas& in Paint (or OnPaint) and calls
// the shape and text routines on it; the pen, brush and font set before a call
// are the ones it uses, so a routine that draws sets what it needs first:
//
//   void TDugme::Paint(TCanvas& C) {
//     C.Pen.Color = Renk(0x1A1A2E); C.Pen.Width = 2;
//     C.Brush.Style = TBrushStyle::bsClear;
//     C.Rectangle(0, 0, Width(), Height());
//     C.TextOut(4, 4, u"Tamam");
//   }
//
// Coordinates are the painted control's client pixels. As on the platform,
// rectangles and ellipses take their bounding box with the right and bottom
// edges outside, and LineTo does not draw its end point.
//
// Each paint starts with a solid pen of width 1 in black, a solid brush in the
// control's colour (white for clNone) and the control's font. Pen, brush and
// font are plain values: setting a colour changes nothing else.
//
// Colours are given as #RRGGBB (Renk(0xRRGGBB)) and stored as 0x00BBGGRR.
// clNone is the special colour "none": a pen or brush in it draws nothing.
//
// Two canvases stand behind this interface: GDI into a memory bitmap on Windows
// (double-buffered), and TKayitTuvali, which records every call as a line of
// text ("LineTo 9,14 pen #1A1A2E/2") and measures text by a fixed rule, so tests
// compare drawings exactly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zemin {

struct TRect;

using TColor = uint32_t;  // 0x00BBGGRR
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// A colour written as 0xRRGGBB.
constexpr TColor Renk(uint32_t ARRGGBB) {
  return ((ARRGGBB & 0xFF) << 16) | (ARRGGBB & 0xFF00) | ((ARRGGBB >> 16) & 0xFF);
}
std::string RenkYazi(TColor ARenk);  // "#RRGGBB", or "none"

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};
struct TSize {
  int cx = 0, cy = 0;
  bool operator==(const TSize&) const = default;
};

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  bool operator==(const TPen&) const = default;
};
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  bool operator==(const TBrush&) const = default;
};
struct TFont {
  std::u16string Name = u"Tahoma";
  int Size = 8;  // points
  bool Bold = false;
  TColor Color = clBlack;
  bool operator==(const TFont&) const = default;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  TPen Pen;
  TBrush Brush;
  TFont Font;

  virtual void MoveTo(int X, int Y) = 0;
  virtual void LineTo(int X, int Y) = 0;  // with the pen; the end point is not drawn
  // Outline with the pen, inside with the brush.
  virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
  virtual void RoundRect(int X1, int Y1, int X2, int Y2, int AElipsG, int AElipsY) = 0;
  virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
  // The part of the ellipse in the box, counter-clockwise from the ray through
  // (X3, Y3) to the ray through (X4, Y4).
  virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
  virtual void Polygon(const std::vector<TPoint>& ANoktalar) = 0;
  virtual void FillRect(const TRect& R) = 0;  // with the brush only
  // Text in the font with its top-left at (X, Y); the background is the brush's
  // colour when the brush is solid, untouched when it is clear.
  virtual void TextOut(int X, int Y, std::u16string_view AMetin) = 0;
  virtual TSize TextExtent(std::u16string_view AMetin) = 0;
  int TextWidth(std::u16string_view AMetin) { return TextExtent(AMetin).cx; }
  int TextHeight(std::u16string_view AMetin) { return TextExtent(AMetin).cy; }
  // A 32-bit pixel buffer (B, G, R, unused byte per pixel; rows top-down),
  // stretched into R. Nothing is drawn for an empty buffer or rectangle.
  virtual void PikselCiz(const TRect& R, const uint32_t* APiksel, int AGenislik, int AYukseklik) = 0;

  // Where later calls draw: the origin moves by (DX, DY) and drawing is clipped
  // to R (in the moved coordinates) until the matching KirpmaBitir. Used to let a
  // child without a window of its own paint on its parent.
  virtual void KirpmaBaslat(int DX, int DY, const TRect& R) = 0;
  virtual void KirpmaBitir() = 0;
};

// The recording canvas: each call adds one line to Satirlar. Text measures
// (Font.Size * 2 + 2) / 3 pixels per character, one more when bold, and
// Font.Size * 5 / 3 pixels high, whatever the font's name.
class TKayitTuvali : public TCanvas {
 public:
  std::vector<std::string> Satirlar;

  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;
  void Rectangle(int X1, int Y1, int X2, int Y2) override;
  void RoundRect(int X1, int Y1, int X2, int Y2, int AElipsG, int AElipsY) override;
  void Ellipse(int X1, int Y1, int X2, int Y2) override;
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void Polygon(const std::vector<TPoint>& ANoktalar) override;
  void FillRect(const TRect& R) override;
  void TextOut(int X, int Y, std::u16string_view AMetin) override;
  TSize TextExtent(std::u16string_view AMetin) override;
  void PikselCiz(const TRect& R, const uint32_t* APiksel, int AGenislik, int AYukseklik) override;
  void KirpmaBaslat(int DX, int DY, const TRect& R) override;
  void KirpmaBitir() override;

 private:
  std::string Nokta(int X, int Y) const;
  std::string Kutu(int X1, int Y1, int X2, int Y2) const;
  std::string Kalem() const;
  std::string Firca() const;
  void Ekle(std::string ASatir);
  struct TKirpma {
    int DX, DY;
  };
  std::vector<TKirpma> FKirpmalar;
  int FDX = 0, FDY = 0;
};

}  // namespace zemin
