// The address bar's suggestions for the typed text: bookmarks first, then history.
#pragma once
#include <string_view>

#include "veri/veri.h"

class TYerImleri;
class TGecmis;

inline constexpr int OneriYerImiSiniri = 4;  // bookmark rows at most
inline constexpr int OneriSiniri = 8;        // rows in all, and history entries asked for

// Fills the rows and, in the same order, the address behind each row. The filter
// is the typed text trimmed; below two characters there are no rows. A bookmark
// matches on its address, or else its title, without case; history rows whose
// address a row already has (without case) are left out.
void OnerileriSec(std::u16string_view AMetin, const TYerImleri& AYerImleri, const TGecmis& AGecmis,
                  TMetinListesi& ASatirlar, TMetinListesi& AAdresler);
