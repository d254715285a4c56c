#include "motor_cef/cef_motor.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor/motor.h"
#include "motor_cef/cef_baslat.h"
#include "zemin/motor/cef.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

// TCefMotor is what a tab holds; it forwards to its browser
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
namespace {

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
  void BeforeBrowse(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                    const zemin::ICefFrame& frame, const zemin::ICefRequest& request, bool user_gesture,
                    bool isRedirect, bool& Result);
  void BeforePopup(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                   const zemin::ICefFrame& frame, const std::u16string& targetUrl,
                   const std::u16string& targetFrameName, zemin::TCefWindowOpenDisposition targetDisposition,
                   bool userGesture, bool& noJavascriptAccess, bool& Result);
  void OpenUrlFromTab(zemin::TComponent* Sender, const zemin::ICefBrowser& browser,
                      const zemin::ICefFrame& frame, const std::u16string& targetUrl,
                      zemin::TCefWindowOpenDisposition targetDisposition, bool userGesture, bool& Result);

 private:
  // Queues the status of a document the kiosk refused.
  void RetBildir(const std::u16string& AAdres);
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
  // The engine's handlers; none once the engine is gone or closing has begun.
  const TMotorOlaylari* Olaylar() const;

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
  TBekci FBekci{this};
};

class TCefMotor final : public TMotorTabani {
 public:
  TCefMotor();
  ~TCefMotor() override;

  std::u16string Ad() override;
  std::optional<TMotorYeri> Yer() override { return TMotorYeri::Chromium; }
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

 private:
  friend class TCefTarayici;
  bool Hazir() const;  // the browser exists and is not closing
  TCefTarayici* FT;    // empty once the engine has let go of its wrapper
};

// Every live wrapper, in creation order; made by the module's start-up.
std::vector<TCefTarayici*>* CefTarayicilar = nullptr;
std::function<void()> gKapanisOlay;  // the pending close callback

// Moves a step to the main thread; the runtime's thread never waits for it.
void Sirala(std::function<void()> AAdim) { zemin::Application().Queue(std::move(AAdim)); }

// Runs the pending close callback once the list is empty.
void KapanisKontrol();
// Queues the new-window step for t (callable from the runtime's thread).
void YeniPencereyeYonlendir(TCefTarayici* t, const std::u16string& AAdres);

// --- TKromOlay: runtime thread, nothing of the shell is touched here --------------

void TKromOlay::AfterCreated(zemin::TComponent*, const zemin::ICefBrowser&) {
  TCefTarayici* t = Sahip;
  Sirala([t] { t->YaratildiAdimi(); });
}

void TKromOlay::BeforeClose(zemin::TComponent*, const zemin::ICefBrowser&) {
  TCefTarayici* t = Sahip;
  Sirala([t] { t->KapandiAdimi(); });
}

void TKromOlay::AddressChange(zemin::TComponent*, const zemin::ICefBrowser&, const zemin::ICefFrame& frame,
                              const std::u16string& url) {
  if (!frame || !frame->IsMain()) return;
  TCefTarayici* t = Sahip;
  Sirala([t, url] { t->AdresAdimi(url); });
}

void TKromOlay::TitleChange(zemin::TComponent*, const zemin::ICefBrowser&, const std::u16string& title) {
  TCefTarayici* t = Sahip;
  Sirala([t, title] { t->BaslikAdimi(title); });
}

void TKromOlay::StatusMessage(zemin::TComponent*, const zemin::ICefBrowser&, const std::u16string& value) {
  TCefTarayici* t = Sahip;
  Sirala([t, value] { t->DurumAdimi(value); });
}

void TKromOlay::LoadingStateChange(zemin::TComponent*, const zemin::ICefBrowser&, bool isLoading,
                                   bool canGoBack, bool canGoForward) {
  TCefTarayici* t = Sahip;
  Sirala([=] { t->YuklemeAdimi(isLoading, canGoBack, canGoForward); });
}

void TKromOlay::LoadError(zemin::TComponent*, const zemin::ICefBrowser&, const zemin::ICefFrame&,
                          int32_t errorCode, const std::u16string& errorText,
                          const std::u16string& failedUrl) {
  if (errorCode == -3) return;  // aborted by a newer navigation: not an error
  std::u16string mesaj =
      u"Sayfa yuklenemedi (" + zemin::Sayi(errorCode) + u" " + errorText + u"): " + failedUrl;
  GunlukYaz(u"CEF: " + mesaj);
  TCefTarayici* t = Sahip;
  Sirala([t, mesaj] { t->DurumAdimi(mesaj); });
}

