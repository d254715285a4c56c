// The shell's face for the remote engine: the page's dialogs as the shell's own
// modal dialogs over the main window, and the find bar over a tab's page. The
// main window makes one; while it lives it is the engine's face.
#pragma once
#include <functional>

#include "ana/menu.h"
#include "motor_uzak/uzak_yuz.h"

class TKabuk;

namespace zemin {
class TForm;
}

class TUzakYuzu final : public IUzakYuz {
 public:
  explicit TUzakYuzu(zemin::TForm* ASahip);
  ~TUzakYuzu();
  TUzakYuzu(const TUzakYuzu&) = delete;
  TUzakYuzu& operator=(const TUzakYuzu&) = delete;

  TUzakIletiYaniti IletiGoster(const TUzakIleti& AIleti) override;
  void BulCubuguAc(IUzakBul& ABul, zemin::TWinControl* AKap) override;
  int SecimGoster(const TUzakSecim& ASecim, zemin::TWinControl* ASayfa) override;
  void MenuGoster(const TUzakMenu& AMenu, zemin::TWinControl* ASayfa) override;

  // What the context menu's entries act on, and how a menu tree is shown (at a
  // screen point); set by the window once it has them.
  TKabuk* Kabuk = nullptr;
  std::function<void(TMenuOgesi& AMenu, int X, int Y)> MenuAc;
  TMenuOgesi FSayfaMenu;  // the last page menu shown

 private:
  zemin::TForm* FSahip;
};
