// Sleeping tabs against a real browser, through the tab manager and the remote
// engine, for a run under Wine with Debian's Chromium (cross-built only; it times
// itself):  wine uyku_bench.exe
// In one run, each figure beside its reference measured in the same run:
//  - the browser's memory (the sum of its processes' PSS) with 20 tabs of which
//    19 asleep, against the same browser with 1 tab (and with the 20 all awake);
//  - a woken tab's first drawn frame, against a new tab's to the same address
//    (median of 5 pairs, taken in turn).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ana/birimler.h"
#include "bekle.h"
#include "motor_uzak/uzak_motor.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
using namespace bench;

namespace {


uint32_t Orta(const TResim& r) {
  if (r.Piksel.empty()) return 0xFFFFFFFF;
  return r.Piksel[size_t(r.Yukseklik / 2) * r.Genislik + r.Genislik / 2] & 0xFFFFFF;
}
bool Yakin(uint32_t a, uint32_t b) {
  for (int k = 0; k < 24; k += 8)
    if (std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 40) return false;
  return true;
}

// A small page of one colour with a title, told apart by its number.
const char* const kRenkler[] = {"c00000", "00c000", "0000c0", "c0c000", "00c0c0", "c000c0"};
std::u16string Sayfa(int i) {
  return Utf8den(std::string("data:text/html,<title>s") + std::to_string(i) +
                 "</title><body style='margin:0;background:%23" + kRenkler[i % 6] + "'><p>sekme " +
                 std::to_string(i) + "</p>");
}
uint32_t Renk(int i) { return uint32_t(std::stoul(kRenkler[i % 6], nullptr, 16)); }

TUzakMotor* Uzak(const TSekme* s) { return s && s->Motor ? static_cast<TUzakMotor*>(s->Motor.get()) : nullptr; }

// The tab's page is drawn: its engine's picture shows the page's colour.
bool Cizildi(const TSekme* s, int i) {
  TUzakMotor* u = Uzak(s);
  return u && u->Sayfa() && Yakin(Orta(u->Sayfa()->Resim()), Renk(i));
}

// A bare DevTools client for the one question the engine does not ask: the
// browser's processes.
struct TSoru {
  TWebSoket Soket;
  bool Acik = false;
  int Sira = 0;
  std::vector<TJson> Yanitlar;
  bool Baglan(const std::string& AUrl) {
    Soket.OnAcildi = [this] { Acik = true; };
    Soket.OnMesaj = [this](const std::string& m) {
      TJson j = TJson::parse(m, nullptr, false);
      if (j.contains("id")) Yanitlar.push_back(std::move(j));
    };
    return Soket.Baglan(AUrl, 5000) && Bekle([&] { return Acik; });
  }
  TJson Sor(const std::string& AYontem) {
    const int id = ++Sira;
    Soket.Gonder(TJson{{"id", id}, {"method", AYontem}, {"params", TJson::object()}}.dump());
    TJson r;
    Bekle([&] {
      for (auto& y : Yanitlar)
        if (y["id"] == id) {
          r = y.value("result", TJson::object());
          return true;
        }
      return false;
    });
    return r;
  }
};

double Bellek(TSoru& ASoru) { return PssToplami(ASoru.Sor("SystemInfo.getProcessInfo")); }
// Settled first, then the median of three readings half a second apart.
double SakinBellek(TSoru& ASoru) {
  Bosta(3);
  std::vector<double> v;
  for (int i = 0; i < 3; ++i) {
    v.push_back(Bellek(ASoru));
    Bosta(0.5);
  }
  return Medyan(v);
}

}  // namespace

int main() {
  BirimleriBaslat();
  TForm form(nullptr);
  form.SetBounds(0, 0, 820, 640);
  auto* alan = new TPanel(&form);
  alan->SetParent(&form);
  alan->SetAlign(TAlign::alClient);
  form.Show();

  TAyarlar ayarlar;
  ayarlar.UykuDakika = 0;  // put to sleep here, not by the clock
  TSekmeYonetici y(alan, &ayarlar, u"", [](std::u16string& ANot) -> TMotorRef {
    ANot = u"motor: uzak";
    return ArayuzYarat<IOrmalinMotor, TUzakMotor>();
  });

  TSekme* ilk = y.YeniSekme(nullptr, Sayfa(0), true);
  if (!Bekle([&] { return Cizildi(ilk, 0); }, 60)) {
    std::printf("the browser did not draw the first page: %s\n", Utf8e(TUzakTarayici::Al().Hata()).c_str());
    return 1;
  }
  std::string port;
  {
    std::ifstream f(Utf8e(TUzakTarayici::Al().Profil()) + "\\DevToolsActivePort");
    std::string yol;
    std::getline(f, port);
    std::getline(f, yol);
    port = "ws://127.0.0.1:" + port + yol;
  }
  TSoru soru;
  if (!soru.Baglan(port)) {
    std::printf("could not connect to %s\n", port.c_str());
    return 1;
  }

  const double bir = SakinBellek(soru);

  // Nineteen more, hidden, each with its page loaded; then all of them put to sleep.
  std::vector<TSekme*> gizli;
  for (int i = 1; i < 20; ++i) gizli.push_back(y.YeniSekme(nullptr, Sayfa(i), false));
  Bekle([&] {
    for (size_t i = 0; i < gizli.size(); ++i)
      if (gizli[i]->Baslik != u"s" + Sayi(int64_t(i + 1))) return false;
    return true;
  });
  const double uyanik = SakinBellek(soru);
  int uyuyan = 0;
  for (TSekme* s : gizli) uyuyan += y.Uyut(s);
  const double yirmi = SakinBellek(soru);

  // A woken tab against a new tab to the same address, in turn.
  std::vector<double> uyanma, yeni;
  for (int k = 0; k < 5; ++k) {
    TSekme* s = gizli[size_t(k)];
    const int i = k + 1;
    auto bas = Saat::now();
    y.AktifYap(s);
    if (Bekle([&] { return Cizildi(s, i); })) uyanma.push_back(Ms(Saat::now() - bas));
    bas = Saat::now();
    TSekme* t = y.YeniSekme(nullptr, Sayfa(i), true);
    if (Bekle([&] { return Cizildi(t, i); })) yeni.push_back(Ms(Saat::now() - bas));
    y.Kapat(t);
    y.Uyut(s);
    y.AktifYap(ilk);
    Bosta(0.5);
  }

  std::printf("browser memory, 20 tabs of which %d asleep  %7.0f KiB  (1 tab %.0f KiB: %.2fx; the 20 all awake "
              "%.0f KiB: %.2fx)\n",
              uyuyan, yirmi, bir, bir > 0 ? yirmi / bir : -1, uyanik, bir > 0 ? uyanik / bir : -1);
  const double mu = Medyan(uyanma), my = Medyan(yeni);
  std::printf("woken tab to first drawn frame, median of %zu   %6.1f ms  (a new tab to the same address %.1f ms: "
              "%.2fx)\n",
              uyanma.size(), mu, my, my > 0 ? mu / my : -1);
  return 0;
}
