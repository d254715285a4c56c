// The Edge engine on the Win32 backend under Wine: the real registry (values
// set with the system's reg command), the real loading of the loader, and the
// WebView2 COM interfaces driven against a loader of our own (yukleyici/),
// which lies beside this program as "WebView2Loader.dll".
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "../motor/cift_motor.h"
#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor_edge/edge_motor.h"
#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "ortak/reg.h"
#include "veri/veri.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#include "zemin/win32/motor/webview2_com.h"

using namespace zemin;

namespace {

constexpr char kIstemci[] = "Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
// The same three places in the notation of the reg command, in the order of the check. Index 2 is
// the current user's key, which the later tests use for their single values.
const std::string kAnahtarlar[3] = {std::string("HKLM\\SOFTWARE\\WOW6432Node\\") + kIstemci,
                                    std::string("HKLM\\SOFTWARE\\") + kIstemci,
                                    std::string("HKCU\\Software\\") + kIstemci};

// Returns the exit code of the command; 0 means that it succeeded.
int Reg(const std::string& AKomut) { return test::Reg(test::U16(AKomut)); }
// The results are ignored on purpose, since a key that is not there makes the command fail and
// that is the usual case. /f keeps reg from asking for confirmation.
void SurumleriSil() {
  for (const auto& a : kAnahtarlar) Reg("delete \"" + a + "\" /f");
}

// The loader's test side, reached in the module the engine loaded.
struct TSahte {
  // Null when the loader is not yet in the process at the time the object is made. The tests that
  // drive the runtime load it themselves and set M before they call anything below.
  HMODULE M = GetModuleHandleW(L"WebView2Loader.dll");
  template <class F>
  F Al(const char* AAd) {
    // The way through void* turns the general FARPROC into the exact function type without a
    // compiler warning about unrelated function types.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(M, AAd)));
  }
  // Sets how the next creation ends: AOrtam is the result for the environment, ADenetci the one
  // for the controller, and AHicBitmesin makes the creation never answer. It has to be called
  // before the engine is placed.
  void Ayarla(HRESULT AOrtam, HRESULT ADenetci, bool AHicBitmesin = false) {
    Al<void (*)(HRESULT, HRESULT, BOOL)>("SahteAyarla")(AOrtam, ADenetci, AHicBitmesin);
  }
  std::vector<std::string> Cagrilar() {
    auto f = Al<int (*)(wchar_t*, int)>("SahteCagrilar");
    // The first call, without a buffer, only asks for the length; one more character is added for
    // the terminating zero. The second call fills the buffer.
    std::wstring b(size_t(f(nullptr, 0)) + 1, L'\0');
    f(b.data(), int(b.size()));
    std::vector<std::string> r;
    // wchar_t has 16 bits on Windows, so the characters can be copied one to one. The copy stops
    // at the terminating zero, because the buffer's own size includes it.
    std::u16string s(b.begin(), b.begin() + wcslen(b.c_str()));
    for (const auto& satir : test::Satirlar(test::U8(s))) r.push_back(satir);
    return r;
  }
  // The number of the loader's objects that are still alive; TearDown waits for it to reach 0,
  // which shows that no COM reference was leaked.
  long Canli() { return Al<long (*)()>("SahteCanliNesne")(); }
  // Plays a page that asks for a new window and returns whether the request was marked as handled:
  // 1 means that the runtime opens none itself.
  int YeniPencere(const wchar_t* AUri) { return Al<int (*)(LPCWSTR)>("SahteYeniPencere")(AUri); }
};

bool Iceriyor(const std::vector<std::string>& l, const std::string& s) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

struct EdgeWin32 : ::testing::Test {
  void SetUp() override {
    DosyaSil(GunlukYolu());
    // Versions left in the real registry would change the answers, so all three keys are cleared
    // before the units start and again after they stop.
    SurumleriSil();
    BirimleriBaslat();
  }
  void TearDown() override {
    BirimleriBitir();
    SurumleriSil();
    DosyaSil(GunlukYolu());
  }
};

TEST_F(EdgeWin32, TheRuntimesVersionIsFoundUnderEachOfTheThreeKeys) {
  std::u16string not_;
  EXPECT_FALSE(EdgeOlc(not_));
  EXPECT_EQ(not_, u"WebView2 Runtime kurulu degil") << "the loader beside the program loads";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kAnahtarlar[i]);
    // The answer is remembered until the units stop, so each round stops them, clears the keys and
    // starts them again. With one key filled at a time, the version found (1.0.0, 1.0.1, 1.0.2)
    // tells which key was read.
    BirimleriBitir();
    SurumleriSil();
    ASSERT_EQ(Reg("add \"" + kAnahtarlar[i] + "\" /v pv /t REG_SZ /d 1.0." + std::to_string(i) + " /f"), 0);
    BirimleriBaslat();
    EXPECT_TRUE(EdgeOlc(not_));
    EXPECT_EQ(test::U8(not_), "WebView2 Runtime 1.0." + std::to_string(i));
  }
  // A value of 100,000 characters is no version either (written as an installer
  // would, through a registry file: it is longer than a command line may be).
  BirimleriBitir();
  SurumleriSil();
  test::TGeciciKlasor k;
  // A registry file needs the full name of the root, so the four characters "HKCU" are replaced.
  // The text is UTF-16 with a byte order mark and CRLF line ends, as this version of the format
  // expects.
  std::u16string reg = u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[" +
                       test::U16(kAnahtarlar[2]).replace(0, 4, u"HKEY_CURRENT_USER") + u"]\r\n\"pv\"=\"" +
                       std::u16string(100000, u'9') + u"\"\r\n";
  // The text is written as raw bytes, two for each UTF-16 unit, so that nothing converts it on the
  // way.
  test::Yaz(k / u"uzun.reg", std::string(reinterpret_cast<const char*>(reg.data()), reg.size() * 2));
  ASSERT_EQ(Reg("import \"" + test::U8(k / u"uzun.reg") + "\""), 0);
  BirimleriBaslat();
  EXPECT_FALSE(EdgeOlc(not_));
  EXPECT_EQ(not_, u"WebView2 Runtime kurulu degil");

  // A value of another type is no version.
  BirimleriBitir();
  SurumleriSil();
  ASSERT_EQ(Reg("add \"" + kAnahtarlar[2] + "\" /v pv /t REG_DWORD /d 5 /f"), 0);
  BirimleriBaslat();
  EXPECT_FALSE(EdgeOlc(not_));
  EXPECT_EQ(not_, u"WebView2 Runtime kurulu degil");
}

