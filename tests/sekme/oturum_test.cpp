#include <gtest/gtest.h>

#include <limits>

#include "ortam.h"
#include "veri/engel.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

using test::Durum;
using test::Motoru;
using test::U16;
using test::U8;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kBaslik =
    "# Ormalin oturum - ada<TAB>id<TAB>ad<TAB>renk<TAB>acik | sekme<TAB>adaId<TAB>adres<TAB>baslik<TAB>sabit"
    "<TAB>aktif";

// The state text with the islands: "A1 A2* | A#1r0 B#2r3-c" (id, colour, "-" when
// closed, "c" for a container).
std::string Dokum(const TSekmeYonetici& y) {
  std::string r = Durum(y);
  r += r.empty() ? "|" : " |";
  for (const auto& a : y.Adalar())
    r += " " + U8(a->Ad) + "#" + std::to_string(a->Id) + "r" + std::to_string(a->RenkIdx) +
         (a->Acik ? "" : "-") + (a->AyriCerez ? "c" : "");
  return r;
}

struct Oturum : test::TSekmeOrtami {
  test::TGeciciKlasor FKlasor;
  std::u16string FYol = FKlasor / u"oturum.txt";

  // A session file from lines written with "\n" between them.
  void DosyaYaz(const std::string& ASatirlar) {
    std::string s = kBom;
    for (char c : ASatirlar) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::Yaz(FYol, s + "\r\n");
  }
};

TEST_F(Oturum, IsWrittenAsTheHeaderThenTheIslandsThenTheTabsInListOrder) {
  auto y = Yonetici(FYol);
  TAda* genel = y->YeniAda(u"Genel", 0);
  TAda* is = y->YeniAda(u"Is", 3);
  is->Acik = false;
  y->AyriCerezAta(is, true);
  TSekme* a = y->YeniSekme(is, u"", false);
  a->Adres = u"https://a.example/";
  a->Baslik = u"A";
  TSekme* b = y->YeniSekme(genel, u"", false);
  b->Baslik = u"x\ty\r\nz";
  b->Sabit = true;
  y->AktifYap(b);
  y->OturumKaydet();
  EXPECT_EQ(test::Oku(FYol), kBom + kBaslik + "\r\n" +
                                 "ada\t1\tGenel\t0\t1\t0\r\n"
                                 "ada\t2\tIs\t3\t0\t1\r\n"
                                 "sekme\t2\thttps://a.example/\tA\t0\t0\r\n"
                                 "sekme\t1\t\tx y  z\t1\t1\r\n");
  EXPECT_FALSE(zemin::DosyaVarMi(FYol + u".gecici"));
}

