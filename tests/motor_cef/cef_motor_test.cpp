// The Chromium engine against the simulated runtime, whose events arrive on a
// thread of its own. Every wait pumps the main-thread queue until a condition
// holds (test::Pompala) or lets the runtime's thread finish first (Durgun).
#include "motor_cef/cef_motor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../motor/cift_motor.h"
#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/motor/cef_sim.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
using zemin::bellek::CefSimTarayici;

namespace {

// Gives a UTF-8 copy of the call log of browser ASira, so the tests can compare it with plain
// literals. It is a snapshot: a log read before a command does not show that command's entry, so
// the tests read it again after each step.
std::vector<std::string> Cagrilar(size_t ASira) {
  std::vector<std::string> r;
  for (const auto& s : CefSimTarayici(ASira).Cagrilar) r.push_back(test::U8(s));
  return r;
}

bool Iceriyor(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Starts the units, the simulated runtime and a window for each test and takes them down in
// reverse. Tests address browsers by the order in which their engines were made, so the first
// engine of a test is browser 0.
struct CefMotor : ::testing::Test {
  test::TGeciciKlasor Klasor;
  std::unique_ptr<TForm> Form;
  // Read once, in SetUp, so a derived fixture has to set it before it calls the base SetUp.
  bool BaglamElle = false;  // the test says when the global context is ready

  void SetUp() override {
    bellek::ProgramDosyasiAta(Klasor / u"zelva_ormalin");
    BirimleriBaslat();
    bellek::CefSimSifirla();
    bellek::CefSimBaglamElle(BaglamElle);
    // The file is written before StartMainProcess runs, into the same folder that is handed over
    // as the framework directory.
    test::Yaz(Klasor / u"libcef.dll", "");
    auto* app = new TCefApplication;
    // GlobalCEFApp owns the object from here on; app stays usable as a plain pointer until
    // TearDown resets the owner.
    GlobalCEFApp.reset(app);
    app->SetFrameworkDirPath(Klasor.Yol());
    // A failure here leaves SetUp with Form still null. GoogleTest then skips the test's body but
    // still runs TearDown, where resetting an empty Form does nothing.
    ASSERT_TRUE(app->StartMainProcess());
    Form = std::make_unique<TForm>(nullptr);
    Form->HandleNeeded();
  }

  // The order matters: the browsers must be gone before the window that holds their panels, and
  // both before the application object and the units. The test's own locals, its engine references
  // among them, are already destroyed when this runs.
  void TearDown() override {
    KioskBitir();
    bool bitti = false;
    CefTarayicilariKapat([&] { bitti = true; });
    // A test may have left closing in manual mode with closes unconfirmed. Going back to automatic
    // and confirming every browser by hand lets bitti become true; otherwise the wait below could
    // not end for such a test.
    bellek::CefSimKapatmaElle(false);
    for (size_t i = 0; i < bellek::CefSimTarayiciSayisi(); ++i) bellek::CefSimKapat(i);
    EXPECT_TRUE(test::Pompala([&] { return bitti; }));
    Form.reset();
    GlobalCEFApp.reset();
    bellek::CefSimSifirla();
    BirimleriBitir();
    bellek::ProgramDosyasiAta(u"");
  }

  // A tab's container panel in the window.
  TPanel* Panel() {
    // The panel has no owner, only the form as its parent. It goes with the form unless a test
    // deletes it first, as the closing tests do.
    auto* p = new TPanel(nullptr);
    p->SetBounds(0, 0, 300, 200);
    p->SetParent(Form.get());
    return p;
  }

  // Made through the Chromium kind that the module put in the table.
  static TMotorRef Yeni() { return MotorTuru(TMotorYeri::Chromium)->Yap(); }

  // Placed in a panel of its own and reporting to k, as a tab does it.
  TMotorRef Sekme(test::TMotorKayitci& k, TPanel** APanel = nullptr) {
    // The engine is placed first and gets its handlers second. No event is lost in between,
    // because reports reach the handlers through the main-thread queue, which is not pumped here.
    // The tests declare k before the reference, so the recorder outlives the engine that reports
    // to it.
    TMotorRef m = Yeni();
    TPanel* p = Panel();
    m->Yerlestir(p);
    k.Bagla(*m);
    if (APanel) *APanel = p;
    return m;
  }

  // The runtime's thread has raised all it was asked, and the main thread ran its steps.
  static void Durgun() {
    // The wait has to come first: processing messages before the runtime's thread is done would
    // leave its later steps in the queue. One call covers one round only. If a main-thread step
    // asks the runtime for something new, a second call is needed to see the outcome.
    bellek::CefSimBekle();
    Application().ProcessMessages();
  }

  // Until browser ASira exists for the engine too: its creation step has run.
  static bool Yaratilinca(size_t ASira) {
    // Yaratildi may already be true while the engine's own creation step still sits in the
    // main-thread queue, hence the extra Durgun. On a timeout the result is false and the queue is
    // not drained again.
    if (!test::Pompala([&] { return CefSimTarayici(ASira).Yaratildi; })) return false;
    Durgun();
    return true;
  }

  std::vector<std::string> Gunluk() { return test::GunlukMetinleri(GunlukYolu()); }
};

// Holds the global context back until a test calls CefSimBaglamHazir, which keeps an engine in the
// state before its creation request for as long as the test needs.
struct CefMotorBaglamElle : CefMotor {
  void SetUp() override {
    BaglamElle = true;
    CefMotor::SetUp();
  }
};

TEST_F(CefMotorBaglamElle, AddressGivenBeforeTheBrowserExistsBecomesItsFirstPage) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  m->Git(u"https://a.example/");
  // The engine answers from the address it was given, since there is no browser yet to ask.
  EXPECT_EQ(m->SuAnkiAdres(), u"https://a.example/") << "known at once";

  // Without a global context the timer only waits, and says nothing.
  bellek::SaatIlerlet(500);
  Durgun();
  EXPECT_TRUE(Cagrilar(0).empty());
  EXPECT_FALSE(CefSimTarayici(0).Istendi);

  // Counted while the engine's retry timer still runs, so the count after creation must be exactly
  // one lower.
  size_t zamanlayicilar = bellek::CalisanZamanlayiciSayisi();
  bellek::CefSimBaglamHazir();
  ASSERT_TRUE(test::Pompala([&] { return k.Olaylar.size() == 4; }));
  EXPECT_EQ(k.Olaylar, (std::vector<std::string>{"yukleme 1", "adres https://a.example/",
                                                 "baslik https://a.example/", "yukleme 0"}));
  EXPECT_EQ(CefSimTarayici(0).IlkSayfa, u"https://a.example/");
  // The address travels inside the creation request. A LoadURL entry after it would mean that the
  // first page was loaded twice.
  EXPECT_EQ(Cagrilar(0), (std::vector<std::string>{"CreateBrowser https://a.example/", "UpdateSize"}));
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), zamanlayicilar - 1) << "a live browser costs no timer";
  EXPECT_EQ(m->SuAnkiBaslik(), u"https://a.example/");
}

