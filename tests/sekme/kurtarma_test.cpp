#include "sekme/kurtarma.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "gunluk/gunluk.h"
#include "ortam.h"
#include "veri/engel.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using test::Durum;
using test::U16;
using test::U8;

const std::string kSon = std::string(KurtarmaSonu) + "\r\n";

struct Kurtarma : test::TSekmeOrtami {
  Kurtarma() { zemin::DosyaSil(GunlukYolu()); }
  ~Kurtarma() override { zemin::DosyaSil(GunlukYolu()); }

  test::TGeciciKlasor FKlasor;
  std::u16string FYol = FKlasor / u"oturum_kurtarma.txt";

  // Two islands, three tabs, the second active.
  static void Doldur(TSekmeYonetici& y) { Kur(y, "A1 B2* B3"); }

  // Runs the timer's steps one by one until a write has begun, at most AAdim of
  // them, then waits for it; gives how many steps it took (0: none began).
  static int YazanaDek(TKurtarma& k, int AAdim = TKurtarma::YazimAraligi) {
    for (int i = 1; i <= AAdim; ++i) {
      k.Denetle();
      if (k.Yaziyor()) {
        while (k.Yaziyor()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return i;
      }
    }
    return 0;
  }

  std::vector<std::string> Gunluk() const { return test::GunlukMetinleri(GunlukYolu()); }
  bool GunlukteVar(const std::string& ABas) const {
    for (const auto& s : Gunluk())
      if (s.rfind(ABas, 0) == 0) return true;
    return false;
  }
};

TEST_F(Kurtarma, IsTheSessionTextWrittenOnlyAfterAChangeAndAtMostEvery15Steps) {
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  ASSERT_TRUE(k.Etkin());
  EXPECT_EQ(YazanaDek(k), 1) << "the first step writes what there is";
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));

  zemin::DosyaSil(FYol);
  EXPECT_EQ(YazanaDek(k, 40), 0) << "nothing changed: nothing is written";
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));

  // Each kind of change counts: a title, an address, the list, the active tab, a
  // field set directly and reported.
  const std::vector<std::pair<const char*, std::function<void()>>> degisiklikler = {
      {"title", [&] { test::Motoru(y->Aktif())->BaslikBildir(u"Yeni baslik"); }},
      {"address", [&] { test::Motoru(y->Aktif())->AdresBildir(u"https://b.example/"); }},
      {"new tab", [&] { y->YeniSekme(nullptr, u"", false); }},
      {"active tab", [&] { y->Sonraki(false); }},
      {"island name",
       [&] {
         y->Adalar().front()->Ad = u"Yeni";
         y->Degisti();
       }},
  };
  bool ilk = true;
  for (const auto& [ad, degistir] : degisiklikler) {
    SCOPED_TRACE(ad);
    degistir();
    // After a quiet while at the next step; right after a write, 15 steps after it began.
    EXPECT_EQ(YazanaDek(k, 40), ilk ? 1 : TKurtarma::YazimAraligi);
    EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
    ilk = false;
  }
  // A loading state is not in the file.
  test::Motoru(y->Aktif())->YuklemeBildir(true);
  EXPECT_EQ(YazanaDek(k, 40), 0);
}

