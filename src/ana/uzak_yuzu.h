// The shell's face for the remote engine: the page's dialogs as the shell's own
// modal dialogs over the main window, and the find bar over a tab's page. The
// main window makes one; while it lives it is the engine's face.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ana/menu.h"
#include "motor_uzak/uzak_yuz.h"

class TKabuk;
namespace zemin {
struct TDosyaSuzgeci;
}

// The PDF's proposed name from a page's title: what Windows forbids in a name,
// control characters and ".." become blanks, blanks and dots go from both ends,
// at most 100 characters; "sayfa" when nothing is left. With ".pdf".
std::u16string PdfAdi(const std::u16string& ABaslik);
// An input's accept list as the open dialog's type list: the types it names (file
// extensions, and the common kinds of image/*, audio/*, video/*, text/*), then
// every file.
std::vector<zemin::TDosyaSuzgeci> KabulSuzgecleri(const std::u16string& AKabul);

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
  std::u16string PdfYeriSor(const std::u16string& ABaslik) override;
  void DosyaGoster(const std::u16string& AYol) override;
  std::vector<std::u16string> YuklenecekleriSor(bool ACoklu, const std::u16string& AKabul) override;
  void IndirmeBitti(const std::u16string& AYol) override;
  bool GirisSor(const std::u16string& AKoken, const std::u16string& AAlan, std::u16string& AKullanici,
                std::u16string& AParola) override;

  // Puts the "Indirilenler" submenu (the last ten downloads, each to open or to
  // show in its folder) into the main menu after its print entry, rebuilt at
  // every pop-up.
  void MenuyeEkle(TMenuOgesi& AAnaMenu);
  const std::vector<std::u16string>& Indirilenler() const { return FIndirilenler; }  // newest first

  // What the context menu's entries act on, and how a menu tree is shown (at a
  // screen point); set by the window once it has them.
  TKabuk* Kabuk = nullptr;
  std::function<void(TMenuOgesi& AMenu, int X, int Y)> MenuAc;
  TMenuOgesi FSayfaMenu;  // the last page menu shown

 private:
  void IndirilenlerKur();
  zemin::TForm* FSahip;
  std::vector<std::u16string> FIndirilenler;
  TMenuOgesi* FIndirilenlerAlt = nullptr;
};
