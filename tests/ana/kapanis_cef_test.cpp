// Closing while Chromium browsers live, against the simulated runtime: the close
// query holds the window back until every browser has gone, then lets it close.
#include <gtest/gtest.h>

#include <algorithm>

#include "ana/birimler.h"
#include "ana/kabuk.h"
#include "ana/yuz.h"
#include "motor_cef/cef_motor.h"
#include "zemin/bellek/bellek.h"
#include "zemin/bellek/motor/cef_sim.h"
#include "zemin/motor/cef.h"
#include "zemin/arac/uygulama.h"

namespace {

using namespace zemin;

struct KapanisCef : ::testing::Test {
  test::TGeciciKlasor Klasor;
  std::unique_ptr<TForm> Form;
  test::TKayitYuzu Y;
  std::unique_ptr<TKabuk> K;

  void SetUp() override {
    bellek::ProgramDosyasiAta(Klasor / u"zelva_ormalin");
    BirimleriBaslat();
    bellek::CefSimSifirla();
    test::Yaz(Klasor / u"libcef.dll", "");
    auto* app = new TCefApplication;
    GlobalCEFApp.reset(app);
    app->SetFrameworkDirPath(Klasor.Yol());
    ASSERT_TRUE(app->StartMainProcess());
    Form = std::make_unique<TForm>(nullptr);
    Form->HandleNeeded();
    Y.Sayfa.SetParent(Form.get());
  }

  void TearDown() override {
    bellek::CefSimKapatmaElle(false);
    for (size_t i = 0; i < bellek::CefSimTarayiciSayisi(); ++i) bellek::CefSimKapat(i);
    K.reset();
    EXPECT_TRUE(test::Pompala([] { return CefTarayiciSayisi() == 0; }));
    Y.Sayfa.SetParent(nullptr);  // a member of the face, not the form's to free
    Form.reset();
    GlobalCEFApp.reset();
    bellek::CefSimSifirla();
    BirimleriBitir();
    bellek::ProgramDosyasiAta(u"");
  }

  bool Var(const std::string& ASatir) {
    auto m = test::GunlukMetinleri(GunlukYolu());
    return std::count(m.begin(), m.end(), ASatir) == 1;
  }
};

TEST_F(KapanisCef, TheWindowHidesAtOnceAndClosesWhenTheLastBrowserHasGone) {
  K = std::make_unique<TKabuk>(Y, [](std::u16string& ANot) {
    ANot = u"motor: Chromium (CEF)";
    return MotorTuru(TMotorYeri::Chromium)->Yap();
  });
  Y.Kabuk = K.get();
  K->Kur(u"");
  K->TusIsle('T', kpCtrl);
  // Both tabs' browsers are made (the one of the engine question went unplaced).
  ASSERT_TRUE(test::Pompala([] {
    size_t yaratilan = 0;
    for (size_t i = 0; i < bellek::CefSimTarayiciSayisi(); ++i)
      yaratilan += bellek::CefSimTarayici(i).Yaratildi;
    return yaratilan == 2;
  }));
  ASSERT_EQ(CefTarayiciSayisi(), 2);

  bellek::CefSimKapatmaElle(true);
  EXPECT_FALSE(K->KapanabilirMi());
  EXPECT_TRUE(K->FCefKapaniyor);
  EXPECT_FALSE(Y.Acik) << "hidden at once";
  EXPECT_TRUE(Var("kapanis: 2 CEF tarayicisi kapatiliyor"));
  EXPECT_TRUE(DosyaVarMi(VeriKlasoru() + u"oturum.txt")) << "the session is saved before the browsers go";

  EXPECT_FALSE(K->KapanabilirMi()) << "a request while the browsers close is refused";
  EXPECT_TRUE(Var("kapanis: 2 CEF tarayicisi kapatiliyor")) << "and has no further effect";
  EXPECT_EQ(Y.KapatIstegi, 0);

  // The runtime confirms every close it was asked for; a browser still being made
  // is asked only once it exists, so the confirmations go on until the window closes.
  ASSERT_TRUE(test::Pompala([&] {
    for (size_t i = 0; i < bellek::CefSimTarayiciSayisi(); ++i) bellek::CefSimKapat(i);
    return Y.KapatIstegi == 1;
  }));
  EXPECT_TRUE(K->FCefKapandi);
  EXPECT_TRUE(Var("kapanis: CEF tarayicilari kapandi"));
  EXPECT_TRUE(K->KapanabilirMi()) << "the second close goes ahead";
}

TEST_F(KapanisCef, WithoutLiveBrowsersTheCloseGoesAheadWithNoClosingLines) {
  K = std::make_unique<TKabuk>(Y, [](std::u16string& ANot) {
    ANot = MotorYokNotu;
    return TMotorRef();
  });
  Y.Kabuk = K.get();
  K->Kur(u"");
  EXPECT_TRUE(K->KapanabilirMi());
  for (const auto& s : test::GunlukMetinleri(GunlukYolu()))
    EXPECT_EQ(s.rfind("kapanis:", 0), std::string::npos);
}

}  // namespace
