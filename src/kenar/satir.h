// The sidebar's rows as plain data: what TKenarCubugu lists, where each row lies
// and where its close box is, for a manager's islands and tabs at a client size.
//
// Top to bottom: the "Yeni sekme" row, then each island's heading followed by its
// tabs in the manager's list order. A closed island shows only its heading; the
// heading of a lone island named "Genel" is left out and its tabs are not
// indented. Sizes, in pixels (W the client width):
//
//   new-tab row  (8, 8, W-8, 36), then a 6-pixel gap
//   heading      26 high, close box (W-30, +4, W-12, +22)
//   tab          30 high and 2 apart, indented 16 under a shown heading (not when
//                narrower than 100), close box (W-32, +6, W-14, +24)
//   after each open island 4 pixels, and an 8-pixel margin at the bottom
#pragma once
#include <cstdint>
#include <vector>

#include "zemin/arac/kontrol.h"

class TAda;
class TSekme;
class TSekmeYonetici;

enum class TSatirTur { stYeni, stAda, stSekme };

struct TSatir {
  TSatirTur Tur = TSatirTur::stYeni;
  TAda* Ada = nullptr;      // heading and tab rows
  TSekme* Sekme = nullptr;  // tab rows
  zemin::TRect R;           // client coordinates, scrolled
  zemin::TRect Kapat;       // the close box; all zero for the new-tab row
};

// Below this width the sidebar shows only colour marks and initials.
constexpr int DarSinir = 100;

struct TSatirDuzeni {
  std::vector<TSatir> Satirlar;
  int32_t IcerikBoyu = 0;  // the content's height
  int32_t Kaydirma = 0;    // the scroll offset, clamped
};

// The rows for a client area of AGenislik x AYukseklik with the scroll offset
// AKaydirma, which is clamped so that no space shows below the content's bottom
// margin and never goes below 0; the rows are moved up by it.
TSatirDuzeni SatirlariKur(const TSekmeYonetici& AYonetici, int AGenislik, int AYukseklik, int32_t AKaydirma);

// The index of the first row whose rectangle holds the point (left and top edges
// inside, right and bottom outside), or -1.
int SatirBul(const std::vector<TSatir>& ASatirlar, int X, int Y);
