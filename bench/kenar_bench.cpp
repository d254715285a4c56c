// The sidebar's rebuild and paint on the recording canvas, at the scale of a
// heavy session (1,000 tabs in 50 islands) against a light one (20 tabs), and
// with titles of 10,000 characters against short ones. A paint costs what shows:
// the rows in view, each title measured only as far as it fits.
#include <benchmark/benchmark.h>

#include "ciz/ciz.h"
#include "kenar_sahne.h"

namespace {

void Boya(benchmark::State& state, int ASekme, int AAda, size_t ABaslik) {
  bench::TKenarSahnesi sahne(ASekme, AAda, ABaslik);
  zemin::TKayitTuvali C;
  for (auto _ : state) {
    C.Satirlar.clear();
    C.Font = sahne.Kenar.Font();
    sahne.Kenar.Paint(C);
    benchmark::DoNotOptimize(C.Satirlar.data());
  }
  state.counters["satir"] = double(C.Satirlar.size());
}

void BM_Tazele_1000(benchmark::State& state) {
  bench::TKenarSahnesi sahne(1000, 50, 30);
  for (auto _ : state) sahne.Kenar.Tazele();
  state.counters["satir"] = double(sahne.Kenar.Satirlar().size());
}
BENCHMARK(BM_Tazele_1000)->Unit(benchmark::kMicrosecond);

void BM_TazeleVeBoya_1000(benchmark::State& state) {
  bench::TKenarSahnesi sahne(1000, 50, 30);
  zemin::TKayitTuvali C;
  for (auto _ : state) {
    sahne.Kenar.Tazele();
    C.Satirlar.clear();
    C.Font = sahne.Kenar.Font();
    sahne.Kenar.Paint(C);
  }
}
BENCHMARK(BM_TazeleVeBoya_1000)->Unit(benchmark::kMicrosecond);

void BM_Boya_20(benchmark::State& state) { Boya(state, 20, 2, 30); }
void BM_Boya_1000(benchmark::State& state) { Boya(state, 1000, 50, 30); }
void BM_Boya_UzunBaslik(benchmark::State& state) { Boya(state, 1000, 50, 10000); }
BENCHMARK(BM_Boya_20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boya_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boya_UzunBaslik)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One 10,000-character title shortened to a tab row's room, against the same
// answer found by measuring every prefix from the longest down.
const std::u16string UzunBaslik(10000, u'x');

void BM_MetniKisalt_Uzun(benchmark::State& state) {
  zemin::TKayitTuvali C;
  C.Font.Size = 9;
  for (auto _ : state) benchmark::DoNotOptimize(MetniKisalt(C, UzunBaslik, 144));
}
BENCHMARK(BM_MetniKisalt_Uzun)->Unit(benchmark::kMicrosecond);

void BM_MetniKisalt_HerOnEk(benchmark::State& state) {
  zemin::TKayitTuvali C;
  C.Font.Size = 9;
  for (auto _ : state) {
    std::u16string r;
    for (size_t n = UzunBaslik.size(); n >= 2; --n) {
      r = UzunBaslik.substr(0, n) + u"...";
      if (C.TextWidth(r) <= 144) break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MetniKisalt_HerOnEk)->Unit(benchmark::kMicrosecond);

}  // namespace
