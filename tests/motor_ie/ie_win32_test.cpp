// The IE engine on the Win32 backend under Wine: the emulation value in the
// real registry, and the real control hosted through COM. Wine's control hosts,
// takes Silent and raises DownloadBegin, DownloadComplete, StatusTextChange and
// NavigateError, but no NavigateComplete2, DocumentComplete or TitleChange (it
// has no HTML engine here), and it answers ExecWB(63) with E_UNEXPECTED: the
// cases below expect what Wine shows; the rest is tested against the headless
// control.
#include <windows.h>

#include <exdispid.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "../motor/kayitci.h"
#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor_ie/ie_motor.h"
#include "ortak/ortak.h"
#include "ortak/reg.h"
#include "zemin/isletim/kayit.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#include "zemin/motor/webbrowser.h"

using namespace zemin;

namespace {

constexpr char16_t kEmulasyon[] =
    u"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

using test::Reg;

TEST(IEEmulasyonuWin32, ElevenThousandOneInTheRealRegistry) {
  const std::u16string ad = DosyaAdi(ProgramDosyasi());
  const std::u16string anahtar = u"\"HKCU\\" + std::u16string(kEmulasyon) + u"\"";
  auto oku = [&](uint32_t& n, std::u16string& s) {
    TKayitAnahtari a;
    if (!a.Ac(TKayitKoku::GecerliKullanici, kEmulasyon)) return TKayitDurumu::Hata;
    TKayitDurumu d = a.SayiOku(ad, n);
    if (d == TKayitDurumu::BaskaTur) a.MetinOku(ad, s);
    return d;
  };
  uint32_t n = 0;
  std::u16string s;

  Reg(u"delete " + anahtar + u" /v " + ad + u" /f");
  IEEmulasyonAyarla();
  ASSERT_EQ(oku(n, s), TKayitDurumu::Tamam);
  EXPECT_EQ(n, 11001u);

  ASSERT_EQ(Reg(u"add " + anahtar + u" /v " + ad + u" /t REG_DWORD /d 8000 /f"), 0);
  IEEmulasyonAyarla();
  ASSERT_EQ(oku(n, s), TKayitDurumu::Tamam);
  EXPECT_EQ(n, 11001u);

  ASSERT_EQ(Reg(u"add " + anahtar + u" /v " + ad + u" /t REG_SZ /d yedi /f"), 0);
  IEEmulasyonAyarla();
  EXPECT_EQ(oku(n, s), TKayitDurumu::BaskaTur);
  EXPECT_EQ(s, u"yedi") << "a value of another type is left alone";
  Reg(u"delete " + anahtar + u" /v " + ad + u" /f");
}

struct IEWin32 : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TPanel* Panel = nullptr;
  test::TMotorKayitci K;
  TMotorRef M;
  void SetUp() override {
    DosyaSil(GunlukYolu());
    BirimleriBaslat();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Panel = new TPanel(Form.get());
    Panel->SetBounds(0, 0, 400, 300);
    Panel->SetParent(Form.get());
  }
  void TearDown() override {
    M.reset();
    Form.reset();
    BirimleriBitir();
    DosyaSil(GunlukYolu());
  }
  bool Var(const std::string& s) {
    return std::find(K.Olaylar.begin(), K.Olaylar.end(), s) != K.Olaylar.end();
  }
};

TEST_F(IEWin32, HostsTheRealControlAndHearsItsEvents) {
  std::u16string not_;
  ASSERT_TRUE(MotorTuru(TMotorYeri::IE)->Kullanilabilir(not_)) << "Wine registers Shell.Explorer.2";
  M = MotorTuru(TMotorYeri::IE)->Yap();
  EXPECT_TRUE(M->Kullanilabilir());
  EXPECT_EQ(M->Ad(), u"IE / MSHTML (IWebBrowser2)");
  M->Yerlestir(Panel);
  K.Bagla(*M);
  M->Git(u"http://127.0.0.1:9/");
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  std::vector<std::string> git;
  for (const auto& s : satirlar)
    if (s.rfind("IEMotor.Git", 0) == 0) git.push_back(s);
  ASSERT_EQ(git.size(), 3u);
  EXPECT_EQ(git[0], "IEMotor.Git basliyor: http://127.0.0.1:9/ tutamac=0");
  EXPECT_EQ(git[1], "IEMotor.Git: tutamac zorlandi -> 1");
  EXPECT_EQ(git[2].rfind("IEMotor.Git Navigate dondu: http://127.0.0.1:9/  hazirlik=", 0), 0u) << git[2];
  ASSERT_FALSE(K.Olaylar.empty());
  EXPECT_EQ(K.Olaylar[0], "yukleme 1");
  // Wine's control reports the download and a status text, then ends the load.
  EXPECT_TRUE(test::Pompala([&] { return Var("yukleme 0"); }, std::chrono::seconds(20)))
      << ::testing::PrintToString(K.Olaylar);
  EXPECT_TRUE(std::any_of(K.Olaylar.begin(), K.Olaylar.end(),
                          [](const std::string& s) { return s.rfind("durum ", 0) == 0; }));

  // An address of 100,000 characters reaches the control; nothing hangs.
  K.Olaylar.clear();
  const std::u16string uzun = u"http://127.0.0.1:9/" + std::u16string(100000, u'z');
  M->Git(uzun);
  EXPECT_TRUE(
      test::Pompala([&] { return Var("yukleme 0") || Var("durum Adres acilamadi: " + test::U8(uzun)); },
                    std::chrono::seconds(20)))
      << ::testing::PrintToString(K.Olaylar).substr(0, 300);

  M->Yakinlastir(150);
  EXPECT_EQ(M->YakinlastirmaYuzdesi(), 100) << "Wine refuses the optical zoom";
  M->Geri();  // no history: swallowed
  M->Dur();
  EXPECT_TRUE(M->GeriGidebilir());
}

