// The main window built and shown on the headless backend with a restored session
// of 1,000 tabs in 50 islands (the active one first), against the same window with
// no session, which opens one home tab: what a restore costs the window itself,
// its tab manager and its sidebar. Every engine is a double; the count of engines
// made is reported. Compare the two figures of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ana/ana_form.h"
#include "motor/cift_motor.h"
#include "sekme/oturum.h"
#include "sekme/yonetici.h"
#include "veri/veri.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

namespace {

// The session file the way the program writes it; none for no tabs.
void OturumYaz(int ASekme) {
  const std::u16string yol = VeriKlasoru() + u"oturum.txt";
  zemin::DosyaSil(yol);
  if (ASekme == 0) return;
  TMetinListesi satirlar{OturumBasligi};
  for (int a = 1; a <= 50; ++a)
    satirlar.push_back(
        AlanlariBirlestir({u"ada", zemin::Sayi(a), u"Ada " + zemin::Sayi(a), zemin::Sayi(a % 8), u"1"}));
  for (int i = 0; i < ASekme; ++i)
    satirlar.push_back(AlanlariBirlestir({u"sekme", zemin::Sayi(i * 50 / ASekme + 1),
                                          u"https://s" + zemin::Sayi(i) + u".example/",
                                          u"Sayfa " + zemin::Sayi(i), u"0", i == 0 ? u"1" : u"0"}));
  SatirlariKaydet(yol, satirlar);
}

void Kurulus(benchmark::State& state) {
  const int sekme = static_cast<int>(state.range(0));
  int64_t motor = 0;
  zemin::Application().Initialize();
  for (auto _ : state) {
    state.PauseTiming();
    OturumYaz(sekme);  // the window going rewrites it
    motor = 0;
    state.ResumeTiming();
    auto f = std::make_unique<TAnaForm>(nullptr, [&motor](std::u16string& ANot) -> TMotorRef {
      ++motor;
      ANot = u"motor: Cift";
      return zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>();
    });
    f->Show();
    state.PauseTiming();
    if (f->Kabuk().Yonetici()->Sekmeler().size() != size_t(sekme ? sekme : 1))
      state.SkipWithError("not every tab came back");
    f.reset();
    state.ResumeTiming();
  }
  state.counters["motor"] = static_cast<double>(motor);
  OturumYaz(0);
}
BENCHMARK(Kurulus)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
