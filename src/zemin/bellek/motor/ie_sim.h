// Test hooks of the headless IE browser control. Each control made is listed; a
// test sets what the control answers and raises its events as the control would.
// The shell's own code never includes this header.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zemin/motor/webbrowser.h"

namespace zemin::bellek {

struct TIESim {
  TWebBrowser* Kontrol = nullptr;        // none once the control is freed
  std::vector<std::u16string> Cagrilar;  // "Navigate x", "ExecWB 63 2 150", "GoBack", ...
  bool Nesne = false;                    // the hosted object exists (the window was made)
  bool Sessiz = false;                   // as the object was told
  bool Mesgul = false;
  int32_t Hazirlik = 0;      // ReadyState
  bool SorguHatasi = false;  // Busy and ReadyState fail
  std::u16string Url, Ad, BelgeBasligi;
  bool Belge = false;
  bool NavigateHatasi = false;
  bool GeriHatasi = false;
  std::map<int32_t, int32_t> ExecWBSonucu;  // per command; S_OK when not listed

  // The control's events; each does nothing once the control is gone.
  void DurumMetni(const std::u16string& AMetin);
  void BaslikDegisti(const std::u16string& AMetin);
  void GezinmeBitti(const std::u16string& AUrl);
  void IndirmeBasladi();
  void IndirmeBitti();
  void BelgeBitti(bool AUstDuzey, const std::u16string& AUrl);
  // Gives what the handler decided (cancelled when it threw: the exception goes to the hook).
  TIEYeniPencere YeniPencere(const std::u16string& AUrl);
  bool GezinmeOncesi(const std::u16string& AUrl, bool AUstDuzey);  // BeforeNavigate2: refused
};

TIESim& IESimKontrol(size_t ASira);
size_t IESimSayisi();
// The automation object of a simulated control: the control it belongs to.
TWebBrowser* IESimOtomasyonu(const TIEOtomasyon& AOtomasyon);
void IESimSifirla();
void IEKayitliAta(bool AKayitli);  // whether "Shell.Explorer.2" resolves (no, at first)
void TikEkle(uint64_t AMs);        // moves TikSayisi on
void TikSifirla();

}  // namespace zemin::bellek
