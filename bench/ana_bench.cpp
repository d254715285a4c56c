// One keystroke in the address bar: the suggestions over a full history (2,000
// entries) and 1,000 bookmarks, against a raw case-insensitive scan of the same
// texts. A filter that matches nothing is the worst case: every text is read.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ana/oneri.h"
#include "veri/gecmis.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/metin.h"

namespace {

struct TDepo {
  TDepo() {
    const char16_t* siteler[] = {u"haber", u"hava",   u"harita", u"video",  u"posta",
                                 u"banka", u"magaza", u"forum",  u"sozluk", u"spor"};
    for (int i = 0; i < 1000; ++i)
      YerImleri.Ekle(
          std::u16string(u"Yer Imi ") + siteler[i % 10] + u" " + zemin::Sayi(i),
          u"https://www." + std::u16string(siteler[i % 10]) + u".example.org/yer/" + zemin::Sayi(i), u"");
    for (int i = 0; i < 2000; ++i)
      Gecmis.Ekle(std::u16string(siteler[i % 10]) + u" sayfasi " + zemin::Sayi(i) + u" - Ornek Baslik Metni",
                  u"https://www." + std::u16string(siteler[i % 10]) + u".example.com/yol/" + zemin::Sayi(i) +
                      u"?sorgu=deger");
  }
  TYerImleri YerImleri{u""};
  TGecmis Gecmis{u""};
};

TDepo& Depo() {
  static TDepo d;
  return d;
}

void Oneriler(benchmark::State& s, const char16_t* AFiltre) {
  TMetinListesi satirlar, adresler;
  for (auto _ : s) {
    OnerileriSec(AFiltre, Depo().YerImleri, Depo().Gecmis, satirlar, adresler);
    benchmark::DoNotOptimize(satirlar.data());
  }
}
BENCHMARK_CAPTURE(Oneriler, eslesmeyen, u"qzx");
BENCHMARK_CAPTURE(Oneriler, yaygin, u"Haber");

char16_t Buyuk(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
bool Icerir(const std::u16string& AMetin, const std::u16string& AAranan) {
  return std::search(AMetin.begin(), AMetin.end(), AAranan.begin(), AAranan.end(),
                     [](char16_t a, char16_t b) { return Buyuk(a) == b; }) != AMetin.end();
}

// The reference: every address and title of both stores scanned once, no rows built.
void HamTarama(benchmark::State& s) {
  std::u16string aranan = u"QZX";
  for (auto _ : s) {
    int bulunan = 0;
    for (const auto& y : Depo().YerImleri.Liste())
      bulunan += Icerir(y->Adres, aranan) || Icerir(y->Baslik, aranan);
    for (const auto& k : Depo().Gecmis.Liste())
      bulunan += Icerir(k->Adres, aranan) || Icerir(k->Baslik, aranan);
    benchmark::DoNotOptimize(bulunan);
  }
}
BENCHMARK(HamTarama);

}  // namespace
