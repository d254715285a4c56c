// Headless backend: the IE browser control simulated. Its object exists once
// the control's window does; it raises nothing on its own.
#include <chrono>
#include <deque>
#include <memory>

#include "zemin/bellek/motor/ie_sim.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

namespace zemin {

namespace {
// Simulates the browser control by pairing each TWebBrowser with a TIESim entry in one shared
// list. Calls on the control are noted in the entry's Cagrilar or answered from fields a test
// sets; the TIESim methods run the other way and call the control's event handlers. Browser calls
// reach the entry through TIc::Nesne, which lets the object exist only once the window handle
// does. The destructor clears just the entry's back pointer, so a freed control's record stays
// readable until IESimSifirla drops it.
std::deque<std::unique_ptr<bellek::TIESim>>& Simler() {
  static std::deque<std::unique_ptr<bellek::TIESim>> s;
  return s;
}
bool gKayitli = false;
uint64_t gTikEki = 0;
constexpr int32_t kHata = int32_t(0x80004005);

void Kontrol(bool AHata, const char16_t* AAd) {
  if (AHata) throw EOleSysError(std::u16string(AAd) + u" basarisiz", kHata);
}
}  // namespace

struct TWebBrowser::TIc {
  bellek::TIESim* Sim;
  // Kept apart from Sim->Sessiz so that a value set before the window exists is carried over when
  // Nesne creates the object.
  bool Sessiz = false;
  TIEOtomasyon Otomasyon;
  // The object comes with the window.
  bellek::TIESim* Nesne(TWebBrowser* k) {
    if (!Sim->Nesne && k->HandleAllocated()) {
      Sim->Nesne = true;
      Sim->Sessiz = Sessiz;
      // The deleter does nothing: the pointer names the control without owning it, so dropping the
      // last copy frees nothing and holding one keeps nothing alive. IESimOtomasyonu casts it back
      // to TWebBrowser*.
      Otomasyon = std::shared_ptr<void>(k, [](void*) {});
    }
    return Sim->Nesne ? Sim : nullptr;
  }
};

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner), FIc(new TIc) {
  // Each entry has its own heap allocation, so the raw pointer in FIc stays valid while the list
  // grows or IESimSifirla removes other entries.
  Simler().push_back(std::make_unique<bellek::TIESim>());
  FIc->Sim = Simler().back().get();
  FIc->Sim->Kontrol = this;
}

TWebBrowser::~TWebBrowser() { FIc->Sim->Kontrol = nullptr; }

bool TWebBrowser::KayitliMi() { return gKayitli; }

void TWebBrowser::SetSilent(bool ASessiz) {
  FIc->Sessiz = ASessiz;
  if (FIc->Sim->Nesne) FIc->Sim->Sessiz = ASessiz;
}

void TWebBrowser::Navigate(const std::u16string& AAdres) {
  auto* s = FIc->Nesne(this);
  Kontrol(!s, u"Navigate");
  // Recorded before NavigateHatasi is tested, so a failing navigation still shows in Cagrilar
  // while Url keeps its old value.
  s->Cagrilar.push_back(u"Navigate " + AAdres);
  Kontrol(s->NavigateHatasi, u"Navigate");
  s->Url = AAdres;
}

void TWebBrowser::GoBack() {
  auto* s = FIc->Nesne(this);
  // Here a failure throws before anything is recorded. The one GeriHatasi flag also governs
  // GoForward.
  Kontrol(!s || s->GeriHatasi, u"GoBack");
  s->Cagrilar.push_back(u"GoBack");
}
void TWebBrowser::GoForward() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s || s->GeriHatasi, u"GoForward");
  s->Cagrilar.push_back(u"GoForward");
}
void TWebBrowser::Refresh() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s, u"Refresh");
  s->Cagrilar.push_back(u"Refresh");
}
void TWebBrowser::Stop() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s, u"Stop");
  s->Cagrilar.push_back(u"Stop");
}

bool TWebBrowser::Busy() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s || s->SorguHatasi, u"Busy");
  return s->Mesgul;
}
int32_t TWebBrowser::ReadyState() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s || s->SorguHatasi, u"ReadyState");
  return s->Hazirlik;
}
std::u16string TWebBrowser::LocationURL() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s, u"LocationURL");
  return s->Url;
}
std::u16string TWebBrowser::LocationName() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s, u"LocationName");
  return s->Ad;
}
bool TWebBrowser::DocumentVar() {
  auto* s = FIc->Nesne(this);
  return s && s->Belge;
}
std::u16string TWebBrowser::DocumentTitle() {
  auto* s = FIc->Nesne(this);
  Kontrol(!s || !s->Belge, u"title");
  return s->BelgeBasligi;
}