void TKromOlay::RetBildir(const std::u16string& AAdres) {
  std::u16string mesaj = u"Politika: bu adrese izin yok - " + AAdres;
  TCefTarayici* t = Sahip;
  Sirala([t, mesaj] { t->DurumAdimi(mesaj); });
}

// The kiosk's rule answers here, on the runtime's thread, as the runtime waits for
// the answer before it sends anything; only the refusal's status goes to the tab.
void TKromOlay::BeforeBrowse(zemin::TComponent*, const zemin::ICefBrowser&, const zemin::ICefFrame& frame,
                             const zemin::ICefRequest& request, bool, bool, bool& Result) {
  if (!request) return;
  bool ust = !frame || frame->IsMain();
  if (KioskBelgeSor(request->GetUrl(), ust ? TBelgeTuru::Ust : TBelgeTuru::Cerceve)) return;
  Result = true;
  if (ust) RetBildir(request->GetUrl());
}

void TKromOlay::BeforePopup(zemin::TComponent*, const zemin::ICefBrowser&, const zemin::ICefFrame&,
                            const std::u16string& targetUrl, const std::u16string&,
                            zemin::TCefWindowOpenDisposition, bool, bool&, bool& Result) {
  Result = true;  // the runtime opens no window of its own
  if (KioskBelgeSor(targetUrl, TBelgeTuru::Acilan))
    YeniPencereyeYonlendir(Sahip, targetUrl);
  else
    RetBildir(targetUrl);  // and nothing opens or loads
}

void TKromOlay::OpenUrlFromTab(zemin::TComponent*, const zemin::ICefBrowser&, const zemin::ICefFrame&,
                               const std::u16string& targetUrl, zemin::TCefWindowOpenDisposition, bool,
                               bool& Result) {
  Result = true;  // the runtime does not navigate
  if (KioskBelgeSor(targetUrl, TBelgeTuru::Acilan))
    YeniPencereyeYonlendir(Sahip, targetUrl);
  else
    RetBildir(targetUrl);
}

// --- TCefTarayici ---------------------------------------------------------------------

TCefTarayici::TCefTarayici() {
  FKrom = std::make_unique<zemin::TChromium>(nullptr);
  auto* olay = new TKromOlay(this);
  FKrom->OnAfterCreated = std::bind_front(&TKromOlay::AfterCreated, olay);
  FKrom->OnBeforeClose = std::bind_front(&TKromOlay::BeforeClose, olay);
  FKrom->OnAddressChange = std::bind_front(&TKromOlay::AddressChange, olay);
  FKrom->OnTitleChange = std::bind_front(&TKromOlay::TitleChange, olay);
  FKrom->OnStatusMessage = std::bind_front(&TKromOlay::StatusMessage, olay);
  FKrom->OnLoadingStateChange = std::bind_front(&TKromOlay::LoadingStateChange, olay);
  FKrom->OnLoadError = std::bind_front(&TKromOlay::LoadError, olay);
  FKrom->OnBeforeBrowse = std::bind_front(&TKromOlay::BeforeBrowse, olay);
  FKrom->OnBeforePopup = std::bind_front(&TKromOlay::BeforePopup, olay);
  FKrom->OnOpenUrlFromTab = std::bind_front(&TKromOlay::OpenUrlFromTab, olay);
  // Whoever frees the component finds its sink here.
  FKrom->Tag = reinterpret_cast<intptr_t>(olay);
  if (CefTarayicilar) CefTarayicilar->push_back(this);
}

TCefTarayici::~TCefTarayici() = default;

void TCefTarayici::TBekci::Notification(zemin::TComponent* AComponent) {
  if (AComponent == FSahip->FEbeveyn) FSahip->FEbeveyn = nullptr;
}

void TCefTarayici::Yerlestir(zemin::TWinControl* AEbeveyn) {
  FEbeveyn = new zemin::TCEFWindowParent(nullptr);
  FEbeveyn->FreeNotification(&FBekci);
  FEbeveyn->SetParent(AEbeveyn);
  FEbeveyn->SetAlign(zemin::TAlign::alClient);
  FZamanlayici = std::make_unique<zemin::TTimer>(nullptr);
  FZamanlayici->SetInterval(50);
  FZamanlayici->OnTimer = [this] { Tik(); };
  FZamanlayici->SetEnabled(true);
}

