// Every control of the window toolkit in one window, for people to look at:
// built with the tests (never shipped), shown under Wine on the virtual display,
// photographed by tests/e2e/galeri.sh. Ends by itself after a few seconds.
#include <cstdint>
#include <memory>
#include <vector>

#include "zemin/arac/denetim.h"
#include "zemin/isletim/giris.h"
#include "zemin/arac/tuval.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;

namespace {

const TColor kKoyu = Renk(0x1A1A2E), kKirmizi = Renk(0xC8102E), kGri = Renk(0x6B6B7B),
             kZemin = Renk(0xF3F3F5);
const TFont kYazi{u"Tahoma", 9, false, Renk(0x1A1A2E)};

// A drawn toolbar button: hover look, a glyph of pen lines, a tooltip.
class TCizgiDugme : public TGraphicControl {
 public:
  // ATur picks the glyph that Paint draws: 0 menu, 1 back, 2 reload. Another value draws no glyph,
  // only the hover background while the mouse is over it.
  TCizgiDugme(TComponent* AOwner, int ATur) : TGraphicControl(AOwner), FTur(ATur) {
    SetBounds(0, 0, 32, 28);
    Cursor = TCursor::crHandPoint;
  }
  // Changed only by MouseEnter and MouseLeave, which both call Invalidate so that Paint runs again
  // with the new state.
  bool Ustunde = false;
  void MouseEnter() override { Ustunde = true, Invalidate(); }
  void MouseLeave() override { Ustunde = false, Invalidate(); }
  void Paint(TCanvas& C) override {
    // Kind 0 has the background even without a mouse, so a still picture shows the hover look too.
    if (Ustunde || FTur == 0) {
      C.Brush = {Renk(0xE4E4E6), TBrushStyle::bsSolid};
      C.Pen.Style = TPenStyle::psClear;
      // The pen is clear, so no outline covers the right and bottom edges; the extra pixel lets
      // the fill reach them.
      C.RoundRect(0, 0, Width() + 1, Height() + 1, 10, 10);
    }
    // The background branch leaves the pen style clear, so the whole pen is set again before the
    // glyph; otherwise its lines would not show.
    C.Pen = {kKoyu, 2, TPenStyle::psSolid};
    C.Brush.Style = TBrushStyle::bsClear;
    int cx = Width() / 2, cy = Height() / 2;
    switch (FTur) {
      case 0:  // menu
        // In a 32 by 28 button the centre is (16, 14), which gives lines at y 9, 14 and 19 from x
        // 9 towards 24.
        for (int y : {cy - 5, cy, cy + 5}) C.MoveTo(cx - 7, y), C.LineTo(cx + 8, y);
        break;
      case 1:  // back
        C.MoveTo(cx + 6, cy), C.LineTo(cx - 7, cy);
        C.MoveTo(cx - 1, cy - 6), C.LineTo(cx - 7, cy), C.LineTo(cx - 1, cy + 6);
        break;
      case 2:  // reload
        // The first four numbers are the circle's box, (9, 7) to (24, 22) in a 32 by 28 button;
        // the last two points say where the arc starts and ends. The arrow head below begins at
        // that same start point.
        C.Arc(cx - 7, cy - 7, cx + 8, cy + 8, cx + 3, cy - 7, cx + 7, cy + 3);
        C.MoveTo(cx + 3, cy - 7), C.LineTo(cx + 8, cy - 7), C.LineTo(cx + 8, cy - 2);
        break;
    }
  }

