// The stores on the paths a user hits often: the address bar's history search at
// every keystroke, a visit once the history is full (every one rewrites the file),
// the bookmark star's lookup for each address, and one save of a full history.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "veri/gecmis.h"
#include "veri/veri.h"
#include "veri/yerimleri.h"
#include "zemin/metin.h"

namespace {

namespace fs = std::filesystem;

std::u16string Sayi(int i) { return zemin::Sayi(i); }

const char16_t* const kSiteler[] = {u"haber", u"hava",   u"harita", u"video",  u"posta",
                                    u"banka", u"magaza", u"forum",  u"sozluk", u"spor"};

// Realistic visits: a few dozen sites, many pages each, titles with words.
void Doldur(TGecmis& g, int n) {
  std::mt19937 r(7);
  for (int i = 0; i < n; ++i) {
    const char16_t* site = kSiteler[r() % 10];
    g.Ekle(std::u16string(site) + u" sayfasi " + Sayi(i) + u" - Ornek Baslik Metni",
           u"https://www." + std::u16string(site) + u".example.com/yol/" + Sayi(i) + u"?sorgu=deger");
  }
}

class TGeciciDosya {
 public:
  TGeciciDosya() {
    FKlasor = fs::temp_directory_path() / ("ormalin_bench_" + std::to_string(std::random_device()()));
    fs::create_directories(FKlasor);
  }
  ~TGeciciDosya() {
    std::error_code e;
    fs::remove_all(FKlasor, e);
  }
  std::u16string Yol(const char* AAd) const { return (FKlasor / AAd).u16string(); }

 private:
  fs::path FKlasor;
};

// Eight results among the newest entries: a common word.
void GecmisAraSekizSonuc(benchmark::State& s) {
  TGecmis g(u"");
  Doldur(g, 2000);
  TGecmis::TSecim sonuc;
  for (auto _ : s) {
    g.Ara(u"Haber", 8, sonuc);
    benchmark::DoNotOptimize(sonuc.data());
  }
  if (sonuc.size() != 8) s.SkipWithError("expected 8 results");
}
BENCHMARK(GecmisAraSekizSonuc);

// No entry matches: every one of the 2,000 addresses and titles is searched.
void GecmisAraTumu(benchmark::State& s) {
  TGecmis g(u"");
  Doldur(g, 2000);
  TGecmis::TSecim sonuc;
  for (auto _ : s) {
    g.Ara(u"bulunmayan", 8, sonuc);
    benchmark::DoNotOptimize(sonuc.data());
  }
  if (!sonuc.empty()) s.SkipWithError("expected no result");
}
BENCHMARK(GecmisAraTumu);

// One visit with the history full: the oldest entry goes and the file is rewritten.
void GecmisEkleSinirda(benchmark::State& s) {
  TGeciciDosya d;
  TGecmis g(d.Yol("gecmis.txt"));
  Doldur(g, 2000);
  int i = 0;
  for (auto _ : s) g.Ekle(u"Yeni sayfa", u"https://yeni.example.com/" + Sayi(i++));
  if (g.Liste().size() != TGecmis::Sinir || g.Kirli()) s.SkipWithError("expected a full, saved history");
}
BENCHMARK(GecmisEkleSinirda)->Unit(benchmark::kMicrosecond);

// The bookmark star asks for every address shown: a miss walks all 1,000.
void YerImiBul(benchmark::State& s) {
  TYerImleri y(u"");
  for (int i = 0; i < 1000; ++i)
    y.Ekle(u"Yer imi " + Sayi(i), u"https://www.ornek" + Sayi(i) + u".example.com/sayfa", u"");
  const std::u16string yok = u"https://WWW.ORNEK999.EXAMPLE.COM/baska";
  for (auto _ : s) benchmark::DoNotOptimize(y.VarMi(yok));
  if (y.VarMi(yok)) s.SkipWithError("expected a miss");
}
BENCHMARK(YerImiBul);

// One save of a full history file: 2,000 record lines.
void SatirlariKaydet2000(benchmark::State& s) {
  TGeciciDosya d;
  TMetinListesi satirlar;
  for (int i = 0; i < 2000; ++i)
    satirlar.push_back(AlanlariBirlestir({u"45292.5" + Sayi(i), u"Ornek sayfa basligi " + Sayi(i),
                                          u"https://www.ornek.example.com/yol/" + Sayi(i) + u"?q=deger"}));
  std::u16string yol = d.Yol("gecmis.txt");
  for (auto _ : s)
    if (!SatirlariKaydet(yol, satirlar)) s.SkipWithError("save failed");
}
BENCHMARK(SatirlariKaydet2000)->Unit(benchmark::kMicrosecond);

}  // namespace
