// The remote engine against the headless backend's scripted DevTools peer. A
// small fake browser (TSahte) answers the commands the engine sends the way the
// real one does (a target id, a session id, a history) and the tests send the
// events a page would raise; everything runs on the main thread, through the
// application's queue (test::Pompala).
#include "motor_uzak/uzak_motor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "ortak/ortak.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/arac/dosya_penceresi_sim.h"
#include "zemin/bellek/motor/uzak_sim.h"
#include "zemin/isletim/koruma.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
namespace sim = zemin::bellek;

namespace {

// The browser's side: answers every command, records what it was asked.
struct TSahte {
  std::vector<TJson> Alinan;
  int HedefSayac = 0;
  bool Sessiz = false;            // answers nothing
  std::string Tut;                // a method whose answers wait for Birak
  std::vector<TJson> Tutulanlar;  // its requests, unanswered
  std::map<std::string, std::function<TJson(const TJson&)>> Yanitlar;

  void Kur() {
    sim::UzakSimYanitlayiciAta([this](const std::string& m) { Al(m); });
  }
  void Al(const std::string& AMesaj) {
    TJson j = TJson::parse(AMesaj);
    Alinan.push_back(j);
    if (Sessiz) return;
    const std::string y = j["method"];
    if (y == Tut) {
      Tutulanlar.push_back(j);
      return;
    }
    Yanitla(j);
  }
  void Yanitla(const TJson& j) {
    const std::string y = j["method"];
    TJson r = TJson::object();
    if (y == "Target.createTarget")
      r = {{"targetId", "H" + std::to_string(++HedefSayac)}};
    else if (y == "Target.attachToTarget")
      r = {{"sessionId", "S" + j["params"]["targetId"].get<std::string>()}};
    else if (y == "Browser.getVersion")
      r = {{"product", "HeadlessChrome/156.0"}};
    if (auto it = Yanitlar.find(y); it != Yanitlar.end()) r = it->second(j);
    sim::UzakSimGonder(TJson{{"id", j["id"]}, {"result", r}}.dump());
  }
  // The held answers go now, as the browser has things at this moment.
  void Birak() {
    Tut.clear();
    for (const TJson& j : std::exchange(Tutulanlar, {})) Yanitla(j);
  }
  static void Olay(const std::string& AYontem, TJson AParametre, const std::string& AOturum = "") {
    TJson m = {{"method", AYontem}, {"params", std::move(AParametre)}};
    if (!AOturum.empty()) m["sessionId"] = AOturum;
    sim::UzakSimGonder(m.dump());
  }
  // The methods sent, in order: all, or those of one session ("" the browser's own),
  // leaving out the frame acknowledgements and history queries.
  std::vector<std::string> Yontemler(const char* AOturum = nullptr) const {
    std::vector<std::string> r;
    for (const TJson& j : Alinan) {
      const std::string y = j["method"];
      if (y == "Page.screencastFrameAck" || y == "Page.getNavigationHistory") continue;
      if (AOturum && j.value("sessionId", std::string()) != AOturum) continue;
      r.push_back(y);
    }
    return r;
  }
  // The parameters of the last command of that method (null when none was sent).
  TJson Son(const std::string& AYontem) const {
    for (auto it = Alinan.rbegin(); it != Alinan.rend(); ++it)
      if ((*it)["method"] == AYontem) return (*it)["params"];
    return nullptr;
  }
  int Sayi(const std::string& AYontem) const {
    return int(
        std::count_if(Alinan.begin(), Alinan.end(), [&](const TJson& j) { return j["method"] == AYontem; }));
  }
};

// A tab as the tab manager makes one: a panel in the form holding the engine.
struct TSekmeS {
  TPanel* Kap = nullptr;
  TMotorRef Motor;
  TUzakMotor* U = nullptr;
  test::TMotorKayitci Kayit;
};

// Binary PPM of one colour, as the headless backend decodes frames.
std::string Ppm(int AG, int AY, unsigned char r, unsigned char g, unsigned char b) {
  std::string s = "P6 " + std::to_string(AG) + " " + std::to_string(AY) + " 255\n";
  for (int i = 0; i < AG * AY; ++i) s += {char(r), char(g), char(b)};
  return s;
}

std::string Base64(const std::string& s) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  size_t i = 0;
  for (; i + 2 < s.size(); i += 3) {
    uint32_t v = uint8_t(s[i]) << 16 | uint8_t(s[i + 1]) << 8 | uint8_t(s[i + 2]);
    r += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
  }
  if (i + 1 == s.size()) {
    uint32_t v = uint8_t(s[i]) << 16;
    r += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == s.size()) {
    uint32_t v = uint8_t(s[i]) << 16 | uint8_t(s[i + 1]) << 8;
    r += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return r;
}

class UzakMotor : public ::testing::Test {
 public:
  // One program folder for the whole run: the data folder is chosen once per process.
  static inline test::TGeciciKlasor* Kok = nullptr;
  static void SetUpTestSuite() { Kok = new test::TGeciciKlasor; }
  static void TearDownTestSuite() {
    delete Kok;
    Kok = nullptr;
  }

  TSahte Tarayici;
  std::unique_ptr<TForm> Form;
  std::u16string Program;

  void SetUp() override {
    bellek::ProgramDosyasiAta(*Kok / u"zelva_ormalin");
    Program = *Kok / u"tarayici";
    test::Yaz(Program, "");
    Ini("uzak_program=" + test::U8(Program) + "\n");
    test::Yaz(test::U16(test::U8(GunlukYolu())), "");
    BirimleriBaslat();
    sim::UzakSimSifirla();
    Tarayici.Kur();
    sim::UzakSimHttpAta(
        "127.0.0.1:9222/json/version",
        R"({"Browser":"HeadlessChrome/156.0","webSocketDebuggerUrl":"ws://127.0.0.1:9222/x"})");
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 900, 700);
    Form->HandleNeeded();
    Form->Show();
  }

  void TearDown() override {
    bellek::EkranOlcegiAta(1);
    Sekmeler.clear();
    Form.reset();
    BirimleriBitir();
    sim::UzakSimSifirla();
    bellek::ProgramDosyasiAta(u"");
  }

  // The INI file's "motor" section (and any other text after it).
  void Ini(const std::string& AMotor, const std::string& ADiger = "") {
    test::Yaz(*Kok / u"zelva_ormalin.ini", "[motor]\n" + AMotor + ADiger);
  }

  std::vector<std::unique_ptr<TSekmeS>> Sekmeler;

  TSekmeS& Sekme(bool AGorunur = true) {
    auto s = std::make_unique<TSekmeS>();
    s->Kap = new TPanel(Form.get());
    s->Kap->SetParent(Form.get());
    s->Kap->SetBounds(0, 0, 640, 480);
    s->Kap->SetVisible(AGorunur);
    s->Motor = ArayuzYarat<IOrmalinMotor, TUzakMotor>();
    s->U = static_cast<TUzakMotor*>(s->Motor.get());
    s->Motor->Yerlestir(s->Kap);
    s->Kayit.Bagla(*s->Motor);
    Sekmeler.push_back(std::move(s));
    return *Sekmeler.back();
  }
  TSekmeS& HazirSekme(bool AGorunur = true) {
    TSekmeS& s = Sekme(AGorunur);
    EXPECT_TRUE(test::Pompala([&] { return s.U->Hazir(); }));
    return s;
  }
  // Lets every queued step and answer run, with some timer time.
  static void Bekle(unsigned AMs = 300) {
    unsigned n = 0;
    test::Pompala([&] { return (n += 10) >= AMs; });
  }
  static std::vector<std::string> UzakSatirlari() {
    std::vector<std::string> r;
    for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
      if (g.rfind("uzak: ", 0) == 0) r.push_back(g);
    return r;
  }
};

// --- Start-up, one browser for all tabs -----------------------------------------------------

TEST_F(UzakMotor, TheFirstPlacedTabStartsOneBrowserThatEveryTabShares) {
  TMotorRef yerlesmemis = ArayuzYarat<IOrmalinMotor, TUzakMotor>();
  yerlesmemis.reset();  // never placed: costs nothing
  Bekle();
  EXPECT_TRUE(sim::UzakSimSurecler().empty());

  TSekmeS& a = HazirSekme();
  TSekmeS& b = HazirSekme();
  ASSERT_EQ(sim::UzakSimSurecler().size(), 1u);
  const auto& p = sim::UzakSimSurecler()[0];
  EXPECT_EQ(p.Program, Program);
  EXPECT_EQ(p.Profil, VeriKlasoru() + u"uzak");
  const auto& par = p.Parametreler;
  for (const char16_t* bayrak : {u"--headless", u"--remote-debugging-port=0", u"--disable-popup-blocking"})
    EXPECT_NE(std::find(par.begin(), par.end(), bayrak), par.end()) << test::U8(bayrak);
  EXPECT_NE(std::find(par.begin(), par.end(), u"--user-data-dir=" + p.Profil), par.end());
  // No port of our own choosing, and never one open beyond the loopback address.
  for (const auto& s : par) EXPECT_EQ(s.find(u"--remote-debugging-address"), std::u16string::npos);

  EXPECT_EQ(sim::UzakSimBaglantilar(),
            (std::vector<std::string>{"ws://127.0.0.1:9222/devtools/browser/sim"}));
  EXPECT_NE(a.U->Hedef(), b.U->Hedef());
  EXPECT_NE(a.U->Oturum(), b.U->Oturum());
  EXPECT_EQ(test::U8(a.Motor->Ad()), "Uzak (HeadlessChrome/156.0)");
  EXPECT_EQ(UzakSatirlari(), (std::vector<std::string>{"uzak: tarayici baslatildi: " + test::U8(Program),
                                                       "uzak: baglandi: HeadlessChrome/156.0"}));
}

// The page is what the user waits for: its browser starts while the window is built.
TEST_F(UzakMotor, TheBrowserStartsAsTheFirstTabIsPlacedNotAfterTheWindowIsUp) {
  TSekmeS& s = Sekme();  // nothing queued has run yet
  EXPECT_EQ(sim::UzakSimSurecler().size(), 1u);
  ASSERT_TRUE(test::Pompala([&] { return s.U->Hazir(); }));
  EXPECT_EQ(sim::UzakSimSurecler().size(), 1u);
}

// Started at the program's start, before any tab: the first tab uses that browser
// and takes over its first page.
TEST_F(UzakMotor, ABrowserStartedAheadOfTheFirstTabIsTheOneItUses) {
  const TMotorTuru* tur = MotorTuru(TMotorYeri::Uzak);
  ASSERT_TRUE(tur && tur->OnceHazirla);
  Tarayici.Yanitlar["Target.getTargets"] = [](const TJson&) {
    return TJson{{"targetInfos", {{{"targetId", "B0"}, {"type", "page"}, {"url", "about:blank"}}}}};
  };
  tur->OnceHazirla(u"");
  EXPECT_EQ(sim::UzakSimSurecler().size(), 1u);
  Bekle();
  TSekmeS& s = HazirSekme();
  EXPECT_EQ(sim::UzakSimSurecler().size(), 1u);
  EXPECT_EQ(sim::UzakSimBaglantilar().size(), 1u);
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 0) << "the browser's first page is the tab's";
  EXPECT_EQ(s.U->Hedef(), "B0");
}

TEST_F(UzakMotor, TheFirstTabTakesOverTheEmptyPageTheBrowserOpenedAtItsStart) {
  Tarayici.Yanitlar["Target.getTargets"] = [](const TJson&) {
    return TJson{{"targetInfos",
                  {{{"targetId", "UI"}, {"type", "browser_ui"}, {"url", "chrome://omnibox/"}},
                   {{"targetId", "B0"}, {"type", "page"}, {"url", "about:blank"}, {"attached", false}}}}};
  };
  // Placed before the browser answers, and after: each waits for the answer.
  TSekmeS& a = Sekme();
  a.Motor->Git(u"http://a/");
  ASSERT_TRUE(test::Pompala([&] { return a.U->Hazir() && Tarayici.Sayi("Page.navigate") == 1; }));
  TSekmeS& b = HazirSekme();
  EXPECT_EQ(a.U->Hedef(), "B0");
  EXPECT_EQ(b.U->Hedef(), "H1");
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 1);
  EXPECT_EQ(Tarayici.Son("Target.attachToTarget")["targetId"], "H1");
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://a/");
}

namespace {
// A browser started at the program's start with the first tab's address: its one page,
// and the page's answer to whether it has loaded and where it is ("" not loaded).
void IlkSayfaliTarayici(TSahte& ATarayici, const std::string& AYuklenen, const std::string& AAcilan = "http://a/") {
  ATarayici.Yanitlar["Target.getTargets"] = [AAcilan](const TJson&) {
    return TJson{{"targetInfos", {{{"targetId", "B0"}, {"type", "page"}, {"url", AAcilan}, {"attached", false}}}}};
  };
  ATarayici.Yanitlar["Runtime.evaluate"] = [AYuklenen](const TJson& j) {
    if (j["params"].value("expression", "").find("readyState") == std::string::npos) return TJson::object();
    return TJson{{"result", {{"type", "string"}, {"value", AYuklenen}}}};
  };
  ATarayici.Yanitlar["Target.createBrowserContext"] = [](const TJson&) { return TJson{{"browserContextId", "C1"}}; };
}
}  // namespace

// The page loads while the browser starts and the window is built: the tab takes the
// loaded page over, its address and title reported as a navigation would, and its
// frames come without any navigation first.
TEST_F(UzakMotor, ABrowserStartedWithTheFirstTabsAddressHandsThatLoadedPageToTheTab) {
  IlkSayfaliTarayici(Tarayici, "http://a/");
  MotorTuru(TMotorYeri::Uzak)->OnceHazirla(u"http://a/");
  ASSERT_EQ(sim::UzakSimSurecler().size(), 1u);
  const auto& par = sim::UzakSimSurecler()[0].Parametreler;
  ASSERT_GE(par.size(), 2u);
  // After the end of the switches: an address can never read as one.
  EXPECT_EQ(std::vector(par.end() - 2, par.end()), (std::vector<std::u16string>{u"--", u"http://a/"}));
  TSekmeS& s = Sekme();
  s.Motor->Git(u"http://a/");
  ASSERT_TRUE(test::Pompala([&] { return s.U->Hazir() && Tarayici.Sayi("Page.getNavigationHistory") == 1; }));
  EXPECT_EQ(s.U->Hedef(), "B0");
  for (const char* y : {"Target.createTarget", "Target.closeTarget", "Page.navigate"}) EXPECT_EQ(Tarayici.Sayi(y), 0) << y;
  const auto oturum = Tarayici.Yontemler("SB0");
  ASSERT_GE(oturum.size(), 3u);
  EXPECT_EQ(std::vector(oturum.begin(), oturum.begin() + 3),
            (std::vector<std::string>{"Page.enable", "Emulation.setDeviceMetricsOverride", "Page.startScreencast"}))
      << "the stream starts ahead of the rest of the set-up";
  EXPECT_TRUE(s.U->YayinVar());
  EXPECT_EQ(s.Kayit.Olaylar, (std::vector<std::string>{"adres http://a/"}));
  EXPECT_EQ(test::U8(s.Motor->SuAnkiAdres()), "http://a/");
  // Nothing else was the first page's: the next tab gets a page of its own.
  TSekmeS& b = Sekme();
  b.Motor->Git(u"http://a/");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 1; }));
  EXPECT_EQ(b.U->Hedef(), "H1");
}

// Whenever the first page is not what the tab wants now, or not there yet, the tab goes
// the usual way, and the page nobody asked for goes before anyone sees it.
TEST_F(UzakMotor, TheFirstPageOpenedWithAnAddressIsLeftWhenItIsNotWhatTheTabWants) {
  struct TDurum {
    const char* Ad;
    std::u16string Baslangic;  // what the program's start hands the browser
    std::u16string Kab;        // the tab's store
    std::u16string Adres;      // what the tab loads ("" nothing)
    std::string Yuklenen;      // where the page says it is once loaded
    std::string IlkParametre;  // the browser's last argument
    int Kapatilan, Yaratilan;  // pages closed, made
    std::string Gidilen;       // the address navigated to ("" none)
  };
  const TDurum durumlar[] = {
      {"another address", u"http://a/", u"", u"http://b/", "http://a/", "http://a/", 1, 1, "http://b/"},
      {"nothing to load", u"http://a/", u"", u"", "http://a/", "http://a/", 1, 1, ""},
      {"a container's tab", u"http://a/", u"k", u"http://a/", "http://a/", "http://a/", 1, 1, "http://a/"},
      {"not loaded yet", u"http://a/", u"", u"http://a/", "", "http://a/", 0, 0, "http://a/"},
      {"a switch", u"--renderer-cmd-prefix=x", u"", u"http://a/", "http://a/", "about:blank", 0, 0, "http://a/"},
      {"another scheme", u"javascript:alert(1)", u"", u"http://a/", "http://a/", "about:blank", 0, 0, "http://a/"},
  };
  for (const TDurum& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    TearDown();
    Tarayici = TSahte();
    SetUp();
    IlkSayfaliTarayici(Tarayici, d.Yuklenen, d.IlkParametre);
    MotorTuru(TMotorYeri::Uzak)->OnceHazirla(d.Baslangic);
    ASSERT_EQ(sim::UzakSimSurecler().size(), 1u);
    EXPECT_EQ(test::U8(sim::UzakSimSurecler()[0].Parametreler.back()), d.IlkParametre);
    TSekmeS& s = Sekme();
    if (!d.Kab.empty()) s.U->KabAta(d.Kab);
    if (!d.Adres.empty()) s.Motor->Git(d.Adres);
    ASSERT_TRUE(test::Pompala([&] { return s.U->Hazir(); }));
    Bekle();
    EXPECT_EQ(Tarayici.Sayi("Target.closeTarget"), d.Kapatilan);
    if (d.Kapatilan) {
      EXPECT_EQ(Tarayici.Son("Target.closeTarget")["targetId"], "B0");
    }
    EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), d.Yaratilan);
    EXPECT_EQ(s.U->Hedef(), d.Yaratilan ? "H1" : "B0");
    EXPECT_EQ(Tarayici.Sayi("Page.navigate"), d.Gidilen.empty() ? 0 : 1);
    if (!d.Gidilen.empty()) {
      EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], d.Gidilen);
    }
  }
}