 private:
  int FTur;
};

// A custom control that draws shapes, text and a pixel buffer.
class TSekiller : public TCustomControl {
 public:
  explicit TSekiller(TComponent* AOwner) : TCustomControl(AOwner) {
    // Pixels are stored row by row, so (x, y) is at index y * 64 + x. The largest component is 63
    // * 4 = 252, which still fits its byte; pixel (10, 20) is 0x2850C0 at index 1290.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) FResim.push_back(uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0xC0);
  }
  // Pen, brush and font carry over from one shape to the next, and each step sets only what
  // differs. Moving a shape therefore means checking which settings it inherits.
  void Paint(TCanvas& C) override {
    C.Pen = {kKoyu, 1, TPenStyle::psSolid};
    C.Brush = {Renk(0xFFB3BC), TBrushStyle::bsSolid};
    C.Rectangle(16, 16, 96, 76);
    C.Brush.Color = Renk(0xDADADC);
    C.RoundRect(112, 16, 192, 76, 14, 14);
    C.Brush.Color = kKirmizi;
    C.Pen.Style = TPenStyle::psClear;
    C.Ellipse(208, 16, 268, 76);
    C.Pen = {kGri, 2, TPenStyle::psSolid};
    C.Brush.Style = TBrushStyle::bsClear;
    C.Ellipse(284, 16, 344, 76);
    C.Arc(360, 16, 420, 76, 420, 30, 380, 16);
    C.Pen = {kKirmizi, 1, TPenStyle::psSolid};
    C.Brush = {Renk(0xFFD700), TBrushStyle::bsSolid};
    // Outer and inner corners alternate, mirrored about x = 470, which makes a five-pointed star.
    C.Polygon({{470, 16},
               {478, 38},
               {500, 40},
               {482, 54},
               {490, 76},
               {470, 62},
               {450, 76},
               {458, 54},
               {440, 40},
               {462, 38}});
    C.Pen = {kKoyu, 2, TPenStyle::psSolid};
    // Line i starts at 96 + 8i and ends at 96 + 5i: the first is level and the last rises from 128
    // to 116.
    for (int i = 0; i < 5; ++i) C.MoveTo(16, 96 + i * 8), C.LineTo(200, 96 + i * 8 - i * 3);
    // The brush also decides the background of text: clear here, solid yellow for the opaque
    // sample further down.
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font = kYazi;
    C.TextOut(220, 96, u"TextOut: Yeni sekme - Ormalin");
    C.Font.Bold = true;
    C.Font.Color = kKirmizi;
    C.TextOut(220, 116, u"Kalın yazı, Türkçe harfler: çğıöşü ÇĞİÖŞÜ");
    C.Font = kYazi;
    C.Brush = {Renk(0xFFF4C4), TBrushStyle::bsSolid};
    C.TextOut(220, 136, u"Opak zemin ile metin");
    // The target is 128 by 128, twice the source each way. The 64 and 64 must match the size of
    // FResim, since only a bare pointer is passed.
    C.PikselCiz({16, 150, 144, 278}, FResim.data(), 64, 64);
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font.Color = kGri;
    C.TextOut(16, 282, u"PikselCiz: 64 x 64 -> 128 x 128");
  }

 private:
  std::vector<uint32_t> FResim;
};

}  // namespace