TEST_F(Oturum, SurvivesARestartWithAwkwardTitlesAndNames) {
  struct TSekmeVerisi {
    std::u16string Ada, Adres, Baslik;
    bool Sabit;
  };
  const std::vector<std::u16string> adalar = {u"Genel", u"", u"# ada", u"\u0130\u015f\tyeri", u"\"tirnak"};
  const std::vector<TSekmeVerisi> sekmeler = {
      {u"Genel", u"https://a.example/?q=1&b=%20", u"\"Tirnakla basliyor", false},
      {u"# ada", u"https://b.example/", u"#yorum degil", true},
      {u"", u"", u"", false},
      {u"\u0130\u015f\tyeri", u"https://c.example/", u"\u00c7ay \u65e5\u672c \U0001F600", false},
      {u"Genel", u"about:blank", u"   ", false},
      {u"\"tirnak", u"https://d.example/", u"sekme\t1\tx\r\nsatir\rson\n", true},
  };
  auto tabsiz = [](std::u16string s) {
    for (auto& c : s)
      if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
  };
  // What a tab shows of itself, with the line breaks and TABs a file cannot hold as spaces.
  auto dokum = [&](const TSekmeYonetici& y) {
    std::string r;
    for (const auto& a : y.Adalar())
      r += "[" + U8(a->Ad) + " " + std::to_string(a->Id) + (a->AyriCerez ? " ayri" : "") + "]";
    for (const auto& s : y.Sekmeler())
      r += "\n" + U8(s->Ada->Ad) + "|" + U8(s->Adres) + "|" + U8(s->Baslik) + "|" + (s->Sabit ? "p" : "") +
           (s.get() == y.Aktif() ? "*" : "");
    return r;
  };

  std::string beklenen;
  {
    auto y = Yonetici(FYol);
    for (const auto& a : adalar) y->YeniAda(a, -1);
    for (const auto& v : sekmeler) {
      TAda* ada = nullptr;
      for (const auto& a : y->Adalar())
        if (a->Ad == v.Ada) ada = a.get();
      TSekme* s = y->YeniSekme(ada, u"", false);
      s->Adres = v.Adres;
      s->Baslik = v.Baslik;
      s->Sabit = v.Sabit;
    }
    y->AyriCerezAta(y->Adalar()[3].get(), true);
    y->AktifYap(y->Sekmeler()[3].get());
    y->OturumKaydet();
    for (const auto& a : y->Adalar()) a->Ad = tabsiz(a->Ad);
    for (const auto& s : y->Sekmeler()) s->Baslik = tabsiz(s->Baslik);
    beklenen = dokum(*y);
  }

  auto y = Yonetici(FYol);
  EXPECT_TRUE(y->OturumYukle(true));
  EXPECT_EQ(dokum(*y), beklenen);
  ASSERT_EQ(y->Sekmeler().size(), sekmeler.size());
  EXPECT_EQ(y->Sekmeler()[3]->Baslik, u"\u00c7ay \u65e5\u672c \U0001F600");
  EXPECT_EQ(y->Sekmeler()[5]->Baslik, u"sekme 1 x  satir son ");
  EXPECT_EQ(y->Adalar()[3]->Ad, u"\u0130\u015f yeri");
  // Saved again unchanged, the file is the same.
  std::string ilk = test::Oku(FYol);
  y->OturumKaydet();
  EXPECT_EQ(test::Oku(FYol), ilk);
}

