/*
 * Shows a tab's pages in a WebView2 control and finds out whether this machine can run one.
 * EdgeOlc looks for the loader and then the runtime, and keeps its answer in gOlcum. Yerlestir
 * makes the control, hangs the handlers on it and asks for the web view. The result comes back
 * through Yaratildi, and an address given to Git before that waits in FBekleyen. Page events
 * refresh the remembered address and title and go on to the tab through FOlaylar.
 */
#include "motor_edge/edge_motor.h"

#include <cmath>
#include <string>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor/motor.h"
#include "veri/veri.h"
#include "zemin/isletim/kayit.h"
#include "zemin/isletim/kutuphane.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/motor/webview2.h"

namespace {

// The remembered answer of EdgeOlc. Cevap and Not mean something once Yapildi is true.
struct TOlcum {
  bool Yapildi = false;
  bool Cevap = false;
  std::u16string Not;
} gOlcum;

constexpr char16_t kIstemci[] = u"Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
// A runtime version is a few dotted numbers; a longer "pv" is not one.
constexpr size_t kSurumSiniri = 64;

// "pv" of one key: empty when the key does not open or holds no usable text.
// AAcildi tells whether the key opened.
std::u16string SurumOku(zemin::TKayitKoku AKok, const std::u16string& AYol, bool* AAcildi = nullptr) {
  zemin::TKayitAnahtari a;
  bool acik = a.Ac(AKok, AYol);
  if (AAcildi) *AAcildi = acik;
  std::u16string s;
  // A text of 64 characters still passes; one of 65 counts as missing, so the caller goes on to
  // its next place.
  if (!acik || a.MetinOku(u"pv", s) != zemin::TKayitDurumu::Tamam || s.size() > kSurumSiniri) return {};
  return s;
}

// The plain machine key is tried when the WOW6432Node key does not open. A key that opens without
// a usable "pv" leads straight to the current user's key. An empty result means that no runtime
// was found.
std::u16string RuntimeSurumu() {
  using zemin::TKayitKoku;
  bool acildi = false;
  std::u16string s =
      SurumOku(TKayitKoku::YerelMakine, u"SOFTWARE\\WOW6432Node\\" + std::u16string(kIstemci), &acildi);
  if (!acildi) s = SurumOku(TKayitKoku::YerelMakine, u"SOFTWARE\\" + std::u16string(kIstemci));
  if (s.empty()) s = SurumOku(TKayitKoku::GecerliKullanici, u"Software\\" + std::u16string(kIstemci));
  return s;
}

// "Ready": the control exists and its web view was made.
class TEdgeMotor final : public TMotorTabani {
 public:
  ~TEdgeMotor() override {
    // The control stays with the tab's panel; it must not call into a freed engine.
    if (FTarayici) Kopar();
  }

  std::optional<TMotorYeri> Yer() override { return TMotorYeri::Edge; }
  // The brackets hold the note of EdgeOlc: the runtime's version, or the reason why Edge cannot be
  // used. Asking for the name may therefore be what runs the check.
  std::u16string Ad() override {
    std::u16string n;
    EdgeOlc(n);
    return u"Edge / Chromium (" + n + u")";
  }
  bool Kullanilabilir() override {
    std::u16string n;
    return EdgeOlc(n);
  }

  // Works once: with a control already there, or without a parent, nothing happens. The data
  // folder and the handlers are set before CreateWebView, because the folder is taken up when the
  // web view is made and the result arrives through a handler.
  void Yerlestir(zemin::TWinControl* AEbeveyn) override {
    if (FTarayici || !AEbeveyn) return;
    FTarayici.Ata(new zemin::TEdgeBrowser(AEbeveyn));
    FTarayici->SetParent(AEbeveyn);
    FTarayici->SetAlign(zemin::TAlign::alClient);
    std::u16string klasor = VeriKlasoru();
    if (!klasor.empty()) FTarayici->UserDataFolder = klasor + u"edge";
    // Set after the ordinary folder, so that a kiosk's own folder replaces it.
    if (KioskMu()) FTarayici->UserDataFolder = KioskVeriKlasoru();
    // Every document of the page and its frames goes past the kiosk's rule first.
    FTarayici->OnBelgeSor = [this](zemin::TEdgeGezinme& a) {
      // True lets the document through. A refused frame is cancelled without a message; the status
      // line speaks of the page itself only.
      if (KioskBelgeSor(a.Uri, a.AltCerceve ? TBelgeTuru::Cerceve : TBelgeTuru::Ust)) return;
      a.Cancel = true;
      if (!a.AltCerceve) FOlaylar.DurumBildir(u"Politika: bu adrese izin yok - " + a.Uri);
    };
    FTarayici->OnCreateWebViewCompleted = [this](int32_t r) { Yaratildi(r); };
    FTarayici->OnNavigationStarting = [this] {
      // The tab may free this engine while it handles the report, and FOlaylar with it. The token
      // is taken before the call and tells afterwards whether members may still be touched.
      auto canli = Canli();
      FOlaylar.YuklemeBildir(true);
      if (!canli.expired()) FOlaylar.DurumBildir(u"Yukleniyor...");
    };
    FTarayici->OnNavigationCompleted = [this](bool b, int32_t d) { GezinmeBitti(b, d); };
    FTarayici->OnDocumentTitleChanged = [this](const std::u16string& t) {
      // Stored before the report, so that a tab asking SuAnkiBaslik from its handler gets the new
      // title.
      FSonBaslik = t;
      FOlaylar.BaslikBildir(t);
    };
    FTarayici->OnSourceChanged = [this] {
      FSonAdres = SuAnkiAdres();
      FOlaylar.AdresBildir(FSonAdres);
    };
    FTarayici->OnNewWindowRequested = [this](zemin::TEdgeYeniPencere& a) { YeniPencere(a); };
    FTarayici->CreateWebView();
  }

