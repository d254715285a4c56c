#include "motor_uzak/uzak_tarayici.h"

#include <algorithm>
#include <array>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor_uzak/uzak_motor.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/ini.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

using zemin::Utf8den;
using zemin::Utf8e;

namespace {
TUzakTarayici* gTarayici = nullptr;

// Deadlines in ticks of the 100 ms timer, which runs only while an answer is awaited:
// a main thread held up elsewhere never makes an answer late.
constexpr uint64_t KomutSuresi = 150;  // an answer that takes longer is given up
// The port file is looked for every 10 ms, so that the page need not wait for a
// slower look once the browser is up; for 20 s at most from the start.
constexpr uint32_t PortAraligiMs = 10;
constexpr uint64_t PortSuresi = 2000;
constexpr uint32_t AgSuresiMs = 5000;  // version answer, connection

std::u16string IniYolu() { return zemin::DosyaKlasoru(zemin::ProgramDosyasi()) + u"zelva_ormalin.ini"; }

// host:port with a port in range; the host without blanks.
bool AdresCoz(const std::u16string& AAdres, std::string& AHost, uint16_t& APort) {
  size_t i = AAdres.rfind(u':');
  if (i == std::u16string::npos || i == 0) return false;
  int32_t p = 0;
  if (!zemin::OndalikCoz(AAdres.substr(i + 1), p) || p < 1 || p > 65535) return false;
  std::u16string h = AAdres.substr(0, i);
  if (h.find_first_of(u" \t/") != std::u16string::npos) return false;
  AHost = Utf8e(h);
  APort = uint16_t(p);
  return true;
}

// Where a Chromium-family browser usually lives, in the order it is preferred.
std::vector<std::u16string> VarsayilanProgramlar() {
  std::vector<std::u16string> r;
  if (zemin::PathDelim != u'\\') return r;  // the headless backend starts no browser of its own
  for (const char16_t* ortam : {u"ProgramFiles(x86)", u"ProgramFiles"}) {
    std::u16string k = zemin::OrtamDegiskeni(ortam);
    if (!k.empty()) r.push_back(zemin::SonaAyiracEkle(k) + u"Microsoft\\Edge\\Application\\msedge.exe");
  }
  for (const char16_t* ortam : {u"ProgramFiles", u"ProgramFiles(x86)", u"LOCALAPPDATA"}) {
    std::u16string k = zemin::OrtamDegiskeni(ortam);
    if (!k.empty()) r.push_back(zemin::SonaAyiracEkle(k) + u"Google\\Chrome\\Application\\chrome.exe");
  }
  // A Windows compatibility layer on Linux maps the root folder to Z:.
  for (const char16_t* p :
       {u"Z:\\usr\\bin\\chromium", u"Z:\\usr\\bin\\chromium-browser", u"Z:\\usr\\bin\\google-chrome"})
    r.push_back(p);
  return r;
}
// An address the browser may be given on its command line as its first page: one it
// loads as any tab's (a web or a file address), in one piece that can never read as
// a switch or as more than one argument.
bool BaslangicaUygun(const std::u16string& AAdres) {
  if (AAdres.size() > 2048 || AAdres.find_first_of(u" \t\r\n\"") != std::u16string::npos) return false;
  for (const char16_t* on : {u"http://", u"https://", u"file:///"})
    if (zemin::AsciiEsit(std::u16string_view(AAdres).substr(0, std::char_traits<char16_t>::length(on)), on) &&
        AAdres.size() > std::char_traits<char16_t>::length(on))
      return true;
  return false;
}
}  // namespace