void TCefTarayici::Git(const std::u16string& AAdres) {
  FAdres = AAdres;
  if (FYaratildi && FKrom->Initialized())
    FKrom->LoadURL(AAdres);
  else
    FBekleyen = AAdres;
}

void TCefTarayici::Tik() {
  if (FKapaniyor || FYaratildi) {
    FZamanlayici->SetEnabled(false);
    return;
  }
  if (!zemin::GlobalCEFApp || !zemin::GlobalCEFApp->GlobalContextInitialized()) return;
  if (FEbeveyn && FEbeveyn->HandleAllocated()) {
    FZamanlayici->SetEnabled(false);
    if (!FBekleyen.empty()) FKrom->SetDefaultUrl(FBekleyen);
    if (FKrom->CreateBrowser(FEbeveyn, u"", nullptr, nullptr)) {
      FIstendi = true;
    } else {
      GunlukYaz(u"CEF: CreateBrowser basarisiz, yeniden denenecek");
      FZamanlayici->SetEnabled(true);
    }
  } else if (FEbeveyn && FEbeveyn->Parent()) {
    FEbeveyn->HandleNeeded();  // the next tick makes the browser
  }
}

void TCefTarayici::EbeveyniBirak() {
  // Cleared first: the window parent's end is then no news to the watcher.
  if (zemin::TCEFWindowParent* e = std::exchange(FEbeveyn, nullptr)) delete e;
}

void TCefTarayici::Serbest() {
  EbeveyniBirak();
  FZamanlayici.reset();
  if (CefTarayicilar) std::erase(*CefTarayicilar, this);
  if (FMotor) FMotor->FT = nullptr;
  // The component first: once it is gone the runtime raises nothing more into the sink.
  auto* olay = reinterpret_cast<TKromOlay*>(FKrom->Tag);
  FKrom.reset();
  delete olay;
  delete this;
}

void TCefTarayici::Kapat() {
  if (FKapaniyor) return;
  FKapaniyor = true;
  if (FZamanlayici) FZamanlayici->SetEnabled(false);

  if (FYaratildi) {
    // The rest waits for the runtime's close step.
    FKrom->CloseBrowser(true);
    EbeveyniBirak();
  } else if (FIstendi) {
    // The creation step closes the new browser at once.
  } else {
    Serbest();
    KapanisKontrol();
  }
}

void TCefTarayici::YaratildiAdimi() {
  FYaratildi = true;
  if (FKapaniyor) {
    FKrom->CloseBrowser(true);
    EbeveyniBirak();
    return;
  }
  if (FEbeveyn) FEbeveyn->UpdateSize();
  if (FYakin != 100) FKrom->SetZoomPct(FYakin);
  // An address given after the request was accepted is newer than the first page.
  if (!FBekleyen.empty() && FBekleyen != FKrom->DefaultUrl()) FKrom->LoadURL(FBekleyen);
}

void TCefTarayici::KapandiAdimi() {
  Serbest();
  KapanisKontrol();
}

const TMotorOlaylari* TCefTarayici::Olaylar() const {
  return FMotor && !FKapaniyor ? &FMotor->FOlaylar : nullptr;
}

void TCefTarayici::AdresAdimi(const std::u16string& AUrl) {
  if (FKapaniyor) return;
  FAdres = AUrl;
  if (auto* o = Olaylar()) o->AdresBildir(AUrl);
}

void TCefTarayici::BaslikAdimi(const std::u16string& ABaslik) {
  if (FKapaniyor) return;
  FBaslik = ABaslik;
  if (auto* o = Olaylar()) o->BaslikBildir(ABaslik);
}

void TCefTarayici::DurumAdimi(const std::u16string& AMetin) {
  if (FKapaniyor) return;
  if (auto* o = Olaylar()) o->DurumBildir(AMetin);
}

void TCefTarayici::YuklemeAdimi(bool AYukleniyor, bool AGeri, bool AIleri) {
  if (FKapaniyor) return;
  FGeri = AGeri;
  FIleri = AIleri;
  if (auto* o = Olaylar()) o->YuklemeBildir(AYukleniyor);
}

void TCefTarayici::YeniPencereAdimi(const std::u16string& AAdres) {
  if (FKapaniyor) return;
  TMotorRef m;
  if (auto* o = Olaylar()) m = o->YeniPencereSor(AAdres);
  if (m)
    m->Git(AAdres);
  else
    Git(AAdres);
}