TEST_F(CefMotor, TheBrowserLivesInAWindowThatFillsTheTabsPanel) {
  test::TMotorKayitci k;
  TPanel* p = nullptr;
  TMotorRef m = Sekme(k, &p);
  ASSERT_TRUE(Yaratilinca(0));
  ASSERT_EQ(p->Controls().size(), 1u);
  // The cast is checked with ASSERT because the lines below dereference the pointer.
  auto* ebeveyn = dynamic_cast<TCEFWindowParent*>(p->Controls()[0]);
  ASSERT_NE(ebeveyn, nullptr);
  EXPECT_EQ(ebeveyn->Align(), TAlign::alClient);
  EXPECT_EQ(ebeveyn->BoundsRect(), p->ClientRect());
  // The browser is created in the handle of the window parent, not in that of the panel. That is
  // what lets the engine free the browser's window while the panel stays.
  EXPECT_EQ(CefSimTarayici(0).Pencere, ebeveyn->Handle());
}

TEST_F(CefMotor, ZoomGivenBeforeTheBrowserExistsIsKeptAndAppliedAtCreation) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  m->Yakinlastir(150);
  EXPECT_EQ(m->YakinlastirmaYuzdesi(), 150);
  // The zoom is the last call of the creation step, so once it is in the log the whole sequence
  // can be compared.
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(Cagrilar(0), "ZoomPct 150"); }));
  EXPECT_EQ(Cagrilar(0), (std::vector<std::string>{"CreateBrowser ", "UpdateSize", "ZoomPct 150"}));
}

