// The drawn sidebar at the left edge of the main window: a "Yeni sekme" row, then
// every island as a heading followed by its tabs (rows in satir.h), all drawn by
// the control itself. It reads the islands and tabs from the tab manager and
// changes them only through the manager's operations; what needs the main window
// (menus, the new tab's address, the rename dialog) goes out through its three
// events. Narrower than 100 pixels it is compact: colour marks and initials only.
//
// The mouse: a left press on the new-tab row asks for a new tab; on a heading it
// opens or closes the island, or closes its unpinned tabs in its close box; on a
// tab it activates it, or closes it in its close box (not pinned tabs, and no
// close box acts when compact). A middle press closes an unpinned tab. A right
// press asks for the menu of what is under it. A tab pressed and moved more than
// 5 pixels up or down is dragged: dropped on a tab it takes that tab's place in
// the list (moving into its island first), dropped on a heading it moves into
// that island. A double-click on a heading asks for its new name. The wheel
// scrolls by 60 pixels a notch.
//
// The owner rebuilds the rows with Tazele whenever the manager's list changes
// (OnListeDegisti), and repaints on a tab's change; the rows are never rebuilt
// per paint.
#pragma once
#include <functional>
#include <vector>

#include "kenar/satir.h"
#include "zemin/arac/kontrol.h"

// The right press: the tab and island under it (a tab row gives both, a heading
// only the island, anything else neither) and the pointer in screen coordinates.
using TKenarSagTikOlay = std::function<void(TSekme* ASekme, TAda* AAda, zemin::TPoint APt)>;
using TKenarAdaOlay = std::function<void(TAda* AAda)>;

class TKenarCubugu : public zemin::TCustomControl {
 public:
  explicit TKenarCubugu(zemin::TComponent* AOwner);

  // Shows AYonetici's islands and tabs (not owned; it must outlive the binding).
  void Bagla(TSekmeYonetici* AYonetici);
  // Rebuilds the rows and asks for a repaint.
  void Tazele();
  bool DarMi() const { return Width() < DarSinir; }

  TKenarSagTikOlay OnSagTik;
  TKenarAdaOlay OnYeniSekme;           // with no island
  TKenarAdaOlay OnAdaYenidenAdlandir;  // a double-click on a heading

  // What the control shows and where the mouse stands, for the owner and tests.
  const std::vector<TSatir>& Satirlar() const { return FSatirlar; }
  int32_t Kaydirma() const { return FKaydirma; }
  int32_t IcerikBoyu() const { return FIcerikBoyu; }
  int Ustunde() const { return FUstunde; }
  bool UstundeKapat() const { return FUstundeKapat; }
  bool Surukleniyor() const { return FSurukleniyor; }
  int SurukleHedef() const { return FSurukleHedef; }

  void Paint(zemin::TCanvas& C) override;
  void MouseDown(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) override;
  void MouseMove(zemin::TShiftState AShift, int X, int Y) override;
  void MouseUp(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) override;
  void MouseLeave() override;
  void DblClick() override;
  bool DoMouseWheel(zemin::TShiftState AShift, int ADelta, int X, int Y) override;
  void Resize() override;

 private:
  void SatirlariKur();
  TSatir* Satir(int AIndeks);  // null outside the list
  void YeniSatirCiz(zemin::TCanvas& C, const TSatir& S, bool AUstunde);
  void AdaSatirCiz(zemin::TCanvas& C, const TSatir& S, bool AUstunde);
  void SekmeSatirCiz(zemin::TCanvas& C, const TSatir& S, bool AUstunde);

  TSekmeYonetici* FYonetici = nullptr;
  std::vector<TSatir> FSatirlar;
  int32_t FKaydirma = 0;
  int32_t FIcerikBoyu = 0;
  int FUstunde = -1;
  bool FUstundeKapat = false;
  int FBasilan = -1;
  zemin::TPoint FBasilanPt;
  bool FSurukleniyor = false;
  int FSurukleHedef = -1;
  zemin::TPoint FFare;  // where the mouse was last seen, for the double-click
};

// The module's start-up: its "birim: " line.
void KenarBirimBaslat();