TUzakAyar UzakAyarOku() {
  TUzakAyar a;
  std::u16string program, adres;
  const std::u16string ini = IniYolu();
  if (zemin::DosyaVarMi(ini)) {
    zemin::TIniFile f(ini);
    a.Acik = zemin::Kirp(f.ReadString(u"motor", u"uzak", u"1")) != u"0";
    program = zemin::Kirp(f.ReadString(u"motor", u"uzak_program", u""));
    adres = zemin::Kirp(f.ReadString(u"motor", u"uzak_adres", u""));
    a.Ayrinti = zemin::Kirp(f.ReadString(u"motor", u"uzak_ayrinti", u"0")) == u"1";
  }
  if (!a.Acik) {
    a.Not = u"uzak ayarla kapali ([motor] uzak=0)";
    return a;
  }
  std::string host;
  uint16_t port = 0;
  if (!adres.empty() && AdresCoz(adres, host, port)) {
    a.Adres = adres;
    a.Not = u"uzak: " + adres + u" (baska makinedeki tarayici)";
    return a;
  }
  std::vector<std::u16string> adaylar = VarsayilanProgramlar();
  if (!program.empty()) adaylar.insert(adaylar.begin(), program);
  for (const std::u16string& p : adaylar)
    if (zemin::DosyaVarMi(p)) {
      a.Program = p;
      a.Not = u"uzak: " + p;
      return a;
    }
  a.Not = u"uzak: tarayici bulunamadi (Edge, Chrome, Chromium; ini [motor] uzak_program)";
  return a;
}

namespace {
// What UzakAyari last read, and the settings writes it had seen then.
struct TUzakAyarBellegi {
  bool Var = false;
  uint64_t Yazim = 0;
  TUzakAyar Ayar;
};
TUzakAyarBellegi& Bellek() {
  static TUzakAyarBellegi b;
  return b;
}
}  // namespace

const TUzakAyar& UzakAyari() {
  TUzakAyarBellegi& b = Bellek();
  if (!b.Var || b.Yazim != AyarYazimSayisi()) {
    b.Ayar = UzakAyarOku();
    b.Var = true;
    b.Yazim = AyarYazimSayisi();
    GunlukYaz(u"uzak motoru olcumu: " + b.Ayar.Not);
  }
  return b.Ayar;
}

bool UzakOlc(std::u16string& ANot) {
  const TUzakAyar& a = UzakAyari();
  ANot = a.Not;
  return a.Acik && (!a.Adres.empty() || !a.Program.empty());
}

// --- TUzakTarayici -------------------------------------------------------------------

TUzakTarayici& TUzakTarayici::Al() {
  if (!gTarayici) gTarayici = new TUzakTarayici;
  return *gTarayici;
}

TUzakTarayici* TUzakTarayici::Varsa() { return gTarayici; }

void TUzakTarayici::Birak() {
  delete gTarayici;
  gTarayici = nullptr;
}

TUzakTarayici::TUzakTarayici() {
  // The timers are made when first needed: the first window of a process (a timer
  // has one) costs the compatibility layer its display connection, which the
  // browser need not wait for at the program's start.
  // What each tab shows changes only with the screen: no look at it in between.
  FGorunum = zemin::GorunumDinle([this] { HepsineBak(); });
}

void TUzakTarayici::Zamanla(std::unique_ptr<zemin::TTimer>& AZamanlayici, uint32_t AMs, void (TUzakTarayici::*AIs)(),
                            bool AAcik) {
  if (!AZamanlayici) {
    if (!AAcik) return;
    AZamanlayici = std::make_unique<zemin::TTimer>(nullptr);
    AZamanlayici->SetInterval(AMs);
    AZamanlayici->OnTimer = [this, AIs] { (this->*AIs)(); };
  }
  AZamanlayici->SetEnabled(AAcik);
}

TUzakTarayici::~TUzakTarayici() {
  zemin::GorunumBirak(FGorunum);
  *FCanli = false;
  if (FSoket && FDurum == TDurum::Bagli && FSurec) {
    // A courtesy; ending the process below is what counts.
    FSoket->Gonder(TJson{{"id", ++FSonKimlik}, {"method", "Browser.close"}}.dump());
  }
  FSoket.reset();
  if (FSurec) FSurec->Bitir();
  if (!FKioskProfili.empty()) zemin::KlasorAgaciSil(FKioskProfili);
}

void TUzakTarayici::Kaydol(TUzakMotor* AMotor) {
  if (std::find(FMotorlar.begin(), FMotorlar.end(), AMotor) == FMotorlar.end()) FMotorlar.push_back(AMotor);
  zemin::GorunumDegisti();  // one look at what it shows
}

void TUzakTarayici::Ayril(TUzakMotor* AMotor) {
  std::erase(FMotorlar, AMotor);
  // Answers still on their way for it are dropped when they come.
}

