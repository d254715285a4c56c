// The Edge engine on the Win32 backend under Wine: the real registry (values
// set with the system's reg command), the real loading of the loader, and the
// WebView2 COM interfaces driven against a loader of our own (yukleyici/),
// which lies beside this program as "WebView2Loader.dll".
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "../motor/cift_motor.h"
#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor_edge/edge_motor.h"
#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "ortak/reg.h"
#include "veri/veri.h"
#include "zemin/kontrol.h"
#include "zemin/sistem.h"
#include "zemin/uygulama.h"
#include "zemin/win32/webview2_com.h"

using namespace zemin;

namespace {

constexpr char kIstemci[] = "Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
const std::string kAnahtarlar[3] = {std::string("HKLM\\SOFTWARE\\WOW6432Node\\") + kIstemci,
                                    std::string("HKLM\\SOFTWARE\\") + kIstemci,
                                    std::string("HKCU\\Software\\") + kIstemci};

int Reg(const std::string& AKomut) { return test::Reg(test::U16(AKomut)); }
void SurumleriSil() {
  for (const auto& a : kAnahtarlar) Reg("delete \"" + a + "\" /f");
}

// The loader's test side, reached in the module the engine loaded.
struct TSahte {
  HMODULE M = GetModuleHandleW(L"WebView2Loader.dll");
  template <class F>
  F Al(const char* AAd) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(M, AAd)));
  }
  void Ayarla(HRESULT AOrtam, HRESULT ADenetci, bool AHicBitmesin = false) {
    Al<void (*)(HRESULT, HRESULT, BOOL)>("SahteAyarla")(AOrtam, ADenetci, AHicBitmesin);
  }
  std::vector<std::string> Cagrilar() {
    auto f = Al<int (*)(wchar_t*, int)>("SahteCagrilar");
    std::wstring b(size_t(f(nullptr, 0)) + 1, L'\0');
    f(b.data(), int(b.size()));
    std::vector<std::string> r;
    std::u16string s(b.begin(), b.begin() + wcslen(b.c_str()));
    for (const auto& satir : test::Satirlar(test::U8(s))) r.push_back(satir);
    return r;
  }
  long Canli() { return Al<long (*)()>("SahteCanliNesne")(); }
  int YeniPencere(const wchar_t* AUri) { return Al<int (*)(LPCWSTR)>("SahteYeniPencere")(AUri); }
};

bool Iceriyor(const std::vector<std::string>& l, const std::string& s) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

