// Choosing the data folder. The choice is made once per process and depends on the
// program's own folder, so each case runs a copy of this test program from a
// folder of its own, as a child process with the environment the case needs.
// Folders are made unusable by putting a file where the folder must go (the tests
// may run as root, for whom permissions stop nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "veri/gecmis.h"
#include "veri/veri.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

namespace {

namespace fs = std::filesystem;
using test::U16;
using test::U8;

// p[0]: where to write both answers; p[1] (optional): a path whose state is turned
// over between the two calls (a file is removed, a folder becomes a file).
TEST_COCUK(veri_klasoru) {
  std::u16string ilk = VeriKlasoru();
  if (p.size() > 1) {
    fs::path yol(U16(p[1]));
    std::error_code e;
    if (fs::is_regular_file(yol, e)) {
      fs::remove(yol, e);
    } else {
      fs::remove_all(yol, e);
      test::Yaz(U16(p[1]), "engel");
    }
  }
  std::u16string ikinci = VeriKlasoru();
  // The stores follow the choice.
  {
    TYerImleri y;
    y.Ekle(u"Ornek", u"https://ornek.com/", u"");
    TGecmis g;
    for (int i = 0; i < 21; ++i) g.Ekle(u"t", u"https://ornek.com/" + zemin::Sayi(i));
  }
  test::Yaz(U16(p[0]), U8(ilk) + "\n" + U8(ikinci) + "\n");
  return 0;
}

// Sets an environment variable for the children started while it lives.
class TOrtamDegiskeni {
 public:
  TOrtamDegiskeni(const std::u16string& AAd, const std::optional<std::u16string>& ADeger) : FAd(AAd) {
    bool var = false;
    std::u16string eski = zemin::OrtamDegiskeni(AAd, &var);
    if (var) FEski = eski;
    Ata(ADeger);
  }
  ~TOrtamDegiskeni() { Ata(FEski); }

 private:
  void Ata(const std::optional<std::u16string>& d) {
#ifdef _WIN32
    SetEnvironmentVariableW(reinterpret_cast<const wchar_t*>(FAd.c_str()),
                            d ? reinterpret_cast<const wchar_t*>(d->c_str()) : nullptr);
#else
    if (d)
      setenv(U8(FAd).c_str(), U8(*d).c_str(), 1);
    else
      unsetenv(U8(FAd).c_str());
#endif
  }
  std::u16string FAd;
  std::optional<std::u16string> FEski;
};

class VeriKlasoruSecimi : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path(FProgramKlasoru));
    FProgram = FProgramKlasoru + zemin::DosyaAdi(test::BuProgram());
    fs::copy_file(fs::path(test::BuProgram()), fs::path(FProgram));
  }

  // Both answers of a child run with "APPDATA" as given.
  std::vector<std::string> Sec(const std::optional<std::u16string>& AAppData,
                               const std::u16string& ACevir = u"") {
    TOrtamDegiskeni ortam(u"APPDATA", AAppData);
    std::u16string sonuc = FKok / u"sonuc.txt";
    zemin::DosyaSil(sonuc);
    std::vector<std::u16string> p = {u"--cocuk", u"veri_klasoru", sonuc};
    if (!ACevir.empty()) p.push_back(ACevir);
    EXPECT_EQ(test::Calistir(FProgram, p), 0);
    std::vector<std::string> r;
    std::string s = test::Oku(sonuc);
    for (size_t i = 0, j; (j = s.find('\n', i)) != std::string::npos; i = j + 1)
      r.push_back(s.substr(i, j - i));
    zemin::DosyaSil(sonuc);
    return r;
  }

  // Files of that name anywhere below the temporary root.
  std::vector<std::string> Bul(std::initializer_list<const char*> AAdlar) {
    std::vector<std::string> r;
    for (auto& g : fs::recursive_directory_iterator(fs::path(FKok.Yol())))
      for (const char* ad : AAdlar)
        if (g.path().filename() == ad) r.push_back(g.path().string());
    return r;
  }

  std::string K(const std::u16string& s) { return U8(s); }

  test::TGeciciKlasor FKok;
  std::u16string FProgramKlasoru = FKok / u"program" + zemin::PathDelim;
  std::u16string FProgram;
  const char16_t D = zemin::PathDelim;
};

