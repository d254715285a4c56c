// The fuzz target's file copy while signals without SA_RESTART keep arriving, as
// libFuzzer's timer sends them: every copy is made, whole.
#include "kopya.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>

#include <string>

#include "ortak/ortak.h"

namespace {

// A SIGALRM every 50 microseconds for the fixture's life, handled without SA_RESTART.
struct SinyalYagmuru : ::testing::Test {
  struct sigaction Eski {};
  itimerval EskiSaat{};
  void SetUp() override {
    struct sigaction s {};
    s.sa_handler = [](int) {};
    sigemptyset(&s.sa_mask);
    s.sa_flags = 0;
    ASSERT_EQ(sigaction(SIGALRM, &s, &Eski), 0);
    itimerval saat{{0, 50}, {0, 50}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &saat, &EskiSaat), 0);
  }
  void TearDown() override {
    setitimer(ITIMER_REAL, &EskiSaat, nullptr);
    sigaction(SIGALRM, &Eski, nullptr);
  }
};

TEST_F(SinyalYagmuru, EveryCopyIsMadeWhole) {
  test::TGeciciKlasor k;
  const std::string kaynak = test::U8(k / u"girdi.txt"), hedef = test::U8(k / u"kopya.txt");
  for (size_t boy : {size_t(0), size_t(1000), size_t(1) << 20}) {
    SCOPED_TRACE(boy);
    std::string icerik(boy, '\0');
    for (size_t i = 0; i < boy; ++i) icerik[i] = char('a' + i % 23);
    test::Yaz(k / u"girdi.txt", icerik);
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(DosyaKopyala(kaynak, hedef)) << "copy " << i;
      ASSERT_EQ(test::Oku(k / u"kopya.txt"), icerik) << "copy " << i;
    }
  }
}

TEST(DosyaKopyala, AMissingSourceOrAFolderThatIsNotThereAnswersFalse) {
  test::TGeciciKlasor k;
  EXPECT_FALSE(DosyaKopyala(test::U8(k / u"yok.txt"), test::U8(k / u"kopya.txt")));
  test::Yaz(k / u"var.txt", "x");
  EXPECT_FALSE(DosyaKopyala(test::U8(k / u"var.txt"), test::U8(k / u"klasor-yok/kopya.txt")));
}

}  // namespace