TEST_F(Kurtarma, TheTimerMayStandStillWhileNothingIsLeftAndTheSecondsItStoodStillCount) {
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  uint64_t saat = 1'000'000;
  k.Saat = [&] { return saat; };
  // One step of a running timer: a second later. Gives Denetle's answer.
  auto adim = [&] {
    saat += TKurtarma::DenetimMs;
    return k.Denetle();
  };
  auto yazana = [&](int AAdim) {
    for (int i = 1; i <= AAdim; ++i) {
      adim();
      if (k.Yaziyor()) {
        while (k.Yaziyor()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return i;
      }
    }
    return 0;
  };
  ASSERT_EQ(yazana(1), 1);
  EXPECT_FALSE(adim()) << "written and nothing changed: nothing left, the timer may stop";
  EXPECT_FALSE(adim());

  // A change 5 s after the write began, the timer standing still since: written
  // once 15 s have passed since that write began, not 15 steps after the change.
  saat += 3 * TKurtarma::DenetimMs;
  test::Motoru(y->Aktif())->BaslikBildir(u"Bes saniye sonra");
  EXPECT_TRUE(adim()) << "a change waits to be written";
  EXPECT_EQ(yazana(40), TKurtarma::YazimAraligi - 6);
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
  EXPECT_FALSE(adim());

  // A change a minute later is written at the timer's first step.
  saat += 60 * TKurtarma::DenetimMs;
  y->YeniSekme(nullptr, u"", false);
  EXPECT_EQ(yazana(40), 1);
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
  EXPECT_FALSE(adim());
}

TEST_F(Kurtarma, AfterARunThatDidNotCloseTheNextStartRestoresLazilyAndSaysSo) {
  {
    auto y = Yonetici();
    Doldur(*y);
    TKurtarma k(*y, FKlasor.Yol());
    ASSERT_EQ(YazanaDek(k), 1);
  }  // gone without Bitir, as in a crash
  ASSERT_TRUE(zemin::DosyaVarMi(FYol));
  Ayarlar.OturumHatirla = false;
  Yapilan = 0;  // restored all the same: nothing the user had is lost
  auto y = Yonetici();
  TKurtarma k(*y, FKlasor.Yol());
  EXPECT_EQ(k.Yukle(true), 3);
  EXPECT_EQ(Durum(*y), "A1 B2* B3");
  EXPECT_EQ(Yapilan, 1) << "only the active tab gets its engine and loads";
  EXPECT_TRUE(GunlukteVar("oturum: beklenmedik kapanistan sonra geri yuklendi (3 sekme)"));
  EXPECT_TRUE(zemin::DosyaVarMi(FYol)) << "kept until a newer one replaces it";

  k.Bitir();
  EXPECT_FALSE(zemin::DosyaVarMi(FYol)) << "a clean close removes it";
  EXPECT_EQ(YazanaDek(k, 40), 0) << "and nothing is written after";
  auto y2 = Yonetici();
  TKurtarma k2(*y2, FKlasor.Yol());
  EXPECT_EQ(k2.Yukle(true), -1);
  EXPECT_TRUE(y2->Sekmeler().empty());
}

TEST_F(Kurtarma, ABadFileIsSetAsideOneKeptAndTheStartGoesOn) {
  const std::string iyi = [&] {
    auto y = Yonetici();
    Doldur(*y);
    return y->OturumMetni() + kSon;
  }();
  struct TDurum {
    const char* Ad;
    std::string Icerik;
    const char* Neden;  // empty: a good file
  };
  std::string uzun(50u << 20, 'x');
  // A later version's file: extra fields in every record, and a record of a new kind.
  std::string yeni;
  for (const std::string& satir : test::Satirlar(iyi)) {
    if (satir == KurtarmaSonu) yeni += "pencere\t1\t0\t0\r\n";
    const bool kayit = satir.rfind("ada\t", 0) == 0 || satir.rfind("sekme\t", 0) == 0;
    yeni += satir + (kayit ? "\tek alan\r\n" : "\r\n");
  }
  const std::vector<TDurum> durumlar = {
      {"empty", "", "bos"},
      {"only a byte-order mark", "\xEF\xBB\xBF", "bos"},
      {"cut in the middle of a line", iyi.substr(0, iyi.size() - kSon.size() - 9), "yarim"},
      {"50 MB of one line", uzun, "oturum dosyasi degil"},
      {"islands only", iyi.substr(0, iyi.find("sekme\t")) + kSon, "sekme yok"},
      {"a newer version with extra fields", yeni, ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    zemin::DosyaSil(GunlukYolu());
    zemin::DosyaSil(FYol + u".bozuk");
    test::Yaz(FYol + u".bozuk", "an older one");
    test::Yaz(FYol, d.Icerik);
    auto y = Yonetici();
    TKurtarma k(*y, FKlasor.Yol());
    if (*d.Neden) {
      EXPECT_EQ(k.Yukle(true), -1);
      EXPECT_TRUE(y->Sekmeler().empty() && y->Adalar().empty()) << "nothing of it is restored";
      EXPECT_FALSE(zemin::DosyaVarMi(FYol));
      EXPECT_TRUE(test::Oku(FYol + u".bozuk") == d.Icerik) << "kept for a look, in place of the older one";
      EXPECT_TRUE(GunlukteVar(std::string("oturum: kurtarma dosyasi bozuk (") + d.Neden +
                              "), oturum_kurtarma.txt.bozuk olarak ayrildi"));
    } else {
      EXPECT_EQ(k.Yukle(true), 3);
      EXPECT_EQ(Durum(*y), "A1 B2* B3");
      EXPECT_EQ(test::Oku(FYol + u".bozuk"), "an older one");
    }
  }
}

TEST_F(Kurtarma, AFolderInItsPlaceIsLeftAloneAndSaidOnce) {
  ASSERT_TRUE(zemin::KlasorleriOlustur(FYol));
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  EXPECT_EQ(k.Yukle(true), -1);
  EXPECT_TRUE(GunlukteVar("oturum: kurtarma dosyasinin yerinde bir klasor var"));
  EXPECT_EQ(YazanaDek(k), 1);
  y->Degisti();
  EXPECT_EQ(YazanaDek(k, 40), TKurtarma::YazimAraligi);
  k.Denetle();
  EXPECT_TRUE(zemin::KlasorVarMi(FYol));
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
  size_t n = 0;
  for (const auto& s : Gunluk()) n += s.rfind("oturum: kurtarma dosyasi yazilamadi", 0) == 0;
  EXPECT_EQ(n, 1u) << "one line for a run of failures";
}

TEST_F(Kurtarma, AWriteThatCannotReplaceTheFileKeepsThePreviousOneWhole) {
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  ASSERT_EQ(YazanaDek(k), 1);
  const std::string once = test::Oku(FYol);
  {
    test::TYerineKoyEngeli engel(FYol);  // held by another program, or a disk that refuses
    ASSERT_TRUE(engel.Kuruldu());
    y->YeniSekme(nullptr, u"https://c.example/", false);
    EXPECT_EQ(YazanaDek(k, 40), TKurtarma::YazimAraligi);
    k.Denetle();
    EXPECT_EQ(test::Oku(FYol), once);
    EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
    EXPECT_TRUE(GunlukteVar("oturum: kurtarma dosyasi yazilamadi"));
  }
  // Tried again while it has not been written; one step was spent above.
  EXPECT_EQ(YazanaDek(k, 40), TKurtarma::YazimAraligi - 1);
  k.Denetle();
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
  EXPECT_TRUE(GunlukteVar("oturum: kurtarma dosyasi yeniden yazilabiliyor"));
}

TEST_F(Kurtarma, AReadOnlyFileIsRestoredFromThenReplacedAndRemovedAsAnyOther) {
  {
    auto y = Yonetici();
    Doldur(*y);
    TKurtarma k(*y, FKlasor.Yol());
    ASSERT_EQ(YazanaDek(k), 1);
  }
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<const wchar_t*>(FYol.c_str()), FILE_ATTRIBUTE_READONLY));
#else
  ASSERT_EQ(::chmod(U8(FYol).c_str(), 0444), 0);
#endif
  auto y = Yonetici();
  TKurtarma k(*y, FKlasor.Yol());
  EXPECT_EQ(k.Yukle(true), 3);
  y->YeniSekme(nullptr, u"https://d.example/", false);
  EXPECT_EQ(YazanaDek(k), 1);
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon) << "a newer state replaces it";
  k.Bitir();
  EXPECT_FALSE(zemin::DosyaVarMi(FYol)) << "else the next start would restore an old state";
}