TUzakMotor* TUzakTarayici::Motor(uint64_t AKimlik) const {
  for (TUzakMotor* m : FMotorlar)
    if (m->Kimlik() == AKimlik) return m;
  return nullptr;
}

void TUzakTarayici::Baslat(const std::u16string& AIlkAdres) {
  if (FDurum == TDurum::Basliyor || FDurum == TDurum::Bagli) return;
  FAyar = UzakAyari();
  FDurum = TDurum::Basliyor;
  FHata.clear();
  // Only a browser of our own is given a first page.
  FIlkAdres = FAyar.Adres.empty() && BaslangicaUygun(AIlkAdres) ? AIlkAdres : u"";
  if (!FAyar.Acik || (FAyar.Adres.empty() && FAyar.Program.empty())) {
    Bitti(u"Uzak tarayici yok: " + FAyar.Not, false);
  } else if (!FAyar.Adres.empty()) {
    Uzaktan();
  } else {
    Yerel();
  }
}

void TUzakTarayici::Yerel() {
  FSurum.clear();  // asked of this browser once connected
  std::u16string veri = VeriKlasoru();
  FProfil =
      veri.empty() ? zemin::SonaAyiracEkle(zemin::OrtamDegiskeni(u"TEMP")) + u"ormalin_uzak" : veri + u"uzak";
  // A kiosk keeps nothing for the next visitor: a profile of this run's own, outside
  // the data folder, that goes with the browser.
  const bool kiosk = KioskMu();
  if (kiosk) {
    std::u16string gecici = zemin::OrtamDegiskeni(u"TEMP");
    if (gecici.empty()) gecici = zemin::OrtamDegiskeni(u"TMP");
    if (gecici.empty()) gecici = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
    FProfil = zemin::SonaAyiracEkle(gecici) + u"ormalin_kiosk_" + zemin::Sayi(int64_t(zemin::SurecKimligi()));
    zemin::KlasorAgaciSil(FProfil);
    FKioskProfili = FProfil;
  }
  zemin::KlasorleriOlustur(FProfil);
  // A port file left by an earlier run names a port that is gone or someone else's.
  zemin::DosyaSil(zemin::SonaAyiracEkle(FProfil) + u"DevToolsActivePort");
  // --headless: no window of its own, the shell draws its frames.
  // --remote-debugging-port=0: a port the browser picks and writes to its profile
  //   folder, on the loopback address only (the browser's default), so no fixed
  //   port is there for others to guess.
  // --user-data-dir: a profile of its own, apart from the user's browser, and
  //   where the port file is written.
  // --disable-popup-blocking: a page's popups reach the shell, whose policy decides.
  // --no-first-run, --no-default-browser-check, --disable-background-networking,
  //   --disable-component-update: nothing of its own to show, fetch or update, so
  //   an idle page costs nothing.
  // --disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup: the browser's own
  //   address bar pop-ups, which no one sees here, are pages of its own otherwise,
  //   made at the start in a renderer of theirs (about 40 MiB of it).
  // No --in-process-gpu, though it spares the GPU process (its memory, its few
  //   wake-ups): the software GPU then starts on the browser's own main thread and
  //   the first page comes later.
  // A Linux browser that runs as root needs --no-sandbox; only the watchdog beside
  //   it can tell (see zemin), as the compatibility layer shows no Unix user.
  std::vector<std::u16string> p = {u"--headless",
                                   u"--remote-debugging-port=0",
                                   u"--user-data-dir=" + zemin::TarayiciYolu(FAyar.Program, FProfil),
                                   u"--no-first-run",
                                   u"--no-default-browser-check",
                                   u"--disable-popup-blocking",
                                   u"--disable-background-networking",
                                   u"--disable-component-update",
                                   u"--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup",
                                   u"--",
                                   FIlkAdres.empty() ? u"about:blank" : FIlkAdres};
  FSurec = std::make_unique<zemin::TTarayiciSureci>();
  FSurec->ProfilSil = kiosk;
  std::u16string hata;
  if (!FSurec->Baslat(FAyar.Program, p, FProfil, hata)) {
    FSurec.reset();
    Bitti(u"Uzak tarayici baslatilamadi: " + FAyar.Program + u" (" + hata + u")", false);
    return;
  }
  GunlukYaz(u"uzak: tarayici baslatildi: " + FAyar.Program);
  FPortBekleniyor = true;
  FPortBakis = 0;
  Zamanla(FPortZamanlayici, PortAraligiMs, &TUzakTarayici::PortBekle, true);
  PortBekle();
}

