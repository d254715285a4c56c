/*
 * Shows a tab's pages in the IWebBrowser2 control and sets the registry value that picks the
 * control's rendering mode. Events of the control refresh the remembered address and title and go
 * on to the tab through FOlaylar. A timer watches each load beside the events: YuklemeBasladi
 * starts it, YoklaTik asks the control how far it is, and YuklemeBitti, reached from either side,
 * ends the load with one report. Many calls into the control may throw, and such failures are
 * mostly swallowed where they happen.
 */
#include "motor_ie/ie_motor.h"

#include <memory>
#include <string>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor/motor.h"
#include "zemin/isletim/kayit.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/motor/webbrowser.h"

namespace {

constexpr char16_t kEmulasyon[] =
    u"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
constexpr uint32_t kIE11 = 11001;

constexpr int32_t OLECMDID_PRINT = 6, OLECMDID_FIND = 32, OLECMDID_OPTICAL_ZOOM = 63;
constexpr int32_t OLECMDEXECOPT_PROMPTUSER = 1, OLECMDEXECOPT_DONTPROMPTUSER = 2;
constexpr uint32_t kYoklamaAraligi = 400;
// In milliseconds, like the interval above: a load that does not come to an end is given up after
// two minutes, some 300 ticks of the timer.
constexpr uint64_t kYuklemeSiniri = 120000;

class TIEMotor final : public TMotorTabani {
 public:
  TIEMotor() {
    // Made without an owner, so FYokla alone frees it, and its handler cannot outlive the engine
    // it captures. It stays off until a load begins.
    FYokla = std::make_unique<zemin::TTimer>(nullptr);
    FYokla->SetEnabled(false);
    FYokla->SetInterval(kYoklamaAraligi);
    FYokla->OnTimer = [this] { YoklaTik(); };
  }
  ~TIEMotor() override {
    if (FTarayici) Kopar();
  }

  std::u16string Ad() override { return u"IE / MSHTML (IWebBrowser2)"; }
  std::optional<TMotorYeri> Yer() override { return TMotorYeri::IE; }
  bool Kullanilabilir() override { return zemin::TWebBrowser::KayitliMi(); }

  void Yerlestir(zemin::TWinControl* AEbeveyn) override {
    if (FTarayici || !AEbeveyn) return;
    FTarayici.Ata(new zemin::TWebBrowser(AEbeveyn));
    FTarayici->SetParent(AEbeveyn);
    FTarayici->SetAlign(zemin::TAlign::alClient);
    // Keeps the control's own dialogs, such as script error boxes, from coming up over the shell.
    FTarayici->SetSilent(true);
    FTarayici->OnStatusTextChange = [this](const std::u16string& s) { FOlaylar.DurumBildir(s); };
    FTarayici->OnTitleChange = [this](const std::u16string& s) {
      FSonBaslik = s;
      FOlaylar.BaslikBildir(s);
    };
    FTarayici->OnNavigateComplete2 = [this](const std::u16string& u) {
      FSonAdres = u;
      FOlaylar.AdresBildir(u);
    };
    FTarayici->OnDownloadBegin = [this] { YuklemeBasladi(); };
    // This event also comes when a part of the page is done, so the load ends here only if the
    // control is no longer busy. A Busy that throws counts as not busy.
    FTarayici->OnDownloadComplete = [this] {
      bool mesgul = false;
      try {
        mesgul = FTarayici->Busy();
      } catch (...) {
      }
      if (!mesgul) YuklemeBitti();
    };
    FTarayici->OnDocumentComplete = [this](bool AUst, const std::u16string&) {
      // Frames report their completion too; the top document's is the one that ends the load.
      if (AUst) YuklemeBitti();
    };
    FTarayici->OnNewWindow3 = [this](zemin::TIEYeniPencere& a) { YeniPencere(a); };
    // Every document of the control and of each of its frames goes past the kiosk's rule first.
    FTarayici->OnBeforeNavigate2 = [this](zemin::TIEGezinme& a) {
      if (KioskBelgeSor(a.Url, a.UstDuzey ? TBelgeTuru::Ust : TBelgeTuru::Cerceve)) return;
      a.Cancel = true;
      if (a.UstDuzey) FOlaylar.DurumBildir(u"Politika: bu adrese izin yok - " + a.Url);
    };
  }