TEST_F(CefMotor, PageCommandsWaitForTheBrowserThenReachIt) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  // Before the browser exists: nothing reaches the component, Bul says no.
  m->Geri();
  m->Ileri();
  m->Yenile();
  m->Dur();
  m->Yazdir();
  m->OdakVer();
  EXPECT_FALSE(m->Bul(u""));
  EXPECT_FALSE(m->Bul(u"abc"));
  EXPECT_TRUE(Cagrilar(0).empty());
  EXPECT_EQ(m->YakinlastirmaYuzdesi(), 100);
  // Yaratildi alone is not enough: until the creation step has run on the main thread the engine
  // still treats the browser as absent and would drop the commands below. UpdateSize in the log
  // shows that the step has begun, and it runs on this same thread.
  ASSERT_TRUE(
      test::Pompala([&] { return CefSimTarayici(0).Yaratildi && Iceriyor(Cagrilar(0), "UpdateSize"); }));

  struct {
    std::function<void()> Komut;
    std::string Beklenen;
  } tablo[] = {
      {[&] { m->Geri(); }, "GoBack"},
      {[&] { m->Ileri(); }, "GoForward"},
      {[&] { m->Yenile(); }, "Reload"},
      {[&] { m->Dur(); }, "StopLoad"},
      {[&] { m->Yazdir(); }, "Print"},
      {[&] { m->OdakVer(); }, "SetFocus 1"},
      {[&] { EXPECT_TRUE(m->Bul(u"abc")); }, "Find abc 1 0 1"},
      {[&] { EXPECT_TRUE(m->Bul(u"")); }, "StopFinding 1"},
      {[&] { m->Yakinlastir(-20); }, "ZoomPct -20"},  // no bounds of the engine's own
      {[&] { m->Git(u"https://b.example/"); }, "LoadURL https://b.example/"},
  };
  // Each command must add exactly one entry by the time it returns. Nothing is pumped between the
  // command and the check, so a command that was put off to a later step would fail here.
  for (auto& s : tablo) {
    size_t once = Cagrilar(0).size();
    s.Komut();
    auto c = Cagrilar(0);
    ASSERT_EQ(c.size(), once + 1) << s.Beklenen;
    EXPECT_EQ(c.back(), s.Beklenen);
  }
  EXPECT_EQ(m->YakinlastirmaYuzdesi(), -20);
}

TEST_F(CefMotor, PageStateFollowsTheRuntimesReports) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  ASSERT_TRUE(Yaratilinca(0));
  bellek::CefSimYukleme(0, true, true, false);
  bellek::CefSimAdres(0, u"https://c.example/alt", false);  // an inner frame: not the page's address
  bellek::CefSimAdres(0, u"https://c.example/");
  bellek::CefSimBaslik(0, u"Ce");
  bellek::CefSimDurum(0, u"https://c.example/link");
  bellek::CefSimYukleme(0, false, true, true);
  // Six reports are raised but five events are expected, because the inner frame's address gives
  // none.
  ASSERT_TRUE(test::Pompala([&] { return k.Olaylar.size() == 5; }));
  EXPECT_EQ(k.Olaylar, (std::vector<std::string>{"yukleme 1", "adres https://c.example/", "baslik Ce",
                                                 "durum https://c.example/link", "yukleme 0"}));
  EXPECT_EQ(m->SuAnkiAdres(), u"https://c.example/");
  EXPECT_EQ(m->SuAnkiBaslik(), u"Ce");
  EXPECT_TRUE(m->GeriGidebilir());
  // The first loading report ends in false and the second in true, so this holds only if the later
  // report replaced the earlier one.
  EXPECT_TRUE(m->IleriGidebilir());
}

TEST_F(CefMotor, SettingAHandlerReplacesItAndAnEmptyOneSilencesTheEvent) {
  test::TMotorKayitci k, ikinci;
  TMotorRef m = Sekme(k);
  ASSERT_TRUE(Yaratilinca(0));
  // Takes the place of the title handler that Sekme had set through k, so k must record no title
  // from here on.
  m->BaslikOlayAta([&](const std::u16string& s) { ikinci.Olaylar.push_back("baslik " + test::U8(s)); });
  m->DurumOlayAta(nullptr);
  bellek::CefSimBaslik(0, u"T");
  bellek::CefSimDurum(0, u"gizli");
  bellek::CefSimAdres(0, u"https://d.example/");
  // The address is raised last and reports keep their order. Once it has arrived, the title and
  // the status before it have been dealt with too, so the missing status event is a result and not
  // a matter of timing.
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(k.Olaylar, "adres https://d.example/"); }));
  EXPECT_EQ(k.Olaylar, std::vector<std::string>{"adres https://d.example/"});
  EXPECT_EQ(ikinci.Olaylar, std::vector<std::string>{"baslik T"});
}

TEST_F(CefMotor, AHandlerMayReleaseItsOwnEngine) {
  // A tab that goes away on a report: the handler's slot is cleared while it runs.
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  ASSERT_TRUE(Yaratilinca(0));
  Durgun();
  std::vector<std::string> olaylar;
  std::string etiket = "birakti ";
  // etiket is captured by value and so lives inside the handler itself. It is read after m was
  // cleared, which works only if the engine keeps the running handler alive until it returns, even
  // though its slot is already empty.
  m->AdresOlayAta([&m, &olaylar, etiket](const std::u16string& s) {
    m = nullptr;
    olaylar.push_back(etiket + test::U8(s));
  });
  bellek::CefSimAdres(0, u"https://o.example/");
  // Queued behind the address whose handler releases the engine. When its turn comes there is no
  // tab left to tell, so k must not see it.
  bellek::CefSimBaslik(0, u"sonra");
  ASSERT_TRUE(test::Pompala([&] { return !olaylar.empty(); }));
  Durgun();
  EXPECT_EQ(olaylar, std::vector<std::string>{"birakti https://o.example/"});
  EXPECT_FALSE(Iceriyor(k.Olaylar, "baslik sonra"));
  EXPECT_EQ(Cagrilar(0).back(), "CloseBrowser 1");
}

