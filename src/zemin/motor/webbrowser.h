// The IE browser control ("Shell.Explorer.2") as the IE engine uses it, shaped
// like the toolkit's TWebBrowser: a windowed control that hosts the control's
// object once its window exists, and raises the control's events on the main
// thread. Calls that the control refuses raise EOleSysError with its HRESULT,
// as the toolkit's do; ExecWB gives the HRESULT instead.
//
// zemin/win32 hosts the real control through COM (a minimal OLE container and
// an event sink); zemin/bellek simulates it (zemin/bellek/motor/ie_sim.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zemin/arac/kontrol.h"

namespace zemin {

// The control's automation object, shared: the last copy releases it.
using TIEOtomasyon = std::shared_ptr<void>;

// A new window the page asks for: where it would open (Url), and what the
// handler decided: a control to open it in (Hedef, that control's automation
// object), or Cancel. A handler that throws cancels the window; its exception
// goes to the application's exception hook.
struct TIEYeniPencere {
  std::u16string Url;
  TIEOtomasyon Hedef;
  bool Cancel = false;
};

// A document about to load in the control or one of its frames (BeforeNavigate2):
// the handler may refuse it before its request.
struct TIEGezinme {
  std::u16string Url;
  bool UstDuzey = true;  // the control's own top-level browser
  bool Cancel = false;
};

class TWebBrowser : public TWinControl {
 public:
  explicit TWebBrowser(TComponent* AOwner);
  ~TWebBrowser() override;

  // Whether "Shell.Explorer.2" names a class on this machine.
  static bool KayitliMi();

  void SetSilent(bool ASessiz);  // kept, and given to the object when it is made
  void Navigate(const std::u16string& AAdres);
  void GoBack();
  void GoForward();
  void Refresh();
  void Stop();
  bool Busy();
  int32_t ReadyState();  // 0 uninitialised .. 4 complete
  std::u16string LocationURL();
  std::u16string LocationName();
  bool DocumentVar();
  std::u16string DocumentTitle();  // the document's "title", late-bound
  // OLECMDID_*, OLECMDEXECOPT_*; AGirdi is a 32-bit integer argument, or none.
  int32_t ExecWB(int32_t AKomut, int32_t ASecenek, const int32_t* AGirdi);
  TIEOtomasyon Otomasyon();  // none until the object exists
  bool CanFocus() const;
  void SetFocus();

  std::function<void(const std::u16string& AMetin)> OnStatusTextChange;
  std::function<void(const std::u16string& AMetin)> OnTitleChange;
  std::function<void(const std::u16string& AUrl)> OnNavigateComplete2;
  std::function<void()> OnDownloadBegin;
  std::function<void()> OnDownloadComplete;
  // AUstDuzey: the frame is the control's own top-level browser.
  std::function<void(bool AUstDuzey, const std::u16string& AUrl)> OnDocumentComplete;
  std::function<void(TIEYeniPencere& AArgs)> OnNewWindow3;
  std::function<void(TIEGezinme& AArgs)> OnBeforeNavigate2;

  struct TIc;

 protected:
  void BoundsChanged() override;

 private:
  std::unique_ptr<TIc> FIc;
};

// Milliseconds since some fixed moment; never goes back.
uint64_t TikSayisi();

}  // namespace zemin