// An engine placed in a panel of a form, as a tab does it, over the test loader.
struct EdgeCom : EdgeWin32 {
  std::unique_ptr<TForm> Form;
  // Owned by the form, which frees it; the pointer is not valid after Form.reset().
  TPanel* Panel = nullptr;
  test::TMotorKayitci K;
  TMotorRef M;
  TSahte S;

  void SetUp() override {
    EdgeWin32::SetUp();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Panel = new TPanel(Form.get());
    Panel->SetBounds(0, 0, 400, 300);
    Panel->SetParent(Form.get());
    // The controller is created inside a real window, so the handles must exist before an engine
    // is placed.
    Form->HandleNeeded();
  }
  // Kept out of SetUp because each test must first load the loader and choose with Ayarla how the
  // creation will end. It may be called again once the earlier engine has been released.
  void Yap() {
    M = MotorTuru(TMotorYeri::Edge)->Yap();
    M->Yerlestir(Panel);
    K.Bagla(*M);
  }
  // The engine and the form go first, since they hold the references being counted. Messages are
  // then pumped for up to five seconds, because some references may come back only through the
  // message loop. Without a loaded loader there is nothing to count.
  void TearDown() override {
    M.reset();
    Form.reset();
    // Every reference the shell took is given back once the control is gone.
    EXPECT_TRUE(test::Pompala([&] { return S.M == nullptr || S.Canli() == 0; }, std::chrono::seconds(5)))
        << S.Canli() << " objects of the loader still referenced";
    EdgeWin32::TearDown();
  }
};

