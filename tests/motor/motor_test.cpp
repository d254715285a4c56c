#include "motor/motor.h"

#include <gtest/gtest.h>

#include "ana/birimler.h"
#include "cift_motor.h"
#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "zemin/sistem.h"

namespace {

TEST(MotorRef, TheLastReleaseFreesTheEngine) {
  bool silindi = false;
  TMotorRef a = zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>(&silindi);
  {
    TMotorRef b = a;
    TMotorRef c = std::move(b);
    EXPECT_FALSE(b);
    a.reset();
    EXPECT_FALSE(silindi) << "c still holds a reference";
    EXPECT_EQ(c->Ad(), u"Cift");
  }
  EXPECT_TRUE(silindi);
}

TEST(MotorRef, AssigningReleasesTheOldEngineAndQueryInterfaceCountsItsReference) {
  bool ilk = false, ikinci = false;
  TMotorRef m = zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>(&ilk);
  void* p = nullptr;
  ASSERT_EQ(m->QueryInterface(IOrmalinMotor::IID, &p), zemin::S_TAMAM);
  EXPECT_EQ(p, m.get());
  zemin::TGUID baska = IOrmalinMotor::IID;
  baska.D1 ^= 1;
  void* q = &baska;
  EXPECT_EQ(m->QueryInterface(baska, &q), zemin::E_ARAYUZ_YOK);
  EXPECT_EQ(q, nullptr);

  m = zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>(&ikinci);
  EXPECT_FALSE(ilk) << "the reference that QueryInterface handed out is still open";
  static_cast<IOrmalinMotor*>(p)->_Release();
  EXPECT_TRUE(ilk);
  EXPECT_FALSE(ikinci);
  m = nullptr;
  EXPECT_TRUE(ikinci);
}

struct MotorSecimi : ::testing::Test {
  void SetUp() override {
    zemin::DosyaSil(GunlukYolu());
    BirimleriBaslat();
  }
  void TearDown() override {
    MotorUreticiAta(nullptr);
    BirimleriBitir();
    zemin::DosyaSil(GunlukYolu());
  }
};

TEST_F(MotorSecimi, WithoutAnyUsableEngineGivesNothingAndTheNote) {
  std::u16string not_ = u"eski";
  TMotorRef m = MotorSec(not_);
  EXPECT_FALSE(m);
  EXPECT_EQ(not_, u"KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.");
  m = MotorSec(not_);
  auto satirlar = test::GunlukMetinleri(GunlukYolu());
  // Every call that passes Chromium by says why, with the runtime's status.
  EXPECT_EQ(std::count(satirlar.begin(), satirlar.end(), "motor secimi: CEF baslatilmadi"), 2);
}

TEST_F(MotorSecimi, TestsCanPutADoubleFactoryInTheSelectionsPlace) {
  int yapilan = 0;
  MotorUreticiAta([&](std::u16string& ANot) {
    ++yapilan;
    ANot = u"motor: Cift";
    return zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>();
  });
  std::u16string n1, n2;
  TMotorRef a = MotorSec(n1), b = MotorSec(n2);
  EXPECT_EQ(n1, u"motor: Cift");
  EXPECT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(yapilan, 2);
  MotorUreticiAta(nullptr);
  EXPECT_FALSE(MotorSec(n1));
  EXPECT_EQ(n1, MotorYokNotu);
}

}  // namespace
