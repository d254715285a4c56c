// The Chromium component pack as the shell uses it: the global application
// object that starts the runtime (TCefApplication, in GlobalCEFApp), the browser
// component (TChromium) and the window control a browser lives in
// (TCEFWindowParent), plus the little the sub-process program needs of the core
// (TCefApplicationCore).
//
// Threads: the runtime runs its message loop on a thread of its own and raises
// every browser event of TChromium there. Everything else is called on the main
// thread. A TChromium raises no event once it is destroyed, and OnBeforeClose is
// the last event raised for a browser.
//
// zemin/bellek simulates the runtime (tests drive it, zemin/bellek/motor/cef_sim.h);
// zemin/win32 cannot drive a real runtime and fails the start with a status.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"

namespace zemin {

// --- Runtime objects handed to the events ------------------------------------------

class TCefBrowser {
 public:
  explicit TCefBrowser(int32_t AKimlik) : FKimlik(AKimlik) {}
  int32_t GetIdentifier() const { return FKimlik; }

 private:
  int32_t FKimlik;
};

class TCefFrame {
 public:
  TCefFrame(bool AAna, std::u16string AUrl) : FAna(AAna), FUrl(std::move(AUrl)) {}
  bool IsMain() const { return FAna; }
  const std::u16string& GetUrl() const { return FUrl; }

 private:
  bool FAna;
  std::u16string FUrl;
};

// The extra information passed with a browser's creation (only its keys matter here).
class TCefDictionaryValue {
 public:
  explicit TCefDictionaryValue(std::set<std::u16string> AAnahtarlar = {})
      : FAnahtarlar(std::move(AAnahtarlar)) {}
  bool HasKey(const std::u16string& AAnahtar) const { return FAnahtarlar.count(AAnahtar) != 0; }

 private:
  std::set<std::u16string> FAnahtarlar;
};

// A request the runtime is about to send (only its address matters here).
class TCefRequest {
 public:
  explicit TCefRequest(std::u16string AUrl) : FUrl(std::move(AUrl)) {}
  const std::u16string& GetUrl() const { return FUrl; }

 private:
  std::u16string FUrl;
};

class TCefV8Exception {
 public:
  explicit TCefV8Exception(std::u16string AMesaj) : FMesaj(std::move(AMesaj)) {}
  const std::u16string& GetMessage() const { return FMesaj; }

 private:
  std::u16string FMesaj;
};

using ICefBrowser = std::shared_ptr<const TCefBrowser>;
using ICefFrame = std::shared_ptr<const TCefFrame>;
using ICefDictionaryValue = std::shared_ptr<const TCefDictionaryValue>;
using ICefV8Exception = std::shared_ptr<const TCefV8Exception>;
using ICefRequest = std::shared_ptr<const TCefRequest>;

// A script context of a renderer. Eval runs a script text in it; false means
// the run failed, with AIstisna set when the runtime reported an exception.
class TCefV8Context {
 public:
  using TDegerlendirici = std::function<bool(const std::u16string& ACode, ICefV8Exception& AIstisna)>;
  explicit TCefV8Context(TDegerlendirici ADegerlendirici) : FDegerlendirici(std::move(ADegerlendirici)) {}
  bool Eval(const std::u16string& ACode, const std::u16string& AScriptUrl, int32_t AStartLine,
            std::u16string& ARetval, ICefV8Exception& AException) const {
    ARetval.clear();
    AException.reset();
    return FDegerlendirici ? FDegerlendirici(ACode, AException) : false;
  }

 private:
  TDegerlendirici FDegerlendirici;
};
using ICefV8Context = std::shared_ptr<const TCefV8Context>;

// --- The global application object -------------------------------------------------

// What the application object reports of the runtime (Status). The numbers are ours.
enum class TCefDurum : int32_t {
  Baslamadi = 0,             // not started yet
  Calisiyor = 1,             // started in the browser process
  AltSurecBitti = 2,         // this process was a sub-process and its work is done
  DosyalarEksik = 3,         // the runtime's files are not all there
  KutuphaneYuklenemedi = 4,  // libcef.dll could not be loaded
  BaslatmaHatasi = 5,        // the runtime refused to start
};

class TCefApplicationCore {
 public:
  TCefApplicationCore();
  virtual ~TCefApplicationCore();
  TCefApplicationCore(const TCefApplicationCore&) = delete;
  TCefApplicationCore& operator=(const TCefApplicationCore&) = delete;

