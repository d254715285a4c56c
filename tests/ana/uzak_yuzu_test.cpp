// The shell's face for the remote engine's print and upload: the names and
// type lists it gives the system's dialogs, and what comes back.
#include "ana/uzak_yuzu.h"

#include <gtest/gtest.h>

#include "ana/menu.h"
#include "ortak/ortak.h"
#include "zemin/bellek/arac/dosya_penceresi_sim.h"
#include "zemin/arac/kontrol.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;

// Each forbidden or control character becomes one blank, then blanks and dots are stripped from
// both ends. The path row turns into ".. .. windows x" and ends as "windows x". A title with
// nothing left gets the name sayfa, and a long one is cut to 100 characters before the extension
// is added.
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

// The named types form one joined pattern, followed by the pattern for all files, which is there
// even when nothing was recognised. Repeats are dropped: image/png and .png give *.png once, while
// image/jpeg gives two patterns. An extension keeps the case it was written in.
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
  // The simulated dialogs keep their requests and answers outside the test, so they are reset at
  // both ends.
  b::DosyaPenceresiSifirla();
  b::BilinenKlasorAta(TBilinenKlasor::Belgeler, u"/ev/belgeler");
  TForm f(nullptr);
  TUzakYuzu yuz(&f);
  std::vector<std::u16string> yanit;
  // The hand reads yanit by reference, so assigning to yanit sets the answer of the next dialog.
  // Empty, as here at first, it stands for cancelling.
  b::DosyaPenceresiEli([&](const b::TDosyaIstegi&) { return yanit; });

  EXPECT_EQ(yuz.PdfYeriSor(u"Rapor"), u"") << "cancelled";
  yanit = {u"/ev/belgeler/baska"};
  EXPECT_EQ(yuz.PdfYeriSor(u"Rapor"), u"/ev/belgeler/baska.pdf");
  // This refers to the latest recorded request, so it is checked before the next dialog adds
  // another.
  const b::TDosyaIstegi& k = b::DosyaIstekleri().back();
  EXPECT_TRUE(k.Kaydet);
  EXPECT_EQ(test::U8(k.Klasor), "/ev/belgeler/");
  EXPECT_EQ(test::U8(k.Ad), "Rapor.pdf");
  EXPECT_EQ(test::U8(k.Suzgecler.at(0).Desen), "*.pdf");

  yanit = {u"/a", u"/b"};
  EXPECT_EQ(yuz.YuklenecekleriSor(true, u".txt"), yanit);
  EXPECT_TRUE(b::DosyaIstekleri().back().Coklu);
  // The hand still answers with two paths; only the first is taken when one file was asked for.
  EXPECT_EQ(yuz.YuklenecekleriSor(false, u""), std::vector<std::u16string>{u"/a"}) << "one for a single input";
  EXPECT_FALSE(b::DosyaIstekleri().back().Coklu);
  yanit.clear();
  EXPECT_TRUE(yuz.YuklenecekleriSor(false, u"").empty());
  yuz.DosyaGoster(u"/ev/belgeler/baska.pdf");
  EXPECT_EQ(b::AcilanDosyalar(), std::vector<std::u16string>{u"/ev/belgeler/baska.pdf"});
  b::DosyaPenceresiSifirla();
}

TEST(UzakYuzuPencereleri, TheDownloadsSubmenuFollowsPrintAndHoldsTheLastTenNewestFirst) {
  b::DosyaPenceresiSifirla();
  TForm f(nullptr);
  TUzakYuzu yuz(&f);
  TMenuOgesi ana;
  int eski = 0;
  // Set before MenuyeEkle, which installs its own pop-up work on the same menu and has to keep
  // this handler running.
  ana.OnPopup = [&] { ++eski; };
  // Inside this loop b is a caption and hides the namespace alias of the same name.
  for (const char16_t* b : {u"Sayfada bul...", u"Yazdir...", u"-"}) MenuOgesiEkle(ana, b, nullptr);
  yuz.MenuyeEkle(ana);
  ASSERT_EQ(ana.Ogeler.size(), 4u);
  // The submenu goes in at index 2, between the print entry and the separator that was there
  // before.
  TMenuOgesi& alt = *ana.Ogeler[2];
  EXPECT_EQ(test::U8(alt.Baslik), "Indirilenler");
  ASSERT_EQ(alt.Ogeler.size(), 1u);
  EXPECT_FALSE(alt.Ogeler[0]->Etkin) << "nothing yet";

  // Twelve downloads are two more than the list holds, so d0 and d1 drop out. Reporting d5 again
  // moves it from its place between d6 and d4 to the top, and the length stays at ten.
  for (int i = 0; i < 12; ++i) yuz.IndirmeBitti(u"/indir/d" + test::U16(std::to_string(i)) + u".txt");
  yuz.IndirmeBitti(u"/indir/d5.txt");  // again: to the top, once
  // The entries are read only after the pop-up handler has run, as they would be when a user opens
  // the menu.
  ana.OnPopup();
  EXPECT_EQ(eski, 1) << "the menu's own pop-up work still runs";
  std::vector<std::string> adlar;
  for (const auto& o : alt.Ogeler) adlar.push_back(test::U8(o->Baslik));
  EXPECT_EQ(adlar, (std::vector<std::string>{"d5.txt", "d11.txt", "d10.txt", "d9.txt", "d8.txt", "d7.txt",
                                             "d6.txt", "d4.txt", "d3.txt", "d2.txt"}));
  ASSERT_EQ(alt.Ogeler[0]->Ogeler.size(), 2u);
  // Each download has two entries of its own: the first opens the file, the second shows it in its
  // folder, which the simulation records with the word klasor in front.
  alt.Ogeler[0]->Ogeler[0]->OnClick();
  alt.Ogeler[0]->Ogeler[1]->OnClick();
  EXPECT_EQ(b::AcilanDosyalar(), (std::vector<std::u16string>{u"/indir/d5.txt", u"klasor /indir/d5.txt"}));
  b::DosyaPenceresiSifirla();
}

}  // namespace