TEST_F(UzakMotor, AStalePortFileFromAnEarlierRunIsNeverTrustedAndTheWaitEnds) {
  KlasorleriOlustur(VeriKlasoru() + u"uzak");
  test::Yaz(VeriKlasoru() + u"uzak/DevToolsActivePort", "4444\n/devtools/browser/eski\n");
  sim::UzakSimPortDosyasiAta(std::nullopt);  // this browser never comes up
  TSekmeS& s = Sekme();
  s.Motor->Git(u"http://a/");
  EXPECT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }, std::chrono::seconds(20), 100));
  EXPECT_TRUE(sim::UzakSimBaglantilar().empty());
  ASSERT_EQ(s.Kayit.Olaylar.size(), 1u);
  EXPECT_EQ(s.Kayit.Olaylar[0].rfind("durum Uzak tarayici acilmadi", 0), 0u) << s.Kayit.Olaylar[0];
  EXPECT_EQ(test::U8(s.U->Sayfa()->Mesaj()), s.Kayit.Olaylar[0].substr(6));
  EXPECT_FALSE(sim::UzakSimSurecler()[0].Yasiyor);
}

TEST_F(UzakMotor, FailuresToStartOrReachTheBrowserSayWhyOnceAndAnotherTabAsksNoAgain) {
  struct {
    const char* Ad;
    std::function<void(UzakMotor&)> Kur;
    const char* Metin;
  } durumlar[] = {
      {"no browser", [](UzakMotor& t) { t.Ini("uzak_program=/yok/tarayici\n"); }, "Uzak tarayici yok: "},
      {"start fails", [](UzakMotor&) { sim::UzakSimBaslatmaHatasiAta(u"erisim reddedildi"); },
       "Uzak tarayici baslatilamadi: "},
      {"refused", [](UzakMotor&) { sim::UzakSimBaglantiReddetAta(true); }, "Uzak tarayiciya baglanilamadi: "},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    TearDown();
    SetUp();
    d.Kur(*this);
    TSekmeS& a = Sekme();
    EXPECT_TRUE(test::Pompala([&] { return !a.Kayit.Olaylar.empty(); }));
    ASSERT_EQ(a.Kayit.Olaylar.size(), 1u);
    EXPECT_EQ(a.Kayit.Olaylar[0].rfind(std::string("durum ") + d.Metin, 0), 0u) << a.Kayit.Olaylar[0];
    TSekmeS& b = Sekme();
    EXPECT_TRUE(test::Pompala([&] { return !b.Kayit.Olaylar.empty(); }));
    EXPECT_EQ(b.Kayit.Olaylar, a.Kayit.Olaylar);
    EXPECT_LE(sim::UzakSimSurecler().size(), 1u);
    const auto satirlar = UzakSatirlari();
    EXPECT_EQ(std::count_if(satirlar.begin(), satirlar.end(),
                            [&](const std::string& s) { return s.find(d.Metin) != std::string::npos; }),
              1);
  }
}

TEST_F(UzakMotor, AnAddressElsewhereIsReachedWithoutStartingABrowserAndTheLogSaysSo) {
  Ini("uzak_adres=10.0.0.7:9333\n");
  sim::UzakSimHttpAta(
      "10.0.0.7:9333/json/version",
      R"({"Browser":"Chrome/150","webSocketDebuggerUrl":"ws://localhost:9333/devtools/browser/u"})");
  TSekmeS& s = HazirSekme();
  EXPECT_TRUE(sim::UzakSimSurecler().empty());
  // The path from the answer, on the address the settings name.
  EXPECT_EQ(sim::UzakSimBaglantilar(), (std::vector<std::string>{"ws://10.0.0.7:9333/devtools/browser/u"}));
  EXPECT_EQ(UzakSatirlari()[0], "uzak: baska makinedeki tarayiciya baglaniliyor: 10.0.0.7:9333");
  // Its pages are not ours to take over.
  EXPECT_EQ(Tarayici.Sayi("Target.getTargets"), 0);
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 1);
  EXPECT_EQ(test::U8(s.Motor->Ad()), "Uzak (Chrome/150)");
}

TEST_F(UzakMotor, TheSettingsDecideWhetherTheKindIsUsable) {
  struct {
    const char* Ini;
    bool Kullanilabilir;
    const char* Not;
  } durumlar[] = {
      {"uzak=0\n", false, "uzak ayarla kapali ([motor] uzak=0)"},
      {"uzak_program=/yok\n", false,
       "uzak: tarayici bulunamadi (Edge, Chrome, Chromium; ini [motor] uzak_program)"},
      {"uzak=evet\nuzak_program=@\n", true, "uzak: @"},
      {"uzak_adres=sunucu:9222\n", true, "uzak: sunucu:9222 (baska makinedeki tarayici)"},
      {"uzak_adres=sunucu:0\nuzak_program=@\n", true, "uzak: @"},  // not an address: ignored
  };
  for (const auto& d : durumlar) {
    std::string ini = d.Ini;
    if (size_t i = ini.find('@'); i != std::string::npos) ini.replace(i, 1, test::U8(Program));
    Ini(ini);
    TAyarlar().Yaz();  // as the settings dialog saves: the files are read anew
    std::u16string not_;
    EXPECT_EQ(UzakOlc(not_), d.Kullanilabilir) << d.Ini;
    std::string beklenen = d.Not;
    if (size_t i = beklenen.find('@'); i != std::string::npos) beklenen.replace(i, 1, test::U8(Program));
    EXPECT_EQ(test::U8(not_), beklenen);
  }
}

TEST_F(UzakMotor, TheSettingsAreReadOncePerProcessAndAgainOnlyAfterTheSettingsAreSaved) {
  Ini("uzak=0\n");
  std::u16string not_;
  EXPECT_FALSE(UzakOlc(not_));
  // Every tab's choice asks; a file changed by hand since counts only from the next save.
  Ini("uzak_program=" + test::U8(Program) + "\n");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(UzakOlc(not_));
  EXPECT_EQ(test::U8(not_), "uzak ayarla kapali ([motor] uzak=0)");
  TAyarlar ayar;
  ayar.Oku();
  ayar.Yaz();
  EXPECT_TRUE(UzakOlc(not_));
  EXPECT_EQ(not_, u"uzak: " + Program);
  // One line per reading, none per choice.
  std::vector<std::string> olcumler;
  for (const auto& g : test::GunlukMetinleri(GunlukYolu()))
    if (g.rfind("uzak motoru olcumu: ", 0) == 0 || g.rfind("motor secimi: ", 0) == 0) olcumler.push_back(g);
  EXPECT_EQ(olcumler, (std::vector<std::string>{"uzak motoru olcumu: uzak ayarla kapali ([motor] uzak=0)",
                                                "uzak motoru olcumu: uzak: " + test::U8(Program)}));
}

// A restored session places every tab but shows and loads only the active one; the
// others wait, and each page costs the browser memory.
TEST_F(UzakMotor, OnlyATabLoadedOrShownAsksTheBrowserForAPageAndOnlyOnce) {
  TSekmeS& etkin = Sekme();
  etkin.Motor->Git(u"http://etkin/");
  TSekmeS& yuklenecek = Sekme(false);
  TSekmeS& gosterilecek = Sekme(false);
  TSekmeS& bekleyen = Sekme(false);
  ASSERT_TRUE(test::Pompala([&] { return etkin.U->Hazir() && Tarayici.Sayi("Page.navigate") == 1; }));
  Bekle();
  EXPECT_EQ(sim::UzakSimSurecler().size(), 1u);
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 1);
  for (TSekmeS* s : {&yuklenecek, &gosterilecek, &bekleyen}) {
    EXPECT_FALSE(s->U->Hazir());
    EXPECT_EQ(s->U->Hedef(), "");
  }

  yuklenecek.Motor->Git(u"http://sonra/");  // loaded while still hidden
  ASSERT_TRUE(test::Pompala([&] { return yuklenecek.U->Hazir() && Tarayici.Sayi("Page.navigate") == 2; }));
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://sonra/");
  EXPECT_FALSE(yuklenecek.U->YayinVar());

  etkin.Kap->Hide();
  gosterilecek.Kap->Show();  // shown with no address yet
  ASSERT_TRUE(test::Pompala([&] { return gosterilecek.U->Hazir() && gosterilecek.U->YayinVar(); }));
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 3);
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 2);
  EXPECT_FALSE(bekleyen.U->Hazir());

  // Hidden and shown again, or loading again, asks for no second page.
  gosterilecek.Kap->Hide();
  Bekle();
  gosterilecek.Kap->Show();
  yuklenecek.Motor->Git(u"http://yine/");
  etkin.Kap->Show();
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 3);
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 3);
  EXPECT_EQ(bekleyen.U->Hedef(), "");
}

// --- Pages ------------------------------------------------------------------------------------

TEST_F(UzakMotor, AnAddressGivenBeforeTheSessionIsLoadedOnceItIsSetUpTheLastOneWinning) {
  TSekmeS& s = Sekme();
  s.Motor->Git(u"http://ilk/");
  s.Motor->Git(u"http://son/");
  EXPECT_FALSE(s.U->Hazir());
  s.Motor->Geri();  // not ready: nothing
  EXPECT_FALSE(s.Motor->Bul(u"x"));
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 1; }));
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://son/");
  EXPECT_EQ(
      Tarayici.Yontemler(),
      (std::vector<std::string>{
          "Browser.getVersion",  // over the connection: the port file named its endpoint
          "Target.setDiscoverTargets", "Target.getTargets", "Target.createTarget", "Target.attachToTarget",
          "Page.enable", "Emulation.setFocusEmulationEnabled", "Runtime.enable", "Runtime.addBinding",
          "Page.addScriptToEvaluateOnNewDocument",  // what keeps a page awake
          // the select lists' and the context menu's bindings and scripts, downloads, the file chooser
          "Runtime.addBinding", "Page.addScriptToEvaluateOnNewDocument", "Runtime.evaluate",
          "Browser.setDownloadBehavior", "Fetch.enable", "Page.setInterceptFileChooserDialog", "Runtime.addBinding", "Page.addScriptToEvaluateOnNewDocument",
          "Runtime.evaluate",
          "Page.addScriptToEvaluateOnNewDocument", "Runtime.evaluate", "Emulation.setDeviceMetricsOverride",
          "Page.startScreencast", "Page.navigate"}));
  EXPECT_EQ(Tarayici.Son("Target.createTarget")["url"], "about:blank");
  EXPECT_EQ(Tarayici.Son("Target.attachToTarget")["flatten"], true);
}

TEST_F(UzakMotor, TheFirstLoadWaitsUntilThePageScriptThatReportsTitlesIsInPlace) {
  // The script reaches the renderer on its own way; a document made before it is
  // there would never report a title change.
  Tarayici.Tut = "Page.addScriptToEvaluateOnNewDocument";
  TSekmeS& s = Sekme();
  s.Motor->Git(u"http://ilk/");
  ASSERT_TRUE(test::Pompala([&] { return !Tarayici.Tutulanlar.empty(); }));
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 0);
  EXPECT_FALSE(s.U->Hazir());
  s.Motor->Git(u"http://son/");  // still waiting: kept, the last one wins
  Tarayici.Birak();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 1; }));
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://son/");
  EXPECT_TRUE(s.U->Hazir());
}

TEST_F(UzakMotor, AddressTitleAndLoadingComeFromTheMainFrameOnly) {
  TSekmeS& s = HazirSekme();
  const std::string o = s.U->Oturum(), h = s.U->Hedef();
  TSahte::Olay("Page.frameStartedLoading", {{"frameId", h}}, o);
  TSahte::Olay("Page.frameStartedLoading", {{"frameId", "ic"}}, o);
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", "ic"}, {"parentId", h}, {"url", "http://reklam/"}}}},
               o);
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", h}, {"url", "http://a/"}, {"urlFragment", "#b"}}}},
               o);
  // The target's title is its address; the page's own script names the title.
  TSahte::Olay("Target.targetInfoChanged",
               {{"targetInfo", {{"targetId", h}, {"title", "a/#b"}, {"url", "http://a/#b"}}}});
  TSahte::Olay("Runtime.bindingCalled", {{"name", "baskasi"}, {"payload", "Reklam"}}, o);
  TSahte::Olay("Runtime.bindingCalled", {{"name", "ormalinBaslik"}, {"payload", "Sayfa A"}}, o);
  TSahte::Olay("Runtime.bindingCalled", {{"name", "ormalinBaslik"}, {"payload", "Sayfa A"}}, o);
  TSahte::Olay("Page.frameStoppedLoading", {{"frameId", "ic"}}, o);
  TSahte::Olay("Page.frameStoppedLoading", {{"frameId", h}}, o);
  TSahte::Olay("Page.navigatedWithinDocument", {{"frameId", h}, {"url", "http://a/#c"}}, o);
  ASSERT_TRUE(test::Pompala([&] { return s.Kayit.Olaylar.size() >= 5; }));
  Bekle();
  EXPECT_EQ(s.Kayit.Olaylar, (std::vector<std::string>{"yukleme 1", "adres http://a/#b", "baslik Sayfa A",
                                                       "yukleme 0", "adres http://a/#c"}));
  EXPECT_EQ(test::U8(s.Motor->SuAnkiAdres()), "http://a/#c");
  EXPECT_EQ(test::U8(s.Motor->SuAnkiBaslik()), "Sayfa A");
}

TEST_F(UzakMotor, BackAndForwardFollowTheBrowsersHistory) {
  Tarayici.Yanitlar["Page.getNavigationHistory"] = [](const TJson&) {
    return TJson{{"currentIndex", 1}, {"entries", {{{"id", 11}}, {{"id", 12}}, {{"id", 13}}}}};
  };
  TSekmeS& s = HazirSekme();
  Bekle();
  EXPECT_TRUE(s.Motor->GeriGidebilir());
  EXPECT_TRUE(s.Motor->IleriGidebilir());
  s.Motor->Geri();
  s.Motor->Ileri();
  s.Motor->Yenile();
  s.Motor->Dur();
  Bekle();
  std::vector<int> girisler;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Page.navigateToHistoryEntry") girisler.push_back(j["params"]["entryId"]);
  EXPECT_EQ(girisler, (std::vector<int>{11, 13}));
  EXPECT_EQ(Tarayici.Sayi("Page.reload"), 1);
  EXPECT_EQ(Tarayici.Sayi("Page.stopLoading"), 1);

  Tarayici.Yanitlar["Page.getNavigationHistory"] = [](const TJson&) {
    return TJson{{"currentIndex", 0}, {"entries", {{{"id", 11}}}}};
  };
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", s.U->Hedef()}, {"url", "http://x/"}}}},
               s.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return !s.Motor->GeriGidebilir(); }));
  EXPECT_FALSE(s.Motor->IleriGidebilir());
  s.Motor->Geri();  // nowhere to go
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Page.navigateToHistoryEntry"), 2);
}

TEST_F(UzakMotor, BackOrForwardJustAfterANavigationGoesFromTheEntryTheBrowserIsOnNow) {
  // Two entries, on the second; then the page goes back, and the user asks for
  // forward before the history asked after that commit has come.
  TJson gecmis = {{"currentIndex", 1}, {"entries", {{{"id", 21}}, {{"id", 22}}}}};
  Tarayici.Yanitlar["Page.getNavigationHistory"] = [&](const TJson&) { return gecmis; };
  TSekmeS& s = HazirSekme();
  Bekle();
  ASSERT_TRUE(s.Motor->GeriGidebilir());
  Tarayici.Tut = "Page.getNavigationHistory";
  gecmis["currentIndex"] = 0;
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", s.U->Hedef()}, {"url", "http://bir/"}}}},
               s.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return s.Motor->SuAnkiAdres() == u"http://bir/"; }));
  s.Motor->Ileri();
  s.Motor->Geri();  // and back again: counted from where forward went
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Page.navigateToHistoryEntry"), 0);
  Tarayici.Yanitlar["Page.navigateToHistoryEntry"] = [&](const TJson& j) {
    gecmis["currentIndex"] = j["params"]["entryId"] == 22 ? 1 : 0;
    return TJson::object();
  };
  Tarayici.Birak();
  Bekle();
  std::vector<int> girisler;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Page.navigateToHistoryEntry") girisler.push_back(j["params"]["entryId"]);
  EXPECT_EQ(girisler, (std::vector<int>{22, 21}));
}

TEST_F(UzakMotor, AFailedLoadSaysWhyKeepsTheAddressAskedForAndAnAbortedOneSaysNothing) {
  TSekmeS& s = HazirSekme();
  Tarayici.Yanitlar["Page.navigate"] = [](const TJson& j) {
    const std::string u = j["params"]["url"];
    return TJson{
        {"frameId", "f"},
        {"errorText", u.starts_with("http://yok/") ? "net::ERR_NAME_NOT_RESOLVED" : "net::ERR_ABORTED"}};
  };
  s.Motor->Git(u"http://iptal/");
  s.Motor->Git(u"http://yok/");
  ASSERT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }));
  Bekle();
  EXPECT_EQ(s.Kayit.Olaylar,
            (std::vector<std::string>{"durum Sayfa yuklenemedi (net::ERR_NAME_NOT_RESOLVED): http://yok/"}));

  // The browser then shows its error page under an address of its own: the tab keeps
  // the one asked for, and Yenile asks for that one again.
  s.Kayit.Olaylar.clear();
  TSahte::Olay("Page.frameNavigated",
               {{"frame",
                 {{"id", s.U->Hedef()},
                  {"url", "chrome-error://chromewebdata/"},
                  {"unreachableUrl", "http://yok/#a"}}}},
               s.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }));
  EXPECT_EQ(s.Kayit.Olaylar, (std::vector<std::string>{"adres http://yok/#a"}));
  EXPECT_EQ(test::U8(s.Motor->SuAnkiAdres()), "http://yok/#a");
  s.Kayit.Olaylar.clear();
  s.Motor->Yenile();
  ASSERT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }));
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://yok/#a");
  EXPECT_EQ(Tarayici.Sayi("Page.reload"), 0);
  EXPECT_EQ(
      s.Kayit.Olaylar,
      (std::vector<std::string>{"durum Sayfa yuklenemedi (net::ERR_NAME_NOT_RESOLVED): http://yok/#a"}));

  // A page that loads afterwards is an ordinary one again: Yenile reloads it.
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", s.U->Hedef()}, {"url", "http://var/"}}}},
               s.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return s.Motor->SuAnkiAdres() == u"http://var/"; }));
  s.Motor->Yenile();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.reload") == 1; }));
}