void TUzakTarayici::PortBekle() {
  if (!FPortBekleniyor) {
    Zamanla(FPortZamanlayici, PortAraligiMs, &TUzakTarayici::PortBekle, false);
    return;
  }
  ++FPortBakis;
  std::string icerik;
  if (zemin::DosyaOku(zemin::SonaAyiracEkle(FProfil) + u"DevToolsActivePort", icerik)) {
    // Two lines: the port, and the browser target's path.
    size_t n = icerik.find('\n');
    int32_t port = 0;
    if (n != std::string::npos && zemin::OndalikCoz(Utf8den(icerik.substr(0, n)), port) && port > 0 &&
        port < 65536) {
      std::string yol = icerik.substr(n + 1);
      while (!yol.empty() && (yol.back() == '\n' || yol.back() == '\r')) yol.pop_back();
      if (!yol.empty() && yol[0] == '/') {
        FPortBekleniyor = false;
        Zamanla(FPortZamanlayici, PortAraligiMs, &TUzakTarayici::PortBekle, false);
        // The file names the browser's endpoint: connected at once, the version asked
        // over the connection (an HTTP request first costs a start-up a round trip
        // and a connection more).
        Baglan("ws://127.0.0.1:" + std::to_string(port) + yol);
        return;
      }
    }
  }
  if (FPortBakis > PortSuresi) {
    FPortBekleniyor = false;
    Zamanla(FPortZamanlayici, PortAraligiMs, &TUzakTarayici::PortBekle, false);
    Bitti(u"Uzak tarayici acilmadi: 20 saniyede DevTools portu gelmedi (" + FAyar.Program + u")", false);
  }
}

void TUzakTarayici::Uzaktan() {
  std::string host;
  uint16_t port = 0;
  AdresCoz(FAyar.Adres, host, port);
  GunlukYaz(u"uzak: baska makinedeki tarayiciya baglaniliyor: " + FAyar.Adres);
  SurumAl(host, port, "");
}

void TUzakTarayici::SurumAl(const std::string& AHost, uint16_t APort, const std::string& AYol) {
  std::weak_ptr<bool> canli = FCanli;
  zemin::HttpAl(AHost, APort, "/json/version", AgSuresiMs,
                [this, canli, AHost, APort, AYol](bool ABasarili, const std::string& AGovde) {
                  auto c = canli.lock();
                  if (!c || !*c || FDurum != TDurum::Basliyor) return;
                  std::string yol = AYol;
                  if (ABasarili) {
                    TJson j = TJson::parse(AGovde, nullptr, false);
                    if (j.is_object()) {
                      FSurum = Utf8den(j.value("Browser", std::string()));
                      // The path only: the host the answer names may be its own idea of itself.
                      std::string ws = j.value("webSocketDebuggerUrl", std::string());
                      size_t i = ws.find("/devtools/");
                      if (yol.empty() && i != std::string::npos) yol = ws.substr(i);
                    }
                  }
                  if (yol.empty()) {
                    Bitti(u"Uzak tarayiciya ulasilamadi: " + Utf8den(AHost) + u":" + zemin::Sayi(APort) +
                              u" (" + (ABasarili ? u"surum yanitinda adres yok" : Utf8den(AGovde)) + u")",
                          false);
                    return;
                  }
                  Baglan("ws://" + AHost + ":" + std::to_string(APort) + yol);
                });
}

void TUzakTarayici::Baglan(const std::string& AUrl) {
  FSoket = std::make_unique<zemin::TWebSoket>();
  FSoket->OnAcildi = [this] { Acildi(); };
  FSoket->OnMesaj = [this](const std::string& m) { Mesaj(m); };
  FSoket->OkuyucuAdimi = KareOnceCoz;
  FSoket->OnResimliMesaj = [this](const std::string& m, zemin::TResim& r) {
    FGelenResim = &r;
    Mesaj(m);
    FGelenResim = nullptr;
  };
  FSoket->OnKapandi = [this, AUrl](const std::u16string& n) {
    if (FDurum == TDurum::Bagli)
      Bitti(u"baglanti koptu (" + n + u")", true);
    else
      Bitti(u"Uzak tarayiciya baglanilamadi: " + Utf8den(AUrl) + u" (" + n + u")", false);
  };
  if (!FSoket->Baglan(AUrl, AgSuresiMs)) Bitti(u"Uzak tarayiciya baglanilamadi: " + Utf8den(AUrl), false);
}

