// The remote engine against a real browser, for a run under Wine with Debian's
// Chromium (cross-built only; it times itself):
//   wine uzak_bench.exe
// In one run, each figure beside a reference measured in the same run:
//  - Git to the first drawn frame of a new page, against the same page loaded
//    by a bare DevTools client on its own connection;
//  - a mouse press on a page that changes colour on it, to the decoded frame that
//    shows the colour and to that frame painted (median of 20), against the
//    browser's own press-to-frame time (the bare client's first frame after the
//    press, not decoded), its frame interval and the same press sent by the bare
//    client decoding as the engine does, with what decoding one frame costs;
//  - the built-in JPEG decoder against WIC on the browser's real frames at the
//    engine's size and at 1920x1080: time, and every pixel compared;
//  - the main thread's CPU with an animated page shown, against the bare client
//    decoding the same page's frames on the main thread;
//  - CPU of the shell and of the browser over 5 s with a static page shown;
//  - memory of the browser's processes per hidden remote tab.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ana/birimler.h"
#include "bekle.h"
#include "motor_uzak/uzak_motor.h"
#include "zemin/motor/jpeg.h"
#include "zemin/isletim/metin.h"
#include "zemin/win32/motor/wic.h"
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

std::u16string Sayfa(const char* ARenk, const char* ATiklayinca) {
  return Utf8den(std::string("data:text/html,<body style='margin:0;background:%23") + ARenk +
                 "' onmousedown=\"document.body.style.background='%23" + ATiklayinca + "'\">");
}

// A bare DevTools client on a connection of its own to the same browser: the
// reference for what the protocol itself costs.
struct TYalin {
  TWebSoket Soket;
  bool Acik = false;
  int Sira = 0;
  std::string Oturum;
  std::vector<TJson> Yanitlar;
  TResim Son;
  std::string SonVeri;  // the last frame as it came (JPEG)
  Saat::time_point SonKare;
  int KareSayisi = 0;
  bool Coz = true;  // false: frames are only counted as they arrive, the browser's own timing
  int GelenKare = 0;

