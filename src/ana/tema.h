// The window's fixed look: the theme table and the window size against the screen.
#pragma once
#include <string_view>

#include "sekme/sekme.h"

inline constexpr TRenk RenkYok = 0x1FFFFFFF;  // the toolkit's "no colour"

struct TTema {
  TRenk Ust;             // toolbar
  bool KoyuZemin;        // the toolbar buttons draw for a dark background
  TRenk Duz, Iz, Kayan;  // the loading bar's ADuz / AIz / AKayan
};

// "kara" and "al" by name; anything else is "ak".
TTema TemaBul(std::u16string_view AUstTema);

struct TBoyut {
  int Genislik, Yukseklik;
  bool operator==(const TBoyut&) const = default;
};
// 1180 x 760, each limited to the work area's less 16.
TBoyut PencereBoyutu(int ACalismaGenislik, int ACalismaYukseklik);
