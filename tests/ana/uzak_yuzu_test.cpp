// The shell's face for the remote engine's print and upload: the names and
// type lists it gives the system's dialogs, and what comes back.
#include "ana/uzak_yuzu.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "zemin/bellek/dosya_penceresi_sim.h"
#include "zemin/kontrol.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;

TEST(UzakYuzuAdlari, APdfsNameComesFromTheTitleWithNothingWindowsForbids) {
  struct {
    std::u16string Baslik;
    std::string Ad;
  } vakalar[] = {
      {u"Rapor 2026", "Rapor 2026.pdf"},
      {u"a<b>c:d\"e/f\\g|h?i*j", "a b c d e f g h i j.pdf"},
      {u"..\\..\\windows\\x", "windows x.pdf"},
      {u"  . gizli .  ", "gizli.pdf"},
      {u"sat\u0131r\n\tiki", "sat\u0131r  iki.pdf"},
      {u"", "sayfa.pdf"},
      {u"...", "sayfa.pdf"},
      {std::u16string(300, u'x'), std::string(100, 'x') + ".pdf"},
  };
  for (const auto& v : vakalar) EXPECT_EQ(test::U8(PdfAdi(v.Baslik)), v.Ad) << test::U8(v.Baslik);
}

TEST(UzakYuzuAdlari, AnAcceptListBecomesTheOpenDialogsTypes) {
  struct {
    std::u16string Kabul;
    std::vector<std::string> Suzgecler;
  } vakalar[] = {
      {u"", {"*.*"}},
      {u".pdf, .TXT", {"*.pdf;*.TXT", "*.*"}},
      {u"image/png,image/jpeg,.png", {"*.png;*.jpg;*.jpeg", "*.*"}},
      {u"application/x-bilinmez, .*, .a;b", {"*.*"}},  // nothing it can name, nothing unsafe as a pattern
      {u"IMAGE/*", {"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp;*.svg", "*.*"}},
  };
  for (const auto& v : vakalar) {
    std::vector<std::string> r;
    for (const auto& s : KabulSuzgecleri(v.Kabul)) r.push_back(test::U8(s.Desen));
    EXPECT_EQ(r, v.Suzgecler) << test::U8(v.Kabul);
  }
}

TEST(UzakYuzuPencereleri, PrintAsksInTheDocumentsFolderAndUploadAsksForOneOrSeveralFiles) {
  b::DosyaPenceresiSifirla();
  b::BilinenKlasorAta(TBilinenKlasor::Belgeler, u"/ev/belgeler");
  TForm f(nullptr);
  TUzakYuzu yuz(&f);
  std::vector<std::u16string> yanit;
  b::DosyaPenceresiEli([&](const b::TDosyaIstegi&) { return yanit; });

  EXPECT_EQ(yuz.PdfYeriSor(u"Rapor"), u"") << "cancelled";
  yanit = {u"/ev/belgeler/baska"};
  EXPECT_EQ(yuz.PdfYeriSor(u"Rapor"), u"/ev/belgeler/baska.pdf");
  const b::TDosyaIstegi& k = b::DosyaIstekleri().back();
  EXPECT_TRUE(k.Kaydet);
  EXPECT_EQ(test::U8(k.Klasor), "/ev/belgeler/");
  EXPECT_EQ(test::U8(k.Ad), "Rapor.pdf");
  EXPECT_EQ(test::U8(k.Suzgecler.at(0).Desen), "*.pdf");

  yanit = {u"/a", u"/b"};
  EXPECT_EQ(yuz.YuklenecekleriSor(true, u".txt"), yanit);
  EXPECT_TRUE(b::DosyaIstekleri().back().Coklu);
  EXPECT_EQ(yuz.YuklenecekleriSor(false, u""), std::vector<std::u16string>{u"/a"}) << "one for a single input";
  EXPECT_FALSE(b::DosyaIstekleri().back().Coklu);
  yanit.clear();
  EXPECT_TRUE(yuz.YuklenecekleriSor(false, u"").empty());
  yuz.DosyaGoster(u"/ev/belgeler/baska.pdf");
  EXPECT_EQ(b::AcilanDosyalar(), std::vector<std::u16string>{u"/ev/belgeler/baska.pdf"});
  b::DosyaPenceresiSifirla();
}

}  // namespace