  void Git(const std::u16string& AAdres) override {
    FSonAdres = AAdres;
    if (!FTarayici) return;
    if (!Hazir()) {
      // One address waits, not a queue: of two calls before the web view is ready, the second one
      // is opened.
      FBekleyen = AAdres;
      return;
    }
    if (!FTarayici->Navigate(AAdres)) FOlaylar.DurumBildir(u"Adres acilamadi: " + AAdres);
  }

  void Geri() override {
    if (Hazir() && FTarayici->CanGoBack()) FTarayici->GoBack();
  }
  void Ileri() override {
    if (Hazir() && FTarayici->CanGoForward()) FTarayici->GoForward();
  }
  void Yenile() override {
    if (Hazir()) FTarayici->Refresh();
  }
  void Dur() override {
    if (Hazir()) FTarayici->Stop();
  }
  bool GeriGidebilir() override { return Hazir() && FTarayici->CanGoBack(); }
  bool IleriGidebilir() override { return Hazir() && FTarayici->CanGoForward(); }

  std::u16string SuAnkiAdres() override {
    std::u16string s;
    // Without a web view, or while it has no address to give, the last address remembered by Git
    // or by an event answers instead.
    if (FTarayici && FTarayici->WebViewVar() && FTarayici->Source(s) && !s.empty()) return s;
    return FSonAdres;
  }
  std::u16string SuAnkiBaslik() override { return FSonBaslik; }

  void Yakinlastir(int32_t AYuzde) override {
    // Held between 25 and 400 percent: 10 becomes 25 and a factor of 0.25, 1000 becomes 400 and a
    // factor of 4.0.
    int32_t y = AYuzde < 25 ? 25 : AYuzde > 400 ? 400 : AYuzde;
    if (Hazir()) FTarayici->SetZoomFactor(y / 100.0);
  }
  int32_t YakinlastirmaYuzdesi() override {
    // Rounded and not cut: 29 percent is set as 0.29, and 0.29 * 100.0 falls just under 29 in a
    // double, which a plain conversion would turn into 28.
    if (!Hazir()) return 100;
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return int32_t(std::nearbyint(FTarayici->ZoomFactor() * 100.0));
  }

  void Yazdir() override {
    if (Hazir() && !KioskMu()) FTarayici->ExecuteScript(u"window.print();");  // a kiosk prints nothing
  }
  bool Bul(const std::u16string&) override {
    if (!Hazir()) return false;
    OdakVer();
    return true;
  }
  void OdakVer() override {
    if (FTarayici && FTarayici->CanFocus()) {
      try {
        FTarayici->SetFocus();
      } catch (...) {
      }
    }
  }

 private:
  bool Hazir() const { return FTarayici && FHazir; }

  // The handlers capture this engine, while the control lives on with the panel. A handler added
  // in Yerlestir must be cleared here too.
  void Kopar() {
    FTarayici->OnCreateWebViewCompleted = nullptr;
    FTarayici->OnNavigationStarting = nullptr;
    FTarayici->OnBelgeSor = nullptr;
    FTarayici->OnNavigationCompleted = nullptr;
    FTarayici->OnDocumentTitleChanged = nullptr;
    FTarayici->OnSourceChanged = nullptr;
    FTarayici->OnNewWindowRequested = nullptr;
  }

