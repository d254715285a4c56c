// The shell's face for the remote engine: the page's dialogs as the shell's own
// modal dialogs over the main window, and the find bar over a tab's page. The
// main window makes one; while it lives it is the engine's face.
#pragma once
#include "motor_uzak/uzak_yuz.h"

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

 private:
  zemin::TForm* FSahip;
};
