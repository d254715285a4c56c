// The IE engine against the simulated IE control of the headless backend, and
// the emulation value against the simulated registry.
#include "motor_ie/ie_motor.h"

#include <gtest/gtest.h>

#include "motor/kiosk.h"

#include <algorithm>
#include <stdexcept>

#include "../motor/cift_motor.h"
#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/motor/ie_sim.h"
#include "zemin/bellek/isletim/kayit_sim.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
using bellek::IESimKontrol;

namespace {

// Drives the IE engine from both ends. Commands go in through the engine and show up in the
// simulated control's Cagrilar, while events fired on the control come back as lines in the
// recorder's Olaylar; the log file is the third witness. IEOrtami starts the units on a clean
// registry and log, and IEMotor adds a form, a panel and one placed engine. Registry, clock and
// kiosk policy are global to the process, so they are put back after use.
constexpr char16_t kEmulasyon[] =
    u"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

TEST(IEEmulasyonu, WritesElevenThousandOneUnlessItIsThereOrOfAnotherType) {
  test::TGeciciKlasor k;
  // The registry value is named after the program's file, so the test fixes that name first.
  bellek::ProgramDosyasiAta(k / u"zelva_ormalin.exe");
  using K = TKayitKoku;
  struct {
    const char* Ad;
    std::optional<bellek::TKayitDegeri> Once;
    bellek::TKayitDegeri Sonra;
  } const satirlar[] = {
      {"missing", std::nullopt, uint32_t(11001)},
      {"already 11001", uint32_t(11001), uint32_t(11001)},
      {"8000", uint32_t(8000), uint32_t(11001)},
      {"a text value", std::u16string(u"11001"), std::u16string(u"11001")},
  };
  for (const auto& s : satirlar) {
    SCOPED_TRACE(s.Ad);
    bellek::KayitSifirla();
    // In the first row nothing is written, so the value is missing when the call is made.
    if (s.Once) bellek::KayitDegerAta(K::GecerliKullanici, kEmulasyon, u"zelva_ormalin.exe", *s.Once);
    IEEmulasyonAyarla();
    EXPECT_EQ(bellek::KayitDeger(K::GecerliKullanici, kEmulasyon, u"zelva_ormalin.exe"), s.Sonra);
  }
  bellek::KayitSifirla();
  // The registry was just emptied, so a value found afterwards could only come from the refused
  // call.
  bellek::KayitErisimYok(K::GecerliKullanici, true);
  IEEmulasyonAyarla();  // silent
  // Access returns before the check, so the check does not depend on how a read behaves while
  // access is denied.
  bellek::KayitErisimYok(K::GecerliKullanici, false);
  EXPECT_FALSE(bellek::KayitDeger(K::GecerliKullanici, kEmulasyon, u"zelva_ormalin.exe"));
  bellek::KayitSifirla();
  // Gives the program's name back to the tests that follow.
  bellek::ProgramDosyasiAta(u"");
}

struct IEOrtami : ::testing::Test {
  void SetUp() override {
    // The log and the registry are cleared before the units start, because starting them writes to
    // both and the first test of this fixture reads those traces.
    DosyaSil(GunlukYolu());
    bellek::KayitSifirla();
    BirimleriBaslat();
  }
  void TearDown() override {
    // The units end while the simulated control, clock and registry still hold their state; those
    // are reset afterwards.
    BirimleriBitir();
    bellek::IESimSifirla();
    bellek::TikSifirla();
    bellek::KayitSifirla();
    DosyaSil(GunlukYolu());
  }
};

TEST_F(IEOrtami, TheModuleWritesItsLineThenTheValueAndTheChoiceTakesIEWhenRegistered) {
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  EXPECT_NE(std::find(satirlar.begin(), satirlar.end(), "birim: u_ormalin_motor_ie"), satirlar.end());
  // No program file is set here, so the value carries the name of the running test program.
  EXPECT_TRUE(bellek::KayitDeger(TKayitKoku::GecerliKullanici, kEmulasyon, DosyaAdi(ProgramDosyasi())));

  std::u16string not_;
  // The note is filled in on failure as well as on success, which is why it is compared after
  // both.
  EXPECT_FALSE(MotorSec(not_)) << "the control is not registered";
  EXPECT_EQ(not_, MotorYokNotu);
  bellek::IEKayitliAta(true);
  TMotorRef a = MotorSec(not_), b = MotorSec(not_);
  ASSERT_TRUE(a && b);
  // Each choice makes a new engine; two tabs do not share one.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(not_, u"motor: IE / MSHTML (IWebBrowser2)");
}

struct IEMotor : IEOrtami {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TPanel* Panel = nullptr;
  test::TMotorKayitci K;
  TMotorRef M;
  bellek::TIESim* S = nullptr;