// --- Frames: only the visible tab streams ----------------------------------------------------

TEST_F(UzakMotor, OnlyTheTabOnScreenStreamsFramesAtItsSizeAndTheyAreDrawn) {
  TSekmeS& gorunen = HazirSekme(true);
  TSekmeS& gizli = Sekme(false);
  gizli.Motor->Git(u"http://gizli/");  // a hidden tab has a page once it loads one
  ASSERT_TRUE(test::Pompala([&] { return gizli.U->Hazir(); }));
  Bekle();
  const std::string og = gorunen.U->Oturum(), oh = gizli.U->Oturum();
  EXPECT_EQ(Tarayici.Sayi("Page.startScreencast"), 1);
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Page.startScreencast") {
      EXPECT_EQ(j["sessionId"], og);
      EXPECT_EQ(j["params"]["maxWidth"], 640);
      EXPECT_EQ(j["params"]["maxHeight"], 480);
      EXPECT_EQ(j["params"]["format"], "jpeg");
    }
  TJson boyut = Tarayici.Son("Emulation.setDeviceMetricsOverride");
  EXPECT_EQ(boyut["width"], 640);
  EXPECT_EQ(boyut["height"], 480);

  TSahte::Olay("Page.screencastFrame", {{"data", Base64(Ppm(2, 1, 0x12, 0x34, 0x56))}, {"sessionId", 7}}, og);
  TSahte::Olay("Page.screencastFrame", {{"data", Base64(Ppm(1, 1, 1, 1, 1))}, {"sessionId", 8}}, oh);
  ASSERT_TRUE(test::Pompala([&] {
    return Tarayici.Sayi("Page.screencastFrameAck") == 2 && gorunen.U->Sayfa()->Resim().Genislik == 2;
  }));
  Bekle();
  EXPECT_EQ(gorunen.U->Sayfa()->Resim().Piksel, (std::vector<uint32_t>{0xFF123456, 0xFF123456}));
  EXPECT_EQ(gizli.U->Sayfa()->Resim().Genislik, 0);  // a late frame of a hidden tab is not drawn
  EXPECT_EQ(Tarayici.Son("Page.screencastFrameAck")["sessionId"], 8);

  // The user switches tabs.
  gorunen.Kap->Hide();
  gizli.Kap->Show();
  Bekle();
  EXPECT_EQ(Tarayici.Yontemler(og.c_str()).back(), "Page.stopScreencast");
  EXPECT_EQ(Tarayici.Yontemler(oh.c_str()).back(), "Page.startScreencast");
  EXPECT_FALSE(gorunen.U->YayinVar());
  EXPECT_TRUE(gizli.U->YayinVar());

  // A new size: the page is laid out again and the stream starts again at that size.
  gizli.Kap->SetBounds(0, 0, 500, 300);
  Bekle();
  EXPECT_EQ(Tarayici.Son("Emulation.setDeviceMetricsOverride")["width"], 500);
  EXPECT_EQ(Tarayici.Son("Page.startScreencast")["maxHeight"], 300);
  // Nothing more while nothing changes.
  const size_t n = Tarayici.Alinan.size();
  Bekle();
  EXPECT_EQ(Tarayici.Alinan.size(), n);
}

// Shown and idle, the engine keeps no timer: it follows the screen by its changes.
TEST_F(UzakMotor, AnIdlePageRunsNoTimerAndStillFollowsTheScreensScaleAndTheTabsVisibility) {
  TSekmeS& s = HazirSekme();
  s.Motor->Git(u"http://a/");
  Bekle();
  ASSERT_TRUE(s.U->YayinVar());
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u);

  // The window went to a screen of another scale.
  const int metrik = Tarayici.Sayi("Emulation.setDeviceMetricsOverride");
  bellek::EkranOlcegiAta(2);
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Emulation.setDeviceMetricsOverride"), metrik + 1);
  EXPECT_EQ(Tarayici.Son("Emulation.setDeviceMetricsOverride")["deviceScaleFactor"], 2);
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u);  // the answers came: nothing awaited

  // Hidden and shown again: the stream stops and starts with no frame in between.
  s.Kap->Hide();
  Bekle();
  EXPECT_FALSE(s.U->YayinVar());
  EXPECT_EQ(Tarayici.Yontemler(s.U->Oturum().c_str()).back(), "Page.stopScreencast");
  s.Kap->Show();
  Bekle();
  EXPECT_TRUE(s.U->YayinVar());
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u);
}

TEST_F(UzakMotor, FramesAreDecodedWhereTheyComeInAndThoseThatCannotBeGoTheUsualWayNewestOnly) {
  TSekmeS& s = HazirSekme();
  Bekle();
  // As the browser writes them: each decoded as it came in, none left for the decoder.
  size_t cozulen = sim::UzakSimCozulenKareler();
  for (int i = 1; i <= 3; ++i)
    TSahte::Olay("Page.screencastFrame",
                 {{"data", Base64(Ppm(1, 1, uint8_t(i), uint8_t(i), uint8_t(i)))}, {"sessionId", i}},
                 s.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return !s.U->Sayfa()->Resim().Piksel.empty(); }));
  Bekle();
  EXPECT_EQ(s.U->Sayfa()->Resim().Piksel, (std::vector<uint32_t>{0xFF030303}));
  EXPECT_EQ(s.U->OnceCozulenKare(), 3);
  EXPECT_EQ(sim::UzakSimCozulenKareler() - cozulen, 3u);
  EXPECT_EQ(Tarayici.Sayi("Page.screencastFrameAck"), 3);

  // Written otherwise (the data not first): the decoder takes only the newest of a burst.
  cozulen = sim::UzakSimCozulenKareler();
  for (int i = 4; i <= 6; ++i)
    sim::UzakSimGonder(R"({"method":"Page.screencastFrame","params":{"sessionId":)" + std::to_string(i) +
                       R"(,"data":")" + Base64(Ppm(1, 1, uint8_t(i), uint8_t(i), uint8_t(i))) +
                       R"("},"sessionId":")" + s.U->Oturum() + R"("})");
  ASSERT_TRUE(test::Pompala([&] { return s.U->Sayfa()->Resim().Piksel[0] == 0xFF060606; }));
  Bekle();
  EXPECT_EQ(s.U->OnceCozulenKare(), 3);
  EXPECT_EQ(sim::UzakSimCozulenKareler() - cozulen, 1u);
  EXPECT_EQ(Tarayici.Sayi("Page.screencastFrameAck"), 6);
}

TEST_F(UzakMotor, TheDetailedLogSaysWhenEachStreamStartsAndStopsAndNamesFramesForAHiddenTab) {
  Ini("uzak_program=" + test::U8(Program) + "\nuzak_ayrinti=1\n");
  TSekmeS& s = HazirSekme();
  s.Motor->Git(u"http://a/");
  Bekle();
  const std::string o = s.U->Oturum();
  for (int i = 0; i < 3; ++i)
    TSahte::Olay("Page.screencastFrame", {{"data", Base64(Ppm(1, 1, 9, 9, 9))}, {"sessionId", i}}, o);
  Bekle();
  s.Kap->Hide();
  Bekle();
  TSahte::Olay("Page.screencastFrame", {{"data", Base64(Ppm(1, 1, 7, 7, 7))}, {"sessionId", 9}}, o);
  Bekle();
  EXPECT_EQ(s.U->Sayfa()->Resim().Piksel, (std::vector<uint32_t>{0xFF090909}));  // not drawn
  const auto satirlar = UzakSatirlari();
  EXPECT_EQ(std::vector<std::string>(satirlar.end() - 3, satirlar.end()),
            (std::vector<std::string>{"uzak: yayin basladi: 640x480", "uzak: yayin durdu: 3 kare http://a/",
                                      "uzak: gizli sekmeye kare geldi: http://a/"}));
}

TEST_F(UzakMotor, ZoomLaysThePageOutOnFewerCssPixelsAndScalesInput) {
  TSekmeS& s = HazirSekme();
  Bekle();
  for (auto [verilen, beklenen] : {std::pair{200, 200}, {1000, 400}, {5, 25}, {100, 100}}) {
    s.Motor->Yakinlastir(verilen);
    EXPECT_EQ(s.Motor->YakinlastirmaYuzdesi(), beklenen);
  }
  s.Motor->Yakinlastir(200);
  Bekle();
  TJson b = Tarayici.Son("Emulation.setDeviceMetricsOverride");
  EXPECT_EQ(b["width"], 320);
  EXPECT_EQ(b["height"], 240);
  EXPECT_EQ(b["deviceScaleFactor"], 2.0);
  s.U->Fare(TFareTuru::Basildi, 100, 50, TFareDugme::Sol, 2, UzakShift);
  TJson f = Tarayici.Son("Input.dispatchMouseEvent");
  EXPECT_EQ(f["type"], "mousePressed");
  EXPECT_EQ(f["x"], 50.0);
  EXPECT_EQ(f["y"], 25.0);
  EXPECT_EQ(f["button"], "left");
  EXPECT_EQ(f["clickCount"], 2);
  EXPECT_EQ(f["modifiers"], UzakShift);
}

TEST_F(UzakMotor, TheScreensScaleGivesThePageSharpFramesAtThePanelsPixelsAlsoAfterAMove) {
  // The frame keeps one pixel per pixel of the control; the page is laid out on
  // as many fewer CSS pixels as the screen's scale and the zoom make together.
  struct {
    double Olcek;
    int Yakin;
    int Genislik, Yukseklik;
    double Carpan;
  } durumlar[] = {
      {1.5, 100, 427, 320, 1.5},
      {2, 100, 320, 240, 2},  // the window moved to another screen
      {2, 150, 213, 160, 3},
      {1, 100, 640, 480, 1},
  };
  TSekmeS& s = HazirSekme();
  Bekle();
  for (const auto& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.Olcek << " " << d.Yakin);
    const int yayin = Tarayici.Sayi("Page.startScreencast");
    bellek::EkranOlcegiAta(d.Olcek);
    s.Motor->Yakinlastir(d.Yakin);
    Bekle();
    TJson b = Tarayici.Son("Emulation.setDeviceMetricsOverride");
    EXPECT_EQ(b["width"], d.Genislik);
    EXPECT_EQ(b["height"], d.Yukseklik);
    EXPECT_EQ(b["deviceScaleFactor"], d.Carpan);
    EXPECT_EQ(Tarayici.Sayi("Page.startScreencast"), yayin + 1);  // the stream starts again at the new scale
    EXPECT_EQ(Tarayici.Son("Page.startScreencast")["maxWidth"], 640);
    EXPECT_EQ(Tarayici.Son("Page.startScreencast")["maxHeight"], 480);
    s.U->Fare(TFareTuru::Basildi, 300, 150, TFareDugme::Sol, 1, 0);
    EXPECT_EQ(Tarayici.Son("Input.dispatchMouseEvent")["x"], 300 / d.Carpan);
    EXPECT_EQ(Tarayici.Son("Input.dispatchMouseEvent")["y"], 150 / d.Carpan);
    // A notch scrolls the same distance on the screen at any zoom, as the browser's
    // own zoom does: fewer CSS pixels when they are drawn larger. The screen's scale
    // takes no part (the distance is in the shell's own units, as the browser's).
    s.U->Teker(300, 150, 0, 120, 0);
    EXPECT_DOUBLE_EQ(Tarayici.Son("Input.dispatchMouseEvent")["deltaY"].get<double>(), 120.0 * 100 / d.Yakin);
  }
}

TEST_F(UzakMotor, InputReachesThePageAsTheBrowserHearsItOnWindows) {
  TSekmeS& s = HazirSekme();
  const size_t once = Tarayici.Alinan.size();
  Tarayici.Sessiz = true;  // a move still on its way holds the next ones back
  s.U->Fare(TFareTuru::Hareket, 5, 5, TFareDugme::Yok, 0, 0);
  s.U->Fare(TFareTuru::Hareket, 7, 7, TFareDugme::Yok, 0, 0);
  s.U->Fare(TFareTuru::Hareket, 10, 20, TFareDugme::Yok, 0, 0);
  s.U->Fare(TFareTuru::Birakildi, 10, 20, TFareDugme::Sag, 1, 0);
  s.U->Teker(10, 20, 0, 120, UzakCtrl);
  s.U->Tus(TTusTuru::Basildi, 0x41, 0, 0);
  s.U->Tus(TTusTuru::Karakter, 0, u'\u00e7', 0);
  s.U->Tus(TTusTuru::Birakildi, 0x41, 0, 0);
  s.U->Tus(TTusTuru::Basildi, 0x0D, 0, 0);
  std::vector<std::string> r;
  for (size_t i = once; i < Tarayici.Alinan.size(); ++i) {
    const TJson& p = Tarayici.Alinan[i]["params"];
    if (Tarayici.Alinan[i]["method"].get<std::string>().rfind("Input.", 0) != 0) continue;
    EXPECT_EQ(Tarayici.Alinan[i]["sessionId"], s.U->Oturum());
    r.push_back(
        p["type"].get<std::string>() + " " +
        (p.contains("windowsVirtualKeyCode") ? std::to_string(p["windowsVirtualKeyCode"].get<int>()) : "") +
        (p.contains("text") ? p["text"].get<std::string>() : "") +
        (p.contains("button") ? p["button"].get<std::string>() : "") +
        (p.contains("deltaY") ? std::to_string(p["deltaY"].get<int>()) : "") +
        (p.contains("key") ? " " + p["key"].get<std::string>() : ""));
  }
  // The first move went at once; of the two after it only the newest, ahead of the release.
  EXPECT_EQ(r, (std::vector<std::string>{"mouseMoved none", "mouseMoved none", "mouseReleased right",
                                         "mouseWheel 120", "rawKeyDown 65", "char \xc3\xa7", "keyUp 65",
                                         "rawKeyDown 13 Enter"}));
}

TEST_F(UzakMotor, ThePageControlDrawsTheFrameOrTheMessageAndTurnsTheToolkitsEventsIntoInput) {
  TSekmeS& s = HazirSekme();
  TUzakSayfa* sayfa = s.U->Sayfa();
  EXPECT_EQ(sayfa->Parent(), s.Kap);
  EXPECT_EQ(sayfa->Align(), TAlign::alClient);
  TResim kare;
  kare.Genislik = 1;
  kare.Yukseklik = 1;
  kare.Piksel = {0xFF00FF00};
  sayfa->ResimAta(kare);
  EXPECT_FALSE(bellek::BoyamaBekliyor(sayfa));  // painted at once
  TKayitTuvali t;
  sayfa->Paint(t);
  ASSERT_EQ(t.Satirlar.size(), 1u);
  EXPECT_EQ(t.Satirlar[0].rfind("PikselCiz", 0), 0u) << t.Satirlar[0];
  sayfa->MesajAta(UzakCoktuMetni);
  t.Satirlar.clear();
  sayfa->Paint(t);
  ASSERT_EQ(t.Satirlar.size(), 2u);
  EXPECT_EQ(t.Satirlar[0].rfind("FillRect", 0), 0u);
  EXPECT_NE(t.Satirlar[1].find(test::U8(UzakCoktuMetni)), std::string::npos) << t.Satirlar[1];

  const size_t once = Tarayici.Alinan.size();
  auto olay = [&](TOlay o) { sayfa->YerelOlay(o); };
  olay({.Tur = TOlayTuru::FareBas, .X = 3, .Y = 4, .Shift = ssDouble | ssCtrl});
  olay({.Tur = TOlayTuru::Teker, .X = 3, .Y = 4, .Teker = 120});
  olay({.Tur = TOlayTuru::TusBas, .Tus = vkBack});
  olay({.Tur = TOlayTuru::Karakter, .Karakter = u'\b'});  // the key's own business
  olay({.Tur = TOlayTuru::Karakter, .Karakter = u'x'});
  std::vector<std::string> r;
  for (size_t i = once; i < Tarayici.Alinan.size(); ++i) {
    const TJson& j = Tarayici.Alinan[i];
    if (j["method"].get<std::string>().rfind("Input.", 0) == 0) r.push_back(j["params"].dump());
  }
  EXPECT_EQ(
      r,
      (std::vector<std::string>{
          R"({"button":"left","clickCount":2,"modifiers":2,"type":"mousePressed","x":3.0,"y":4.0})",
          R"({"deltaX":0.0,"deltaY":-120.0,"modifiers":0,"type":"mouseWheel","x":3.0,"y":4.0})",
          R"({"key":"Backspace","modifiers":0,"nativeVirtualKeyCode":8,"type":"rawKeyDown","windowsVirtualKeyCode":8})",
          R"({"modifiers":0,"text":"x","type":"char","unmodifiedText":"x"})"}));
}

TEST_F(UzakMotor, TheCursorAndTheStatusFollowWhatLiesUnderTheMouse) {
  TSekmeS& s = HazirSekme();
  std::string cevap = "pointer|http://bag/";
  Tarayici.Yanitlar["Runtime.evaluate"] = [&](const TJson&) {
    return TJson{{"result", {{"type", "string"}, {"value", cevap}}}};
  };
  s.U->Fare(TFareTuru::Hareket, 10, 10, TFareDugme::Yok, 0, 0);
  ASSERT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }));
  EXPECT_EQ(s.U->Sayfa()->Cursor, TCursor::crHandPoint);
  cevap = "text|";
  s.U->Fare(TFareTuru::Hareket, 20, 10, TFareDugme::Yok, 0, 0);
  ASSERT_TRUE(test::Pompala([&] { return s.U->Sayfa()->Cursor == TCursor::crIBeam; }));
  EXPECT_EQ(s.Kayit.Olaylar, (std::vector<std::string>{"durum http://bag/", "durum "}));
}

// --- New windows -------------------------------------------------------------------------------