TEST_F(CefMotor, RefusedCreationIsLoggedAndRetriedUntilAccepted) {
  bellek::CefSimYaratmaReddet(2);
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  m->Git(u"https://e.example/");
  ASSERT_TRUE(Yaratilinca(0));
  auto g = Gunluk();
  // One log line for each refusal, and none for the request that was accepted.
  EXPECT_EQ(std::count(g.begin(), g.end(), "CEF: CreateBrowser basarisiz, yeniden denenecek"), 2);
  // Refused requests are in the call log as well: entries 0 and 1 are the two refusals, entry 2 is
  // the accepted one. It still carries the address, so a refusal does not lose it.
  EXPECT_EQ(Cagrilar(0)[2], "CreateBrowser https://e.example/") << "the third request is accepted";
}

TEST_F(CefMotor, LoadErrorsAreLoggedAndShownExceptAbortedLoads) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  ASSERT_TRUE(Yaratilinca(0));
  // Chromium reports ERR_ABORTED when a load is stopped or replaced by another one. That is
  // ordinary browsing, so it must reach neither the status text nor the log.
  bellek::CefSimYuklemeHatasi(0, -3, u"ERR_ABORTED", u"https://f.example/");
  Durgun();
  EXPECT_TRUE(k.Olaylar.empty());
  bellek::CefSimYuklemeHatasi(0, -105, u"ERR_NAME_NOT_RESOLVED", u"https://g.example/", false);
  ASSERT_TRUE(test::Pompala([&] { return !k.Olaylar.empty(); }));
  const std::string mesaj = "Sayfa yuklenemedi (-105 ERR_NAME_NOT_RESOLVED): https://g.example/";
  EXPECT_EQ(k.Olaylar, std::vector<std::string>{"durum " + mesaj}) << "inner frames' errors count too";
  auto g = Gunluk();
  EXPECT_EQ(std::count(g.begin(), g.end(), "CEF: " + mesaj), 1);
  EXPECT_EQ(std::count_if(g.begin(), g.end(), [](auto& s) { return s.find("ERR_ABORTED") != s.npos; }), 0);
}

TEST_F(CefMotor, NewWindowsNeverOpenAndGoToTheAnsweredEngineOrStayInTheTab) {
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  ASSERT_TRUE(Yaratilinca(0));

  // Answered with a new tab's engine: that one shows the address.
  auto* cift = new test::TCiftMotor;
  k.YeniPencereYaniti = TMotorRef(cift);
  bellek::CefSimAcilir(0, u"https://h.example/");
  ASSERT_TRUE(test::Pompala([&] { return !cift->Cagrilar.empty(); }));
  EXPECT_EQ(cift->Cagrilar, std::vector<std::u16string>{u"Git https://h.example/"});
  bellek::CefSimSekmedenAc(0, u"https://i.example/");
  ASSERT_TRUE(test::Pompala([&] { return cift->Cagrilar.size() == 2; }));
  EXPECT_EQ(cift->Cagrilar[1], u"Git https://i.example/");

  // Answered with nothing, or no handler at all: the tab goes there itself.
  k.YeniPencereYaniti = nullptr;
  bellek::CefSimAcilir(0, u"https://j.example/");
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(Cagrilar(0), "LoadURL https://j.example/"); }));
  m->YeniPencereOlayAta(nullptr);
  bellek::CefSimSekmedenAc(0, u"https://k.example/");
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(Cagrilar(0), "LoadURL https://k.example/"); }));

  // Entries that begin with an asterisk record what the runtime did by itself. None may appear,
  // since each new window has to be refused and then handled by the engine.
  for (const auto& c : Cagrilar(0)) EXPECT_NE(c[0], '*') << "the runtime acted on its own: " << c;
  EXPECT_EQ(bellek::CefSimTarayiciSayisi(), 1u) << "no browser was made for a new window";
}