  void SetUp() override {
    IEOrtami::SetUp();
    Panel = new TPanel(Form.get());
    Panel->SetBounds(0, 0, 300, 200);
    Panel->SetParent(Form.get());
    M = Yeni(Panel, K);
    // Placing the engine in Yeni makes its control, so the newest control is this engine's. The
    // pointer is borrowed from the simulation.
    S = &IESimKontrol(bellek::IESimSayisi() - 1);
  }
  void TearDown() override {
    // The engine goes before the form that holds its panel; the last test covers the opposite
    // order.
    M.reset();
    Form.reset();
    IEOrtami::TearDown();
  }
  // The engine is placed before the recorder is attached, so reports made during placing would not
  // be recorded.
  static TMotorRef Yeni(TPanel* APanel, test::TMotorKayitci& AK) {
    TMotorRef m = MotorTuru(TMotorYeri::IE)->Yap();
    m->Yerlestir(APanel);
    AK.Bagla(*m);
    return m;
  }
  std::vector<std::string> Gitler() {
    std::vector<std::string> r;
    for (const auto& s : test::GunlukMetinleri(GunlukYolu()))
      if (s.rfind("IEMotor.Git", 0) == 0) r.push_back(s);
    return r;
  }
};

TEST_F(IEMotor, InKioskModeEveryFramesDocumentAndEveryPopupIsDecidedBeforeItsRequest) {
  // True means the navigation is cancelled.
  EXPECT_FALSE(S->GezinmeOncesi(u"https://herhangi.example/", true)) << "outside kiosk mode nothing is asked";
  KioskKur({u"okul.example"});
  struct {
    const char16_t* Adres;
    // Ust marks the top document. In the second row the host is what follows the @, so the allowed
    // name before it does not help; the third row shows that a subdomain of an allowed host
    // passes.
    bool Ust, Reddedildi;
  } const durumlar[] = {{u"https://okul.example/", true, false},
                        {u"https://okul.example@disari.example/", true, true},
                        {u"https://a.okul.example/c", false, false},
                        {u"https://reklam.example/", false, true},
                        {u"javascript:alert(1)", true, true},
                        {u"file:///C:/windows/win.ini", false, true}};
  for (const auto& d : durumlar)
    EXPECT_EQ(S->GezinmeOncesi(d.Adres, d.Ust), d.Reddedildi) << test::U8(d.Adres);
  // Four of the six addresses are refused but two are reported: a refused frame is blocked without
  // a message, while a refused top document tells the user.
  EXPECT_EQ(K.Olaylar,
            (std::vector<std::string>{"durum Politika: bu adrese izin yok - https://okul.example@disari.example/",
                                      "durum Politika: bu adrese izin yok - javascript:alert(1)"}));
  // Both lists are emptied so that what follows can only come from the popup.
  K.Olaylar.clear();
  S->Cagrilar.clear();
  const zemin::TIEYeniPencere ret = S->YeniPencere(u"https://disari.example/p");
  EXPECT_TRUE(ret.Cancel);
  EXPECT_FALSE(ret.Hedef);
  EXPECT_TRUE(S->Cagrilar.empty()) << "nothing loads in the opener's tab";
  EXPECT_EQ(K.Olaylar, (std::vector<std::string>{"durum Politika: bu adrese izin yok - https://disari.example/p"}));
  M->Yazdir();
  EXPECT_TRUE(S->Cagrilar.empty()) << "a kiosk prints nothing";
  // The policy is global, and left on it would refuse the addresses of the later tests.
  KioskBitir();
}

TEST_F(IEMotor, GitMakesTheWindowNavigatesAndLogsEachStep) {
  // This engine is never placed, so it has no control to navigate and not even a log line is
  // written.
  TMotorRef yersiz = MotorTuru(TMotorYeri::IE)->Yap();
  yersiz->Git(u"https://yok.example/");
  EXPECT_EQ(yersiz->SuAnkiAdres(), u"") << "before Yerlestir nothing at all happens";
  EXPECT_TRUE(Gitler().empty());

  EXPECT_EQ(S->Kontrol->Parent(), Panel);
  EXPECT_EQ(S->Kontrol->Align(), TAlign::alClient);
  // A recognisable value for the log: the Navigate line must repeat it as hazirlik=1.
  S->Hazirlik = 1;
  M->Git(u"https://a.example/");
  EXPECT_TRUE(S->Sessiz) << "silent before anything loads";
  // The handle is 0 before the first navigation and has to be forced into being, which adds the
  // middle line.
  EXPECT_EQ(Gitler(),
            (std::vector<std::string>{"IEMotor.Git basliyor: https://a.example/ tutamac=0",
                                      "IEMotor.Git: tutamac zorlandi -> 1",
                                      "IEMotor.Git Navigate dondu: https://a.example/  hazirlik=1"}));
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"yukleme 1"});
  M->Git(u"https://b.example/");
  EXPECT_EQ(Gitler().back(), "IEMotor.Git Navigate dondu: https://b.example/  hazirlik=1");
  // The first Git wrote entries 0 to 2, so the second begins at 3. The handle already exists, so
  // it writes two lines and skips the forcing.
  EXPECT_EQ(Gitler()[3], "IEMotor.Git basliyor: https://b.example/ tutamac=1");
}