  void Git(const std::u16string& AAdres) override {
    if (!FTarayici) return;
    FSonAdres = AAdres;
    GunlukYaz(u"IEMotor.Git basliyor: " + AAdres + u" tutamac=" +
              zemin::Bayrak(FTarayici->HandleAllocated()));
    // The control may have no window yet, so one is forced before the navigation. A failure is
    // logged and Navigate is tried all the same.
    if (!FTarayici->HandleAllocated()) {
      try {
        FTarayici->HandleNeeded();
      } catch (...) {
        GunlukIstisna(u"IEMotor.Git/HandleNeeded");
      }
      GunlukYaz(u"IEMotor.Git: tutamac zorlandi -> " + zemin::Bayrak(FTarayici->HandleAllocated()));
    }
    try {
      FTarayici->Navigate(AAdres);
      GunlukYaz(u"IEMotor.Git Navigate dondu: " + AAdres + u"  hazirlik=" +
                zemin::Sayi(FTarayici->ReadyState()));
      // Comes after Navigate, so an address that throws there does not start the timer from here.
      YuklemeBasladi();
    } catch (...) {
      GunlukIstisna(u"IEMotor.Git");
      FOlaylar.DurumBildir(u"Adres acilamadi: " + AAdres);
    }
  }

  void Geri() override {
    Yut([this] { FTarayici->GoBack(); });
  }
  void Ileri() override {
    Yut([this] { FTarayici->GoForward(); });
  }
  void Yenile() override {
    Yut([this] { FTarayici->Refresh(); });
  }
  void Dur() override {
    Yut([this] { FTarayici->Stop(); });
  }
  // Tells that there is a control, not that there is a page to go back to. A GoBack that throws
  // for want of one ends in Yut.
  bool GeriGidebilir() override { return FTarayici != nullptr; }
  bool IleriGidebilir() override { return FTarayici != nullptr; }

  std::u16string SuAnkiAdres() override {
    if (!FTarayici) return FSonAdres;
    try {
      std::u16string u = FTarayici->LocationURL();
      if (!u.empty()) return u;
    } catch (...) {
    }
    return FSonAdres;
  }
  std::u16string SuAnkiBaslik() override { return FSonBaslik; }

  void Yakinlastir(int32_t AYuzde) override {
    int32_t y = AYuzde < 25 ? 25 : AYuzde > 400 ? 400 : AYuzde;
    // Changes only when the control took the command, so YakinlastirmaYuzdesi gives the last
    // accepted value: 500 is sent as 400, and if that is refused the old percentage stands.
    if (KomutCalistir(OLECMDID_OPTICAL_ZOOM, &y)) FYuzde = y;
  }
  int32_t YakinlastirmaYuzdesi() override { return FYuzde; }

  void Yazdir() override {
    if (FTarayici && !KioskMu()) FTarayici->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER, nullptr);  // a kiosk prints nothing
  }
  bool Bul(const std::u16string&) override { return KomutCalistir(OLECMDID_FIND, nullptr); }
  void OdakVer() override {
    if (FTarayici && FTarayici->CanFocus()) Yut([this] { FTarayici->SetFocus(); });
  }

  // Called by another engine's YeniPencere, to let its new window open in this control; null
  // without a control.
  zemin::TIEOtomasyon IEDispatch() { return FTarayici ? FTarayici->Otomasyon() : nullptr; }

 private:
  // Tests the control first, so the actions passed in may use FTarayici without a test of their
  // own.
  template <class F>
  void Yut(F AIs) {
    if (!FTarayici) return;
    try {
      AIs();
    } catch (...) {
    }
  }

  bool KomutCalistir(int32_t AKomut, const int32_t* AGirdi) {
    if (!FTarayici) return false;
    return FTarayici->ExecWB(AKomut, OLECMDEXECOPT_DONTPROMPTUSER, AGirdi) >= 0;
  }

  void YuklemeBasladi() {
    // Git and each OnDownloadBegin come here, often several times in one load. The clock is set by
    // the first, so later parts do not push the two-minute limit back.
    if (!FYukleniyor) FYoklaBasi = zemin::TikSayisi();
    FYukleniyor = true;
    FYokla->SetEnabled(true);
    FOlaylar.YuklemeBildir(true);
  }

  void YuklemeBitti() {
    FYokla->SetEnabled(false);
    auto canli = Canli();
    // Reads the title a last time, which may report to the tab and free this engine; hence the
    // token before it.
    BaslikYokla();
    if (canli.expired()) return;
    if (FYukleniyor) {
      // Cleared before the report: a second end of the same load reports nothing, and a load
      // started from within the handler keeps its own mark.
      FYukleniyor = false;
      FOlaylar.YuklemeBildir(false);
    }
  }