// Initialize comes before the first window. The controls have the form as owner, so nothing here
// deletes them, and after the form is moved into CreateForm the local pointer is empty.
int OrmalinGiris() {
  TApplication& app = Application();
  app.Initialize();
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"Ormalin galeri");
  form->SetBounds(0, 0, 980, 640);
  form->SetColor(clWhite);
  form->SetFont(kYazi);

  auto* ust = new TPanel(form.get());
  // Only the height of 42 matters, because alTop stretches the panel to the form's width.
  ust->SetBounds(0, 0, 100, 42);
  ust->SetAlign(TAlign::alTop);
  ust->SetColor(kZemin);
  ust->SetParent(form.get());
  const char16_t* ipuclari[] = {u"Menu", u"Geri (Alt+Sol)", u"Yenile (F5)"};
  for (int i = 0; i < 3; ++i) {
    auto* d = new TCizgiDugme(form.get(), i);
    // The first button gets a wider gap after it: the left edges are 6, 46 and 80. The index i is
    // also the glyph kind and the position of the hint.
    d->SetBounds(6 + i * 34 + (i ? 6 : 0), 7, 32, 28);
    d->Hint = ipuclari[i];
    d->ShowHint = true;
    d->SetParent(ust);
  }
  auto* adres = new TEdit(form.get());
  adres->SetFont({u"Tahoma", 10, false, kKoyu});
  // The width comes to 664, so the box ends at 784, ten pixels before the check box at 794.
  // Anchored on both sides, it stretches with the toolbar.
  adres->SetBounds(120, 8, 980 - 16 - 120 - 180, 26);
  adres->Anchors = akLeft | akTop | akRight;
  adres->SetText(u"https://ornek.tr/galeri");
  adres->SetParent(ust);
  auto* kutu = new TCheckBox(form.get());
  kutu->SetBounds(980 - 16 - 170, 12, 160, 20);
  kutu->Anchors = akTop | akRight;
  kutu->SetCaption(u"Kiosk kipi");
  kutu->SetChecked(true);
  kutu->SetFont(kYazi);
  kutu->SetParent(ust);

  auto* durum = new TStatusBar(form.get());
  durum->SetFont(kYazi);
  durum->SetSimpleText(u"  Ormalin 0.4.2   |   motor: galeri");
  durum->SetParent(form.get());

  auto* liste = new TListBox(form.get());
  liste->SetBounds(0, 0, 220, 100);
  liste->SetAlign(TAlign::alLeft);
  liste->SetItemHeight(22);
  liste->SetFont({u"Tahoma", 9, false, kKoyu});
  for (auto s : {u"*  Yer imi - https://a.tr", u"Gecmis - https://b.tr",
                 u"Uzun bir satir ki sigmaz ve kesilir", u"Dorduncu satir", u"Besinci satir"})
    liste->Add(s);
  liste->SetItemIndex(1);
  liste->SetParent(form.get());
  auto* ayirici = new TSplitter(form.get());
  // Starts at 220, where the list ends, and joins the form after it, so it sits between the list
  // and the client panel.
  ayirici->SetBounds(220, 0, 4, 100);
  ayirici->SetColor(kZemin);
  ayirici->MinSize = 48;
  ayirici->SetParent(form.get());

  auto* govde = new TPanel(form.get());
  govde->SetAlign(TAlign::alClient);
  govde->SetColor(clWhite);
  govde->SetParent(form.get());
  auto* sekil = new TSekiller(form.get());
  // Large enough for what Paint draws: the star reaches x 500 and the last caption starts at y
  // 282.
  sekil->SetBounds(0, 0, 520, 300);
  sekil->SetColor(clWhite);
  sekil->SetParent(govde);
  auto* etiket = new TLabel(form.get());
  etiket->SetBounds(540, 16, 180, 120);
  etiket->WordWrap = true;
  etiket->SetFont({u"Tahoma", 9, false, kGri});
  etiket->SetCaption(u"TLabel: sözcük kaydırma açık, kendiliğinden boyut yok; satırlar boşluklarda bölünür.");
  etiket->SetParent(govde);
  auto* baslik = new TLabel(form.get());
  baslik->SetBounds(540, 140, 200, 30);
  baslik->SetFont({u"Tahoma", 14, true, kKirmizi});
  baslik->SetCaption(u"Ormalin");
  baslik->SetParent(govde);
  auto* tamam = new TButton(form.get());
  tamam->SetBounds(540, 200, 88, 28);
  tamam->SetCaption(u"Kaydet");
  tamam->Default = true;
  tamam->SetFont(kYazi);
  tamam->SetParent(govde);
  auto* vazgec = new TButton(form.get());
  vazgec->SetBounds(636, 200, 88, 28);
  vazgec->SetCaption(u"Vazgec");
  vazgec->Cancel = true;
  vazgec->SetFont(kYazi);
  vazgec->SetParent(govde);
  auto* kapali = new TButton(form.get());
  kapali->SetBounds(540, 236, 88, 28);
  kapali->SetCaption(u"Kapali");
  kapali->SetEnabled(false);
  kapali->SetFont(kYazi);
  kapali->SetParent(govde);

  // Ends by itself: the photograph is taken meanwhile.
  auto* son = new TTimer(form.get());
  son->SetInterval(6000);
  // Terminate makes Run return, after which the forms are destroyed and the program ends.
  son->OnTimer = [&app] { app.Terminate(); };
  form->Position = TPosition::poScreenCenter;
  app.CreateForm(std::move(form));
  app.Run();
  app.FormlariYoket();
  return 0;
}
