// The Edge engine against the simulated WebView2 control of the headless
// backend, and the Edge check against the simulated registry and loader file.
#include "motor_edge/edge_motor.h"

#include <gtest/gtest.h>

#include "motor/kiosk.h"

#include <algorithm>
#include <stdexcept>

#include "../motor/cift_motor.h"
#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "veri/veri.h"
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/isletim/kayit_sim.h"
#include "zemin/bellek/motor/webview2_sim.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
using bellek::EdgeSimKontrol;

namespace {

// Three places where the installed version may be recorded, in the order in which the check reads
// them. The first two belong to the machine's root and the third to the current user's, so a test
// that picks a key must also pair it with the right TKayitKoku.
constexpr char16_t kAnahtar1[] =
    u"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
constexpr char16_t kAnahtar2[] =
    u"SOFTWARE\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
constexpr char16_t kAnahtar3[] =
    u"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// A program folder of its own with a loader file in it (or not), a fresh registry.
struct EdgeOrtami : ::testing::Test {
  test::TGeciciKlasor Klasor;
  // The program path must point into the temporary folder before anything looks for the loader,
  // because the check searches beside the program. The old log goes before the units start, so
  // that the lines counted later come from this test alone.
  void SetUp() override {
    bellek::ProgramDosyasiAta(Klasor / u"zelva_ormalin");
    bellek::KayitSifirla();
    DosyaSil(GunlukYolu());
    BirimleriBaslat();
  }
  // The units stop first, while the simulated registry, the controls and the program path they may
  // use are still in place.
  void TearDown() override {
    BirimleriBitir();
    bellek::KayitSifirla();
    bellek::EdgeSimSifirla();
    bellek::ProgramDosyasiAta(u"");
    DosyaSil(GunlukYolu());
  }
  // The default text begins with "MZ", which is enough for the simulated loader to accept it as a
  // module. Any row that wants a load failure passes other text and gets error 193.
  void Yukleyici(const std::string& AIcerik = "MZ ...") {
    test::Yaz(Klasor / u"WebView2Loader.dll", AIcerik);
  }
  // Returns just the log lines of the check, in log order. rfind with position 0 tests for the
  // prefix only, so a line that mentions the phrase further on is not taken.
  std::vector<std::string> OlcumSatirlari() {
    std::vector<std::string> r;
    for (const auto& s : test::GunlukMetinleri(GunlukYolu()))
      if (s.rfind("Edge motoru olcumu: ", 0) == 0) r.push_back(s);
    return r;
  }
};

using EdgeOlcumu = EdgeOrtami;

TEST_F(EdgeOlcumu, FindsTheLoaderAndTheRuntimesVersionInTheKeysOrder) {
  using K = TKayitKoku;
  // One situation of the check. Kur receives the fixture so that a row can write the loader file
  // and fill the registry; Cevap and Not are the return value and the text EdgeOlc must then give.
  struct TSatir {
    const char* Ad;
    std::function<void(EdgeOrtami&)> Kur;
    bool Cevap;
    std::u16string Not;  // "<yol>" stands for the loader's full path
  };
  // Captured by reference in the row below; both live until the end of the test.
  const std::u16string uzun(100000, u'9');
  const TSatir satirlar[] = {
      {"no loader", [](EdgeOrtami&) {}, false, u"WebView2Loader.dll yok (<yol>)"},
      {"a loader that is not a module", [](EdgeOrtami& o) { o.Yukleyici("bu bir kutuphane degil"); }, false,
       u"WebView2Loader.dll yuklenemedi (hata 193)"},
      {"no version anywhere", [](EdgeOrtami& o) { o.Yukleyici(); }, false, u"WebView2 Runtime kurulu degil"},
      {"the first key",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         // Both machine keys hold a version here, and the note must carry 120.0.2210.91 rather
         // than 2: the first key that gives an answer ends the search.
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar1, u"pv", std::u16string(u"120.0.2210.91"));
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar2, u"pv", std::u16string(u"2"));
       },
       true, u"WebView2 Runtime 120.0.2210.91"},
      {"the second key when the first does not open",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar2, u"pv", std::u16string(u"2.0"));
       },
       true, u"WebView2 Runtime 2.0"},
      {"not the second key when the first opens empty",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         // Setting an empty pv also creates the key, so it opens. The second machine key is a
         // fallback for a key that does not open, not for one without a version, hence "2.0" stays
         // unread.
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar1, u"pv", std::u16string());
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar2, u"pv", std::u16string(u"2.0"));
       },
       false, u"WebView2 Runtime kurulu degil"},
      {"the current user's key alone",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         // The first key exists without any pv. That closes the way to the second machine key, but
         // the current user's key is still read, which gives 3.1.
         bellek::KayitAnahtarEkle(K::YerelMakine, kAnahtar1);
         bellek::KayitDegerAta(K::GecerliKullanici, kAnahtar3, u"pv", std::u16string(u"3.1"));
       },
       true, u"WebView2 Runtime 3.1"},
      {"a value of another type",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         // A number under pv is rejected and not turned into the text "120".
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar1, u"pv", uint32_t(120));
       },
       false, u"WebView2 Runtime kurulu degil"},
      {"a value far too long for a version",
       [&](EdgeOrtami& o) {
         o.Yukleyici();
         bellek::KayitDegerAta(K::GecerliKullanici, kAnahtar3, u"pv", uzun);
       },
       false, u"WebView2 Runtime kurulu degil"},
      {"the machine's keys closed to us",
       [](EdgeOrtami& o) {
         o.Yukleyici();
         bellek::KayitDegerAta(K::YerelMakine, kAnahtar1, u"pv", std::u16string(u"1"));
         // The version "1" is present but cannot be read. A refused machine root counts as a key
         // that gives nothing, so the search goes on to the user's key and finds 4.0.
         bellek::KayitErisimYok(K::YerelMakine, true);
         bellek::KayitDegerAta(K::GecerliKullanici, kAnahtar3, u"pv", std::u16string(u"4.0"));
       },
       true, u"WebView2 Runtime 4.0"},
  };
  for (const TSatir& s : satirlar) {
    SCOPED_TRACE(s.Ad);
    BirimleriBitir();  // the check is forgotten with the module
    bellek::KayitSifirla();
    // The loader file may be left from the previous row, so it is removed; otherwise the row
    // without a loader would depend on its place in the table.
    DosyaSil(Klasor / u"WebView2Loader.dll");
    DosyaSil(GunlukYolu());
    BirimleriBaslat();
    // The row is set up after the units have started but before the first EdgeOlc, which is when
    // the check really runs.
    s.Kur(*this);
    std::u16string beklenen = s.Not;
    // The temporary folder is known only at run time, so the five characters of "<yol>" are
    // replaced with the real path here.
    if (auto i = beklenen.find(u"<yol>"); i != std::u16string::npos)
      beklenen.replace(i, 5, Klasor / u"WebView2Loader.dll");
    // A leftover text shows that the note is overwritten in the failing rows too, not only when a
    // version is found.
    std::u16string not_ = u"eski";
    EXPECT_EQ(EdgeOlc(not_), s.Cevap);
    EXPECT_EQ(test::U8(not_), test::U8(beklenen));
    // Comparing the whole list proves two things at once: the log has the same text as the note,
    // and the check wrote exactly one line.
    EXPECT_EQ(OlcumSatirlari(), std::vector<std::string>{"Edge motoru olcumu: " + test::U8(beklenen)});
  }
}