TEST_F(Oturum, ReadsRecordsByTheirRules) {
  struct {
    const char* Dosya;
    bool AktifYukle;
    bool Sonuc;
    const char* Beklenen;
    const char* Olaylar;
  } durumlar[] = {
      // Each restore is one change: one list event, at its end.
      {"ada\t1\tA\t0\t1\nsekme\t1\tx\tX\t0\t0\nsekme\t1\ty\tY\t0\t1", true, true, "Ax Ay* | A#1r0",
       "liste aktif:y degisti:y"},
      // Without activation every tab stays hidden and pending; only the list event comes.
      {"ada\t1\tA\t0\t1\nsekme\t1\tx\tX\t0\t1", false, true, "Ax | A#1r0", "liste"},
      // An island id no island has: the first island; with no islands, a new "Genel".
      {"ada\t1\tA\t0\t1\nada\t2\tB\t0\t1\nsekme\t7\tx\t\t0\t0", true, true, "Ax* | A#1r0 B#2r0",
       "liste aktif:x degisti:x"},
      {"sekme\t1\tx\t\t0\t0", true, true, "Genelx* | Genel#1r0", "liste aktif:x degisti:x"},
      // Two islands with one id: the first of them.
      {"ada\t4\tA\t0\t1\nada\t4\tB\t0\t1\nsekme\t4\tx\t\t0\t0", false, true, "Ax | A#4r0 B#4r0", "liste"},
      // The later of two tabs marked active.
      {"sekme\t1\tx\t\t0\t1\nsekme\t1\ty\t\t0\t1\nsekme\t1\tz\t\t0\t0", true, true,
       "Genelx Genely* Genelz | Genel#1r0", "liste aktif:y degisti:y"},
      // No tab marked: the first tab.
      {"sekme\t1\tx\t\t0\t0\nsekme\t1\ty\t\t0\t0", true, true, "Genelx* Genely | Genel#1r0",
       "liste aktif:x degisti:x"},
      // Colours: a negative one is chosen by position, a field that is no number gives 0;
      // an id that is no number keeps the one given; open only for exactly "1".
      {"ada\t1\tA\t5\t1\nada\t2\tB\t-1\t0\nada\tx\tC\tq\t2\nada\t8\tD\t11\t1 ", false, false,
       "| A#1r5 B#2r1- C#3r0- D#8r11-", "liste"},
      // A container only for exactly "1" in the sixth field; a record of five fields (a
      // file of an earlier version) is none.
      {"ada\t1\tA\t0\t1\t1\nada\t2\tB\t0\t1\nada\t3\tC\t0\t1\t2\nada\t4\tD\t0\t0\t1\tsonra",
       false, false, "| A#1r0c B#2r0 C#3r0 D#4r0-c", "liste"},
      // Comments, blanks, unknown kinds and short records; "#" counts in the first column only.
      {"# yorum\n"
       "   \n"
       "\t\n"
       " # ada\t9\tX\t0\t1\n"
       "Ada\t9\tX\t0\t1\n"
       "ada\t9\tX\t0\n"
       "sekme\t1\tx\t\t0\n"
       "SEKME\t1\tx\t\t0\t1\n"
       "ada\t9\tX\t0\t1\t\tfazla",
       true, false, "| X#9r0", "liste"},
      // Pinned only for "1", active candidate only for "1".
      {"sekme\t1\tx\t\t2\t2\nsekme\t1\ty\t\t1\t1 \nsekme\t1\tz\t\t1\t0", true, true,
       "Genelx* Genelyp Genelzp | Genel#1r0", "liste aktif:x degisti:x"},
      // Islands alone restore but give False; the caller opens the first tab.
      {"ada\t3\tA\t2\t0", true, false, "| A#3r2-", "liste"},
      // A file of one blank line restores nothing.
      {"", true, false, "|", "liste"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.Dosya);
    DosyaYaz(d.Dosya);
    auto y = Yonetici(FYol);
    test::TKayitci k(*y);
    EXPECT_EQ(y->OturumYukle(d.AktifYukle), d.Sonuc);
    EXPECT_EQ(Dokum(*y), d.Beklenen);
    EXPECT_EQ(k.ToString(), d.Olaylar);
    if (!d.AktifYukle) {
      EXPECT_EQ(Gorunenler(*y), "");
    }
  }
}

// The file is read as bytes, each field decoded on its own: what comes back is what
// decoding the whole lines first gives (the recovery's reading), undecodable bytes
// and all.
TEST_F(Oturum, FieldsDecodeAsTheirWholeLinesWould) {
  DosyaYaz(
      "ada\t1\t\xC3\tZ\t1\n"                                    // a cut sequence right before a TAB
      "\xC2\xA0\n"                                                // a no-break space alone: no blank line
      "\xEF\xBB\xBFsekme\t1\tbom\t\t0\t0\n"                       // a byte-order mark inside: no record
      "sekme\t1\thttps://x.example/\xE2\x82\t\xF0\x9F\x98\x80 ba\xFFs\t0\t1\n"
      "sekme\t\xEF\xBC\x91\thttps://y.example/\xC3\xA7\t\x80\t1\t0");  // a full-width digit is no id
  auto y = Yonetici(FYol);
  ASSERT_TRUE(y->OturumYukle(false));
  TMetinListesi satirlar;
  SatirlariOku(FYol, satirlar);
  auto z = Yonetici(FYol);
  ASSERT_TRUE(z->OturumYukle(satirlar, false));
  ASSERT_EQ(y->Sekmeler().size(), 2u);
  EXPECT_EQ(y->Adalar().front()->Ad, u"\uFFFD");
  EXPECT_EQ(y->Sekmeler()[0]->Adres, u"https://x.example/\uFFFD");
  EXPECT_EQ(y->Sekmeler()[0]->Baslik, u"\U0001F600 ba\uFFFDs");
  EXPECT_EQ(y->Sekmeler()[1]->Adres, u"https://y.example/\u00E7");
  EXPECT_EQ(y->Sekmeler()[1]->Baslik, u"\uFFFD");
  EXPECT_EQ(Dokum(*y), Dokum(*z));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(y->Sekmeler()[i]->Adres, z->Sekmeler()[i]->Adres);
    EXPECT_EQ(y->Sekmeler()[i]->Baslik, z->Sekmeler()[i]->Baslik);
  }
  EXPECT_EQ(y->OturumMetni(), z->OturumMetni());
}