TEST_F(UzakMotor, APopupIsTakenOverByTheNewTabsEngineWithoutLoadingItAgain) {
  TSekmeS& a = HazirSekme();
  Bekle();
  TSekmeS* yeni = nullptr;
  a.Motor->YeniPencereOlayAta([&](const std::u16string& u) {
    a.Kayit.Olaylar.push_back("yeni " + test::U8(u));
    yeni = &Sekme(false);
    return yeni->Motor;
  });
  // The address first, then the target (the other order is the next case).
  TSahte::Olay("Page.windowOpen", {{"url", "http://acilan/"}}, a.U->Oturum());
  TSahte::Olay("Target.targetCreated",
               {{"targetInfo", {{"targetId", "P1"}, {"type", "page"}, {"openerId", a.U->Hedef()}}}});
  ASSERT_TRUE(test::Pompala([&] { return yeni && yeni->U->Hazir(); }));
  EXPECT_EQ(a.Kayit.Olaylar, (std::vector<std::string>{"yeni http://acilan/"}));
  EXPECT_EQ(yeni->U->Hedef(), "P1");
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 1);  // only the first tab's
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 0);
  EXPECT_EQ(Tarayici.Sayi("Target.closeTarget"), 0);
  EXPECT_EQ(test::U8(yeni->Motor->SuAnkiAdres()), "http://acilan/");
}

TEST_F(UzakMotor, APopupNobodyTakesIsClosedAndOpensInTheRequestingTab) {
  TSekmeS& a = HazirSekme();
  Bekle();
  TSahte::Olay("Target.targetCreated",
               {{"targetInfo", {{"targetId", "P2"}, {"type", "page"}, {"openerId", a.U->Hedef()}}}});
  TSahte::Olay("Target.targetCreated",
               {{"targetInfo", {{"targetId", "P3"}, {"type", "page"}, {"openerId", "baskasi"}}}});
  TSahte::Olay("Page.windowOpen", {{"url", "http://burada/"}}, a.U->Oturum());
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 1; }));
  EXPECT_EQ(a.Kayit.Olaylar, (std::vector<std::string>{"yeni http://burada/"}));
  EXPECT_EQ(Tarayici.Son("Target.closeTarget")["targetId"], "P2");
  EXPECT_EQ(Tarayici.Sayi("Target.closeTarget"), 1);
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://burada/");
}

// --- Kiosk mode ------------------------------------------------------------------------------------

class UzakKiosk : public UzakMotor {
 public:
  void SetUp() override {
    KioskKur({u"okul.example"});
    UzakMotor::SetUp();
  }
  void TearDown() override {
    UzakMotor::TearDown();
    KioskBitir();
  }
  // The commands of one method sent on one session ("" the browser's own).
  std::vector<TJson> Gonderilen(const std::string& AYontem, const std::string& AOturum) const {
    std::vector<TJson> r;
    for (const TJson& j : Tarayici.Alinan)
      if (j["method"] == AYontem && j.value("sessionId", std::string()) == AOturum) r.push_back(j["params"]);
    return r;
  }
  static void Istek(const std::string& AOturum, const std::string& AId, const std::string& ACerceve,
                    const std::string& AUrl) {
    TSahte::Olay("Fetch.requestPaused",
                 {{"requestId", AId}, {"frameId", ACerceve}, {"request", {{"url", AUrl}}}}, AOturum);
  }
  static void Acilan(const std::string& AOturum, const std::string& AHedef, const std::string& AAcan,
                     const std::string& AUrl) {
    TSahte::Olay("Target.attachedToTarget",
                 {{"sessionId", AOturum},
                  {"targetInfo", {{"targetId", AHedef}, {"type", "page"}, {"openerId", AAcan}, {"url", AUrl}}},
                  {"waitingForDebugger", true}});
  }
};

TEST_F(UzakKiosk, EveryDocumentOfThePageAndItsFramesIsDecidedBeforeItsRequestLeaves) {
  TSekmeS& s = HazirSekme();
  Bekle();
  const std::string o = s.U->Oturum(), h = s.U->Hedef();
  ASSERT_EQ(Gonderilen("Fetch.enable", o).size(), 1u);
  const TJson desenler = Gonderilen("Fetch.enable", o)[0]["patterns"];
  for (const TJson& d : desenler) {
    EXPECT_EQ(d["resourceType"], "Document");
    EXPECT_FALSE(d.contains("frameId")) << "every frame, not only the main one";
  }
  ASSERT_EQ(Gonderilen("Target.setAutoAttach", o).size(), 1u);
  EXPECT_EQ(Gonderilen("Target.setAutoAttach", o)[0]["waitForDebuggerOnStart"], true);
  // The browser holds every new page, and refuses downloads.
  ASSERT_EQ(Gonderilen("Target.setAutoAttach", "").size(), 1u);
  EXPECT_EQ(Gonderilen("Target.setAutoAttach", "")[0]["waitForDebuggerOnStart"], true);
  EXPECT_EQ(Tarayici.Son("Browser.setDownloadBehavior")["behavior"], "deny");

  Istek(o, "1", h, "http://okul.example/ders");
  Istek(o, "2", h, "http://disari.example/?okul.example");
  Istek(o, "3", "ic", "http://reklam.example/");  // a frame of the page's own process
  Istek(o, "4", "ic", "https://www.okul.example/cerceve");
  Istek(o, "5", h, "http://okul.example@disari.example/");
  ASSERT_TRUE(test::Pompala([&] {
    return Gonderilen("Fetch.continueRequest", o).size() + Gonderilen("Fetch.fulfillRequest", o).size() == 5;
  }));
  std::vector<std::string> gecen, kesilen;
  for (const TJson& p : Gonderilen("Fetch.continueRequest", o)) gecen.push_back(p["requestId"]);
  // Answered with no content: the page stays as it is, and nothing went out.
  for (const TJson& p : Gonderilen("Fetch.fulfillRequest", o)) {
    kesilen.push_back(p["requestId"]);
    EXPECT_EQ(p["responseCode"], 204);
  }
  EXPECT_EQ(gecen, (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(kesilen, (std::vector<std::string>{"2", "3", "5"}));
  // Only a refused page says so; a refused frame is cut quietly.
  EXPECT_EQ(s.Kayit.Olaylar,
            (std::vector<std::string>{"durum Politika: bu adrese izin yok - http://disari.example/?okul.example",
                                      "durum Politika: bu adrese izin yok - http://okul.example@disari.example/"}));

  // A frame in a process of its own is watched before it may go on, and its own
  // documents are decided the same way.
  TSahte::Olay("Target.attachedToTarget",
               {{"sessionId", "C1"},
                {"targetInfo", {{"targetId", "F1"}, {"type", "iframe"}, {"url", ""}}},
                {"waitingForDebugger", true}},
               o);
  ASSERT_TRUE(test::Pompala([&] { return !Gonderilen("Runtime.runIfWaitingForDebugger", "C1").empty(); }));
  std::vector<std::string> cerceve;
  for (const TJson& j : Tarayici.Alinan)
    if (j.value("sessionId", std::string()) == "C1") cerceve.push_back(j["method"]);
  ASSERT_GE(cerceve.size(), 3u);
  EXPECT_EQ(cerceve.front(), "Fetch.enable");
  EXPECT_EQ(cerceve.back(), "Runtime.runIfWaitingForDebugger");
  // The answer of an allowed document comes back whole with the kiosk's content
  // rule: no frame of the page's own data: text, which no request would show.
  Tarayici.Yanitlar["Fetch.getResponseBody"] = [](const TJson&) {
    return TJson{{"body", "<p>ders</p>"}, {"base64Encoded", false}};
  };
  TSahte::Olay("Fetch.requestPaused",
               {{"requestId", "8"}, {"frameId", h}, {"request", {{"url", "http://okul.example/ders"}}},
                {"responseStatusCode", 200},
                {"responseHeaders", {{{"name", "Content-Type"}, {"value", "text/html"}}}}},
               o);
  ASSERT_TRUE(test::Pompala([&] { return Gonderilen("Fetch.fulfillRequest", o).back()["requestId"] == "8"; }));
  const TJson yanit = Gonderilen("Fetch.fulfillRequest", o).back();
  EXPECT_EQ(yanit["requestId"], "8");
  EXPECT_EQ(yanit["responseCode"], 200);
  EXPECT_EQ(yanit["body"], Base64("<p>ders</p>"));
  EXPECT_EQ(yanit["responseHeaders"].dump(),
            R"([{"name":"Content-Type","value":"text/html"},)"
            R"({"name":"Content-Security-Policy","value":"frame-src http: https:; object-src http: https:"}])");
  Istek("C1", "6", "F1", "http://disari.example/");
  Istek("C1", "7", "F1", "data:text/html,<h1>x</h1>");
  ASSERT_TRUE(test::Pompala([&] { return Gonderilen("Fetch.fulfillRequest", "C1").size() == 2; }));
  EXPECT_TRUE(Gonderilen("Fetch.continueRequest", "C1").empty());
}

TEST_F(UzakKiosk, APopupMakesNoRequestIsDecidedAndClosedAndAnAllowedOneOpensInTheTab) {
  TSekmeS& s = HazirSekme();
  Bekle();
  const std::string o = s.U->Oturum(), h = s.U->Hedef();
  const int gezinme = Tarayici.Sayi("Page.navigate");
  // Refused, its address known at once (a middle click, a link opened apart).
  Acilan("A1", "P1", h, "http://disari.example/form");
  // Refused, its address from the opener's windowOpen (window.open, target=_blank, a form).
  Acilan("A2", "P2", h, "");
  TSahte::Olay("Page.windowOpen", {{"url", "http://disari.example/pencere"}}, o);
  // A page of its own text.
  TSahte::Olay("Page.windowOpen", {{"url", "data:text/html,<h1>sahte</h1>"}}, o);
  Acilan("A3", "P3", h, "");
  // Allowed: it opens in the tab itself.
  Acilan("A4", "P4", h, "http://okul.example/izinli");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Target.closeTarget") == 4; }));
  Bekle();
  std::vector<std::string> kapanan;
  for (const TJson& p : Gonderilen("Target.closeTarget", "")) kapanan.push_back(p["targetId"]);
  EXPECT_EQ(kapanan, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
  // Each runs on (it holds its opener's process) only once every request of its
  // own is held; what it then asks for is refused.
  for (const char* a : {"A1", "A2", "A3", "A4"}) {
    std::vector<std::string> komutlar;
    for (const TJson& j : Tarayici.Alinan)
      if (j.value("sessionId", std::string()) == a) komutlar.push_back(j["method"]);
    ASSERT_GE(komutlar.size(), 2u) << a;
    EXPECT_EQ(komutlar[0], "Fetch.enable") << a;
    EXPECT_EQ(komutlar[1], "Runtime.runIfWaitingForDebugger") << a;
    const TJson desen = Gonderilen("Fetch.enable", a)[0]["patterns"];
    EXPECT_EQ(desen.dump(), R"([{"urlPattern":"*"}])") << a << ": every request, not only documents";
  }

  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), gezinme + 1);
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://okul.example/izinli");
  EXPECT_EQ(s.Kayit.Olaylar,
            (std::vector<std::string>{"durum Politika: bu adrese izin yok - http://disari.example/form",
                                      "durum Politika: bu adrese izin yok - http://disari.example/pencere",
                                      "durum Politika: bu adrese izin yok - data:text/html,<h1>sahte</h1>",
                                      "yeni http://okul.example/izinli"}));

  // One that never says where it goes is closed unrun; one of a page no tab shows
  // at once; the shell's own pages go on.
  Acilan("A5", "P5", h, "");
  // What its opener writes into it asks for nothing.
  TSahte::Olay("Fetch.requestPaused",
               {{"requestId", "r1"}, {"resourceType", "Image"}, {"request", {{"url", "http://disari.example/i"}}}},
               "A5");
  ASSERT_TRUE(test::Pompala([&] { return !Gonderilen("Fetch.failRequest", "A5").empty(); }));
  EXPECT_TRUE(Gonderilen("Fetch.continueRequest", "A5").empty());
  Acilan("A6", "P6", "baskasi", "http://okul.example/");
  TSahte::Olay("Target.attachedToTarget",
               {{"sessionId", "A7"}, {"targetInfo", {{"targetId", h}, {"type", "page"}, {"url", "about:blank"}}},
                {"waitingForDebugger", true}});
  // A middle click's page names no opener: it is the tab's on screen.
  Acilan("A8", "P8", "", "http://disari.example/orta");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Target.closeTarget") == 7; }));
  EXPECT_EQ(s.Kayit.Olaylar.back(), "durum Politika: bu adrese izin yok - http://disari.example/orta");
  EXPECT_EQ(Gonderilen("Fetch.enable", "A8").size(), 1u);
  std::vector<std::string> sonKapanan;
  for (const TJson& p : Gonderilen("Target.closeTarget", "")) sonKapanan.push_back(p["targetId"]);
  EXPECT_EQ(std::vector<std::string>(sonKapanan.begin() + 4, sonKapanan.end()),
            (std::vector<std::string>{"P6", "P8", "P5"}));
  for (const char* a : {"A5", "A6"}) {
    ASSERT_EQ(Gonderilen("Fetch.enable", a).size(), 1u) << a;
    EXPECT_EQ(Gonderilen("Fetch.enable", a)[0]["patterns"].dump(), R"([{"urlPattern":"*"}])") << a;
  }
  EXPECT_EQ(Gonderilen("Runtime.runIfWaitingForDebugger", "A7").size(), 1u);
  // The browser reports a tab's own attach too, running: that session stays.
  TSahte::Olay("Target.attachedToTarget",
               {{"sessionId", o}, {"targetInfo", {{"targetId", h}, {"type", "page"}, {"url", "about:blank"}}},
                {"waitingForDebugger", false}});
  Bekle();
  for (const TJson& p : Gonderilen("Target.detachFromTarget", "")) EXPECT_NE(p["sessionId"], o);
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), gezinme + 1);
}

TEST_F(UzakKiosk, NoShortcutPrintDownloadOrFileChooserOfTheEngineActsAndALostPageComesBack) {
  TSekmeS& s = HazirSekme();
  s.Motor->Git(u"http://okul.example/ana");
  Bekle();
  const std::string o = s.U->Oturum();
  auto tuslar = [&] {
    std::vector<std::string> r;
    for (const TJson& p : Gonderilen("Input.dispatchKeyEvent", o))
      r.push_back(p.value("type", std::string()) + " " +
                  (p.contains("text") ? p["text"].get<std::string>()
                                      : std::to_string(p.value("windowsVirtualKeyCode", 0)) + "/" +
                                            std::to_string(p.value("modifiers", 0))));
    return r;
  };
  struct {
    uint32_t Vk, Mod;
  } engelli[] = {{'T', UzakCtrl}, {'N', UzakCtrl}, {'W', UzakCtrl}, {'T', UzakCtrl | UzakShift},
                 {'H', UzakCtrl}, {'P', UzakCtrl}, {'S', UzakCtrl}, {'U', UzakCtrl},
                 {'F', UzakCtrl}, {'I', UzakCtrl | UzakShift}, {0x7B, 0}, {0x25, UzakAlt},
                 {0x27, UzakAlt}, {0xA6, 0}, {0xBB, UzakCtrl}, {'0', UzakCtrl}, {0x73, UzakAlt}};
  for (const auto& k : engelli) {
    s.U->Tus(TTusTuru::Basildi, k.Vk, 0, k.Mod);
    s.U->Tus(TTusTuru::Birakildi, k.Vk, 0, k.Mod);
  }
  // A click with a modifier is a plain click; the middle button does nothing.
  s.U->Fare(TFareTuru::Basildi, 10, 10, TFareDugme::Orta, 1, 0);
  s.U->Fare(TFareTuru::Birakildi, 10, 10, TFareDugme::Orta, 1, 0);
  s.U->Fare(TFareTuru::Basildi, 10, 10, TFareDugme::Sol, 1, UzakCtrl | UzakShift | UzakAlt);
  Bekle();
  ASSERT_EQ(Gonderilen("Input.dispatchMouseEvent", o).size(), 1u);
  EXPECT_EQ(Gonderilen("Input.dispatchMouseEvent", o)[0]["button"], "left");
  EXPECT_EQ(Gonderilen("Input.dispatchMouseEvent", o)[0]["modifiers"], 0);
  s.U->Tus(TTusTuru::Basildi, 'C', 0, UzakCtrl);  // the page's own editing keys go on
  s.U->Tus(TTusTuru::Basildi, 0x25, 0, 0);
  s.U->Tus(TTusTuru::Karakter, 0, u'a', 0);
  Bekle();
  EXPECT_EQ(tuslar(), (std::vector<std::string>{"rawKeyDown 67/2", "rawKeyDown 37/0", "char a"}));

  s.Motor->Yazdir();
  bool baskiYok = false;
  for (const TJson& p : Gonderilen("Page.addScriptToEvaluateOnNewDocument", o))
    baskiYok |= p.value("source", std::string()).find("window.print=function(){}") != std::string::npos;
  EXPECT_TRUE(baskiYok) << "the page's print does nothing";
  TSahte::Olay("Browser.downloadWillBegin",
               {{"frameId", s.U->Hedef()}, {"guid", "G1"}, {"url", "http://okul.example/dosya.zip"}});
  TSahte::Olay("Page.fileChooserOpened", {{"frameId", s.U->Hedef()}, {"mode", "selectSingle"}}, o);
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Browser.cancelDownload") == 1; }));
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Page.printToPDF"), 0);
  EXPECT_EQ(Tarayici.Son("Page.setInterceptFileChooserDialog")["enabled"], true);
  EXPECT_EQ(Tarayici.Son("Browser.cancelDownload")["guid"], "G1");
  EXPECT_EQ(s.Kayit.Olaylar.back(), "durum Kiosk: indirme engellendi");

  // The engine loses the page (a shortcut of its own closed it): the tab's address comes back.
  const int yeni = Tarayici.Sayi("Target.createTarget");
  TSahte::Olay("Target.targetDestroyed", {{"targetId", s.U->Hedef()}});
  ASSERT_TRUE(test::Pompala([&] { return s.U->Hazir() && Tarayici.Sayi("Target.createTarget") == yeni + 1; }));
  ASSERT_TRUE(test::Pompala([&] { return !Gonderilen("Page.navigate", s.U->Oturum()).empty(); }));
  EXPECT_EQ(Gonderilen("Page.navigate", s.U->Oturum())[0]["url"], "http://okul.example/ana");
}

