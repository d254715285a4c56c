// The shell's own drawing: the interface font's name, text shortened with "...",
// and (with the canvas) the sixteen line-art glyphs and a filled rounded
// rectangle, shared by the drawn buttons, the loading bar and the sidebar.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The module's start-up: its "birim: " line.
void CizBirimBaslat();

// "Segoe UI" if AVarMi says it is installed, else "Tahoma" if it is, else the menu font.
std::u16string YaziTipiSec(const std::function<bool(std::u16string_view)>& AVarMi,
                           std::u16string_view AMenuYazisi);
