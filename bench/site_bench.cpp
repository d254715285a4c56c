// Site rules on the path every navigation takes: the rule for an address, with
// 10 rules and with 10,000, against a reference measured in the same run (the
// same lookups with 10 rules); the host index makes the cost follow the labels of
// the address's host, not the number of rules.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "veri/site_kurali.h"
#include "zemin/isletim/metin.h"

namespace {

TSiteKurallari Kurallar(int n) {
  TSiteKurallari k;
  for (int i = 0; i < n; ++i) k.Ekle(u"h" + zemin::Sayi(i) + u".ic.ornek.test", i % 2 ? u"ie" : u"edge");
  return k;
}

// Addresses of a mix of hosts: ruled ones, subdomains of them, and others.
std::vector<std::u16string> Adresler() {
  std::vector<std::u16string> r;
  for (int i = 0; i < 64; ++i) {
    r.push_back(u"https://h" + zemin::Sayi(i * 7) + u".ic.ornek.test/yol?x=" + zemin::Sayi(i));
    r.push_back(u"https://www.a" + zemin::Sayi(i) + u".baska.example.com/sayfa");
  }
  return r;
}

void SiteKuraliBul(benchmark::State& s) {
  const TSiteKurallari k = Kurallar(int(s.range(0)));
  const std::vector<std::u16string> adresler = Adresler();
  size_t i = 0, bulunan = 0;
  for (auto _ : s) {
    bulunan += k.Bul(adresler[i++ % adresler.size()]) != nullptr;
    benchmark::DoNotOptimize(bulunan);
  }
}
BENCHMARK(SiteKuraliBul)->Arg(10)->Arg(10000);

}  // namespace