TEST_F(Kurtarma, ADataFolderRemovedWhileRunningIsMadeAgainAtTheNextWrite) {
  std::u16string klasor = FKlasor / u"veri/";
  ASSERT_TRUE(zemin::KlasorleriOlustur(klasor));
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, klasor);
  ASSERT_EQ(YazanaDek(k), 1);
  // On Windows the folder itself stays while the lock file in it is open; what
  // else was in it goes.
  test::KlasorSil(klasor);
  ASSERT_FALSE(zemin::DosyaVarMi(klasor + u"oturum_kurtarma.txt"));
  y->Degisti();
  EXPECT_EQ(YazanaDek(k, 40), TKurtarma::YazimAraligi);
  EXPECT_EQ(test::Oku(klasor + u"oturum_kurtarma.txt"), y->OturumMetni() + kSon);
}

TEST_F(Kurtarma, IsNeitherReadNorWrittenInKioskModeWithoutADataFolderOrBySecondBrowser) {
  auto y = Yonetici();
  Doldur(*y);
  {
    TKurtarma bos(*y, u"");
    EXPECT_FALSE(bos.Etkin());
    Ayarlar.Kiosk = true;
    TKurtarma kiosk(*y, FKlasor.Yol());
    EXPECT_FALSE(kiosk.Etkin());
    test::Yaz(FYol, "left by an earlier run");
    EXPECT_EQ(kiosk.Yukle(true), -1);
    EXPECT_EQ(YazanaDek(kiosk, 40), 0);
    kiosk.Bitir();
    EXPECT_EQ(test::Oku(FYol), "left by an earlier run");
    Ayarlar.Kiosk = false;
    zemin::DosyaSil(FYol);
  }

  // Two browsers on one data folder: the first keeps the file; the second, which
  // may hold an older state, neither restores from it nor writes it nor removes it.
  auto ilk = std::make_unique<TKurtarma>(*y, FKlasor.Yol());
  ASSERT_TRUE(ilk->Etkin());
  ASSERT_EQ(YazanaDek(*ilk), 1);
  auto y2 = Yonetici();
  Kur(*y2, "C9*");
  {
    TKurtarma ikinci(*y2, FKlasor.Yol());
    EXPECT_FALSE(ikinci.Etkin());
    EXPECT_TRUE(GunlukteVar("oturum: veri klasorunu baska bir Ormalin kullaniyor"));
    EXPECT_EQ(ikinci.Yukle(true), -1);
    EXPECT_EQ(YazanaDek(ikinci, 40), 0);
    ikinci.Bitir();
  }
  EXPECT_EQ(test::Oku(FYol), y->OturumMetni() + kSon);
  ilk->Bitir();
  EXPECT_FALSE(zemin::DosyaVarMi(FYol));
  ilk.reset();
  // The lock goes with its holder: the next start is a first browser again.
  TKurtarma sonraki(*y2, FKlasor.Yol());
  EXPECT_TRUE(sonraki.Etkin());
}