// A negative answer is remembered as well. The first call finds no loader; the loader and version
// 9 added afterwards would turn the answer to true if the check ran again.
TEST_F(EdgeOlcumu, RunsOnceAndLaterCallsReuseTheAnswerWithoutTheDisk) {
  std::u16string n1, n2;
  EXPECT_FALSE(EdgeOlc(n1));
  Yukleyici();
  bellek::KayitDegerAta(TKayitKoku::GecerliKullanici, kAnahtar3, u"pv", std::u16string(u"9"));
  EXPECT_FALSE(EdgeOlc(n2));
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(OlcumSatirlari().size(), 1u);
}

TEST_F(EdgeOlcumu, WithNoRuntimeTheChoicePassesEdgeBy) {
  Yukleyici();
  std::u16string not_;
  EXPECT_FALSE(MotorSec(not_));
  EXPECT_EQ(OlcumSatirlari(), std::vector<std::string>{"Edge motoru olcumu: WebView2 Runtime kurulu degil"});

  // Restarting the units drops the remembered "no", so the version added next is seen. The loader
  // file written at the start of the test is still in the folder.
  BirimleriBitir();
  BirimleriBaslat();
  bellek::KayitDegerAta(TKayitKoku::GecerliKullanici, kAnahtar3, u"pv", std::u16string(u"121.0"));
  TMotorRef m = MotorSec(not_);
  ASSERT_TRUE(m);
  EXPECT_EQ(not_, u"motor: Edge / Chromium (WebView2 Runtime 121.0)");
  EXPECT_TRUE(m->Kullanilabilir());
}