TEST_F(UzakKiosk, StartingOverForgetsTheCookiesAndTheStorageOfEveryOriginTheVisitorsPagesCameFrom) {
  TSekmeS& s = HazirSekme();
  Bekle();
  const std::string o = s.U->Oturum(), h = s.U->Hedef();
  Istek(o, "1", h, "http://okul.example/ders?x=1");
  Istek(o, "2", "ic", "https://www.okul.example:8443/cerceve");
  Istek(o, "3", h, "http://okul.example/baska");
  Istek(o, "4", h, "http://disari.example/");  // refused: nothing of it was stored
  ASSERT_TRUE(test::Pompala([&] { return Gonderilen("Fetch.continueRequest", o).size() == 3; }));
  bool bitti = false;
  Tarayici.Tut = "Storage.clearDataForOrigin";
  KioskSiteVerisiTemizle([&] { bitti = true; });
  Bekle();
  EXPECT_FALSE(bitti) << "done only once the browser has answered";
  Tarayici.Birak();
  ASSERT_TRUE(test::Pompala([&] { return bitti; }));
  EXPECT_EQ(Gonderilen("Storage.clearCookies", "").size(), 1u);
  std::vector<std::string> kokenler;
  for (const TJson& p : Gonderilen("Storage.clearDataForOrigin", "")) {
    kokenler.push_back(p["origin"]);
    EXPECT_EQ(p["storageTypes"], "all");
  }
  EXPECT_EQ(kokenler, (std::vector<std::string>{"http://okul.example", "https://www.okul.example:8443"}));
  KioskSiteVerisiTemizle();  // the next visitor's origins only
  Bekle();
  EXPECT_EQ(Gonderilen("Storage.clearDataForOrigin", "").size(), 2u);
}

TEST_F(UzakKiosk, EachRunHasAProfileOfItsOwnOutsideTheDataFolderThatGoesAtTheEnd) {
  HazirSekme();
  ASSERT_EQ(sim::UzakSimSurecler().size(), 1u);
  const std::u16string profil = sim::UzakSimSurecler()[0].Profil;
  EXPECT_EQ(profil.find(VeriKlasoru()), std::u16string::npos) << test::U8(profil);
  EXPECT_NE(profil.find(u"ormalin_kiosk_"), std::u16string::npos) << test::U8(profil);
  ASSERT_TRUE(KlasorVarMi(profil));
  test::Yaz(profil + u"/Local Storage", "ziyaretci");
  TUzakTarayici::Birak();
  EXPECT_FALSE(KlasorVarMi(profil));
  EXPECT_FALSE(KlasorVarMi(VeriKlasoru() + u"uzak"));
}

// --- Failures -------------------------------------------------------------------------------------

TEST_F(UzakMotor, ALostConnectionTellsEveryTabAndYenileStartsTheBrowserAgain) {
  TSekmeS& a = HazirSekme();
  TSekmeS& b = Sekme(false);
  a.Motor->Git(u"http://a/");
  b.Motor->Git(u"http://b/");
  ASSERT_TRUE(test::Pompala([&] { return b.U->Hazir() && Tarayici.Sayi("Page.navigate") == 2; }));
  Bekle();
  sim::UzakSimKopar(u"kapandi");
  ASSERT_TRUE(test::Pompala([&] { return !a.U->Hazir() && !b.U->Hazir(); }));
  const std::string koptu = "durum " + test::U8(UzakKoptuMetni);
  EXPECT_EQ(a.Kayit.Olaylar.back(), koptu);
  EXPECT_EQ(b.Kayit.Olaylar.back(), koptu);
  EXPECT_EQ(a.U->Sayfa()->Mesaj(), UzakKoptuMetni);
  a.Motor->Geri();  // nothing to do it with: nothing happens
  EXPECT_EQ(UzakSatirlari().back(), "uzak: baglanti koptu (kapandi)");

  a.Motor->Yenile();
  ASSERT_TRUE(test::Pompala([&] { return a.U->Hazir() && b.U->Hazir(); }));
  EXPECT_EQ(sim::UzakSimSurecler().size(), 2u);
  EXPECT_FALSE(sim::UzakSimSurecler()[0].Yasiyor);
  EXPECT_EQ(a.U->Sayfa()->Mesaj(), u"");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 4; }));
  // Each tab loads the page it showed.
  std::vector<std::string> yeniden;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Page.navigate" && j["sessionId"] != "SH1" && j["sessionId"] != "SH2")
      yeniden.push_back(j["sessionId"].get<std::string>() + " " + j["params"]["url"].get<std::string>());
  std::sort(yeniden.begin(), yeniden.end());
  EXPECT_EQ(yeniden,
            (std::vector<std::string>{"S" + a.U->Hedef() + " http://a/", "S" + b.U->Hedef() + " http://b/"}));
}

TEST_F(UzakMotor, ACrashedPageShowsAMessageAndYenileLoadsItAgain) {
  TSekmeS& s = HazirSekme();
  s.Motor->Git(u"http://a/");
  TSahte::Olay("Page.frameStartedLoading", {{"frameId", s.U->Hedef()}}, s.U->Oturum());
  TSahte::Olay("Target.targetCrashed",
               {{"targetId", s.U->Hedef()}, {"status", "crashed"}, {"errorCode", 11}});
  TSahte::Olay("Target.targetCrashed",
               {{"targetId", s.U->Hedef()}, {"status", "crashed"}, {"errorCode", 11}});
  ASSERT_TRUE(test::Pompala([&] { return s.U->Sayfa()->Mesaj() == UzakCoktuMetni; }));
  Bekle();
  EXPECT_EQ(s.Kayit.Olaylar,
            (std::vector<std::string>{"yukleme 1", "yukleme 0", "durum " + test::U8(UzakCoktuMetni)}));
  EXPECT_EQ(UzakSatirlari().back(), "uzak: sayfa coktu (crashed): http://a/");
  s.Motor->Yenile();
  EXPECT_EQ(s.U->Sayfa()->Mesaj(), u"");
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 2);
  EXPECT_EQ(Tarayici.Sayi("Page.reload"), 0);
}

TEST_F(UzakMotor, AnAnswerThatNeverComesIsGivenUpAndTheTabSaysSo) {
  TSekmeS& s = HazirSekme();
  Tarayici.Sessiz = true;
  s.Motor->Yazdir();
  EXPECT_TRUE(test::Pompala([&] { return s.Kayit.Olaylar.size() >= 2; }, std::chrono::seconds(20), 200));
  EXPECT_EQ(s.Kayit.Olaylar, (std::vector<std::string>{"durum " + test::U8(UzakYanitYokMetni),
                                                       "durum Yazdirilamadi: zaman asimi"}));
  EXPECT_EQ(UzakSatirlari().back(), "uzak: yanit gelmedi: Page.printToPDF");
}

TEST_F(UzakMotor, PrintingWritesAPdfIntoTheDataFolderAndNamesIt) {
  TSekmeS& s = HazirSekme();
  Tarayici.Yanitlar["Page.printToPDF"] = [](const TJson&) { return TJson{{"data", Base64("%PDF-1.4 x")}}; };
  s.Motor->Yazdir();
  ASSERT_TRUE(test::Pompala([&] { return !s.Kayit.Olaylar.empty(); }));
  const std::string onek = "durum PDF olarak kaydedildi: ";
  ASSERT_EQ(s.Kayit.Olaylar[0].rfind(onek, 0), 0u) << s.Kayit.Olaylar[0];
  const std::string yol = s.Kayit.Olaylar[0].substr(onek.size());
  EXPECT_EQ(yol.rfind(test::U8(VeriKlasoru()) + "sayfa-", 0), 0u);
  EXPECT_EQ(test::Oku(test::U16(yol)), "%PDF-1.4 x");
  DosyaSil(test::U16(yol));
}

TEST_F(UzakMotor, AReleasedTabClosesItsPageAlsoWhenThePageComesAfterIt) {
  TSekmeS& a = HazirSekme();
  const std::string h = a.U->Hedef();
  Sekmeler.clear();
  Bekle();
  EXPECT_EQ(Tarayici.Son("Target.closeTarget")["targetId"], h);

  // Released while the browser was still making its page.
  TSekmeS& b = Sekme();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Target.createTarget") == 2; }));
  Sekmeler.clear();
  Bekle();
  EXPECT_EQ(Tarayici.Son("Target.closeTarget")["targetId"], "H2");
  EXPECT_EQ(Tarayici.Sayi("Target.attachToTarget"), 1);
  (void)b;
}

TEST_F(UzakMotor, WhatKeepsThePageAwakeIsAskedOfThePageAndTheLastAnswerGiven) {
  TSekmeS& s = HazirSekme();
  TJson cevap = TJson::array({true, false});
  Tarayici.Yanitlar["Runtime.evaluate"] = [&](const TJson&) {
    return TJson{{"result", {{"type", "object"}, {"value", cevap}}}};
  };
  EXPECT_FALSE(s.Motor->AyrilmaUyarisiVar()) << "nothing known before the page answers";
  ASSERT_TRUE(test::Pompala([&] { return s.Motor->AyrilmaUyarisiVar(); }));
  EXPECT_NE(Tarayici.Son("Runtime.evaluate")["expression"].get<std::string>().find("onbeforeunload"),
            std::string::npos);
  cevap = TJson::array({false, true});
  ASSERT_TRUE(test::Pompala([&] { return s.Motor->SesCaliyor(); }));
  EXPECT_FALSE(s.Motor->AyrilmaUyarisiVar());
  // An answer of another shape changes nothing.
  cevap = "x";
  const int soru = Tarayici.Sayi("Runtime.evaluate");
  ASSERT_TRUE(test::Pompala([&] {
    s.Motor->SesCaliyor();
    return Tarayici.Sayi("Runtime.evaluate") > soru + 1;
  }));
  EXPECT_TRUE(s.Motor->SesCaliyor());
}

TEST_F(UzakMotor, FindUsesThePagesOwnSearchAndAnEmptyTextIsNotSupported) {
  TSekmeS& s = HazirSekme();
  EXPECT_FALSE(s.Motor->Bul(u""));
  EXPECT_TRUE(s.Motor->Bul(u"a\"b"));
  EXPECT_EQ(Tarayici.Son("Runtime.evaluate")["expression"], "window.find(\"a\\\"b\")");
}

// --- The page's dialogs and find, through the shell's face ------------------------------

// The shell's side as the engine meets it: records what it was asked and answers
// as the test says.
struct TYuzS final : IUzakYuz {
  std::vector<TUzakIleti> Iletiler;
  std::function<TUzakIletiYaniti(const TUzakIleti&)> Yanit = [](const TUzakIleti&) {
    return TUzakIletiYaniti{true, u"", false};
  };
  IUzakBul* Bul = nullptr;
  TWinControl* Kap = nullptr;
  TYuzS() { UzakYuzAta(this); }
  ~TYuzS() { UzakYuzAta(nullptr); }
  TUzakIletiYaniti IletiGoster(const TUzakIleti& AIleti) override {
    Iletiler.push_back(AIleti);
    return Yanit(AIleti);
  }
  void BulCubuguAc(IUzakBul& ABul, TWinControl* AKap) override {
    Bul = &ABul;
    Kap = AKap;
  }
  std::vector<TUzakSecim> Secimler;
  TWinControl* SecimSayfasi = nullptr;
  int Secilen = -1;
  int SecimGoster(const TUzakSecim& ASecim, TWinControl* ASayfa) override {
    Secimler.push_back(ASecim);
    SecimSayfasi = ASayfa;
    return Secilen;
  }
  std::vector<TUzakMenu> Menuler;
  void MenuGoster(const TUzakMenu& AMenu, TWinControl*) override { Menuler.push_back(AMenu); }
  std::vector<std::string> Sorulanlar;  // what the file dialogs were asked
  std::u16string PdfYeri;
  std::vector<std::u16string> Yuklenecekler;
  std::vector<std::u16string> Gosterilenler;
  std::u16string PdfYeriSor(const std::u16string& ABaslik) override {
    Sorulanlar.push_back("pdf " + test::U8(ABaslik));
    return PdfYeri;
  }
  void DosyaGoster(const std::u16string& AYol) override { Gosterilenler.push_back(AYol); }
  std::vector<std::u16string> YuklenecekleriSor(bool ACoklu, const std::u16string& AKabul) override {
    Sorulanlar.push_back(std::string(ACoklu ? "coklu " : "tek ") + test::U8(AKabul));
    return Yuklenecekler;
  }
  std::vector<std::u16string> Indirilenler;
  void IndirmeBitti(const std::u16string& AYol) override { Indirilenler.push_back(AYol); }
  std::vector<std::string> Girisler;  // origin | realm, as asked
  bool GirisTamam = true;
  bool GirisSor(const std::u16string& AKoken, const std::u16string& AAlan, std::u16string& AKullanici,
                std::u16string& AParola) override {
    Girisler.push_back(test::U8(AKoken) + " | " + test::U8(AAlan));
    AKullanici = u"kim";
    AParola = u"cok gizli parola";
    return GirisTamam;
  }
};

void Ileti(const TSekmeS& s, const std::string& ATur, const std::string& AMetin,
           const std::string& AAdres = "http://a.test:8080/x", const std::string& AVarsayilan = "") {
  TSahte::Olay("Page.javascriptDialogOpening",
               {{"url", AAdres},
                {"message", AMetin},
                {"type", ATur},
                {"hasBrowserHandler", true},
                {"defaultPrompt", AVarsayilan}},
               s.U->Oturum());
}

TEST_F(UzakMotor, EachKindOfPageDialogIsTheShellsOwnAndItsAnswerGoesBackToThePage) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  struct {
    const char* Tur;
    TUzakIleti::TTur Beklenen;
    TUzakIletiYaniti Yanit;
    TJson Giden;
  } vakalar[] = {
      {"alert", TUzakIleti::TTur::Uyari, {true, u"", false}, {{"accept", true}}},
      {"confirm", TUzakIleti::TTur::Onay, {false, u"", false}, {{"accept", false}}},
      {"prompt", TUzakIleti::TTur::Soru, {true, u"  Zelva \u00e7", false}, {{"accept", true}, {"promptText", "  Zelva \xc3\xa7"}}},
      {"prompt", TUzakIleti::TTur::Soru, {false, u"yazildi", false}, {{"accept", false}}},
      {"beforeunload", TUzakIleti::TTur::Ayrilma, {false, u"", false}, {{"accept", false}}},
  };
  for (const auto& v : vakalar) {
    yuz.Yanit = [&](const TUzakIleti&) { return v.Yanit; };
    const int once = Tarayici.Sayi("Page.handleJavaScriptDialog");
    // Each as the first of a new document, so none offers to stop the others.
    TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", s.U->Hedef()}, {"url", "http://a.test:8080/x"}}}},
                 s.U->Oturum());
    Ileti(s, v.Tur, "Emin misiniz?", "http://kim:gizli@a.test:8080/x?y#z", "oneri");
    Bekle();
    ASSERT_EQ(Tarayici.Sayi("Page.handleJavaScriptDialog"), once + 1) << v.Tur;
    EXPECT_EQ(Tarayici.Son("Page.handleJavaScriptDialog"), v.Giden) << v.Tur;
    const TUzakIleti& i = yuz.Iletiler.back();
    EXPECT_EQ(i.Tur, v.Beklenen);
    EXPECT_EQ(test::U8(i.Koken), "http://a.test:8080") << "the origin, never the password in the address";
    EXPECT_EQ(test::U8(i.Metin), "Emin misiniz?");
    EXPECT_EQ(test::U8(i.Varsayilan), "oneri");
    EXPECT_FALSE(i.EngelSecenegi);
  }
  for (const std::string& o : s.Kayit.Olaylar)
    EXPECT_EQ(o.find("Sayfa iletisi"), std::string::npos) << "nothing goes to the status bar";
}

TEST_F(UzakMotor, APageOpeningDialogsInALoopCanBeStoppedUntilItNavigates) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  // The user ticks the check box on the second one.
  yuz.Yanit = [&](const TUzakIleti& i) { return TUzakIletiYaniti{true, u"", i.EngelSecenegi}; };
  // As the browser does: the next one opens once the one before is answered.
  int acilan = 0;
  auto sonraki = [&] {
    Ileti(s, acilan % 2 ? "confirm" : "alert", "dongu " + std::to_string(acilan));
    ++acilan;
  };
  Tarayici.Yanitlar["Page.handleJavaScriptDialog"] = [&](const TJson&) {
    if (acilan < 1000) sonraki();
    return TJson::object();
  };
  sonraki();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.handleJavaScriptDialog") == 1000; }));
  Tarayici.Yanitlar.erase("Page.handleJavaScriptDialog");
  ASSERT_EQ(yuz.Iletiler.size(), 2u);
  EXPECT_FALSE(yuz.Iletiler[0].EngelSecenegi);
  EXPECT_TRUE(yuz.Iletiler[1].EngelSecenegi) << "from the second one on";
  EXPECT_EQ(Tarayici.Sayi("Page.handleJavaScriptDialog"), 1000) << "every one answered, none left waiting";
  // The stopped ones: an alert as read, a question refused, as with nobody there.
  EXPECT_EQ(Tarayici.Son("Page.handleJavaScriptDialog"), (TJson{{"accept", false}}));
  EXPECT_EQ(s.Kayit.Olaylar.back(), "durum Sayfa iletisi: dongu 999");

  // A navigation inside the document keeps them stopped; a new document asks again.
  TSahte::Olay("Page.navigatedWithinDocument", {{"frameId", s.U->Hedef()}, {"url", "http://a.test/#b"}},
               s.U->Oturum());
  Ileti(s, "alert", "hala");
  Bekle();
  EXPECT_EQ(yuz.Iletiler.size(), 2u);
  TSahte::Olay("Page.frameNavigated", {{"frame", {{"id", s.U->Hedef()}, {"url", "http://b.test/"}}}},
               s.U->Oturum());
  Ileti(s, "alert", "yeni");
  Bekle();
  ASSERT_EQ(yuz.Iletiler.size(), 3u);
  EXPECT_FALSE(yuz.Iletiler[2].EngelSecenegi);
}

