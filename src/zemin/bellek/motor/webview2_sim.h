// Test hooks of the headless WebView2 control. Each control made is listed; a
// test reads what the engine asked of it and raises the runtime's events, as
// the runtime would, from the main thread. The shell's own code never includes
// this header.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zemin/motor/webview2.h"

namespace zemin::bellek {

struct TEdgeSim {
  TEdgeBrowser* Kontrol = nullptr;       // none once the control is freed
  std::vector<std::u16string> Cagrilar;  // "CreateWebView", "Navigate x", "ZoomFactor 0.25", ...
  std::u16string UserDataFolder;         // as it was at CreateWebView
  bool Istendi = false;                  // CreateWebView was called
  bool Var = false;                      // the web view exists
  std::u16string Kaynak;                 // what Source answers
  bool KaynakHatasi = false;             // Source fails
  bool NavigateReddi = false;            // Navigate refuses to start
  double Zoom = 1.0;
  bool GeriOlur = false, IleriOlur = false;  // what CanGoBack and CanGoForward answer

  // The runtime's answers and events. Each does nothing once the control is gone.
  void Yaratildi(int32_t AHResult);  // OnCreateWebViewCompleted
  void GezinmeBasladi();             // OnNavigationStarting
  // A document of the page or a frame about to load: OnBelgeSor, then for the page
  // OnNavigationStarting unless refused. Gives whether it was refused.
  bool BelgeBasliyor(const std::u16string& AUri, bool AAltCerceve);
  void GezinmeBitti(bool ABasarili, int32_t ADurum);
  void BaslikDegisti(const std::u16string& ABaslik);
  void KaynakDegisti(const std::u16string& AAdres);  // Kaynak := AAdres, then OnSourceChanged
  // Gives Handled as the handler left it (true when it threw: the exception goes to the hook).
  bool YeniPencere(const std::u16string& AUri);
};

// Every control made since the last reset, in order (freed ones stay listed).
TEdgeSim& EdgeSimKontrol(size_t ASira);
size_t EdgeSimSayisi();
void EdgeSimSifirla();

}  // namespace zemin::bellek