TEST_F(EdgeCom, DrivesTheRuntimeThroughItsInterfaces) {
  // Loading the file by its full path before the engine does so gives both the same module, as
  // Windows keeps one copy per path. The settings made through S therefore apply to the engine's
  // creation. The handle is not freed, so the exports can be called until the program ends.
  HMODULE m = LoadLibraryW(
      reinterpret_cast<const wchar_t*>((DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll").c_str()));
  ASSERT_NE(m, nullptr);
  S.M = m;
  S.Ayarla(S_OK, S_OK);
  Yap();
  // The creation has not answered yet, so the address waits and is navigated to once the
  // controller is ready.
  M->Git(u"https://a.example/");
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(K.Olaylar, "yukleme 0"); }));
  auto c = S.Cagrilar();
  // Stops the test before the indexed checks below could read past the end of a short list.
  ASSERT_GE(c.size(), 5u);
  EXPECT_EQ(c[0], "CreateCoreWebView2EnvironmentWithOptions " + test::U8(VeriKlasoru()) + "edge");
  EXPECT_EQ(c[1], "CreateCoreWebView2Controller pencere");
  // The bounds are those of the panel, 400 by 300, and they are set before the view is made
  // visible.
  EXPECT_EQ(c[2], "put_Bounds 0 0 400 300");
  EXPECT_EQ(c[3], "put_IsVisible 1");
  EXPECT_EQ(c[4], "Navigate https://a.example/") << "the pending address, once ready";
  EXPECT_EQ(K.Olaylar,
            (std::vector<std::string>{"yukleme 1", "durum Yukleniyor...", "adres https://a.example/",
                                      "baslik Baslik https://a.example/", "yukleme 0",
                                      "adres https://a.example/", "durum "}));
  EXPECT_EQ(M->SuAnkiAdres(), u"https://a.example/");
  EXPECT_EQ(M->SuAnkiBaslik(), u"Baslik https://a.example/");

  K.Olaylar.clear();
  // The test loader lets navigation to this host fail with status 13. The 100,000 characters check
  // that a long address passes whole through the COM strings and back into the message.
  const std::u16string uzun = u"https://hata.example/" + std::u16string(100000, u'x');
  M->Git(uzun);
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(K.Olaylar, "yukleme 0"); }));
  EXPECT_EQ(K.Olaylar.back(), "durum Sayfa yuklenemedi (hata 13): " + test::U8(uzun));

  // The limits are applied before the value reaches the controller: 10 arrives as 25 and 1000 as
  // 400, which is also what the loader's record shows further down.
  M->Yakinlastir(10);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 25);
  M->Yakinlastir(1000);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 400);
  M->Yazdir();
  M->Yenile();
  M->Dur();
  c = S.Cagrilar();
  EXPECT_TRUE(Iceriyor(c, "put_ZoomFactor 25") && Iceriyor(c, "put_ZoomFactor 400"));
  EXPECT_TRUE(Iceriyor(c, "ExecuteScript window.print();") && Iceriyor(c, "Reload") && Iceriyor(c, "Stop"));

  // A new window: handled, and with no answer the tab goes there itself.
  K.Olaylar.clear();
  // K has no engine to answer with at this point, so the request is handled and the address is
  // opened in the same tab.
  EXPECT_EQ(S.YeniPencere(L"https://yeni.example/"), 1);
  auto* cift = new test::TCiftMotor;
  K.YeniPencereYaniti = TMotorRef(static_cast<IOrmalinMotor*>(cift));
  EXPECT_EQ(S.YeniPencere(L"https://ikinci.example/"), 1);
  EXPECT_EQ(cift->Cagrilar, std::vector<std::u16string>{u"Git https://ikinci.example/"});
  // Gives up the reference to the other engine; cift must not be used after this.
  K.YeniPencereYaniti = nullptr;
  EXPECT_TRUE(Iceriyor(S.Cagrilar(), "Navigate https://yeni.example/"));

  // Released here rather than in TearDown, so that the loader's record can be checked for the
  // Close call. The resets in TearDown then find empty pointers and do nothing.
  M.reset();
  Form.reset();
  EXPECT_TRUE(Iceriyor(S.Cagrilar(), "Close")) << "the controller is closed with the control";
}

