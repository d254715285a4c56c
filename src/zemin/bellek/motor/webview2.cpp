// Headless backend: the WebView2 control simulated. It answers as the runtime
// does and raises nothing on its own: the tests raise every event.
#include <deque>
#include <memory>

#include "zemin/bellek/motor/webview2_sim.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

namespace zemin {

namespace {
// Entries never move: the controls point at theirs.
std::deque<std::unique_ptr<bellek::TEdgeSim>>& Simler() {
  static std::deque<std::unique_ptr<bellek::TEdgeSim>> s;
  return s;
}
// std::to_string writes six decimals, so a zoom of 0.25 is recorded as "ZoomFactor 0.250000".
std::u16string Ondalik(double d) { return Utf8den(std::to_string(d)); }
}  // namespace

struct TEdgeBrowser::TIc {
  bellek::TEdgeSim* Sim;
};

TEdgeBrowser::TEdgeBrowser(TComponent* AOwner) : TWinControl(AOwner), FIc(new TIc) {
  Simler().push_back(std::make_unique<bellek::TEdgeSim>());
  FIc->Sim = Simler().back().get();
  FIc->Sim->Kontrol = this;
}

// A null Kontrol turns later events into no-ops and marks the entry as removable for
// EdgeSimSifirla.
TEdgeBrowser::~TEdgeBrowser() { FIc->Sim->Kontrol = nullptr; }

void TEdgeBrowser::CreateWebView() {
  auto* s = FIc->Sim;
  // Only the first request counts, so a UserDataFolder changed afterwards is not picked up. Var
  // stays false until a test answers through Yaratildi, even though the request has been made.
  if (s->Istendi) return;
  s->Istendi = true;
  s->UserDataFolder = UserDataFolder;
  s->Cagrilar.push_back(u"CreateWebView");
}

bool TEdgeBrowser::WebViewVar() const { return FIc->Sim->Var; }

bool TEdgeBrowser::Navigate(const std::u16string& AAdres) {
  auto* s = FIc->Sim;
  if (!s->Var) return false;
  // A refused navigation is recorded too. Kaynak is left alone either way; it changes when the
  // test raises KaynakDegisti.
  s->Cagrilar.push_back(u"Navigate " + AAdres);
  return !s->NavigateReddi;
}

bool TEdgeBrowser::Source(std::u16string& AAdres) {
  auto* s = FIc->Sim;
  // Cleared before the checks, so a caller that gets false holds an empty address and not a stale
  // one.
  AAdres.clear();
  if (!s->Var || s->KaynakHatasi) return false;
  AAdres = s->Kaynak;
  return true;
}

namespace {
void Komut(bellek::TEdgeSim* s, const char16_t* AAd) {
  // Without a web view the command is dropped silently: no record and no error.
  if (s->Var) s->Cagrilar.push_back(AAd);
}
}  // namespace

void TEdgeBrowser::GoBack() { Komut(FIc->Sim, u"GoBack"); }
void TEdgeBrowser::GoForward() { Komut(FIc->Sim, u"GoForward"); }
void TEdgeBrowser::Refresh() { Komut(FIc->Sim, u"Refresh"); }
void TEdgeBrowser::Stop() { Komut(FIc->Sim, u"Stop"); }

bool TEdgeBrowser::CanGoBack() { return FIc->Sim->Var && FIc->Sim->GeriOlur; }
bool TEdgeBrowser::CanGoForward() { return FIc->Sim->Var && FIc->Sim->IleriOlur; }

double TEdgeBrowser::ZoomFactor() { return FIc->Sim->Var ? FIc->Sim->Zoom : 1.0; }

void TEdgeBrowser::SetZoomFactor(double AOran) {
  auto* s = FIc->Sim;
  // A zoom set before the web view exists is not remembered; ZoomFactor goes on answering 1.0.
  if (!s->Var) return;
  s->Zoom = AOran;
  s->Cagrilar.push_back(u"ZoomFactor " + Ondalik(AOran));
}

void TEdgeBrowser::ExecuteScript(const std::u16string& AKod) {
  if (FIc->Sim->Var) FIc->Sim->Cagrilar.push_back(u"ExecuteScript " + AKod);
}

bool TEdgeBrowser::CanFocus() const { return Visible() && Parent(); }

void TEdgeBrowser::SetFocus() { FIc->Sim->Cagrilar.push_back(u"SetFocus"); }

void TEdgeBrowser::BoundsChanged() { TWinControl::BoundsChanged(); }
void TEdgeBrowser::VisibleChanged() { TWinControl::VisibleChanged(); }

namespace bellek {

// Each copies its handler first: the handler may free the control.
void TEdgeSim::Yaratildi(int32_t AHResult) {
  if (!Kontrol) return;
  // Set before the handler runs, so the handler can already navigate. Zero and positive results
  // count as success; after a negative one Istendi stays true, so another CreateWebView does
  // nothing.
  Var = AHResult >= 0;
  if (auto h = Kontrol->OnCreateWebViewCompleted) h(AHResult);
}
void TEdgeSim::GezinmeBasladi() {
  if (!Kontrol) return;
  if (auto h = Kontrol->OnNavigationStarting) h();
}
void TEdgeSim::GezinmeBitti(bool ABasarili, int32_t ADurum) {
  if (!Kontrol) return;
  if (auto h = Kontrol->OnNavigationCompleted) h(ABasarili, ADurum);
}
void TEdgeSim::BaslikDegisti(const std::u16string& ABaslik) {
  if (!Kontrol) return;
  if (auto h = Kontrol->OnDocumentTitleChanged) h(ABaslik);
}
void TEdgeSim::KaynakDegisti(const std::u16string& AAdres) {
  // Stored first because a handler that calls Source must get the new address. It is stored even
  // when the control is gone.
  Kaynak = AAdres;
  if (!Kontrol) return;
  if (auto h = Kontrol->OnSourceChanged) h();
}
bool TEdgeSim::BelgeBasliyor(const std::u16string& AUri, bool AAltCerceve) {
  TEdgeGezinme g{AUri, AAltCerceve, false};
  if (Kontrol)
    if (auto h = Kontrol->OnBelgeSor) h(g);
  // Only a page document that was not refused goes on to OnNavigationStarting; a frame stops after
  // OnBelgeSor. GezinmeBasladi tests Kontrol again, which matters because the OnBelgeSor handler
  // may have freed the control.
  if (!g.Cancel && !AAltCerceve) GezinmeBasladi();
  return g.Cancel;
}

bool TEdgeSim::YeniPencere(const std::u16string& AUri) {
  TEdgeYeniPencere a{AUri, false};
  // As the runtime's arguments: handled until the handler has answered.
  bool bitti = false;
  Korumali([&] {
    if (Kontrol)
      if (auto h = Kontrol->OnNewWindowRequested) h(a);
    bitti = true;
  });
  // A handler that threw leaves bitti false, and the request counts as handled whatever it wrote
  // into a. With no handler at all the result is false.
  return !bitti || a.Handled;
}

TEdgeSim& EdgeSimKontrol(size_t ASira) { return *Simler().at(ASira); }
size_t EdgeSimSayisi() { return Simler().size(); }
void EdgeSimSifirla() {
  // Controls still alive keep their entries; only freed ones go.
  std::erase_if(Simler(), [](const auto& s) { return s->Kontrol == nullptr; });
}

}  // namespace bellek
}  // namespace zemin
