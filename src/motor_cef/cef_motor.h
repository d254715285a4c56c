// The Chromium engine. TCefMotor is what a tab holds; it forwards to its browser
// wrapper TCefTarayici, which owns the browser component, the window the browser
// lives in and the creation timer, and runs the asynchronous close. TKromOlay is
// the component's event sink: the runtime calls it on its own thread, and it only
// copies what it got and queues a step to the main thread, without waiting.
//
// A wrapper goes made -> placed (Yerlestir: window parent and a 50 ms timer) ->
// requested (the runtime accepted CreateBrowser) -> live (the creation step ran)
// -> closing (Kapat) -> gone (the close step ran, or Kapat freed it at once when
// no browser was ever requested). The engine may be released in any of these
// states; the wrapper outlives it until the runtime confirms the close.
//
// Everything here except TKromOlay's handlers runs on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/motor.h"
#include "zemin/cef.h"
#include "zemin/kontrol.h"

class TCefMotor;
class TCefTarayici;

class TKromOlay {
 public:
  explicit TKromOlay(TCefTarayici* ASahip) : Sahip(ASahip) {}
  TCefTarayici* Sahip;

  // Runtime thread.
  void AfterCreated(zemin::TComponent* Sender, const zemin::ICefBrowser& browser);
  void BeforeClose(zemin::TComponent* Sender, const zemin::ICefBrowser& browser);
  void AddressChange(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                     const zemin::ICefFrame& frame, const std::u16string& url);
  void TitleChange(zemin::TComponent* Sender, const zemin::ICefBrowser& browser, const std::u16string& title);
  void StatusMessage(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                     const std::u16string& value);
  void LoadingStateChange(zemin::TComponent* Sender, const zemin::ICefBrowser& browser, bool isLoading,
                          bool canGoBack, bool canGoForward);
  void LoadError(zemin::TComponent* Sender, const zemin::ICefBrowser& browser, const zemin::ICefFrame& frame,
                 int32_t errorCode, const std::u16string& errorText, const std::u16string& failedUrl);
  void BeforePopup(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                   const zemin::ICefFrame& frame, const std::u16string& targetUrl,
                   const std::u16string& targetFrameName, zemin::TCefWindowOpenDisposition targetDisposition,
                   bool userGesture, bool& noJavascriptAccess, bool& Result);
  void OpenUrlFromTab(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                      const zemin::ICefFrame& frame, const std::u16string& targetUrl,
                      zemin::TCefWindowOpenDisposition targetDisposition, bool userGesture, bool& Result);
};

class TCefTarayici {
 public:
  TCefTarayici();
  TCefTarayici(const TCefTarayici&) = delete;
  TCefTarayici& operator=(const TCefTarayici&) = delete;

  void Yerlestir(zemin::TWinControl* AEbeveyn);
  void Git(const std::u16string& AAdres);
  // Begins closing; may free the wrapper at once (nothing of it may be used afterwards).
  void Kapat();

 private:
  friend class TCefMotor;
  friend class TKromOlay;
  friend void YeniPencereyeYonlendir(TCefTarayici* t, const std::u16string& AAdres);

  // Hears of the window parent's end when the tab's panel frees it first.
  struct TBekci : zemin::TComponent {
    explicit TBekci(TCefTarayici* ASahip) : zemin::TComponent(nullptr), FSahip(ASahip) {}
    void Notification(zemin::TComponent* AComponent) override;
    TCefTarayici* FSahip;
  };

  ~TCefTarayici();  // only the wrapper's own close frees it
  void Tik();
  void EbeveyniBirak();
  void Serbest();  // the last step: out of the list, component and sink freed, then itself

  // Main-thread steps of the runtime's events.
  void YaratildiAdimi();
  void KapandiAdimi();
  void AdresAdimi(const std::u16string& AUrl);
  void BaslikAdimi(const std::u16string& ABaslik);
  void DurumAdimi(const std::u16string& AMetin);
  void YuklemeAdimi(bool AYukleniyor, bool AGeri, bool AIleri);
  void YeniPencereAdimi(const std::u16string& AAdres);

  std::unique_ptr<zemin::TChromium> FKrom;
  TCefMotor* FMotor = nullptr;
  zemin::TCEFWindowParent* FEbeveyn = nullptr;  // freed by us or, first, by the tab's panel
  std::unique_ptr<zemin::TTimer> FZamanlayici;
  bool FYaratildi = false;
  bool FIstendi = false;
  bool FKapaniyor = false;
  std::u16string FBekleyen;
  std::u16string FAdres;
  std::u16string FBaslik;
  bool FGeri = false;
  bool FIleri = false;
  int32_t FYakin = 100;
  TMotorDurumOlay FDurumOlay;
  TMotorBaslikOlay FBaslikOlay;
  TMotorAdresOlay FAdresOlay;
  TMotorYuklemeOlay FYuklemeOlay;
  TMotorYeniPencereOlay FYeniPencere;
  TBekci FBekci{this};
};

class TCefMotor final : public TMotorNesnesi {
 public:
  TCefMotor();
  ~TCefMotor() override;

  std::u16string Ad() override;
  bool Kullanilabilir() override;
  void Yerlestir(zemin::TWinControl* AEbeveyn) override;
  void Git(const std::u16string& AAdres) override;
  void Geri() override;
  void Ileri() override;
  void Yenile() override;
  void Dur() override;
  bool GeriGidebilir() override;
  bool IleriGidebilir() override;
  std::u16string SuAnkiAdres() override;
  std::u16string SuAnkiBaslik() override;
  void Yakinlastir(int32_t AYuzde) override;
  int32_t YakinlastirmaYuzdesi() override;
  void Yazdir() override;
  bool Bul(const std::u16string& AMetin) override;
  void OdakVer() override;
  void DurumOlayAta(const TMotorDurumOlay& AOlay) override;
  void BaslikOlayAta(const TMotorBaslikOlay& AOlay) override;
  void AdresOlayAta(const TMotorAdresOlay& AOlay) override;
  void YuklemeOlayAta(const TMotorYuklemeOlay& AOlay) override;
  void YeniPencereOlayAta(const TMotorYeniPencereOlay& AOlay) override;

 private:
  friend class TCefTarayici;
  bool Hazir() const;  // the browser exists and is not closing
  TCefTarayici* FT;    // empty once the engine has let go of its wrapper
};

// Every live wrapper, in creation order; made by the module's start-up.
extern std::vector<TCefTarayici*>* CefTarayicilar;

int CefTarayiciSayisi();
// Closes every live browser; AOlay runs once, on the main thread, when the last
// is gone (from within this call when none is left).
void CefTarayicilariKapat(std::function<void()> AOlay);
// Runs the pending close callback once the list is empty.
void KapanisKontrol();
// Queues the new-window step for t (callable from the runtime's thread).
void YeniPencereyeYonlendir(TCefTarayici* t, const std::u16string& AAdres);

// The module's start-up (the list) and finalisation; no log line of its own.
void MotorCefBirimBaslat();
void MotorCefBirimBitir();
