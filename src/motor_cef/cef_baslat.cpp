/*
 * The browser process and the runtime's sub-processes both pass through CefBaslat: it takes a
 * folder from CefKlasoruBul, fills in the application object and starts it. In the browser process
 * the outcome ends up in CefNotu, and gHazir turns true only after a successful start. CefHazir
 * hands both to the engine table, so CefBaslat has to run before an engine is chosen.
 */
#include "motor_cef/cef_baslat.h"

#include "gunluk/gunluk.h"
#include "veri/veri.h"
#include "zemin/motor/cef.h"
#include "zemin/isletim/ini.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

// What CefHazir reports if it is asked before a start was tried.
std::u16string CefNotu = u"CEF baslatilmadi";

namespace {
bool gHazir = false;  // written once, by CefBaslat

std::u16string IniYolu() { return zemin::DosyaKlasoru(zemin::ProgramDosyasi()) + u"zelva_ormalin.ini"; }
}  // namespace

bool CefHazir(std::u16string& ANot) {
  ANot = CefNotu;
  return gHazir;
}

bool SarnelMi() {
  std::u16string k;
  if (!zemin::WindowsKlasoru(k)) return false;
  while (!k.empty() && (k.back() == u'\\' || k.back() == u'/')) k.pop_back();
  // Trailing separators must be gone by now, or the last name would come out empty: "C:\Sarnel\"
  // has become "C:\Sarnel", i is 2 and substr(3) gives "Sarnel".
  size_t i = k.find_last_of(u"\\/");
  return zemin::AsciiEsit(i == std::u16string::npos ? k : k.substr(i + 1), u"Sarnel");
}

bool AltSurecMi() { return zemin::AltSurecSatiriMi(); }

bool CefKlasoruBul(std::u16string& AKlasor) {
  AKlasor.clear();
  const std::u16string program = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
  const std::u16string ini = IniYolu();
  std::u16string ozel;
  if (zemin::DosyaVarMi(ini)) {
    zemin::TIniFile f(ini);
    // Only the exact value "0" switches the runtime off; a missing file or key leaves it on.
    if (f.ReadString(u"motor", u"cef", u"1") == u"0") {
      CefNotu = u"CEF ayarla kapali ([motor] cef=0)";
      return false;
    }
    ozel = zemin::Kirp(f.ReadString(u"motor", u"cef_klasor", u""));
  }
  const std::u16string yaninda = program + u"cef";
  const std::u16string ustte = zemin::TamYol(program + u".." + zemin::PathDelim + u"cef");
  // The first folder holding libcef.dll wins, so a cef_klasor without it falls through to the
  // other two.
  for (const std::u16string& aday : {ozel, yaninda, ustte}) {
    if (aday.empty()) continue;
    std::u16string k = zemin::SonaAyiracEkle(aday);
    if (zemin::DosyaVarMi(k + u"libcef.dll")) {
      AKlasor = k;
      return true;
    }
  }
  CefNotu = u"CEF calisma zamani yok (libcef.dll: ini [motor] cef_klasor, " + yaninda + u", " + ustte + u")";
  return false;
}

bool CefBaslat() {
  std::u16string dir;
  if (!CefKlasoruBul(dir)) {
    if (!AltSurecMi()) GunlukYaz(u"CEF: " + CefNotu);
    return true;
  }

  auto* app = new zemin::TCefApplication;
  // The global owns the object from here on; app is only borrowed and dangles after a reset.
  zemin::GlobalCEFApp.reset(app);
  const bool sarnel = SarnelMi();
  app->SetFrameworkDirPath(dir);
  app->SetResourcesDirPath(dir);
  app->SetLocalesDirPath(dir + u"locales");
  app->SetLocale(u"tr");
  app->SetLocalesRequired(u"tr,en-US");
  app->SetShowMessageDlg(false);  // a failure is our status text, never a message box
  app->SetEnableGPU(!sarnel);     // Sarnel composes pages in software
  app->SetDisableComponentUpdate(true);
  app->SetDisableBackgroundNetworking(true);
  app->SetMetricsRecordingOnly(true);
  // Without it the runtime starts this program for its sub-processes.
  if (zemin::DosyaVarMi(dir + u"zelva_cef_alt.exe"))
    app->SetBrowserSubprocessPath(dir + u"zelva_cef_alt.exe");

  const bool altSurec = AltSurecMi();
  if (!altSurec) {
    const std::u16string kok = zemin::SonaAyiracEkle(VeriKlasoru()) + u"cef";
    zemin::KlasorleriOlustur(kok);  // a cache that cannot be made stops nothing
    app->SetRootCache(kok);
    app->SetCache(kok + zemin::PathDelim + u"onbellek");
    app->SetLogFile(kok + zemin::PathDelim + u"cef_gunluk.txt");
    app->SetLogSeverity(3);
    const std::u16string ini = IniYolu();
    if (zemin::DosyaVarMi(ini) &&
        zemin::Kirp(zemin::TIniFile(ini).ReadString(u"motor", u"cef_gunluk", u"")) == u"1")
      app->AddCustomCommandLine(u"--enable-logging");
  }

  if (app->StartMainProcess()) {
    gHazir = true;
    CefNotu = u"CEF " + dir + (sarnel ? u" (yazilim birlestirici)" : u" (GPU)");
    GunlukYaz(u"CEF hazir: " + CefNotu);
    return true;
  }
  // A sub-process's whole life ran inside the start call; it is over now.
  if (altSurec) return false;
  // Built before the reset below, which frees the object that the status and error text are read
  // from.
  CefNotu = u"CEF baslatilamadi (durum " + zemin::Sayi(int32_t(app->Status())) + u": " +
            app->LastErrorMessage() + u")";
  GunlukYaz(u"CEF: " + CefNotu);
  zemin::GlobalCEFApp.reset();
  return true;
}

void CefBitir() { zemin::GlobalCEFApp.reset(); }
