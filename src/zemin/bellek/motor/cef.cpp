// Headless backend: a simulated Chromium runtime. It keeps its own record of every
// browser component, runs a thread of its own once started, and raises every
// browser event on that thread, in the order the real runtime would: creation
// first, closing last, nothing after it.
#include "zemin/motor/cef.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "zemin/bellek/motor/cef_sim.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace yerel {
// Work flows from the component methods into a queue and from there to the handlers: a method
// takes the lock, notes the call in its record, and hands Gonder a closure that IsParcacigi runs
// later. Closures carry the index of a record instead of a pointer to the component, and Canli
// looks it up again when they run, so work for a component freed meanwhile comes to nothing. The
// queue takes work only between StartMainProcess and Durdur. Record, history and scripted settings
// share the one lock in TSim. The hooks at the end change those settings or queue events along the
// same path.
struct TKromCekirdek {
  size_t Sira;
};
}  // namespace yerel

namespace {

// Outlives its component: the destructor only clears Krom, so a test can still read the calls
// afterwards and later records keep their index.
struct TKayit {
  bellek::TCefSimTarayici Durum;
  TChromium* Krom = nullptr;  // null once the component is gone
  ICefBrowser Tarayici;
  std::vector<std::u16string> Gecmis;
  // Index of the shown page in Gecmis, -1 until a first page loads. Entries after it are what a
  // forward step can reach.
  int Konum = -1;
};

// Guarded by K, except Baglam, which is atomic because GlobalContextInitialized reads it without
// the lock. K is recursive since handlers run with it held and may call component methods that
// lock it again.
struct TSim {
  // Held while the runtime's thread raises an event, so that a component being
  // destroyed on the main thread waits for the event in flight and hears no more.
  std::recursive_mutex K;
  // The _any form is needed because a plain condition_variable works only with std::mutex. Uyan
  // wakes the runtime's thread for work or for the stop; Bitti wakes CefSimBekle.
  std::condition_variable_any Uyan, Bitti;
  std::deque<std::function<void()>> Isler;
  size_t Bekleyen = 0;  // queued or running
  std::thread Is;
  bool Calisiyor = false, Dur = false;
  std::atomic<bool> Baglam{false};

  bool Basarili = true;
  TCefDurum HataDurumu = TCefDurum::BaslatmaHatasi;
  std::u16string HataMesaji;
  bool BaglamElle = false, YaratmaElle = false, KapatmaElle = false, Gezinme = true;
  int Reddet = 0;
  std::map<std::u16string, std::u16string> Yonlendirmeler;  // address -> where its server sends

