// The tab manager at the scale of a heavy session: 1,000 tabs in 50 islands.
// Every tab gets a double engine, so that what is measured is the manager's own
// work: its lists, the panels in the page area, the events and the session file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "motor/cift_motor.h"
#include "sekme/kurtarma.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

constexpr int kAda = 50;
constexpr int kSekme = 1000;

struct TSahne {
  TSahne() {
    Yol =
        zemin::Utf8den((std::filesystem::temp_directory_path() / "ormalin_sekme_bench_oturum.txt").string());
  }
  ~TSahne() { zemin::DosyaSil(Yol); }

  // A manager whose events do as little as a listener can.
  std::unique_ptr<TSekmeYonetici> Yonetici() {
    auto y = std::make_unique<TSekmeYonetici>(&Sayfa, &Ayarlar, Yol, [](std::u16string& ANot) {
      ANot = u"motor: Cift";
      // Without its record of calls: that is the tests' own memory, not the manager's.
      auto* m = new test::TCiftMotor;
      m->KayitTut = false;
      return TMotorRef(static_cast<IOrmalinMotor*>(m));
    });
    y->OnListeDegisti = [this](TSekmeYonetici*) { ++Olay; };
    y->OnAktifDegisti = [this](TSekme*) { ++Olay; };
    y->OnSekmeDegisti = [this](TSekme*) { ++Olay; };
    return y;
  }

  // AToplam tabs in AAda islands, each island's tabs together, with titles and
  // addresses of a common length; the middle tab active.
  std::unique_ptr<TSekmeYonetici> Dolu(int AToplam = kSekme, int AAda = kAda) {
    auto y = Yonetici();
    for (int a = 0; a < AAda; ++a) {
      TAda* ada = y->YeniAda(u"Ada " + zemin::Sayi(a), -1);
      for (int i = 0; i < AToplam / AAda; ++i) {
        TSekme* s = y->YeniSekme(ada, u"", false);
        s->Adres = u"https://ornek" + zemin::Sayi(a) + u".example/yol/sayfa?no=" + zemin::Sayi(i);
        s->Baslik = u"Bir sayfanin basligi, numara " + zemin::Sayi(i);
      }
    }
    y->AktifYap(y->Sekmeler()[y->Sekmeler().size() / 2].get());
    return y;
  }

  zemin::TPanel Sayfa{nullptr};
  TAyarlar Ayarlar;
  std::u16string Yol;
  int64_t Olay = 0;
};

void BM_OturumKaydet(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  for (auto _ : state) y->OturumKaydet();
  state.counters["bayt"] = static_cast<double>(zemin::DosyaBoyutu(sahne.Yol));
}
BENCHMARK(BM_OturumKaydet)->Unit(benchmark::kMillisecond);

