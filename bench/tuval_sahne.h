// A custom control that paints 200 rows of text and shapes, for the repaint
// benchmarks of both canvases.
#pragma once
#include <string>

#include "zemin/arac/kontrol.h"

namespace bench {

class TSatirlar : public zemin::TCustomControl {
 public:
  explicit TSatirlar(int ASatir = 200) : zemin::TCustomControl(nullptr), FSatir(ASatir) {
    SetBounds(0, 0, 400, ASatir * 20);
    SetFont({u"Tahoma", 9, false, zemin::Renk(0x1A1A2E)});
  }
  void Paint(zemin::TCanvas& C) override { Ciz(C); }
  // The rows themselves, also drawn straight onto a canvas as the reference.
  void Ciz(zemin::TCanvas& C) {
    using namespace zemin;
    for (int i = 0; i < FSatir; ++i) {
      int y = i * 20;
      C.Brush = {i % 2 ? Renk(0xF3F3F5) : clWhite, TBrushStyle::bsSolid};
      C.Pen.Style = TPenStyle::psClear;
      C.RoundRect(2, y + 1, 398, y + 20, 14, 14);
      C.Pen = {Renk(0xC8102E), 1, TPenStyle::psSolid};
      C.Brush.Color = Renk(0xC8102E);
      C.Ellipse(8, y + 6, 16, y + 14);
      C.Pen.Width = 2;
      C.MoveTo(380, y + 6);
      C.LineTo(388, y + 14);
      C.MoveTo(388, y + 6);
      C.LineTo(380, y + 14);
      C.Brush.Style = TBrushStyle::bsClear;
      C.TextOut(24, y + 3, FMetin);
    }
  }

 private:
  int FSatir;
  std::u16string FMetin = u"Ornek sekme basligi - https://ornek.tr/sayfa";
};

}  // namespace bench