TEST_F(CefMotor, TheRuntimeAsksBeforeEveryNavigationWithItsFrameAndKind) {
  TCEFWindowParent ebeveyn(nullptr);
  ebeveyn.SetParent(Form.get());
  ebeveyn.HandleNeeded();
  // Uses the component directly, without an engine around it, to pin down what the simulated
  // runtime asks. It is declared after its window parent and so is destroyed before it.
  TChromium krom(nullptr);
  std::vector<std::string> sorular, adresler;  // written on the runtime's thread, read after CefSimBekle
  // Runs on the runtime's thread, which waits for the answer in iptal before it loads anything.
  // Only x.example is cancelled here.
  krom.OnBeforeBrowse = [&](TComponent*, const ICefBrowser&, const ICefFrame& f, const ICefRequest& r, bool g,
                            bool y, bool& iptal) {
    sorular.push_back(std::string(f->IsMain() ? "ana " : "alt ") + test::U8(f->GetUrl()) + " > " +
                      test::U8(r->GetUrl()) + (g ? " el" : "") + (y ? " yon" : ""));
    iptal = r->GetUrl() == u"https://x.example/";
  };
  krom.OnAddressChange = [&](TComponent*, const ICefBrowser&, const ICefFrame&, const std::u16string& u) {
    adresler.push_back(test::U8(u));
  };
  krom.SetDefaultUrl(u"https://a.example/");
  // There is no engine and so no timer that tries again, so the context has to be ready before the
  // single CreateBrowser call.
  ASSERT_TRUE(test::Pompala([] { return GlobalCEFApp->GlobalContextInitialized(); }));
  ASSERT_TRUE(krom.CreateBrowser(&ebeveyn));
  bellek::CefSimYonlendirme(u"https://b.example/", u"https://c.example/");
  // The first page must have finished before the link is followed, or the next question would not
  // yet name a.example as the frame's address.
  bellek::CefSimBekle();
  bellek::CefSimSayfaGezinir(0, u"https://b.example/");                       // a link, redirected
  bellek::CefSimSayfaGezinir(0, u"https://d.example/cerceve", false, false);  // a frame's script
  krom.LoadURL(u"https://x.example/");                                        // cancelled
  // The history holds a.example and then c.example, because the redirect replaced b.example and
  // x.example was cancelled before it got in. Going back from c.example therefore leads to
  // a.example.
  krom.GoBack();
  bellek::CefSimBekle();
  // The redirected link is asked about twice, for b.example and then for c.example with "yon", and
  // both times the frame is still at a.example because nothing has loaded yet. The very first
  // question has no frame address, since no page came before it.
  EXPECT_EQ(sorular, (std::vector<std::string>{
                         "ana  > https://a.example/", "ana https://a.example/ > https://b.example/ el",
                         "ana https://a.example/ > https://c.example/ el yon",
                         "alt  > https://d.example/cerceve", "ana https://c.example/ > https://x.example/",
                         "ana https://c.example/ > https://a.example/"}));
  EXPECT_EQ(adresler,
            (std::vector<std::string>{"https://a.example/", "https://c.example/", "https://a.example/"}))
      << "the redirect took the link's place, the cancelled load left the history alone";
  const auto c = Cagrilar(0);
  EXPECT_TRUE(Iceriyor(c, "*cerceve https://d.example/cerceve"));
  EXPECT_TRUE(Iceriyor(c, "*iptal https://x.example/"));
}