struct EdgeWin32 : ::testing::Test {
  void SetUp() override {
    DosyaSil(GunlukYolu());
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
  std::u16string reg = u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n[" +
                       test::U16(kAnahtarlar[2]).replace(0, 4, u"HKEY_CURRENT_USER") + u"]\r\n\"pv\"=\"" +
                       std::u16string(100000, u'9') + u"\"\r\n";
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
    Form->HandleNeeded();
  }
  void Yap() {
    M = MotorTuru(TMotorYeri::Edge)->Yap();
    M->Yerlestir(Panel);
    K.Bagla(*M);
  }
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
  HMODULE m = LoadLibraryW(
      reinterpret_cast<const wchar_t*>((DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll").c_str()));
  ASSERT_NE(m, nullptr);
  S.M = m;
  S.Ayarla(S_OK, S_OK);
  Yap();
  M->Git(u"https://a.example/");
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(K.Olaylar, "yukleme 0"); }));
  auto c = S.Cagrilar();
  ASSERT_GE(c.size(), 5u);
  EXPECT_EQ(c[0], "CreateCoreWebView2EnvironmentWithOptions " + test::U8(VeriKlasoru()) + "edge");
  EXPECT_EQ(c[1], "CreateCoreWebView2Controller pencere");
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
  const std::u16string uzun = u"https://hata.example/" + std::u16string(100000, u'x');
  M->Git(uzun);
  ASSERT_TRUE(test::Pompala([&] { return Iceriyor(K.Olaylar, "yukleme 0"); }));
  EXPECT_EQ(K.Olaylar.back(), "durum Sayfa yuklenemedi (hata 13): " + test::U8(uzun));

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
  EXPECT_EQ(S.YeniPencere(L"https://yeni.example/"), 1);
  auto* cift = new test::TCiftMotor;
  K.YeniPencereYaniti = TMotorRef(static_cast<IOrmalinMotor*>(cift));
  EXPECT_EQ(S.YeniPencere(L"https://ikinci.example/"), 1);
  EXPECT_EQ(cift->Cagrilar, std::vector<std::u16string>{u"Git https://ikinci.example/"});
  K.YeniPencereYaniti = nullptr;
  EXPECT_TRUE(Iceriyor(S.Cagrilar(), "Navigate https://yeni.example/"));

  M.reset();
  Form.reset();
  EXPECT_TRUE(Iceriyor(S.Cagrilar(), "Close")) << "the controller is closed with the control";
}

TEST_F(EdgeCom, AFailedCreationIsLoggedAndShownAndACreationThatNeverEndsHangsNothing) {
  S.M = LoadLibraryW(
      reinterpret_cast<const wchar_t*>((DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll").c_str()));
  ASSERT_NE(S.M, nullptr);
  S.Ayarla(S_OK, E_ACCESSDENIED);
  Yap();
  ASSERT_TRUE(test::Pompala([&] { return !K.Olaylar.empty(); }));
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Edge motoru baslatilamadi (HRESULT 80070005)"});
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  EXPECT_TRUE(Iceriyor(satirlar, "Edge WebView yaratilamadi: HRESULT 80070005"));
  M.reset();

  // The environment itself may fail too.
  K.Olaylar.clear();
  S.Ayarla(E_FAIL, S_OK);
  Yap();
  ASSERT_TRUE(test::Pompala([&] { return !K.Olaylar.empty(); }));
  EXPECT_EQ(K.Olaylar, std::vector<std::string>{"durum Edge motoru baslatilamadi (HRESULT 80004005)"});
  EXPECT_EQ(S.Cagrilar().size(), 1u) << "no controller is asked for";
  M.reset();

  K.Olaylar.clear();
  S.Ayarla(S_OK, S_OK, true);
  Yap();
  M->Git(u"https://b.example/");
  test::Pompala([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(M->SuAnkiAdres(), u"https://b.example/");
  EXPECT_FALSE(M->Bul(u""));
  EXPECT_TRUE(K.Olaylar.empty()) << "nothing is reported while the creation does not answer";
}

// The interface declarations keep the documented slots: a pointer to a virtual
// member function holds 1 + its byte offset in the vtable (the Itanium ABI that
// GCC uses on this target too).
template <class F>
size_t Yuva(F AUye) {
  struct {
    uintptr_t Ptr, Adj;
  } p;
  static_assert(sizeof(AUye) == sizeof(p));
  memcpy(&p, &AUye, sizeof p);
  return (p.Ptr - 1) / sizeof(void*);
}

TEST(WebView2Bildirimleri, KeepTheDocumentedVtableSlots) {
  using namespace zemin::wv2;
  EXPECT_EQ(Yuva(&ICoreWebView2Environment::CreateCoreWebView2Controller), 3u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::put_IsVisible), 4u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::put_Bounds), 6u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::get_ZoomFactor), 7u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::put_ZoomFactor), 8u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::MoveFocus), 12u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::Close), 24u);
  EXPECT_EQ(Yuva(&ICoreWebView2Controller::get_CoreWebView2), 25u);
  EXPECT_EQ(Yuva(&ICoreWebView2::get_Source), 4u);
  EXPECT_EQ(Yuva(&ICoreWebView2::Navigate), 5u);
  EXPECT_EQ(Yuva(&ICoreWebView2::add_NavigationStarting), 7u);
  EXPECT_EQ(Yuva(&ICoreWebView2::add_SourceChanged), 11u);
  EXPECT_EQ(Yuva(&ICoreWebView2::add_NavigationCompleted), 15u);
  EXPECT_EQ(Yuva(&ICoreWebView2::ExecuteScript), 29u);
  EXPECT_EQ(Yuva(&ICoreWebView2::Reload), 31u);
  EXPECT_EQ(Yuva(&ICoreWebView2::get_CanGoBack), 38u);
  EXPECT_EQ(Yuva(&ICoreWebView2::GoForward), 41u);
  EXPECT_EQ(Yuva(&ICoreWebView2::Stop), 43u);
  EXPECT_EQ(Yuva(&ICoreWebView2::add_NewWindowRequested), 44u);
  EXPECT_EQ(Yuva(&ICoreWebView2::add_DocumentTitleChanged), 46u);
  EXPECT_EQ(Yuva(&ICoreWebView2::get_DocumentTitle), 48u);
  EXPECT_EQ(Yuva(&ICoreWebView2::remove_WindowCloseRequested), 60u);
  EXPECT_EQ(Yuva(&ICoreWebView2NavigationCompletedEventArgs::get_WebErrorStatus), 4u);
  EXPECT_EQ(Yuva(&ICoreWebView2NewWindowRequestedEventArgs::put_Handled), 6u);
  EXPECT_EQ(Yuva(&ICoreWebView2NewWindowRequestedEventArgs::get_WindowFeatures), 10u);
  EXPECT_EQ(Yuva(&ICoreWebView2NavigationStartingEventArgs::get_NavigationId), 9u);
}