TEST_F(VeriKlasoruSecimi, WritableProgramFolderWinsEvenWithAppDataSet) {
  fs::create_directories(fs::path(FKok / u"ad"));
  std::string beklenen = K(FProgramKlasoru + u"veri" + D);
  EXPECT_EQ(Sec(FKok / u"ad"), (std::vector<std::string>{beklenen, beklenen}));
  EXPECT_TRUE(zemin::DosyaVarMi(FProgramKlasoru + u"veri" + D + u"yerimleri.txt"));
  EXPECT_TRUE(zemin::DosyaVarMi(FProgramKlasoru + u"veri" + D + u"gecmis.txt"));
  EXPECT_FALSE(fs::exists(fs::path(FKok / u"ad" + D + u"Ormalin")));
  EXPECT_TRUE(Bul({".yazma_denemesi"}).empty());
}

TEST_F(VeriKlasoruSecimi, ChoiceIsKeptWhenTheFolderBecomesUnusableLater) {
  std::string beklenen = K(FProgramKlasoru + u"veri" + D);
  EXPECT_EQ(Sec(std::nullopt, FProgramKlasoru + u"veri"), (std::vector<std::string>{beklenen, beklenen}));
}

TEST_F(VeriKlasoruSecimi, UnusableProgramFolderFallsBackToAppDataCreatingBothFolders) {
  test::Yaz(FProgramKlasoru + u"veri", "bu bir dosya");
  for (const std::u16string& ek : {std::u16string(), std::u16string(1, D)}) {
    std::u16string appdata = FKok / (u"kullanici" + zemin::Sayi(ek.size())) + D + u"Roaming";
    std::string beklenen = K(appdata + D + u"Ormalin" + D);
    EXPECT_EQ(Sec(appdata + ek), (std::vector<std::string>{beklenen, beklenen}))
        << "APPDATA=" << K(appdata + ek);
    EXPECT_TRUE(zemin::KlasorVarMi(appdata));
    EXPECT_TRUE(zemin::DosyaVarMi(appdata + D + u"Ormalin" + D + u"gecmis.txt"));
  }
  EXPECT_EQ(test::Oku(FProgramKlasoru + u"veri"), "bu bir dosya");
  EXPECT_TRUE(Bul({".yazma_denemesi"}).empty());
}

TEST_F(VeriKlasoruSecimi, NeitherUsableGivesEmptyOnEveryCallAndWritesNoStore) {
  test::Yaz(FProgramKlasoru + u"veri", "bu bir dosya");
  test::Yaz(FKok / u"dosya", "appdata bunun altinda");
  // The program folder becomes usable after the first call: the empty answer stays.
  EXPECT_EQ(Sec(FKok / u"dosya" + D + u"Roaming", FProgramKlasoru + u"veri"),
            (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(fs::exists(fs::path(FProgramKlasoru + u"veri")));
  test::Yaz(FProgramKlasoru + u"veri", "bu bir dosya");
  EXPECT_EQ(Sec(std::nullopt), (std::vector<std::string>{"", ""}));
#ifndef _WIN32
  EXPECT_EQ(Sec(u""), (std::vector<std::string>{"", ""})) << "set but empty counts as unset";
#endif
  EXPECT_TRUE(Bul({"yerimleri.txt", "gecmis.txt", "oturum.txt", ".yazma_denemesi"}).empty());
}

TEST(YazilabilirMi, CreatesMissingFoldersAndLeavesNoProbe) {
  test::TGeciciKlasor k;
  const char16_t D = zemin::PathDelim;
  EXPECT_TRUE(YazilabilirMi(k.Yol()));
  std::u16string derin = k / u"a" + D + u"b" + D + u"c";
  EXPECT_TRUE(YazilabilirMi(derin));
  EXPECT_TRUE(zemin::KlasorVarMi(derin));
  // A probe left over from an earlier run is replaced and removed.
  test::Yaz(derin + D + u".yazma_denemesi", "eski");
  EXPECT_TRUE(YazilabilirMi(derin + D));
  EXPECT_FALSE(fs::exists(fs::path(derin + D + u".yazma_denemesi")));
  EXPECT_FALSE(fs::exists(fs::path(k / u".yazma_denemesi")));
}

TEST(YazilabilirMi, FalseForFilesPathsBelowFilesAndEmptyPath) {
  test::TGeciciKlasor k;
  const char16_t D = zemin::PathDelim;
  test::Yaz(k / u"dosya", "x");
  EXPECT_FALSE(YazilabilirMi(k / u"dosya"));
  EXPECT_FALSE(YazilabilirMi(k / u"dosya" + D + u"alt"));
  EXPECT_FALSE(YazilabilirMi(u""));
  // A folder in the probe's place: no file can be created there.
  fs::create_directories(fs::path(k / u"engelli" + D + u".yazma_denemesi"));
  EXPECT_FALSE(YazilabilirMi(k / u"engelli"));
  EXPECT_EQ(test::Oku(k / u"dosya"), "x");
}

}  // namespace
