#include "gunluk/gunluk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>

#include "zemin/bellek/bellek.h"
#endif

namespace fs = std::filesystem;
using test::U16;
using test::U8;

namespace {

const std::regex kDamga(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}  )");

// The log of this test program, emptied before and after each case.
class Gunluk : public testing::Test {
 protected:
  void SetUp() override { zemin::DosyaSil(GunlukYolu()); }
  void TearDown() override { zemin::DosyaSil(GunlukYolu()); }
  std::string Icerik() { return test::Oku(GunlukYolu()); }
};

TEST_F(Gunluk, LivesBesideTheProgramFile) {
  EXPECT_EQ(GunlukYolu(), zemin::DosyaKlasoru(test::BuProgram()) + u"ormalin_gunluk.txt");
}

TEST_F(Gunluk, EntryIsStampTwoBlanksTextCrLfInUtf8WithoutBom) {
  GunlukYaz(u"Application.Initialize tamam");
  GunlukYaz(u"");
  GunlukYaz(u"iki\r\nsatir");
  GunlukYaz(u"\u00c7ok g\u00fczel \u20ac \U0001F600");
  std::string s = Icerik();
  ASSERT_GE(s.size(), 3u);
  EXPECT_NE(s.substr(0, 3), "\xEF\xBB\xBF");
  auto satirlar = test::Satirlar(s);
  ASSERT_EQ(satirlar.size(), 5u);
  for (size_t i : {0, 1, 2, 4}) EXPECT_TRUE(std::regex_search(satirlar[i], kDamga)) << satirlar[i];
  EXPECT_EQ(satirlar[0].substr(25), "Application.Initialize tamam");
  EXPECT_EQ(satirlar[1].size(), 25u) << "an empty text leaves the stamp and two blanks";
  EXPECT_EQ(satirlar[2].substr(25), "iki");
  EXPECT_EQ(satirlar[3], "satir");
  EXPECT_EQ(satirlar[4].substr(25), "\xC3\x87ok g\xC3\xBCzel \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
}

#ifndef _WIN32
TEST_F(Gunluk, StampUsesLocalTimeWithTheUsersSeparator) {
  zemin::bellek::ZamanAta(zemin::TYerelZaman{2024, 3, 5, 14, 7, 9, 42});
  GunlukYaz(u"Application.Initialize tamam");
  zemin::bellek::ZamanAyiraciAta(u'.');
  GunlukYaz(u"x");
  zemin::bellek::ZamanAyiraciAta(u':');
  zemin::bellek::ZamanAta(std::nullopt);
  EXPECT_EQ(Icerik(),
            "2024-03-05 14:07:09.042  Application.Initialize tamam\r\n"
            "2024-03-05 14.07.09.042  x\r\n");
}
#endif

TEST_F(Gunluk, FileOfExactlyTheLimitIsAppendedToOneByteMoreIsEmptied) {
  test::Yaz(GunlukYolu(), std::string(262144, 'a'));
  GunlukYaz(u"sonra");
  EXPECT_EQ(zemin::DosyaBoyutu(GunlukYolu()), 262144 + 25 + 5 + 2);

  test::Yaz(GunlukYolu(), std::string(262145, 'a'));
  GunlukYaz(u"yeni");
  auto satirlar = test::Satirlar(Icerik());
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(satirlar[0].substr(25), "yeni");
}

// Every entry a writer process makes: "yazici W sira K" and padding, so that torn
// or overlapping writes cannot pass for whole entries.
std::string Kayit(int w, int k) {
  return "yazici " + std::to_string(w) + " sira " + std::to_string(k) + " " + std::string(24, char('a' + w));
}

TEST_COCUK(yazici) {
  int w = std::stoi(p.at(0)), n = std::stoi(p.at(1));
  for (int k = 0; k < n; ++k) GunlukYaz(U16(Kayit(w, k)));
  return 0;
}

// Copies of this program in a folder of their own, each running child mode AMod
// with its writer number and AAdet, all at once; they share one log there.
struct TYazicilar {
  TYazicilar(const char16_t* AMod, int AYazici, int AAdet) {
    std::u16string kopya = Klasor / zemin::DosyaAdi(test::BuProgram());
    fs::copy_file(fs::path(test::BuProgram()), fs::path(kopya));
    std::vector<std::vector<std::u16string>> pars;
    for (int w = 0; w < AYazici; ++w) pars.push_back({u"--cocuk", AMod, zemin::Sayi(w), zemin::Sayi(AAdet)});
    Kodlar = test::HepsiniCalistir(kopya, pars);
  }
  std::vector<std::string> Satirlar() const {
    return test::Satirlar(test::Oku(Klasor / u"ormalin_gunluk.txt"));
  }
  test::TGeciciKlasor Klasor;
  std::vector<int> Kodlar;
};

TEST_F(Gunluk, ConcurrentProcessesNeverOverwriteEachOthersEntries) {
  const int yazicilar = 6, adet = 400;
  TYazicilar y(u"yazici", yazicilar, adet);
  for (int kod : y.Kodlar) ASSERT_EQ(kod, 0);

  auto satirlar = y.Satirlar();
  std::set<std::string> gorulen;
  for (const auto& s : satirlar) {
    ASSERT_TRUE(std::regex_search(s, kDamga)) << s;
    std::string metin = s.substr(25);
    if (metin.rfind("yazici ", 0) != 0) continue;  // the module's own lines
    EXPECT_TRUE(gorulen.insert(metin).second) << "twice: " << metin;
  }
  for (int w = 0; w < yazicilar; ++w)
    for (int i = 0; i < adet; ++i) EXPECT_TRUE(gorulen.count(Kayit(w, i))) << "lost: " << Kayit(w, i);
}

// Writers at the size limit: each entry about 105 bytes, so that 4 x 10,000 fill
// the log at most 16 times. The exit code is how often this writer emptied it
// (known on the headless backend only).
TEST_COCUK(doldurucu) {
  int w = std::stoi(p.at(0)), n = std::stoi(p.at(1));
  for (int k = 0; k < n; ++k) GunlukYaz(U16(Kayit(w, k) + std::string(40, '.')));
#ifdef _WIN32
  return 0;
#else
  return static_cast<int>(std::min<size_t>(zemin::bellek::GunlukBosaltilan(), 255));
#endif
}

TEST_F(Gunluk, WritersAtTheLimitEmptyTheLogOnlyWhenItIsFull) {
  const int yazicilar = 4, adet = 10000;
  TYazicilar y(u"doldurucu", yazicilar, adet);
  int bosaltma = 0;
  for (int kod : y.Kodlar) bosaltma += kod;

  // What is left is what came after the last emptying: whole entries, each writer's
  // a run that ends with its last one, with nothing missing in between.
  auto satirlar = y.Satirlar();
  std::map<int, int> son;  // writer -> last number seen
  size_t toplam = 0;
  for (const auto& s : satirlar) {
    std::smatch m;
    if (!std::regex_match(s, m, std::regex(R"(.{25}yazici (\d) sira (\d+) [a-z]{24}\.{40})"))) continue;
    int w = std::stoi(m[1]), i = std::stoi(m[2]);
    if (son.count(w)) {
      EXPECT_EQ(i, son[w] + 1) << "writer " << w << " lost entries";
    }
    son[w] = i;
    toplam += s.size() + 2;
  }
  for (const auto& [w, i] : son) EXPECT_EQ(i, adet - 1) << "writer " << w;
  EXPECT_LE(toplam, size_t(GunlukSiniri) + 200);
#ifndef _WIN32
  // Each emptying needs more than the limit written since the one before.
  size_t yazilan = 0;
  for (int w = 0; w < yazicilar; ++w)
    for (int i = 0; i < adet; ++i) yazilan += 25 + Kayit(w, i).size() + 40 + 2;
  EXPECT_LE(bosaltma, int(yazilan / GunlukSiniri)) << yazilan << " bytes written";
  EXPECT_GE(bosaltma, int(yazilan / (GunlukSiniri + 200)) - 1);
#endif
}

TEST_COCUK(yazamayan) {
  GunlukYaz(u"kaybolur");
  GunlukIstisna(u"program", std::make_exception_ptr(zemin::Exception(u"x")));
  return 7;
}

TEST_F(Gunluk, UnwritableFolderLeavesNoFileAndEveryCallReturns) {
  // A folder standing where the log file would be: nothing can be created there,
  // whoever runs the test (root included).
  test::TGeciciKlasor k;
  std::u16string kopya = k / zemin::DosyaAdi(test::BuProgram());
  fs::copy_file(fs::path(test::BuProgram()), fs::path(kopya));
  fs::create_directory(fs::path(k / u"ormalin_gunluk.txt"));
  EXPECT_EQ(test::Calistir(kopya, {u"--cocuk", u"yazamayan"}), 7);
  EXPECT_TRUE(zemin::KlasorVarMi(k / u"ormalin_gunluk.txt"));
  EXPECT_TRUE(fs::is_empty(fs::path(k / u"ormalin_gunluk.txt")));
}

// --- Exception lines ----------------------------------------------------------------

[[gnu::noinline]] void Firlat() { throw zemin::Exception(u"olmadi"); }

std::string Son() {
  auto s = test::Satirlar(test::Oku(GunlukYolu()));
  return s.empty() ? "" : s.back().substr(25);
}

TEST_F(Gunluk, ExceptionLineNamesPlaceClassMessageAndModuleOffset) {
  try {
    Firlat();
  } catch (...) {
    GunlukIstisna(u"program");
  }
  std::string program = U8(zemin::DosyaAdi(test::BuProgram()));
  std::smatch m;
  std::string son = Son();
  ASSERT_TRUE(std::regex_match(
      son, m, std::regex(R"(ISTISNA @program: Exception - olmadi @([0-9A-F]{16}) modul=(.*)\+([0-9A-F]+))")))
      << son;
  EXPECT_EQ(m[2].str(), program);
  EXPECT_NE(m[3].str()[0], '0') << "offset has no leading zeros";
}

TEST_F(Gunluk, ComErrorAddsHrAndOtherObjectsGiveTheirClass) {
  try {
    throw zemin::EOleSysError(u"Bilinmeyen ad", int32_t(0x80020006));
  } catch (...) {
    GunlukIstisna(u"IEMotor.Git");
  }
  EXPECT_TRUE(std::regex_match(
      Son(),
      std::regex(
          R"(ISTISNA @IEMotor.Git: EOleSysError - Bilinmeyen ad @[0-9A-F]{16} modul=.*\+[0-9A-F]+ hr=80020006)")))
      << Son();
  // Other objects: their class, a message where they carry one, and where they
  // were thrown from, in this program.
  const std::string konum =
      R"( @[0-9A-F]{16} modul=)" +
      std::regex_replace(U8(zemin::DosyaAdi(test::BuProgram())), std::regex(R"([.+])"), R"(\$&)") +
      R"(\+[0-9A-F]+)";
  try {
    throw 42;
  } catch (...) {
    GunlukIstisna(u"uygulama");
  }
  EXPECT_TRUE(std::regex_match(Son(), std::regex("ISTISNA @uygulama: int" + konum))) << Son();
  try {
    throw std::runtime_error("bozuk");
  } catch (...) {
    GunlukIstisna(u"uygulama");
  }
  EXPECT_TRUE(std::regex_match(Son(), std::regex("ISTISNA @uygulama: std::runtime_error - bozuk" + konum)))
      << Son();
}

TEST(IstisnaKonumu, AddressOutsideModulesAndOutsideMemory) {
#ifdef _WIN32
  void* bolge = VirtualAlloc(nullptr, 65536, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
  // Between two inaccessible neighbours of its own, so that the kernel cannot merge
  // it with an adjacent anonymous mapping that happens to have the same protection.
  auto* cevre = static_cast<char*>(mmap(nullptr, 3 * 65536, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(cevre, MAP_FAILED);
  void* bolge = cevre + 65536;
  ASSERT_EQ(mprotect(bolge, 65536, PROT_READ | PROT_WRITE), 0);
#endif
  ASSERT_NE(bolge, nullptr);
  auto* adres = static_cast<char*>(bolge) + 0x1234;
  zemin::Exception uretilmis(u"x", adres);
  EXPECT_EQ(U8(IstisnaKonumu(&uretilmis)),
            U8(u" @" + zemin::Hex(reinterpret_cast<uintptr_t>(adres), 16) + u" modul=+1234"));
#ifdef _WIN32
  VirtualFree(bolge, 0, MEM_RELEASE);
#else
  munmap(cevre, 3 * 65536);
#endif
  zemin::Exception bosta(u"x", reinterpret_cast<void*>(uintptr_t(0x10)));
  EXPECT_EQ(U8(IstisnaKonumu(&bosta)), " @0000000000000010");
  zemin::Exception adressiz(u"x", nullptr);
  EXPECT_EQ(IstisnaKonumu(&adressiz), u"");
}

}  // namespace