TEST_F(CefMotor, InKioskModeEveryFramesDocumentAndEveryPopupIsDecidedBeforeItsRequest) {
  // Both redirects start at a listed host, but only the second stays within the list. A check of
  // the first address alone would let the first one through.
  bellek::CefSimYonlendirme(u"https://okul.example/git", u"https://disari.example/hedef");
  bellek::CefSimYonlendirme(u"https://okul.example/eski", u"https://www.okul.example/yeni");
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  m->Git(u"https://okul.example/");
  ASSERT_TRUE(Yaratilinca(0));

  enum TNasil { Git, Link, Cerceve };
  // The refused rows carry the listed name where it is not the host: before the @ sign, where it
  // is user information, or in the query. For a redirect Reddedilen is the target, as /git itself
  // is allowed and only disari.example/hedef is cut. The www rows show that a subdomain of a
  // listed host passes, and the data: row that an address without a host does not.
  struct {
    TNasil Nasil;
    const char16_t* Adres;
    const char* Reddedilen;  // what the kiosk refuses, if anything
  } const durumlar[] = {
      {Git, u"https://okul.example/ders", nullptr},
      {Git, u"https://okul.example@disari.example/", "https://okul.example@disari.example/"},
      {Link, u"https://www.okul.example/a", nullptr},
      {Link, u"https://disari.example/?okul.example", "https://disari.example/?okul.example"},
      {Link, u"https://okul.example/eski", nullptr},  // redirected within the list
      {Link, u"https://okul.example/git", "https://disari.example/hedef"},
      {Cerceve, u"https://www.okul.example/c", nullptr},
      {Cerceve, u"https://reklam.example/", "https://reklam.example/"},
      {Cerceve, u"data:text/html,<h1>x</h1>", "data:text/html,<h1>x</h1>"},
      {Cerceve, u"https://okul.example/git", "https://disari.example/hedef"},
  };
  // The first pass shows that every row loads without a kiosk, so a refusal in the second pass
  // comes from the policy and not from the row. The same browser serves both, so the policy must
  // also take effect on one that already exists.
  for (bool kiosk : {false, true}) {
    if (kiosk) KioskKur({u"okul.example"});
    for (const auto& d : durumlar) {
      SCOPED_TRACE(test::U8(d.Adres) + (kiosk ? " (kiosk)" : ""));
      const std::string adres = test::U8(d.Adres);
      const bool ret = kiosk && d.Reddedilen;
      // The address that is finally loaded: /eski and /git end at their redirect targets, the
      // other rows at themselves.
      std::string son = adres == "https://okul.example/eski"  ? "https://www.okul.example/yeni"
                        : adres == "https://okul.example/git" ? "https://disari.example/hedef"
                                                              : adres;
      k.Olaylar.clear();
      if (d.Nasil == Git)
        m->Git(d.Adres);
      else
        bellek::CefSimSayfaGezinir(0, d.Adres, d.Nasil == Link);
      Durgun();
      const std::string kayit = Cagrilar(0).back();
      if (ret) {
        EXPECT_EQ(kayit, std::string("*iptal ") + d.Reddedilen);
        // Nothing loads; only a refused page says so, a frame is cut in silence.
        std::vector<std::string> beklenen;
        if (d.Nasil != Cerceve)
          beklenen.push_back(std::string("durum Politika: bu adrese izin yok - ") + d.Reddedilen);
        EXPECT_EQ(k.Olaylar, beklenen);
      } else if (d.Nasil == Cerceve) {
        EXPECT_EQ(kayit, "*cerceve " + son);
        EXPECT_TRUE(k.Olaylar.empty());
      } else {
        EXPECT_TRUE(Iceriyor(k.Olaylar, "adres " + son));
        EXPECT_EQ(m->SuAnkiAdres(), test::U16(son));
      }
    }

    // A refused popup, or a link for another tab, opens nothing and loads nothing
    // in the opener's tab; an allowed one goes on as outside kiosk mode.
    for (bool sekmeden : {false, true}) {
      for (const char16_t* hedef : {u"https://disari.example/p", u"https://okul.example/p"}) {
        const std::string h = test::U8(hedef);
        SCOPED_TRACE(h + (sekmeden ? " from a tab" : " popup") + (kiosk ? " (kiosk)" : ""));
        k.Olaylar.clear();
        // The log keeps growing through all rounds, so only the entries after this mark belong to
        // the popup under test.
        size_t once = Cagrilar(0).size();
        sekmeden ? bellek::CefSimSekmedenAc(0, hedef) : bellek::CefSimAcilir(0, hedef);
        // The first round brings the question to the main thread, where the engine answers by
        // calling LoadURL.
        Durgun();
        Durgun();  // an allowed one's load too
        const auto c = Cagrilar(0);
        const std::vector<std::string> yeni(c.begin() + std::ptrdiff_t(once), c.end());
        if (kiosk && h.find("disari") != std::string::npos) {
          EXPECT_EQ(k.Olaylar, std::vector<std::string>{"durum Politika: bu adrese izin yok - " + h});
          // The message is built only when the check fails, that is when yeni has an entry, so
          // front() is not called on an empty list.
          EXPECT_TRUE(yeni.empty()) << yeni.front();
        } else {
          ASSERT_FALSE(k.Olaylar.empty());
          // Comes first because the tab is asked for an engine before the fallback load starts.
          // The events of that load follow it in the list.
          EXPECT_EQ(k.Olaylar[0], "yeni " + h);
          EXPECT_EQ(yeni, std::vector<std::string>{"LoadURL " + h}) << "no new tab was given: it loads here";
        }
      }
    }
  }
  EXPECT_EQ(bellek::CefSimTarayiciSayisi(), 1u) << "no browser was made for a new window";
  KioskBitir();
}

TEST_F(CefMotor, AnUnplacedEngineLeavesTheListWhenReleasedWithoutARequest) {
  TMotorRef m = Yeni();
  // The wrapper is counted from the moment it is made, before it has a panel or a browser.
  EXPECT_EQ(CefTarayiciSayisi(), 1);
  m = nullptr;
  // No browser was requested, so there is no confirmation to wait for and the count drops without
  // any pumping.
  EXPECT_EQ(CefTarayiciSayisi(), 0);
  EXPECT_FALSE(CefSimTarayici(0).Var);
  EXPECT_TRUE(Cagrilar(0).empty());
}

TEST_F(CefMotorBaglamElle, APlacedEngineReleasedBeforeItsRequestFreesEverythingAtOnce) {
  size_t zamanlayicilar = bellek::CalisanZamanlayiciSayisi();
  test::TMotorKayitci k;
  TPanel* p = nullptr;
  TMotorRef m = Sekme(k, &p);
  // Placing the engine starts its timer. The context stays unready in this fixture, so no request
  // is made and the timer is still running at the release.
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), zamanlayicilar + 1);
  m = nullptr;
  EXPECT_EQ(CefTarayiciSayisi(), 0);
  EXPECT_TRUE(p->Controls().empty()) << "the window parent went with the wrapper";
  EXPECT_EQ(bellek::CalisanZamanlayiciSayisi(), zamanlayicilar);
  delete p;
}

