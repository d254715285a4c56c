// The context menu of a page drawn by the remote engine, built as data like the
// shell's other menus, from what lies under the pointer: a link, an image,
// selected text, an editable field, or else the page itself.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ana/menu.h"
#include "motor_uzak/uzak_yuz.h"

struct TSayfaBaglami {
  std::u16string Bag, Resim, Secim;
  bool Duzenlenebilir = false;
  std::vector<std::u16string> Adalar;  // the islands, in order
  int KendiAdasi = -1;                 // the page's tab's island
  bool GeriVar = false, IleriVar = false;
};

// What the entries do; the menu only builds and calls them.
struct TSayfaEylemleri {
  std::function<void(const std::u16string& AAdres, int AAda)> YeniSekmede;  // AAda -1: the tab's own
  std::function<void(const std::u16string& AMetin, const std::u16string& ADurum)> Kopyala;
  std::function<void(const std::u16string& AMetin)> Ara;
  std::function<void(TUzakDuzen AKomut)> Duzenle;
  std::function<void()> Geri, Ileri, Yenile, Yazdir;
};

void SayfaMenusuKur(TMenuOgesi& AKok, const TSayfaBaglami& ABaglam, const TSayfaEylemleri& AEylem);