TEST_F(Oturum, RestoredTabsWaitWithoutAnEngineAndOnlyTheActiveOneLoads) {
  DosyaYaz(
      "ada\t1\tA\t0\t1\n"
      "sekme\t1\thttps://a.example/\tA sayfasi\t0\t0\n"
      "sekme\t1\thttps://b.example/\tB sayfasi\t0\t1\n"
      "sekme\t1\t\tBos\t0\t0\n"
      "sekme\t1\t\t\t0\t0");
  auto y = Yonetici(FYol);
  ASSERT_TRUE(y->OturumYukle(true));
  const auto& s = y->Sekmeler();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(Yapilan, 1) << "only the active tab asks for an engine";
  EXPECT_FALSE(s[0]->Motor);
  EXPECT_EQ(s[0]->Kap, nullptr) << "nor a panel";
  EXPECT_EQ(Sayfa.Controls().size(), 1u) << "the page area holds the active tab's panel alone";
  ASSERT_TRUE(s[1]->Motor);
  EXPECT_EQ(Motoru(s[1].get())->Gitmeler(), "Git https://b.example/");
  EXPECT_TRUE(s[0]->Bekleyen);
  EXPECT_FALSE(s[1]->Bekleyen);
  EXPECT_FALSE(s[2]->Bekleyen) << "nothing to load";
  EXPECT_EQ(s[0]->GorunenBaslik(), u"A sayfasi");
  EXPECT_FALSE(s[0]->Yukleniyor);

  // First shown: the panel is made in the page area, the engine is made, placed in the
  // panel with its handlers, and sent to the waiting address.
  test::TKayitci k(*y);
  y->AktifYap(s[0].get());
  EXPECT_EQ(Yapilan, 2);
  ASSERT_TRUE(s[0]->Motor);
  EXPECT_EQ(s[0]->Kap->Parent(), &Sayfa);
  EXPECT_EQ(Gorunenler(*y), "https://a.example/");
  EXPECT_EQ(Motoru(s[0].get())->Ebeveyn, s[0]->Kap);
  EXPECT_EQ(Motoru(s[0].get())->Gitmeler(), "Git https://a.example/");
  EXPECT_FALSE(s[0]->Bekleyen);
  EXPECT_EQ(s[0]->MotorNotu, u"motor: Cift");
  EXPECT_EQ(k.ToString(), "liste aktif:https://a.example/ degisti:https://a.example/");
  Motoru(s[0].get())->BaslikBildir(u"A yeni");
  EXPECT_EQ(s[0]->Baslik, u"A yeni") << "the handlers are the tab's";
  // Shown again: the same engine, nothing loaded twice.
  TMotorRef ilk = s[0]->Motor;
  y->AktifYap(s[1].get());
  y->AktifYap(s[0].get());
  EXPECT_EQ(s[0]->Motor.get(), ilk.get());
  EXPECT_EQ(Motoru(s[0].get())->Gitmeler(), "Git https://a.example/");
  // A tab with no address shows its stored title, or "Yeni sekme", and loads nothing.
  y->AktifYap(s[2].get());
  y->AktifYap(s[3].get());
  EXPECT_EQ(Yapilan, 4);
  EXPECT_EQ(Motoru(s[2].get())->Gitmeler(), "");
  EXPECT_EQ(Motoru(s[3].get())->Gitmeler(), "");
  EXPECT_EQ(s[2]->GorunenBaslik(), u"Bos");
  EXPECT_EQ(s[3]->GorunenBaslik(), u"Yeni sekme");
}