TEST_F(CefMotor, ClosingALiveTabFreesTheWindowAtOnceAndTheWrapperWhenTheRuntimeConfirms) {
  // From here a close is confirmed only by CefSimKapat, which holds open the stretch between
  // CloseBrowser and its confirmation.
  bellek::CefSimKapatmaElle(true);
  test::TMotorKayitci k;
  TPanel* p = nullptr;
  TMotorRef m = Sekme(k, &p);
  ASSERT_TRUE(Yaratilinca(0));
  Durgun();
  k.Olaylar.clear();

  m = nullptr;  // the tab releases its engine ...
  EXPECT_TRUE(p->Controls().empty()) << "the window parent is freed at once";
  delete p;  // ... and frees its panel in the same step
  EXPECT_EQ(Cagrilar(0).back(), "CloseBrowser 1");
  EXPECT_EQ(CefTarayiciSayisi(), 1) << "the wrapper waits for the runtime";

  // Events that still come before the close is confirmed reach nobody.
  bellek::CefSimAdres(0, u"https://l.example/");
  // The code is -2 and not -3, which a live tab would not show either. The silence checked below
  // is thus owed to the release.
  bellek::CefSimYuklemeHatasi(0, -2, u"ERR_FAILED", u"https://l.example/");
  bellek::CefSimAcilir(0, u"https://m.example/");
  Durgun();
  EXPECT_TRUE(k.Olaylar.empty());
  // In a live tab an unanswered popup loads in the tab itself; after the release that fallback
  // must not run either.
  EXPECT_FALSE(Iceriyor(Cagrilar(0), "LoadURL https://m.example/"));

  bellek::CefSimKapat(0);
  ASSERT_TRUE(test::Pompala([&] { return CefTarayiciSayisi() == 0; }));
  EXPECT_FALSE(CefSimTarayici(0).Var);
}

TEST_F(CefMotor, ClosingATabWhoseBrowserIsRequestedClosesTheBrowserOnceItExists) {
  bellek::CefSimYaratmaElle(true);
  for (bool panelOnce : {true, false}) {
    SCOPED_TRACE(panelOnce ? "the panel goes first" : "the panel stays");
    test::TMotorKayitci k;
    TPanel* p = nullptr;
    TMotorRef m = Sekme(k, &p);
    // The engine just made has the last number, even before its browser is requested. The count is
    // read anew in each pass, because browsers of an earlier pass keep their numbers.
    size_t i = bellek::CefSimTarayiciSayisi() - 1;
    ASSERT_TRUE(test::Pompala([&] { return CefSimTarayici(i).Istendi; }));
    m = nullptr;
    // The window parent lies in the panel: freeing the panel now frees it, and the
    // creation step must not free it again.
    if (panelOnce) delete p;
    EXPECT_EQ(CefTarayiciSayisi(), 1);
    // There is no browser to close yet. The wrapper stays counted and remembers the close until
    // the creation step runs.
    EXPECT_FALSE(Iceriyor(Cagrilar(i), "CloseBrowser 1"));

    bellek::CefSimYarat(i);
    ASSERT_TRUE(test::Pompala([&] { return CefTarayiciSayisi() == 0; }));
    // The creation step finds the engine released and closes the new browser straight away,
    // without reporting to the tab.
    EXPECT_EQ(Cagrilar(i).back(), "CloseBrowser 1");
    EXPECT_TRUE(k.Olaylar.empty()) << "no handler of the closed tab is called";
    if (!panelOnce) {
      EXPECT_TRUE(p->Controls().empty());
      delete p;
    }
  }
}

TEST_F(CefMotor, AnAddressGivenWhileTheRequestIsPendingIsLoadedOnceTheBrowserExists) {
  bellek::CefSimYaratmaElle(true);
  test::TMotorKayitci k;
  TMotorRef m = Sekme(k);
  m->Git(u"https://ilk.example/");
  ASSERT_TRUE(test::Pompala([&] { return CefSimTarayici(0).Istendi; }));
  // The request already left with ilk.example as its first page, so this address cannot travel
  // with it and has to follow as a LoadURL.
  m->Git(u"https://son.example/");
  EXPECT_EQ(m->SuAnkiAdres(), u"https://son.example/");
  bellek::CefSimYarat(0);
  // The address alone proves nothing, as it was son.example before the browser existed and the
  // first page's report may change it for a while. The recorded event shows that the second load
  // really happened.
  ASSERT_TRUE(test::Pompala([&] {
    return m->SuAnkiAdres() == u"https://son.example/" && Iceriyor(k.Olaylar, "adres https://son.example/");
  }));
  EXPECT_TRUE(Iceriyor(Cagrilar(0), "LoadURL https://son.example/"));

  // Given again unchanged, it is the first page already: loaded once, not twice.
  test::TMotorKayitci k2;
  TMotorRef m2 = Sekme(k2);
  m2->Git(u"https://ayni.example/");
  ASSERT_TRUE(test::Pompala([&] { return CefSimTarayici(1).Istendi; }));
  m2->Git(u"https://ayni.example/");
  bellek::CefSimYarat(1);
  // The end of the first load is awaited before the absence of a LoadURL is checked, since by then
  // the creation step has run.
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(k2.Olaylar, "yukleme 0"); }));
  EXPECT_FALSE(Iceriyor(Cagrilar(1), "LoadURL https://ayni.example/"));
}