// An engine made through the Edge kind, placed in a panel as a tab does it.
struct EdgeMotor : EdgeOrtami {
  std::unique_ptr<TPanel> Panel = std::make_unique<TPanel>(nullptr);
  test::TMotorKayitci K;
  TMotorRef M;
  // The simulation's record of the control, not the control itself. It can still be read after the
  // panel has freed the control, when its Kontrol is null.
  bellek::TEdgeSim* S = nullptr;

  void SetUp() override {
    EdgeOrtami::SetUp();
    Panel->SetBounds(0, 0, 400, 300);
    M = MotorTuru(TMotorYeri::Edge)->Yap();
    M->Yerlestir(Panel.get());
    K.Bagla(*M);
    // The control comes into being in Yerlestir, so the newest record belongs to this engine only
    // after that call. Taking it earlier would give another engine's record or an index below
    // zero.
    S = &EdgeSimKontrol(bellek::EdgeSimSayisi() - 1);
  }
  // The engine goes before the panel that holds its control, and both go before the base class
  // resets the simulation that S points into.
  void TearDown() override {
    M.reset();
    Panel.reset();
    EdgeOrtami::TearDown();
  }
  // Reports a successful creation (HRESULT 0) and then empties the call list, so that a test
  // compares only the calls it causes itself, without the leading "CreateWebView".
  void Hazirla() {
    S->Yaratildi(0);
    S->Cagrilar.clear();
  }
  std::vector<std::string> Cagrilar() const { return test::U8Liste(S->Cagrilar); }
};

TEST_F(EdgeMotor, PlacesTheControlInThePanelAndAsksForTheWebViewWithItsOwnDataFolder) {
  ASSERT_NE(S->Kontrol, nullptr);
  EXPECT_EQ(S->Kontrol->Parent(), Panel.get());
  EXPECT_EQ(S->Kontrol->Owner(), Panel.get());
  EXPECT_EQ(S->Kontrol->Align(), TAlign::alClient);
  EXPECT_EQ(S->Kontrol->BoundsRect(), (TRect{0, 0, 400, 300}));
  ASSERT_FALSE(VeriKlasoru().empty());
  EXPECT_EQ(S->UserDataFolder, VeriKlasoru() + u"edge");
  EXPECT_EQ(Cagrilar(), std::vector<std::string>{"CreateWebView"});
}

TEST_F(EdgeMotor, WaitsForTheWebViewThenLoadsTheLastAddressGiven) {
  // Only one address is kept while the web view is being made: the second call replaces the first,
  // and a.example is never navigated to.
  M->Git(u"https://a.example/");
  M->Git(u"https://b.example/");
  EXPECT_EQ(M->SuAnkiAdres(), u"https://b.example/") << "known at once";
  M->Geri();
  M->Yenile();
  M->Yazdir();
  M->Yakinlastir(150);
  EXPECT_FALSE(M->Bul(u""));
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 100);
  EXPECT_EQ(Cagrilar(), std::vector<std::string>{"CreateWebView"}) << "nothing reaches a control not ready";

  S->Yaratildi(0);
  EXPECT_EQ(Cagrilar(), (std::vector<std::string>{"CreateWebView", "Navigate https://b.example/"}));
  EXPECT_EQ(S->Zoom, 1.0) << "a zoom given before the web view was ready is lost";
  EXPECT_TRUE(K.Olaylar.empty());
}