void TUzakTarayici::Acildi() {
  FDurum = TDurum::Bagli;
  if (FSurum.empty() && FSurec) {
    Komut("Browser.getVersion", TJson::object(), "", 0, [this](const TJson& r, const std::string& hata) {
      if (!hata.empty()) return;  // the connection went first: the log says so
      FSurum = Utf8den(r.value("product", std::string()));
      GunlukYaz(u"uzak: baglandi: " + (FSurum.empty() ? u"?" : FSurum));
    });
  } else {
    GunlukYaz(u"uzak: baglandi: " + (FSurum.empty() ? u"?" : FSurum));
  }
  Komut("Target.setDiscoverTargets", {{"discover", true}}, "", 0);
  if (!FSurec) {
    KioskBaglandi();
    HerSekmeyeHazir();
    return;
  }
  // A browser of our own opened one page at its start: the first tab that needs a
  // page takes that one over, rather than cost the browser a renderer more. Opened
  // with an address, it may be anywhere on its way (still empty, redirected): it is
  // the one page of that browser nobody has attached to yet.
  FIlkAraniyor = true;
  Komut("Target.getTargets", TJson::object(), "", 0, [this](const TJson& r, const std::string&) {
    FIlkAraniyor = false;
    if (FDurum != TDurum::Bagli) return;
    for (const TJson& h : r.value("targetInfos", TJson::array()))
      if (h.value("type", "") == "page" && (!FIlkAdres.empty() || h.value("url", "") == "about:blank") &&
          !h.value("attached", false)) {
        FIlkSayfa = h.value("targetId", "");
        break;
      }
    KioskBaglandi();
    HerSekmeyeHazir();
  });
}

std::string TUzakTarayici::IlkSayfaAl(const std::u16string& AKab, const std::u16string& AAdres, bool& AYuklu) {
  AYuklu = false;
  if (FIlkSayfa.empty()) return {};
  if (FIlkAdres.empty()) {
    // The empty page is the common store's; a container's tab leaves it to the next.
    if (!AKab.empty()) return {};
    return std::exchange(FIlkSayfa, std::string());
  }
  std::string h = std::exchange(FIlkSayfa, std::string());
  if (AKab.empty() && AAdres == FIlkAdres) {
    AYuklu = true;
    return h;
  }
  // Nobody asked for it now: it goes before anyone sees it.
  Komut("Target.closeTarget", {{"targetId", h}}, "", 0);
  return {};
}

void TUzakTarayici::HerSekmeyeHazir() {
  std::vector<TUzakMotor*> kopya = FMotorlar;
  for (TUzakMotor* m : kopya)
    if (Motor(m->Kimlik()) == m) m->TarayiciHazir();
}

