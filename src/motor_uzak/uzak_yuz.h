// What the remote engine asks of the shell. The browser draws some things
// outside the page's frames (its dialogs, its find bar), and the screencast never
// shows them: the engine speaks the protocol, the shell shows its own dialog or
// control and hands the answer back. The shell sets one face for the process;
// without one the engine answers as a browser with nobody in front of it would.
//
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zemin {
class TWinControl;
}

// A dialog the page opened (alert, confirm, prompt, the leave-page question).
struct TUzakIleti {
  enum class TTur { Uyari, Onay, Soru, Ayrilma };
  TTur Tur = TTur::Uyari;
  std::u16string Koken;       // the page's origin, the dialog's caption
  std::u16string Metin;       // the page's text
  std::u16string Varsayilan;  // a prompt's proposed answer
  bool EngelSecenegi = false;  // the page opened one before: offer to stop further ones
};
struct TUzakIletiYaniti {
  bool Tamam = false;    // OK / leave; false: cancel / stay
  std::u16string Metin;  // what the user typed into a prompt
  bool Engelle = false;  // no more dialogs from this page until it navigates
};

// A pop-up list the page asked for (a <select> clicked, or Alt+Down or F4 on it).
struct TUzakSecim {
  enum class TTur { Secenek, Kapali, Grup };  // an option, a disabled one, a group's heading
  struct TSatir {
    std::u16string Metin;
    TTur Tur = TTur::Secenek;
  };
  int X = 0, Y = 0, Genislik = 0, Yukseklik = 0;  // the element, in the page control's pixels
  std::vector<TSatir> Satirlar;
  int Secili = -1;  // the row of the current option
};

// What lies under the pointer at a right click the page left to the browser.
enum class TUzakDuzen { GeriAl, Kes, Yapistir, TumunuSec };
struct TUzakMenu {
  int X = 0, Y = 0;       // the click, in the page control's pixels
  std::u16string Bag;     // a link's address
  std::u16string Resim;   // an image's address
  std::u16string Secim;   // the selected text
  bool Duzenlenebilir = false;  // an editable field
  // An edit command for that field (Kes and Yapistir with the text to cut or to
  // insert); does nothing once the page is gone.
  std::function<void(TUzakDuzen AKomut, const std::u16string& AMetin)> Duzenle;
};

// The page's own find, as the find bar drives it. ASira is 1-based; 0 of 0: no match.
class IUzakBul {
 public:
  using TSonuc = std::function<void(int ASira, int AToplam)>;
  // The next (or, AGeri, the previous) match of AMetin; a new text starts from the top.
  virtual void BulAra(const std::u16string& AMetin, bool AGeri, TSonuc ASonuc) = 0;
  // The marks and the selection go.
  virtual void BulBitir() = 0;
  // Expires with the engine.
  virtual std::weak_ptr<void> BulCanli() const = 0;

 protected:
  ~IUzakBul() = default;
};

class IUzakYuz {
 public:
  // Shows the page's dialog modally and gives what the user chose.
  virtual TUzakIletiYaniti IletiGoster(const TUzakIleti& AIleti) = 0;
  // Opens the find bar for ABul above its page control, inside AKap (the tab's
  // panel), or brings the one already there to the front with its text selected.
  virtual void BulCubuguAc(IUzakBul& ABul, zemin::TWinControl* AKap) = 0;
  // Shows the list at the element's place on ASayfa (the page control) and gives
  // the row chosen, or -1 when the list was dismissed.
  virtual int SecimGoster(const TUzakSecim& ASecim, zemin::TWinControl* ASayfa) = 0;
  // Shows the page's context menu for what lies under the pointer.
  virtual void MenuGoster(const TUzakMenu& AMenu, zemin::TWinControl* ASayfa) = 0;
  // Where to write the page's PDF (the system's save dialog, a name proposed from
  // ABaslik); "" when cancelled.
  virtual std::u16string PdfYeriSor(const std::u16string& ABaslik) = 0;
  // Opens a file just written with the system's program for it.
  virtual void DosyaGoster(const std::u16string& AYol) = 0;
  // The files for a page's file input (the system's open dialog; several with
  // ACoklu, AKabul its accept list), in the shell's path form; none when cancelled.
  virtual std::vector<std::u16string> YuklenecekleriSor(bool ACoklu, const std::u16string& AKabul) = 0;
  // A site's sign-in (HTTP authentication) for AKoken, with the realm it names:
  // true with the user name and password given, false for cancel. The face keeps
  // neither.
  virtual bool GirisSor(const std::u16string& AKoken, const std::u16string& AAlan, std::u16string& AKullanici,
                        std::u16string& AParola) = 0;
  // A download finished at AYol (in the downloads folder).
  virtual void IndirmeBitti(const std::u16string& AYol) = 0;

 protected:
  ~IUzakYuz() = default;
};

// The face of this process; none clears it.
void UzakYuzAta(IUzakYuz* AYuz);
IUzakYuz* UzakYuz();

// A downloaded file's name as the server proposed it, made safe for the folder:
// no folder part, nothing Windows forbids in a name, no "..", no device name,
// at most 200 characters with its extension kept; "indirilen" when nothing is left.
std::u16string IndirmeAdi(const std::u16string& AOnerilen);
// AKlasor + AAd, or the first of "name (1).ext", "name (2).ext", ... not there yet.
std::u16string BosYol(const std::u16string& AKlasor, const std::u16string& AAd);

// The dialog's caption for the page at AAdres: scheme, host and port, without any
// user name or password in the address; an address without a host gives its scheme.
std::u16string UzakKoken(const std::u16string& AAdres);