TEST_F(IEMotor, AFailedNavigationIsLoggedAndShownAndLoadingDoesNotStart) {
  S->NavigateHatasi = true;
  // The address is very long on purpose: the status report must still carry all of it.
  const std::u16string uzun = u"https://c.example/" + std::u16string(100000, u'y');
  M->Git(uzun);
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Adres acilamadi: " + test::U8(uzun)});
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  EXPECT_TRUE(std::any_of(satirlar.begin(), satirlar.end(), [](const std::string& s) {
    return s.rfind("ISTISNA @IEMotor.Git: EOleSysError", 0) == 0;
  })) << "the exception is logged with its place";
  // Loading never began, so there must be no timer left waiting for it to end.
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u) << "no loading poll";
}

TEST_F(IEMotor, TheControlsEventsBecomeReportsAndOnlyTheTopDocumentEndsLoading) {
  M->Git(u"https://d.example/");
  // Drops the loading report of Git, so the one expected below comes from the download starting.
  K.Olaylar.clear();
  // An empty status text is passed on too, as it clears what was shown before.
  S->DurumMetni(u"");
  S->DurumMetni(u"baglaniyor");
  S->GezinmeBitti(u"https://d.example/cerceve");
  S->GezinmeBitti(u"https://d.example/");
  S->BaslikDegisti(u"Baslik D");
  // A frame's document completing must not end the loading.
  S->BelgeBitti(false, u"https://d.example/cerceve");
  S->IndirmeBasladi();
  S->Mesgul = true;
  S->IndirmeBitti();  // busy: nothing
  // The same title as already reported, so the completion below adds no second title line.
  S->Ad = u"Baslik D";
  S->BelgeBitti(true, u"https://d.example/");
  S->BelgeBitti(true, u"https://d.example/");  // not loading any more: nothing
  EXPECT_EQ(K.Olaylar, (std::vector<std::string>{
                           "durum ", "durum baglaniyor", "adres https://d.example/cerceve",
                           "adres https://d.example/", "baslik Baslik D", "yukleme 1", "yukleme 0"}));
  EXPECT_EQ(M->SuAnkiBaslik(), u"Baslik D");
}