#ifndef _WIN32
// A full disk, as the system reports it: the temporary file is the device that
// always answers "no space left".
TEST_F(Kurtarma, AFullDiskKeepsThePreviousFileAndLeavesNoTemporaryOne) {
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  ASSERT_EQ(YazanaDek(k), 1);
  const std::string once = test::Oku(FYol);
  ASSERT_EQ(::symlink("/dev/full", U8(FYol + u".gecici").c_str()), 0);
  y->YeniSekme(nullptr, u"https://e.example/", false);
  EXPECT_EQ(YazanaDek(k, 40), TKurtarma::YazimAraligi);
  k.Denetle();
  EXPECT_EQ(test::Oku(FYol), once);
  struct stat st;
  EXPECT_NE(::lstat(U8(FYol + u".gecici").c_str(), &st), 0) << "the failed temporary file is removed";
  EXPECT_TRUE(GunlukteVar("oturum: kurtarma dosyasi yazilamadi"));
}

// Many kills at random moments of a writer that writes without pause: after each,
// the file is the previous whole text or the new one, never a part, and the next
// write leaves no temporary file.
TEST_F(Kurtarma, AKillAtAnyMomentOfTheWriteLeavesAWholeFile) {
  std::mt19937 r(21);
  int olduruldu = 0;
  for (int tur = 0; tur < 60; ++tur) {
    SCOPED_TRACE(tur);
    pid_t p = ::fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
      auto y = Yonetici();
      Doldur(*y);
      for (int i = 0; i < 300; ++i) y->YeniSekme(nullptr, u"https://ornek.example/" + zemin::Sayi(i), false);
      TKurtarma k(*y, FKlasor.Yol());
      for (uint64_t i = 0;; ++i) {
        y->Sekmeler().back()->Baslik = u"baslik " + zemin::Sayi(int64_t(i));
        y->Degisti();
        k.Denetle();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + r() % 40000));
    ::kill(p, SIGKILL);
    int durum = 0;
    ::waitpid(p, &durum, 0);
    olduruldu += WIFSIGNALED(durum);
    if (!zemin::DosyaVarMi(FYol)) continue;  // killed before its first write
    const std::string icerik = test::Oku(FYol);
    ASSERT_GE(icerik.size(), kSon.size());
    EXPECT_EQ(icerik.substr(icerik.size() - kSon.size()), kSon);
    auto y = Yonetici();
    TKurtarma k(*y, FKlasor.Yol());
    EXPECT_EQ(k.Yukle(false), 303);
  }
  EXPECT_EQ(olduruldu, 60);
  auto y = Yonetici();
  Doldur(*y);
  TKurtarma k(*y, FKlasor.Yol());
  ASSERT_EQ(YazanaDek(k), 1);
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".bozuk"));
}
#endif

}  // namespace