TEST_F(UzakMotor, ALongDialogTextIsCutAndADialogOfAClosedTabIsAnsweredByNobody) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  Ileti(s, "alert", std::string(5000, 'a'), "data:text/html,x");
  Bekle();
  ASSERT_EQ(yuz.Iletiler.size(), 1u);
  EXPECT_EQ(yuz.Iletiler[0].Metin, std::u16string(1000, u'a') + u"...");
  EXPECT_EQ(test::U8(yuz.Iletiler[0].Koken), "data:");

  // The tab goes while its dialog is up: the answer has nobody to go to.
  const int once = Tarayici.Sayi("Page.handleJavaScriptDialog");
  yuz.Yanit = [&](const TUzakIleti&) {
    Sekmeler.clear();
    return TUzakIletiYaniti{true, u"", false};
  };
  Ileti(s, "confirm", "kapanirken");
  Bekle();
  EXPECT_EQ(yuz.Iletiler.size(), 2u);
  EXPECT_EQ(Tarayici.Sayi("Page.handleJavaScriptDialog"), once);
}

TEST_F(UzakMotor, WithoutAFaceTheDialogsAreAnsweredAsByNobodyAndTheirTextIsShown) {
  TSekmeS& s = HazirSekme();
  for (const char* tur : {"alert", "confirm", "prompt", "beforeunload"}) {
    Ileti(s, tur, tur);
    Bekle();
    const bool kabul = std::string(tur) == "alert" || std::string(tur) == "beforeunload";
    EXPECT_EQ(Tarayici.Son("Page.handleJavaScriptDialog"), (TJson{{"accept", kabul}})) << tur;
    EXPECT_EQ(s.Kayit.Olaylar.back(), std::string("durum Sayfa iletisi: ") + tur);
  }
}

TEST_F(UzakMotor, FindWithAFaceOpensTheFindBarAndStepsThroughThePagesMatches) {
  TYuzS yuz;
  TSekmeS& bekleyen = Sekme();
  EXPECT_FALSE(bekleyen.Motor->Bul(u"")) << "not ready yet";
  EXPECT_EQ(yuz.Bul, nullptr);
  TSekmeS& s = HazirSekme();
  ASSERT_TRUE(s.Motor->Bul(u""));
  ASSERT_NE(yuz.Bul, nullptr);
  EXPECT_EQ(yuz.Kap, s.Kap) << "the bar goes into the tab's own panel";

  std::string cevap = "2/5";
  Tarayici.Yanitlar["Runtime.evaluate"] = [&](const TJson&) {
    return TJson{{"result", {{"type", "string"}, {"value", cevap}}}};
  };
  struct {
    std::string Cevap;
    int Sira, Toplam;
  } vakalar[] = {{"2/5", 2, 5}, {"0/0", 0, 0}, {"9/3", 0, 0}, {"x/y", 0, 0}, {"", 0, 0}};
  for (const auto& v : vakalar) {
    cevap = v.Cevap;
    int sira = -1, toplam = -1;
    yuz.Bul->BulAra(u"a\"b", true, [&](int i, int n) { sira = i, toplam = n; });
    Bekle();
    EXPECT_EQ(sira, v.Sira) << v.Cevap;
    EXPECT_EQ(toplam, v.Toplam) << v.Cevap;
  }
  const std::string ifade = Tarayici.Son("Runtime.evaluate")["expression"];
  EXPECT_NE(ifade.find("CSS.highlights"), std::string::npos) << "the matches are the page's own marks";
  EXPECT_TRUE(ifade.ends_with("})(\"a\\\"b\",true)")) << "the text as a JSON string, backwards: " << ifade;
  yuz.Bul->BulBitir();
  Bekle();
  EXPECT_NE(Tarayici.Son("Runtime.evaluate")["expression"].get<std::string>().find(
                "CSS.highlights.delete('ormalin-bul')"),
            std::string::npos);
}

// The page's script reports a <select> through its binding, as the browser does.
void Secim(const TSekmeS& s, const std::string& APayload) {
  TSahte::Olay("Runtime.bindingCalled",
               {{"name", UzakSecimBaglantisi}, {"payload", APayload}, {"executionContextId", 1}}, s.U->Oturum());
}

TEST_F(UzakMotor, ASelectsListIsTheShellsAtItsPlaceAndTheChoiceSetsTheElement) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  // Every document gets the script, with its binding in place first.
  const auto bag = std::find_if(Tarayici.Alinan.begin(), Tarayici.Alinan.end(), [](const TJson& j) {
    return j["method"] == "Runtime.addBinding" && j["params"]["name"] == UzakSecimBaglantisi;
  });
  ASSERT_NE(bag, Tarayici.Alinan.end());
  bool betik = false;
  for (auto it = bag; it != Tarayici.Alinan.end(); ++it)
    betik |= (*it)["method"] == "Page.addScriptToEvaluateOnNewDocument" &&
             (*it)["params"]["source"].get<std::string>().find(UzakSecimBaglantisi) != std::string::npos;
  EXPECT_TRUE(betik);

  s.Motor->Yakinlastir(200);  // the page's CSS pixels are two of the control's
  Bekle();
  const std::string liste =
      R"({"k":3,"x":10,"y":20.5,"w":100,"h":12,"s":3,"o":[["Meyve",2,-1],["Elma",0,0],["Armut",1,1],)"
      R"(["Erik",0,2],["Sebze",2,-1],["Pirasa",0,3]]})";
  struct {
    int Secilen;
    const char* Giden;  // the expression sent, "" for none
  } vakalar[] = {
      {5, "window.__ormalinSecimSec&&window.__ormalinSecimSec(3,3)"},
      {1, "window.__ormalinSecimSec&&window.__ormalinSecimSec(3,0)"},
      {-1, ""},  // dismissed
      {2, ""},   // a disabled option
      {0, ""},   // a group's heading
  };
  for (const auto& v : vakalar) {
    yuz.Secilen = v.Secilen;
    Tarayici.Alinan.clear();
    Secim(s, liste);
    Bekle(100);
    ASSERT_FALSE(yuz.Secimler.empty());
    const TJson son = Tarayici.Son("Runtime.evaluate");
    EXPECT_EQ(son.is_null() ? "" : son["expression"].get<std::string>(), v.Giden) << v.Secilen;
  }
  const TUzakSecim& g = yuz.Secimler.back();
  EXPECT_EQ(yuz.SecimSayfasi, s.U->Sayfa());
  EXPECT_EQ((std::vector<int>{g.X, g.Y, g.Genislik, g.Yukseklik}), (std::vector<int>{20, 41, 200, 24}));
  EXPECT_EQ(g.Secili, 3);
  std::vector<std::string> satirlar;
  for (const auto& r : g.Satirlar)
    satirlar.push_back(std::to_string(int(r.Tur)) + " " + test::U8(r.Metin));
  EXPECT_EQ(satirlar, (std::vector<std::string>{"2 Meyve", "0 Elma", "1 Armut", "0 Erik", "2 Sebze", "0 Pirasa"}));
}

TEST_F(UzakMotor, WhatAPageSendsForASelectIsCheckedAndAHugeListArrivesWhole) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  for (const char* kotu : {"", "not json", "[]", R"({"k":1})", R"({"k":1,"o":[]})", R"({"o":[["a",0,0]]})",
                           R"({"k":"x","o":[["a",0,0]]})", R"({"k":1,"o":[[1,0,0],["a"],"b"]})"})
    Secim(s, kotu);
  Bekle();
  EXPECT_TRUE(yuz.Secimler.empty()) << "nothing shown for a payload that is not a list";

  // Far outside the page, a current row out of range, a long text.
  Secim(s, R"({"k":0,"x":-5000,"y":1e9,"w":1e9,"h":-3,"s":99,"o":[["a",0,0],[")" + std::string(5000, 'x') +
               R"(",0,1]]})");
  Bekle();
  ASSERT_EQ(yuz.Secimler.size(), 1u);
  const TUzakSecim& g = yuz.Secimler[0];
  EXPECT_EQ((std::vector<int>{g.X, g.Y, g.Genislik, g.Yukseklik}),
            (std::vector<int>{0, s.U->Sayfa()->Height() - 1, s.U->Sayfa()->Width(), 0}));
  EXPECT_EQ(g.Secili, -1);
  EXPECT_EQ(g.Satirlar[1].Metin.size(), 500u);

  TJson o = TJson::array();
  for (int i = 0; i < 20000; ++i) o.push_back({"secenek " + std::to_string(i), 0, i});
  yuz.Secilen = 19999;
  Secim(s, TJson{{"k", 7}, {"x", 1}, {"y", 1}, {"w", 50}, {"h", 10}, {"s", 0}, {"o", o}}.dump());
  Bekle();
  ASSERT_EQ(yuz.Secimler.size(), 2u);
  EXPECT_EQ(yuz.Secimler[1].Satirlar.size(), 20000u);
  EXPECT_EQ(Tarayici.Son("Runtime.evaluate")["expression"],
            "window.__ormalinSecimSec&&window.__ormalinSecimSec(7,19999)");
}

TEST_F(UzakMotor, ARightClickThePageLeftAloneBringsWhatLiesUnderThePointerToTheShell) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  s.Motor->Yakinlastir(200);
  Bekle();
  const auto menu = [&](const std::string& APayload) {
    TSahte::Olay("Runtime.bindingCalled", {{"name", UzakMenuBaglantisi}, {"payload", APayload}}, s.U->Oturum());
    Bekle(100);
  };
  for (const char* kotu : {"", "[1]", "null"}) menu(kotu);
  EXPECT_TRUE(yuz.Menuler.empty());
  const std::string uzun = "https://a.test/" + std::string(100000, 'x');
  menu(TJson{{"x", 15}, {"y", 1e9}, {"a", uzun}, {"i", "https://a.test/r.png"}, {"s", "secili"}, {"d", true}}
           .dump());
  menu(R"({"x":"?","a":7,"d":"evet"})");  // wrong kinds count as nothing
  ASSERT_EQ(yuz.Menuler.size(), 2u);
  const TUzakMenu& m = yuz.Menuler[0];
  EXPECT_EQ(m.X, 30);
  EXPECT_EQ(m.Y, s.U->Sayfa()->Height() - 1) << "never outside the page";
  EXPECT_EQ(test::U8(m.Bag), uzun) << "a long link whole";
  EXPECT_EQ(test::U8(m.Resim), "https://a.test/r.png");
  EXPECT_EQ(test::U8(m.Secim), "secili");
  EXPECT_TRUE(m.Duzenlenebilir);
  EXPECT_TRUE(yuz.Menuler[1].Bag.empty());
  EXPECT_FALSE(yuz.Menuler[1].Duzenlenebilir);

  // The field's edit commands: the browser's own for undo, delete and select all;
  // a paste is typed, as the browser's clipboard is not the system's.
  struct {
    TUzakDuzen Komut;
    const char* Yontem;
    TJson Parametre;
  } vakalar[] = {
      {TUzakDuzen::GeriAl, "Runtime.evaluate", {{"expression", "document.execCommand('undo')"}}},
      {TUzakDuzen::Kes, "Runtime.evaluate", {{"expression", "document.execCommand('delete')"}}},
      {TUzakDuzen::TumunuSec, "Runtime.evaluate", {{"expression", "document.execCommand('selectAll')"}}},
      {TUzakDuzen::Yapistir, "Input.insertText", {{"text", "yap\xc4\xb1\xc5\x9f"}}},
  };
  for (const auto& v : vakalar) {
    m.Duzenle(v.Komut, u"yap\u0131\u015f");
    Bekle(50);
    EXPECT_EQ(Tarayici.Son(v.Yontem), v.Parametre) << v.Yontem;
  }
  const auto duzenle = m.Duzenle;
  Sekmeler.clear();
  Tarayici.Alinan.clear();
  duzenle(TUzakDuzen::Yapistir, u"x");
  Bekle(50);
  EXPECT_EQ(Tarayici.Sayi("Input.insertText"), 0) << "the tab is gone";
}

TEST_F(UzakMotor, PrintingAsksWhereWritesThePdfThereAndOpensItAndCancellingWritesNothing) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  TSahte::Olay("Runtime.bindingCalled", {{"name", "ormalinBaslik"}, {"payload", "Rapor: 2026"}}, s.U->Oturum());
  Bekle(50);
  Tarayici.Yanitlar["Page.printToPDF"] = [](const TJson&) { return TJson{{"data", "JVBERi0xLjQK"}}; };
  const std::u16string yol = *Kok / u"rapor.pdf";

  yuz.PdfYeri = u"";  // cancelled
  s.Motor->Yazdir();
  Bekle();
  EXPECT_EQ(yuz.Sorulanlar, std::vector<std::string>{"pdf Rapor: 2026"}) << "the title proposes the name";
  EXPECT_EQ(Tarayici.Sayi("Page.printToPDF"), 0);

  yuz.PdfYeri = yol;
  s.Motor->Yazdir();
  Bekle();
  std::string pdf;
  ASSERT_TRUE(zemin::DosyaOku(yol, pdf));
  EXPECT_EQ(pdf, "%PDF-1.4\n");
  EXPECT_EQ(yuz.Gosterilenler, std::vector<std::u16string>{yol});
  EXPECT_EQ(s.Kayit.Olaylar.back(), "durum PDF olarak kaydedildi: " + test::U8(yol));

  // The browser fails: nothing written, nothing opened, and the status says so.
  zemin::DosyaSil(yol);
  Tarayici.Yanitlar["Page.printToPDF"] = [](const TJson&) { return TJson::object(); };
  s.Motor->Yazdir();
  Bekle();
  EXPECT_FALSE(zemin::DosyaVarMi(yol));
  EXPECT_EQ(yuz.Gosterilenler.size(), 1u);
  EXPECT_EQ(s.Kayit.Olaylar.back(), "durum Yazdirilamadi: bos yanit");
}

TEST_F(UzakMotor, AFileInputsChooserIsTheSystemsOpenDialogAndTheChosenFilesReachTheInput) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  bool cozulur = true;
  Tarayici.Yanitlar["DOM.resolveNode"] = [&](const TJson&) {
    return cozulur ? TJson{{"object", {{"objectId", "N1"}}}} : TJson::object();
  };
  Tarayici.Yanitlar["Runtime.callFunctionOn"] = [](const TJson& j) {
    EXPECT_EQ(j["params"]["objectId"], "N1");
    return TJson{{"result", {{"type", "string"}, {"value", "image/*,.pdf"}}}};
  };
  const auto ac = [&](const char* AKip) {
    TSahte::Olay("Page.fileChooserOpened", {{"frameId", s.U->Hedef()}, {"mode", AKip}, {"backendNodeId", 42}},
                 s.U->Oturum());
    Bekle();
  };
  yuz.Yuklenecekler = {u"C:\\a.png", u"C:\\b c.pdf"};
  ac("selectMultiple");
  EXPECT_EQ(Tarayici.Son("DOM.setFileInputFiles"),
            (TJson{{"files", {"C:\\a.png", "C:\\b c.pdf"}}, {"backendNodeId", 42}}));
  yuz.Yuklenecekler.clear();  // cancelled: the input keeps what it had
  ac("selectSingle");
  EXPECT_EQ(Tarayici.Sayi("DOM.setFileInputFiles"), 1);
  cozulur = false;  // the accept list cannot be read: every file
  ac("selectSingle");
  EXPECT_EQ(yuz.Sorulanlar, (std::vector<std::string>{"coklu image/*,.pdf", "tek image/*,.pdf", "tek "}));
}

TEST_F(UzakMotor, ADownloadGoesToTheDownloadsFolderUnderAPartialNameAndGetsItsOwnNameOnceDone) {
  TYuzS yuz;
  const std::u16string klasor = *Kok / u"indirilenler-test/";
  zemin::KlasorleriOlustur(klasor);
  sim::BilinenKlasorAta(TBilinenKlasor::Indirilenler, klasor);
  TSekmeS& s = HazirSekme();
  TSekmeS& diger = HazirSekme();
  EXPECT_EQ(Tarayici.Son("Browser.setDownloadBehavior"),
            (TJson{{"behavior", "allowAndName"}, {"downloadPath", test::U8(klasor)}, {"eventsEnabled", true}}));
  const auto basla = [&](const std::string& AKimlik, const std::string& AAd, const std::string& AKare) {
    TSahte::Olay("Browser.downloadWillBegin",
                 {{"frameId", AKare}, {"guid", AKimlik}, {"url", "http://a.test/x"}, {"suggestedFilename", AAd}});
    test::Yaz(klasor + test::U16(AKimlik), "parca");  // the browser writes under the id
    Bekle(50);
  };
  const auto ilerle = [&](const std::string& AKimlik, const std::string& ADurum, double AAlinan, double AToplam) {
    TSahte::Olay("Browser.downloadProgress",
                 {{"guid", AKimlik}, {"state", ADurum}, {"receivedBytes", AAlinan}, {"totalBytes", AToplam}});
    Bekle(50);
  };
  const auto durum = [&] { return s.Kayit.Olaylar.back(); };

  basla("g1", "rapor.pdf", s.U->Hedef());
  EXPECT_EQ(durum(), "durum Indiriliyor: rapor.pdf");
  ilerle("g1", "inProgress", 50, 100);
  EXPECT_EQ(durum(), "durum Indiriliyor: rapor.pdf %50");
  ilerle("g1", "completed", 100, 100);
  EXPECT_EQ(durum(), "durum Indirildi: rapor.pdf");
  std::string icerik;
  EXPECT_TRUE(zemin::DosyaOku(klasor + u"rapor.pdf", icerik));
  EXPECT_EQ(icerik, "parca");
  EXPECT_FALSE(zemin::DosyaVarMi(klasor + u"g1"));

  // The same name again, with a folder part that must not count.
  basla("g2", "../../rapor.pdf", s.U->Hedef());
  ilerle("g2", "completed", 5, 5);
  EXPECT_TRUE(zemin::DosyaVarMi(klasor + u"rapor (1).pdf"));
  EXPECT_EQ(yuz.Indirilenler, (std::vector<std::u16string>{klasor + u"rapor.pdf", klasor + u"rapor (1).pdf"}));

  // 2 GB declared, broken off after 1 MB: nothing stays.
  basla("g3", "buyuk.iso", s.U->Hedef());
  ilerle("g3", "inProgress", 1 << 20, 2147483648.0);
  EXPECT_EQ(durum(), "durum Indiriliyor: buyuk.iso %0");
  ilerle("g3", "canceled", 1 << 20, 2147483648.0);
  EXPECT_EQ(durum(), "durum Indirme yarida kaldi: buyuk.iso");
  EXPECT_FALSE(zemin::DosyaVarMi(klasor + u"g3"));
  EXPECT_FALSE(zemin::DosyaVarMi(klasor + u"buyuk.iso"));

  // The folder refuses the file: the partial one goes, the status says where.
  basla("g4", "b.txt", s.U->Hedef());
  sim::YerineKoyHatasiAta(true);
  ilerle("g4", "completed", 1, 1);
  sim::YerineKoyHatasiAta(false);
  EXPECT_EQ(durum(), "durum Indirilemedi: b.txt (" + test::U8(klasor) + " klasorune yazilamadi)");
  EXPECT_FALSE(zemin::DosyaVarMi(klasor + u"g4"));

  // Another tab's download is its own; an id that names a path is nobody's.
  const size_t once = s.Kayit.Olaylar.size();
  basla("g5", "o.txt", diger.U->Hedef());
  basla("../x", "k.txt", s.U->Hedef());
  EXPECT_EQ(s.Kayit.Olaylar.size(), once);
  EXPECT_TRUE(zemin::DosyaVarMi(klasor + u"../x")) << "and nothing is done to that path";
  EXPECT_EQ(diger.Kayit.Olaylar.back(), "durum Indiriliyor: o.txt");
  // An inner frame's, which is no tab's main frame: the first tab looks after it.
  basla("g6", "ic.txt", "IC-KARE");
  ilerle("g6", "completed", 1, 1);
  EXPECT_EQ(durum(), "durum Indirildi: ic.txt");
  EXPECT_EQ(diger.Kayit.Olaylar.back(), "durum Indiriliyor: o.txt");

  // The tab closes mid-download: the browser stops it and the partial file goes.
  Sekmeler.erase(Sekmeler.begin() + 1);
  Bekle(50);
  EXPECT_EQ(Tarayici.Son("Browser.cancelDownload"), (TJson{{"guid", "g5"}}));
  EXPECT_FALSE(zemin::DosyaVarMi(klasor + u"g5"));
  sim::DosyaPenceresiSifirla();
}