  void YoklaTik() {
    if (!FTarayici) {
      FYokla->SetEnabled(false);
      return;
    }
    bool hazir = false;
    try {
      // Ready means not busy and in state 4, complete. If the control throws, the load counts as
      // unfinished and goes on until the limit.
      hazir = !FTarayici->Busy() && FTarayici->ReadyState() == 4;
    } catch (...) {
    }
    auto canli = Canli();
    // Done at each tick, so a title shows while the page is still loading.
    BaslikYokla();
    if (canli.expired()) return;
    if (!hazir && zemin::TikSayisi() - FYoklaBasi <= kYuklemeSiniri) return;
    YuklemeBitti();
  }

  void BaslikYokla() {
    if (!FTarayici) return;
    std::u16string t;
    try {
      t = FTarayici->LocationName();
    } catch (...) {
      t.clear();
    }
    // The control may give the address as the name. An empty name, or one with "://" in it, is
    // therefore replaced by the document's own title; if reading that throws, the name found first
    // stays.
    if ((t.empty() || t.find(u"://") != std::u16string::npos) && FTarayici->DocumentVar()) {
      try {
        t = FTarayici->DocumentTitle();
      } catch (...) {
      }
    }
    // The same title is not reported again at each tick, and an empty one leaves the old title
    // standing.
    if (!t.empty() && t != FSonBaslik) {
      FSonBaslik = t;
      FOlaylar.BaslikBildir(t);
    }
  }

  void YeniPencere(zemin::TIEYeniPencere& A) {
    if (!KioskBelgeSor(A.Url, TBelgeTuru::Acilan)) {
      A.Cancel = true;
      FOlaylar.DurumBildir(u"Politika: bu adrese izin yok - " + A.Url);
      return;
    }
    auto canli = Canli();
    TMotorRef m = FOlaylar.YeniPencereSor(A.Url);
    // Only an engine of this kind can take the window over.
    if (auto* yeni = dynamic_cast<TIEMotor*>(m.get()))
      if (zemin::TIEOtomasyon d = yeni->IEDispatch()) {
        // The control opens the new window in the other engine's control, so no address needs to
        // be passed on.
        A.Hedef = std::move(d);
        return;
      }
    // No control took the window over: it is cancelled and its address opens in this tab, unless
    // the engine was freed during the question.
    A.Cancel = true;
    if (!canli.expired()) Git(A.Url);
  }

  // The control stays with the panel and its handlers capture this engine, so each one set in
  // Yerlestir is cleared here.
  void Kopar() {
    FTarayici->OnStatusTextChange = nullptr;
    FTarayici->OnTitleChange = nullptr;
    FTarayici->OnNavigateComplete2 = nullptr;
    FTarayici->OnDownloadBegin = nullptr;
    FTarayici->OnDownloadComplete = nullptr;
    FTarayici->OnDocumentComplete = nullptr;
    FTarayici->OnNewWindow3 = nullptr;
    FTarayici->OnBeforeNavigate2 = nullptr;
  }

  TSayfaDenetimi<zemin::TWebBrowser> FTarayici;  // owned by the tab's panel
  std::u16string FSonAdres;
  std::u16string FSonBaslik;
  int32_t FYuzde = 100;
  std::unique_ptr<zemin::TTimer> FYokla;
  bool FYukleniyor = false;
  uint64_t FYoklaBasi = 0;
};

}  // namespace

void IEEmulasyonAyarla() {
  zemin::TKayitAnahtari a;
  if (!a.Olustur(zemin::TKayitKoku::GecerliKullanici, kEmulasyon)) return;
  std::u16string ad = zemin::DosyaAdi(zemin::ProgramDosyasi());
  uint32_t deger = 0;
  switch (a.SayiOku(ad, deger)) {
    case zemin::TKayitDurumu::Tamam:
      // Another number, 9000 for instance, is replaced; a value already right costs no write.
      if (deger != kIE11) a.SayiYaz(ad, kIE11);
      break;
    case zemin::TKayitDurumu::Yok:
      a.SayiYaz(ad, kIE11);
      break;
    default:  // another type, or unreadable: left as it is
      break;
  }
}

void MotorIEBirimBaslat() {
  GunlukYaz(u"birim: u_ormalin_motor_ie");
  // Done before the kind is added, so that the value is in place when the table's first IE control
  // is made.
  IEEmulasyonAyarla();
  MotorTuruEkle({.Yer = TMotorYeri::IE,
                 .Ad = u"motor_ie",
                 .Kullanilabilir = [](std::u16string&) { return zemin::TWebBrowser::KayitliMi(); },
                 .Yap = [] { return zemin::ArayuzYarat<IOrmalinMotor, TIEMotor>(); }});
}

// Takes the kind out of the table only; the emulation value stays in the registry.
void MotorIEBirimBitir() { MotorTuruCikar(TMotorYeri::IE); }