TEST_F(IEMotor, ThePollEndsLoadingWhenReadyOrAfterTwoMinutesAndReadsTheTitle) {
  M->Git(u"https://e.example/");
  S->Mesgul = true;
  // The control's own name is only the address here, so the engine has to look into the document
  // for a title.
  S->Ad = u"https://e.example/";  // an address, not a title: the document's title is read
  S->Belge = true;
  S->BelgeBasligi = u"Belge E";
  K.Olaylar.clear();
  // One tick of the poll. The control is busy, so the title is reported but loading goes on.
  bellek::SaatIlerlet(400);
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"baslik Belge E"}) << "still loading";
  // Five more ticks, 2000 ms in all, still far below the limit.
  bellek::SaatIlerlet(400 * 5);
  EXPECT_EQ(K.Olaylar.size(), 1u) << "the same title is not reported again";
  // One millisecond past two minutes (120000). The limit is noticed at the next tick, hence the
  // further 400.
  bellek::TikEkle(120001);
  bellek::SaatIlerlet(400);
  EXPECT_EQ(K.Olaylar.back(), "yukleme 0") << "a page that never completes stops counting as loading";
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u);

  M->Git(u"https://f.example/");
  S->Mesgul = false;
  // The ready state for a complete document; together with not being busy it ends the loading.
  S->Hazirlik = 4;
  S->SorguHatasi = false;
  bellek::SaatIlerlet(400);
  EXPECT_EQ(K.Olaylar.back(), "yukleme 0") << "ready on the first tick";
}

TEST_F(IEMotor, CommandsGoThroughExecWBAndTheirErrorsAreSwallowed) {
  M->Git(u"https://g.example/");
  // Zoom is held between 25 and 400 percent: 10 becomes 25 and 500 becomes 400, and the control is
  // sent the limited value.
  M->Yakinlastir(10);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 25);
  M->Yakinlastir(500);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 400);
  // The simulated results are keyed by command number, so this refuses zooming and nothing else.
  S->ExecWBSonucu[63] = int32_t(0x8000FFFF);  // E_UNEXPECTED, as Wine answers
  M->Yakinlastir(150);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 400) << "a refused zoom keeps the earlier value";
  EXPECT_TRUE(M->Bul(u"metin"));
  // Bul tells its caller whether the command was accepted, while the other commands here hide
  // their errors.
  S->ExecWBSonucu[32] = int32_t(0x80004005);
  EXPECT_FALSE(M->Bul(u""));
  M->Yazdir();
  S->GeriHatasi = true;
  M->Geri();  // no history: swallowed
  M->Yenile();
  M->Dur();
  // Both still say yes after Geri has failed; the answer does not follow the control's history.
  EXPECT_TRUE(M->GeriGidebilir() && M->IleriGidebilir());
  auto c = test::U8Liste(S->Cagrilar);
  // The first call is the Navigate of Git and is skipped. The refused zoom to 150 is listed
  // because it did reach the control; the failed Geri leaves no entry.
  EXPECT_EQ(std::vector<std::string>(c.begin() + 1, c.end()),
            (std::vector<std::string>{"ExecWB 63 2 25", "ExecWB 63 2 400", "ExecWB 63 2 150", "ExecWB 32 2",
                                      "ExecWB 32 2", "ExecWB 6 1", "Refresh", "Stop"}));
}