// The control's own client site (our event sink) asked, as the control asks it,
// where a new window should open: the answer's Cancel and target.
struct TYeniPencereCevabi {
  HRESULT Sonuc = E_FAIL;
  bool Iptal = false;
  bool Hedef = false;
};
TYeniPencereCevabi YeniPencereSor(TWebBrowser& AKontrol, const wchar_t* AUrl) {
  TYeniPencereCevabi c;
  TIEOtomasyon o = AKontrol.Otomasyon();
  if (!o) return c;
  IOleObject* nesne = nullptr;
  IOleClientSite* site = nullptr;
  IDispatch* alici = nullptr;
  if (SUCCEEDED(static_cast<IDispatch*>(o.get())->QueryInterface(IID_IOleObject,
                                                                 reinterpret_cast<void**>(&nesne))) &&
      SUCCEEDED(nesne->GetClientSite(&site)) && site &&
      SUCCEEDED(site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&alici)))) {
    IDispatch* hedef = nullptr;
    VARIANT_BOOL iptal = VARIANT_FALSE;
    BSTR url = SysAllocString(AUrl), baglam = SysAllocString(L"");
    VARIANT a[5];  // last to first
    for (auto& v : a) VariantInit(&v);
    a[4].vt = VT_DISPATCH | VT_BYREF;
    a[4].ppdispVal = &hedef;
    a[3].vt = VT_BOOL | VT_BYREF;
    a[3].pboolVal = &iptal;
    a[2].vt = VT_I4;
    a[1].vt = VT_BSTR;
    a[1].bstrVal = baglam;
    a[0].vt = VT_BSTR;
    a[0].bstrVal = url;
    DISPPARAMS p{a, nullptr, 5, 0};
    c.Sonuc = alici->Invoke(DISPID_NEWWINDOW3, IID_NULL, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr);
    c.Iptal = iptal != VARIANT_FALSE;
    c.Hedef = hedef != nullptr;
    if (hedef) hedef->Release();
    SysFreeString(url);
    SysFreeString(baglam);
  }
  if (alici) alici->Release();
  if (site) site->Release();
  if (nesne) nesne->Release();
  return c;
}

TWebBrowser* Denetimi(TPanel& APanel) {
  for (TControl* c : APanel.Controls())
    if (auto* t = dynamic_cast<TWebBrowser*>(c)) return t;
  return nullptr;
}

TEST_F(IEWin32, ANewWindowGoesToTheShellAndAFailingHandlerLeavesItCancelled) {
  M = MotorTuru(TMotorYeri::IE)->Yap();
  M->Yerlestir(Panel);
  K.Bagla(*M);
  auto* ikinciPanel = new TPanel(Form.get());
  ikinciPanel->SetParent(Form.get());
  TMotorRef ikinci = MotorTuru(TMotorYeri::IE)->Yap();
  ikinci->Yerlestir(ikinciPanel);
  Form->HandleNeeded();
  TWebBrowser* kontrol = Denetimi(*Panel);
  ASSERT_NE(kontrol, nullptr);
  ASSERT_TRUE(kontrol->Otomasyon()) << "the control's object is made with its window";

  std::vector<std::string> yakalanan;
  Application().OnException = [&] {
    try {
      throw;
    } catch (const std::exception& e) {
      yakalanan.push_back(e.what());
    }
  };
  struct {
    const char* Ad;
    std::function<TMotorRef(const std::u16string&)> Isleyici;
    TYeniPencereCevabi Beklenen;
    std::vector<std::string> Yakalanan;
  } durumlar[] = {
      {"a handler that throws",
       [](const std::u16string&) -> TMotorRef { throw std::runtime_error("sekme yok"); },
       {S_OK, true, false},
       {"sekme yok"}},
      {"no engine: the current tab goes there",
       [](const std::u16string&) { return TMotorRef(); },
       {S_OK, true, false},
       {}},
      {"an IE engine: its control opens the window",
       [&](const std::u16string&) { return ikinci; },
       {S_OK, false, true},
       {}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    yakalanan.clear();
    M->YeniPencereOlayAta(d.Isleyici);
    TYeniPencereCevabi c = YeniPencereSor(*kontrol, L"http://127.0.0.1:9/acilir");
    EXPECT_EQ(c.Sonuc, d.Beklenen.Sonuc);
    EXPECT_EQ(c.Iptal, d.Beklenen.Iptal);
    EXPECT_EQ(c.Hedef, d.Beklenen.Hedef);
    EXPECT_EQ(yakalanan, d.Yakalanan);
  }
  Application().OnException = nullptr;
  ikinci.reset();
}

}  // namespace
