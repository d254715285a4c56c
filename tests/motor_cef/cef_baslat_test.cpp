// The Chromium runtime's start-up. It runs once per process and keeps its outcome
// (and the data folder) for the process's life, so every case runs it in a child
// process of its own and compares what the child reports.
#include "motor_cef/cef_baslat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor/motor.h"
#include "motor_cef/cef_motor.h"
#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "zemin/motor/cef.h"
#include "zemin/isletim/giris.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#ifndef _WIN32
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/motor/cef_sim.h"
#include "zemin/bellek/motor/ie_sim.h"
#endif

namespace {

// Compares whole entries, so it serves both for the child's flags and for complete report or log
// lines.
bool Var(const std::vector<std::string>& p, const char* s) {
  return std::find(p.begin(), p.end(), s) != p.end();
}

// What one start-up gave, a line per fact, written to AYol.
void Rapor(const std::u16string& AYol, bool ASonuc, const std::vector<std::string>& p) {
  // to_string turns a bool into 0 or 1, which is why the cases compare the values with "1" and
  // "0".
  std::string r = "sonuc=" + std::to_string(ASonuc) + "\n";
  std::u16string not_;
  r += "hazir=" + std::to_string(CefHazir(not_)) + "\n";
  r += "not=" + test::U8(not_) + "\n";
  r += "app=" + std::to_string(zemin::GlobalCEFApp != nullptr) + "\n";
  // The cast gives null both without a runtime object and for one of another class; the report
  // then has no option or switch lines.
  if (auto* app = dynamic_cast<zemin::TCefApplication*>(zemin::GlobalCEFApp.get())) {
    // Written in the order in which the object lists them, since one case compares the whole
    // sequence.
    for (const auto& s : app->Secenekler()) r += "secenek " + test::U8(s.Ad) + "=" + test::U8(s.Deger) + "\n";
    for (const auto& [a, d] : app->CustomCommandLine())
      r += "komut " + test::U8(a) + "=" + test::U8(d) + "\n";
  }
  // Choosing can write log lines of its own, so it is done just for the cases that ask for it.
  if (Var(p, "motorsec")) {
    std::u16string n1, n2;
    // Both engines are alive at the same time; otherwise the second could get the freed address of
    // the first and look like the same one.
    TMotorRef a = MotorSec(n1), b = MotorSec(n2);
    r += "motor=" + test::U8(n1) + "\nmotor=" + test::U8(n2) + "\n";
    r += "farkli=" + std::to_string(a && b && a.get() != b.get()) + "\n";
    r += "ad=" + (a ? test::U8(a->Ad()) : std::string()) + "\n";
  }
  test::Yaz(AYol, r);
}

// p[0]: the program file to act as (headless only), p[1]: the report file, then flags.
TEST_COCUK(cef_baslat) {
#ifndef _WIN32
  // Has to come before the modules start: the log, the INI file and the runtime folder are looked
  // for beside this path.
  zemin::bellek::ProgramDosyasiAta(test::U16(p[0]));
  if (Var(p, "altsurec")) zemin::bellek::ParametrelerAta({u"--type=renderer"});
  if (Var(p, "sarnel")) zemin::bellek::WindowsKlasoruAta(u"C:\\SARNEL\\");
  // Makes the simulated runtime refuse to start with this status and text, which the note must
  // then repeat.
  if (Var(p, "hata")) zemin::bellek::CefSimBaslatma(false, zemin::TCefDurum::BaslatmaHatasi, u"kapi kapali");
  if (Var(p, "ie")) zemin::bellek::IEKayitliAta(true);
#endif
  BirimleriBaslat();
  bool sonuc = CefBaslat();
  // The report comes before CefBitir because it reads the runtime's object and may ask for
  // engines.
  Rapor(test::U16(p[1]), sonuc, p);
  CefBitir();
  BirimleriBitir();
  // The exit code carries CefBaslat's answer to the parent: 3 means that the process was a
  // sub-process and has to end, 0 that the program goes on, with or without Chromium.
  return sonuc ? 0 : 3;
}

// The whole program entry; p[0] as above, p[1] a file for what is left after it.
TEST_COCUK(giris) {
#ifndef _WIN32
  zemin::bellek::ProgramDosyasiAta(test::U16(p[0]));
  if (Var(p, "altsurec")) zemin::bellek::ParametrelerAta({u"--type=gpu-process"});
#endif
  // Queued before the entry runs, so that its message loop closes the window and ends without a
  // user. The main form is looked up when the call runs, as it does not exist yet here.
  zemin::Application().Queue([] { zemin::Application().MainForm()->Close(); });
  int kod = OrmalinGiris();
  // Written after the entry has returned, so it shows whether the runtime's object was freed on
  // the way out.
  test::Yaz(test::U16(p[1]), "app=" + std::to_string(zemin::GlobalCEFApp != nullptr) + "\n");
  return kod;
}

// Splits at line feeds without an empty entry for a final one: "a\nb\n" gives a and b, as does
// "a\nb". Empty text gives no lines, while an empty line in the middle is kept.
std::vector<std::string> Satirlar(const std::string& s) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < s.size()) {
    // For a last line without a line feed j is npos; substr then stops at the end of the text and
    // the loop is left.
    size_t j = s.find('\n', i);
    r.push_back(s.substr(i, j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return r;
}

// The entries that begin with bas, in their old order. rfind with position 0 tests the start of
// the text alone and does not search further in.
std::vector<std::string> Baslayanlar(const std::vector<std::string>& v, const std::string& bas) {
  std::vector<std::string> r;
  for (const auto& s : v)
    if (s.rfind(bas, 0) == 0) r.push_back(s);
  return r;
}

#ifndef _WIN32

// K/uygulama/zelva_ormalin is the program; runtimes go to K/uygulama/cef, K/cef or elsewhere.
struct CefBaslatma : ::testing::Test {
  test::TGeciciKlasor K;
  // Built from K, and Program from this one, so the three members must stay in this order.
  std::u16string Uygulama = K / u"uygulama/";
  std::u16string Program = Uygulama + u"zelva_ormalin";

  void SetUp() override { zemin::KlasorleriOlustur(Uygulama); }

  void Calisma(const std::u16string& AKlasor) {
    // An empty libcef.dll is enough to make a folder count as holding the runtime, since the
    // search goes by the file's presence. The folder may be given with or without its final
    // separator.
    zemin::KlasorleriOlustur(AKlasor);
    test::Yaz(zemin::SonaAyiracEkle(AKlasor) + u"libcef.dll", "");
  }
  // Callers give bare key lines with their own line ends; the section heading is put in front
  // here.
  void Ini(const std::string& AMotor) { test::Yaz(Uygulama + u"zelva_ormalin.ini", "[motor]\r\n" + AMotor); }

  struct TSonuc {
    int Kod;
    std::vector<std::string> Rapor, Gunluk;
    // The value of the first line with this name, so of the two "motor=" lines it gives the first
    // choice's. The marker "<yok>" tells a missing line from an empty value.
    std::string Deger(const std::string& AAd) const {
      for (const auto& s : Rapor)
        if (s.rfind(AAd + "=", 0) == 0) return s.substr(AAd.size() + 1);
      return "<yok>";
    }
  };
  // Runs one start-up in a child process and gathers its exit code, its report and its log.
  // ABayraklar are the child's flags, such as "motorsec".
  TSonuc Baslat(std::vector<std::u16string> ABayraklar = {}) {
    std::u16string rapor = K / u"rapor.txt";
    // Cases call this several times; without the deletions a child that died early would be judged
    // by the files of the run before.
    zemin::DosyaSil(rapor);
    zemin::DosyaSil(Uygulama + u"ormalin_gunluk.txt");
    // The first two arguments pick the child's case; what follows reaches it as p[0], p[1] and the
    // flags.
    std::vector<std::u16string> p = {u"--cocuk", u"cef_baslat", Program, rapor};
    p.insert(p.end(), ABayraklar.begin(), ABayraklar.end());
    TSonuc s;
    s.Kod = test::Calistir(test::BuProgram(), p);
    s.Rapor = Satirlar(test::Oku(rapor));
    s.Gunluk = test::GunlukMetinleri(Uygulama + u"ormalin_gunluk.txt");
    return s;
  }
  // The runtime's lines, and the choice's lines (one per choice, about the runtime).
  static std::vector<std::string> CefSatirlari(const TSonuc& s) {
    // "CEF" catches both "CEF hazir: ..." and "CEF: ..."; the module lines and the other engines'
    // measurements are left out.
    std::vector<std::string> r;
    for (const auto& g : s.Gunluk)
      if (g.rfind("CEF", 0) == 0 || g.rfind("motor secimi", 0) == 0) r.push_back(g);
    return r;
  }
};

TEST_F(CefBaslatma, SwitchedOffInTheIniLooksAtNoFolderAndNeverOffersChromium) {
  Calisma(Uygulama + u"cef");
  // The runtime is there and the INI even names its folder, so nothing but cef=0 can keep it from
  // starting.
  Ini("cef=0\r\ncef_klasor=" + test::U8(Uygulama) + "cef\r\n");
  auto s = Baslat({u"motorsec"});
  EXPECT_EQ(s.Kod, 0);
  // The answer 1 means that the program goes on, not that Chromium is up; that is what hazir
  // tells.
  EXPECT_EQ(s.Deger("sonuc"), "1");
  EXPECT_EQ(s.Deger("hazir"), "0");
  EXPECT_EQ(s.Deger("app"), "0");
  EXPECT_EQ(s.Deger("not"), "CEF ayarla kapali ([motor] cef=0)");
  EXPECT_EQ(s.Deger("motor"), "KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.");
  // The first line comes from the start-up, the other two from the two choices that "motorsec"
  // makes.
  EXPECT_EQ(CefSatirlari(s), (std::vector<std::string>{"CEF: CEF ayarla kapali ([motor] cef=0)",
                                                       "motor secimi: CEF ayarla kapali ([motor] cef=0)",
                                                       "motor secimi: CEF ayarla kapali ([motor] cef=0)"}));
}

TEST_F(CefBaslatma, SwitchedOffWithNoWebView2RuntimeButTheIEControlTheChoiceEndsAtIE) {
  // The remote engine is switched off as well, since its place comes before IE and it could be
  // chosen instead.
  Ini("cef=0\r\nuzak=0\r\n");
  auto s = Baslat({u"motorsec", u"ie"});
  EXPECT_EQ(s.Deger("motor"), "motor: IE / MSHTML (IWebBrowser2)");
  EXPECT_EQ(s.Deger("farkli"), "1");
  EXPECT_EQ(s.Deger("ad"), "IE / MSHTML (IWebBrowser2)");
  EXPECT_EQ(std::count_if(s.Gunluk.begin(), s.Gunluk.end(),
                          [](const std::string& g) { return g.rfind("motor secimi: ", 0) == 0; }),
            2)
      << "one line per call, the switched-off remote engine's included";
  EXPECT_EQ(std::count(s.Gunluk.begin(), s.Gunluk.end(), "motor secimi: CEF ayarla kapali ([motor] cef=0)"),
            2);
  EXPECT_EQ(std::count(s.Gunluk.begin(), s.Gunluk.end(),
                       "uzak motoru olcumu: uzak ayarla kapali ([motor] uzak=0)"),
            1)
      << "once per process";
  EXPECT_EQ(
      std::count(s.Gunluk.begin(), s.Gunluk.end(),
                 "Edge motoru olcumu: WebView2Loader.dll yok (" + test::U8(Uygulama) + "WebView2Loader.dll)"),
      1)
      << "once per process";
}

TEST_F(CefBaslatma, TheFolderSearchTakesTheFirstCandidateHoldingTheRuntime) {
  // The three candidates in the order of the search: the INI's folder, cef in the program's
  // folder, cef one level above.
  const std::u16string ozel = K / u"ozel/", yaninda = Uygulama + u"cef/", ustte = K / u"cef/";
  struct {
    const char* Ad;
    std::vector<std::u16string> Calismalar;
    std::string Ini;  // empty: no INI file
    std::u16string Beklenen;
  } tablo[] = {
      {"beside the program's folder only", {ustte}, "", ustte},
      {"the program's own folder first", {yaninda, ustte}, "", yaninda},
      {"the INI folder first, trimmed",
       {ozel, yaninda},
       "cef_klasor=  " + test::U8(K.Yol()) + "ozel  \r\n",
       ozel},
      {"an INI folder without the runtime", {ustte}, "cef_klasor=" + test::U8(K.Yol()) + "bos\r\n", ustte},
      {"any value but 0 leaves it on", {yaninda}, "cef=hayir\r\n", yaninda},
  };
  for (auto& r : tablo) {
    SCOPED_TRACE(r.Ad);
    // The rows share one temporary folder, so what the row before set up has to go first.
    for (auto* k : {&ozel, &yaninda, &ustte}) test::KlasorSil(*k);
    // Exists but holds no libcef.dll, so the search must pass over it and go on to the next
    // candidate.
    zemin::KlasorleriOlustur(K / u"bos");
    zemin::DosyaSil(Uygulama + u"zelva_ormalin.ini");
    for (const auto& c : r.Calismalar) Calisma(c);
    if (!r.Ini.empty()) Ini(r.Ini);
    auto s = Baslat();
    // The note shows the folder as the search settled on it: "  K/ozel  " from the INI comes back
    // as "K/ozel/", without the blanks and with a final separator.
    std::string not_ = "CEF " + test::U8(r.Beklenen) + " (GPU)";
    EXPECT_EQ(s.Deger("not"), not_);
    EXPECT_EQ(s.Deger("hazir"), "1");
    EXPECT_EQ(CefSatirlari(s), std::vector<std::string>{"CEF hazir: " + not_});
  }
}

TEST_F(CefBaslatma, WithoutTheRuntimeTheNoteNamesTheFoldersSearched) {
  auto s = Baslat({u"motorsec"});
  // The places are named in the order of the search, with the INI key standing for the folder it
  // could have given.
  std::string not_ = "CEF calisma zamani yok (libcef.dll: ini [motor] cef_klasor, " + test::U8(Uygulama) +
                     "cef, " + test::U8(K.Yol()) + "cef)";
  EXPECT_EQ(s.Deger("sonuc"), "1");
  EXPECT_EQ(s.Deger("not"), not_);
  EXPECT_EQ(s.Deger("app"), "0");
  EXPECT_EQ(CefSatirlari(s),
            (std::vector<std::string>{"CEF: " + not_, "motor secimi: " + not_, "motor secimi: " + not_}));
}

TEST_F(CefBaslatma, OptionsAreSetInOrderAndTheCacheRootIsMade) {
  const std::u16string dir = Uygulama + u"cef/";
  Calisma(dir);
  // The runtime's data lies under the program's own folder, away from the runtime's files.
  const std::string d = test::U8(dir), kok = test::U8(Uygulama) + "veri/cef";
  std::vector<std::string> beklenen = {
      "secenek FrameworkDirPath=" + d,
      "secenek ResourcesDirPath=" + d,
      "secenek LocalesDirPath=" + d + "locales",
      "secenek Locale=tr",
      "secenek LocalesRequired=tr,en-US",
      "secenek ShowMessageDlg=False",
      "secenek EnableGPU=True",
      "secenek DisableComponentUpdate=True",
      "secenek DisableBackgroundNetworking=True",
      "secenek MetricsRecordingOnly=True",
      "secenek RootCache=" + kok,
      "secenek Cache=" + kok + "/onbellek",
      "secenek LogFile=" + kok + "/cef_gunluk.txt",
      "secenek LogSeverity=3",
  };
  auto s = Baslat();
  EXPECT_EQ(Baslayanlar(s.Rapor, "secenek "), beklenen);
  // Without cef_gunluk in the INI no extra switch reaches the runtime's command line.
  EXPECT_TRUE(Baslayanlar(s.Rapor, "komut ").empty());
  EXPECT_TRUE(zemin::KlasorVarMi(test::U16(kok)));

  // With the sub-process program in the runtime folder, the runtime is told to use it.
  test::Yaz(dir + u"zelva_cef_alt.exe", "");
  // Position 10 is right after MetricsRecordingOnly, the tenth option, and before RootCache: the
  // program's path is set ahead of the cache settings.
  beklenen.insert(beklenen.begin() + 10, "secenek BrowserSubprocessPath=" + d + "zelva_cef_alt.exe");
  EXPECT_EQ(Baslayanlar(Baslat().Rapor, "secenek "), beklenen);
}

TEST_F(CefBaslatma, OnlyCefGunlukOneTurnsOnTheRuntimesLogging) {
  Calisma(Uygulama + u"cef");
  struct {
    const char* Ini;  // nullptr: no INI file
    bool Acik;
  } tablo[] = {{nullptr, false},
               {"cef_gunluk=1\r\n", true},
               {"cef_gunluk= 1 \r\n", true},
               {"cef_gunluk=2\r\n", false},
               {"cef_gunluk=\r\n", false},
               {"cef=1\r\n", false}};
  // The INI is removed for every row, so that the row with nullptr really runs without one.
  for (auto& r : tablo) {
    SCOPED_TRACE(r.Ini ? r.Ini : "no INI file");
    zemin::DosyaSil(Uygulama + u"zelva_ormalin.ini");
    if (r.Ini) Ini(r.Ini);
    auto k = Baslayanlar(Baslat().Rapor, "komut ");
    // The switch has no value, so its report line ends right after the equals sign.
    EXPECT_EQ(k, r.Acik ? std::vector<std::string>{"komut --enable-logging="} : std::vector<std::string>{});
  }
}

TEST_F(CefBaslatma, OnSarnelPagesAreComposedInSoftware) {
  const std::u16string dir = Uygulama + u"cef/";
  Calisma(dir);
  // The flag gives the child the Windows folder C:\SARNEL\, which SarnelMi recognises by its last
  // name.
  auto s = Baslat({u"sarnel", u"motorsec"});
  EXPECT_EQ(s.Deger("not"), "CEF " + test::U8(dir) + " (yazilim birlestirici)");
  // The runtime still starts there; the switched-off GPU shows in the option, in the note and in
  // the engine's name.
  EXPECT_TRUE(Var(s.Rapor, "secenek EnableGPU=False"));
  EXPECT_EQ(s.Deger("motor"), "motor: Chromium (CEF, yazilim)");
}

TEST_F(CefBaslatma, WithTheRuntimeStartedEverySelectionMakesANewChromiumEngineQuietly) {
  Calisma(Uygulama + u"cef");
  auto s = Baslat({u"motorsec"});
  EXPECT_EQ(s.Deger("motor"), "motor: Chromium (CEF)");
  EXPECT_EQ(s.Deger("farkli"), "1");
  EXPECT_EQ(s.Deger("ad"), "Chromium (CEF)");
  // Chromium's place comes first and it is usable, so no kind is passed by and there is nothing to
  // log.
  EXPECT_TRUE(Baslayanlar(s.Gunluk, "motor secimi").empty());
}

TEST_F(CefBaslatma, AFailedStartIsLoggedWithItsStatusAndTheObjectFreed) {
  Calisma(Uygulama + u"cef");
  auto s = Baslat({u"hata", u"motorsec"});
  const std::string not_ = "CEF baslatilamadi (durum 5: kapi kapali)";
  // A failed start is no reason to end the process: CefBaslat still answers true and the choice
  // goes on without Chromium.
  EXPECT_EQ(s.Kod, 0);
  EXPECT_EQ(s.Deger("not"), not_);
  // The failed object must not stay behind in GlobalCEFApp, where later code would take it for a
  // running runtime.
  EXPECT_EQ(s.Deger("app"), "0");
  EXPECT_EQ(s.Deger("hazir"), "0");
  EXPECT_EQ(CefSatirlari(s),
            (std::vector<std::string>{"CEF: " + not_, "motor secimi: " + not_, "motor secimi: " + not_}));
}

TEST_F(CefBaslatma, ASubProcessEndsWithoutLoggingAndSkipsTheCacheSettings) {
  Calisma(Uygulama + u"cef");
  // Logging is asked for on purpose, to show below that a sub-process does not get the switch even
  // then.
  Ini("cef_gunluk=1\r\n");
  auto s = Baslat({u"altsurec"});
  EXPECT_EQ(s.Kod, 3) << "CefBaslat answered false";
  EXPECT_EQ(s.Deger("sonuc"), "0");
  EXPECT_TRUE(CefSatirlari(s).empty());
  auto secenekler = Baslayanlar(s.Rapor, "secenek ");
  // The ten options up to MetricsRecordingOnly are set as in the browser process; the root, cache
  // and log file settings after them are left out.
  ASSERT_EQ(secenekler.size(), 10u);
  EXPECT_EQ(secenekler.back(), "secenek MetricsRecordingOnly=True");
  EXPECT_TRUE(Baslayanlar(s.Rapor, "komut ").empty());
  // The data folder is made along with the cache settings, so a sub-process leaves none behind.
  EXPECT_FALSE(zemin::KlasorVarMi(Uygulama + u"veri"));

  // Without a runtime there is nothing to end: the search's failure is not logged either.
  test::KlasorSil(Uygulama + u"cef");
  s = Baslat({u"altsurec"});
  // The sub-process argument alone does not end the program: without a runtime CefBaslat answers
  // true here as well.
  EXPECT_EQ(s.Deger("sonuc"), "1");
  EXPECT_TRUE(CefSatirlari(s).empty());
}

TEST_F(CefBaslatma, TheEntryOfAFinishedSubProcessLogsOnlyTheModuleLines) {
  Calisma(Uygulama + u"cef");
  std::u16string sonra = K / u"sonra.txt";
  std::u16string gunluk = Uygulama + u"ormalin_gunluk.txt";
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"giris", Program, sonra, u"altsurec"}), 0);
  auto g = test::GunlukMetinleri(gunluk);
  ASSERT_FALSE(g.empty());
  // Filtering must leave the log as it was, which holds just when all of its lines are module
  // lines.
  EXPECT_EQ(Baslayanlar(g, "birim: "), g) << "nothing but the module lines";
  EXPECT_EQ(g.back(), "birim: u_ormalin_ana");

  // The browser process starts the runtime before anything else and frees it after the loop.
  zemin::DosyaSil(gunluk);
  // The same entry without the sub-process argument, so this time the window and the message loop
  // run; the queued close ends them.
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"giris", Program, sonra}), 0);
  g = test::GunlukMetinleri(gunluk);
  // Skips the modules' start-up lines to reach the first thing that the entry itself logs.
  auto ilk = std::find_if(g.begin(), g.end(), [](auto& s) { return s.rfind("birim: ", 0) != 0; });
  ASSERT_NE(ilk, g.end());
  EXPECT_EQ(*ilk, "CEF hazir: CEF " + test::U8(Uygulama) + "cef/ (GPU)");
  EXPECT_EQ(*(ilk + 1), "--- Ormalin basliyor: " + test::U8(Program));
  EXPECT_TRUE(Var(g, "Run bitti (normal cikis)"));
  // OrmalinGiris freed the runtime's object before it returned.
  EXPECT_EQ(test::Oku(sonra), "app=0\n");
}