  // Options, set before the start. Each is kept as text, in the order it was set.
  void SetFrameworkDirPath(const std::u16string& A) { Ata(u"FrameworkDirPath", A); }
  void SetResourcesDirPath(const std::u16string& A) { Ata(u"ResourcesDirPath", A); }
  void SetLocalesDirPath(const std::u16string& A) { Ata(u"LocalesDirPath", A); }
  void SetCheckCEFFiles(bool A) { Ata(u"CheckCEFFiles", A); }
  void SetShowMessageDlg(bool A) { Ata(u"ShowMessageDlg", A); }

  struct TSecenek {
    std::u16string Ad, Deger;
    bool operator==(const TSecenek&) const = default;
  };
  const std::vector<TSecenek>& Secenekler() const { return FSecenekler; }
  // The last value set for AAd, or AVarsayilan.
  std::u16string Secenek(const std::u16string& AAd, const std::u16string& AVarsayilan = {}) const {
    for (auto it = FSecenekler.rbegin(); it != FSecenekler.rend(); ++it)
      if (it->Ad == AAd) return it->Deger;
    return AVarsayilan;
  }

  // Runs the sub-process whose kind the command line names ("--type=") for its
  // whole life and returns when it ends; without a kind it does nothing. True
  // when a sub-process ran.
  bool StartSubProcess();

  // Sub-process events, raised on the renderer's main thread.
  std::function<void(const ICefBrowser& browser, const ICefDictionaryValue& extra_info)> OnBrowserCreated;
  std::function<void(const ICefBrowser& browser)> OnBrowserDestroyed;
  std::function<void(const ICefBrowser& browser, const ICefFrame& frame, const ICefV8Context& context)>
      OnContextCreated;

  TCefDurum Status() const { return FDurum; }
  const std::u16string& LastErrorMessage() const { return FHataMesaji; }
  // True once the started runtime has set up its global context; this happens
  // some time after a successful start, on the runtime's thread. Only the
  // browser process's object has one.
  virtual bool GlobalContextInitialized() const { return false; }

 protected:
  void Ata(const std::u16string& AAd, const std::u16string& ADeger) { FSecenekler.push_back({AAd, ADeger}); }
  void Ata(const std::u16string& AAd, bool ADeger) { Ata(AAd, std::u16string(ADeger ? u"True" : u"False")); }
  void Ata(const std::u16string& AAd, int32_t ADeger) { Ata(AAd, Sayi(ADeger)); }

  TCefDurum FDurum = TCefDurum::Baslamadi;
  std::u16string FHataMesaji;

 private:
  std::vector<TSecenek> FSecenekler;
};

// The application object of the browser process.
class TCefApplication : public TCefApplicationCore {
 public:
  TCefApplication() = default;
  ~TCefApplication() override;
  bool GlobalContextInitialized() const override;

  void SetLocale(const std::u16string& A) { Ata(u"Locale", A); }
  void SetLocalesRequired(const std::u16string& A) { Ata(u"LocalesRequired", A); }
  void SetEnableGPU(bool A) { Ata(u"EnableGPU", A); }
  void SetDisableComponentUpdate(bool A) { Ata(u"DisableComponentUpdate", A); }
  void SetDisableBackgroundNetworking(bool A) { Ata(u"DisableBackgroundNetworking", A); }
  void SetMetricsRecordingOnly(bool A) { Ata(u"MetricsRecordingOnly", A); }
  void SetBrowserSubprocessPath(const std::u16string& A) { Ata(u"BrowserSubprocessPath", A); }
  void SetRootCache(const std::u16string& A) { Ata(u"RootCache", A); }
  void SetCache(const std::u16string& A) { Ata(u"Cache", A); }
  void SetLogFile(const std::u16string& A) { Ata(u"LogFile", A); }
  void SetLogSeverity(int32_t A) { Ata(u"LogSeverity", A); }

  // A switch for the runtime's command line; an empty value adds the bare switch.
  void AddCustomCommandLine(const std::u16string& ASwitch, const std::u16string& AValue = {}) {
    FKomutSatiri.emplace_back(ASwitch, AValue);
  }
  const std::vector<std::pair<std::u16string, std::u16string>>& CustomCommandLine() const {
    return FKomutSatiri;
  }