void TUzakTarayici::BaglamIste(const std::u16string& AKab, uint64_t ASahip, TBaglamYanit AYanit) {
  if (FDurum != TDurum::Bagli) {
    zemin::Application().Queue([AYanit] { AYanit("", "baglanti yok"); });
    return;
  }
  auto it = FBaglamlar.find(AKab);
  if (it != FBaglamlar.end()) {
    if (!it->second.Id.empty())
      AYanit(it->second.Id, "");
    else
      it->second.Bekleyenler.emplace_back(ASahip, std::move(AYanit));
    return;
  }
  const uint64_t sira = ++FBaglamSira;
  TBaglam& b = FBaglamlar[AKab];
  b.Sira = sira;
  b.Bekleyenler.emplace_back(ASahip, std::move(AYanit));
  // Gone with our connection, should the shell die without disposing it.
  Komut("Target.createBrowserContext", {{"disposeOnDetach", true}}, "", 0,
        [this, AKab, sira](const TJson& r, const std::string& hata) {
          const std::string id = r.value("browserContextId", std::string());
          auto it = FBaglamlar.find(AKab);
          if (it == FBaglamlar.end() || it->second.Sira != sira) {
            // Let go while the browser made it (its island closed meanwhile).
            if (!id.empty()) Komut("Target.disposeBrowserContext", {{"browserContextId", id}}, "", 0);
            return;
          }
          if (id.empty()) {
            std::vector<std::pair<uint64_t, TBaglamYanit>> bekleyen = std::move(it->second.Bekleyenler);
            FBaglamlar.erase(it);
            const std::string e = hata.empty() ? std::string("bos yanit") : hata;
            GunlukYaz(u"uzak: ayri cerez alani acilamadi: " + AKab + u" (" + Utf8den(e) + u")");
            for (auto& [sahip, yanit] : bekleyen)
              if (Motor(sahip)) yanit(id, e);
            return;
          }
          // The cookies kept of the store go in before its first page is made, so
          // that the first load already sends them.
          CerezKoy(AKab, id, [this, AKab, sira, id] {
            auto it = FBaglamlar.find(AKab);
            if (it == FBaglamlar.end() || it->second.Sira != sira) {
              Komut("Target.disposeBrowserContext", {{"browserContextId", id}}, "", 0);
              return;
            }
            std::vector<std::pair<uint64_t, TBaglamYanit>> bekleyen = std::move(it->second.Bekleyenler);
            it->second.Bekleyenler.clear();
            it->second.Id = id;
            GunlukYaz(u"uzak: ayri cerez alani acildi: " + AKab);
            for (auto& [sahip, yanit] : bekleyen)
              if (Motor(sahip)) yanit(id, "");
          });
        });
}

void TUzakTarayici::BaglamKapat(const std::u16string& AKab) {
  auto it = FBaglamlar.find(AKab);
  if (it == FBaglamlar.end()) return;
  const std::string id = it->second.Id;
  FBaglamlar.erase(it);  // one still being made is disposed when it comes
  if (id.empty()) return;
  GunlukYaz(u"uzak: ayri cerez alani kapatildi: " + AKab);
  // Its cookies once more, then its pages go with it.
  CerezIste(AKab, id, [this, id] { Komut("Target.disposeBrowserContext", {{"browserContextId", id}}, "", 0); });
}

std::string TUzakTarayici::BaglamId(const std::u16string& AKab) const {
  auto it = FBaglamlar.find(AKab);
  return it == FBaglamlar.end() ? std::string() : it->second.Id;
}

void TUzakTarayici::Bitti(const std::u16string& ANeden, bool AKoptu) {
  FDurum = AKoptu ? TDurum::Koptu : TDurum::Basarisiz;
  FHata = ANeden;
  FPortBekleniyor = false;
  Zamanla(FPortZamanlayici, PortAraligiMs, &TUzakTarayici::PortBekle, false);
  FIlkSayfa.clear();
  FIlkAdres.clear();  // a start anew opens an empty page: the tabs load their own
  FBaglamlar.clear();  // the contexts went with the browser; its tabs learn so below
  GunlukYaz(u"uzak: " + ANeden);
  if (FSoket) {
    // This may run inside the socket's own handler: it goes once that has returned.
    std::shared_ptr<zemin::TWebSoket> eski(FSoket.release());
    eski->Kapat();
    zemin::Application().Queue([eski] {});
  }
  if (FSurec) {
    FSurec->Bitir();
    FSurec.reset();
  }
  std::map<uint64_t, TBekleyen> bekleyen = std::move(FBekleyenler);
  FBekleyenler.clear();
  for (auto& [k, b] : bekleyen)
    if (b.Yanit && (b.Sahip == 0 || Motor(b.Sahip))) b.Yanit(TJson(), "baglanti yok");
  const std::u16string mesaj = AKoptu ? std::u16string(UzakKoptuMetni) : ANeden;
  std::vector<TUzakMotor*> kopya = FMotorlar;
  // A tab still before its first step is told by that step.
  for (TUzakMotor* m : kopya)
    if (Motor(m->Kimlik()) == m && m->FIlkAdim) m->TarayiciYok(mesaj);
}