TEST_F(Oturum, AWaitingTabSentSomewhereGetsItsEngineFirst) {
  DosyaYaz("sekme\t1\thttps://a.example/\t\t0\t0");
  auto y = Yonetici(FYol);
  ASSERT_TRUE(y->OturumYukle(false));
  TSekme* s = y->Sekmeler()[0].get();
  ASSERT_FALSE(s->Motor);
  s->Git(u"https://b.example/");
  ASSERT_TRUE(s->Motor);
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://b.example/");
  EXPECT_EQ(s->Adres, u"https://b.example/");
  // Without an engine to be had, it stays where it was.
  MotorYok = true;
  DosyaYaz("sekme\t1\thttps://a.example/\t\t0\t0");
  auto z = Yonetici(FYol);
  ASSERT_TRUE(z->OturumYukle(false));
  TSekme* t = z->Sekmeler()[0].get();
  t->Git(u"https://b.example/");
  EXPECT_FALSE(t->Motor);
  EXPECT_EQ(t->Adres, u"https://a.example/");
  EXPECT_EQ(t->MotorNotu, u"KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.");
}

TEST_F(Oturum, ARestoreIsOneListChangeSeenWithEveryIslandAndTab) {
  DosyaYaz(
      "ada\t1\tA\t0\t1\nada\t2\tB\t0\t1\n"
      "sekme\t1\tx\t\t0\t0\nsekme\t2\ty\t\t0\t1\nsekme\t9\tz\t\t0\t0");
  for (bool aktifYukle : {true, false}) {
    SCOPED_TRACE(aktifYukle);
    auto y = Yonetici(FYol);
    test::TKayitci k(*y);
    k.Anlik = true;
    ASSERT_TRUE(y->OturumYukle(aktifYukle));
    EXPECT_EQ(k.ToString(), aktifYukle ? "liste{Ax By* Az} aktif:y degisti:y" : "liste{Ax By Az}");
    // Later changes are reported one by one again.
    k.Temizle();
    k.Anlik = false;
    y->YeniAda(u"C", -1);
    y->YeniSekme(nullptr, u"", false);
    EXPECT_EQ(k.ToString(), "liste liste");
  }
}

TEST_F(Oturum, WithoutActivationNothingShowsNoActiveEventFiresAndNoEngineIsMade) {
  DosyaYaz("sekme\t1\thttps://a.example/\t\t0\t1\nsekme\t1\thttps://b.example/\t\t0\t0");
  auto y = Yonetici(FYol);
  test::TKayitci k(*y);
  ASSERT_TRUE(y->OturumYukle(false));
  EXPECT_EQ(y->Aktif(), nullptr);
  EXPECT_EQ(Gorunenler(*y), "");
  EXPECT_EQ(k.ToString().find("aktif"), std::string::npos) << k.ToString();
  EXPECT_EQ(Yapilan, 0);
  for (const auto& s : y->Sekmeler()) {
    EXPECT_TRUE(s->Bekleyen);
    EXPECT_FALSE(s->Motor);
  }
}

TEST_F(Oturum, ARestoredAddressThePolicyNowRefusesDropsItsRecord) {
  Ayarlar.Izinli = {u"izinli.example"};
  DosyaYaz(
      "sekme\t1\thttps://izinli.example/1\t\t0\t0\n"
      "sekme\t1\thttps://baska.example/\t\t0\t1\n"
      "sekme\t1\t\tbos\t0\t0\n"
      "sekme\t1\thttps://izinli.example/2\t\t0\t0");
  auto y = Yonetici(FYol);
  test::TKayitci k(*y);
  EXPECT_TRUE(y->OturumYukle(true));
  // The active one was dropped: the first tab becomes active instead. No message is shown.
  EXPECT_EQ(Durum(*y), "Genelhttps://izinli.example/1* Genel_ Genelhttps://izinli.example/2");
  EXPECT_EQ(k.ToString().find("durum"), std::string::npos) << k.ToString();

  // Every record refused: nothing restored.
  DosyaYaz("sekme\t1\thttps://baska.example/\t\t0\t1");
  auto z = Yonetici(FYol);
  EXPECT_FALSE(z->OturumYukle(true));
  EXPECT_EQ(Dokum(*z), "| Genel#1r0") << "the island for the record was made before the address was tested";
}