// Reports a missing object through its result instead of throwing. A command with no entry in
// ExecWBSonucu gives 0, and a null AGirdi leaves the third number out of the record.
int32_t TWebBrowser::ExecWB(int32_t AKomut, int32_t ASecenek, const int32_t* AGirdi) {
  auto* s = FIc->Nesne(this);
  if (!s) return kHata;
  s->Cagrilar.push_back(u"ExecWB " + Sayi(AKomut) + u" " + Sayi(ASecenek) +
                        (AGirdi ? u" " + Sayi(*AGirdi) : u""));
  auto it = s->ExecWBSonucu.find(AKomut);
  return it == s->ExecWBSonucu.end() ? 0 : it->second;
}

TIEOtomasyon TWebBrowser::Otomasyon() {
  // Called for its side effect: it fills FIc->Otomasyon if the window has come up since. Without a
  // window the result is an empty pointer.
  FIc->Nesne(this);
  return FIc->Otomasyon;
}

bool TWebBrowser::CanFocus() const { return Visible() && HandleAllocated(); }
void TWebBrowser::SetFocus() { FIc->Sim->Cagrilar.push_back(u"SetFocus"); }
void TWebBrowser::BoundsChanged() { TWinControl::BoundsChanged(); }

uint64_t TikSayisi() {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + gTikEki;
}

namespace bellek {

// The handler is copied before the call, here and in the events below, because it may free the
// control and with it the member being run.
void TIESim::DurumMetni(const std::u16string& AMetin) {
  if (Kontrol)
    if (auto h = Kontrol->OnStatusTextChange) h(AMetin);
}
void TIESim::BaslikDegisti(const std::u16string& AMetin) {
  if (Kontrol)
    if (auto h = Kontrol->OnTitleChange) h(AMetin);
}
void TIESim::GezinmeBitti(const std::u16string& AUrl) {
  if (Kontrol)
    if (auto h = Kontrol->OnNavigateComplete2) h(AUrl);
}
void TIESim::IndirmeBasladi() {
  if (Kontrol)
    if (auto h = Kontrol->OnDownloadBegin) h();
}
void TIESim::IndirmeBitti() {
  if (Kontrol)
    if (auto h = Kontrol->OnDownloadComplete) h();
}
void TIESim::BelgeBitti(bool AUstDuzey, const std::u16string& AUrl) {
  if (Kontrol)
    if (auto h = Kontrol->OnDocumentComplete) h(AUstDuzey, AUrl);
}
bool TIESim::GezinmeOncesi(const std::u16string& AUrl, bool AUstDuzey) {
  TIEGezinme g{AUrl, AUstDuzey, false};
  if (Kontrol)
    if (auto h = Kontrol->OnBeforeNavigate2) h(g);
  return g.Cancel;
}

TIEYeniPencere TIESim::YeniPencere(const std::u16string& AUrl) {
  TIEYeniPencere a{AUrl, nullptr, false};
  // As the control's arguments: cancelled until the handler has answered.
  bool bitti = false;
  Korumali([&] {
    if (Kontrol)
      if (auto h = Kontrol->OnNewWindow3) h(a);
    bitti = true;
  });
  // Reached when the handler threw: whatever it had already written into a is dropped and the
  // window counts as cancelled. With no control or no handler, bitti is set and a goes back
  // uncancelled.
  if (!bitti) return TIEYeniPencere{AUrl, nullptr, true};
  return a;
}

TIESim& IESimKontrol(size_t ASira) { return *Simler().at(ASira); }
size_t IESimSayisi() { return Simler().size(); }
TWebBrowser* IESimOtomasyonu(const TIEOtomasyon& AOtomasyon) {
  return static_cast<TWebBrowser*>(AOtomasyon.get());
}
void IESimSifirla() {
  // Entries of living controls must stay, since those controls still point at them. Removal shifts
  // the positions that IESimKontrol takes.
  std::erase_if(Simler(), [](const auto& s) { return s->Kontrol == nullptr; });
  gKayitli = false;
}
void IEKayitliAta(bool AKayitli) { gKayitli = AKayitli; }
void TikEkle(uint64_t AMs) { gTikEki += AMs; }
void TikSifirla() { gTikEki = 0; }

}  // namespace bellek
}  // namespace zemin