// --- The loader file itself, in a program folder of the child's own ----------------

// p[0]: the report file; p[1]: "motor" to also place an engine and wait for its report.
TEST_COCUK(edge_olc) {
  BirimleriBaslat();
  std::u16string not_;
  bool cevap = EdgeOlc(not_);
  std::string r = "cevap=" + std::to_string(cevap) + "\nnot=" + test::U8(not_) + "\n";
  if (p.size() > 1 && p[1] == "motor") {
    TForm f(nullptr);
    auto* panel = new TPanel(&f);
    panel->SetParent(&f);
    f.HandleNeeded();
    test::TMotorKayitci k;
    TMotorRef m = MotorTuru(TMotorYeri::Edge)->Yap();
    m->Yerlestir(panel);
    k.Bagla(*m);
    test::Pompala([&] { return !k.Olaylar.empty(); }, std::chrono::seconds(5));
    for (const auto& o : k.Olaylar) r += "olay=" + o + "\n";
  }
  test::Yaz(test::U16(p[0]), r);
  BirimleriBitir();
  return 0;
}

struct EdgeYukleyiciDosyasi : ::testing::Test {
  test::TGeciciKlasor Klasor;
  std::u16string Program = Klasor / u"edge_win32_test.exe";
  void SetUp() override {
    test::Yaz(Program, test::Oku(test::BuProgram()));
    ASSERT_EQ(Reg("add \"" + kAnahtarlar[2] + "\" /v pv /t REG_SZ /d 7.0 /f"), 0);
  }
  void TearDown() override { SurumleriSil(); }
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
  EXPECT_EQ(test::Satirlar(test::Oku(Klasor / u"ormalin_gunluk.txt")).size() > 0, true);

  test::Yaz(Klasor / u"WebView2Loader.dll", "bu bir kutuphane degil");
  EXPECT_EQ(Calistir(), "cevap=0\nnot=WebView2Loader.dll yuklenemedi (hata 193)\n");

  // Loads, but exports something else: usable by the check, and the web view fails clearly.
  test::Yaz(Klasor / u"WebView2Loader.dll",
            test::Oku(DosyaKlasoru(test::BuProgram()) + u"bos_yukleyici.dll"));
  EXPECT_EQ(Calistir(true),
            "cevap=1\nnot=WebView2 Runtime 7.0\nolay=durum Edge motoru baslatilamadi (HRESULT 8007007F)\n");
}

}  // namespace