  bool Baglan(const std::string& AUrl) {
    Soket.OnAcildi = [this] { Acik = true; };
    Soket.OnMesaj = [this](const std::string& m) {
      TJson j = TJson::parse(m, nullptr, false);
      if (j.contains("id")) {
        Yanitlar.push_back(j);
      } else if (j.value("method", std::string()) == "Page.screencastFrame") {
        const TJson& p = j["params"];
        Gonder("Page.screencastFrameAck", {{"sessionId", p["sessionId"]}}, false);
        ++GelenKare;
        if (!Coz) return;
        std::string veri;
        if (Base64Coz(p.value("data", std::string()), veri) && ResimCoz(veri, Son)) {
          SonVeri = std::move(veri);
          SonKare = Saat::now();
          ++KareSayisi;
        }
      }
    };
    return Soket.Baglan(AUrl, 5000) && Bekle([&] { return Acik; });
  }
  TJson Gonder(const std::string& AYontem, TJson AParametre = TJson::object(), bool ABekle = true) {
    const int id = ++Sira;
    TJson m = {{"id", id}, {"method", AYontem}, {"params", AParametre}};
    if (!Oturum.empty() && AYontem.rfind("Target.", 0) != 0 && AYontem.rfind("SystemInfo.", 0) != 0)
      m["sessionId"] = Oturum;
    Soket.Gonder(m.dump());
    if (!ABekle) return nullptr;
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

double TarayiciBellegi(TYalin& AYalin) { return PssToplami(AYalin.Gonder("SystemInfo.getProcessInfo")); }

double TarayiciCpu(TYalin& AYalin) {
  TJson r = AYalin.Gonder("SystemInfo.getProcessInfo");
  double t = 0;
  for (const TJson& p : r.value("processInfo", TJson::array())) t += p.value("cpuTime", 0.0);
  return t;
}

// The control's window has no part left to paint: the last frame is on screen.
bool Boyandi(TWinControl& AKontrol) {
  return !GetUpdateRect(reinterpret_cast<HWND>(AKontrol.Handle()), nullptr, FALSE);
}

double AnaIplikCpu() {
  FILETIME a, b, c, d;
  GetThreadTimes(GetCurrentThread(), &a, &b, &c, &d);
  auto s = [](FILETIME f) { return (double(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7; };
  return s(c) + s(d);
}

double KabukCpu() {
  FILETIME a, b, c, d;
  GetProcessTimes(GetCurrentProcess(), &a, &b, &c, &d);
  auto s = [](FILETIME f) { return (double(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7; };
  return s(c) + s(d);
}

}  // namespace

int main() {
  BirimleriBaslat();
  TForm form(nullptr);
  form.SetBounds(0, 0, 820, 640);
  auto* kap = new TPanel(&form);
  kap->SetParent(&form);
  kap->SetAlign(TAlign::alClient);
  form.Show();
  TMotorRef motor = ArayuzYarat<IOrmalinMotor, TUzakMotor>();
  auto* u = static_cast<TUzakMotor*>(motor.get());
  motor->Yerlestir(kap);
  if (!Bekle([&] { return u->Hazir(); }, 30)) {
    std::printf("the browser did not come up: %s\n", Utf8e(TUzakTarayici::Al().Hata()).c_str());
    return 1;
  }
  const std::u16string profil = TUzakTarayici::Al().Profil();
  std::string port;
  {
    std::ifstream f(Utf8e(profil) + "\\DevToolsActivePort");
    std::getline(f, port);
    std::string yol;
    std::getline(f, yol);
    port = "ws://127.0.0.1:" + port + yol;
  }
  TYalin yalin;
  if (!yalin.Baglan(port)) {
    std::printf("the bare client could not connect to %s\n", port.c_str());
    return 1;
  }
  const std::string hedef =
      yalin.Gonder("Target.createTarget", {{"url", "about:blank"}}).value("targetId", "");
  yalin.Oturum =
      yalin.Gonder("Target.attachToTarget", {{"targetId", hedef}, {"flatten", true}}).value("sessionId", "");
  yalin.Gonder("Page.enable");
  yalin.Gonder("Emulation.setDeviceMetricsOverride", {{"width", u->Sayfa()->Width()},
                                                      {"height", u->Sayfa()->Height()},
                                                      {"deviceScaleFactor", 1},
                                                      {"mobile", false}});
  yalin.Gonder("Page.startScreencast", {{"format", "jpeg"},
                                        {"quality", 85},
                                        {"maxWidth", u->Sayfa()->Width()},
                                        {"maxHeight", u->Sayfa()->Height()}});

  // Git to the first drawn frame of the page, ten pages in turn.
  const char* renkler[] = {"c00000", "00c000", "0000c0", "c0c000", "00c0c0"};
  std::vector<double> gitMotor, gitYalin;
  for (int i = 0; i < 10; ++i) {
    const char* r = renkler[i % 5];
    const uint32_t hedefRenk = uint32_t(std::stoul(r, nullptr, 16));
    auto bas = Saat::now();
    motor->Git(Sayfa(r, "ffffff") + Utf8den("<!--" + std::to_string(i) + "-->"));
    if (Bekle([&] { return Yakin(Orta(u->Sayfa()->Resim()), hedefRenk); }))
      gitMotor.push_back(Ms(Saat::now() - bas));
    bas = Saat::now();
    yalin.Gonder("Page.navigate", {{"url", Utf8e(Sayfa(r, "ffffff")) + "<!--" + std::to_string(i) + "-->"}},
                 false);
    if (Bekle([&] { return Yakin(Orta(yalin.Son), hedefRenk); })) gitYalin.push_back(Ms(Saat::now() - bas));
  }

  // A press that turns the page blue, to the frame that shows it; twenty times.
  std::vector<double> tikMotor, tikBoya, tikYalin, tikTarayici, tikGeldi;
  const int onceCozulen0 = u->OnceCozulenKare();
  for (int i = 0; i < 20; ++i) {
    motor->Git(Sayfa("c00000", "0000c0"));
    Bekle([&] { return Yakin(Orta(u->Sayfa()->Resim()), 0xC00000); });
    Bekle([] { return false; }, 0.2);
    const int kareOnce = u->YayinKaresi();
    auto bas = Saat::now();
    u->Fare(TFareTuru::Basildi, 100, 100, TFareDugme::Sol, 1, 0);
    // Where the time goes: the frame's message on the main thread, its picture
    // decoded, and that picture painted.
    if (Bekle([&] { return u->YayinKaresi() > kareOnce; }, 5)) tikGeldi.push_back(Ms(Saat::now() - bas));
    if (Bekle([&] { return Yakin(Orta(u->Sayfa()->Resim()), 0x0000C0); }, 5)) {
      tikMotor.push_back(Ms(Saat::now() - bas));
      if (Bekle([&] { return Boyandi(*u->Sayfa()); }, 1)) tikBoya.push_back(Ms(Saat::now() - bas));
    }
    u->Fare(TFareTuru::Birakildi, 100, 100, TFareDugme::Sol, 1, 0);

    yalin.Gonder("Page.navigate", {{"url", Utf8e(Sayfa("c00000", "0000c0"))}}, false);
    Bekle([&] { return Yakin(Orta(yalin.Son), 0xC00000); });
    Bekle([] { return false; }, 0.2);
    bas = Saat::now();
    yalin.Gonder("Input.dispatchMouseEvent",
                 {{"type", "mousePressed"}, {"x", 100}, {"y", 100}, {"button", "left"}, {"clickCount", 1}},
                 false);
    if (Bekle([&] { return Yakin(Orta(yalin.Son), 0x0000C0); }, 5)) tikYalin.push_back(Ms(Saat::now() - bas));
    yalin.Gonder("Input.dispatchMouseEvent",
                 {{"type", "mouseReleased"}, {"x", 100}, {"y", 100}, {"button", "left"}, {"clickCount", 1}},
                 false);

    // The browser's own press to frame: the first frame after the press on the
    // static page, taken as it arrives and not decoded.
    yalin.Gonder("Page.navigate", {{"url", Utf8e(Sayfa("c00000", "0000c0"))}}, false);
    Bekle([&] { return Yakin(Orta(yalin.Son), 0xC00000); });
    Bekle([] { return false; }, 0.2);
    yalin.Coz = false;
    const int once = yalin.GelenKare;
    bas = Saat::now();
    yalin.Gonder("Input.dispatchMouseEvent",
                 {{"type", "mousePressed"}, {"x", 100}, {"y", 100}, {"button", "left"}, {"clickCount", 1}},
                 false);
    if (Bekle([&] { return yalin.GelenKare > once; }, 5)) tikTarayici.push_back(Ms(Saat::now() - bas));
    yalin.Coz = true;
    yalin.Gonder("Input.dispatchMouseEvent",
                 {{"type", "mouseReleased"}, {"x", 100}, {"y", 100}, {"button", "left"}, {"clickCount", 1}},
                 false);
  }

  const int onceCozulen = u->OnceCozulenKare() - onceCozulen0;

  // What decoding one of those frames costs the main thread.
  std::vector<double> coz;
  for (int i = 0; i < 20; ++i) {
    TResim r;
    const auto bas = Saat::now();
    if (ResimCoz(yalin.SonVeri, r)) coz.push_back(Ms(Saat::now() - bas));
  }

  // The same frame through the decoding thread, to its picture on the main thread.
  std::vector<double> cozIplik;
  {
    TResimCozucu cozucu;
    bool geldi = false;
    cozucu.OnResim = [&](TResim) { geldi = true; };
    for (int i = 0; i < 20; ++i) {
      geldi = false;
      const auto bas = Saat::now();
      cozucu.Coz(yalin.SonVeri);
      if (Bekle([&] { return geldi; }, 1)) cozIplik.push_back(Ms(Saat::now() - bas));
    }
  }

  // The browser's own frame interval: an animated page on the bare client.
  yalin.Gonder("Page.navigate",
               {{"url",
                 "data:text/html,<body><div id=d>x</div><script>let n=0;(function f(){d.textContent=n++;"
                 "requestAnimationFrame(f)})()</script>"}},
               false);
  Bekle([] { return false; }, 1);
  const int kare0 = yalin.KareSayisi;
  const auto kareBas = Saat::now();
  const double anaYalin0 = AnaIplikCpu();
  Bosta(2);
  const double anaYalin = (AnaIplikCpu() - anaYalin0) / 2;  // the bare client decodes on the main thread
  const double aralik = Ms(Saat::now() - kareBas) / std::max(1, yalin.KareSayisi - kare0);
  yalin.Gonder("Page.navigate", {{"url", "about:blank"}});

  // The same animated page shown by the engine: what taking in, acknowledging and
  // drawing every frame costs the main thread.
  motor->Git(
      u"data:text/html,<body><div id=d>x</div><script>let n=0;(function f(){d.textContent=n++;"
      u"requestAnimationFrame(f)})()</script>");
  Bekle([] { return false; }, 1);
  const double anaMotor0 = AnaIplikCpu();
  Bosta(2);
  const double anaMotor = (AnaIplikCpu() - anaMotor0) / 2;

  // CPU over 5 s with a static page shown.
  motor->Git(u"data:text/html,<h1>Duragan sayfa</h1>");
  Bekle([] { return false; }, 2);
  const double k0 = KabukCpu(), t0 = TarayiciCpu(yalin);
  Bosta(5);
  const double kabuk = KabukCpu() - k0, tarayici = TarayiciCpu(yalin) - t0;

  // Memory per hidden remote tab: ten hidden tabs with a small page each.
  const double bellek0 = TarayiciBellegi(yalin);
  std::vector<TMotorRef> gizliler;
  for (int i = 0; i < 10; ++i) {
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    p->SetAlign(TAlign::alClient);
    p->Hide();
    TMotorRef m = ArayuzYarat<IOrmalinMotor, TUzakMotor>();
    m->Yerlestir(p);
    m->Git(u"data:text/html,<title>gizli</title><p>gizli sekme</p>");
    gizliler.push_back(m);
  }
  Bekle([&] {
    for (auto& m : gizliler)
      if (m->SuAnkiBaslik() != u"gizli") return false;
    return true;
  });
  Bekle([] { return false; }, 2);
  const double bellek1 = TarayiciBellegi(yalin);
  int yayin = 0;
  for (auto& m : gizliler) yayin += static_cast<TUzakMotor*>(m.get())->YayinVar();

  // The two decoders on the browser's real frames of a page with text, gradients
  // and colour, at the engine's size and at 1920x1080: time and every pixel.
  struct TKarsilastirma {
    int G = 0, Y = 0;
    size_t Bayt = 0;
    double Wic = -1, Bizim = -1;
    int Fark = -1, ParlaklikFarki = -1;
    size_t Farkli = 0;  // pixels with any channel more than 2 apart
  };
  std::vector<TKarsilastirma> kiyas;
  const std::string zenginSayfa =
      "data:text/html,<body style='margin:0;font:16px serif;background:linear-gradient(90deg,%23fff,%23369)'>"
      "<h1 style='color:%23a00'>Ormalin</h1><div style='width:300px;height:120px;background:radial-gradient("
      "%23ff0,%23080)'></div><p>" + std::string(40, 'x') + " Lorem ipsum dolor sit amet, consectetur adipiscing "
      "elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>"
      "<div style='columns:3'>" + std::string(600, 'a') + "</div></body>";
  for (auto boyut : {std::pair{u->Sayfa()->Width(), u->Sayfa()->Height()}, std::pair{1920, 1080}}) {
    yalin.Gonder("Emulation.setDeviceMetricsOverride",
                 {{"width", boyut.first}, {"height", boyut.second}, {"deviceScaleFactor", 1}, {"mobile", false}});
    yalin.Gonder("Page.navigate", {{"url", zenginSayfa}});
    Bekle([] { return false; }, 0.5);
    // The browser's own JPEG encoder at the screencast's quality, on the whole view.
    std::string veri;
    Base64Coz(yalin.Gonder("Page.captureScreenshot", {{"format", "jpeg"}, {"quality", 85}}).value("data", ""),
              veri);
    TKarsilastirma k;
    k.Bayt = veri.size();
    std::vector<double> w, b;
    TResim rw, rb;
    for (int i = 0; i < 20; ++i) {
      auto bas = Saat::now();
      if (win32::WicCoz(veri, rw)) w.push_back(Ms(Saat::now() - bas));
      bas = Saat::now();
      if (JpegCoz(veri, rb)) b.push_back(Ms(Saat::now() - bas));
    }
    k.G = rb.Genislik, k.Y = rb.Yukseklik, k.Wic = Medyan(w), k.Bizim = Medyan(b);
    if (rw.Piksel.size() == rb.Piksel.size() && !rb.Piksel.empty()) {
      k.Fark = k.ParlaklikFarki = 0;
      auto parlaklik = [](uint32_t p) {
        return (299 * int((p >> 16) & 0xFF) + 587 * int((p >> 8) & 0xFF) + 114 * int(p & 0xFF)) / 1000;
      };
      for (size_t i = 0; i < rb.Piksel.size(); ++i) {
        k.ParlaklikFarki = std::max(k.ParlaklikFarki, std::abs(parlaklik(rw.Piksel[i]) - parlaklik(rb.Piksel[i])));
        int f = 0;
        for (int s = 0; s < 24; s += 8)
          f = std::max(f, std::abs(int((rw.Piksel[i] >> s) & 0xFF) - int((rb.Piksel[i] >> s) & 0xFF)));
        k.Fark = std::max(k.Fark, f);
        k.Farkli += f > 2;
      }
    }
    kiyas.push_back(k);
  }

  std::printf("remote engine against Debian's Chromium, one run\n");
  std::printf("Git to first drawn frame, median of %zu   %7.1f ms  (bare client %.1f ms: %.2fx; %.2f against %.2f "
              "frame intervals)\n",
              gitMotor.size(), Medyan(gitMotor), Medyan(gitYalin), Medyan(gitMotor) / Medyan(gitYalin),
              Medyan(gitMotor) / aralik, Medyan(gitYalin) / aralik);
  std::printf(
      "click to drawn frame, median of %zu       %7.1f ms  (browser's own press-to-frame %.1f ms: %.2fx; "
      "%.2f frame intervals of %.1f ms against %.2f; bare client decoding %.1f ms: %.2fx)\n",
      tikBoya.size(), Medyan(tikBoya), Medyan(tikTarayici), Medyan(tikBoya) / Medyan(tikTarayici),
      Medyan(tikBoya) / aralik, aralik, Medyan(tikTarayici) / aralik, Medyan(tikYalin),
      Medyan(tikBoya) / Medyan(tikYalin));
  std::printf(
      "  where it goes: the frame's message on the main thread at %.1f ms, its picture there at %.1f ms, "
      "painted at %.1f ms; %d frames of those loads and clicks decoded on the connection's thread as they "
      "came in; decoding a frame %.1f ms (through the decoding thread, for frames the connection's thread "
      "does not take, to the main thread's picture %.1f ms)\n",
      Medyan(tikGeldi), Medyan(tikMotor), Medyan(tikBoya), onceCozulen, Medyan(coz), Medyan(cozIplik));
  for (const TKarsilastirma& k : kiyas)
    std::printf(
        "decoding a %dx%d frame (%zu bytes), median of 20   built-in %.2f ms, WIC %.2f ms: %.2fx; "
        "largest luma difference %d, channel %d (WIC repeats colour samples), %zu pixels more than 2 apart\n",
        k.G, k.Y, k.Bayt, k.Bizim, k.Wic, k.Bizim / k.Wic, k.ParlaklikFarki, k.Fark, k.Farkli);
  std::printf(
      "main thread with a page animating at the frame rate  %.1f%%  (bare client decoding there: %.1f%%: "
      "%.2fx)\n",
      anaMotor * 100, anaYalin * 100, anaMotor / anaYalin);
  std::printf("CPU over 5 s, static page shown      shell %.3f s (%.1f%%), browser %.3f s (%.1f%%)\n", kabuk,
              kabuk / 5 * 100, tarayici, tarayici / 5 * 100);
  std::printf(
      "browser memory per hidden tab        %7.0f KiB  (%.0f -> %.0f KiB for 10; %d of them streaming)\n",
      (bellek1 - bellek0) / 10, bellek0, bellek1, yayin);
  gizliler.clear();
  motor.reset();
  BirimleriBitir();
  return 0;
}
