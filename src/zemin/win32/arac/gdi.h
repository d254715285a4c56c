// GDI behind the canvas: one move-only owner per object kind, a guard that
// selects an object into a device context and puts the earlier one back, and
// the canvas that draws with them. Used by the Win32 backend's paint and, in the
// Win32 build, by tests that read the pixels a drawing made (TBitmapTuvali).
#pragma once
#include <windows.h>

#include <utility>

#include "zemin/arac/kontrol.h"
#include "zemin/arac/tuval.h"

namespace zemin::gdi {

// Owns one GDI object (pen, brush, font, bitmap, region); never copied, since a
// copy would free the handle twice.
template <class H>
class TNesne {
 public:
  TNesne() = default;
  explicit TNesne(H AH) : FH(AH) {}
  ~TNesne() { Birak(); }
  TNesne(TNesne&& o) noexcept : FH(std::exchange(o.FH, nullptr)) {}
  TNesne& operator=(TNesne&& o) noexcept {
    if (this != &o) {
      Birak();
      FH = std::exchange(o.FH, nullptr);
    }
    return *this;
  }
  TNesne(const TNesne&) = delete;
  TNesne& operator=(const TNesne&) = delete;
  H Al() const { return FH; }
  explicit operator bool() const { return FH != nullptr; }

 private:
  void Birak() {
    if (FH) DeleteObject(FH);
    FH = nullptr;
  }
  H FH = nullptr;
};
using TKalem = TNesne<HPEN>;
using TFirca = TNesne<HBRUSH>;
using TYaziTipi = TNesne<HFONT>;
using TBitmap = TNesne<HBITMAP>;
using TBolge = TNesne<HRGN>;

// The font for a DC (its pixels per inch turn points into pixels); the screen's with a null DC.
TYaziTipi YaziTipiYap(HDC ADc, const TFont& AFont);

// A memory device context, deleted with its owner.
class TBellekDc {
 public:
  explicit TBellekDc(HDC AUyumlu) : FDc(CreateCompatibleDC(AUyumlu)) {}
  ~TBellekDc() {
    if (FDc) DeleteDC(FDc);
  }
  TBellekDc(TBellekDc&& o) noexcept : FDc(std::exchange(o.FDc, nullptr)) {}
  TBellekDc(const TBellekDc&) = delete;
  TBellekDc& operator=(const TBellekDc&) = delete;
  HDC Al() const { return FDc; }

 private:
  HDC FDc;
};

// Selects an object into a DC for its lifetime, then puts the earlier one back.
class TSecim {
 public:
  TSecim(HDC ADc, HGDIOBJ ANesne) : FDc(ADc), FEski(ANesne ? SelectObject(ADc, ANesne) : nullptr) {}
  ~TSecim() {
    if (FEski) SelectObject(FDc, FEski);
  }
  TSecim(const TSecim&) = delete;
  TSecim& operator=(const TSecim&) = delete;

 private:
  HDC FDc;
  HGDIOBJ FEski;
};

// An owned object kept selected into a DC; a new one replaces it (the old one
// is deselected before it is freed), and the DC's own object comes back at the end.
template <class H>
class TSecili {
 public:
  explicit TSecili(HDC ADc) : FDc(ADc) {}
  ~TSecili() {
    if (FIlk) SelectObject(FDc, FIlk);
  }
  TSecili(const TSecili&) = delete;
  TSecili& operator=(const TSecili&) = delete;
  void Sec(TNesne<H> AYeni) {
    HGDIOBJ onceki = SelectObject(FDc, AYeni.Al());
    if (!FIlk) FIlk = onceki;
    FNesne = std::move(AYeni);
  }

 private:
  HDC FDc;
  HGDIOBJ FIlk = nullptr;
  TNesne<H> FNesne;  // freed after the destructor put FIlk back
};

// The canvas on a device context. Pen, brush and font are made when a call
// needs them and differ from what is selected.
class TGdiTuvali : public TCanvas {
 public:
  explicit TGdiTuvali(HDC ADc);
  ~TGdiTuvali() override;
  HDC Dc() const { return FDc; }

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
  void KalemHazirla();
  void FircaHazirla();
  void YaziHazirla();
  HDC FDc;
  TSecili<HPEN> FKalem;
  TSecili<HBRUSH> FFirca;
  TSecili<HFONT> FYazi;
  TPen FSeciliKalem;
  TBrush FSeciliFirca;
  TFont FSeciliYazi;
  bool FKalemVar = false, FFircaVar = false, FYaziVar = false;
  struct TKirpma {
    POINT Orijin;
    TBolge Bolge;  // null: there was no clip region
  };
  std::vector<TKirpma> FKirpmalar;
};

// The memory DC and 32-bit top-down bitmap behind a TBitmapTuvali; a base of
// its own, so that they outlive the canvas's selections.
struct TDibSahibi {
  TDibSahibi(int AGenislik, int AYukseklik);
  ~TDibSahibi();
  TDibSahibi(const TDibSahibi&) = delete;
  TDibSahibi& operator=(const TDibSahibi&) = delete;
  int FG, FY;
  TBellekDc FDc{nullptr};
  TBitmap FBmp;
  uint32_t* FBitler = nullptr;
  HGDIOBJ FEskiBmp = nullptr;
};

// A canvas over a 32-bit bitmap of its own, white at first, whose pixels can be read.
class TBitmapTuvali : private TDibSahibi, public TGdiTuvali {
 public:
  TBitmapTuvali(int AGenislik, int AYukseklik);
  TColor Piksel(int X, int Y) const;  // 0x00BBGGRR; clNone outside
  int Genislik() const { return FG; }
  int Yukseklik() const { return FY; }
  const uint32_t* Bitler() const { return FBitler; }  // B, G, R, 0 per pixel, top-down
};

}  // namespace zemin::gdi