  // A deque, so that appending a record leaves references to the earlier ones valid, even when a
  // handler makes a new component while its caller still holds a TKayit reference.
  std::deque<TKayit> Kayitlar;
  // Not set back by CefSimSifirla, so a browser made after a reset gets a number not used before.
  int32_t SonKimlik = 0;
};

// Never destroyed: the application object may outlive every other static at exit.
TSim& S() {
  static TSim* s = new TSim;
  return *s;
}

using Kilit = std::unique_lock<std::recursive_mutex>;

// Checks neither lock nor range: the caller holds K and passes a valid index.
void Kaydet(size_t i, const std::u16string& s) { S().Kayitlar[i].Durum.Cagrilar.push_back(s); }

void IsParcacigi() {
  TSim& s = S();
  for (;;) {
    std::function<void()> is;
    {
      Kilit k(s.K);
      s.Uyan.wait(k, [&] { return s.Dur || !s.Isler.empty(); });
      // A stop wins over waiting work: jobs still queued are not run, and Durdur throws them away.
      if (s.Dur) return;
      is = std::move(s.Isler.front());
      s.Isler.pop_front();
    }
    {
      Kilit k(s.K);
      is();
      // Counted down after the job, so work the job itself queued is already included. If
      // OnAfterCreated calls CloseBrowser, the count goes from 1 to 2 and back to 1, and
      // CefSimBekle goes on waiting for the closing.
      --s.Bekleyen;
      s.Bitti.notify_all();
    }
    // Between two events the main thread gets its turn, as with a real runtime
    // that waits for the network and the renderers.
    std::this_thread::yield();
  }
}

// Queues work for the runtime's thread; dropped when the runtime does not run.
void Gonder(std::function<void()> AIs) {
  TSim& s = S();
  Kilit k(s.K);
  // A dropped job is not counted either, so CefSimBekle does not wait for it.
  if (!s.Calisiyor) return;
  s.Isler.push_back(std::move(AIs));
  ++s.Bekleyen;
  s.Uyan.notify_all();
}

// A browser whose events may be raised now (called with the lock held).
TKayit* Canli(size_t i) {
  TSim& s = S();
  if (i >= s.Kayitlar.size()) return nullptr;
  TKayit& r = s.Kayitlar[i];
  // Kapaniyor is left out on purpose of the test: between CloseBrowser and Kapan a browser still
  // gets its events.
  return r.Krom && r.Durum.Yaratildi && !r.Durum.Kapandi ? &r : nullptr;
}

ICefFrame Cerceve(bool AAna, const std::u16string& AUrl) { return std::make_shared<TCefFrame>(AAna, AUrl); }

// One page load as the runtime reports it (runtime thread, lock held).
void Gezin(size_t i, const std::u16string& AUrl) {
  TKayit* r = Canli(i);
  if (!r) return;
  // Callers update Gecmis and Konum first, as both flags are read from them. With three entries
  // and Konum 1, back (1 > 0) and forward (2 < 3) are both possible; with a single entry neither
  // is.
  bool geri = r->Konum > 0, ileri = r->Konum + 1 < int(r->Gecmis.size());
  if (r->Krom->OnLoadingStateChange) r->Krom->OnLoadingStateChange(r->Krom, r->Tarayici, true, geri, ileri);
  // Looked up anew before each event, because the handler before it may have freed the component,
  // which sets Krom to null.
  if ((r = Canli(i)) && r->Krom->OnAddressChange)
    r->Krom->OnAddressChange(r->Krom, r->Tarayici, Cerceve(true, AUrl), AUrl);
  if ((r = Canli(i)) && r->Krom->OnTitleChange) r->Krom->OnTitleChange(r->Krom, r->Tarayici, AUrl);
  if ((r = Canli(i)) && r->Krom->OnLoadingStateChange)
    r->Krom->OnLoadingStateChange(r->Krom, r->Tarayici, false, geri, ileri);
}

// Asks OnBeforeBrowse for a navigation of a frame, and again for each redirect its
// server answers with, as the runtime does. The address that loads in the end, or
// nothing when the navigation was cancelled (runtime thread, lock held).
std::optional<std::u16string> Sor(size_t i, std::u16string AUrl, bool AAna, bool AKullanici) {
  bool yonlendirme = false;
  // Step 0 asks for the address itself and steps 1 to 20 for redirect targets. If the twentieth
  // target redirects again, the loop runs out and the navigation fails, which also ends a circle
  // such as a to b to a.
  for (int adim = 0; adim <= 20; ++adim) {  // the runtime's own limit of redirects
    TKayit* r = Canli(i);
    if (!r) return std::nullopt;
    // The address the frame shows now, not the one asked for; empty for a sub-frame and before the
    // first page.
    std::u16string simdiki = AAna && r->Konum >= 0 ? r->Gecmis[size_t(r->Konum)] : std::u16string();
    bool iptal = false;
    if (r->Krom->OnBeforeBrowse)
      r->Krom->OnBeforeBrowse(r->Krom, r->Tarayici, Cerceve(AAna, simdiki),
                              std::make_shared<TCefRequest>(AUrl), AKullanici, yonlendirme, iptal);
    if (iptal) {
      Kaydet(i, u"*iptal " + AUrl);
      return std::nullopt;
    }
    auto it = S().Yonlendirmeler.find(AUrl);
    if (it == S().Yonlendirmeler.end()) return AUrl;
    AUrl = it->second;
    yonlendirme = true;
  }
  Kaydet(i, u"*cok yonlendirme " + AUrl);
  return std::nullopt;
}

void Yukle(size_t i, const std::u16string& AUrl, bool AKullanici = false) {
  if (!Canli(i) || !S().Gezinme) return;
  std::optional<std::u16string> url = Sor(i, AUrl, true, AKullanici);
  // The handler asked in Sor may have freed the component, so the record is fetched again before
  // the history changes.
  TKayit* r = Canli(i);
  if (!url || !r) return;
  // A new page cuts off the forward entries. With a, b, c and Konum 1, the resize to 2 drops c and
  // loading d leaves a, b, d with Konum 2. For the first page Konum is -1 and the resize to 0
  // changes nothing.
  r->Gecmis.resize(size_t(r->Konum + 1));
  r->Gecmis.push_back(*url);
  r->Konum = int(r->Gecmis.size()) - 1;
  Gezin(i, *url);
}

// A step to history entry AKonum, asked first like any navigation; a redirect
// takes the entry's place.
void GecmisAdimi(size_t i, int AKonum) {
  TKayit* r = Canli(i);
  // The range test is what makes GoBack on the first page, GoForward on the last and Reload
  // without a page do nothing: they arrive here with -1, the size of the history and -1.
  if (!r || !S().Gezinme || AKonum < 0 || AKonum >= int(r->Gecmis.size())) return;
  std::optional<std::u16string> url = Sor(i, r->Gecmis[size_t(AKonum)], true, false);
  if (!url || !(r = Canli(i))) return;
  // Moves only once the step was let go, so a cancelled one leaves the position as it was. Unlike
  // Yukle, it keeps the forward entries.
  r->Konum = AKonum;
  r->Gecmis[size_t(AKonum)] = *url;
  Gezin(i, *url);
}

void Yarat(size_t i) {
  TSim& s = S();
  if (i >= s.Kayitlar.size()) return;
  TKayit& r = s.Kayitlar[i];
  // Leaves out freed components, requests not accepted and browsers already made, so a repeated
  // CefSimYarat raises no second OnAfterCreated.
  if (!r.Krom || !r.Durum.Istendi || r.Durum.Yaratildi) return;
  // Set before the event, so that Initialized is already true inside OnAfterCreated and a
  // CloseBrowser made there is accepted.
  r.Durum.Yaratildi = true;
  if (r.Krom->OnAfterCreated) r.Krom->OnAfterCreated(r.Krom, r.Tarayici);
  // Runs inside the same job, so the first page comes before a LoadURL that OnAfterCreated has
  // queued.
  if (!r.Durum.IlkSayfa.empty()) Yukle(i, r.Durum.IlkSayfa);
}

void Kapan(size_t i) {
  TKayit* r = Canli(i);
  // Without an accepted CloseBrowser nothing closes, whatever CefSimKapat asks; the Canli test
  // keeps OnBeforeClose to one per browser.
  if (!r || !r->Durum.Kapaniyor) return;
  r->Durum.Kapandi = true;  // nothing is raised after this one
  if (r->Krom->OnBeforeClose) r->Krom->OnBeforeClose(r->Krom, r->Tarayici);
}

void Durdur() {
  TSim& s = S();
  Kilit k(s.K);
  if (!s.Calisiyor) return;
  s.Dur = true;
  s.Uyan.notify_all();
  std::thread is = std::move(s.Is);
  // The join must happen without the lock, since the thread needs K to see Dur and leave. It also
  // waits for a handler still running, so Durdur must not be called from the runtime's own thread.
  k.unlock();
  is.join();
  k.lock();
  s.Calisiyor = false;
  s.Dur = false;
  // Cleared after the join, because Gonder still accepts work while the lock is free. Zeroing the
  // count and notifying releases a waiting CefSimBekle.
  s.Isler.clear();
  s.Bekleyen = 0;
  s.Baglam = false;
  s.Bitti.notify_all();
}

}  // namespace

