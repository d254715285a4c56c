/*
 * Runs the program's entry function from start to exit and reads the log it leaves to check the
 * order of events. Work queued before the call waits for the message loop, which is how a test
 * closes the window from inside a call that returns only when the loop ends.
 */
#include "zemin/isletim/giris.h"

#include <gtest/gtest.h>

#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

namespace {

// The lines of AAranan appear in AMetinler in that order, others may stand between.
testing::AssertionResult SiraylaVar(const std::vector<std::string>& AMetinler,
                                    const std::vector<std::string>& AAranan) {
  // i counts the lines found so far, and a log line can match only the one sought next. With a, b
  // sought in the log b, a the count stops at 1, and the failure names b.
  size_t i = 0;
  for (const auto& m : AMetinler)
    if (i < AAranan.size() && m == AAranan[i]) ++i;
  if (i == AAranan.size()) return testing::AssertionSuccess();
  std::string hepsi;
  for (const auto& m : AMetinler) hepsi += "\n  " + m;
  return testing::AssertionFailure() << "missing or out of order: \"" << AAranan[i] << "\" in:" << hepsi;
}

class Giris : public testing::Test {
 protected:
  void SetUp() override { zemin::DosyaSil(GunlukYolu()); }
  void TearDown() override { zemin::DosyaSil(GunlukYolu()); }
};

TEST_F(Giris, ModulesThenApplicationThenWindowThenLoopInThatOrder) {
  // The user closes the window as soon as the loop runs.
  zemin::Application().Queue([] { zemin::Application().MainForm()->Close(); });
  EXPECT_EQ(OrmalinGiris(), 0);
  auto m = test::GunlukMetinleri(GunlukYolu());
  ASSERT_FALSE(m.empty());
  size_t birim = 0;
  while (birim < m.size() && m[birim].rfind("birim: ", 0) == 0) ++birim;
  EXPECT_EQ(m[0], "birim: u_ormalin_gunluk (ilk)");
  ASSERT_LT(birim, m.size());
  EXPECT_EQ(m[birim - 1], "birim: u_ormalin_ana") << "the module lines come first, ana last";
  EXPECT_TRUE(
      SiraylaVar(m, {"birim: u_ormalin_ana", "--- Ormalin basliyor: " + test::U8(zemin::ProgramDosyasi()),
                     "Application.Initialize tamam", "TAnaForm.Create: form yaratildi",
                     "ana form kuruldu, Run", "Run bitti (normal cikis)"}));
  EXPECT_EQ(zemin::Application().MainForm(), nullptr) << "the window goes with the application";
}

TEST_F(Giris, AnExceptionInTheRunningLoopIsLoggedAndTheProgramGoesOn) {
  zemin::Application().Queue([] { throw zemin::Exception(u"dugme bozuk"); });
  // This also proves that the loop survived: had the exception ended it, this close would not have
  // run.
  zemin::Application().Queue([] { zemin::Application().MainForm()->Close(); });
  EXPECT_EQ(OrmalinGiris(), 0);
  auto m = test::GunlukMetinleri(GunlukYolu());
  bool istisna = false;
  // Only the start is compared, as what follows the last @ is left open.
  for (const auto& s : m) istisna |= s.rfind("ISTISNA @uygulama: Exception - dugme bozuk @", 0) == 0;
  EXPECT_TRUE(istisna);
  EXPECT_TRUE(SiraylaVar(m, {"ana form kuruldu, Run", "Run bitti (normal cikis)"}));
}

}  // namespace