// A whole restore: a new manager reads the file and makes every tab; the active
// one gets its panel in the page area and its engine, and loads; the others wait
// for theirs until first shown. Freeing the manager is not counted.
// The recovery file of 1,000 tabs in 50 islands: one whole write, from the tick
// that finds the change to the file in place (the text built on the main thread,
// then written, flushed and put in place by the writing thread). "ana_us" is the
// main thread's part of it, which is what the window feels. The reference below
// writes the same bytes once, flushed and replaced, on the calling thread.
void BM_KurtarmaYazimi(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  const std::u16string klasor = zemin::DosyaKlasoru(sahne.Yol);
  TKurtarma k(*y, klasor);
  if (!k.Etkin()) state.SkipWithError("no recovery file here");
  double ana = 0;
  for (auto _ : state) {
    y->Degisti();
    for (int i = 1; i < TKurtarma::YazimAraligi; ++i) k.Denetle();  // the steps between two writes
    auto t0 = std::chrono::steady_clock::now();
    k.Denetle();
    ana += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    while (k.Yaziyor()) std::this_thread::yield();
  }
  k.Bitir();
  state.counters["ana_us"] = benchmark::Counter(ana, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KurtarmaYazimi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AyniBaytlarBirKez(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  const std::string metin = y->OturumMetni() + KurtarmaSonu + "\r\n";
  const std::u16string yol = sahne.Yol + u".kiyas", gecici = yol + u".gecici";
  for (auto _ : state)
    if (!zemin::DosyaYazKalici(gecici, metin) || !zemin::DosyaYerineKoy(gecici, yol))
      state.SkipWithError("write");
  zemin::DosyaSil(yol);
  state.counters["bayt"] = static_cast<double>(metin.size());
}
BENCHMARK(BM_AyniBaytlarBirKez)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recovery file's text alone, built on the main thread at each write.
void BM_OturumMetni(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  for (auto _ : state) benchmark::DoNotOptimize(y->OturumMetni());
}
BENCHMARK(BM_OturumMetni)->Unit(benchmark::kMicrosecond);

// The timer's step when nothing changed since the last write, 1,000 tabs.
void BM_KurtarmaDegisiklikYok(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  TKurtarma k(*y, zemin::DosyaKlasoru(sahne.Yol));
  k.Denetle();
  while (k.Yaziyor()) std::this_thread::yield();
  for (auto _ : state) k.Denetle();
  if (k.Yaziyor()) state.SkipWithError("a write began with nothing changed");
  k.Bitir();
}
BENCHMARK(BM_KurtarmaDegisiklikYok);

void BM_OturumYukle(benchmark::State& state) {
  TSahne sahne;
  sahne.Dolu()->OturumKaydet();
  for (auto _ : state) {
    auto y = sahne.Yonetici();
    bool geldi = y->OturumYukle(true);
    benchmark::DoNotOptimize(geldi);
    state.PauseTiming();
    if (y->Sekmeler().size() != kSekme) state.SkipWithError("not every tab came back");
    y.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OturumYukle)->Unit(benchmark::kMillisecond);

void BM_AktifYap(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  size_t i = 0;
  for (auto _ : state) {
    y->AktifYap(y->Sekmeler()[i].get());
    i = (i + 7) % kSekme;  // another island most of the time
  }
}
BENCHMARK(BM_AktifYap)->Unit(benchmark::kMicrosecond);

// Closing the active tab in the middle of the list, which hands over to its
// successor; a tab is opened again outside the timing to keep 1,000.
void BM_KapatAktif(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  for (auto _ : state) {
    y->Kapat(y->Aktif());
    state.PauseTiming();
    TSekme* s = y->YeniSekme(y->Sekmeler()[kSekme / 2]->Ada, u"", false);
    s->Adres = u"https://yeni.example/";
    y->Tasi(s, kSekme / 2);
    y->AktifYap(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KapatAktif)->Unit(benchmark::kMicrosecond);

// Closing a tab that is not active: the list and the closed-tab memory only.
void BM_KapatPasif(benchmark::State& state) {
  TSahne sahne;
  auto y = sahne.Dolu();
  for (auto _ : state) {
    y->Kapat(y->Sekmeler()[kSekme / 4].get());
    state.PauseTiming();
    TSekme* s = y->YeniSekme(y->Sekmeler()[kSekme / 4]->Ada, u"", false);
    s->Adres = u"https://yeni.example/";
    y->Tasi(s, kSekme / 4);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KapatPasif)->Unit(benchmark::kMicrosecond);

void Boyutlar(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity();
}

// Bulk closes and freeing the manager at growing tab counts: their cost per tab
// should stay flat. The reference is opening the same tabs, work that is plainly
// linear; compare the per-tab figures of one run. Between 4,000 and 16,000 tabs
// the tabs' memory outgrows the caches and every figure steps up; 64,000 shows
// that the growth is straight again past that step.
void BM_Ac(benchmark::State& state) {
  TSahne sahne;
  for (auto _ : state) {
    auto y = sahne.Dolu(static_cast<int>(state.range(0)));
    state.PauseTiming();
    y.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Ac)->Apply(Boyutlar);

// Every tab but the active one, from the middle of the list; one tab in 16 pinned.
void BM_DigerleriniKapat(benchmark::State& state) {
  TSahne sahne;
  for (auto _ : state) {
    state.PauseTiming();
    auto y = sahne.Dolu(static_cast<int>(state.range(0)));
    size_t kalan = 0;
    for (size_t i = 0; i < y->Sekmeler().size(); ++i) {
      TSekme* s = y->Sekmeler()[i].get();
      s->Sabit = i % 16 == 0;
      kalan += s->Sabit || s == y->Aktif();
    }
    state.ResumeTiming();
    y->DigerleriniKapat(y->Aktif());
    state.PauseTiming();
    if (y->Sekmeler().size() != kalan) state.SkipWithError("a wrong number of tabs stayed");
    y.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["ns_sekme"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_DigerleriniKapat)->Apply(Boyutlar);

void BM_YoneticiBirak(benchmark::State& state) {
  TSahne sahne;
  for (auto _ : state) {
    state.PauseTiming();
    auto y = sahne.Dolu(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    y.reset();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_YoneticiBirak)->Apply(Boyutlar);

// A restore at growing tab counts, as start-up does it, against a raw read and
// split of the same file (every line read, cut into its fields, nothing made),
// the two taking turns in every iteration and timed apart: "ns_sekme" is the
// restore's, "ham_ns_sekme" the reference's, per tab, and "oran" the one over the
// other. 50 islands at every size.
size_t HamOkuBol(const std::u16string& AYol) {
  TMetinListesi satirlar, alanlar;
  SatirlariOku(AYol, satirlar);
  size_t toplam = 0;
  for (const auto& satir : satirlar) {
    AlanlaraBol(satir, alanlar);
    toplam += alanlar.size();
  }
  return toplam;
}

void BM_OturumYukleBoyut(benchmark::State& state) {
  TSahne sahne;
  const int n = static_cast<int>(state.range(0));
  sahne.Dolu(n)->OturumKaydet();
  double yukle = 0, ham = 0;
  bool once = false;
  for (auto _ : state) {
    once = !once;  // which of the two goes first, in turn
    double bu = 0;
    for (int adim = 0; adim < 2; ++adim) {
      const auto t0 = std::chrono::steady_clock::now();
      if ((adim == 0) == once) {
        benchmark::DoNotOptimize(HamOkuBol(sahne.Yol));
        const double t = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ham += t;
        continue;
      }
      auto y = sahne.Yonetici();
      bool geldi = y->OturumYukle(true);
      benchmark::DoNotOptimize(geldi);
      const double t = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      yukle += t;
      bu += t;  // the iteration's time is the restore's; freeing the manager is not counted
      if (static_cast<int>(y->Sekmeler().size()) != n) state.SkipWithError("not every tab came back");
    }
    state.SetIterationTime(bu / 1e9);
  }
  state.SetComplexityN(n);
  const double k = double(state.iterations()) * n;
  state.counters["ns_sekme"] = yukle / k;
  state.counters["ham_ns_sekme"] = ham / k;
  state.counters["oran"] = yukle / ham;
}
BENCHMARK(BM_OturumYukleBoyut)->Apply(Boyutlar)->UseManualTime();

// The bulk closes at every size in each iteration, the sizes in turn, so that the
// per-tab figures ("ns_1000" ... "ns_64000", each the median over the iterations)
// and "oran", the largest over the smallest of them, come from one run. Every tab
// but the active one goes (one in 16 pinned, which stay), or an island of half the
// tabs. Tabs with engines, as Dolu makes them, and the tabs of a restored session,
// of which only the active one has its engine and panel: what a heavy session is.
enum class TKapanis { Digerleri, Ada };
constexpr int kBoyutlar[] = {1000, 4000, 16000, 64000};

void TopluKapatOlcek(benchmark::State& state, TKapanis AKapanis, bool AOturumdan) {
  TSahne sahne;
  constexpr size_t kb = std::size(kBoyutlar);
  std::vector<double> ns[kb];
  size_t ilk = 0;
  for (auto _ : state) {
    double toplam = 0;
    for (size_t k = 0; k < kb; ++k) {
      const size_t b = (ilk + k) % kb;
      const int n = kBoyutlar[b];
      auto y = sahne.Dolu(n, AKapanis == TKapanis::Ada ? 2 : kAda);
      if (AOturumdan) {
        y->OturumKaydet();
        y = sahne.Yonetici();
        y->OturumYukle(true);
      }
      size_t kalan = 0, giden = 0;
      TAda* ada = y->Adalar().front().get();  // the tabs of the list's first half
      for (size_t i = 0; i < y->Sekmeler().size(); ++i) {
        TSekme* s = y->Sekmeler()[i].get();
        if (AKapanis == TKapanis::Digerleri) {
          s->Sabit = i % 16 == 0;
          giden += !(s->Sabit || s == y->Aktif());
        } else {
          giden += s->Ada == ada;
        }
      }
      kalan = y->Sekmeler().size() - giden;
      const auto t0 = std::chrono::steady_clock::now();
      if (AKapanis == TKapanis::Digerleri)
        y->DigerleriniKapat(y->Aktif());
      else
        y->AdaKapat(ada);
      const double t = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      if (y->Sekmeler().size() != kalan) state.SkipWithError("a wrong number of tabs stayed");
      ns[b].push_back(t / double(giden));
      toplam += t;
    }
    ilk = (ilk + 1) % kb;
    state.SetIterationTime(toplam / 1e9);
  }
  double enAz = 0, enCok = 0;
  for (size_t b = 0; b < kb; ++b) {
    std::sort(ns[b].begin(), ns[b].end());
    const double m = ns[b].empty() ? 0 : ns[b][ns[b].size() / 2];
    state.counters["ns_" + std::to_string(kBoyutlar[b])] = m;
    enAz = b == 0 ? m : std::min(enAz, m);
    enCok = std::max(enCok, m);
  }
  state.counters["oran"] = enAz > 0 ? enCok / enAz : 0;
}
BENCHMARK_CAPTURE(TopluKapatOlcek, digerleri, TKapanis::Digerleri, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TopluKapatOlcek, ada, TKapanis::Ada, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TopluKapatOlcek, oturum_digerleri, TKapanis::Digerleri, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TopluKapatOlcek, oturum_ada, TKapanis::Ada, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
