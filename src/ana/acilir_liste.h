// The pop-up list the shell shows for a page's <select>: the options with their
// groups' headings and disabled rows, the current one chosen, at the element's
// place. It behaves as the system's list: the mouse chooses the row it is over,
// a click picks it; Up, Down, Page Up, Page Down, Home and End move over the
// rows that can be chosen; typed letters find the next row starting with them;
// Enter picks, Escape dismisses. A list with more rows than fit scrolls.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "zemin/arac/kontrol.h"

struct TAcilirSatir {
  enum class TTur { Secenek, Kapali, Grup };
  std::u16string Metin;
  TTur Tur = TTur::Secenek;
};

class TAcilirListe : public zemin::TCustomControl {
 public:
  static constexpr int SatirYuksekligi = 20;

  explicit TAcilirListe(zemin::TComponent* AOwner);
  void Doldur(std::vector<TAcilirSatir> ASatirlar, int ASecili);

  int Secili() const { return FSecili; }  // the highlighted row; -1: none
  int Ust() const { return FUst; }        // the first row shown
  int GorunenSatir() const;
  // Raised with the row picked (one that can be chosen), or -1 for dismissed.
  std::function<void(int ASatir)> OnBitti;

  void Paint(zemin::TCanvas& C) override;
  void MouseMove(zemin::TShiftState AShift, int X, int Y) override;
  void MouseUp(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) override;
  void KeyDown(uint16_t& Key, zemin::TShiftState AShift) override;
  void KeyPress(char16_t& Key) override;
  bool DoMouseWheel(zemin::TShiftState AShift, int ADelta, int X, int Y) override;

 private:
  bool Secilebilir(int ASatir) const;
  int SatirAt(int Y) const;  // -1 outside the rows
  // The first row that can be chosen from AI on in direction AYon (AI itself too); -1: none.
  int Ilk(int AI, int AYon) const;
  void Sec(int ASatir);  // highlights and scrolls it into view
  void Kaydir(int AUst);

  std::vector<TAcilirSatir> FSatirlar;
  int FSecili = -1;
  int FUst = 0;
  std::u16string FAranan;  // the letters typed so far
};

// Shows the list for the element at AYer (screen pixels) below it, or above it
// when there is more room there, within the work area; gives the row picked or
// -1. Modal: the page waits, as for the system's own list.
int AcilirListeSec(zemin::TForm* ASahip, const zemin::TRect& AYer, std::vector<TAcilirSatir> ASatirlar,
                   int ASecili);