TEST(SarnelMi, TheWindowsFoldersLastNameDecides) {
  struct {
    // nullopt stands for a system that gives no Windows folder.
    std::optional<std::u16string> Klasor;
    bool Sarnel;
  } tablo[] = {
      {std::nullopt, false},     {u"C:\\Windows", false}, {u"C:\\Sarnel", true}, {u"D:\\SARNEL\\", true},
      {u"C:\\Sarnel\\x", false}, {u"C:\\Sarnelx", false}, {u"sarnel", true},     {u"", false}};
  // Case and a final separator do not matter: "D:\SARNEL\" ends in SARNEL and counts.
  // "C:\Sarnel\x" ends in x and "C:\Sarnelx" in a longer name, so neither does.
  for (auto& r : tablo) {
    zemin::bellek::WindowsKlasoruAta(r.Klasor);
    EXPECT_EQ(SarnelMi(), r.Sarnel) << test::U8(r.Klasor.value_or(u"<none>"));
  }
  // This case runs in the test process itself, so the setting is put back for the cases after it.
  zemin::bellek::WindowsKlasoruAta(std::nullopt);
}

#else

// The Win32 build has no driver for a real runtime: where one is found the start
// fails with a status, and a sub-process the runtime started ends at once.
struct CefBaslatmaWin32 : ::testing::Test {
  // The program's path cannot be replaced in this build, so the files go beside the test program
  // itself, where its children look for them.
  std::u16string Klasor = zemin::DosyaKlasoru(test::BuProgram());
  void SetUp() override {
    zemin::KlasorleriOlustur(Klasor + u"cef");
    test::Yaz(Klasor + u"cef\\libcef.dll", "");
    // The remote engine would draw pages here with the Linux browser: off, so that
    // nothing comes after the runtime.
    test::Yaz(Klasor + u"zelva_ormalin.ini", "[motor]\r\nuzak=0\r\n");
    zemin::DosyaSil(GunlukYolu());
  }
  void TearDown() override {
    // The folder is not a temporary one: an INI or runtime left here would change the start-up of
    // later cases.
    zemin::DosyaSil(Klasor + u"zelva_ormalin.ini");
    test::KlasorSil(Klasor + u"cef");
    test::KlasorSil(Klasor + u"veri");
    zemin::DosyaSil(GunlukYolu());
  }
};