// --- Application object ---------------------------------------------------------------

TCefApplication::~TCefApplication() { Durdur(); }

bool TCefApplication::GlobalContextInitialized() const {
  return FDurum == TCefDurum::Calisiyor && S().Baglam;
}

bool TCefApplication::StartMainProcess() {
  if (AltSurecSatiriMi()) {
    // The sub-process's life would run here; it has ended when the call returns.
    FDurum = TCefDurum::AltSurecBitti;
    // False as for a failed start; FDurum is what tells the two apart.
    return false;
  }
  TSim& s = S();
  Kilit k(s.K);
  if (FDurum == TCefDurum::Calisiyor) return true;
  std::u16string dll = SonaAyiracEkle(Secenek(u"FrameworkDirPath")) + u"libcef.dll";
  // The scripted failure is looked at before the file, so a test gets its own status and message
  // even when libcef.dll is absent.
  if (!s.Basarili) {
    FDurum = s.HataDurumu;
    FHataMesaji = s.HataMesaji;
    return false;
  }
  if (!DosyaVarMi(dll)) {
    FDurum = TCefDurum::DosyalarEksik;
    FHataMesaji = u"dosya yok: " + dll;
    return false;
  }
  FDurum = TCefDurum::Calisiyor;
  // Must precede Gonder below, which would otherwise drop the context job. The new thread waits on
  // K until this method returns.
  s.Calisiyor = true;
  s.Is = std::thread(IsParcacigi);
  if (!s.BaglamElle) Gonder([] { S().Baglam = true; });
  return true;
}

