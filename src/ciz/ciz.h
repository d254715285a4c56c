// The shell's own drawing: sixteen line-art glyphs drawn from a rectangle, a
// colour and a pen width (no image resources anywhere), a filled rounded
// rectangle, text shortened with "...", and the interface font's name; shared by
// the drawn buttons, the loading bar (dugme.h) and the sidebar.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "zemin/arac/kontrol.h"
#include "zemin/arac/tuval.h"

// The glyph kinds, ordinals 0 to 15 in this order.
enum class TGlif : int {
  gGeri,
  gIleri,
  gYenile,
  gDur,
  gEv,
  gMenu,
  gYildiz,
  gYildizDolu,
  gYeni,
  gKapat,
  gKenar,
  gAsagi,
  gSag,
  gAra,
  gSabit,
  gYukle,
  gUyku,  // a "z": a sleeping tab's mark
};

// The module's start-up: its "birim: " line.
void CizBirimBaslat();

// "Segoe UI" if installed, else "Tahoma" if installed, else the system's menu
// font; chosen on the first call and the same for the rest of the process.
const std::u16string& ArayuzYaziTipi();
// "Segoe UI" if AVarMi says it is installed, else "Tahoma" if it is, else the menu font.
std::u16string YaziTipiSec(const std::function<bool(std::u16string_view)>& AVarMi,
                           std::u16string_view AMenuYazisi);

// R filled in ARenk with corners of radius AYaricap, edges included (the
// platform's rounded rectangle one pixel larger, no outline). Leaves the brush
// solid in ARenk and the pen solid.
void YuvarlakDoldur(zemin::TCanvas& C, const zemin::TRect& R, zemin::TColor ARenk, int AYaricap);

// Draws the glyph centred in R: size s = R's width / 4 (at least 3), lines in
// ARenk with a pen AKalem wide (the stars always 1), nothing filled but the
// filled star. Leaves the pen solid in ARenk and 1 wide and the brush hollow
// (its colour kept). An ordinal outside the sixteen draws nothing.
void GlifCiz(zemin::TCanvas& C, const zemin::TRect& R, TGlif AGlif, zemin::TColor ARenk, int AKalem);

// Measures a text's width in pixels.
using TMetinOlcer = std::function<int(std::u16string_view AMetin)>;

// AMetin unchanged if it is at most AGenislik wide; otherwise the longest prefix
// of at least two characters (UTF-16 units) that fits with "..." after it, or,
// when none fits, the first character and "...".
//
// This is the answer of measuring every prefix from the longest down, found with
// a few measures of short prefixes instead: widths never shrink as text is added
// (advance widths add up), so once a prefix is too wide no longer one can fit.
// A title of thousands of characters thus costs about what a title that just fits
// costs.
std::u16string MetniKisalt(const TMetinOlcer& AOlc, std::u16string_view AMetin, int AGenislik);
// The same in the canvas's current font.
std::u16string MetniKisalt(zemin::TCanvas& C, std::u16string_view AMetin, int AGenislik);