TEST_F(EdgeMotor, ZoomIsBoundedAndReadBackRoundingHalvesToEven) {
  Hazirla();
  struct {
    int32_t Verilen;
    // Oran is the factor the control must receive. The percentage is limited to 25 through 400
    // before it is divided by 100, so 10 becomes 0.25 and 1000 becomes 4.0.
    double Oran;
  } const satirlar[] = {{10, 0.25}, {1000, 4.0}, {125, 1.25}, {25, 0.25}, {400, 4.0}};
  for (const auto& s : satirlar) {
    M->Yakinlastir(s.Verilen);
    EXPECT_EQ(S->Zoom, s.Oran) << s.Verilen;
  }
  struct {
    double Oran;
    // Factors written straight into the control, then read as percentages. 0.125 gives 12.5 and
    // goes down to the even 12, 0.375 gives 37.5 and goes up to the even 38; 0.2449 gives 24.49
    // and is plainly 24.
    int32_t Yuzde;
  } const okunan[] = {{0.125, 12}, {0.375, 38}, {1.005, 100}, {2.5, 250}, {0.2449, 24}};
  for (const auto& s : okunan) {
    S->Zoom = s.Oran;
    EXPECT_EQ(M->YakinlastirmaYuzdesi(), s.Yuzde) << s.Oran;
  }
}

TEST_F(EdgeMotor, TurnsTheControlsEventsIntoTheEnginesReports) {
  Hazirla();
  S->Kaynak = u"https://c.example/";
  S->GezinmeBasladi();
  S->KaynakDegisti(u"https://c.example/yol");
  S->BaslikDegisti(u"Baslik C");
  S->GezinmeBitti(true, 0);
  S->GezinmeBasladi();
  S->KaynakHatasi = true;  // the address then comes from what the engine knew
  // With the control's address unreadable, the report and the error text both use the address from
  // the last source change, ending in /yol.
  S->GezinmeBitti(false, 13);
  EXPECT_EQ(K.Olaylar, (std::vector<std::string>{
                           "yukleme 1", "durum Yukleniyor...", "adres https://c.example/yol",
                           "baslik Baslik C", "yukleme 0", "adres https://c.example/yol", "durum ",
                           "yukleme 1", "durum Yukleniyor...", "yukleme 0", "adres https://c.example/yol",
                           "durum Sayfa yuklenemedi (hata 13): https://c.example/yol"}));
  EXPECT_EQ(M->SuAnkiBaslik(), u"Baslik C");
}

TEST_F(EdgeMotor, InKioskModeEveryDocumentAndPopupIsDecidedBeforeItsRequest) {
  // Outside kiosk mode nothing is asked.
  Hazirla();
  // The return value tells whether the document was refused, so false means it may load.
  EXPECT_FALSE(S->BelgeBasliyor(u"https://herhangi.example/", false));
  EXPECT_FALSE(S->BelgeBasliyor(u"data:text/html,x", true));

  // Kiosk mode is set before a second engine is made, because the data folder is handed over at
  // placement and the fixture's engine already has the ordinary one.
  KioskKur({u"okul.example"});
  auto panel = std::make_unique<TPanel>(nullptr);
  test::TMotorKayitci k;
  TMotorRef m = MotorTuru(TMotorYeri::Edge)->Yap();
  m->Yerlestir(panel.get());
  k.Bagla(*m);
  bellek::TEdgeSim& s = EdgeSimKontrol(bellek::EdgeSimSayisi() - 1);
  // Site data of this run's own, never the data folder's.
  EXPECT_EQ(s.UserDataFolder.find(VeriKlasoru()), std::u16string::npos) << test::U8(s.UserDataFolder);
  EXPECT_NE(s.UserDataFolder.find(u"ormalin_kiosk_edge_"), std::u16string::npos);
  s.Yaratildi(0);
  s.Cagrilar.clear();
  struct {
    const char16_t* Adres;
    bool Cerceve, Reddedildi;
  } const durumlar[] = {{u"https://okul.example/ders", false, false},
                        {u"https://disari.example/?okul.example", false, true},
                        {u"https://www.okul.example/c", true, false},
                        {u"https://reklam.example/", true, true},
                        {u"data:text/html,<h1>x</h1>", true, true},
                        {u"about:srcdoc", true, false}};
  for (const auto& d : durumlar)
    EXPECT_EQ(s.BelgeBasliyor(d.Adres, d.Cerceve), d.Reddedildi) << test::U8(d.Adres);
  // Only main documents leave a trace: the allowed one starts the loading reports and the refused
  // one gives the policy message. The two refused frames are dropped without a report, so the
  // tab's status keeps speaking of the page.
  EXPECT_EQ(k.Olaylar, (std::vector<std::string>{
                           "yukleme 1", "durum Yukleniyor...",
                           "durum Politika: bu adrese izin yok - https://disari.example/?okul.example"}));
  // A refused popup opens nothing and loads nothing here; an allowed one loads here.
  k.Olaylar.clear();
  EXPECT_TRUE(s.YeniPencere(u"https://disari.example/p"));
  EXPECT_TRUE(s.Cagrilar.empty());
  EXPECT_EQ(k.Olaylar, (std::vector<std::string>{"durum Politika: bu adrese izin yok - https://disari.example/p"}));
  EXPECT_TRUE(s.YeniPencere(u"https://okul.example/p"));
  EXPECT_EQ(test::U8Liste(s.Cagrilar), (std::vector<std::string>{"Navigate https://okul.example/p"}));
  m->Yazdir();
  EXPECT_EQ(s.Cagrilar.size(), 1u) << "a kiosk prints nothing";
  // The engine is released while kiosk mode is still on, and the mode is ended afterwards so that
  // it does not reach the next tests.
  m.reset();
  KioskBitir();
}