// --- Window parent and browser component -------------------------------------------

void TCEFWindowParent::UpdateSize() {
  if (!HandleAllocated()) return;
  uintptr_t h = Handle();
  Kilit k(S().K);
  for (size_t i = 0; i < S().Kayitlar.size(); ++i) {
    TKayit& r = S().Kayitlar[i];
    // Matched by the handle stored when the request was accepted, so a resize before that leaves
    // no trace.
    if (r.Krom && r.Durum.Istendi && r.Durum.Pencere == h) Kaydet(i, u"UpdateSize");
  }
}

TChromium::TChromium(TComponent* AOwner) : TComponent(AOwner) {
  Kilit k(S().K);
  S().Kayitlar.emplace_back();
  S().Kayitlar.back().Krom = this;
  S().Kayitlar.back().Durum.Var = true;
  // The index stays right for the component's life: records are only appended, or cleared together
  // when no component is left.
  FCekirdek = new yerel::TKromCekirdek{S().Kayitlar.size() - 1};
}

TChromium::~TChromium() {
  {
    Kilit k(S().K);  // waits for an event in flight
    if (FCekirdek->Sira < S().Kayitlar.size()) {
      TKayit& r = S().Kayitlar[FCekirdek->Sira];
      r.Krom = nullptr;
      r.Durum.Var = false;
    }
  }
  delete FCekirdek;
}

namespace {
// The record of a component still known to the runtime (lock held).
TKayit* Kayit(const yerel::TKromCekirdek* c) {
  // Wider than Canli: it also gives records whose browser is not made yet or is already closed.
  return c && c->Sira < S().Kayitlar.size() ? &S().Kayitlar[c->Sira] : nullptr;
}
}  // namespace

