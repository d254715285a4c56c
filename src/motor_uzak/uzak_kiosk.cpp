// The remote engine in kiosk mode. Every document a tab would load is held
// before its request leaves: the page's own and its frames' through request
// interception of documents (Fetch), frames in a process of their own through
// the session attached to each (auto-attach, paused until watched), and popups
// through the browser-wide auto-attach, which holds every new page before it
// starts: a popup is never run, only decided from where it goes and closed; an
// allowed one opens in the opener's tab (a kiosk keeps one tab). Downloads are
// refused by the browser, file choosers are intercepted and left unanswered,
// the page's print does nothing, and the engine's own shortcuts never reach it.
#include <algorithm>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor_uzak/uzak_motor.h"
#include "zemin/isletim/metin.h"

using zemin::Utf8den;
using zemin::Utf8e;

namespace {

TUzakTarayici& T() { return TUzakTarayici::Al(); }

// Documents only: a page's pictures and scripts are its own business. Each is held
// twice: before its request (decided) and with its answer (given the kiosk's
// content rule, so that no frame of the page's own text slips past).
TJson BelgeDesenleri() {
  return {{"patterns", TJson::array({{{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Request"}},
                                     {{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Response"}}})}};
}

// A popup's every request: it is never shown, so nothing of it may go out.
TJson HerIstek() { return {{"patterns", TJson::array({{{"urlPattern", "*"}}})}}; }

// A popup held at its start also holds its opener's process: it must run again,
// but only once every request it would make is held for us (and then refused).
void AcilaniSalver(const std::string& AOturum, uint64_t ASahip) {
  T().Komut("Fetch.enable", HerIstek(), AOturum, ASahip);
  T().Komut("Runtime.runIfWaitingForDebugger", TJson::object(), AOturum, ASahip);
}

TJson OtomatikBaglan() { return {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}}; }

// The page's print asks the browser for a dialog nobody could answer. A window the
// page opens by script would be a page apart: a kiosk keeps one, so the address
// is loaded in place (and decided there like every document); the held popup
// below stays the rule for every other way a page opens one.
constexpr char KioskBetigi[] =
    "(()=>{try{window.print=function(){}}catch(e){}"
    "try{window.open=function(u){if(u!==undefined&&u!==null&&String(u)!==''){"
    "const a=new URL(String(u),location.href).href;try{top.location.assign(a)}catch(e){location.assign(a)}}"
    "return null}}catch(e){}})()";

constexpr uint64_t AcilanSuresi = 15;  // ticks a popup may wait to say where it goes

bool BosAdres(const std::string& u) { return u.empty() || u == "about:blank"; }

// The origins whose documents loaded since the last start over: their site data
// goes when the kiosk starts over for the next visitor.
std::vector<std::string> gKokenler;

void KioskKokenEkle(const std::u16string& AAdres) {
  const std::string u = Utf8e(AAdres);
  const size_t sema = u.find("://");
  if (sema == std::string::npos) return;
  const std::string koken = u.substr(0, u.find_first_of("/?#", sema + 3));
  if (std::find(gKokenler.begin(), gKokenler.end(), koken) == gKokenler.end()) gKokenler.push_back(koken);
}

}  // namespace

void TUzakMotor::KioskOturumKur() {
  if (!KioskMu()) return;
  // A site's sign-in still comes to the shell.
  TJson fetch = BelgeDesenleri();
  fetch["handleAuthRequests"] = true;
  Komut("Fetch.enable", std::move(fetch));
  // Frames in another process come as sessions of their own, paused until watched.
  Komut("Target.setAutoAttach", OtomatikBaglan());
  Komut("Page.setInterceptFileChooserDialog", {{"enabled", true}});
  Komut("Page.addScriptToEvaluateOnNewDocument", {{"source", KioskBetigi}});
  Komut("Runtime.evaluate", {{"expression", KioskBetigi}});
}

bool TUzakMotor::KioskAltOturumu(const std::string& AOturum) const {
  return std::any_of(FKioskAltlar.begin(), FKioskAltlar.end(),
                     [&](const TKioskAlt& a) { return a.Oturum == AOturum; });
}

bool TUzakMotor::KioskOlay(const std::string& AOturum, const std::string& AYontem, const TJson& p) {
  if (!KioskMu()) return false;
  if (AYontem == "Fetch.requestPaused") {
    IstekDurdu(AOturum, p);
    return true;
  }
  if (AYontem == "Target.attachedToTarget") {
    const TJson bilgi = p.value("targetInfo", TJson::object());
    const std::string oturum = p.value("sessionId", std::string());
    const std::string tur = bilgi.value("type", std::string());
    if (tur == "page") {
      KioskAcilanGeldi(oturum, bilgi);
    } else if (tur == "iframe") {
      // Watched like the page itself before it may go on.
      FKioskAltlar.push_back({oturum, bilgi.value("targetId", std::string()), false, FKioskTik});
      T().Komut("Fetch.enable", BelgeDesenleri(), oturum, FKimlik);
      T().Komut("Target.setAutoAttach", OtomatikBaglan(), oturum, FKimlik);
      T().Komut("Page.setInterceptFileChooserDialog", {{"enabled", true}}, oturum, FKimlik);
      T().Komut("Runtime.runIfWaitingForDebugger", TJson::object(), oturum, FKimlik);
    } else {
      // Workers load no documents.
      T().Komut("Runtime.runIfWaitingForDebugger", TJson::object(), oturum, FKimlik);
    }
    return true;
  }
  if (AYontem == "Target.detachedFromTarget") {
    const std::string oturum = p.value("sessionId", std::string());
    std::erase_if(FKioskAltlar, [&](const TKioskAlt& a) { return a.Oturum == oturum; });
    return true;
  }
  if (AYontem == "Page.windowOpen") {
    const std::u16string adres = Utf8den(p.value("url", std::string()));
    // The popup itself (held paused) may have come first, with no address of its own.
    for (const TKioskAlt& a : FKioskAltlar)
      if (a.Acilan) {
        KioskAcilanKarar(a.Hedef, adres);
        return true;
      }
    FKioskPencereAdresleri.emplace_back(adres, FKioskTik);
    T().Uyan();  // its deadline counts in the timer's ticks
    return true;
  }
  if (AYontem == "Page.fileChooserOpened") {
    GunlukYaz(u"kiosk: dosya secici acilmadi");
    return true;
  }
  if (AYontem == "Page.downloadWillBegin" || AYontem == "Page.downloadProgress") return true;
  // Everything else of a frame's or a popup's session is not the tab's business.
  return AOturum != FOturum;
}

void TUzakMotor::KioskAcilanGeldi(const std::string& AOturum, const TJson& ABilgi) {
  const std::string hedef = ABilgi.value("targetId", std::string());
  const std::string url = ABilgi.value("url", std::string());
  FKioskAltlar.push_back({AOturum, hedef, true, FKioskTik});
  T().Uyan();
  AcilaniSalver(AOturum, FKimlik);
  if (!BosAdres(url)) {
    KioskAcilanKarar(hedef, Utf8den(url));
    return;
  }
  // window.open and target=_blank say where through the opener's windowOpen.
  if (!FKioskPencereAdresleri.empty()) {
    const std::u16string adres = FKioskPencereAdresleri.front().first;
    FKioskPencereAdresleri.erase(FKioskPencereAdresleri.begin());
    KioskAcilanKarar(hedef, adres);
  }
}

void TUzakMotor::KioskAcilanKarar(std::string AHedef, std::u16string AAdres) {
  // Closed now: it made no request (every one was held) and showed nothing.
  std::erase_if(FKioskAltlar, [&](const TKioskAlt& a) { return a.Acilan && a.Hedef == AHedef; });
  T().Komut("Target.closeTarget", {{"targetId", AHedef}}, "", 0);
  // Its windowOpen, should it come after the popup's own address.
  std::erase_if(FKioskPencereAdresleri, [&](const auto& a) { return a.first == AAdres; });
  if (AAdres.empty() || zemin::AsciiEsit(AAdres, u"about:blank")) return;
  if (!KioskBelgeSor(AAdres, TBelgeTuru::Acilan)) {
    DurumBildir(u"Politika: bu adrese izin yok - " + AAdres);
    return;
  }
  TMotorRef m = FOlaylar.YeniPencereSor(AAdres);
  if (m)
    m->Git(AAdres);
  else
    Git(AAdres);
}

bool TUzakMotor::KioskBekliyor() const {
  return !FKioskPencereAdresleri.empty() ||
         std::any_of(FKioskAltlar.begin(), FKioskAltlar.end(), [](const TKioskAlt& a) { return a.Acilan; });
}

void TUzakMotor::KioskTik(uint64_t ATik) {
  FKioskTik = ATik;
  std::vector<std::string> kapat;
  for (const TKioskAlt& a : FKioskAltlar)
    if (a.Acilan && ATik - a.Tik > AcilanSuresi) kapat.push_back(a.Hedef);
  for (const std::string& h : kapat) {
    GunlukYaz(u"kiosk: nereye gittigini soylemeyen acilan pencere kapatildi");
    KioskAcilanKarar(h, u"");
  }
  std::erase_if(FKioskPencereAdresleri, [&](const auto& a) { return ATik - a.second > AcilanSuresi; });
}

void TUzakMotor::IstekDurdu(const std::string& AOturum, const TJson& p) {
  const std::string istek = p.value("requestId", std::string());
  // Outside kiosk mode requests wait only so that a site's sign-in reaches the shell.
  if (!KioskMu()) {
    T().Komut("Fetch.continueRequest", {{"requestId", istek}}, AOturum, FKimlik);
    return;
  }
  if (p.contains("responseStatusCode") || p.contains("responseErrorReason")) {
    // The answer of a document already allowed.
    if (!p.contains("responseStatusCode")) {
      T().Komut("Fetch.continueRequest", {{"requestId", istek}}, AOturum, FKimlik);
      return;
    }
    const int kod = p.value("responseStatusCode", 200);
    TJson basliklar = p.value("responseHeaders", TJson::array());
    basliklar.push_back({{"name", "Content-Security-Policy"}, {"value", Utf8e(KioskIcerikKurali())}});
    auto devam = [istek, AOturum, k = FKimlik] {
      if (TUzakTarayici::Varsa()) T().Komut("Fetch.continueRequest", {{"requestId", istek}}, AOturum, k);
    };
    if ((kod >= 300 && kod < 400) || KioskIcerikKurali().empty()) {  // a redirect: its next document is asked anew
      devam();
      return;
    }
    // The browser takes a rule only from a response it is given whole: the body is
    // fetched and handed back with the headers.
    T().Komut("Fetch.getResponseBody", {{"requestId", istek}}, AOturum, FKimlik,
              [istek, AOturum, kod, basliklar = std::move(basliklar), devam, k = FKimlik,
               ifade = p.value("responseStatusText", std::string())](const TJson& r, const std::string& hata) {
                if (!TUzakTarayici::Varsa()) return;
                if (!hata.empty()) {
                  GunlukYaz(u"kiosk: yanit kurali eklenemedi: " + Utf8den(hata));
                  devam();
                  return;
                }
                const std::string govde = r.value("body", std::string());
                TJson yanit = {{"requestId", istek},
                               {"responseCode", kod},
                               {"responseHeaders", basliklar},
                               {"body", r.value("base64Encoded", false) ? govde : Base64Yaz(govde)}};
                if (!ifade.empty()) yanit["responsePhrase"] = ifade;
                T().Komut("Fetch.fulfillRequest", std::move(yanit), AOturum, k);
              });
    return;
  }
  const std::u16string adres = Utf8den(p.value("request", TJson::object()).value("url", std::string()));
  const auto alt = std::find_if(FKioskAltlar.begin(), FKioskAltlar.end(),
                                [&](const TKioskAlt& a) { return a.Oturum == AOturum; });
  if (alt != FKioskAltlar.end() && alt->Acilan) {
    // Nothing of a popup goes out; its first document says where it wanted to go.
    T().Komut("Fetch.failRequest", {{"requestId", istek}, {"errorReason", "BlockedByClient"}}, AOturum, FKimlik);
    if (p.value("resourceType", std::string()) == "Document") KioskAcilanKarar(alt->Hedef, adres);
    return;
  }
  const bool ust = AOturum == FOturum && p.value("frameId", std::string()) == FHedef;
  if (KioskBelgeSor(adres, ust ? TBelgeTuru::Ust : TBelgeTuru::Cerceve)) {
    KioskKokenEkle(adres);
    T().Komut("Fetch.continueRequest", {{"requestId", istek}}, AOturum, FKimlik);
    return;
  }
  // Answered here with "no content": the browser then stays on the page it shows
  // (an error page would take its place), and nothing went out.
  T().Komut("Fetch.fulfillRequest",
            {{"requestId", istek}, {"responseCode", 204}, {"responseHeaders", TJson::array()}, {"body", ""}},
            AOturum, FKimlik);
  if (ust) {
    GunlukYaz(u"uzak: politika reddetti: " + adres);
    DurumBildir(u"Politika: bu adrese izin yok - " + adres);
  }
}

// --- The browser's part ------------------------------------------------------------------

void TUzakTarayici::KioskBaglandi() {
  if (!KioskMu()) return;
  gKokenler.clear();  // a browser of a fresh profile
  // Every new page (a popup, a link opened apart) is held before it starts.
  Komut("Target.setAutoAttach", OtomatikBaglan(), "", 0);
  Komut("Browser.setDownloadBehavior", {{"behavior", "deny"}, {"eventsEnabled", true}}, "", 0);
}

bool TUzakTarayici::KioskOlay(const std::string& AYontem, const TJson& p) {
  if (!KioskMu()) return false;
  if (AYontem == "Browser.downloadWillBegin") {
    Komut("Browser.cancelDownload", {{"guid", p.value("guid", std::string())}}, "", 0);
    GunlukYaz(u"kiosk: indirme engellendi: " + Utf8den(p.value("url", std::string())).substr(0, 500));
    const std::string cerceve = p.value("frameId", std::string());
    for (TUzakMotor* m : FMotorlar)
      if (m->Hedef() == cerceve) m->DurumBildir(KioskIndirmeRetMetni);
    return true;
  }
  if (AYontem == "Browser.downloadProgress") return true;
  if (AYontem != "Target.attachedToTarget") return false;
  // Only the pages the browser holds for us; a tab's own attach is reported too.
  if (!p.value("waitingForDebugger", false)) return false;
  const TJson bilgi = p.value("targetInfo", TJson::object());
  const std::string oturum = p.value("sessionId", std::string());
  const std::string acan = bilgi.contains("openerId") ? bilgi.value("openerId", std::string())
                                                      : bilgi.value("openerFrameId", std::string());
  const std::string hedef = bilgi.value("targetId", std::string());
  if (bilgi.value("type", std::string()) != "page") {
    Komut("Runtime.runIfWaitingForDebugger", TJson::object(), oturum, 0);
    return true;
  }
  // The shell's own pages: one a tab asked for (made, or still on its way while
  // nothing is loaded in it). They go on, and are watched through each tab's session.
  const auto kendi = std::find(FKendiHedefler.begin(), FKendiHedefler.end(), hedef);
  if (acan.empty() && (kendi != FKendiHedefler.end() ||
                       (FHedefYaratiliyor > 0 && BosAdres(bilgi.value("url", std::string()))))) {
    if (kendi != FKendiHedefler.end()) FKendiHedefler.erase(kendi);
    // Let go only once it runs: a session gone first could leave the page held.
    std::weak_ptr<bool> canli = FCanli;
    Komut("Runtime.runIfWaitingForDebugger", TJson::object(), oturum, 0,
          [this, canli, oturum](const TJson&, const std::string&) {
            if (auto c = canli.lock(); c && *c) Komut("Target.detachFromTarget", {{"sessionId", oturum}}, "", 0);
          });
    return true;
  }
  // A popup: of the tab whose page (or a frame of it in a process of its own)
  // opened it; one that names no opener (a middle, Ctrl- or Shift-click) is the
  // tab's on screen.
  TUzakMotor* sahip = nullptr;
  for (TUzakMotor* m : FMotorlar)
    if (!acan.empty() ? m->Hedef() == acan ||
                            std::any_of(m->FKioskAltlar.begin(), m->FKioskAltlar.end(),
                                        [&](const TUzakMotor::TKioskAlt& a) { return a.Hedef == acan; })
                      : m->Sayfa() && m->Sayfa()->EkrandaMi() && !m->Hedef().empty())
      sahip = m;
  if (sahip) {
    sahip->KioskAcilanGeldi(oturum, bilgi);
    return true;
  }
  // Opened by a page no tab shows: it goes, its requests held until then.
  AcilaniSalver(oturum, 0);
  Komut("Target.closeTarget", {{"targetId", hedef}}, "", 0);
  return true;
}

// The kiosk starts over: the browser forgets its cookies, its cache and the
// storage of every origin the visitor's pages came from.
void UzakKioskSiteVerisiTemizle(std::function<void()> ABitti) {
  TUzakTarayici* t = TUzakTarayici::Varsa();
  if (!t || t->Durum() != TUzakTarayici::TDurum::Bagli) {
    gKokenler.clear();
    if (ABitti) ABitti();
    return;
  }
  // Done once the browser has answered the last of them (they are answered in order
  // of their kind; each answer, or its deadline, counts).
  auto kalan = std::make_shared<int>(0);
  auto yanit = [kalan, ABitti](const TJson&, const std::string&) {
    if (--*kalan == 0 && ABitti) ABitti();
  };
  // A page's process keeps its own copy of the storage it used, which the browser's
  // clearing does not reach: each page empties its own first.
  for (TUzakMotor* m : t->Motorlar())
    if (!m->Oturum().empty()) {
      ++*kalan;
      t->Komut("Runtime.evaluate",
               {{"expression", "try{localStorage.clear();sessionStorage.clear()}catch(e){}"}}, m->Oturum(), 0,
               yanit);
    }
  // The browser's own: its tabs are about to go, and with them their sessions.
  ++*kalan;
  t->Komut("Storage.clearCookies", TJson::object(), "", 0, yanit);
  for (TUzakMotor* m : t->Motorlar())
    if (!m->Oturum().empty()) {
      t->Komut("Network.clearBrowserCache", TJson::object(), m->Oturum(), 0);
      break;
    }
  for (const std::string& k : std::exchange(gKokenler, {})) {
    ++*kalan;
    t->Komut("Storage.clearDataForOrigin", {{"origin", k}, {"storageTypes", "all"}}, "", 0, yanit);
  }
}