void TUzakTarayici::Komut(const std::string& AYontem, TJson AParametre, const std::string& AOturum,
                          uint64_t ASahip, TYanit AYanit) {
  if (FDurum != TDurum::Bagli || !FSoket) {
    if (AYanit) zemin::Application().Queue([AYanit] { AYanit(TJson(), "baglanti yok"); });
    return;
  }
  const uint64_t id = ++FSonKimlik;
  if (AYontem == "Target.createTarget") ++FHedefYaratiliyor;
  TJson m = {{"id", id}, {"method", AYontem}, {"params", std::move(AParametre)}};
  if (!AOturum.empty()) m["sessionId"] = AOturum;
  FBekleyenler[id] = {AYontem, ASahip, std::move(AYanit), FTik + KomutSuresi};
  Zamanla(FZamanlayici, 100, &TUzakTarayici::Tik, true);
  FSoket->Gonder(m.dump());
}

void TUzakTarayici::Mesaj(const std::string& AMetin) {
  TJson j = TJson::parse(AMetin, nullptr, false);
  if (!j.is_object()) return;
  try {
    if (j.contains("id")) {
      auto it = FBekleyenler.find(j["id"].get<uint64_t>());
      if (it == FBekleyenler.end()) return;
      TBekleyen b = std::move(it->second);
      FBekleyenler.erase(it);
      std::string hata;
      if (j.contains("error")) hata = j["error"].value("message", std::string("hata"));
      const TJson sonuc = j.value("result", TJson::object());
      if (b.Yontem == "Target.createTarget") {
        --FHedefYaratiliyor;
        if (sonuc.contains("targetId") && KioskMu()) FKendiHedefler.push_back(sonuc.value("targetId", std::string()));
      }
      if (b.Sahip != 0 && !Motor(b.Sahip)) {
        // Its tab went while the browser made its page: the page goes too.
        if (b.Yontem == "Target.createTarget" && sonuc.contains("targetId"))
          Komut("Target.closeTarget", {{"targetId", sonuc["targetId"]}}, "", 0);
        return;
      }
      if (b.Yanit) b.Yanit(sonuc, hata);
      return;
    }
    const std::string yontem = j.value("method", std::string());
    const TJson p = j.value("params", TJson::object());
    const std::string oturum = j.value("sessionId", std::string());
    if (oturum.empty() && KioskOlay(yontem, p)) return;
    std::vector<TUzakMotor*> kopya = FMotorlar;
    for (TUzakMotor* m : kopya) {
      if (Motor(m->Kimlik()) != m) continue;
      if (oturum.empty())
        m->HedefOlay(yontem, p);
      else if (m->Oturum() == oturum)
        m->OturumOlay(yontem, p);
      else if (m->KioskAltOturumu(oturum))
        m->KioskOlay(oturum, yontem, p);
    }
  } catch (const nlohmann::json::exception& e) {
    GunlukYaz(u"uzak: anlasilmayan ileti: " + Utf8den(e.what()));
  }
}

void TUzakTarayici::Tik() {
  ++FTik;
  std::vector<std::pair<uint64_t, TBekleyen>> gecen;
  for (auto it = FBekleyenler.begin(); it != FBekleyenler.end();)
    if (it->second.Son < FTik) {
      gecen.emplace_back(it->first, std::move(it->second));
      it = FBekleyenler.erase(it);
    } else {
      ++it;
    }
  for (auto& [k, b] : gecen) {
    GunlukYaz(u"uzak: yanit gelmedi: " + Utf8den(b.Yontem));
    if (b.Sahip != 0) {
      if (TUzakMotor* m = Motor(b.Sahip)) m->DurumBildir(UzakYanitYokMetni);
    }
    if (b.Yanit && (b.Sahip == 0 || Motor(b.Sahip))) b.Yanit(TJson(), "zaman asimi");
  }
  bool bekleyen = !FBekleyenler.empty();
  std::vector<TUzakMotor*> kopya = FMotorlar;
  for (TUzakMotor* m : kopya)
    if (Motor(m->Kimlik()) == m) {
      m->KioskTik(FTik);
      bekleyen = bekleyen || m->KioskBekliyor();
    }
  // Idle with nothing awaited: no tick until the next command or kiosk popup.
  if (!bekleyen) Zamanla(FZamanlayici, 100, &TUzakTarayici::Tik, false);
}