TEST_F(EdgeMotor, PageCommandsReachAReadyControl) {
  Hazirla();
  M->Geri();  // no history: nothing
  S->GeriOlur = S->IleriOlur = true;
  EXPECT_TRUE(M->GeriGidebilir() && M->IleriGidebilir());
  M->Geri();
  M->Ileri();
  M->Yenile();
  M->Dur();
  M->Yazdir();
  EXPECT_TRUE(M->Bul(u"aranan")) << "the text is not used: the page gets the focus";
  EXPECT_EQ(Cagrilar(), (std::vector<std::string>{"GoBack", "GoForward", "Refresh", "Stop",
                                                  "ExecuteScript window.print();", "SetFocus"}));
}

TEST_F(EdgeMotor, ARefusedNavigationIsReported) {
  Hazirla();
  S->NavigateReddi = true;
  // The long address shows that the message carries it whole, without cutting it.
  const std::u16string uzun = u"https://d.example/" + std::u16string(100000, u'x');
  M->Git(uzun);
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Adres acilamadi: " + test::U8(uzun)});
}

TEST_F(EdgeMotor, AFailedWebViewIsLoggedShownAndNeverRetried) {
  M->DurumOlayAta(nullptr);  // the log line comes all the same
  M->Git(u"https://e.example/");
  // The code is negative as a signed 32-bit number, yet the log must show it as the eight
  // hexadecimal digits 80070002.
  S->Yaratildi(int32_t(0x80070002));
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  EXPECT_EQ(std::count(satirlar.begin(), satirlar.end(), "Edge WebView yaratilamadi: HRESULT 80070002"), 1);
  K.Bagla(*M);
  // After the failure the address is still remembered and returned by SuAnkiAdres, but neither it
  // nor the zoom reaches the control, and the percentage stays at its default of 100.
  M->Git(u"https://f.example/");
  M->Yakinlastir(200);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 100);
  EXPECT_EQ(Cagrilar(), std::vector<std::string>{"CreateWebView"}) << "no navigation, no new creation";
  EXPECT_EQ(M->SuAnkiAdres(), u"https://f.example/");

  TMotorRef ikinci = MotorTuru(TMotorYeri::Edge)->Yap();
  test::TMotorKayitci k2;
  TPanel p(nullptr);
  ikinci->Yerlestir(&p);
  k2.Bagla(*ikinci);
  EdgeSimKontrol(bellek::EdgeSimSayisi() - 1).Yaratildi(int32_t(0x80004005));
  EXPECT_EQ(k2.Olaylar, std::vector<std::string>{"durum Edge motoru baslatilamadi (HRESULT 80004005)"});
  // Released by hand because p is declared later and would otherwise be destroyed first, with the
  // engine still alive.
  ikinci.reset();
}