// A shell whose new-window handler fails (no tab can be made): the runtime opens
// no window of its own, and the failure reaches the application's exception hook.
TEST_F(EdgeCom, ANewWindowHandlerThatThrowsStillHandlesTheRequestAndReachesTheHook) {
  S.M = LoadLibraryW(
      reinterpret_cast<const wchar_t*>((DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll").c_str()));
  ASSERT_NE(S.M, nullptr);
  S.Ayarla(S_OK, S_OK);
  Yap();
  // The request for a window needs a finished web view. Making it visible is the last step of the
  // setup that the loader records, so it serves as the sign that the creation is over.
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(S.Cagrilar(), "put_IsVisible 1"); }));
  std::vector<std::string> yakalanan;
  // The hook gets no argument and must throw the current exception again to read its text. That
  // works only while the exception is being handled, which this test thereby requires of the
  // caller.
  Application().OnException = [&] {
    try {
      throw;
    } catch (const std::exception& e) {
      yakalanan.push_back(e.what());
    }
  };
  M->YeniPencereOlayAta([](const std::u16string&) -> TMotorRef { throw std::runtime_error("sekme yok"); });
  const int handled = S.YeniPencere(L"https://acilir.example/");
  // Removed at once because it refers to the local list, and so that later failures are not
  // collected there.
  Application().OnException = nullptr;
  EXPECT_EQ(handled, 1) << "no window of the runtime's own";
  EXPECT_EQ(yakalanan, std::vector<std::string>{"sekme yok"});
  EXPECT_FALSE(Iceriyor(S.Cagrilar(), "Navigate https://acilir.example/")) << "the handler never answered";
}