TEST_F(CefBaslatmaWin32, AFoundRuntimeFailsToStartWithAClearStatusAndTheShellGoesOn) {
  std::u16string rapor = Klasor + u"rapor.txt";
  // The dash merely fills p[0], which the child does not read in this build.
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"cef_baslat", u"-", rapor, u"motorsec"}), 0);
  auto r = Satirlar(test::Oku(rapor));
  zemin::DosyaSil(rapor);
  const std::string not_ = "CEF baslatilamadi (durum 4: bu derleme Chromium calisma zamanini calistiramaz; " +
                           test::U8(Klasor) + "cef\\libcef.dll yuklenmedi)";
  // As in the headless build, a runtime that fails to start lets the program go on, and the
  // child's exit code is 0.
  EXPECT_TRUE(Var(r, "sonuc=1"));
  EXPECT_TRUE(Var(r, "hazir=0"));
  EXPECT_TRUE(Var(r, "app=0"));
  EXPECT_TRUE(Var(r, ("not=" + not_).c_str()));
  // The choice goes on: no WebView2 loader lies beside this program, and Wine has the IE control.
  EXPECT_TRUE(Var(r, "motor=motor: IE / MSHTML (IWebBrowser2)"));
  EXPECT_TRUE(Var(r, "farkli=1"));
  auto g = test::GunlukMetinleri(GunlukYolu());
  EXPECT_TRUE(Var(g, ("CEF: " + not_).c_str()));
  EXPECT_EQ(std::count(g.begin(), g.end(), "motor secimi: " + not_), 2) << "once per choice";
  EXPECT_EQ(
      std::count(g.begin(), g.end(),
                 "Edge motoru olcumu: WebView2Loader.dll yok (" + test::U8(Klasor) + "WebView2Loader.dll)"),
      1)
      << "once per process";
  EXPECT_TRUE(zemin::KlasorVarMi(Klasor + u"veri\\cef")) << "the cache root is made before the start";
}

