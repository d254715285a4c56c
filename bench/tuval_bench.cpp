// One repaint of a custom control that draws 200 rows of text and shapes, on the
// recording canvas; the same rows drawn straight onto the canvas are the reference.
#include <benchmark/benchmark.h>

#include "tuval_sahne.h"

namespace {

void BM_KayitTuvali_Yeniden_Boya(benchmark::State& s) {
  bench::TSatirlar k;
  for (auto _ : s) {
    zemin::TKayitTuvali t;
    k.PaintTo(t);
    benchmark::DoNotOptimize(t.Satirlar.data());
  }
}
BENCHMARK(BM_KayitTuvali_Yeniden_Boya);

void BM_KayitTuvali_Dogrudan_Cizim(benchmark::State& s) {
  bench::TSatirlar k;
  for (auto _ : s) {
    zemin::TKayitTuvali t;
    t.Font = k.Font();
    k.Ciz(t);
    benchmark::DoNotOptimize(t.Satirlar.data());
  }
}
BENCHMARK(BM_KayitTuvali_Dogrudan_Cizim);

}  // namespace