TEST_F(EdgeMotor, NewWindowsNeverOpenAndGoToTheAnsweredEngineOrStayInTheTab) {
  Hazirla();
  EXPECT_TRUE(S->YeniPencere(u"")) << "an empty address is only suppressed";
  EXPECT_TRUE(K.Olaylar.empty());

  // The raw pointer is for looking at the recorded calls. K.YeniPencereYaniti holds the reference,
  // so cift is not used once that is set to null.
  auto* cift = new test::TCiftMotor;
  K.YeniPencereYaniti = TMotorRef(static_cast<IOrmalinMotor*>(cift));
  EXPECT_TRUE(S->YeniPencere(u"https://g.example/"));
  EXPECT_EQ(cift->Cagrilar, std::vector<std::u16string>{u"Git https://g.example/"});

  // A null answer and a missing handler end alike: the request is handled and the address loads in
  // the same tab.
  K.YeniPencereYaniti = nullptr;
  EXPECT_TRUE(S->YeniPencere(u"https://h.example/"));
  M->YeniPencereOlayAta(nullptr);
  EXPECT_TRUE(S->YeniPencere(u"https://i.example/"));
  EXPECT_EQ(K.Olaylar, (std::vector<std::string>{"yeni https://g.example/", "yeni https://h.example/"}));
  EXPECT_EQ(Cagrilar(),
            (std::vector<std::string>{"Navigate https://h.example/", "Navigate https://i.example/"}));

  // A handler that throws: still handled, and the failure reaches the exception hook.
  int yakalanan = 0;
  Application().OnException = [&] { ++yakalanan; };
  M->YeniPencereOlayAta([](const std::u16string&) -> TMotorRef { throw std::runtime_error("sekme yok"); });
  EXPECT_TRUE(S->YeniPencere(u"https://j.example/"));
  // The hook refers to the local counter, so it must be removed before the test returns.
  Application().OnException = nullptr;
  EXPECT_EQ(yakalanan, 1);
  EXPECT_EQ(Cagrilar().size(), 2u) << "nothing more is navigated";
}

TEST_F(EdgeMotor, AHandlerMayReleaseItsOwnEngineInTheMiddleOfAnEvent) {
  Hazirla();
  // This handler replaces the recorder's own, so "yukleme 0" is not recorded. The address and
  // status reports that normally follow it must be dropped, because the engine is gone by then.
  M->YuklemeOlayAta([this](bool) { M.reset(); });
  S->GezinmeBitti(true, 0);
  EXPECT_FALSE(M);
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{}) << "no report after the release";
  S->BaslikDegisti(u"sonra");  // the control lives on in the panel, cut off from the engine
  EXPECT_TRUE(K.Olaylar.empty());
}

TEST_F(EdgeMotor, ThePanelMayFreeTheControlBeforeTheEngineGoes) {
  Hazirla();
  // Freeing the panel takes the control with it. From here the engine must behave as one without a
  // control: it keeps addresses, ignores the zoom and answers with defaults.
  Panel.reset();
  EXPECT_EQ(S->Kontrol, nullptr);
  M->Git(u"https://j.example/");
  M->Yakinlastir(50);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 100);
  EXPECT_FALSE(M->GeriGidebilir());
  EXPECT_EQ(M->SuAnkiAdres(), u"https://j.example/");
}

TEST_F(EdgeMotor, AnEngineNeverPlacedCostsNothing) {
  // The fixture has already placed one engine, so the count is compared with its value before, not
  // with zero.
  size_t once = bellek::EdgeSimSayisi();
  TMotorRef m = MotorTuru(TMotorYeri::Edge)->Yap();
  m->Git(u"https://k.example/");
  EXPECT_EQ(m->SuAnkiAdres(), u"https://k.example/");
  EXPECT_FALSE(m->Bul(u""));
  m.reset();
  EXPECT_EQ(bellek::EdgeSimSayisi(), once) << "no control was made";
}

}  // namespace
