// Headless backend: native windows and timers live in memory; the message loop
// runs queued steps. Timer time passes only when a test says so (SaatIlerlet).
#include <condition_variable>
#include <map>
#include <mutex>

#include "zemin/bellek/bellek.h"
#include "zemin/uygulama.h"
#include "zemin/yerel.h"

namespace zemin {

namespace yerel {
// Keeps windows and timers as heap records, found by id in two maps. The toolkit's calls create,
// change and delete the records, and the bellek functions let a test read them. Timers fire only
// inside SaatIlerlet, which moves the simulated clock gSaat. The message loop is separate from
// that clock: Run empties the queue, then sleeps until Uyandir raises a counter under a mutex.
struct TPencere {
  uintptr_t Kimlik;
  bellek::TPencereDurumu Durum;
};
struct TZamanlayici {
  uintptr_t Kimlik;
  TTimer* Sahip;
  uint32_t Aralik;
  // An absolute time on the gSaat clock, not a remaining delay.
  uint64_t Sonraki;
};
}  // namespace yerel

namespace {
// Windows and timers draw from the same counter, so their ids never coincide while it rises. It
// starts above 0, which stands for no parent and for no child found.
uintptr_t gSonKimlik = 0x1000;
uint64_t gSonSira = 0;  // z-order: the higher, the nearer the top
std::map<uintptr_t, yerel::TPencere*> gPencereler;
std::map<uintptr_t, yerel::TZamanlayici*> gZamanlayicilar;
uint64_t gSaat = 0;

std::mutex gUyanKilit;
std::condition_variable gUyan;
uint64_t gUyanSayac = 0;
}  // namespace

namespace yerel {

TPencere* PencereOlustur(TWinControl* AKontrol, TPencereTuru ATur, TPencere* AEbeveyn) {
  auto* p = new TPencere{gSonKimlik += 4, {}};
  p->Durum.Kontrol = AKontrol;
  // The parent is kept as an id and not a pointer, so a child's record holds nothing dangling if
  // the parent is destroyed first.
  p->Durum.Ebeveyn = AEbeveyn ? AEbeveyn->Kimlik : 0;
  p->Durum.Konum = AKontrol->BoundsRect();
  p->Durum.Gorunur = AKontrol->Visible();
  p->Durum.Baslik = AKontrol->Caption();
  p->Durum.Tur = ATur;
  p->Durum.Sira = ++gSonSira;
  gPencereler[p->Kimlik] = p;
  return p;
}

void PencereYoket(TPencere* APencere) {
  gPencereler.erase(APencere->Kimlik);
  delete APencere;
}

void PencereKonum(TPencere* APencere, const TRect& R) { APencere->Durum.Konum = R; }
void PencereGorunur(TPencere* APencere, bool AGorunur) { APencere->Durum.Gorunur = AGorunur; }
void PencereBaslik(TPencere* APencere, std::u16string_view ABaslik) {
  APencere->Durum.Baslik = std::u16string(ABaslik);
}
void PencereOneGetir(TPencere* APencere) { APencere->Durum.Sira = ++gSonSira; }
uintptr_t PencereKimligi(TPencere* APencere) { return APencere->Kimlik; }

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs) {
  auto* z = new TZamanlayici{gSonKimlik += 4, AZamanlayici, AMs, gSaat + AMs};
  gZamanlayicilar[z->Kimlik] = z;
  return z;
}

void ZamanlayiciKaldir(TZamanlayici* AZamanlayici) {
  gZamanlayicilar.erase(AZamanlayici->Kimlik);
  delete AZamanlayici;
}

}  // namespace yerel

namespace bellek {

std::optional<TPencereDurumu> Pencere(uintptr_t AKimlik) {
  auto it = gPencereler.find(AKimlik);
  if (it == gPencereler.end()) return std::nullopt;
  return it->second->Durum;
}

size_t PencereSayisi() { return gPencereler.size(); }

uintptr_t EnUstCocuk(uintptr_t AEbeveyn) {
  const yerel::TPencere* ust = nullptr;
  // Hidden windows take part as well. Sira values are handed out once each, so there are no ties.
  for (const auto& [k, p] : gPencereler)
    if (p->Durum.Ebeveyn == AEbeveyn && (!ust || p->Durum.Sira > ust->Durum.Sira)) ust = p;
  return ust ? ust->Kimlik : 0;
}

void KapatmaKutusu(TForm* AForm) {
  Application().Queue([AForm] { AForm->Close(); });
}

void SaatIlerlet(uint32_t AMs) {
  // With timers of 100 and 250 ms set at time 0, SaatIlerlet(300) fires at 100, 200, 250 and 300,
  // and the clock ends at 300.
  uint64_t hedef = gSaat + AMs;
  for (;;) {
    // The earliest timer due by the target; ties go in the order they were made.
    yerel::TZamanlayici* ilk = nullptr;
    for (auto& [k, z] : gZamanlayicilar)
      if (z->Sonraki <= hedef && (!ilk || z->Sonraki < ilk->Sonraki)) ilk = z;
    if (!ilk) break;
    // The clock stands at the due time while the handler runs, so a timer it creates counts from
    // there and may still fire in this same call.
    gSaat = ilk->Sonraki;
    ilk->Sonraki += ilk->Aralik;
    // The handler may free the timer, or others; nothing of it is touched afterwards.
    ilk->Sahip->Tetikle();
  }
  gSaat = hedef;
}

size_t CalisanZamanlayiciSayisi() { return gZamanlayicilar.size(); }

}  // namespace bellek

void TApplication::Kur() {}

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Uyandir() {
  {
    std::lock_guard<std::mutex> k(gUyanKilit);
    // Raised under the lock, so a change cannot slip in between Run's test of the counter and its
    // sleep.
    ++gUyanSayac;
  }
  gUyan.notify_all();
}

void TApplication::ProcessMessages() { KuyruguIsle(); }

void TApplication::Terminate() {
  FTerminated = true;
  Uyandir();
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  uint64_t gorulen = 0;
  while (!FTerminated) {
    KuyruguIsle();
    if (FTerminated) break;
    std::unique_lock<std::mutex> k(gUyanKilit);
    // A wake that arrives while KuyruguIsle is running has already changed the counter, so the
    // wait returns at once. Several wakes merge into one pass.
    gUyan.wait(k, [&] { return gUyanSayac != gorulen; });
    gorulen = gUyanSayac;
  }
}

}  // namespace zemin
