// One log entry: the file is opened, appended to and closed for every entry, so
// that each is on disk before the call returns. This shows what that costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gunluk/gunluk.h"
#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

void BM_GunlukYaz(benchmark::State& state) {
  auto klasor = std::filesystem::temp_directory_path() / "ormalin_gunluk_bench";
  std::filesystem::create_directories(klasor);
  zemin::bellek::ProgramDosyasiAta(zemin::Utf8den((klasor / "zelva_ormalin").string()));
  zemin::DosyaSil(GunlukYolu());
  for (auto _ : state) GunlukYaz(u"motor secimi: CEF calisma zamani yok");
  state.SetItemsProcessed(state.iterations());
  zemin::DosyaSil(GunlukYolu());
  zemin::bellek::ProgramDosyasiAta(u"");
}
BENCHMARK(BM_GunlukYaz);

}  // namespace