bool TChromium::CreateBrowser(TCEFWindowParent* AParent, const std::u16string& AWindowName,
                              const void* ARequestContext, const ICefDictionaryValue& AExtraInfo) {
  TSim& s = S();
  Kilit k(s.K);
  TKayit* r = Kayit(FCekirdek);
  if (!r) return false;
  size_t i = FCekirdek->Sira;
  // Noted before the checks, so refused requests show up in the record too.
  Kaydet(i, u"CreateBrowser " + FDefaultUrl);
  bool hazir = s.Calisiyor && s.Baglam && GlobalCEFApp && GlobalCEFApp->GlobalContextInitialized();
  // Istendi stays set after closing, so a component gets one browser in its life.
  if (!hazir || !AParent || !AParent->HandleAllocated() || r->Durum.Istendi) return false;
  if (s.Reddet > 0) {
    // Counts down only for requests that would have been accepted. With 2, two such requests fail
    // and the third goes through.
    --s.Reddet;
    return false;
  }
  r->Durum.Istendi = true;
  r->Durum.Pencere = AParent->Handle();
  r->Durum.IlkSayfa = FDefaultUrl;
  r->Tarayici = std::make_shared<TCefBrowser>(++s.SonKimlik);
  if (!s.YaratmaElle) Gonder([i] { Yarat(i); });
  // True means accepted, not created: Initialized stays false until Yarat has run.
  return true;
}

bool TChromium::Initialized() const {
  Kilit k(S().K);
  const TKayit* r = Kayit(FCekirdek);
  return r && r->Durum.Yaratildi && !r->Durum.Kapaniyor && !r->Durum.Kapandi;
}

void TChromium::LoadURL(const std::u16string& AUrl) {
  Kilit k(S().K);
  size_t i = FCekirdek->Sira;
  Kaydet(i, u"LoadURL " + AUrl);
  Gonder([i, AUrl] { Yukle(i, AUrl); });
}

void TChromium::GoBack() {
  Kilit k(S().K);
  size_t i = FCekirdek->Sira;
  Kaydet(i, u"GoBack");
  // The target is worked out when the job runs, not at the call. Two quick GoBack calls from
  // position 2 thus go to 1 and then 0; worked out here, both would go to 1.
  Gonder([i] {
    if (TKayit* r = Canli(i)) GecmisAdimi(i, r->Konum - 1);
  });
}

void TChromium::GoForward() {
  Kilit k(S().K);
  size_t i = FCekirdek->Sira;
  Kaydet(i, u"GoForward");
  Gonder([i] {
    if (TKayit* r = Canli(i)) GecmisAdimi(i, r->Konum + 1);
  });
}

void TChromium::Reload() {
  Kilit k(S().K);
  size_t i = FCekirdek->Sira;
  Kaydet(i, u"Reload");
  Gonder([i] {
    // A reload is a step to the current entry, so OnBeforeBrowse is asked again and a redirect may
    // replace the address.
    if (TKayit* r = Canli(i)) GecmisAdimi(i, r->Konum);
  });
}

namespace {
std::u16string Sayi(double d) {
  std::string s = std::to_string(d);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The dot goes only after the zeros: 150 becomes "150.000000", "150." and then "150", while
  // 112.5 keeps its dot. For 0 the dot stops the stripping, which leaves "0".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return std::u16string(s.begin(), s.end());
}
}  // namespace

// Recorded only, like zoom, printing, finding and focus below; no event follows.
void TChromium::StopLoad() {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"StopLoad");
}

void TChromium::SetZoomPct(double APct) {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"ZoomPct " + Sayi(APct));
}

void TChromium::Print() {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"Print");
}

void TChromium::Find(const std::u16string& aSearchText, bool aForward, bool aMatchCase, bool aFindNext) {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"Find " + aSearchText + u" " + Bayrak(aForward) + u" " + Bayrak(aMatchCase) +
                              u" " + Bayrak(aFindNext));
}

void TChromium::StopFinding(bool aClearSelection) {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"StopFinding " + Bayrak(aClearSelection));
}

void TChromium::SetFocus(bool AFocus) {
  Kilit k(S().K);
  Kaydet(FCekirdek->Sira, u"SetFocus " + Bayrak(AFocus));
}

