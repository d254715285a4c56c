#include "cef_alt/cef_alt.h"

#include <cstdint>
#include <memory>

#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

// One line, exactly as pages receive it: "\u0001" stays the JavaScript escape.
const std::u16string_view KopruMetni =
    uR"KOPRU((function(){try{if(window.__velkoCefKopru)return;window.__velkoCefKopru=true;var _cl=console.log.bind(console);var P="\u0001VELKO\u0001";window.__velkoGonder=function(t,s){_cl(P+t+"\u0001"+s);};if(!window.chrome)window.chrome={};if(!window.chrome.webview)window.chrome.webview={};var w=window.chrome.webview;w.postMessage=function(m){var s=(typeof m==="string")?m:JSON.stringify(m);_cl(P+"M\u0001"+s);};if(typeof w.addEventListener!=="function"){w.addEventListener=function(){};w.removeEventListener=function(){};}}catch(e){}})();)KOPRU";

namespace {
std::u16string Iki(int n, int AHane = 2) {
  std::u16string s = zemin::Sayi(n);
  while (int(s.size()) < AHane) s.insert(s.begin(), u'0');
  return s;
}
}  // namespace

void TaniYaz(std::u16string_view AMetin) {
  try {
    // Without TEMP the line would land at the root of the current drive or in
    // whatever folder the process happens to run in: it is dropped instead.
    std::u16string temp = zemin::OrtamDegiskeni(u"TEMP");
    if (temp.empty()) return;
    zemin::TYerelZaman z = zemin::YerelZaman();
    const char16_t a = zemin::ZamanAyiraci();
    std::u16string satir = Iki(z.Saat) + a + Iki(z.Dakika) + a + Iki(z.Saniye) + u"." + Iki(z.Milisaniye, 3) +
                           u" pid=" + zemin::Sayi(int64_t(zemin::SurecKimligi())) + u" " +
                           std::u16string(AMetin) + u"\r\n";
    zemin::GunlukEkle(zemin::SonaAyiracEkle(temp) + u"zelva_cef_alt_tani.txt", zemin::AnsiKodla(satir),
                      INT64_MAX);
  } catch (...) {
  }
}

// The runtime calls these from its own C callbacks: nothing may escape them.
void TKopruIsleyici::BrowserCreated(const zemin::ICefBrowser& ABrowser,
                                    const zemin::ICefDictionaryValue& AExtraInfo) {
  try {
    if (ABrowser && AExtraInfo && AExtraInfo->HasKey(std::u16string(KopruAnahtari)))
      FIsaretli.insert(ABrowser->GetIdentifier());
  } catch (...) {
  }
}

void TKopruIsleyici::BrowserDestroyed(const zemin::ICefBrowser& ABrowser) {
  try {
    if (ABrowser) FIsaretli.erase(ABrowser->GetIdentifier());
  } catch (...) {
  }
}

void TKopruIsleyici::ContextCreated(const zemin::ICefBrowser& ABrowser, const zemin::ICefFrame& AFrame,
                                    const zemin::ICefV8Context& AContext) {
  try {
    if (!ABrowser || !AContext || !IsaretliMi(ABrowser->GetIdentifier())) return;
    std::u16string sonuc;
    zemin::ICefV8Exception hata;
    if (AContext->Eval(std::u16string(KopruMetni), u"", 0, sonuc, hata)) return;
    TaniYaz(hata ? u"zelva_cef_alt kopru Eval BASARISIZ: " + hata->GetMessage()
                 : u"zelva_cef_alt kopru Eval BASARISIZ");
  } catch (...) {
  }
}

void TKopruIsleyici::Bagla(zemin::TCefApplicationCore& AApp) {
  AApp.OnBrowserCreated = [this](const zemin::ICefBrowser& b, const zemin::ICefDictionaryValue& e) {
    BrowserCreated(b, e);
  };
  AApp.OnBrowserDestroyed = [this](const zemin::ICefBrowser& b) { BrowserDestroyed(b); };
  AApp.OnContextCreated = [this](const zemin::ICefBrowser& b, const zemin::ICefFrame& f,
                                 const zemin::ICefV8Context& c) { ContextCreated(b, f, c); };
}

int CefAltCalistir() {
  // The handlers and the marked set live as long as the sub-process does.
  auto isleyici = std::make_unique<TKopruIsleyici>();
  const std::u16string klasor = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
  zemin::GlobalCEFApp = std::make_unique<zemin::TCefApplicationCore>();
  zemin::TCefApplicationCore& app = *zemin::GlobalCEFApp;
  app.SetFrameworkDirPath(klasor);
  app.SetResourcesDirPath(klasor);
  app.SetLocalesDirPath(klasor + u"locales");
  app.SetCheckCEFFiles(false);
  app.SetShowMessageDlg(false);  // the runtime's start-up failures are its own; nothing is shown
  isleyici->Bagla(app);
  app.StartSubProcess();  // the whole life of a sub-process; nothing without "--type="
  zemin::GlobalCEFApp.reset();
  isleyici.reset();
  return 0;
}