TEST(UzakIndirmeAdi, ADownloadsNameIsMadeSafeForTheFolder) {
  struct {
    std::u16string Onerilen;
    std::string Ad;
  } vakalar[] = {
      {u"rapor.pdf", "rapor.pdf"},
      {u"..\\..\\Windows\\system32\\x.dll", "x.dll"},
      {u"a<b>c:d\"e|f?g*.txt", "a_b_c_d_e_f_g_.txt"},
      {u"a..b.txt", "a_b.txt"},
      {u"CON.txt", "_CON.txt"},
      {u"com1", "_com1"},
      {u"  . gizli .  ", "gizli"},
      {u"", "indirilen"},
      {u"...", "indirilen"},
      {std::u16string(300, u'x') + u".zip", std::string(196, 'x') + ".zip"},
  };
  for (const auto& v : vakalar) EXPECT_EQ(test::U8(IndirmeAdi(v.Onerilen)), v.Ad) << test::U8(v.Onerilen);
}

TEST_F(UzakMotor, ASitesSignInIsTheShellsPromptAndTheAnswerGoesToTheBrowserOnly) {
  TYuzS yuz;
  TSekmeS& s = HazirSekme();
  EXPECT_EQ(Tarayici.Son("Fetch.enable"),
            (TJson{{"patterns", {{{"urlPattern", "*"}}}}, {"handleAuthRequests", true}}));
  // Outside kiosk mode a request waits only for the sign-in's sake: it goes on.
  TSahte::Olay("Fetch.requestPaused",
               {{"requestId", "P1"}, {"frameId", s.U->Hedef()}, {"resourceType", "Document"},
                {"request", {{"url", "http://baska.test/"}}}},
               s.U->Oturum());
  Bekle(50);
  EXPECT_EQ(Tarayici.Son("Fetch.continueRequest"), (TJson{{"requestId", "P1"}}));

  const auto iste = [&](const std::string& AIstek, const std::string& AKaynak) {
    TSahte::Olay("Fetch.authRequired",
                 {{"requestId", AIstek},
                  {"frameId", s.U->Hedef()},
                  {"resourceType", "Document"},
                  {"request", {{"url", "http://a.test:81/gizli"}}},
                  {"authChallenge",
                   {{"source", AKaynak}, {"origin", "http://a.test:81"}, {"scheme", "basic"}, {"realm", "Bolge"}}}},
                 s.U->Oturum());
    Bekle(50);
  };
  iste("A1", "Server");
  EXPECT_EQ(Tarayici.Son("Fetch.continueWithAuth"),
            (TJson{{"requestId", "A1"},
                   {"authChallengeResponse",
                    {{"response", "ProvideCredentials"}, {"username", "kim"}, {"password", "cok gizli parola"}}}}));
  iste("A2", "Proxy");  // asked again (a wrong password), this time cancelled
  yuz.GirisTamam = false;
  iste("A3", "Server");
  EXPECT_EQ(Tarayici.Son("Fetch.continueWithAuth"),
            (TJson{{"requestId", "A3"}, {"authChallengeResponse", {{"response", "CancelAuth"}}}}));
  EXPECT_EQ(yuz.Girisler, (std::vector<std::string>{"http://a.test:81 | Bolge", "Vekil sunucu http://a.test:81 | Bolge",
                                                    "http://a.test:81 | Bolge"}));
  for (const std::string& g : test::GunlukMetinleri(GunlukYolu()))
    EXPECT_EQ(g.find("gizli parola"), std::string::npos) << "never logged: " << g;
  for (const std::string& o : s.Kayit.Olaylar) EXPECT_EQ(o.find("gizli parola"), std::string::npos) << o;
}

TEST_F(UzakMotor, WithoutAFaceASignInIsCancelledRatherThanLeftWaiting) {
  TSekmeS& s = HazirSekme();
  TSahte::Olay("Fetch.authRequired",
               {{"requestId", "A1"}, {"authChallenge", {{"origin", "http://a.test"}, {"realm", "x"}}}},
               s.U->Oturum());
  Bekle(50);
  EXPECT_EQ(Tarayici.Son("Fetch.continueWithAuth"),
            (TJson{{"requestId", "A1"}, {"authChallengeResponse", {{"response", "CancelAuth"}}}}));
}

TEST(UzakKokeni, TheDialogsCaptionIsTheAddresssOriginWithoutItsUserName) {
  struct {
    const char16_t* Adres;
    const char* Koken;
  } vakalar[] = {
      {u"http://a.test:8080/x?y#z", "http://a.test:8080"},
      {u"https://kim:gizli@b.test/", "https://b.test"},
      {u"https://c.test?q=a@b", "https://c.test"},
      {u"file:///C:/x.html", "file://"},
      {u"about:blank", "about:"},
      {u"", ""},
  };
  for (const auto& v : vakalar) EXPECT_EQ(test::U8(UzakKoken(v.Adres)), v.Koken) << test::U8(v.Adres);
}

TEST(UzakCozum, Base64AndTheTestFramesDecodeAndBadInputIsRefused) {
  std::string v;
  EXPECT_TRUE(Base64Coz("aGVsbG8=", v));
  EXPECT_EQ(v, "hello");
  EXPECT_TRUE(Base64Coz("YWI=\r\n", v));
  EXPECT_EQ(v, "ab");
  EXPECT_FALSE(Base64Coz("a*b", v));
  TResim r;
  EXPECT_FALSE(ResimCoz("P6 2 2 255\n\x01", r));  // fewer pixels than it says
  EXPECT_FALSE(ResimCoz("P5 1 1 255\n\x01", r));
  EXPECT_FALSE(ResimCoz("", r));
}

TEST(UzakCozum, OnlyAFramesEventAsTheBrowserWritesItIsDecodedWhereItComesIn) {
  const std::string kare = Base64(Ppm(2, 1, 0x12, 0x34, 0x56));
  const std::string bas = R"({"method":"Page.screencastFrame","params":{"data":")";
  const std::string geri = R"(","metadata":{"offsetTop":0},"sessionId":7},"sessionId":"S1"})";
  {
    std::string m = bas + kare + geri;
    TResim r;
    ASSERT_TRUE(KareOnceCoz(m, r));
    EXPECT_EQ(r.Piksel, (std::vector<uint32_t>{0xFF123456, 0xFF123456}));
    EXPECT_EQ(m, bas + geri);  // the rest of the event is all there
    EXPECT_EQ(TJson::parse(m)["params"]["sessionId"], 7);
  }
  const std::string digerleri[] = {
      // a page's value carrying the same text, as an answer or inside a string
      R"({"id":4,"result":{"method":"Page.screencastFrame","params":{"data":")" + kare + R"("}}})",
      R"({"method":"Runtime.consoleAPICalled","params":{"args":[{"value":"{\"method\":\"Page.screencastFrame\"}"}]}})",
      bas + R"(Ej\/W)" + geri,                  // escaped: for the usual way
      bas + Base64("not a picture") + geri,     // not a frame
      bas + kare.substr(0, 8) + geri,           // cut short
      bas + kare,                               // no end
      bas.substr(0, bas.size() - 3),
      "",
  };
  for (const std::string& d : digerleri) {
    std::string m = d;
    TResim r;
    EXPECT_FALSE(KareOnceCoz(m, r)) << d;
    EXPECT_EQ(m, d);
  }
}

}  // namespace

// --- Islands kept as containers: a browser context per store ------------------------------

namespace {
// The contexts the fake browser made ("C1", ...), and the context of each page it made.
struct TBaglamlar {
  int Sayac = 0;
  void Kur(TSahte& ATarayici) {
    ATarayici.Yanitlar["Target.createBrowserContext"] = [this](const TJson&) {
      return TJson{{"browserContextId", "C" + std::to_string(++Sayac)}};
    };
  }
};
// Of every page made: its context ("-" the common one), in order.
std::vector<std::string> Baglamlari(const TSahte& ATarayici) {
  std::vector<std::string> r;
  for (const TJson& j : ATarayici.Alinan)
    if (j["method"] == "Target.createTarget") r.push_back(j["params"].value("browserContextId", "-"));
  return r;
}
}  // namespace

TEST_F(UzakMotor, AContainersTabsShareOneContextMadeWhenTheFirstOfThemNeedsAPage) {
  TBaglamlar b;
  b.Kur(Tarayici);
  // The browser takes its time to make it: every tab that needs a page meanwhile waits for the one.
  Tarayici.Tut = "Target.createBrowserContext";
  TSekmeS& ortak = Sekme();
  std::vector<TSekmeS*> ada;
  for (int i = 0; i < 500; ++i) {
    TSekmeS& s = Sekme(false);
    s.U->KabAta(u"ada2");
    s.Motor->Git(u"http://site.test/" + zemin::Sayi(i));
    ada.push_back(&s);
  }
  TSekmeS& uyuyan = Sekme(false);  // in the container, never loaded nor shown: no page
  uyuyan.U->KabAta(u"ada2");
  ASSERT_TRUE(test::Pompala([&] { return ortak.U->Hazir(); }));
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Target.createBrowserContext"), 1);
  EXPECT_EQ(Tarayici.Son("Target.createBrowserContext"), (TJson{{"disposeOnDetach", true}}));
  EXPECT_EQ(Baglamlari(Tarayici), (std::vector<std::string>{"-"}));

  Tarayici.Birak();
  ASSERT_TRUE(test::Pompala([&] {
    return std::all_of(ada.begin(), ada.end(), [](TSekmeS* s) { return s->U->Hazir(); });
  }, std::chrono::seconds(30)));
  const auto baglamlar = Baglamlari(Tarayici);
  EXPECT_EQ(baglamlar.size(), 501u);
  EXPECT_EQ(std::count(baglamlar.begin(), baglamlar.end(), "C1"), 500);
  EXPECT_EQ(Tarayici.Sayi("Target.createBrowserContext"), 1);
  EXPECT_EQ(TUzakTarayici::Al().BaglamId(u"ada2"), "C1");
  EXPECT_EQ(uyuyan.U->Hedef(), "");
  EXPECT_EQ(Tarayici.Sayi("Page.navigate"), 500);
  EXPECT_EQ(UzakSatirlari().back(), "uzak: ayri cerez alani acildi: ada2");
}

TEST_F(UzakMotor, APageMovedToAnotherStoreLoadsItsAddressAgainInANewPageThere) {
  TBaglamlar b;
  b.Kur(Tarayici);
  TSekmeS& s = HazirSekme();
  s.Motor->Git(u"http://site.test/a");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Page.navigate") == 1; }));
  const std::string ilk = s.U->Hedef();

  // Into a container, back out: each time the page it had is closed and a new one loads the address.
  for (const char16_t* kab : {u"ada1", u""}) {
    SCOPED_TRACE(test::U8(kab));
    const std::string onceki = s.U->Hedef();
    const int gezme = Tarayici.Sayi("Page.navigate");
    const size_t bas = Tarayici.Alinan.size();
    s.U->KabAta(kab);
    EXPECT_EQ(s.U->Kab(), kab);
    ASSERT_TRUE(test::Pompala([&] { return s.U->Hazir() && Tarayici.Sayi("Page.navigate") == gezme + 1; }));
    EXPECT_NE(s.U->Hedef(), onceki);
    EXPECT_EQ(Tarayici.Son("Target.closeTarget")["targetId"], onceki);
    EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://site.test/a");
    for (size_t i = bas; i < Tarayici.Alinan.size(); ++i)
      EXPECT_NE(Tarayici.Alinan[i].value("sessionId", ""), "S" + onceki) << "a command for the page it left";
  }
  EXPECT_EQ(Baglamlari(Tarayici), (std::vector<std::string>{"-", "C1", "-"}));
  EXPECT_NE(s.U->Hedef(), ilk);
  // The same store again: nothing happens.
  s.U->KabAta(u"");
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Target.closeTarget"), 2);
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), 3);

  // Moved while its new page is still being made or attached: that page is closed, never used.
  for (const char* tut : {"Target.createTarget", "Target.attachToTarget"}) {
    SCOPED_TRACE(tut);
    const size_t bas = Tarayici.Alinan.size();
    TSekmeS& t = Sekme();
    t.Motor->Git(u"http://site.test/b");
    Tarayici.Tut = tut;
    ASSERT_TRUE(test::Pompala([&] { return !Tarayici.Tutulanlar.empty(); }));
    t.U->KabAta(u"ada3");
    Bekle();
    Tarayici.Birak();
    ASSERT_TRUE(test::Pompala([&] { return t.U->Hazir(); }));
    Bekle();
    const int kapanan = Tarayici.Sayi("Target.closeTarget");
    EXPECT_GE(kapanan, 3);
    EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://site.test/b");
    // Its only page now is one of the container's.
    EXPECT_EQ(Baglamlari(Tarayici).back(), TUzakTarayici::Al().BaglamId(u"ada3"));
    int gezme = 0;
    for (size_t i = bas; i < Tarayici.Alinan.size(); ++i) {
      const TJson& j = Tarayici.Alinan[i];
      if (j["method"] == "Page.navigate") ++gezme;
      if (j.contains("sessionId")) {
        EXPECT_EQ(j["sessionId"], "S" + t.U->Hedef()) << j.dump();
      }
    }
    EXPECT_EQ(gezme, 1);
    t.Motor.reset();
  }
}

TEST_F(UzakMotor, AStoreLetGoDisposesItsContextAfterItsPagesAlsoWhileTheyLoadOrItIsBeingMade) {
  TBaglamlar b;
  b.Kur(Tarayici);
  // Its pages still loading when the island's tabs close.
  Tarayici.Tut = "Page.navigate";
  TSekmeS& a = Sekme();
  a.U->KabAta(u"ada1");
  a.Motor->Git(u"http://site.test/");
  TSekmeS& c = Sekme(false);
  c.U->KabAta(u"ada1");
  c.Motor->Git(u"http://site.test/c");
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Tutulanlar.size() == 2; }));
  const std::string ha = a.U->Hedef(), hc = c.U->Hedef();
  Sekmeler.clear();
  MotorKabiKapat(u"ada1");
  Tarayici.Birak();
  Bekle();
  std::vector<std::string> sira;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Target.closeTarget")
      sira.push_back(j["params"]["targetId"]);
    else if (j["method"] == "Target.disposeBrowserContext")
      sira.push_back("dispose " + j["params"]["browserContextId"].get<std::string>());
  EXPECT_EQ(sira, (std::vector<std::string>{ha, hc, "dispose C1"}));
  EXPECT_EQ(TUzakTarayici::Al().BaglamId(u"ada1"), "");
  EXPECT_EQ(UzakSatirlari().back(), "uzak: ayri cerez alani kapatildi: ada1");

  // Let go while the browser makes it: disposed once it comes, and no page is made in it.
  Tarayici.Tut = "Target.createBrowserContext";
  TSekmeS& d = Sekme();
  d.U->KabAta(u"ada2");
  d.Motor->Git(u"http://site.test/d");
  ASSERT_TRUE(test::Pompala([&] { return !Tarayici.Tutulanlar.empty(); }));
  Sekmeler.clear();
  MotorKabiKapat(u"ada2");
  MotorKabiKapat(u"ada9");  // never made: nothing
  const int sayfalar = Tarayici.Sayi("Target.createTarget");
  Tarayici.Birak();
  Bekle();
  EXPECT_EQ(Tarayici.Son("Target.disposeBrowserContext"), (TJson{{"browserContextId", "C2"}}));
  EXPECT_EQ(Tarayici.Sayi("Target.disposeBrowserContext"), 2);
  EXPECT_EQ(Tarayici.Sayi("Target.createTarget"), sayfalar);

  // The island's next tab gets a context anew.
  TSekmeS& e = Sekme();
  e.U->KabAta(u"ada1");
  ASSERT_TRUE(test::Pompala([&] { return e.U->Hazir(); }));
  EXPECT_EQ(Baglamlari(Tarayici).back(), "C3");
}