void TChromium::CloseBrowser(bool aForceClose) {
  Kilit k(S().K);
  size_t i = FCekirdek->Sira;
  Kaydet(i, u"CloseBrowser " + Bayrak(aForceClose));
  TKayit* r = Kayit(FCekirdek);
  if (!r->Durum.Yaratildi || r->Durum.Kapaniyor || r->Durum.Kapandi) return;
  // Set before the job is queued, since Kapan demands it. It also turns away a second call, while
  // a call before creation is recorded and does not hold back a later Yarat.
  r->Durum.Kapaniyor = true;
  if (!S().KapatmaElle) Gonder([i] { Kapan(i); });
}

// --- Test hooks ------------------------------------------------------------------------

namespace bellek {

void CefSimSifirla() {
  // Comes before the lock is taken: with K held here, the join inside would wait forever.
  Durdur();
  TSim& s = S();
  Kilit k(s.K);
  s.Basarili = true;
  s.HataDurumu = TCefDurum::BaslatmaHatasi;
  s.HataMesaji.clear();
  s.BaglamElle = s.YaratmaElle = s.KapatmaElle = false;
  s.Gezinme = true;
  s.Reddet = 0;
  s.Yonlendirmeler.clear();
  CefSimAltSurec(nullptr);
  // Components still alive keep their place, so that their cores stay valid.
  for (TKayit& r : s.Kayitlar)
    if (r.Krom) return;
  s.Kayitlar.clear();
}

void CefSimBaslatma(bool ABasarili, TCefDurum ADurum, std::u16string AMesaj) {
  Kilit k(S().K);
  S().Basarili = ABasarili;
  S().HataDurumu = ADurum;
  S().HataMesaji = std::move(AMesaj);
}

void CefSimBaglamElle(bool AElle) {
  Kilit k(S().K);
  // Read only in StartMainProcess, so it has to be set before the start. CefSimBaglamHazir, in
  // turn, works only after it, as Gonder drops work until then.
  S().BaglamElle = AElle;
}

void CefSimBaglamHazir() {
  Gonder([] { S().Baglam = true; });
}

void CefSimYaratmaReddet(int AAdet) {
  Kilit k(S().K);
  S().Reddet = AAdet;
}

void CefSimYaratmaElle(bool AElle) {
  Kilit k(S().K);
  // Read at CreateBrowser. Turning it off later does not release a browser already waiting; that
  // still takes CefSimYarat.
  S().YaratmaElle = AElle;
}

void CefSimYarat(size_t ASira) {
  Gonder([ASira] { Yarat(ASira); });
}

void CefSimKapatmaElle(bool AElle) {
  Kilit k(S().K);
  S().KapatmaElle = AElle;
}

void CefSimKapat(size_t ASira) {
  Gonder([ASira] { Kapan(ASira); });
}

void CefSimGezinme(bool AAcik) {
  Kilit k(S().K);
  // Read when a navigation runs, so it also applies to those already queued.
  S().Gezinme = AAcik;
}

void CefSimAdres(size_t ASira, const std::u16string& AUrl, bool AAnaCerceve) {
  Gonder([=] {
    // Raises the event alone; Gecmis and Konum stay as they are.
    if (TKayit* r = Canli(ASira); r && r->Krom->OnAddressChange)
      r->Krom->OnAddressChange(r->Krom, r->Tarayici, Cerceve(AAnaCerceve, AUrl), AUrl);
  });
}

void CefSimBaslik(size_t ASira, const std::u16string& ABaslik) {
  Gonder([=] {
    if (TKayit* r = Canli(ASira); r && r->Krom->OnTitleChange)
      r->Krom->OnTitleChange(r->Krom, r->Tarayici, ABaslik);
  });
}

void CefSimDurum(size_t ASira, const std::u16string& AMetin) {
  Gonder([=] {
    if (TKayit* r = Canli(ASira); r && r->Krom->OnStatusMessage)
      r->Krom->OnStatusMessage(r->Krom, r->Tarayici, AMetin);
  });
}

void CefSimYukleme(size_t ASira, bool AYukleniyor, bool AGeri, bool AIleri) {
  Gonder([=] {
    if (TKayit* r = Canli(ASira); r && r->Krom->OnLoadingStateChange)
      r->Krom->OnLoadingStateChange(r->Krom, r->Tarayici, AYukleniyor, AGeri, AIleri);
  });
}

void CefSimYuklemeHatasi(size_t ASira, int32_t AKod, const std::u16string& AMetin, const std::u16string& AUrl,
                         bool AAnaCerceve) {
  Gonder([=] {
    if (TKayit* r = Canli(ASira); r && r->Krom->OnLoadError)
      r->Krom->OnLoadError(r->Krom, r->Tarayici, Cerceve(AAnaCerceve, AUrl), AKod, AMetin, AUrl);
  });
}

void CefSimAcilir(size_t ASira, const std::u16string& AUrl) {
  Gonder([=] {
    TKayit* r = Canli(ASira);
    if (!r) return;
    bool sonuc = false, jsYok = false;
    if (r->Krom->OnBeforePopup)
      r->Krom->OnBeforePopup(r->Krom, r->Tarayici, Cerceve(true, {}), AUrl, {},
                             TCefWindowOpenDisposition::Acilir, true, jsYok, sonuc);
    // With no handler set, sonuc stays false and the popup counts as opened. It is only noted: no
    // new record or browser comes of it.
    if (!sonuc) Kaydet(ASira, u"*acilir pencere " + AUrl);
  });
}

void CefSimSekmedenAc(size_t ASira, const std::u16string& AUrl) {
  Gonder([=] {
    TKayit* r = Canli(ASira);
    if (!r) return;
    bool sonuc = false;
    if (r->Krom->OnOpenUrlFromTab)
      r->Krom->OnOpenUrlFromTab(r->Krom, r->Tarayici, Cerceve(true, {}), AUrl,
                                TCefWindowOpenDisposition::YeniOnSekme, true, sonuc);
    if (!sonuc) {
      Kaydet(ASira, u"*gezindi " + AUrl);
      // Goes through Yukle in the same job, so OnBeforeBrowse can still cancel what
      // OnOpenUrlFromTab let pass.
      Yukle(ASira, AUrl);
    }
  });
}

void CefSimYonlendirme(const std::u16string& AKaynak, const std::u16string& AHedef) {
  Kilit k(S().K);
  S().Yonlendirmeler[AKaynak] = AHedef;
}

void CefSimSayfaGezinir(size_t ASira, const std::u16string& AUrl, bool AAnaCerceve, bool AKullanici) {
  Gonder([=] {
    if (AAnaCerceve) {
      Yukle(ASira, AUrl, AKullanici);
    } else if (Canli(ASira) && S().Gezinme) {
      // A sub-frame's navigation ends with the note: no loading events and no history entry.
      if (std::optional<std::u16string> url = Sor(ASira, AUrl, false, AKullanici))
        Kaydet(ASira, u"*cerceve " + *url);
    }
  });
}

void CefSimBekle() {
  TSim& s = S();
  Kilit k(s.K);
  // Not to be called from a handler: the running job is itself counted, so the count could not
  // reach 0.
  s.Bitti.wait(k, [&] { return s.Bekleyen == 0; });
}

size_t CefSimTarayiciSayisi() {
  Kilit k(S().K);
  return S().Kayitlar.size();
}

TCefSimTarayici CefSimTarayici(size_t ASira) {
  Kilit k(S().K);
  // A copy taken under the lock, so the test can read it while the runtime goes on. An unknown
  // index gives a blank record with Var false.
  return ASira < S().Kayitlar.size() ? S().Kayitlar[ASira].Durum : TCefSimTarayici{};
}

}  // namespace bellek
}  // namespace zemin
