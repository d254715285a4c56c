// Win32 backend: this build carries no Chromium runtime driver. A start in the
// browser process fails with a status, so the shell falls back to another
// engine; a process the runtime started as a sub-process ("--type=") ends at
// once, as a finished sub-process does.
#include "zemin/motor/cef.h"

#include "zemin/isletim/sistem.h"

namespace zemin {

TCefApplication::~TCefApplication() = default;

bool TCefApplication::GlobalContextInitialized() const { return false; }

bool TCefApplication::StartMainProcess() {
  if (AltSurecSatiriMi()) {
    FDurum = TCefDurum::AltSurecBitti;
    return false;
  }
  FDurum = TCefDurum::KutuphaneYuklenemedi;
  FHataMesaji = u"bu derleme Chromium calisma zamanini calistiramaz; " +
                SonaAyiracEkle(Secenek(u"FrameworkDirPath")) + u"libcef.dll yuklenmedi";
  return false;
}

void TCEFWindowParent::UpdateSize() {}

// Without a runtime no browser can be made, so the component refuses every
// creation request and has nothing to drive: none of its events (OnBeforeBrowse
// among them) is ever raised.
TChromium::TChromium(TComponent* AOwner) : TComponent(AOwner) {}
TChromium::~TChromium() = default;
bool TChromium::CreateBrowser(TCEFWindowParent*, const std::u16string&, const void*,
                              const ICefDictionaryValue&) {
  return false;
}
bool TChromium::Initialized() const { return false; }
void TChromium::LoadURL(const std::u16string&) {}
void TChromium::GoBack() {}
void TChromium::GoForward() {}
void TChromium::Reload() {}
void TChromium::StopLoad() {}
void TChromium::SetZoomPct(double) {}
void TChromium::Print() {}
void TChromium::Find(const std::u16string&, bool, bool, bool) {}
void TChromium::StopFinding(bool) {}
void TChromium::SetFocus(bool) {}
void TChromium::CloseBrowser(bool) {}

}  // namespace zemin