TEST_F(IEMotor, NewWindowsGoToTheNewTabsControlOrOpenInThisTab) {
  M->Git(u"https://h.example/");
  // No handler's answer: cancelled, and this tab goes there.
  auto a = S->YeniPencere(u"https://i.example/");
  // Cancelling stops the control from opening a window of its own; the address is then loaded
  // here, so the link is not lost.
  EXPECT_TRUE(a.Cancel);
  EXPECT_EQ(S->Cagrilar.back(), u"Navigate https://i.example/");

  // Another kind of engine cannot take the window.
  K.YeniPencereYaniti = TMotorRef(static_cast<IOrmalinMotor*>(new test::TCiftMotor));
  a = S->YeniPencere(u"https://j.example/");
  EXPECT_TRUE(a.Cancel);
  EXPECT_EQ(S->Cagrilar.back(), u"Navigate https://j.example/");

  // An IE engine without a control has no dispatch to take it either.
  K.YeniPencereYaniti = MotorTuru(TMotorYeri::IE)->Yap();
  a = S->YeniPencere(u"https://k.example/");
  EXPECT_TRUE(a.Cancel);
  EXPECT_EQ(S->Cagrilar.back(), u"Navigate https://k.example/");

  // An IE engine of a new tab gets the window through its control's dispatch.
  auto* p2 = new TPanel(Form.get());
  p2->SetParent(Form.get());
  test::TMotorKayitci k2;
  TMotorRef ikinci = Yeni(p2, k2);
  auto* s2 = &IESimKontrol(bellek::IESimSayisi() - 1);
  K.YeniPencereYaniti = ikinci;
  a = S->YeniPencere(u"https://l.example/");
  EXPECT_FALSE(a.Cancel);
  // The target is a dispatch pointer, so it is resolved back to its control to show that it is the
  // second tab's.
  EXPECT_EQ(bellek::IESimOtomasyonu(a.Hedef), s2->Kontrol);
  EXPECT_EQ(S->Cagrilar.back(), u"Navigate https://k.example/") << "this tab does not go there";
  EXPECT_TRUE(k2.Olaylar.empty()) << "the new tab's control opens the window's content itself";
  // The recorder holds a reference of its own, so both must go for the second engine to be
  // released.
  K.YeniPencereYaniti = nullptr;
  ikinci.reset();

  // A handler that throws: cancelled, and the failure reaches the exception hook.
  int yakalanan = 0;
  // The hook captures a local by reference, so it is cleared below before the test ends.
  Application().OnException = [&] { ++yakalanan; };
  M->YeniPencereOlayAta([](const std::u16string&) -> TMotorRef { throw std::runtime_error("sekme yok"); });
  a = S->YeniPencere(u"https://m.example/");
  Application().OnException = nullptr;
  EXPECT_TRUE(a.Cancel);
  EXPECT_FALSE(a.Hedef);
  EXPECT_EQ(yakalanan, 1);
  // Still the earlier address: unlike a missing answer, a throwing handler does not make this tab
  // load the page.
  EXPECT_EQ(S->Cagrilar.back(), u"Navigate https://k.example/");
}

TEST_F(IEMotor, AHandlerMayReleaseTheEngineAndThePanelMayGoFirst) {
  M->Git(u"https://n.example/");
  // Drops the last reference while the engine is still inside the control's event, so the engine
  // must touch nothing of itself once the handler returns. It replaces the recorder's title
  // handler, hence no title line below.
  M->BaslikOlayAta([this](const std::u16string&) { M.reset(); });
  S->Ad = u"Baslik N";
  S->BelgeBitti(true, u"https://n.example/");
  EXPECT_FALSE(M);
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"yukleme 1"}) << "no loading report after the release";
  // Two poll periods pass, which would expose a timer still pointing at the released engine.
  bellek::SaatIlerlet(800);

  test::TMotorKayitci k;
  auto* p = new TPanel(Form.get());
  p->SetParent(Form.get());
  TMotorRef m = Yeni(p, k);
  m->Git(u"https://m.example/");
  // Takes the control away with the panel while the engine lives on and its poll is running.
  delete p;
  bellek::SaatIlerlet(400);  // the poll finds no control and stops
  // With no control left to ask, the engine still knows the address it was sent to, and Bul simply
  // fails.
  EXPECT_EQ(m->SuAnkiAdres(), u"https://m.example/");
  EXPECT_FALSE(m->Bul(u""));
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), 0u);
}

}  // namespace
