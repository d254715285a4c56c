/*
 * Checks the counted engine reference and the table of engine kinds from which one is chosen, with
 * recording doubles in place of real engines. The reference cases watch a flag that the double's
 * destructor sets. The choice cases start the program's modules, put made-up kinds into the table,
 * then call MotorSec, MotorOnceHazirla or MotorTuruYap and compare the note, the counters of the
 * kinds and the log file. Table and log outlive a single case, so the fixture clears them around
 * it.
 */
#include "motor/motor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ana/birimler.h"
#include "cift_motor.h"
#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "zemin/isletim/sistem.h"

namespace {

TEST(MotorRef, TheLastReleaseFreesTheEngine) {
  bool silindi = false;
  TMotorRef a = zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>(&silindi);
  {
    TMotorRef b = a;
    // The copy made a second reference; the move hands it to c without adding a third. Once a lets
    // go, c holds the last one and frees the engine at the end of the block.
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
  // One flipped bit is enough to make an identifier that the engine does not answer to.
  baska.D1 ^= 1;
  // Starts out non-null, so that the check below proves that a refused query clears the output
  // pointer.
  void* q = &baska;
  EXPECT_EQ(m->QueryInterface(baska, &q), zemin::E_ARAYUZ_YOK);
  EXPECT_EQ(q, nullptr);

  m = zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>(&ikinci);
  EXPECT_FALSE(ilk) << "the reference that QueryInterface handed out is still open";
  // p is a raw pointer, so the reference counted for it has to be given back by hand; by now it is
  // the last one on the first engine.
  static_cast<IOrmalinMotor*>(p)->_Release();
  EXPECT_TRUE(ilk);
  EXPECT_FALSE(ikinci);
  m = nullptr;
  EXPECT_TRUE(ikinci);
}

// The choice over a table of made-up kinds, one at each place of the program's
// kinds; each says whether it is usable and counts what is asked of it.
struct MotorSecimi : ::testing::Test {
  struct TSahte {
    bool Kullanilir = false;
    // How often it was asked whether it is usable, made an engine, and got ready early.
    int Soruldu = 0, Yapildi = 0, Hazirlandi = 0;
  };
  static constexpr TMotorYeri kYerler[] = {TMotorYeri::Chromium, TMotorYeri::Edge, TMotorYeri::Uzak,
                                           TMotorYeri::IE};
  // A map never moves its entries, so the pointers that Ekle's lambdas keep stay valid while
  // further places are added.
  std::map<TMotorYeri, TSahte> Sahte;

  void SetUp() override {
    // The cases compare the choice's log lines exactly, so lines of an earlier case must be gone
    // before the modules start.
    zemin::DosyaSil(GunlukYolu());
    BirimleriBaslat();
  }
  void TearDown() override {
    BirimleriBitir();
    // Kinds added by a case point into Sahte, which dies with the fixture; left in the table they
    // would be called with dangling pointers.
    for (TMotorYeri y : kYerler) MotorTuruCikar(y);
    zemin::DosyaSil(GunlukYolu());
  }

  // Puts the made-up kind of AYer in the table; its engine's Ad is its module's name.
  void Ekle(TMotorYeri AYer, const char16_t* AAd, bool AGunluk = false) {
    // Adding a kind again at the same place finds the same entry, so its counters and its
    // usability carry over.
    TSahte* s = &Sahte[AYer];
    std::u16string ad = AAd;
    MotorTuruEkle({.Yer = AYer,
                   .Ad = ad,
                   .Kullanilabilir =
                       [s, ad](std::u16string& ANot) {
                         ++s->Soruldu;
                         // The note is filled in either way: "cef yok" for an unusable kind is
                         // what the log line and MotorTuruYap's refusal then show.
                         ANot = ad + (s->Kullanilir ? u" var" : u" yok");
                         return s->Kullanilir;
                       },
                   .Yap =
                       [s, ad] {
                         ++s->Yapildi;
                         struct TAdli : test::TCiftMotor {
                           std::u16string FAd;
                           std::u16string Ad() override { return FAd; }
                         };
                         auto* m = new TAdli;
                         m->FAd = ad;
                         return TMotorRef(static_cast<IOrmalinMotor*>(m));
                       },
                   .GecinceGunlugeYaz = AGunluk,
                   .OnceHazirla = [s](const std::u16string&) { ++s->Hazirlandi; }});
  }
};

TEST_F(MotorSecimi, TheProgramsModulesPutTheirKindsAtTheirPlaces) {
  const TMotorTuru* cef = MotorTuru(TMotorYeri::Chromium);
  ASSERT_NE(cef, nullptr);
  EXPECT_EQ(cef->Ad, u"motor_cef");
  EXPECT_TRUE(cef->GecinceGunlugeYaz) << "passing Chromium by is logged with the runtime's status";
  BirimleriBitir();
  EXPECT_EQ(MotorTuru(TMotorYeri::Chromium), nullptr) << "finalising a module takes its kind out";
  // TearDown finalises the modules once more, so they are started again to keep the calls paired.
  BirimleriBaslat();
}

TEST_F(MotorSecimi, TheFirstUsableKindInTheOrderOfThePlacesIsMadeAtEveryCall) {
  // Added out of order: the places decide, not the order of the modules' start-ups.
  Ekle(TMotorYeri::IE, u"ie");
  Ekle(TMotorYeri::Uzak, u"uzak");
  // Takes the place of the kind that the program's own module registered in SetUp.
  Ekle(TMotorYeri::Chromium, u"cef", true);
  Ekle(TMotorYeri::Edge, u"edge");
  Sahte[TMotorYeri::Uzak].Kullanilir = true;
  Sahte[TMotorYeri::IE].Kullanilir = true;

  // The old text in n1 shows that the note is replaced, not appended to.
  std::u16string n1 = u"eski", n2;
  TMotorRef a = MotorSec(n1), b = MotorSec(n2);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get()) << "each call makes an engine of its own";
  EXPECT_EQ(n1, u"motor: uzak");
  EXPECT_EQ(n2, u"motor: uzak");
  // Two choices, two questions: usability is asked afresh at each call.
  EXPECT_EQ(Sahte[TMotorYeri::Chromium].Soruldu, 2);
  EXPECT_EQ(Sahte[TMotorYeri::Edge].Soruldu, 2);
  EXPECT_EQ(Sahte[TMotorYeri::Uzak].Yapildi, 2);
  EXPECT_EQ(Sahte[TMotorYeri::IE].Soruldu, 0) << "nothing after the chosen kind is asked";

  // Only the kind that asks for it is logged when passed by, once per call.
  std::vector<std::string> secim;
  for (const auto& s : test::GunlukMetinleri(GunlukYolu()))
    if (s.rfind("motor secimi: ", 0) == 0) secim.push_back(s);
  // Edge was passed by twice as well, but was added without the log flag and leaves no line.
  EXPECT_EQ(secim, (std::vector<std::string>{"motor secimi: cef yok", "motor secimi: cef yok"}));

  // A kind added again at its place replaces the earlier one.
  Ekle(TMotorYeri::Edge, u"edge2");
  // Uzak is still usable, but Edge's place comes before it, so the choice now stops at edge2.
  Sahte[TMotorYeri::Edge].Kullanilir = true;
  EXPECT_TRUE(MotorSec(n1));
  EXPECT_EQ(n1, u"motor: edge2");
}

// At the start, only the kind that would be chosen gets ready, with nothing made; the
// kinds passed by are logged as the choice logs them.
TEST_F(MotorSecimi, AtTheStartOnlyTheKindThatWouldBeChosenGetsReady) {
  Ekle(TMotorYeri::Chromium, u"cef", true);
  Ekle(TMotorYeri::Edge, u"edge");
  Ekle(TMotorYeri::Uzak, u"uzak");
  Ekle(TMotorYeri::IE, u"ie");
  Sahte[TMotorYeri::Uzak].Kullanilir = true;
  Sahte[TMotorYeri::IE].Kullanilir = true;
  // The walk passes cef (logged) and edge (silent), stops at uzak and never reaches ie, although
  // that one is usable too.
  MotorOnceHazirla();
  EXPECT_EQ(Sahte[TMotorYeri::Uzak].Hazirlandi, 1);
  for (TMotorYeri y : {TMotorYeri::Chromium, TMotorYeri::Edge, TMotorYeri::IE})
    EXPECT_EQ(Sahte[y].Hazirlandi, 0);
  EXPECT_EQ(Sahte[TMotorYeri::IE].Soruldu, 0);
  for (TMotorYeri y : kYerler) EXPECT_EQ(Sahte[y].Yapildi, 0);
  std::vector<std::string> secim;
  for (const auto& s : test::GunlukMetinleri(GunlukYolu()))
    if (s.rfind("motor secimi: ", 0) == 0) secim.push_back(s);
  EXPECT_EQ(secim, (std::vector<std::string>{"motor secimi: cef yok"}));
}

TEST_F(MotorSecimi, WithoutAnyUsableKindGivesNothingAndTheNote) {
  for (TMotorYeri y : kYerler) Ekle(y, u"x");
  std::u16string not_ = u"eski";
  EXPECT_FALSE(MotorSec(not_));
  EXPECT_EQ(not_, u"KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.");
  // With no usable kind to stop at, the choice has to ask all four places, once apiece, and make
  // nothing.
  for (TMotorYeri y : kYerler) {
    EXPECT_EQ(Sahte[y].Soruldu, 1);
    EXPECT_EQ(Sahte[y].Yapildi, 0);
  }
  for (TMotorYeri y : kYerler) MotorTuruCikar(y);
  EXPECT_FALSE(MotorSec(not_)) << "an empty table";
  EXPECT_EQ(not_, MotorYokNotu);
}

TEST_F(MotorSecimi, ASiteRulesKindIsMadeOnlyWhenItIsUsableAndOtherwiseSaysWhy) {
  Ekle(TMotorYeri::Edge, u"edge");
  Ekle(TMotorYeri::IE, u"ie");
  Sahte[TMotorYeri::IE].Kullanilir = true;

  std::u16string not_ = u"eski";
  TMotorRef ie = MotorTuruYap(TMotorYeri::IE, not_);
  ASSERT_TRUE(ie);
  EXPECT_EQ(not_, u"motor: ie");
  EXPECT_EQ(Sahte[TMotorYeri::Edge].Soruldu, 0) << "no other kind is asked, whatever its place";

  EXPECT_FALSE(MotorTuruYap(TMotorYeri::Edge, not_));
  EXPECT_EQ(not_, u"edge yok") << "the kind's own note of why it cannot be used";
  EXPECT_EQ(Sahte[TMotorYeri::Edge].Yapildi, 0);
  // A module of the program may have filled this place in SetUp; it is emptied to get the case of
  // a kind that does not exist at all, which has no note of its own to give.
  MotorTuruCikar(TMotorYeri::Uzak);
  EXPECT_FALSE(MotorTuruYap(TMotorYeri::Uzak, not_));
  EXPECT_EQ(not_, u"uzak: bu surumde yok");

  // The rule names, without case, both ways.
  for (TMotorYeri y : kYerler) EXPECT_EQ(MotorYeriCoz(MotorYeriAdi(y)), y);
  EXPECT_EQ(MotorYeriCoz(u"IE"), TMotorYeri::IE);
  EXPECT_EQ(MotorYeriCoz(u"Uzak"), TMotorYeri::Uzak);
  // An unknown or empty name gives no place rather than a default one.
  EXPECT_EQ(MotorYeriCoz(u"firefox"), std::nullopt);
  EXPECT_EQ(MotorYeriCoz(u""), std::nullopt);
}

}  // namespace