TEST_F(EdgeCom, AFailedCreationIsLoggedAndShownAndACreationThatNeverEndsHangsNothing) {
  S.M = LoadLibraryW(
      reinterpret_cast<const wchar_t*>((DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll").c_str()));
  ASSERT_NE(S.M, nullptr);
  // The environment succeeds and only the controller is refused. E_ACCESSDENIED appears as
  // 80070005 both in the tab's status and in the log.
  S.Ayarla(S_OK, E_ACCESSDENIED);
  Yap();
  ASSERT_TRUE(test::Pompala([&] { return !K.Olaylar.empty(); }));
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Edge motoru baslatilamadi (HRESULT 80070005)"});
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  EXPECT_TRUE(Iceriyor(satirlar, "Edge WebView yaratilamadi: HRESULT 80070005"));
  M.reset();

  // The environment itself may fail too.
  K.Olaylar.clear();
  // The engine is made anew for each case, as one whose creation failed does not try again. E_FAIL
  // is the 80004005 in the message.
  S.Ayarla(E_FAIL, S_OK);
  Yap();
  ASSERT_TRUE(test::Pompala([&] { return !K.Olaylar.empty(); }));
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Edge motoru baslatilamadi (HRESULT 80004005)"});
  // The single call is the request for the environment; its failure ends the creation there.
  EXPECT_EQ(S.Cagrilar().size(), 1u) << "no controller is asked for";
  M.reset();

  K.Olaylar.clear();
  S.Ayarla(S_OK, S_OK, true);
  Yap();
  M->Git(u"https://b.example/");
  // The condition is never true, so this simply runs the message loop for 300 ms and gives a late
  // answer the chance to show up. The result is of no interest.
  test::Pompala([] { return false; }, std::chrono::milliseconds(300));
  // The engine still knows the address and answers questions while it waits. TearDown afterwards
  // checks that even an unanswered creation gives its references back.
  EXPECT_EQ(M->SuAnkiAdres(), u"https://b.example/");
  EXPECT_FALSE(M->Bul(u""));
  EXPECT_TRUE(K.Olaylar.empty()) << "nothing is reported while the creation does not answer";
}

// The interface declarations against the documentation's facts: a pointer to a
// virtual member function holds 1 + its byte offset in the vtable (the Itanium
// ABI that GCC uses on this target too).
template <class F>
size_t Yuva(F AUye) {
  // The two words of a member function pointer in that ABI: the function's place and an adjustment
  // of the object pointer, which is not needed here.
  struct {
    uintptr_t Ptr, Adj;
  } p;
  // A compiler with another layout of member pointers fails here instead of producing wrong slot
  // numbers.
  static_assert(sizeof(AUye) == sizeof(p));
  memcpy(&p, &AUye, sizeof p);
  // Removes the 1 that marks a virtual function and turns bytes into slots. With 8-byte pointers
  // slot 5 lies at offset 40, so the pointer holds 41 and (41 - 1) / 8 gives 5.
  return (p.Ptr - 1) / sizeof(void*);
}
template <class C, class R, class... A>
size_t ParametreSayisi(R (C::*)(A...)) {
  // The parameters are deduced from the method's type; the hidden object pointer is not among
  // them.
  return sizeof...(A);
}
// A virtual function added after an interface's own takes the slot after its last.
template <class I>
struct TArdil : I {
  // Only the address of this function is taken. No object of the type is made, so the interface's
  // pure virtual functions may stay without a body.
  virtual void Ardil() {}
};
template <class I>
size_t YuvaSayisi() {
  // Slots count from 0, so the slot of the added function equals the number of slots before it:
  // after an interface with slots 0 to 7 it lands in slot 8.
  return Yuva(&TArdil<I>::Ardil);
}

// A method as documented (its slot and its number of parameters) and as declared.
struct TYuva {
  size_t Sira;
  const char* Ad;
  size_t Parametre;
  // Filled in by the compiler from the declaration, while the three fields above are typed in by
  // hand. The test compares the two halves.
  size_t BildirilenSira, BildirilenParametre;
};
// An interface as documented (its IID and its number of slots, IUnknown's three
// included; its own methods in slot order) and as declared.
struct TArayuz {
  const char* Ad;
  const char* Kimlik;
  // Compared with BildirilenToplam, which reveals a method missing or added at the end of a
  // declaration, where no later slot would move.
  size_t Toplam;
  GUID BildirilenKimlik;
  size_t BildirilenToplam;
  std::vector<TYuva> Yuvalar;
};

#define ORM_ARAYUZ(AD, KIMLIK, TOPLAM, ...)                                         \
  [] {                                                                              \
    using I = zemin::wv2::AD;                                                       \
    return TArayuz{#AD, KIMLIK, TOPLAM, I::Kimlik, YuvaSayisi<I>(), {__VA_ARGS__}}; \
  }()
// Takes the address of the method by its name, so a name that is not declared stops the build, and
// an overloaded one would be ambiguous.
#define ORM_YUVA(SIRA, AD, PARAMETRE) \
  TYuva { SIRA, #AD, PARAMETRE, Yuva(&I::AD), ParametreSayisi(&I::AD) }

// Written from the documentation's tables (webview2-facts.md beside the design),
// not from the declarations: every interface declared here, every method of each.
const std::vector<TArayuz>& Belgeler() {
  // Built on the first call and kept, so the reference returned stays valid for the rest of the
  // program.
  static const std::vector<TArayuz> l = {
      // clang-format off
      ORM_ARAYUZ(ICoreWebView2Environment, "b96d755e-0319-4e92-a296-23436f46a1fc", 8,
          ORM_YUVA(3, CreateCoreWebView2Controller, 2),
          ORM_YUVA(4, CreateWebResourceResponse, 5),
          ORM_YUVA(5, get_BrowserVersionString, 1),
          ORM_YUVA(6, add_NewBrowserVersionAvailable, 2),
          ORM_YUVA(7, remove_NewBrowserVersionAvailable, 1)),
      ORM_ARAYUZ(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, "4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, "6c4819f3-c9b7-4260-8127-c9f5bde7f68c", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2Controller, "4d00c0d1-9434-4eb6-8078-8697a560334f", 26,
          ORM_YUVA(3, get_IsVisible, 1),
          ORM_YUVA(4, put_IsVisible, 1),
          ORM_YUVA(5, get_Bounds, 1),
          ORM_YUVA(6, put_Bounds, 1),
          ORM_YUVA(7, get_ZoomFactor, 1),
          ORM_YUVA(8, put_ZoomFactor, 1),
          ORM_YUVA(9, add_ZoomFactorChanged, 2),
          ORM_YUVA(10, remove_ZoomFactorChanged, 1),
          ORM_YUVA(11, SetBoundsAndZoomFactor, 2),
          ORM_YUVA(12, MoveFocus, 1),
          ORM_YUVA(13, add_MoveFocusRequested, 2),
          ORM_YUVA(14, remove_MoveFocusRequested, 1),
          ORM_YUVA(15, add_GotFocus, 2),
          ORM_YUVA(16, remove_GotFocus, 1),
          ORM_YUVA(17, add_LostFocus, 2),
          ORM_YUVA(18, remove_LostFocus, 1),
          ORM_YUVA(19, add_AcceleratorKeyPressed, 2),
          ORM_YUVA(20, remove_AcceleratorKeyPressed, 1),
          ORM_YUVA(21, get_ParentWindow, 1),
          ORM_YUVA(22, put_ParentWindow, 1),
          ORM_YUVA(23, NotifyParentWindowPositionChanged, 0),
          ORM_YUVA(24, Close, 0),
          ORM_YUVA(25, get_CoreWebView2, 1)),
      ORM_ARAYUZ(ICoreWebView2, "76eceacb-0462-4d94-ac83-423a6793775e", 61,
          ORM_YUVA(3, get_Settings, 1),
          ORM_YUVA(4, get_Source, 1),
          ORM_YUVA(5, Navigate, 1),
          ORM_YUVA(6, NavigateToString, 1),
          ORM_YUVA(7, add_NavigationStarting, 2),
          ORM_YUVA(8, remove_NavigationStarting, 1),
          ORM_YUVA(9, add_ContentLoading, 2),
          ORM_YUVA(10, remove_ContentLoading, 1),
          ORM_YUVA(11, add_SourceChanged, 2),
          ORM_YUVA(12, remove_SourceChanged, 1),
          ORM_YUVA(13, add_HistoryChanged, 2),
          ORM_YUVA(14, remove_HistoryChanged, 1),
          ORM_YUVA(15, add_NavigationCompleted, 2),
          ORM_YUVA(16, remove_NavigationCompleted, 1),
          ORM_YUVA(17, add_FrameNavigationStarting, 2),
          ORM_YUVA(18, remove_FrameNavigationStarting, 1),
          ORM_YUVA(19, add_FrameNavigationCompleted, 2),
          ORM_YUVA(20, remove_FrameNavigationCompleted, 1),
          ORM_YUVA(21, add_ScriptDialogOpening, 2),
          ORM_YUVA(22, remove_ScriptDialogOpening, 1),
          ORM_YUVA(23, add_PermissionRequested, 2),
          ORM_YUVA(24, remove_PermissionRequested, 1),
          ORM_YUVA(25, add_ProcessFailed, 2),
          ORM_YUVA(26, remove_ProcessFailed, 1),
          ORM_YUVA(27, AddScriptToExecuteOnDocumentCreated, 2),
          ORM_YUVA(28, RemoveScriptToExecuteOnDocumentCreated, 1),
          ORM_YUVA(29, ExecuteScript, 2),
          ORM_YUVA(30, CapturePreview, 3),
          ORM_YUVA(31, Reload, 0),
          ORM_YUVA(32, PostWebMessageAsJson, 1),
          ORM_YUVA(33, PostWebMessageAsString, 1),
          ORM_YUVA(34, add_WebMessageReceived, 2),
          ORM_YUVA(35, remove_WebMessageReceived, 1),
          ORM_YUVA(36, CallDevToolsProtocolMethod, 3),
          ORM_YUVA(37, get_BrowserProcessId, 1),
          ORM_YUVA(38, get_CanGoBack, 1),
          ORM_YUVA(39, get_CanGoForward, 1),
          ORM_YUVA(40, GoBack, 0),
          ORM_YUVA(41, GoForward, 0),
          ORM_YUVA(42, GetDevToolsProtocolEventReceiver, 2),
          ORM_YUVA(43, Stop, 0),
          ORM_YUVA(44, add_NewWindowRequested, 2),
          ORM_YUVA(45, remove_NewWindowRequested, 1),
          ORM_YUVA(46, add_DocumentTitleChanged, 2),
          ORM_YUVA(47, remove_DocumentTitleChanged, 1),
          ORM_YUVA(48, get_DocumentTitle, 1),
          ORM_YUVA(49, AddHostObjectToScript, 2),
          ORM_YUVA(50, RemoveHostObjectFromScript, 1),
          ORM_YUVA(51, OpenDevToolsWindow, 0),
          ORM_YUVA(52, add_ContainsFullScreenElementChanged, 2),
          ORM_YUVA(53, remove_ContainsFullScreenElementChanged, 1),
          ORM_YUVA(54, get_ContainsFullScreenElement, 1),
          ORM_YUVA(55, add_WebResourceRequested, 2),
          ORM_YUVA(56, remove_WebResourceRequested, 1),
          ORM_YUVA(57, AddWebResourceRequestedFilter, 2),
          ORM_YUVA(58, RemoveWebResourceRequestedFilter, 2),
          ORM_YUVA(59, add_WindowCloseRequested, 2),
          ORM_YUVA(60, remove_WindowCloseRequested, 1)),
      ORM_ARAYUZ(ICoreWebView2NavigationStartingEventHandler, "9adbe429-f36d-432b-9ddc-f8881fbd76e3", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2NavigationStartingEventArgs, "5b495469-e119-438a-9b18-7604f25f2e49", 10,
          ORM_YUVA(3, get_Uri, 1),
          ORM_YUVA(4, get_IsUserInitiated, 1),
          ORM_YUVA(5, get_IsRedirected, 1),
          ORM_YUVA(6, get_RequestHeaders, 1),
          ORM_YUVA(7, get_Cancel, 1),
          ORM_YUVA(8, put_Cancel, 1),
          ORM_YUVA(9, get_NavigationId, 1)),
      ORM_ARAYUZ(ICoreWebView2NavigationCompletedEventHandler, "d33a35bf-1c49-4f98-93ab-006e0533fe1c", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2NavigationCompletedEventArgs, "30d68b7d-20d9-4752-a9ca-ec8448fbb5c1", 6,
          ORM_YUVA(3, get_IsSuccess, 1),
          ORM_YUVA(4, get_WebErrorStatus, 1),
          ORM_YUVA(5, get_NavigationId, 1)),
      ORM_ARAYUZ(ICoreWebView2DocumentTitleChangedEventHandler, "f5f2b923-953e-4042-9f95-f3a118e1afd4", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2SourceChangedEventHandler, "3c067f9f-5388-4772-8b48-79f7ef1ab37c", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2SourceChangedEventArgs, "31e0e545-1dba-4266-8914-f63848a1f7d7", 4,
          ORM_YUVA(3, get_IsNewDocument, 1)),
      ORM_ARAYUZ(ICoreWebView2NewWindowRequestedEventHandler, "d4c185fe-c81c-4989-97af-2d3fa7ab5651", 4,
          ORM_YUVA(3, Invoke, 2)),
      ORM_ARAYUZ(ICoreWebView2NewWindowRequestedEventArgs, "34acb11c-fc37-4418-9132-f9c21d1eafb9", 11,
          ORM_YUVA(3, get_Uri, 1),
          ORM_YUVA(4, put_NewWindow, 1),
          ORM_YUVA(5, get_NewWindow, 1),
          ORM_YUVA(6, put_Handled, 1),
          ORM_YUVA(7, get_Handled, 1),
          ORM_YUVA(8, get_IsUserInitiated, 1),
          ORM_YUVA(9, GetDeferral, 1),
          ORM_YUVA(10, get_WindowFeatures, 1)),
      ORM_ARAYUZ(ICoreWebView2ExecuteScriptCompletedHandler, "49511172-cc67-4bca-9923-137112f4c4cc", 4,
          ORM_YUVA(3, Invoke, 2))
      // clang-format on
  };
  return l;
}
#undef ORM_ARAYUZ
#undef ORM_YUVA

std::string GuidMetni(const GUID& AKimlik) {
  wchar_t b[64] = {};
  // The text of a GUID takes 38 characters with its braces and a terminating zero, so 64 are
  // enough.
  StringFromGUID2(AKimlik, b, 64);
  return test::U8(std::u16string(reinterpret_cast<const char16_t*>(b)));
}

TEST(WebView2Bildirimleri, KeepTheDocumentedIidsAndVtableSlots) {
  for (const TArayuz& a : Belgeler()) {
    SCOPED_TRACE(a.Ad);
    GUID belge{};
    // IIDFromString accepts only the form with braces, which the table leaves out.
    const std::u16string metin = u"{" + test::U16(a.Kimlik) + u"}";
    ASSERT_EQ(IIDFromString(reinterpret_cast<LPCOLESTR>(metin.c_str()), &belge), S_OK);
    EXPECT_TRUE(IsEqualGUID(a.BildirilenKimlik, belge))
        << GuidMetni(a.BildirilenKimlik) << " declared, " << GuidMetni(belge) << " documented";
    EXPECT_EQ(a.BildirilenToplam, a.Toplam) << "slots in the declaration";
    size_t sira = 3;  // after IUnknown's
    for (const TYuva& y : a.Yuvalar) {
      // Guards the table against slips in typing: a skipped or repeated slot breaks the sequence
      // and ends the test, since the comparisons after it would mean little.
      ASSERT_EQ(y.Sira, sira++) << "the table itself must list each slot once, in order";
      EXPECT_EQ(y.BildirilenSira, y.Sira) << y.Ad;
      EXPECT_EQ(y.BildirilenParametre, y.Parametre) << y.Ad;
    }
    // The counter has moved one past the last listed slot, which is the total. For the environment
    // interface slots 3 to 7 are listed, so it ends at 8.
    EXPECT_EQ(sira, a.Toplam) << "the table lists every documented slot";
  }
}

// --- The loader file itself, in a program folder of the child's own ----------------

// p[0]: the report file; p[1]: "motor" to also place an engine and wait for its report.
TEST_COCUK(edge_olc) {
  // Runs in a child process, because the check looks beside the running program and each case
  // needs a different folder content. The result goes back through a file, and exit code 0 only
  // says that the child came to its end.
  BirimleriBaslat();
  std::u16string not_;
  bool cevap = EdgeOlc(not_);
  std::string r = "cevap=" + std::to_string(cevap) + "\nnot=" + test::U8(not_) + "\n";
  if (p.size() > 1 && p[1] == "motor") {
    // The objects in this block are destroyed in reverse order, so the engine goes before the
    // recorder and the form, and all of them before the units stop.
    TForm f(nullptr);
    auto* panel = new TPanel(&f);
    panel->SetParent(&f);
    f.HandleNeeded();
    test::TMotorKayitci k;
    TMotorRef m = MotorTuru(TMotorYeri::Edge)->Yap();
    m->Yerlestir(panel);
    k.Bagla(*m);
    // Waits for the first report but at most five seconds. If none comes, the file has no "olay="
    // line and the parent's comparison fails instead of hanging.
    test::Pompala([&] { return !k.Olaylar.empty(); }, std::chrono::seconds(5));
    for (const auto& o : k.Olaylar) r += "olay=" + o + "\n";
  }
  test::Yaz(test::U16(p[0]), r);
  BirimleriBitir();
  return 0;
}

struct EdgeYukleyiciDosyasi : ::testing::Test {
  test::TGeciciKlasor Klasor;
  // Initialised from Klasor, which must therefore stay declared before it.
  std::u16string Program = Klasor / u"edge_win32_test.exe";
  void SetUp() override {
    // The program copies itself into an otherwise empty folder. Started from there, the copy does
    // not find the loader that lies beside the original.
    test::Yaz(Program, test::Oku(test::BuProgram()));
    // A valid version is present in all cases, so the differences in the answers come from the
    // loader file alone.
    ASSERT_EQ(Reg("add \"" + kAnahtarlar[2] + "\" /v pv /t REG_SZ /d 7.0 /f"), 0);
  }
  void TearDown() override { SurumleriSil(); }
  // Starts the copy with the child's name and the report path, waits for it to end and returns the
  // report. The same file is used for every run, and the child overwrites it.
  std::string Calistir(bool AMotor = false) {
    std::vector<std::u16string> a = {u"--cocuk", u"edge_olc", Klasor / u"rapor.txt"};
    if (AMotor) a.push_back(u"motor");
    EXPECT_EQ(test::Calistir(Program, a), 0);
    return test::Oku(Klasor / u"rapor.txt");
  }
};

TEST_F(EdgeYukleyiciDosyasi, MissingNotLoadingOrWithoutTheEntryPoint) {
  EXPECT_EQ(Calistir(),
            "cevap=0\nnot=WebView2Loader.dll yok (" + test::U8(Klasor / u"WebView2Loader.dll") + ")\n");
  // The child's log lies beside the copied program, which shows that it took the temporary folder
  // as its own.
  EXPECT_EQ(test::Satirlar(test::Oku(Klasor / u"ormalin_gunluk.txt")).size() > 0, true);

  // The file exists but is not a module. Windows answers with 193, its error for a bad executable
  // format, and the note passes the number on.
  test::Yaz(Klasor / u"WebView2Loader.dll", "bu bir kutuphane degil");
  EXPECT_EQ(Calistir(), "cevap=0\nnot=WebView2Loader.dll yuklenemedi (hata 193)\n");

  // Loads, but exports something else: usable by the check, and the web view fails clearly.
  test::Yaz(Klasor / u"WebView2Loader.dll",
            test::Oku(DosyaKlasoru(test::BuProgram()) + u"bos_yukleyici.dll"));
  // The check only loads the file and reads the version, so it answers yes with 7.0. The missing
  // entry point shows when the engine is placed: 8007007F is the Win32 error 127, procedure not
  // found, in the form of an HRESULT.
  EXPECT_EQ(Calistir(true),
            "cevap=1\nnot=WebView2 Runtime 7.0\nolay=durum Edge motoru baslatilamadi (HRESULT 8007007F)\n");
}

}  // namespace
