// Menus as data: the main window builds its four menus and their submenus as trees
// of TMenuOgesi, and the window's face turns a tree into the platform's pop-up
// menu when it is shown. So every entry, caption, shortcut label, tag, check and
// state is known and testable without a window, and a click is a call of OnClick.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TMenuOgesi {
  std::u16string Baslik;  // "-" is a separator
  uint16_t Kisayol = 0;   // shortcut label only: key code plus ksShift / ksCtrl / ksAlt
  intptr_t Tag = 0;       // index of the list element the entry stands for, or a number
  bool Isaretli = false;
  bool Etkin = true;
  bool Gorunur = true;
  std::function<void()> OnClick;
  std::function<void()> OnPopup;  // a root menu's: runs before it pops up
  std::vector<std::unique_ptr<TMenuOgesi>> Ogeler;

  bool AyiriciMi() const { return Baslik == u"-"; }
};

// Appends one entry to AUst and gives it.
TMenuOgesi* MenuOgesiEkle(TMenuOgesi& AUst, std::u16string ABaslik, std::function<void()> AOlay,
                          uint16_t AKisayol = 0, intptr_t ATag = 0);