TEST_F(Oturum, RestoredIdsRaiseTheNextIslandId) {
  struct {
    const char* Dosya;
    int32_t Sonraki;
  } durumlar[] = {
      {"ada\t5\tA\t0\t1\nada\t9\tB\t0\t1", 10},
      // B was given 10 before its stored id replaced it: 10 is not given out again.
      {"ada\t9\tA\t0\t1\nada\t5\tB\t0\t1", 11},
      {"ada\t-4\tA\t0\t1", 2},  // a lower id keeps the count YeniAda reached
      {"ada\tx\tA\t0\t1\nada\ty\tB\t0\t1", 3},
      {"ada\t99999999999\tA\t0\t1", 2},  // out of range: no number
      // The largest id steps over to the most negative one, without overflowing.
      {"ada\t2147483647\tA\t0\t1", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.Dosya);
    DosyaYaz(d.Dosya);
    auto y = Yonetici(FYol);
    y->OturumYukle(false);
    TAda* yeni = y->YeniAda(u"yeni", -1);
    EXPECT_EQ(yeni->Id, d.Sonraki);
    EXPECT_EQ(y->AdaBul(yeni->Id), yeni) << "the new id is its own";
  }
}

TEST_F(Oturum, KioskModeOrSessionKeepingOffLeaveTheFileAlone) {
  DosyaYaz("sekme\t1\thttps://a.example/\t\t0\t1");
  const std::string onceki = test::Oku(FYol);
  for (int hal = 0; hal < 2; ++hal) {
    Ayarlar.Kiosk = hal == 0;
    Ayarlar.OturumHatirla = hal == 0;  // each switch alone
    auto y = Yonetici(FYol);
    test::TKayitci k(*y);
    EXPECT_FALSE(y->OturumYukle(true));
    EXPECT_EQ(Dokum(*y), "|");
    EXPECT_EQ(k.ToString(), "");
    y->YeniSekme(nullptr, u"https://b.example/", true);
    y->OturumKaydet();
    EXPECT_EQ(test::Oku(FYol), onceki) << hal;
  }
  // No data folder: nothing is read or written.
  Ayarlar.Kiosk = false;
  Ayarlar.OturumHatirla = true;
  auto y = Yonetici(u"");
  EXPECT_FALSE(y->OturumYukle(true));
  y->YeniSekme(nullptr, u"https://b.example/", true);
  y->OturumKaydet();
  EXPECT_EQ(test::Oku(FYol), onceki);
}

TEST_F(Oturum, AFailedSaveKeepsThePreviousSession) {
  {
    auto y = Yonetici(FYol);
    y->YeniSekme(nullptr, u"https://eski.example/", true);
    y->OturumKaydet();
  }
  {
    auto y = Yonetici(FYol);
    y->YeniSekme(nullptr, u"https://yeni.example/", true);
    test::TYerineKoyEngeli engel(FYol);
    ASSERT_TRUE(engel.Kuruldu());
    y->OturumKaydet();
  }
  auto y = Yonetici(FYol);
  EXPECT_TRUE(y->OturumYukle(true));
  EXPECT_EQ(Durum(*y), "Genelhttps://eski.example/*");
}

TEST_F(Oturum, LivesInTheDataFolder) {
  TSekmeYonetici y(&Sayfa, &Ayarlar);
  std::u16string klasor = VeriKlasoru();
  EXPECT_EQ(y.OturumYolu(), klasor.empty() ? u"" : klasor + u"oturum.txt");
}

}  // namespace