TEST_F(CefMotor, CloseAllCallsBackAtOnceWhenNothingLives) {
  int cagri = 0;
  CefTarayicilariKapat([&] { ++cagri; });
  // Checked before any pumping: the callback runs inside the call itself. The second check shows
  // that no later step repeats it.
  EXPECT_EQ(cagri, 1);
  Durgun();
  EXPECT_EQ(cagri, 1);
}

TEST_F(CefMotor, CloseAllCallsBackOnceAfterTheLastBrowserIsGone) {
  bellek::CefSimKapatmaElle(true);
  test::TMotorKayitci k1, k2;
  TMotorRef a = Sekme(k1), b = Sekme(k2);
  TMotorRef yerlesmemis = Yeni();
  ASSERT_TRUE(Yaratilinca(0) && Yaratilinca(1));
  // The unplaced engine counts too. From here the count goes from 3 to 2 inside the close call,
  // then to 1 and 0 with the two confirmations, and only the last of these may run the callback.
  EXPECT_EQ(CefTarayiciSayisi(), 3);

  int cagri = 0;
  CefTarayicilariKapat([&] { ++cagri; });
  EXPECT_EQ(CefTarayiciSayisi(), 2) << "the unplaced one went at once";
  bellek::CefSimKapat(0);
  ASSERT_TRUE(test::Pompala([&] { return CefTarayiciSayisi() == 1; }));
  EXPECT_EQ(cagri, 0);
  bellek::CefSimKapat(1);
  ASSERT_TRUE(test::Pompala([&] { return cagri == 1; }));
  EXPECT_EQ(CefTarayiciSayisi(), 0);

  // The tabs still hold engines whose wrappers are gone: they answer as empty engines.
  EXPECT_EQ(a->SuAnkiAdres(), u"");
  EXPECT_EQ(a->YakinlastirmaYuzdesi(), 100);
  EXPECT_FALSE(a->Bul(u""));
  a->Git(u"https://n.example/");
  a->Yakinlastir(120);
  // Releasing engines whose wrappers are already gone must neither touch them nor count as another
  // close, so cagri stays at 1.
  a = b = yerlesmemis = nullptr;
  Durgun();
  EXPECT_EQ(cagri, 1);
}

TEST_F(CefMotor, EventsFromTheRuntimesThreadAreSeenInOrderWhileTabsComeAndGo) {
  // Several browsers report at once while the main thread releases one of them:
  // the reports arrive in order, on the main thread, and none after the release.
  test::TMotorKayitci k[3];
  TMotorRef m[3];
  for (int i = 0; i < 3; ++i) m[i] = Sekme(k[i]);
  ASSERT_TRUE(Yaratilinca(0) && Yaratilinca(1) && Yaratilinca(2));
  Durgun();
  for (auto& x : k) x.Olaylar.clear();

  const int n = 200;
  // Raises 600 titles, 200 for each browser, interleaved. The text is the running number, so a
  // lost, doubled or swapped report shows up as a mismatch at its index.
  for (int j = 0; j < n; ++j)
    for (size_t i = 0; i < 3; ++i) bellek::CefSimBaslik(i, test::U16(std::to_string(j)));
  // Waits for at least 50, not exactly 50, because one round of pumping can deliver several
  // reports. Releasing at this point lets reports that are still on their way meet a tab that has
  // gone.
  ASSERT_TRUE(test::Pompala([&] { return k[1].Olaylar.size() >= 50; }));
  m[1] = nullptr;
  // Handlers run on the main thread, which is the one running this test, so the count cannot
  // change between the release and this line.
  size_t birakildiginda = k[1].Olaylar.size();
  ASSERT_TRUE(test::Pompala([&] { return k[0].Olaylar.size() == n && k[2].Olaylar.size() == n; }));
  Durgun();
  EXPECT_EQ(k[1].Olaylar.size(), birakildiginda);
  for (int i : {0, 2})
    for (int j = 0; j < n; ++j) ASSERT_EQ(k[i].Olaylar[size_t(j)], "baslik " + std::to_string(j));
  // The released browser closes by way of the runtime's thread, so its wrapper leaves the count,
  // from 3 to 2, only after some pumping.
  ASSERT_TRUE(test::Pompala([&] { return CefTarayiciSayisi() == 2; }));
}

}  // namespace