// --- TCefMotor ------------------------------------------------------------------------

TCefMotor::TCefMotor() : FT(new TCefTarayici) { FT->FMotor = this; }

TCefMotor::~TCefMotor() {
  if (TCefTarayici* t = std::exchange(FT, nullptr)) {
    t->FMotor = nullptr;
    t->Kapat();
  }
}

bool TCefMotor::Hazir() const { return FT && FT->FYaratildi && !FT->FKapaniyor; }

std::u16string TCefMotor::Ad() { return SarnelMi() ? u"Chromium (CEF, yazilim)" : u"Chromium (CEF)"; }

bool TCefMotor::Kullanilabilir() {
  std::u16string not_;
  return CefHazir(not_);
}

void TCefMotor::Yerlestir(zemin::TWinControl* AEbeveyn) {
  if (FT) FT->Yerlestir(AEbeveyn);
}

void TCefMotor::Git(const std::u16string& AAdres) {
  if (FT) FT->Git(AAdres);
}

void TCefMotor::Geri() {
  if (Hazir()) FT->FKrom->GoBack();
}

void TCefMotor::Ileri() {
  if (Hazir()) FT->FKrom->GoForward();
}

void TCefMotor::Yenile() {
  if (Hazir()) FT->FKrom->Reload();
}

void TCefMotor::Dur() {
  if (Hazir()) FT->FKrom->StopLoad();
}

bool TCefMotor::GeriGidebilir() { return FT && FT->FGeri; }
bool TCefMotor::IleriGidebilir() { return FT && FT->FIleri; }
std::u16string TCefMotor::SuAnkiAdres() { return FT ? FT->FAdres : std::u16string(); }
std::u16string TCefMotor::SuAnkiBaslik() { return FT ? FT->FBaslik : std::u16string(); }

void TCefMotor::Yakinlastir(int32_t AYuzde) {
  if (!FT) return;
  FT->FYakin = AYuzde;
  if (Hazir()) FT->FKrom->SetZoomPct(AYuzde);
}

int32_t TCefMotor::YakinlastirmaYuzdesi() { return FT ? FT->FYakin : 100; }

void TCefMotor::Yazdir() {
  if (Hazir()) FT->FKrom->Print();
}

bool TCefMotor::Bul(const std::u16string& AMetin) {
  if (!Hazir()) return false;
  if (!AMetin.empty())
    FT->FKrom->Find(AMetin, true, false, true);
  else
    FT->FKrom->StopFinding(true);
  return true;
}

void TCefMotor::OdakVer() {
  if (Hazir()) FT->FKrom->SetFocus(true);
}

// --- The list of live browsers ----------------------------------------------------------

void KapanisKontrol() {
  if ((CefTarayicilar && !CefTarayicilar->empty()) || !gKapanisOlay) return;
  std::function<void()> olay = std::move(gKapanisOlay);
  gKapanisOlay = nullptr;
  olay();
}

void YeniPencereyeYonlendir(TCefTarayici* t, const std::u16string& AAdres) {
  Sirala([t, AAdres] { t->YeniPencereAdimi(AAdres); });
}

}  // namespace

int CefTarayiciSayisi() { return CefTarayicilar ? int(CefTarayicilar->size()) : 0; }

void CefTarayicilariKapat(std::function<void()> AOlay) {
  gKapanisOlay = std::move(AOlay);
  std::vector<TCefTarayici*> kopya = CefTarayicilar ? *CefTarayicilar : std::vector<TCefTarayici*>();
  for (TCefTarayici* t : kopya) t->Kapat();
  KapanisKontrol();
}

void MotorCefBirimBaslat() {
  delete CefTarayicilar;
  CefTarayicilar = new std::vector<TCefTarayici*>;
  MotorTuruEkle({.Yer = TMotorYeri::Chromium,
                 .Ad = u"motor_cef",
                 .Kullanilabilir = CefHazir,
                 .Yap = [] { return zemin::ArayuzYarat<IOrmalinMotor, TCefMotor>(); },
                 .GecinceGunlugeYaz = true});
}

void MotorCefBirimBitir() {
  MotorTuruCikar(TMotorYeri::Chromium);
  delete CefTarayicilar;
  CefTarayicilar = nullptr;
  CefNotu.clear();
  gKapanisOlay = nullptr;
}