  void Yaratildi(int32_t AResult) {
    // A negative HRESULT is a failure. It is shown as eight hexadecimal digits of the unsigned
    // value: -2147024894 reads 80070002.
    FHazir = AResult >= 0;
    if (!FHazir) {
      std::u16string hex = zemin::Hex(uint32_t(AResult), 8);
      GunlukYaz(u"Edge WebView yaratilamadi: HRESULT " + hex);
      FOlaylar.DurumBildir(u"Edge motoru baslatilamadi (HRESULT " + hex + u")");
      return;
    }
    if (!FBekleyen.empty()) {
      // Emptied before the navigation, so the waiting address is opened once.
      std::u16string a = std::exchange(FBekleyen, std::u16string());
      if (!FTarayici->Navigate(a)) FOlaylar.DurumBildir(u"Adres acilamadi: " + a);
    }
  }

  void GezinmeBitti(bool ABasarili, int32_t ADurum) {
    FSonAdres = SuAnkiAdres();
    // Each report may free the engine, so the token is asked again before the next one, which
    // needs FOlaylar and FSonAdres. After the last report nothing is touched.
    auto canli = Canli();
    FOlaylar.YuklemeBildir(false);
    if (canli.expired()) return;
    FOlaylar.AdresBildir(FSonAdres);
    if (canli.expired()) return;
    // The empty text wipes the loading message off the status line.
    if (ABasarili)
      FOlaylar.DurumBildir(u"");
    else
      FOlaylar.DurumBildir(u"Sayfa yuklenemedi (hata " + zemin::Sayi(ADurum) + u"): " + FSonAdres);
  }

  void YeniPencere(zemin::TEdgeYeniPencere& A) {
    A.Handled = true;  // no window of the runtime's own
    if (A.Uri.empty()) return;
    std::u16string adres = A.Uri;
    if (!KioskBelgeSor(adres, TBelgeTuru::Acilan)) {
      FOlaylar.DurumBildir(u"Politika: bu adrese izin yok - " + adres);
      return;
    }
    // The tab may answer with an engine for the new window, which then opens the address. With no
    // engine the address opens here, unless this engine was freed during the question.
    auto canli = Canli();
    if (TMotorRef m = FOlaylar.YeniPencereSor(adres))
      m->Git(adres);
    else if (!canli.expired())
      Git(adres);
  }

  TSayfaDenetimi<zemin::TEdgeBrowser> FTarayici;  // owned by the tab's panel
  std::u16string FSonAdres;
  std::u16string FSonBaslik;
  bool FHazir = false;
  std::u16string FBekleyen;
};

}  // namespace

bool EdgeOlc(std::u16string& ANot) {
  if (!gOlcum.Yapildi) {
    // From here on the answer stands until the module ends, a failure as well: a runtime installed
    // meanwhile is not noticed. The tests go from the loader's file to its loading to the runtime,
    // and the first that fails gives the note.
    gOlcum.Yapildi = true;
    gOlcum.Cevap = false;
    std::u16string yol = zemin::DosyaKlasoru(zemin::ProgramDosyasi()) + u"WebView2Loader.dll";
    uint32_t hata = 0;
    if (!zemin::DosyaVarMi(yol)) {
      gOlcum.Not = u"WebView2Loader.dll yok (" + yol + u")";
    } else if (!zemin::KutuphaneDene(yol, hata)) {
      gOlcum.Not = u"WebView2Loader.dll yuklenemedi (hata " + zemin::Sayi(hata) + u")";
    } else if (std::u16string surum = RuntimeSurumu(); !surum.empty()) {
      gOlcum.Cevap = true;
      gOlcum.Not = u"WebView2 Runtime " + surum;
    } else {
      gOlcum.Not = u"WebView2 Runtime kurulu degil";
    }
    GunlukYaz(u"Edge motoru olcumu: " + gOlcum.Not);
  }
  ANot = gOlcum.Not;
  return gOlcum.Cevap;
}

void MotorEdgeBirimBaslat() {
  GunlukYaz(u"birim: u_ormalin_motor_edge");
  // EdgeOlc itself is handed over as the question of availability and is not called here; Yap
  // makes a new engine at each call.
  MotorTuruEkle({.Yer = TMotorYeri::Edge, .Ad = u"motor_edge", .Kullanilabilir = EdgeOlc, .Yap = [] {
                   return zemin::ArayuzYarat<IOrmalinMotor, TEdgeMotor>();
                 }});
}

void MotorEdgeBirimBitir() {
  MotorTuruCikar(TMotorYeri::Edge);
  // The check is forgotten with the module: a later start of the module checks afresh.
  gOlcum = TOlcum();
}