void TUzakTarayici::Uyan() { Zamanla(FZamanlayici, 100, &TUzakTarayici::Tik, true); }

void TUzakTarayici::HepsineBak() {
  std::vector<TUzakMotor*> kopya = FMotorlar;
  for (TUzakMotor* m : kopya)
    if (Motor(m->Kimlik()) == m) m->Goz();
}

// --- base64 -----------------------------------------------------------------------------

bool Base64Coz(std::string_view AMetin, std::string& AVeri) {
  // A frame is 100 KiB or more of it, decoded for every frame: by table, into a
  // buffer sized once.
  static const auto tablo = [] {
    std::array<int8_t, 256> t;
    t.fill(-1);
    const char* harfler = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[uint8_t(harfler[i])] = int8_t(i);
    t['='] = t['\n'] = t['\r'] = -2;  // skipped
    return t;
  }();
  AVeri.resize(AMetin.size() / 4 * 3 + 3);
  size_t n = 0;
  uint32_t birikim = 0;
  int bit = 0;
  for (char c : AMetin) {
    const int v = tablo[uint8_t(c)];
    if (v < 0) {
      if (v == -2) continue;
      AVeri.clear();
      return false;
    }
    birikim = (birikim << 6) | uint32_t(v);
    bit += 6;
    if (bit >= 8) {
      bit -= 8;
      AVeri[n++] = char((birikim >> bit) & 0xFF);
    }
  }
  AVeri.resize(n);
  return true;
}

bool KareOnceCoz(std::string& AMetin, zemin::TResim& AResim) {
  // Only the browser's own top-level text: a page's strings inside a message are
  // escaped and nested, so they can never make its first bytes.
  static constexpr std::string_view bas = R"({"method":"Page.screencastFrame","params":{"data":")";
  if (AMetin.compare(0, bas.size(), bas) != 0) return false;
  const size_t son = AMetin.find('"', bas.size());
  if (son == std::string::npos) return false;
  std::string veri;
  if (!Base64Coz(std::string_view(AMetin).substr(bas.size(), son - bas.size()), veri) ||
      !zemin::ResimCoz(veri, AResim))
    return false;
  AMetin.erase(bas.size(), son - bas.size());
  return true;
}

std::string Base64Yaz(std::string_view AVeri) {
  static constexpr char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  r.reserve((AVeri.size() + 2) / 3 * 4);
  size_t i = 0;
  auto b = [&](size_t j) { return uint32_t(uint8_t(AVeri[j])); };
  for (; i + 2 < AVeri.size(); i += 3) {
    const uint32_t v = b(i) << 16 | b(i + 1) << 8 | b(i + 2);
    r += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
  }
  if (i + 1 == AVeri.size()) {
    const uint32_t v = b(i) << 16;
    r += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == AVeri.size()) {
    const uint32_t v = b(i) << 16 | b(i + 1) << 8;
    r += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return r;
}

void MotorUzakBirimBaslat() {
  MotorTuruEkle({.Yer = TMotorYeri::Uzak,
                 .Ad = u"motor_uzak",
                 .Kullanilabilir = UzakOlc,
                 .Yap = [] { return zemin::ArayuzYarat<IOrmalinMotor, TUzakMotor>(); },
                 .OnceHazirla = [](const std::u16string& AIlkAdres) { TUzakTarayici::Al().Baslat(AIlkAdres); },
                 .KabKapat =
                     [](const std::u16string& AKab) {
                       if (TUzakTarayici* t = TUzakTarayici::Varsa()) t->BaglamKapat(AKab);
                     },
                 .KabUnut = [](const std::u16string& AKab) {
                   if (TUzakTarayici* t = TUzakTarayici::Varsa())
                     t->BaglamUnut(AKab);
                   else if (const std::u16string d = TUzakTarayici::CerezDosyasi(AKab); !d.empty())
                     zemin::DosyaSil(d);
                 }});
  KioskTemizleyiciEkle(u"motor_uzak", UzakKioskSiteVerisiTemizle);
}

void MotorUzakBirimBitir() {
  KioskTemizleyiciCikar(u"motor_uzak");
  MotorTuruCikar(TMotorYeri::Uzak);
  TUzakTarayici::Birak();
  Bellek() = {};
}
