// The stores on the paths a user hits often: the address bar's history search at
// every keystroke, a visit once the history is full (every one rewrites the file),
// the bookmark star's lookup for each address, and one save of a full history;
// each against a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "veri/gecmis.h"
#include "veri/veri.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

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

// The reference for the two searches above: the same 2,000 addresses and titles
// scanned for the same text, case folded character by character (ASCII only), with
// no allocation and nothing else.
char16_t Katla(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
// AAranan already folded.
bool HamIcerir(const std::u16string& AMetin, std::u16string_view AAranan) {
  if (AAranan.size() > AMetin.size()) return false;
  for (size_t i = 0; i + AAranan.size() <= AMetin.size(); ++i) {
    if (Katla(AMetin[i]) != AAranan[0]) continue;
    size_t j = 1;
    while (j < AAranan.size() && Katla(AMetin[i + j]) == AAranan[j]) ++j;
    if (j == AAranan.size()) return true;
  }
  return false;
}

void GecmisHamTarama(benchmark::State& s) {
  TGecmis g(u"");
  Doldur(g, 2000);
  size_t bulunan = 0;
  for (auto _ : s) {
    bulunan = 0;
    for (const auto& k : g.Liste())
      bulunan += HamIcerir(k->Adres, u"BULUNMAYAN") || HamIcerir(k->Baslik, u"BULUNMAYAN");
    benchmark::DoNotOptimize(bulunan);
  }
  if (bulunan) s.SkipWithError("expected no match");
}
BENCHMARK(GecmisHamTarama);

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

// A history file of 2,000 visits in AKlasor, by its path.
std::u16string DoluGecmis(const TGeciciDosya& AKlasor) {
  std::u16string yol = AKlasor.Yol("gecmis.txt");
  TGecmis g(yol);
  Doldur(g, 2000);
  g.Yaz();
  return yol;
}

// A save of the full history, and the reference: the same bytes written once,
// flushed and put in place the same way.
void GecmisYaz(benchmark::State& s) {
  TGeciciDosya d;
  TGecmis g(d.Yol("gecmis.txt"));
  Doldur(g, 2000);
  for (auto _ : s) g.Yaz();
  if (g.Kirli()) s.SkipWithError("save failed");
  s.counters["bayt"] = double(zemin::DosyaBoyutu(g.Yol()));
}
BENCHMARK(GecmisYaz)->Unit(benchmark::kMicrosecond);

// The first save after loading, where every line is made anew, and its reference:
// the same bytes written at the same point, right after a load (the first write
// over a file just read costs more than later ones, whoever writes it).
void IlkKayit(benchmark::State& s, bool AGecmisYazar) {
  TGeciciDosya d;
  std::u16string yol = DoluGecmis(d);
  std::string bayt;
  zemin::DosyaOku(yol, bayt);
  const std::u16string gecici = yol + u".gecici";
  for (auto _ : s) {
    s.PauseTiming();
    auto g = std::make_unique<TGecmis>(yol);
    g->Oku();
    s.ResumeTiming();
    bool iyi = true;
    if (AGecmisYazar) {
      g->Yaz();
      iyi = !g->Kirli();
    } else {
      iyi = zemin::DosyaYazKalici(gecici, bayt) && zemin::DosyaYerineKoy(gecici, yol);
    }
    s.PauseTiming();
    g.reset();
    s.ResumeTiming();
    if (!iyi) s.SkipWithError("save failed");
  }
}
void GecmisIlkYaz(benchmark::State& s) { IlkKayit(s, true); }
void GecmisIlkBaytlariniYaz(benchmark::State& s) { IlkKayit(s, false); }
BENCHMARK(GecmisIlkYaz)->Unit(benchmark::kMicrosecond);
BENCHMARK(GecmisIlkBaytlariniYaz)->Unit(benchmark::kMicrosecond);

// Loading the full history at a start: the cost that comes before the first save.
void GecmisOku(benchmark::State& s) {
  TGeciciDosya d;
  std::u16string yol = DoluGecmis(d);
  TGecmis g(yol);
  for (auto _ : s) g.Oku();
  if (g.Liste().size() != 2000) s.SkipWithError("expected 2,000 entries");
}
BENCHMARK(GecmisOku)->Unit(benchmark::kMicrosecond);

void GecmisBaytlariniYaz(benchmark::State& s) {
  TGeciciDosya d;
  std::u16string yol = DoluGecmis(d);
  std::string bayt;
  zemin::DosyaOku(yol, bayt);
  std::u16string gecici = yol + u".gecici";
  for (auto _ : s)
    if (!zemin::DosyaYazKalici(gecici, bayt) || !zemin::DosyaYerineKoy(gecici, yol))
      s.SkipWithError("write failed");
  s.counters["bayt"] = double(bayt.size());
}
BENCHMARK(GecmisBaytlariniYaz)->Unit(benchmark::kMicrosecond);

}  // namespace
