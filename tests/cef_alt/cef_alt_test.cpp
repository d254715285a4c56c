// The sub-process program. Headless, the simulated runtime raises the renderer's
// events inside StartSubProcess; under Windows or Wine no runtime runs, so there
// the program only starts and ends, and the diagnostics file is written for real.
#include "cef_alt/cef_alt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "ortak/ortak.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>

#include "zemin/bellek/bellek.h"
#include "zemin/bellek/motor/cef_sim.h"
#endif

namespace fs = std::filesystem;
using test::U8;

namespace {

// TEMP for the case's length, put back afterwards; null unsets it.
class TGeciciTemp {
 public:
  // The old value is read before Ata overwrites it, because the destructor can restore only what
  // was saved here. Objects of this class must nest, since each puts back what it found.
  explicit TGeciciTemp(const std::u16string* ADeger) {
    FEski = zemin::OrtamDegiskeni(u"TEMP", &FVardi);
    Ata(ADeger);
  }
  ~TGeciciTemp() { Ata(FVardi ? &FEski : nullptr); }

 private:
  static void Ata(const std::u16string* d) {
#ifdef _WIN32
    // wchar_t is 16 bits on Windows, so the UTF-16 text passes unconverted; a null value removes
    // the variable. The other branch needs UTF-8 and a separate call to unset.
    SetEnvironmentVariableW(L"TEMP", d ? reinterpret_cast<const wchar_t*>(d->c_str()) : nullptr);
#else
    if (d)
      setenv("TEMP", U8(*d).c_str(), 1);
    else
      unsetenv("TEMP");
#endif
  }
  std::u16string FEski;
  // Tells an unset TEMP from an empty one, so that the destructor unsets it again instead of
  // leaving an empty value behind.
  bool FVardi = false;
};

TEST(CefAlt, BridgeTextIsOneLineWithTheBackslashEscapes) {
  // An exact length: any edit to the bridge text, even a space, has to update this number.
  EXPECT_EQ(KopruMetni.size(), 530u);
  EXPECT_EQ(KopruMetni.find(u'\n'), std::u16string_view::npos);
  EXPECT_EQ(KopruMetni.find(u'\u0001'), std::u16string_view::npos)
      << "the page gets the escape, not the character";
  size_t kacis = 0;
  // Searches on from one past each hit, so the loop ends and each six-character escape counts
  // once.
  for (size_t i = KopruMetni.find(u"\\u0001"); i != std::u16string_view::npos;
       i = KopruMetni.find(u"\\u0001", i + 1))
    ++kacis;
  EXPECT_EQ(kacis, 4u);
  EXPECT_EQ(KopruMetni.substr(0, 12), u"(function(){");
  EXPECT_EQ(KopruMetni.substr(KopruMetni.size() - 5), u"})();");
}

TEST(CefAlt, DiagnosticsLineFormatAndAppend) {
  test::TGeciciKlasor k;
  std::u16string temp = k.Yol();
  temp.pop_back();  // the separator is the program's to add
  TGeciciTemp t(&temp);
  TaniYaz(u"zelva_cef_alt kopru Eval BASARISIZ: SyntaxError: x");
  TaniYaz(u"zelva_cef_alt kopru Eval BASARISIZ");
  std::string icerik = test::Oku(k / u"zelva_cef_alt_tani.txt");
  auto satirlar = test::Satirlar(icerik);
  // Stops the case here on a wrong count, as the checks below index both lines and cut the last
  // two characters off the content.
  ASSERT_EQ(satirlar.size(), 2u) << icerik;
  EXPECT_EQ(icerik.substr(icerik.size() - 2), "\r\n");
  // TaniYaz runs inside the test process, so the pid it writes is this process's own.
  const std::string pid = std::to_string(zemin::SurecKimligi());
  EXPECT_TRUE(
      std::regex_match(satirlar[0], std::regex(R"(\d\d:\d\d:\d\d\.\d{3} pid=)" + pid +
                                               " zelva_cef_alt kopru Eval BASARISIZ: SyntaxError: x")))
      << satirlar[0];
  // The second call must leave the first line whole and add a complete one of its own, with a time
  // and pid again.
  EXPECT_TRUE(std::regex_match(
      satirlar[1], std::regex(R"(\d\d:\d\d:\d\d\.\d{3} pid=)" + pid + " zelva_cef_alt kopru Eval BASARISIZ")))
      << satirlar[1];
}

// Four values are tried: TEMP unset, empty, naming a folder that does not exist, and naming an
// ordinary file.
TEST(CefAlt, UnusableTempDropsTheLineSilently) {
  test::TGeciciKlasor k;
  test::Yaz(k / u"dosya", "x");
  // An empty TEMP joined to a separator and the file name would give this path, at the root.
  const std::u16string kok = std::u16string(1, zemin::PathDelim) + u"zelva_cef_alt_tani.txt";
  // Removes a leftover from an earlier run, which would otherwise fail the check at the end.
  zemin::DosyaSil(kok);
  const std::u16string eksik = k / u"yok", dosya = k / u"dosya", bos;
  // The cast gives all four list elements one type; a bare nullptr would keep the list's type from
  // being deduced.
  for (const std::u16string* d : {static_cast<const std::u16string*>(nullptr), &bos, &eksik, &dosya}) {
    TGeciciTemp t(d);
    TaniYaz(u"kaybolur");
  }
  EXPECT_FALSE(zemin::DosyaVarMi(kok)) << "not at the root of the drive";
  EXPECT_FALSE(zemin::DosyaVarMi(u"zelva_cef_alt_tani.txt")) << "not in the current folder";
  EXPECT_FALSE(fs::exists(fs::path(k / u"yok")));
  EXPECT_EQ(test::Oku(k / u"dosya"), "x");
}

TEST(CefAlt, StartedWithoutTheRuntimesSwitchesEndsAtOnceAndWritesNothing) {
  test::TGeciciKlasor k;
  TGeciciTemp t(&k.Yol());
#ifndef _WIN32
  bool calisti = false;
  zemin::bellek::ParametrelerAta({});
  // The scenario only sets a flag, so a runtime started in spite of the empty switch list would
  // show.
  zemin::bellek::CefSimAltSurec([&](zemin::TCefApplicationCore&) { calisti = true; });
  EXPECT_EQ(CefAltCalistir(), 0);
  // The scenario holds a reference to the local calisti, so it is taken out before the case ends.
  zemin::bellek::CefSimAltSurec(nullptr);
  EXPECT_FALSE(calisti);
#else
  EXPECT_EQ(CefAltCalistir(), 0);
#endif
  EXPECT_EQ(zemin::GlobalCEFApp, nullptr);
  EXPECT_TRUE(fs::is_empty(fs::path(k.Yol())));
}

#ifndef _WIN32
// --- A renderer, simulated -----------------------------------------------------------

zemin::ICefBrowser Tarayici(int32_t AKimlik) { return std::make_shared<zemin::TCefBrowser>(AKimlik); }
zemin::ICefDictionaryValue Ek(std::set<std::u16string> AAnahtarlar) {
  return std::make_shared<zemin::TCefDictionaryValue>(std::move(AAnahtarlar));
}

struct TRenderer {
  std::vector<std::string> Calistirilan;  // "browser frame" per Eval, in order
  std::vector<std::u16string> Kodlar;
  std::vector<std::pair<std::string, std::string>> Secenekler;
  // Makes a context whose Eval records the call, then reports ABasarili. The callback keeps this
  // and the ACerceve pointer, so the TRenderer and the text must outlive the context.
  zemin::ICefV8Context Baglam(int32_t AKimlik, const char* ACerceve, bool ABasarili = true,
                              const char16_t* AHata = nullptr) {
    return std::make_shared<zemin::TCefV8Context>(
        [=, this](const std::u16string& ACode, zemin::ICefV8Exception& AIstisna) {
          Calistirilan.push_back(std::to_string(AKimlik) + " " + ACerceve);
          Kodlar.push_back(ACode);
          // With no AHata the exception stays as the caller passed it, which gives a failure
          // without a message.
          if (AHata) AIstisna = std::make_shared<zemin::TCefV8Exception>(AHata);
          return ABasarili;
        });
  }
};

// Runs the program as the runtime would start it for a renderer, with ASenaryo as
// the renderer's life.
void RendererOlarak(const std::function<void(zemin::TCefApplicationCore&)>& ASenaryo) {
  // The type switch is what sets this run apart from the case above, where an empty list ends the
  // program before any scenario runs.
  zemin::bellek::ParametrelerAta({u"--type=renderer", u"--lang=tr"});
  zemin::bellek::CefSimAltSurec(ASenaryo);
  EXPECT_EQ(CefAltCalistir(), 0);
  zemin::bellek::CefSimAltSurec(nullptr);
  zemin::bellek::ParametrelerAta({});
}

TEST(CefAltRenderer, RuntimeObjectPointsAtTheProgramsFolder) {
  std::vector<zemin::TCefApplicationCore::TSecenek> secenekler;
  // The settings are copied inside the scenario, the one place where the application object is
  // handed to the test.
  RendererOlarak([&](zemin::TCefApplicationCore& app) { secenekler = app.Secenekler(); });
  const std::u16string k = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
  EXPECT_EQ(secenekler,
            (std::vector<zemin::TCefApplicationCore::TSecenek>{{u"FrameworkDirPath", k},
                                                               {u"ResourcesDirPath", k},
                                                               {u"LocalesDirPath", k + u"locales"},
                                                               {u"CheckCEFFiles", u"False"},
                                                               {u"ShowMessageDlg", u"False"}}));
}

// Browsers 1 and 4 carry the mark, and two frames each make four runs. The context without a frame
// makes the fifth, and the loop at the end adds 3000.
TEST(CefAltRenderer, OnlyMarkedBrowsersGetTheBridgeInEveryContextTillTheyGo) {
  TRenderer r;
  test::TGeciciKlasor k;
  TGeciciTemp t(&k.Yol());
  RendererOlarak([&](zemin::TCefApplicationCore& app) {
    app.OnBrowserCreated(Tarayici(1), Ek({u"velko_kopru"}));
    app.OnBrowserCreated(Tarayici(2), nullptr);
    app.OnBrowserCreated(Tarayici(3), Ek({u"baska"}));
    app.OnBrowserCreated(Tarayici(4), Ek({u"baska", u"velko_kopru"}));
    app.OnBrowserCreated(Tarayici(4), Ek({u"velko_kopru"}));  // twice changes nothing
    app.OnBrowserCreated(nullptr, Ek({u"velko_kopru"}));
    app.OnBrowserDestroyed(Tarayici(99));  // never created
    app.OnBrowserDestroyed(nullptr);
    auto ana = std::make_shared<zemin::TCefFrame>(true, u"https://ornek.test/");
    auto ic = std::make_shared<zemin::TCefFrame>(false, u"https://ic.test/");
    for (int32_t b : {1, 2, 3, 4}) {
      app.OnContextCreated(Tarayici(b), ana, r.Baglam(b, "ana"));
      app.OnContextCreated(Tarayici(b), ic, r.Baglam(b, "ic"));
    }
    // Without a browser there is no mark to look up, and without a context nothing to run in, so
    // neither this call nor the next leaves an entry.
    app.OnContextCreated(nullptr, ana, r.Baglam(1, "tarayicisiz"));
    app.OnContextCreated(Tarayici(1), ana, nullptr);
    // The frame is not needed: a marked browser with a context gets the bridge even when the frame
    // is null.
    app.OnContextCreated(Tarayici(1), nullptr, r.Baglam(1, "cercevesiz"));
    // Browser 4 was created twice but is destroyed once, and that must be enough to end its
    // bridge.
    app.OnBrowserDestroyed(Tarayici(4));
    app.OnContextCreated(Tarayici(4), ana, r.Baglam(4, "gittikten sonra"));
    // A renderer that makes context after context: each one gets the bridge afresh.
    for (int i = 0; i < 3000; ++i) app.OnContextCreated(Tarayici(1), ic, r.Baglam(1, "cok"));
  });
  ASSERT_EQ(r.Calistirilan.size(), 5u + 3000u);
  // The 3000 repeats are already counted, so only the first five entries are compared by name and
  // order.
  r.Calistirilan.resize(5);
  EXPECT_EQ(r.Calistirilan, (std::vector<std::string>{"1 ana", "1 ic", "4 ana", "4 ic", "1 cercevesiz"}));
  for (const auto& kod : r.Kodlar) ASSERT_EQ(kod, KopruMetni);
  EXPECT_TRUE(fs::is_empty(fs::path(k.Yol()))) << "successful runs write no diagnostics";
}

// One browser gets three contexts: a failure with a message, a failure without one, and a success.
// The third still runs, so a failed Eval does not cost the browser its mark.
TEST(CefAltRenderer, FailedRunWritesTheDiagnosticsLineAndThePageGoesOn) {
  TRenderer r;
  test::TGeciciKlasor k;
  TGeciciTemp t(&k.Yol());
  RendererOlarak([&](zemin::TCefApplicationCore& app) {
    app.OnBrowserCreated(Tarayici(7), Ek({u"velko_kopru"}));
    auto cerceve = std::make_shared<zemin::TCefFrame>(true, u"about:blank");
    app.OnContextCreated(Tarayici(7), cerceve, r.Baglam(7, "a", false, u"Uncaught SyntaxError: olmadi"));
    app.OnContextCreated(Tarayici(7), cerceve, r.Baglam(7, "b", false));
    app.OnContextCreated(Tarayici(7), cerceve, r.Baglam(7, "c"));
  });
  EXPECT_EQ(r.Calistirilan, (std::vector<std::string>{"7 a", "7 b", "7 c"}));
  std::vector<std::string> metinler;
  // Cuts the time and pid, which change with each run. In "12:34:56.789 pid=42 zelva" the pid
  // starts at 13, the next space is at 19, and the text is taken from 20.
  for (const auto& s : test::Satirlar(test::Oku(k / u"zelva_cef_alt_tani.txt")))
    metinler.push_back(s.substr(s.find(' ', s.find(" pid=") + 1) + 1));
  EXPECT_EQ(metinler,
            (std::vector<std::string>{"zelva_cef_alt kopru Eval BASARISIZ: Uncaught SyntaxError: olmadi",
                                      "zelva_cef_alt kopru Eval BASARISIZ"}));
}
#endif

}  // namespace