TEST_F(UzakMotor, AContextThatCannotBeMadeOrIsLostWithTheBrowserIsAskedForAgain) {
  Tarayici.Yanitlar["Target.createBrowserContext"] = [](const TJson&) { return TJson::object(); };
  TSekmeS& a = Sekme();
  a.U->KabAta(u"ada1");
  ASSERT_TRUE(test::Pompala([&] { return !a.Kayit.Olaylar.empty(); }));
  EXPECT_EQ(a.Kayit.Olaylar.back(), "durum Ayri cerez alani acilamadi: bos yanit");
  EXPECT_FALSE(a.U->Hazir());

  TBaglamlar b;
  b.Kur(Tarayici);
  a.Motor->Git(u"http://site.test/");
  // A tab whose context failed asks again when the browser comes back, as every tab does.
  sim::UzakSimKopar(u"kapandi");
  ASSERT_TRUE(test::Pompala([&] { return TUzakTarayici::Al().Durum() == TUzakTarayici::TDurum::Koptu; }));
  a.Motor->Yenile();
  ASSERT_TRUE(test::Pompala([&] { return a.U->Hazir(); }));
  EXPECT_EQ(Baglamlari(Tarayici).back(), "C1");
  sim::UzakSimKopar(u"kapandi");
  ASSERT_TRUE(test::Pompala([&] { return !a.U->Hazir(); }));
  EXPECT_EQ(TUzakTarayici::Al().BaglamId(u"ada1"), "") << "gone with the browser";
  a.Motor->Yenile();
  ASSERT_TRUE(test::Pompala([&] { return a.U->Hazir(); }));
  EXPECT_EQ(Baglamlari(Tarayici).back(), "C2");
  EXPECT_EQ(Tarayici.Son("Page.navigate")["url"], "http://site.test/");
}

// --- A container's persistent cookies beyond the run --------------------------------------

namespace {
// A stand-in for the user's protection: bytes turned over and marked; anything
// without the mark does not unprotect.
constexpr char KorumaIsareti[] = "KORUNDU:";
void SahteKoruyucu() {
  sim::KoruyucuAta({.Koru =
                        [](std::string_view a, std::string& k) {
                          k = KorumaIsareti;
                          for (char c : a) k += char(c ^ 0x5A);
                          return true;
                        },
                    .Ac =
                        [](std::string_view k, std::string& a) {
                          if (k.rfind(KorumaIsareti, 0) != 0) return false;
                          for (char c : k.substr(sizeof(KorumaIsareti) - 1)) a += char(c ^ 0x5A);
                          return true;
                        }});
}
// What the fake browser's getCookies answers: name=value pairs, with the protocol's
// fields a profile keeps; ASaniye from now (0: a session cookie).
TJson Cerez(const std::string& AAd, const std::string& ADeger, double ASaniye) {
  const double simdi =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return {{"name", AAd},       {"value", ADeger},      {"domain", "site.test"}, {"path", "/"},
          {"expires", ASaniye ? simdi + ASaniye : -1}, {"size", 10},           {"httpOnly", false},
          {"secure", false},   {"session", ASaniye == 0}, {"priority", "Medium"}, {"sameParty", false},
          {"sourceScheme", "NonSecure"}, {"sourcePort", 80}};
}
// The file's cookies as the fake protection unprotects them: name=value, in order.
std::vector<std::string> DosyadakiCerezler(const std::u16string& AYol) {
  TMetinListesi satirlar;
  SatirlariOku(AYol, satirlar);
  std::string korunan, acik;
  if (satirlar.size() != 2 || !Base64Coz(test::U8(satirlar[1]), korunan) ||
      !zemin::VeriKorumasiniAc(korunan, acik))
    return {"(okunamadi)"};
  std::vector<std::string> r;
  for (const TJson& c : TJson::parse(acik)) r.push_back(c["name"].get<std::string>() + "=" + c["value"].get<std::string>());
  return r;
}
}  // namespace

struct UzakCerez : UzakMotor {
  TBaglamlar Baglam;
  TJson Cerezler = TJson::array();  // what the browser has in the container's context
  std::u16string Dosya;

  void SetUp() override {
    UzakMotor::SetUp();
    SahteKoruyucu();
    Kur();
    Dosya = TUzakTarayici::CerezDosyasi(u"ada2");
    zemin::DosyaSil(Dosya);
  }
  void TearDown() override {
    zemin::DosyaSil(Dosya);
    sim::KoruyucuAta({});
    UzakMotor::TearDown();
  }
  void Kur() {
    Baglam.Kur(Tarayici);
    Tarayici.Yanitlar["Storage.getCookies"] = [this](const TJson&) { return TJson{{"cookies", Cerezler}}; };
  }
  // The shell ends and starts again: a new browser, its contexts gone.
  void YenidenBaslat() {
    Sekmeler.clear();
    BirimleriBitir();
    sim::UzakSimSifirla();
    Tarayici = TSahte();
    Baglam = TBaglamlar();
    BirimleriBaslat();
    Tarayici.Kur();
    Kur();
    sim::UzakSimHttpAta(
        "127.0.0.1:9222/json/version",
        R"({"Browser":"HeadlessChrome/156.0","webSocketDebuggerUrl":"ws://127.0.0.1:9222/x"})");
  }
  TSekmeS& KapSekmesi() {
    TSekmeS& s = Sekme();
    s.U->KabAta(u"ada2");
    s.Motor->Git(u"http://site.test/");
    EXPECT_TRUE(test::Pompala([&] { return s.U->Hazir(); }));
    return s;
  }
  static void Yuklendi(TSekmeS& s) {
    TSahte::Olay("Page.frameStoppedLoading", {{"frameId", s.U->Hedef()}}, s.U->Oturum());
  }
  std::string Dosyada() const {
    std::string icerik;
    zemin::DosyaOku(Dosya, icerik);
    return icerik;
  }
};

TEST_F(UzakCerez, TheKeptCookiesAreWrittenProtectedAfterALoadAndGivenBackBeforeTheFirstPageAfterARestart) {
  ASSERT_FALSE(Dosya.empty());
  TSekmeS& s = KapSekmesi();
  EXPECT_EQ(Tarayici.Sayi("Storage.setCookies"), 0) << "nothing kept yet";
  // A session cookie is not kept, whatever its expiry says.
  TJson oturumluk = Cerez("oturum2", "gizli-oturum2", 3600);
  oturumluk["session"] = true;
  Cerezler = TJson::array({Cerez("k", "gizli-deger-1", 3600), Cerez("oturum", "gizli-oturum", 0), oturumluk,
                           Cerez("eski", "gizli-eski", -60)});
  Yuklendi(s);
  ASSERT_TRUE(test::Pompala([&] { return zemin::DosyaVarMi(Dosya); }));
  EXPECT_EQ(Tarayici.Son("Storage.getCookies"), (TJson{{"browserContextId", "C1"}}));
  // Only the cookie a profile keeps, and no value of any in the clear.
  EXPECT_EQ(DosyadakiCerezler(Dosya), (std::vector<std::string>{"k=gizli-deger-1"}));
  EXPECT_EQ(Dosyada().find("gizli"), std::string::npos);
  EXPECT_EQ(Dosyada().find("site.test"), std::string::npos);

  // Loads in a row are read at most once a second, and an unchanged set is not written again.
  test::Yaz(Dosya, "yazilmadi");
  const int okuma = Tarayici.Sayi("Storage.getCookies");
  for (int i = 0; i < 20; ++i) Yuklendi(s);
  Bekle(300);
  EXPECT_LE(Tarayici.Sayi("Storage.getCookies"), okuma + 1);
  Bekle(1500);
  EXPECT_EQ(Tarayici.Sayi("Storage.getCookies"), okuma + 1);
  EXPECT_EQ(Dosyada(), "yazilmadi");
  Bekle(2500);
  EXPECT_EQ(Tarayici.Sayi("Storage.getCookies"), okuma + 1) << "no reading without a load";
  // A load after a quiet second is read at once.
  Yuklendi(s);
  Bekle(50);
  EXPECT_EQ(Tarayici.Sayi("Storage.getCookies"), okuma + 2);
  Bekle(2500);
  EXPECT_EQ(sim::CalisanZamanlayiciSayisi(), 0u) << "no timer left running";

  // A cookie set since, read when the page closes.
  Cerezler.push_back(Cerez("yeni", "gizli-deger-2", 7200));
  Sekmeler.clear();
  ASSERT_TRUE(test::Pompala([&] { return Dosyada() != "yazilmadi"; }));
  EXPECT_EQ(DosyadakiCerezler(Dosya), (std::vector<std::string>{"k=gizli-deger-1", "yeni=gizli-deger-2"}));

  YenidenBaslat();
  TSekmeS& t = KapSekmesi();
  ASSERT_TRUE(t.U->Hazir());
  // The file's cookies went into the new context before its first page was made.
  std::vector<std::string> sira;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Storage.setCookies" || j["method"] == "Target.createTarget" ||
        j["method"] == "Target.createBrowserContext")
      sira.push_back(j["method"].get<std::string>() + " " + j["params"].value("browserContextId", "-"));
  EXPECT_EQ(sira, (std::vector<std::string>{"Target.createBrowserContext -", "Storage.setCookies C1",
                                           "Target.createTarget C1"}));
  const TJson konan = Tarayici.Son("Storage.setCookies")["cookies"];
  ASSERT_EQ(konan.size(), 2u);
  EXPECT_EQ(konan[0]["name"], "k");
  EXPECT_EQ(konan[0]["value"], "gizli-deger-1");
  EXPECT_EQ(konan[0]["domain"], "site.test");
  EXPECT_GT(konan[0]["expires"].get<double>(), 0);
  // Only the fields the browser takes back.
  EXPECT_FALSE(konan[0].contains("session"));
  EXPECT_FALSE(konan[0].contains("size"));
}

TEST_F(UzakCerez, AFileThatDoesNotReadIsPassedOverAndWithoutProtectionNothingIsKept) {
  std::string korunan;
  ASSERT_TRUE(zemin::VeriKoru(TJson::array({Cerez("k", "v", 3600)}).dump(), korunan));
  const std::string baslik = "\xEF\xBB\xBF# Ormalin ayri cerezler 1\r\n";
  auto korunmus = [&](const std::string& a) {
    std::string k;
    zemin::VeriKoru(a, k);
    return baslik + Base64Yaz(k) + "\r\n";
  };
  struct {
    const char* Ad;
    std::string Icerik;
    std::string Neden;
  } satirlar[] = {
      {"no header", Base64Yaz(korunan) + "\r\n", "baslik yok"},
      {"not base64", baslik + "%%%\r\n", "bozuk"},
      {"does not unprotect", baslik + Base64Yaz("baskasinin") + "\r\n", "korumasi acilamadi"},
      {"not a list", korunmus("{\"name\":\"k\"}"), "okunamadi"},
      {"not JSON", korunmus("k=v"), "okunamadi"},
      {"truncated", baslik, "baslik yok"},
  };
  for (const auto& r : satirlar) {
    SCOPED_TRACE(r.Ad);
    test::Yaz(Dosya, r.Icerik);
    const int konan = Tarayici.Sayi("Storage.setCookies");
    TSekmeS& s = KapSekmesi();
    EXPECT_TRUE(s.U->Hazir());
    EXPECT_EQ(Tarayici.Sayi("Storage.setCookies"), konan);
    const auto satir = UzakSatirlari();
    EXPECT_NE(std::find(satir.begin(), satir.end(),
                        "uzak: ayri cerez dosyasi yok sayildi: " + test::U8(Dosya) + " (" + r.Neden + ")"),
              satir.end());
    // The next reading puts a good file in its place.
    Cerezler = TJson::array({Cerez("k", "iyi", 3600)});
    Sekmeler.clear();
    ASSERT_TRUE(test::Pompala([&] { return DosyadakiCerezler(Dosya) == std::vector<std::string>{"k=iyi"}; }));
    MotorKabiKapat(u"ada2");
    Bekle();
    Cerezler = TJson::array();
  }

  // An empty set leaves no file.
  KapSekmesi();
  Sekmeler.clear();
  ASSERT_TRUE(test::Pompala([&] { return !zemin::DosyaVarMi(Dosya); }));
  MotorKabiKapat(u"ada2");
  Bekle();

  // The headless backend has no protection of its own: nothing is written, and a
  // file there is not read.
  sim::KoruyucuAta({});
  Cerezler = TJson::array({Cerez("k", "gizli", 3600)});
  TSekmeS& s = KapSekmesi();
  Yuklendi(s);
  ASSERT_TRUE(test::Pompala([&] {
    const auto satir = UzakSatirlari();
    return std::find(satir.begin(), satir.end(), "uzak: ayri cerezler saklanmadi (koruma yok): ada2") !=
           satir.end();
  }));
  Sekmeler.clear();
  Bekle();
  EXPECT_FALSE(zemin::DosyaVarMi(Dosya));
  test::Yaz(Dosya, korunmus("[]"));
  MotorKabiKapat(u"ada2");
  Bekle();
  const int konan = Tarayici.Sayi("Storage.setCookies");
  KapSekmesi();
  EXPECT_EQ(Tarayici.Sayi("Storage.setCookies"), konan);
}

TEST_F(UzakCerez, AStoreLetGoIsReadBeforeItsContextGoesAndOneGoneForGoodTakesItsFileWithIt) {
  // Its tabs closed: read once more, then disposed; the file stays for the island's next tab.
  TSekmeS& s = KapSekmesi();
  Cerezler = TJson::array({Cerez("k", "v1", 3600)});
  Tarayici.Tut = "Storage.getCookies";  // the browser is slow to answer
  Sekmeler.clear();
  MotorKabiKapat(u"ada2");
  Bekle();
  EXPECT_EQ(Tarayici.Sayi("Target.disposeBrowserContext"), 0) << "not before its cookies are read";
  Tarayici.Birak();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Target.disposeBrowserContext") == 1; }));
  EXPECT_EQ(DosyadakiCerezler(Dosya), (std::vector<std::string>{"k=v1"}));
  std::vector<std::string> sira;
  for (const TJson& j : Tarayici.Alinan)
    if (j["method"] == "Storage.getCookies" || j["method"] == "Target.disposeBrowserContext")
      sira.push_back(j["method"]);
  EXPECT_EQ(sira.back(), "Target.disposeBrowserContext");
  EXPECT_EQ(sira[sira.size() - 2], "Storage.getCookies");
  (void)s;

  // Gone for good (the island deleted, the flag off) while a reading is on its way:
  // disposed at once, the file removed, and the late answer writes nothing.
  for (bool tarayiciVar : {true, false}) {
    SCOPED_TRACE(tarayiciVar ? "with the browser" : "before any remote tab this run");
    TSekmeS& t = KapSekmesi();
    ASSERT_TRUE(zemin::DosyaVarMi(Dosya));
    Tarayici.Tut = "Storage.getCookies";
    Yuklendi(t);
    ASSERT_TRUE(test::Pompala([&] { return !Tarayici.Tutulanlar.empty(); }));
    const int atilan = Tarayici.Sayi("Target.disposeBrowserContext");
    if (!tarayiciVar) {
      // Its file is written; the next run has no remote tab yet when the island goes.
      Tarayici.Birak();
      Bekle();
      YenidenBaslat();
      ASSERT_EQ(TUzakTarayici::Varsa(), nullptr);
      MotorKabiUnut(u"ada2");
      EXPECT_FALSE(zemin::DosyaVarMi(Dosya));
      break;
    }
    MotorKabiUnut(u"ada2");
    EXPECT_FALSE(zemin::DosyaVarMi(Dosya));
    EXPECT_EQ(Tarayici.Sayi("Target.disposeBrowserContext"), atilan + 1);
    Tarayici.Birak();
    Sekmeler.clear();
    Bekle();
    EXPECT_FALSE(zemin::DosyaVarMi(Dosya));
    const auto satir = UzakSatirlari();
    EXPECT_NE(std::find(satir.begin(), satir.end(), "uzak: ayri cerezler silindi: ada2"), satir.end());
    // Back to a file for the next round.
    TSekmeS& u = KapSekmesi();
    Yuklendi(u);
    ASSERT_TRUE(test::Pompala([&] { return zemin::DosyaVarMi(Dosya); }));
    Sekmeler.clear();
    Bekle();
  }
}

TEST_F(UzakCerez, FiveHundredTabsOfAContainerLoadingAndClosingAskForItsCookiesAFewTimesOnly) {
  Cerezler = TJson::array({Cerez("k", "v", 3600)});
  std::vector<TSekmeS*> ada;
  for (int i = 0; i < 500; ++i) {
    TSekmeS& s = Sekme(false);
    s.U->KabAta(u"ada2");
    s.Motor->Git(u"http://site.test/" + zemin::Sayi(i));
    ada.push_back(&s);
  }
  ASSERT_TRUE(test::Pompala(
      [&] { return std::all_of(ada.begin(), ada.end(), [](TSekmeS* s) { return s->U->Hazir(); }); },
      std::chrono::seconds(30)));
  for (TSekmeS* s : ada) Yuklendi(*s);
  Bekle(1500);
  EXPECT_LE(Tarayici.Sayi("Storage.getCookies"), 2);
  EXPECT_EQ(DosyadakiCerezler(Dosya), (std::vector<std::string>{"k=v"}));
  // All closed at once while the browser is slow: one reading on its way, one after it, one before the context goes.
  const int okuma = Tarayici.Sayi("Storage.getCookies");
  Tarayici.Tut = "Storage.getCookies";
  Sekmeler.clear();
  MotorKabiKapat(u"ada2");
  Bekle();
  Tarayici.Birak();
  ASSERT_TRUE(test::Pompala([&] { return Tarayici.Sayi("Target.disposeBrowserContext") == 1; }));
  Bekle();
  EXPECT_LE(Tarayici.Sayi("Storage.getCookies"), okuma + 3);
  EXPECT_EQ(Tarayici.Sayi("Target.closeTarget"), 500);
  EXPECT_EQ(DosyadakiCerezler(Dosya), (std::vector<std::string>{"k=v"}));
}