TEST_F(CefBaslatmaWin32, AProcessStartedAsASubProcessEndsAtOnceWithOnlyTheModuleLines) {
  std::u16string sonra = Klasor + u"sonra.txt";
  // The switch is a real command-line argument here, as the runtime would pass it, where the
  // headless cases set it through a flag.
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"giris", u"-", sonra, u"--type=renderer"}), 0);
  // What the child wrote about its end is not compared here, so the file is just cleared away.
  zemin::DosyaSil(sonra);
  auto g = test::GunlukMetinleri(GunlukYolu());
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(Baslayanlar(g, "birim: "), g);
}

#endif

}  // namespace

#ifndef _WIN32
// The runtime passes its switch as an argument of its own; an address handed to the
// browser by the system (a registered link handler) may contain the same text.
TEST(AltSurecMi, OnlyAnArgumentThatIsTheRuntimesSwitchCounts) {
  struct {
    std::vector<std::u16string> Parametreler;
    bool AltSurec;
  } tablo[] = {
      {{u"--type=renderer"}, true},
      {{u"--lang=tr", u"--type=gpu-process"}, true},
      {{}, false},
      {{u"https://ornek.test/?--type=renderer"}, false},
      {{u"https://ornek.test/a --type=renderer"}, false},
      {{u"x--type=renderer"}, false},
  };
  // An argument counts when it begins with the switch, at any place in the list: "--lang=tr"
  // before it does no harm. In "x--type=renderer" and in the addresses the text stands further in,
  // even after a blank, so they do not count.
  for (auto& r : tablo) {
    zemin::bellek::ParametrelerAta(r.Parametreler);
    EXPECT_EQ(AltSurecMi(), r.AltSurec) << (r.Parametreler.empty() ? "" : test::U8(r.Parametreler.back()));
  }
  // The simulated arguments belong to the whole test process and would make later cases look like
  // a sub-process.
  zemin::bellek::ParametrelerAta({});
}
#endif