  // Starts the runtime. In the browser process true means it runs (Status
  // Calisiyor); false leaves Status and LastErrorMessage saying why. In a
  // sub-process ("--type=" on the command line) the call runs that
  // sub-process's whole life and then answers false.
  bool StartMainProcess();

 private:
  std::vector<std::pair<std::u16string, std::u16string>> FKomutSatiri;
};

// The process's application object: empty until the program makes it.
extern std::unique_ptr<TCefApplicationCore> GlobalCEFApp;

// True when an argument begins with "--type=": the runtime started this process
// as one of its sub-processes. The one place that reads the switch.
bool AltSurecSatiriMi();

// --- The window a browser lives in -------------------------------------------------

class TCEFWindowParent : public TWinControl {
 public:
  explicit TCEFWindowParent(TComponent* AOwner) : TWinControl(AOwner) {}
  // Makes the browser's window fill this control again.
  void UpdateSize();
};

// --- The browser component ----------------------------------------------------------

enum class TCefWindowOpenDisposition {
  Bilinmiyor,
  AyniSekme,
  YeniOnSekme,
  YeniArkaSekme,
  YeniPencere,
  Acilir
};

namespace yerel {
struct TKromCekirdek;
}

class TChromium : public TComponent {
 public:
  explicit TChromium(TComponent* AOwner);
  ~TChromium() override;  // no event is raised once this has begun

  // The first page of a browser that CreateBrowser makes.
  void SetDefaultUrl(const std::u16string& AUrl) { FDefaultUrl = AUrl; }
  const std::u16string& DefaultUrl() const { return FDefaultUrl; }

  // Asks the runtime to make the browser in AParent's window. True when the
  // request was accepted; the browser exists once OnAfterCreated is raised.
  bool CreateBrowser(TCEFWindowParent* AParent, const std::u16string& AWindowName = {},
                     const void* ARequestContext = nullptr, const ICefDictionaryValue& AExtraInfo = nullptr);
  // The browser exists and is not closing.
  bool Initialized() const;

  void LoadURL(const std::u16string& AUrl);
  void GoBack();
  void GoForward();
  void Reload();
  void StopLoad();
  void SetZoomPct(double APct);
  void Print();
  void Find(const std::u16string& aSearchText, bool aForward, bool aMatchCase, bool aFindNext);
  void StopFinding(bool aClearSelection);
  void SetFocus(bool AFocus);
  // Closing finishes later, with OnBeforeClose.
  void CloseBrowser(bool aForceClose);

  // Raised on the runtime's thread.
  std::function<void(TComponent* Sender, const ICefBrowser& browser)> OnAfterCreated;
  std::function<void(TComponent* Sender, const ICefBrowser& browser)> OnBeforeClose;
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const ICefFrame& frame,
                     const std::u16string& url)>
      OnAddressChange;
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const std::u16string& title)>
      OnTitleChange;
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const std::u16string& value)>
      OnStatusMessage;
  std::function<void(TComponent* Sender, const ICefBrowser& browser, bool isLoading, bool canGoBack,
                     bool canGoForward)>
      OnLoadingStateChange;
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const ICefFrame& frame,
                     int32_t errorCode, const std::u16string& errorText, const std::u16string& failedUrl)>
      OnLoadError;
  // A navigation of any frame (the main one or a sub-frame, redirects and history
  // steps too), asked before its request leaves. frame is the frame that navigates,
  // with the address it shows now. Result true: the navigation is cancelled and
  // nothing of it is sent.
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const ICefFrame& frame,
                     const ICefRequest& request, bool user_gesture, bool isRedirect, bool& Result)>
      OnBeforeBrowse;
  // Result true: the runtime opens no window of its own.
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const ICefFrame& frame,
                     const std::u16string& targetUrl, const std::u16string& targetFrameName,
                     TCefWindowOpenDisposition targetDisposition, bool userGesture, bool& noJavascriptAccess,
                     bool& Result)>
      OnBeforePopup;
  // Result true: the runtime does not navigate.
  std::function<void(TComponent* Sender, const ICefBrowser& browser, const ICefFrame& frame,
                     const std::u16string& targetUrl, TCefWindowOpenDisposition targetDisposition,
                     bool userGesture, bool& Result)>
      OnOpenUrlFromTab;

 private:
  std::u16string FDefaultUrl;
  yerel::TKromCekirdek* FCekirdek = nullptr;  // the backend's side of this browser
};

}  // namespace zemin
