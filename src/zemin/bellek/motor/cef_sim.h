// Test hooks of the simulated Chromium runtime (headless backend). Tests decide
// how the start goes, when the global context and each browser come into being,
// and raise the page's events; the runtime raises every browser event on a
// thread of its own, as the real one does. The shell never includes this header.
//
// Browser components are named by the order in which they were made since the
// last reset (0 = the first TChromium made). Hooks that raise events return at
// once: the event follows on the runtime's thread. CefSimBekle waits until the
// runtime's thread has raised everything asked of it so far.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zemin/motor/cef.h"

namespace zemin::bellek {

// Back to the defaults below, forgetting every browser record. Call it while no
// application object exists.
void CefSimSifirla();

// How the next StartMainProcess of the browser process ends. Default: it starts
// (when FrameworkDirPath holds libcef.dll, else it fails with DosyalarEksik).
void CefSimBaslatma(bool ABasarili, TCefDurum ADurum = TCefDurum::BaslatmaHatasi, std::u16string AMesaj = {});

// Global context. Default: reported as initialised by the runtime's thread soon
// after the start. With AElle the test says when (CefSimBaglamHazir).
void CefSimBaglamElle(bool AElle);
void CefSimBaglamHazir();

// CreateBrowser refuses the next AAdet requests (they are accepted by default,
// once the global context is initialised).
void CefSimYaratmaReddet(int AAdet);
// Default: an accepted browser is created (OnAfterCreated) right away on the
// runtime's thread. With AElle it waits for CefSimYarat.
void CefSimYaratmaElle(bool AElle);
void CefSimYarat(size_t ASira);
// Default: a closed browser is gone (OnBeforeClose) right away. With AElle it
// waits for CefSimKapat; events may still come in between, as in the field.
void CefSimKapatmaElle(bool AElle);
void CefSimKapat(size_t ASira);
// Default on: every navigation (LoadURL, the first page, a history step, what the
// page starts) is asked of OnBeforeBrowse first, and one it cancels is recorded
// "*iptal <address>" and loads nothing; loading a page then raises loading start,
// address, title (the address) and loading end, and keeps a back/forward history.
// Off: nothing of a navigation is simulated, not even the question.
void CefSimGezinme(bool AAcik);
// The server of AKaynak answers with a redirect to AHedef: a navigation there is
// asked again for AHedef (isRedirect), which then takes its place (also in the
// history). Up to 20 in a row, as the runtime allows ("*cok yonlendirme").
void CefSimYonlendirme(const std::u16string& AKaynak, const std::u16string& AHedef);
// A navigation the page starts itself (a link with AKullanici, a script or meta
// refresh without): of the main frame it loads as above; of a sub-frame it is
// asked likewise and, when let go, recorded "*cerceve <address>".
void CefSimSayfaGezinir(size_t ASira, const std::u16string& AUrl, bool AAnaCerceve = true,
                        bool AKullanici = true);

// The page's events, for a browser that exists and is not gone yet.
void CefSimAdres(size_t ASira, const std::u16string& AUrl, bool AAnaCerceve = true);
void CefSimBaslik(size_t ASira, const std::u16string& ABaslik);
void CefSimDurum(size_t ASira, const std::u16string& AMetin);
void CefSimYukleme(size_t ASira, bool AYukleniyor, bool AGeri, bool AIleri);
void CefSimYuklemeHatasi(size_t ASira, int32_t AKod, const std::u16string& AMetin, const std::u16string& AUrl,
                         bool AAnaCerceve = true);
// A popup (OnBeforePopup) or a link for another tab (OnOpenUrlFromTab). When the
// handler leaves Result false the runtime opens the window, or navigates; the
// record says so.
void CefSimAcilir(size_t ASira, const std::u16string& AUrl);
void CefSimSekmedenAc(size_t ASira, const std::u16string& AUrl);

// Waits (without sleeping) until the runtime's thread has done all it was asked.
void CefSimBekle();

// What the runtime knows of one browser component.
struct TCefSimTarayici {
  bool Var = false;         // the component still exists
  bool Istendi = false;     // a creation request was accepted
  bool Yaratildi = false;   // OnAfterCreated was raised
  bool Kapaniyor = false;   // CloseBrowser was called on the live browser
  bool Kapandi = false;     // OnBeforeClose was raised
  uintptr_t Pencere = 0;    // the window parent's handle given to CreateBrowser
  std::u16string IlkSayfa;  // DefaultUrl at the accepted request
  // Calls the component received, in order ("LoadURL a", "ZoomPct 150",
  // "CloseBrowser 1", "UpdateSize", ...), and what the runtime did on its own
  // ("*acilir pencere a", "*gezindi a").
  std::vector<std::u16string> Cagrilar;
};
size_t CefSimTarayiciSayisi();
TCefSimTarayici CefSimTarayici(size_t ASira);

// Runs inside StartSubProcess in a process started with "--type=": the test
// raises the sub-process events through the application object there.
void CefSimAltSurec(std::function<void(TCefApplicationCore&)> ASenaryo);

}  // namespace zemin::bellek
