/*
 * Drives the shell by keys, menu entries and the engine double's reports, then compares short
 * strings that describe its tabs, menus, status text and log. Kur() builds the shell from the
 * settings and session files then on disk, so a test writes its settings first. Kapat() followed
 * by Kur() plays a restart: what the first run wrote is what the second one reads. Outcomes are
 * read from recorded state, so a test often clears a field first to be sure that the next step is
 * what set it.
 */
#include "ana/kabuk.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ana/yuz.h"
#include "motor/kiosk.h"
#include "veri/gecmis.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/metin.h"
#ifndef _WIN32
#include "zemin/bellek/bellek.h"
#endif
#include "zemin/arac/uygulama.h"

namespace {

using namespace test;
using enum TKomutNo;

constexpr TKipler C = kpCtrl, S = kpShift, A = kpAlt;
constexpr char kEv[] = "https://www.zelva.com.tr/";

// The low byte is the key and the bits above it are the modifiers, printed in the order Ctrl,
// Shift, Alt. Letters, digits and F11 get a name, other keys their number: Ctrl with 107 gives "
// [Ctrl+#107]". A shortcut of 0 gives no label at all.
std::string Etiket(uint16_t k) {
  if (!k) return "";
  std::string r = " [";
  if (k & ksCtrl) r += "Ctrl+";
  if (k & ksShift) r += "Shift+";
  if (k & ksAlt) r += "Alt+";
  uint16_t t = k & 0xFF;
  if (t == 122) return r + "F11]";
  if ((t >= 'A' && t <= 'Z') || (t >= '0' && t <= '9')) return r + char(t) + "]";
  return r + "#" + std::to_string(t) + "]";
}

// A menu's entries: caption, shortcut label, " tN" for a tag, " >N" for a submenu of
// N entries, " (x)" checked, " (off)" disabled, " (hidden)".
std::string Menu(const TMenuOgesi& m) {
  // Prints one level only, so a submenu's own entries need a second call on it. A tag of 0 is left
  // out, which is why the first of several numbered entries looks untagged, as in "Bir | Ev t1".
  std::string r;
  for (const auto& o : m.Ogeler) {
    if (!r.empty()) r += " | ";
    r += U8(o->Baslik) + Etiket(o->Kisayol);
    if (o->Tag) r += " t" + std::to_string(o->Tag);
    if (!o->Ogeler.empty()) r += " >" + std::to_string(o->Ogeler.size());
    if (o->Isaretli) r += " (x)";
    if (!o->Etkin) r += " (off)";
    if (!o->Gorunur) r += " (hidden)";
  }
  return r;
}

// Looks among the direct entries only and returns the first with exactly this caption. A missing
// one is recorded as a failure, and the caller gets an empty static entry so that it can still
// dereference the result.
TMenuOgesi* Oge(TMenuOgesi& m, const std::string& ABaslik) {
  for (const auto& o : m.Ogeler)
    if (U8(o->Baslik) == ABaslik) return o.get();
  ADD_FAILURE() << "no entry " << ABaslik << " in " << Menu(m);
  static TMenuOgesi bos;
  return &bos;
}
void Tikla(TMenuOgesi& m, const std::string& ABaslik) {
  // The handler is copied out before it runs, so it stays whole even if the click rebuilds the
  // menu that held it.
  auto olay = Oge(m, ABaslik)->OnClick;
  ASSERT_TRUE(olay) << ABaslik;
  olay();
}

class Kabuk : public TKabukOrtami {
 protected:
  std::string Adalar() {
    std::string r;
    for (const auto& a : M().Adalar()) r += (r.empty() ? "" : " ") + U8(a->Ad);
    return r;
  }
  // Returns an empty string both when the tab has no engine and when the engine was not called
  // yet, so a comparison fails instead of dereferencing null.
  std::string SonCagri(TSekme* s = nullptr) {
    auto* m = Motor(s);
    return m && !m->Cagrilar.empty() ? U8(m->Cagrilar.back()) : "";
  }
};

// --- Construction and the first tabs -------------------------------------------------

TEST_F(Kabuk, FirstStartOpensOneTabOnTheHomePageWithEveryConstructionLine) {
  Kur();
  // In these strings the tabs stand in order with a blank between them, "*" follows the active one
  // and "_" stands for a tab without an address.
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*");
  EXPECT_EQ(SonCagri(), std::string("Git ") + kEv);
  EXPECT_EQ(
      GunlukMetinleri(GunlukYolu()),
      (std::vector<std::string>{
          "ayarlar okundu; veri klasoru=" + U8(VeriKlasoru()) + " yazi tipi=Deneme Yazi", "arayuz kuruldu",
          "menuler kuruldu", "motor secimi: motor: Cift", "TAnaForm.Create tamam; sekme=1"}));
  EXPECT_EQ(Y.Kurulanlar, "arayuz kancalar ");
  EXPECT_EQ(Y.Bagli, &M());
  EXPECT_EQ(U8(Y.Durum), "  Ormalin " ORMALIN_SURUM "   |   motor: Cift");
  EXPECT_EQ(U8(Y.Baslik), "Yeni sekme - Ormalin");
  EXPECT_EQ(U8(Y.Adres), kEv);

  ASSERT_TRUE(Y.Acik);
  Kapat();
  EXPECT_FALSE(Y.Acik) << "the window leaves the screen as the close is taken";
  EXPECT_TRUE(zemin::DosyaVarMi(IniYolu())) << "the settings are written on close";
  EXPECT_NE(Oku(VeriKlasoru() + u"oturum.txt").find(kEv), std::string::npos);
}

TEST_F(Kabuk, AfterARunThatDidNotCloseTheRecoveryFileComesBackOnceEvenWithSessionsOff) {
  // With sessions switched off the recovery file is the only thing that can bring tabs back, so
  // what the second start shows must come from it.
  IniYaz("[ormalin]\r\noturum_hatirla=0\r\n");
  Kur();
  K->TusIsle('T', C);
  K->AdreseGit(u"iki.test");
  const std::u16string yol = VeriKlasoru() + u"oturum_kurtarma.txt";
  // Waits for the second address and not just for the file, which may first be written while only
  // the home tab is known.
  ASSERT_TRUE(Pompala([&] { return Oku(yol).find("iki.test") != std::string::npos; }))
      << "the timer writes it while the window runs";
  // Kept before the close, because a clean close deletes the file. Writing it back afterwards
  // gives the next start the same file that a crashed run leaves.
  const std::string kalan = Oku(yol);
  Kapat();
  EXPECT_FALSE(zemin::DosyaVarMi(yol)) << "a clean close removes it";
  EXPECT_FALSE(zemin::DosyaVarMi(VeriKlasoru() + u"oturum.txt"));

  Yaz(yol, kalan);  // as a run that died would have left it
  zemin::DosyaSil(GunlukYolu());
  Kur();
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " https://iki.test*");
  EXPECT_EQ(Mesaj(), "Beklenmedik kapanistan sonra 2 sekme geri yuklendi.");
  const auto gunluk = GunlukMetinleri(GunlukYolu());
  EXPECT_NE(
      std::find(gunluk.begin(), gunluk.end(), "oturum: beklenmedik kapanistan sonra geri yuklendi (2 sekme)"),
      gunluk.end());
  Kapat();
  Kur();
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*") << "then as the setting says";
}

TEST_F(Kabuk, AnIslandDeletedWithItsTabsComesBackWithTheReopenKey) {
  Kur();
  Y.Cevaplar = {u"Is"};
  ASSERT_TRUE(K->TusIsle('G', C | S));
  K->AdreseGit(u"is.test");
  TAda* is = M().Adalar().back().get();
  // A null tab with an island opens the island's menu, and the entries then act on that island.
  // The pointer is not used again once the delete entry has run.
  K->SagTik(nullptr, is, 0, 0);
  Tikla(K->FAdaMenu, "Adayi sekmeleriyle sil");
  EXPECT_EQ(Adalar(), "Genel");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*");
  // One press brings back the island together with its tab, as a single step. The second press
  // therefore finds nothing more to reopen.
  ASSERT_TRUE(K->TusIsle('T', C | S));
  EXPECT_EQ(Adalar(), "Genel Is");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " https://is.test*");
  ASSERT_TRUE(K->TusIsle('T', C | S));
  EXPECT_EQ(Mesaj(), "Geri acilacak sekme yok.");
}

TEST_F(Kabuk, ARestartBringsBackTheIslandsTheTabsAndTheActiveTab) {
  Kur();
  Y.Cevaplar = {u"Is"};
  ASSERT_TRUE(K->TusIsle('G', C | S));
  K->AdreseGit(u"is.test");
  K->TusIsle('T', C);
  K->AdreseGit(u"https://iki.test/");
  // The first tab is made active on purpose: had the newest stayed active, a restart that just
  // picked the last tab would pass too.
  K->TusIsle('1', C);
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "* https://is.test https://iki.test/");
  Kapat();

  Kur();
  EXPECT_EQ(Adalar(), "Genel Is");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "* https://is.test https://iki.test/");
  EXPECT_EQ(M().Sekmeler()[2]->Ada->Ad, u"Is");
  EXPECT_TRUE(M().Sekmeler()[1]->Bekleyen) << "background tabs wait until they are shown";
  EXPECT_EQ(GunlukMetinleri(GunlukYolu()).back(), "TAnaForm.Create tamam; sekme=3");
}

TEST_F(Kabuk, ARestoredBackgroundTabGetsItsEngineWhenFirstShownAndTheSidebarIsBuiltOnce) {
  Kur();
  TAda* is = M().YeniAda(u"Is", -1);
  // The last argument opens the tab in the background, so the home tab is still the active one
  // when the session is written.
  for (const char16_t* a : {u"https://bir.test/", u"https://iki.test/", u"https://uc.test/"})
    M().YeniSekme(is, a, false);
  Kapat();

  // Zeroed between the close and the new start, so the count covers the restore alone.
  Y.Tazeleme = 0;
  Kur();
  EXPECT_EQ(Y.Tazeleme, 1) << "the sidebar's rows are built once for the whole restore";
  const auto& s = M().Sekmeler();
  ASSERT_EQ(s.size(), 4u);
  ASSERT_TRUE(s[0]->Motor) << "the active tab";
  for (size_t i = 1; i < s.size(); ++i) EXPECT_FALSE(s[i]->Motor) << i;

  // Moves from the home tab to the first waiting one, and this is the moment its engine is made.
  // The engine is put into the tab's own container before it is told to load, hence Yerlestir as
  // the first call and Git as the last.
  ASSERT_TRUE(K->TusIsle(9, C));  // Ctrl+Tab
  ASSERT_EQ(K->Aktif(), s[1].get());
  ASSERT_TRUE(s[1]->Motor);
  EXPECT_EQ(U8(Motor()->Cagrilar.front()), "Yerlestir");
  EXPECT_EQ(Motor()->Ebeveyn, s[1]->Kap);
  EXPECT_EQ(SonCagri(), "Git https://bir.test/");
  EXPECT_EQ(U8(Y.Durum), "  Ormalin " ORMALIN_SURUM "   |   motor: Cift");
  EXPECT_FALSE(s[2]->Motor) << "a tab never shown still waits";
  // Its engine's reports reach the window like any tab's.
  Motor()->BaslikBildir(u"Bir");
  EXPECT_EQ(U8(Y.Baslik), "Bir - Ormalin");
  // The session is written from the waiting tabs too.
  Kapat();
  // Two of these tabs never had an engine in this run, so their addresses must come from the tabs
  // themselves. The visited one is stored with the title its engine reported, after a TAB.
  std::string oturum = Oku(VeriKlasoru() + u"oturum.txt");
  for (const char* a : {"https://bir.test/\tBir", "https://iki.test/", "https://uc.test/"})
    EXPECT_NE(oturum.find(a), std::string::npos) << a;
}

TEST_F(Kabuk, TheCommandLineAddressIsTheFirstArgumentUnlessItIsASwitch) {
  using L = std::vector<std::u16string>;
  // Only the first argument counts. After a switch the second is not tried, so "-x ornek.com"
  // gives no address.
  EXPECT_EQ(KomutSatiriAdresi(L{u"ornek.com", u"ikinci.com"}), u"ornek.com");
  EXPECT_EQ(KomutSatiriAdresi(L{u"-x", u"ornek.com"}), u"");
  EXPECT_EQ(KomutSatiriAdresi(L{u"/x"}), u"");
  EXPECT_EQ(KomutSatiriAdresi(L{u""}), u"");
  EXPECT_EQ(KomutSatiriAdresi(L{}), u"");
}

// Guessed before the window is made, for the engine to load while it starts: either
// what the first tab then loads, or nothing.
TEST_F(Kabuk, TheFirstPagesAddressGuessedAtTheStartIsWhatTheFirstTabLoadsOrNothing) {
  // An empty Beklenen means that no guess is made. A local page is known by the end of its path,
  // in upper or lower case: "a.zip?b.html" is no page, while "Sayfa.HTM?x#y" is one and keeps its
  // query and fragment in the guess.
  struct TDurum {
    const char* Ad;
    std::string Ini;
    bool OncekiOturum;  // a run closed before, leaving its session (if the settings keep it)
    std::u16string KomutSatiri;
    std::string Beklenen;
  };
  const TDurum durumlar[] = {
      {"first start", "", false, u"", kEv},
      {"a local page on the command line", "", false, u"file:///C:/s/Sayfa.HTM?x#y", "file:///C:/s/Sayfa.HTM?x#y"},
      {"a local page over a session", "", true, u"file:///C:/s/a.html", "file:///C:/s/a.html"},
      {"a web address on the command line (may be a download)", "", false, u"ornek.org", ""},
      {"a local file that is no page", "", false, u"file:///C:/s/a.zip", ""},
      {"html only in the query", "", false, u"file:///C:/s/a.zip?b.html", ""},
      {"a session comes back", "", true, u"", ""},
      {"sessions off", "[ormalin]\r\noturum_hatirla=0\r\n", true, u"", kEv},
      {"kiosk", "[ormalin]\r\nkiosk=1\r\n", false, u"https://ornek.org/", ""},
      {"refused", "[ormalin]\r\nizinli=izinli.test\r\n", false, u"https://baska.test/", ""},
      {"another engine's", "[siteler]\r\nornek.org=ie\r\n", false, u"https://ornek.org/", ""},
  };
  for (const TDurum& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    Temizle();
    IniYaz(d.Ini);
    if (d.OncekiOturum) {
      Kur();
      Kapat();
    }
    // The guess is made from settings read afresh and before Kur(), with the session file of the
    // earlier run already on disk. Guessing after Kur() would test something else, as the shell
    // would have started by then.
    TAyarlar ayar;
    ayar.Oku();
    const std::u16string tahmin =
        IlkSayfaAdresi(ayar, d.KomutSatiri.empty() ? std::vector<std::u16string>{} : std::vector{d.KomutSatiri});
    EXPECT_EQ(U8(tahmin), d.Beklenen);
    Kur(d.KomutSatiri);
    // An empty guess promises nothing, so only a made one is held against what the first tab's
    // engine was really told to load.
    if (!tahmin.empty()) {
      ASSERT_TRUE(Motor());
      EXPECT_EQ(U8(Motor()->Cagrilar.back()), "Git " + U8(tahmin));
    }
    K.reset();
  }
}

TEST_F(Kabuk, ACommandLineAddressThatARestoredTabShowsMakesThatTabActive) {
  Kur();
  M().YeniSekme(nullptr, u"HTTPS://ORNEK.COM//", false);
  Kapat();

  Kur(u"https://ornek.com");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " HTTPS://ORNEK.COM//*");
  EXPECT_EQ(SonCagri(), "Git HTTPS://ORNEK.COM//") << "the pending address loads on activation";
  auto m = GunlukMetinleri(GunlukYolu());
  EXPECT_NE(std::find(m.begin(), m.end(), "komut satiri adresi: https://ornek.com"), m.end());
  EXPECT_EQ(m.back(), "TAnaForm.Create tamam; sekme=2");
}

TEST_F(Kabuk, ACommandLineAddressWithoutAMatchOpensANewTabThroughTheTypedRoute) {
  Kur(u"ornek.org");
  EXPECT_EQ(Sekmeler(), "https://ornek.org*") << "no home tab besides";
  EXPECT_EQ(U8(Y.Adres), "https://ornek.org");
}

TEST_F(Kabuk, ACommandLineAddressThePolicyRefusesLeavesTheTabEmptyAndSaysSo) {
  IniYaz("[ormalin]\r\nizinli=izinli.test\r\n");
  Kur(u"https://baska.test/");
  EXPECT_EQ(Sekmeler(), "_*");
  EXPECT_EQ(Mesaj(), "Politika: bu adrese izin yok - https://baska.test/")
      << "the construction's last status refresh keeps the message";
}

TEST_F(Kabuk, ARestoredSingleEmptyTabGoesToTheHomePage) {
  Kur();
  // Cleared directly on the tab, so the session file holds one tab with an empty address. The next
  // start must fill it with the home page instead of showing a blank tab.
  M().Aktif()->Adres.clear();
  Kapat();
  Kur();
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*");
  EXPECT_EQ(SonCagri(), std::string("Git ") + kEv);
}

TEST_F(Kabuk, WithSessionKeepingOffAStartHasOneHomeTab) {
  IniYaz("[ormalin]\r\noturum_hatirla=0\r\n");
  Kur();
  K->TusIsle('T', C);
  Kapat();
  Kur();
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*");
  EXPECT_EQ(GunlukMetinleri(GunlukYolu()).back(), "TAnaForm.Create tamam; sekme=1");
}

TEST_F(Kabuk, WithoutAnEngineTheWindowComesUpAndTheStatusBarGivesTheNote) {
  // Has to be set before Kur(), which is when the first tab asks for its engine.
  MotorYok = true;
  Kur();
  EXPECT_EQ(Sekmeler(), "_*");
  EXPECT_EQ(U8(Y.Durum), "  Ormalin " ORMALIN_SURUM "   |   " + U8(MotorYokNotu));
  // Each of these commands needs an engine. Without one they must return quietly, and the
  // unchanged status text shows that none of them left a message.
  for (auto k : {Yenile, Geri, Ileri, Yazdir, SayfadaBul, Dur}) K->Calistir(k);
  K->Calistir(Yakinlastir, 1);
  EXPECT_EQ(U8(Y.Durum), "  Ormalin " ORMALIN_SURUM "   |   " + U8(MotorYokNotu))
      << "nothing to act on, nothing said";
}

// --- Closing ------------------------------------------------------------------------

TEST_F(Kabuk, ClosingWritesTheSidebarStateAndTheSettings) {
  Kur();
  Y.KenarG = 300;
  Kapat();
  // A second settings object reads the file, so the checks see what was written to disk and not
  // what the running shell holds in memory.
  TAyarlar okunan;
  okunan.Oku();
  EXPECT_TRUE(okunan.KenarAcik);
  EXPECT_EQ(okunan.KenarGenislik, 300);

  // This run starts with the stored width of 300. The 400 belongs to a sidebar that is hidden at
  // the close, so only the visibility is written and 300 stays in the file.
  Kur();
  Y.KenarAcik = false;
  Y.KenarG = 400;
  Kapat();
  okunan.Oku();
  EXPECT_FALSE(okunan.KenarAcik);
  EXPECT_EQ(okunan.KenarGenislik, 300) << "a hidden sidebar keeps its width";
}

TEST_F(Kabuk, InKioskModeNothingIsWrittenOnClose) {
  const std::string ini = "[ormalin]\r\nkiosk=1\r\n";
  IniYaz(ini);
  Kur();
  Y.KenarAcik = false;
  K->AdreseGit(u"https://bir.test/");
  Kapat();
  // The settings file is compared as a whole, so even a rewrite with the same values in another
  // form would fail.
  EXPECT_EQ(Oku(IniYolu()), ini);
  EXPECT_FALSE(zemin::DosyaVarMi(VeriKlasoru() + u"oturum.txt"));
}

// --- Keys ---------------------------------------------------------------------------

TEST_F(Kabuk, TabKeysOpenCloseReopenAndChoose) {
  Kur();
  EXPECT_TRUE(K->TusIsle('T', C | S));
  EXPECT_EQ(Mesaj(), "Geri acilacak sekme yok.");
  EXPECT_TRUE(K->TusIsle('T', C));
  EXPECT_TRUE(K->TusIsle('T', C));
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " about:blank about:blank*");
  EXPECT_EQ(M().Sekmeler()[2]->Ada, M().Sekmeler()[0]->Ada) << "in the active tab's island";

  // A true result means that the key is used up and goes no further. A digit without a tab is
  // still used up, so the page does not get it.
  EXPECT_TRUE(K->TusIsle('5', C)) << "consumed though there is no fifth tab";
  EXPECT_TRUE(K->TusIsle('1', C));
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "* about:blank about:blank");
  // The character '9' is the digit key and goes to the last tab, however many there are. The
  // number 9 in the next call is the Tab key, which with Shift goes one tab back.
  EXPECT_TRUE(K->TusIsle('9', C));
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " about:blank about:blank*");
  EXPECT_TRUE(K->TusIsle(9, C | S));
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " about:blank* about:blank");

  // The middle one of three tabs closes and the tab after it becomes active, not the home tab
  // before it.
  EXPECT_TRUE(K->TusIsle('W', C));
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " about:blank*");
  // The modifiers must match exactly: Ctrl+Alt+T is left to others and opens nothing.
  EXPECT_FALSE(K->TusIsle('T', C | A));
  EXPECT_TRUE(K->TusIsle('T', C | S));
  EXPECT_EQ(M().Sekmeler().size(), 3u);
}

TEST_F(Kabuk, CtrlTWithNoActiveTabOpensInTheDefaultIsland) {
  Kur();
  // Closing the only tab leaves the window open with no active tab, so the new tab has no island
  // to inherit and goes into the first one.
  K->TusIsle('W', C);
  ASSERT_EQ(K->Aktif(), nullptr);
  EXPECT_EQ(U8(Y.Baslik), "Ormalin");
  K->TusIsle('T', C);
  EXPECT_EQ(Sekmeler(), "about:blank*");
  EXPECT_EQ(K->Aktif()->Ada, M().Adalar().front().get());
}

TEST_F(Kabuk, EscapeStopsALoadingPageThenReachesTheAddressBar) {
  Kur();
  Motor()->YuklemeBildir(true);
  EXPECT_TRUE(Y.Yukleme);
  // Escape is used up only while the page loads. Once the load is over the same key returns false,
  // so it can reach whatever has the focus.
  EXPECT_TRUE(K->TusIsle(27, 0));
  EXPECT_EQ(SonCagri(), "Dur");
  Motor()->YuklemeBildir(false);
  EXPECT_FALSE(Y.Yukleme);
  EXPECT_FALSE(K->TusIsle(27, 0));

  Y.Yaz(u"yazilan");
  EXPECT_TRUE(K->AdresElleYaziliyor());
  // In the address bar Escape undoes the typing: the tab's own address comes back with all of it
  // selected, and page events may write there again.
  EXPECT_TRUE(K->AdresTusu(27));
  EXPECT_EQ(U8(Y.Adres), kEv);
  EXPECT_FALSE(K->AdresElleYaziliyor());
  EXPECT_FALSE(Y.OneriAcik);
  EXPECT_TRUE(Y.TumuSecili);
}

TEST_F(Kabuk, FullScreenComesBackToTheOldBoundsOrToMaximised) {
  Kur();
  // A copy taken before full screen. The test then sets screen-sized bounds as a real window would
  // get, and leaving must bring back this copy and not those.
  const zemin::TRect eski = Y.PSinir;
  EXPECT_TRUE(K->TusIsle(122, 0));
  EXPECT_TRUE(K->TamEkran());
  EXPECT_FALSE(Y.UstAcik);
  EXPECT_FALSE(Y.DurumAcik);
  EXPECT_FALSE(Y.Cerceve);
  EXPECT_EQ(Y.PHal, TPencereHali::Buyuk);
  EXPECT_TRUE(Y.KenarAcik) << "the sidebar keeps its visibility";
  Y.PSinir = {0, 0, 1920, 1080};
  EXPECT_TRUE(K->TusIsle(27, 0)) << "Escape leaves full screen";
  EXPECT_EQ(Y.PHal, TPencereHali::Normal);
  EXPECT_EQ(Y.PSinir, eski);
  EXPECT_TRUE(Y.UstAcik && Y.DurumAcik && Y.Cerceve);

  // From a maximised window only the state is restored. The bounds set during full screen stay as
  // they are, which shows that no old rectangle was applied.
  Y.PHal = TPencereHali::Buyuk;
  K->TusIsle(122, 0);
  Y.PSinir = {0, 0, 1920, 1080};
  K->TusIsle(122, 0);
  EXPECT_EQ(Y.PHal, TPencereHali::Buyuk);
  EXPECT_EQ(Y.PSinir, (zemin::TRect{0, 0, 1920, 1080})) << "a maximised window is not moved";
}

TEST_F(Kabuk, FocusingTheAddressBarInFullScreenLeavesFullScreenFirst) {
  Kur();
  for (auto [tus, kip] : {std::pair<uint16_t, TKipler>{117, 0}, {'L', C}, {'E', C}}) {
    K->TamEkranYap(true);
    // Both flags are cleared and full screen is entered again for each key, so every key must do
    // all of the work itself.
    Y.AdresOdak = Y.TumuSecili = false;
    EXPECT_TRUE(K->TusIsle(tus, kip));
    EXPECT_FALSE(K->TamEkran());
    EXPECT_TRUE(Y.AdresOdak && Y.TumuSecili) << tus;
  }
}

TEST_F(Kabuk, KioskModeHandlesOnlyF5) {
  IniYaz("[ormalin]\r\nkiosk=1\r\n");
  Kur();
  // F5 is taken with any modifier tried here, Ctrl or Shift. The keys below return false and leave
  // the single tab and the window as they are.
  EXPECT_TRUE(K->TusIsle(116, C));
  EXPECT_EQ(SonCagri(), "Yenile");
  EXPECT_TRUE(K->TusIsle(116, S));
  EXPECT_FALSE(K->TusIsle('T', C));
  EXPECT_FALSE(K->TusIsle(122, 0));
  EXPECT_FALSE(K->TusIsle(27, 0));
  EXPECT_EQ(M().Sekmeler().size(), 1u);
}

#ifndef _WIN32  // the headless backend's clock and keys
TEST_F(Kabuk, TheRecoveryFilesTimerStandsStillWhileNothingIsLeftToWrite) {
  Kur();
  const std::u16string yol = VeriKlasoru() + u"oturum_kurtarma.txt";
  // Counted while the recovery timer is running, so one less means that this timer has stopped and
  // the others have not. Advancing the clock by a minute shows that it does not start again by
  // itself.
  const size_t calisan = zemin::bellek::CalisanZamanlayiciSayisi();
  ASSERT_TRUE(Pompala([&] { return zemin::DosyaVarMi(yol); }));
  ASSERT_TRUE(Pompala([&] { return zemin::bellek::CalisanZamanlayiciSayisi() == calisan - 1; }))
      << "written and nothing changed: the timer stops";
  zemin::bellek::SaatIlerlet(60000);
  EXPECT_EQ(zemin::bellek::CalisanZamanlayiciSayisi(), calisan - 1);
  K->AdreseGit(u"iki.test");
  EXPECT_EQ(zemin::bellek::CalisanZamanlayiciSayisi(), calisan) << "a change starts it again";
  ASSERT_TRUE(Pompala([&] { return Oku(yol).find("iki.test") != std::string::npos; }));
  EXPECT_TRUE(Pompala([&] { return zemin::bellek::CalisanZamanlayiciSayisi() == calisan - 1; }));
}

TEST_F(Kabuk, AnIdleKioskStartsOverWithOneFreshTabOnTheHomePageAndNoSiteData) {
  // The idle limit is given in minutes, so a reset is due after 60 seconds without input.
  IniYaz("[ormalin]\r\nkiosk=1\r\nkiosk_bosta=1\r\nev=https://ev.test/\r\n");
  int temizlendi = 0;
  // The cleaner only keeps the callback, so the test decides when the cleaning is finished and can
  // look at the state in between.
  std::function<void()> bitti;
  KioskTemizleyiciEkle(u"deneme", [&](std::function<void()> b) {
    ++temizlendi;
    bitti = std::move(b);
  });
  Kur();
  M().YeniSekme(nullptr, u"https://a.test/", true);
  M().YeniSekme(nullptr, u"https://b.test/", true);
  TSekme* ilk = M().Sekmeler().front().get();
  auto girdi = [&](zemin::TMesajTuru t, uint16_t k) { K->GirdiGeldi({t, k, 0, 0}); };
  // Counts the resets by their log line, as each match adds 1.
  auto sifirlamalar = [] {
    int n = 0;
    for (const auto& g : GunlukMetinleri(GunlukYolu())) n += g == "kiosk: bosta sifirlama";
    return n;
  };
  // Three waits of 50 seconds make 150 in all, yet input after the first and the second starts the
  // count again, so no single stretch reaches 60.
  zemin::bellek::SaatIlerlet(50000);
  girdi(zemin::TMesajTuru::Teker, 0);  // a wheel, a click, a key: someone is there
  zemin::bellek::SaatIlerlet(50000);
  girdi(zemin::TMesajTuru::FareBas, 1);
  girdi(zemin::TMesajTuru::FareBirak, 1);
  zemin::bellek::SaatIlerlet(50000);
  EXPECT_EQ(sifirlamalar(), 0);
  EXPECT_EQ(M().Sekmeler().size(), 3u);

  // A key held down: no reset however long it stays so.
  zemin::bellek::TusBas('A');
  girdi(zemin::TMesajTuru::TusBas, 'A');
  zemin::bellek::SaatIlerlet(130000);
  EXPECT_EQ(sifirlamalar(), 0);
  zemin::bellek::TusBirak('A');
  girdi(zemin::TMesajTuru::TusBirak, 'A');
  zemin::bellek::SaatIlerlet(59000);
  EXPECT_EQ(sifirlamalar(), 0);
  zemin::bellek::SaatIlerlet(2000);
  EXPECT_EQ(sifirlamalar(), 1);
  EXPECT_EQ(temizlendi, 1);
  EXPECT_EQ(M().Sekmeler().size(), 3u) << "the home page waits until the site data is gone";
  ASSERT_TRUE(bitti);
  // The variable is emptied before the callback runs, so a callback found in it later can only
  // come from the second reset.
  std::exchange(bitti, nullptr)();
  ASSERT_EQ(M().Sekmeler().size(), 1u);
  EXPECT_EQ(Sekmeler(), "https://ev.test/*");
  // The old tab is gone by now, so its pointer is only compared and never followed.
  EXPECT_NE(M().Sekmeler().front().get(), ilk);
  // A new engine: nothing to go back to.
  EXPECT_EQ(Motor()->Cagrilar,
            (std::vector<std::u16string>{u"Yerlestir", u"DurumOlayAta", u"BaslikOlayAta", u"AdresOlayAta",
                                         u"YuklemeOlayAta", u"YeniPencereOlayAta", u"Git https://ev.test/"}));
  zemin::bellek::SaatIlerlet(61000);
  EXPECT_EQ(sifirlamalar(), 2) << "and again for the next visitor";
  if (bitti) bitti();
  // The registered cleaner refers to this test's local variables, so it must not stay registered
  // after the test returns.
  KioskTemizleyiciCikar(u"deneme");
}

#endif

TEST_F(Kabuk, KioskTickedInTheSettingsActsAtOnceOnKeysAndHistory) {
  Kur();
  // The setting changes in a running shell, with no restart and no call to announce it. Keys,
  // visits and the menu must therefore each look at it when they are used, not once at the start.
  K->Ayarlar()->Kiosk = true;  // as the settings dialog leaves it
  EXPECT_FALSE(K->TusIsle('T', C));
  Motor()->AdresBildir(u"https://gizli.test/");
  EXPECT_TRUE(K->Gecmis()->Liste().empty());
  K->AnaMenuAc(0, 0);
  EXPECT_FALSE(K->FGecmisAlt->Etkin);
}

// --- Addresses ----------------------------------------------------------------------

TEST_F(Kabuk, EveryAddressGoesThroughResolutionAndThePolicy) {
  IniYaz("[ormalin]\r\nizinli=izinli.test\r\n");
  Kur();
  EXPECT_EQ(Sekmeler(), "_*");
  EXPECT_EQ(Mesaj(), std::string("Politika: bu adrese izin yok - ") + kEv) << "the home page too";

  Y.Yaz(u"izinli.test/a");
  EXPECT_TRUE(K->AdresTusu(13));
  EXPECT_EQ(Sekmeler(), "https://izinli.test/a*");
  EXPECT_EQ(U8(Y.Adres), "https://izinli.test/a");
  EXPECT_FALSE(K->AdresElleYaziliyor());

  // A refused address changes neither the tab nor the text in the bar, so the user can correct
  // what was typed. The message shows the resolved address with its scheme, because that is what
  // the policy judges.
  Y.Yaz(u"baska.test");
  K->AdresTusu(13);
  EXPECT_EQ(Mesaj(), "Politika: bu adrese izin yok - https://baska.test");
  EXPECT_EQ(U8(Y.Adres), "baska.test") << "the address bar keeps the text";
  EXPECT_EQ(Sekmeler(), "https://izinli.test/a*");

  Y.Durum.clear();
  K->Calistir(EveGit);
  EXPECT_EQ(Mesaj(), std::string("Politika: bu adrese izin yok - ") + kEv);
  Y.Durum.clear();
  Y.Yaz(u"  \t ");
  K->AdresTusu(13);
  EXPECT_EQ(Y.Durum, u"") << "text that resolves to nothing does nothing";
}

TEST_F(Kabuk, TypingShowsSuggestionsAndTheArrowKeysMoveThroughThem) {
  Kur();
  K->YerImleri()->Ekle(u"Ornek", u"https://ornek.test/", u"");
  K->Gecmis()->Ekle(u"Bir", u"https://bir.ornek/");
  K->Gecmis()->Ekle(u"Iki", u"https://iki.ornek/");

  EXPECT_FALSE(K->AdresTusu(40)) << "no list: Down is the edit's";
  Y.Yaz(u"o");
  EXPECT_TRUE(K->AdresElleYaziliyor());
  // One letter is too short for a search, and the list opens from the second on.
  EXPECT_FALSE(Y.OneriAcik);
  Y.Yaz(u"or");
  ASSERT_TRUE(Y.OneriAcik);
  // Bookmarks come first, marked with a star, then the visits from the newest to the oldest.
  EXPECT_EQ(U8Liste(Y.Oneriler),
            (std::vector<std::string>{"*  Ornek   -   https://ornek.test/", "Iki   -   https://iki.ornek/",
                                      "Bir   -   https://bir.ornek/"}));
  EXPECT_TRUE(K->AdresTusu(38));
  EXPECT_EQ(Y.Secili, -1) << "Up with no selection moves nothing";
  K->AdresTusu(40);
  EXPECT_EQ(Y.Secili, 0);
  // From row 0 the three presses give 1, 2 and again 2: the selection stops at the last row and
  // does not wrap round. Up then lands on row 1, whose address Enter loads.
  K->AdresTusu(40), K->AdresTusu(40), K->AdresTusu(40);
  EXPECT_EQ(Y.Secili, 2);
  K->AdresTusu(38);
  EXPECT_EQ(Y.Secili, 1);

  K->AdresTusu(13);
  EXPECT_EQ(Sekmeler(), "https://iki.ornek/*");
  EXPECT_FALSE(Y.OneriAcik);
  EXPECT_FALSE(K->AdresElleYaziliyor()) << "the window's own writing is no typing";
}

TEST_F(Kabuk, TypingWaitsOnNoSearchAndTheListComesForTheLastTextOnceTheKeysAreHandled) {
  Kur();
  K->YerImleri()->Ekle(u"Ornek", u"https://ornek.test/", u"");
  K->Gecmis()->Ekle(u"Bir", u"https://bir.ornek/");
  // Holds back the deferred work until Bosta() is called, like a window that still has keys
  // waiting. The four texts typed before that must lead to one search.
  Y.BostaTut = true;
  for (const char16_t* t : {u"o", u"or", u"orn", u"orne"}) Y.Yaz(t);
  EXPECT_TRUE(K->AdresElleYaziliyor());
  EXPECT_FALSE(Y.OneriAcik);
  EXPECT_EQ(Y.OneriGosterilen, 0) << "no search while keys wait";
  Y.Bosta();
  ASSERT_TRUE(Y.OneriAcik);
  EXPECT_EQ(Y.OneriGosterilen, 1) << "one search, of the last text";
  EXPECT_EQ(U8Liste(Y.Oneriler),
            (std::vector<std::string>{"*  Ornek   -   https://ornek.test/", "Bir   -   https://bir.ornek/"}));

  // The keys that read the list search first, so they act on the list of the text as it is.
  Y.Yaz(u"bir");
  EXPECT_TRUE(K->AdresTusu(40));
  EXPECT_EQ(U8Liste(Y.Oneriler), (std::vector<std::string>{"Bir   -   https://bir.ornek/"}));
  EXPECT_EQ(Y.Secili, 0);
  Y.Bosta();
  // The Down key did this search itself, which is the second one. The deferred call then finds it
  // done and must not add a third.
  EXPECT_EQ(Y.OneriGosterilen, 2) << "nothing left to search";
  Y.Yaz(u"birx");
  EXPECT_FALSE(K->AdresTusu(38)) << "Up searched first: nothing matches now, so the key is the edit's";
  EXPECT_FALSE(Y.OneriAcik);
  // Enter while a search waits: a fresh list has no row selected, so the typed text loads.
  Y.Yaz(u"bi");
  K->AdresTusu(40);
  ASSERT_EQ(Y.Secili, 0);
  Y.Yaz(u"bir.orn");
  K->AdresTusu(13);
  EXPECT_EQ(Sekmeler(), "https://bir.orn*");
  // Hiding the list drops the search waiting: no list comes back after Escape or leaving.
  for (bool kacis : {true, false}) {
    Y.Yaz(u"ornek");
    if (kacis)
      K->AdresTusu(27);
    else
      K->AdresCikti(false);
    Y.Bosta();
    EXPECT_FALSE(Y.OneriAcik) << (kacis ? "Escape" : "leaving the address bar");
  }
  // A click on a row while its search waits loads that row of the fresh list.
  Y.Yaz(u"or");
  Y.Bosta();
  Y.Yaz(u"bir");
  // In the list still showing, for "or", row 0 is the bookmark. The click searches for "bir"
  // first, and row 0 of the new list is the visit that gets loaded.
  Y.Secili = 0;
  K->OneriTiklandi();
  EXPECT_EQ(Sekmeler(), "https://bir.ornek/*");
}

TEST_F(Kabuk, EnterWithNoRowSelectedLoadsTheTypedTextAndAClickLoadsTheRow) {
  Kur();
  K->Gecmis()->Ekle(u"Bir", u"https://bir.ornek/");
  Y.Yaz(u"iki.ornek");
  K->AdresTusu(13);
  EXPECT_EQ(Sekmeler(), "https://iki.ornek*");

  Y.Yaz(u"bir");
  ASSERT_TRUE(Y.OneriAcik);
  K->OneriTiklandi();
  // An open list alone is not enough: with the selection at -1 the click has no row to load, and
  // the typed text is not loaded in its place either.
  EXPECT_EQ(Sekmeler(), "https://iki.ornek*") << "a click with no row selected does nothing";
  Y.Secili = 0;
  K->OneriTiklandi();
  EXPECT_EQ(Sekmeler(), "https://bir.ornek/*");
}

TEST_F(Kabuk, WhileTheUserTypesPageEventsLeaveTheAddressTextAlone) {
  Kur();
  Y.Yaz(u"yaziyorum");
  Motor()->BaslikBildir(u"Sayfa");
  Motor()->AdresBildir(u"https://yeni.test/");
  EXPECT_EQ(U8(Y.Adres), "yaziyorum");
  EXPECT_EQ(U8(Y.Baslik), "Sayfa - Ormalin");

  // The argument says whether the focus went into the suggestion list. Only leaving for somewhere
  // else ends the typing, and the text stays as it was.
  K->AdresCikti(true);
  EXPECT_TRUE(K->AdresElleYaziliyor()) << "moving into the suggestion list is still typing";
  K->AdresCikti(false);
  EXPECT_FALSE(K->AdresElleYaziliyor());
  // Focused and not typing: only an empty address bar is filled.
  Motor()->AdresBildir(u"https://sonra.test/");
  EXPECT_EQ(U8(Y.Adres), "yaziyorum");
  Y.Adres.clear();
  Motor()->AdresBildir(u"https://en-son.test/");
  EXPECT_EQ(U8(Y.Adres), "https://en-son.test/");
}

TEST_F(Kabuk, APastedHundredThousandCharactersAreSearchedAndLoaded) {
  Kur();
  K->Gecmis()->Ekle(u"Bir", u"https://bir.ornek/");
  // Without a dot the text is taken as a search. All 100,000 characters must reach the query, so a
  // length limit on the way would show up here.
  std::u16string uzun(100000, u'a');
  Y.Yaz(uzun);
  EXPECT_FALSE(Y.OneriAcik);
  K->AdresTusu(13);
  EXPECT_EQ(K->Aktif()->Adres, u"https://duckduckgo.com/?q=" + uzun);
}

// --- Manager events -----------------------------------------------------------------

TEST_F(Kabuk, VisitsGoToTheHistoryAndTitlesRetitleThem) {
  Kur();
  Motor()->AdresBildir(u"https://bir.test/");
  // The title changes the entry that the address made and adds none, so the list stays at one.
  Motor()->BaslikBildir(u"Bir Sayfa");
  ASSERT_EQ(K->Gecmis()->Liste().size(), 1u);
  EXPECT_EQ(K->Gecmis()->Liste()[0]->Baslik, u"Bir Sayfa");
  EXPECT_EQ(U8(Y.Baslik), "Bir Sayfa - Ormalin");

  TSekme* ilk = K->Aktif();
  K->TusIsle('T', C);
  Motor(ilk)->DurumBildir(u"arka plan");
  EXPECT_NE(Mesaj(), "arka plan") << "only the active tab's status reaches the bar";
  Motor()->DurumBildir(u"on plan");
  EXPECT_EQ(U8(Y.Durum), "  on plan   |   motor: Cift");
}

// A browser's version comes once it is connected, after its first tab wrote the
// status line: the next change of the tab names the engine anew, the message kept.
TEST_F(Kabuk, TheStatusLineNamesTheEngineAsItIsNowOnTheTabsNextChange) {
  Kur();
  Motor()->DurumBildir(u"bir mesaj");
  // The engine changes its name without reporting anything. The title event after it makes the
  // status line be written again, with the name asked for anew and the message kept.
  Motor()->AdMetni = u"Cift (surum 2)";
  Motor()->BaslikBildir(u"Yuklu Sayfa");
  EXPECT_EQ(U8(Y.Durum), "  bir mesaj   |   motor: Cift (surum 2)");
}

TEST_F(Kabuk, BackAndForwardLeaveEachVisitWithItsOwnPagesTitle) {
  Kur();
  // Pages back from the cache report their title ahead of their address.
  for (auto [adres, baslik] : {std::pair{u"https://ev.test/", u"Ev"}, {u"https://uzun.test/", u"Uzun"}}) {
    Motor()->YuklemeBildir(true);
    Motor()->AdresBildir(adres);
    Motor()->BaslikBildir(baslik);
    Motor()->YuklemeBildir(false);
  }
  // Here the title comes before the address, the reverse of the first loop. Applied at once, "Ev"
  // would rename the visit to the other page, so the title has to wait for its address.
  for (auto [adres, baslik] : {std::pair{u"https://ev.test/", u"Ev"}, {u"https://uzun.test/", u"Uzun"}}) {
    K->Calistir(TKomutNo::Geri);
    Motor()->YuklemeBildir(true);
    Motor()->BaslikBildir(baslik);
    Motor()->AdresBildir(adres);
    Motor()->YuklemeBildir(false);
  }
  std::vector<std::string> ziyaretler;
  // The list runs from the oldest visit to the newest, and going back adds visits of its own: two
  // pages opened and two returns make four.
  for (const auto& k : K->Gecmis()->Liste()) ziyaretler.push_back(U8(k->Baslik) + " " + U8(k->Adres));
  EXPECT_EQ(ziyaretler, (std::vector<std::string>{"Ev https://ev.test/", "Uzun https://uzun.test/",
                                                  "Ev https://ev.test/", "Uzun https://uzun.test/"}));
  EXPECT_EQ(U8(Y.Baslik), "Uzun - Ormalin");
}

TEST_F(Kabuk, ABlankActiveTabFocusesTheAddressBarUnlessTheToolbarIsHidden) {
  Kur();
  // An empty new-tab address makes the next Ctrl+T open a truly blank tab, unlike about:blank,
  // which counts as an address.
  K->Ayarlar()->YeniSekmeAdresi.clear();
  Y.AdresOdak = false;
  K->TusIsle('T', C);
  EXPECT_TRUE(Y.AdresOdak);
  EXPECT_NE(SonCagri(), "OdakVer");

  Y.AdresOdak = false;
  // With the toolbar hidden there is no address bar to take the focus, so the engine gets it even
  // though the tab is blank.
  Y.UstAcik = false;
  K->TusIsle('T', C);
  EXPECT_FALSE(Y.AdresOdak);
  EXPECT_EQ(SonCagri(), "OdakVer");

  Y.UstAcik = true;
  K->TusIsle('1', C);
  EXPECT_EQ(SonCagri(), "OdakVer") << "a tab with an address gets the focus in its engine";
}

TEST_F(Kabuk, AnotherTabShowsItsOwnAddressAlsoWhileTheAddressBarHasTheFocus) {
  // The user clicked into the address bar, or typed there, then chose another tab
  // (the sidebar does not take the focus, the keys come through the hook): Enter
  // must not load the other tab's address into it.
  Kur();
  Motor()->AdresBildir(u"https://bir.test/");
  K->TusIsle('T', C);
  Motor()->AdresBildir(u"https://iki.test/");
  Y.AdresOdak = true;
  // The bar has the focus but nothing was typed since, so the change of tab must write over it.
  // Half-typed text further down is dropped in the same way, and the typing ends with it.
  K->TusIsle('1', C);
  EXPECT_EQ(U8(Y.Adres), "https://bir.test/");
  Y.Yaz(u"yarim kal");
  K->TusIsle(9, C);  // Ctrl+Tab
  EXPECT_EQ(U8(Y.Adres), "https://iki.test/");
  EXPECT_FALSE(K->AdresElleYaziliyor());
}

// Typing into the address bar right after the window wrote an address there replaces
// the address (the edit would put the caret at its start).
TEST_F(Kabuk, AnAddressTheWindowWritesIntoTheFocusedBarIsChosenWhole) {
  Kur();
  Motor()->AdresBildir(u"https://bir.test/");
  // The rows build on each other and must stay in this order: the first opens a second tab, the
  // next goes back to the first tab, and the Escape row expects that tab's address.
  struct {
    const char* Ad;
    std::function<void()> Yap;
    const char* Adres;
  } const satirlar[] = {
      // The new tab's engine cannot take the focus yet: the bar keeps it.
      {"a new tab", [&] { K->TusIsle('T', C); }, "about:blank"},
      {"a change of tab", [&] { K->TusIsle('1', C); }, "https://bir.test/"},
      {"Escape after typing",
       [&] {
         Y.Yaz(u"yarim");
         K->AdresTusu(27);
       },
       "https://bir.test/"},
      {"Enter",
       [&] {
         Y.Yaz(u"https://iki.test/");
         K->AdresTusu(13);
       },
       "https://iki.test/"},
      // A blank new tab empties the bar; its engine's address comes later.
      {"a blank tab's address reported later",
       [&] {
         K->Ayarlar()->YeniSekmeAdresi.clear();
         K->TusIsle('T', C);
         ASSERT_EQ(Y.Adres, u"");
         Motor()->AdresBildir(u"about:blank");
       },
       "about:blank"},
  };
  for (const auto& s : satirlar) {
    SCOPED_TRACE(s.Ad);
    // Focus is set and the selection cleared before each row, so the selection found afterwards is
    // the work of that row's action.
    Y.AdresOdak = true;
    Y.TumuSecili = false;
    s.Yap();
    EXPECT_EQ(U8(Y.Adres), s.Adres);
    EXPECT_TRUE(Y.TumuSecili);
    EXPECT_FALSE(K->AdresElleYaziliyor());
  }
}

// A message on the status bar gives way to the normal text once a later load of the
// active tab completes, unless something was said during that load.
TEST_F(Kabuk, TheStatusTextComesBackToNormalWhenALaterLoadCompletes) {
  // Steps: "+" / "-" the active tab's load starts / completes, "b+" / "b-" the
  // background tab's, "h" the engine reports an error, "k" a command's message.
  struct {
    const char* Adimlar;
    const char* Mesaj;
  } const satirlar[] = {
      {"+ h -", "Sayfa yuklenemedi: x"},          // the failed load's own error
      {"+ h - + -", "Ormalin 0.4.2+OT771"},       // a later good load
      {"+ - h", "Sayfa yuklenemedi: x"},          // an error reported after its load
      {"+ - h + -", "Ormalin 0.4.2+OT771"},
      {"+ k -", "Geri acilacak sekme yok."},      // a command during the load
      {"k + -", "Ormalin 0.4.2+OT771"},           // a message from before the load
      {"h b+ b-", "Sayfa yuklenemedi: x"},        // another tab's load says nothing here
  };
  for (const auto& s : satirlar) {
    SCOPED_TRACE(s.Adimlar);
    // Each row gets a new shell and afterwards an empty data folder, so a message or a load from
    // one row cannot affect the next.
    Kur();
    K->TusIsle('T', C);
    TSekme* arka = M().Sekmeler()[0].get();
    std::istringstream adimlar(s.Adimlar);
    // In "+ h - + -" the error arrives during the first load, so the first "-" keeps it. Nothing
    // is said during the second load, so its "-" puts the normal text back. For "k" the reopen key
    // is used, which has no closed tab to bring back and says so.
    for (std::string a; adimlar >> a;) {
      if (a == "+" || a == "-") Motor()->YuklemeBildir(a == "+");
      if (a == "b+" || a == "b-") Motor(arka)->YuklemeBildir(a == "b+");
      if (a == "h") Motor()->DurumBildir(u"Sayfa yuklenemedi: x");
      if (a == "k") K->TusIsle('T', C | S);
    }
    EXPECT_EQ(Mesaj(), s.Mesaj);
    Kapat();
    Temizle();
  }
}

TEST_F(Kabuk, AnExceptionThatReachesTheLoopIsLoggedAndShown) {
  Kur();
  try {
    throw zemin::Exception(u"bozuk");
  } catch (...) {
    // The call takes no argument, so it has to be made inside the handler, while the exception is
    // still the current one.
    K->IstisnaGeldi();
  }
  EXPECT_EQ(Mesaj(), "Hata: bozuk");
  EXPECT_EQ(GunlukMetinleri(GunlukYolu()).back().rfind("ISTISNA @uygulama: Exception - bozuk", 0), 0u);
}

// --- Bookmarks ----------------------------------------------------------------------

TEST_F(Kabuk, CtrlDTogglesTheActiveTabsBookmarkAndTheStar) {
  Kur();
  Motor()->BaslikBildir(u"Zelva");
  EXPECT_FALSE(Y.Yildiz);
  K->TusIsle('D', C);
  EXPECT_EQ(Mesaj(), "Yer imlerine eklendi: Zelva");
  EXPECT_TRUE(Y.Yildiz);
  EXPECT_NE(Oku(VeriKlasoru() + u"yerimleri.txt").find("Zelva\t" + std::string(kEv)), std::string::npos);
  K->TusIsle('D', C);
  EXPECT_EQ(Mesaj(), "Yer imi kaldirildi.");
  EXPECT_FALSE(Y.Yildiz);

  // A blank page cannot be bookmarked, whatever the case of its letters. The key then does nothing
  // and gives no message, which the cleared status text shows.
  K->AdreseGit(u"ABOUT:BLANK");
  Y.Durum.clear();
  K->TusIsle('D', C);
  EXPECT_EQ(Y.Durum, u"");
  EXPECT_TRUE(K->YerImleri()->Liste().empty());
}

TEST_F(Kabuk, ATitleWithControlCharactersIsBookmarkedOnOneLine) {
  Kur();
  // In the bookmark file a TAB separates the title from the address and each entry has its own
  // line. Written as it is, this title would break the entry apart, so the file is read back with
  // a second object and must give one entry with the right address.
  Motor()->BaslikBildir(u"bir\tiki\r\nuc");
  K->TusIsle('D', C);
  TYerImleri okunan;
  okunan.Oku();
  ASSERT_EQ(okunan.Liste().size(), 1u);
  EXPECT_EQ(okunan.Liste()[0]->Adres, U16(kEv));
}

// --- Menus --------------------------------------------------------------------------

TEST_F(Kabuk, TheMainMenuInOrderWithItsShortcutLabelsAndTags) {
  Kur();
  K->AnaMenuAc(6, 35);
  EXPECT_EQ(Y.AcilanMenu, &K->FMenu);
  EXPECT_EQ(Y.MenuNoktasi, (std::pair{6, 35}));
  EXPECT_EQ(
      Menu(K->FMenu),
      "Zelva siteleri >8 | - | Yeni sekme [Ctrl+T] | Yeni ada (sekme grubu)... [Ctrl+Shift+G] | "
      "Kapatilan sekmeyi geri ac [Ctrl+Shift+T] | - | Yer imleri >1 | Gecmis >1 | - | Yakinlastir >3 | "
      "Sayfada bul... [Ctrl+F] | Yazdir... [Ctrl+P] | - | Kenar cubugu [Ctrl+B] | Tam ekran [F11] | - | "
      "Ayarlar... | Ormalin hakkinda | - | Cikis [Ctrl+Q]");
  // The tags 1 and -1 are the zoom steps of the two entries.
  EXPECT_EQ(Menu(*Oge(K->FMenu, "Yakinlastir")),
            "Buyut [Ctrl+#107] t1 | Kucult [Ctrl+#109] t-1 | %100 [Ctrl+0]");
  // With no bookmarks and no visits only the fixed entry is left in each of these submenus,
  // without separators.
  EXPECT_EQ(Menu(*K->FYerImiAlt), "Bu sayfayi ekle / cikar [Ctrl+D]");
  EXPECT_EQ(Menu(*K->FGecmisAlt), "Gecmisi temizle");

  Tikla(K->FMenu, "Kenar cubugu");
  EXPECT_FALSE(Y.KenarAcik);
  Tikla(K->FMenu, "Cikis");
  EXPECT_EQ(Y.KapatIstegi, 1);
}

TEST_F(Kabuk, ZoomFromTheMenuSaysThePercentageTheKeysDoNot) {
  Kur();
  Tikla(*Oge(K->FMenu, "Yakinlastir"), "Buyut");
  EXPECT_EQ(Mesaj(), "Yakinlastirma %110");
  Tikla(*Oge(K->FMenu, "Yakinlastir"), "Kucult");
  Tikla(*Oge(K->FMenu, "Yakinlastir"), "Kucult");
  EXPECT_EQ(Mesaj(), "Yakinlastirma %90");
  Y.Durum.clear();
  // The menu left the zoom at 90, so two presses give 110. The status text stays empty the whole
  // time, as the keys change the zoom without a message.
  K->TusIsle(187, C);
  K->TusIsle(187, C);
  EXPECT_EQ(Motor()->YakinlastirmaYuzdesi(), 110);
  K->TusIsle(96, C);
  EXPECT_EQ(Motor()->YakinlastirmaYuzdesi(), 100);
  EXPECT_EQ(Y.Durum, u"");

  Motor()->BulOlur = false;
  K->TusIsle('F', C);
  EXPECT_EQ(Mesaj(), "Bu motor sayfada bulmayi desteklemiyor.");
  // The engine is really asked, and the message follows from its refusal.
  EXPECT_EQ(SonCagri(), "Bul ");
}

TEST_F(Kabuk, TheSitesSubmenuKeepsLinesWithANameAndAValue) {
  Kur();
  K->Ayarlar()->Sabitler = {u"A=https://a.test/", u"=https://b.test/", u"C=", u"D", u"E=https://e.test/?x=1"};
  K->AnaMenuAc(0, 0);
  EXPECT_EQ(Menu(*K->FSitelerAlt), "A | E t4");
  auto e = Oge(*K->FSitelerAlt, "E")->OnClick;
  e();
  EXPECT_EQ(Sekmeler(), "https://e.test/?x=1*");

  K->Ayarlar()->Sabitler = {u"A=https://a.test/"};
  e();  // the line it stood for is gone
  EXPECT_EQ(Sekmeler(), "https://e.test/?x=1*");
  K->Ayarlar()->Sabitler = {u"=x", u"y="};
  K->AnaMenuAc(0, 0);
  EXPECT_FALSE(K->FSitelerAlt->Gorunur);
}

TEST_F(Kabuk, TheBookmarkSubmenuLoadsAndItsDeleteSubmenuRemoves) {
  Kur();
  K->YerImleri()->Ekle(u"Bir", u"https://bir.test/", u"");
  K->YerImleri()->Ekle(u"Ev", U16(kEv), u"");
  K->AnaMenuAc(0, 0);
  EXPECT_EQ(Menu(*K->FYerImiAlt), "Bu sayfayi ekle / cikar [Ctrl+D] | - | Bir | Ev t1 | - | Sil >2");
  // The removed bookmark is that of the page on display, so the star must go out too. It was the
  // last in the list, so "Bir" keeps position 0 and its old menu entry still works without opening
  // the menu again.
  Tikla(*Oge(*K->FYerImiAlt, "Sil"), "Ev");
  EXPECT_FALSE(K->YerImleri()->VarMi(U16(kEv)));
  EXPECT_FALSE(Y.Yildiz);
  Tikla(*K->FYerImiAlt, "Bir");
  EXPECT_EQ(Sekmeler(), "https://bir.test/*");
  EXPECT_TRUE(Y.Yildiz);
}

TEST_F(Kabuk, TheHistorySubmenuShowsTheNewestWithTheAddressForAMissingTitle) {
  Kur();
  K->Gecmis()->Ekle(u"", u"https://a.test/");
  K->Gecmis()->Ekle(u"B", u"https://b.test/");
  K->AnaMenuAc(0, 0);
  // The tag is the position in the history list, which runs from oldest to newest. The menu goes
  // through it backwards, so B with position 1 comes first.
  EXPECT_EQ(Menu(*K->FGecmisAlt), "B t1 | https://a.test/ | - | Gecmisi temizle");
  Tikla(*K->FGecmisAlt, "https://a.test/");
  EXPECT_EQ(Sekmeler(), "https://a.test/*");
  Tikla(*K->FGecmisAlt, "Gecmisi temizle");
  EXPECT_EQ(Mesaj(), "Gecmis temizlendi.");
  EXPECT_TRUE(K->Gecmis()->Liste().empty());
}

TEST_F(Kabuk, TheTabMenuActsOnTheRightClickedTab) {
  Kur();
  Y.Cevaplar = {u"Is"};
  K->TusIsle('G', C | S);
  // The new island's tab is active now, so the right-clicked tab is a background one, and an entry
  // that acted on the active tab would be noticed.
  TSekme* ev = M().Sekmeler()[0].get();
  K->SagTik(ev, ev->Ada, 100, 200);
  EXPECT_EQ(Y.AcilanMenu, &K->FSekmeMenu);
  EXPECT_EQ(Y.MenuNoktasi, (std::pair{100, 200}));
  EXPECT_EQ(Menu(K->FSekmeMenu),
            "Yenile | Cogalt | Sabitle | Simdi uyut | Adresi kopyala | - | Adaya tasi >4 | - | Kapat [Ctrl+W] | "
            "Digerlerini kapat | Adadaki sekmeleri kapat");
  // The tab's present island is ticked and disabled, as moving there would change nothing. The
  // tags are the positions of the islands.
  EXPECT_EQ(Menu(*K->FAdayaTasiAlt), "Genel (x) (off) | Is t1 | - | Yeni ada...");

  Tikla(K->FSekmeMenu, "Sabitle");
  EXPECT_TRUE(ev->Sabit);
  K->SagTik(ev, nullptr, 0, 0);
  EXPECT_EQ(U8(K->FSabitleMi->Baslik), "Sabitlemeyi kaldir");

  Tikla(K->FSekmeMenu, "Adresi kopyala");
  EXPECT_EQ(Mesaj(), "Adres kopyalandi.");
  EXPECT_EQ(U8(Y.Pano), kEv);
  Y.PanoOlur = false;
  Tikla(K->FSekmeMenu, "Adresi kopyala");
  EXPECT_EQ(Mesaj(), "Adres kopyalanamadi: pano acilamadi.");

  Tikla(*K->FAdayaTasiAlt, "Is");
  EXPECT_EQ(ev->Ada->Ad, u"Is");

  Y.Cevaplar = {u"Ucuncu"};
  Tikla(*K->FAdayaTasiAlt, "Yeni ada...");
  // The name offered is the number of islands plus one: there are two at this point, so "Ada 3".
  EXPECT_EQ(Y.Sorular.back(), "Yeni ada|Adanin adi:|Ada 3");
  EXPECT_EQ(ev->Ada->Ad, u"Ucuncu");

  Tikla(K->FSekmeMenu, "Cogalt");
  EXPECT_EQ(M().Sekmeler().size(), 3u);
  Tikla(K->FSekmeMenu, "Kapat");
  // The closed tab's pointer serves only as a value to search for. The menu still remembers that
  // tab, and the two clicks below must find it missing and leave the other two tabs alone.
  EXPECT_EQ(M().IndeksiBul(ev), -1);
  Tikla(K->FSekmeMenu, "Kapat");  // the tab is gone: nothing
  Tikla(K->FSekmeMenu, "Yenile");
  EXPECT_EQ(M().Sekmeler().size(), 2u);
}

TEST_F(Kabuk, SleepNowPutsAHiddenTabToSleepAndSaysWhyItCannotForTheActiveOne) {
  Kur();
  TSekme* ev = K->Aktif();
  K->TusIsle('T', C);
  TSekme* yeni = K->Aktif();
  K->SagTik(yeni, nullptr, 0, 0);
  Tikla(K->FSekmeMenu, "Simdi uyut");
  EXPECT_EQ(Mesaj(), "Sekme uyutulamaz: etkin sekme");
  EXPECT_TRUE(yeni->Motor);
  K->SagTik(ev, nullptr, 0, 0);
  Tikla(K->FSekmeMenu, "Simdi uyut");
  EXPECT_EQ(Mesaj(), "Sekme uyutuldu; gosterildiginde yeniden yuklenir.");
  // Sleeping gives up the engine but keeps the tab and its address, from which the page is loaded
  // again when the tab is shown.
  EXPECT_FALSE(ev->Motor);
  EXPECT_TRUE(ev->Uyuyor);
  // Shown again, it loads its address in a new engine.
  K->TusIsle('1', C);
  ASSERT_TRUE(ev->Motor);
  EXPECT_EQ(SonCagri(ev), "Git " + std::string(kEv));
}

TEST_F(Kabuk, AClosedRightClickedTabIsNotTouchedByTheMenu) {
  Kur();
  K->TusIsle('T', C);
  TSekme* s = K->Aktif();
  K->SagTik(s, nullptr, 0, 0);
  K->TusIsle('W', C);  // the tab goes another way while its menu is still at hand
  Tikla(K->FSekmeMenu, "Sabitle");
  // The hardest case of the three: with the remembered tab gone, every open tab counts as one of
  // the others, so acting here would close them all.
  Tikla(K->FSekmeMenu, "Digerlerini kapat");
  Tikla(*K->FAdayaTasiAlt, "Genel");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + "*");
}

TEST_F(Kabuk, TheIslandMenuChecksTheColourFlipsCollapseAndKeepsTheLastIsland) {
  Kur();
  TAda* genel = M().Adalar().front().get();
  // The colour's position is also the tag of its entry, so 2 must tick "Yesil t2".
  genel->RenkIdx = 2;
  K->SagTik(nullptr, genel, 0, 0);
  EXPECT_EQ(Y.AcilanMenu, &K->FAdaMenu);
  EXPECT_EQ(Menu(K->FAdaMenu),
            "Bu adada yeni sekme | Yeniden adlandir... | Renk >8 | Kapla | Ayri cerezler (off) | - | "
            "Adadaki sekmeleri kapat | Adayi sil (sekmeler Genel'e gecer) | Adayi sekmeleriyle sil");
  EXPECT_EQ(Menu(*K->FAdaRenkAlt),
            "Kirmizi | Mavi t1 | Yesil t2 (x) | Turuncu t3 | Mor t4 | Camgobegi t5 | Kahve t6 | Gri t7");
  Tikla(*K->FAdaRenkAlt, "Gri");
  EXPECT_EQ(genel->RenkIdx, 7);
  Tikla(K->FAdaMenu, "Kapla");
  EXPECT_FALSE(genel->Acik);
  K->SagTik(nullptr, genel, 0, 0);
  EXPECT_EQ(U8(K->FAdaKaplaMi->Baslik), "Ac");

  Tikla(K->FAdaMenu, "Adayi sil (sekmeler Genel'e gecer)");
  EXPECT_EQ(Mesaj(), "Son ada silinemez.");
  EXPECT_EQ(Adalar(), "Genel");

  // Two answers for two dialogs, used in this order. The blanks around the first are cut off, and
  // nothing is left of the second, so it counts as no name.
  Y.Cevaplar = {u"  Yeni ad  ", u"   "};
  Tikla(K->FAdaMenu, "Yeniden adlandir...");
  EXPECT_EQ(Y.Sorular.back(), "Ada adi|Adanin yeni adi:|Genel");
  EXPECT_EQ(Adalar(), "Yeni ad");
  Tikla(K->FAdaMenu, "Yeniden adlandir...");
  EXPECT_EQ(Adalar(), "Yeni ad") << "a blank answer renames nothing";

  Tikla(K->FAdaMenu, "Bu adada yeni sekme");
  TAda* ikinci = M().YeniAda(u"Iki", -1);
  K->SagTik(nullptr, ikinci, 0, 0);
  // A second island exists now, so the delete goes through. It held no tab, and the two tabs of
  // the first island are untouched.
  Tikla(K->FAdaMenu, "Adayi sil (sekmeler Genel'e gecer)");
  EXPECT_EQ(Adalar(), "Yeni ad");
  EXPECT_EQ(M().Sekmeler().size(), 2u);
}

TEST_F(Kabuk, SeparateCookiesAreOfferedWhereTheActiveTabsEngineKeepsStoresApart) {
  // An engine of one store for all (as Edge's, the IE control's): off, and the status says why.
  Kur();
  TAda* genel = M().Adalar().front().get();
  K->SagTik(nullptr, genel, 0, 0);
  EXPECT_NE(Menu(K->FAdaMenu).find("Kapla | Ayri cerezler (off) | -"), std::string::npos);
  EXPECT_EQ(Mesaj(), "Ayri cerezler kullanilamiyor: Cift cerezleri ve site verilerini adalara gore ayiramaz.");
  // One a session file made a container can still be switched off there.
  M().AyriCerezAta(genel, true);
  K->SagTik(nullptr, genel, 0, 0);
  EXPECT_TRUE(K->FAyriCerezMi->Etkin);
  EXPECT_TRUE(K->FAyriCerezMi->Isaretli);
  Tikla(K->FAdaMenu, "Ayri cerezler");
  EXPECT_FALSE(genel->AyriCerez);
  K.reset();

  // Has to be set before Kur(), so that the first tab already gets an engine which can keep stores
  // apart.
  Kabli = true;
  Kur();
  genel = M().Adalar().front().get();
  TSekme* ev = K->Aktif();
  TAda* is = M().YeniAda(u"Is", -1);
  K->SagTik(nullptr, is, 0, 0);
  EXPECT_TRUE(K->FAyriCerezMi->Etkin);
  EXPECT_FALSE(K->FAyriCerezMi->Isaretli);
  Tikla(K->FAdaMenu, "Ayri cerezler");
  EXPECT_TRUE(is->AyriCerez);
  EXPECT_EQ(Mesaj(), "Ayri cerezler acik: \"Is\" adasi cerezlerini ve site verilerini ayri tutar.");
  K->SagTik(nullptr, is, 0, 0);
  EXPECT_TRUE(K->FAyriCerezMi->Isaretli);

  // Moved in and out through the tab menu: the status says the page loads again.
  auto kab = [&] { return U8(MotorKabi(ev->Motor.get())->Kab()); };
  K->SagTik(ev, nullptr, 0, 0);
  Tikla(*K->FAdayaTasiAlt, "Is");
  EXPECT_EQ(kab(), "ada" + std::to_string(is->Id));
  EXPECT_EQ(Mesaj(), "Sekme \"Is\" adasina tasindi: adresi adanin ayri cerezleriyle yeniden yuklenir.");
  K->SagTik(ev, nullptr, 0, 0);
  Tikla(*K->FAdayaTasiAlt, "Genel");
  EXPECT_EQ(kab(), "");
  EXPECT_EQ(Mesaj(), "Sekme \"Genel\" adasina tasindi: adresi ortak cerezlerle yeniden yuklenir.");
  // Between two plain islands nothing reloads, and nothing is said of it.
  Y.Cevaplar = {u"Uc"};
  K->SagTik(ev, nullptr, 0, 0);
  Tikla(*K->FAdayaTasiAlt, "Yeni ada...");
  EXPECT_EQ(U8(ev->Ada->Ad), "Uc");
  // This is still the message of the move before. Both islands use the common store, so the new
  // move writes nothing over it.
  EXPECT_EQ(Mesaj(), "Sekme \"Genel\" adasina tasindi: adresi ortak cerezlerle yeniden yuklenir.");

  // Switched off with a page in it: that page loads again in the common store.
  K->SagTik(ev, nullptr, 0, 0);
  Tikla(*K->FAdayaTasiAlt, "Is");
  K->SagTik(nullptr, is, 0, 0);
  Tikla(K->FAdaMenu, "Ayri cerezler");
  EXPECT_FALSE(is->AyriCerez);
  EXPECT_EQ(kab(), "");
  EXPECT_EQ(Mesaj(), "Ayri cerezler kapali: \"Is\" adasi ortak cerezleri kullanir; acik sekmeleri yeniden yuklenir.");
  EXPECT_EQ(genel->AyriCerez, false);
  K.reset();

  // A kiosk starts over for every visitor: a store kept apart would outlast that.
  IniYaz("[ormalin]\r\nkiosk=1\r\n");
  Kur();
  K->SagTik(nullptr, M().Adalar().front().get(), 0, 0);
  EXPECT_FALSE(K->FAyriCerezMi->Etkin);
  EXPECT_EQ(Mesaj(), "Ayri cerezler kiosk kipinde kullanilamiyor: her ziyaretciden sonra butun cerezler silinir.");
}

TEST_F(Kabuk, TheEmptyAreaMenuAndTheNewIslandDialog) {
  Kur();
  K->SagTik(nullptr, nullptr, 0, 0);
  EXPECT_EQ(Y.AcilanMenu, &K->FBosMenu);
  EXPECT_EQ(Menu(K->FBosMenu), "Yeni sekme | Yeni ada... | Kapatilan sekmeyi geri ac");

  // An answer of blanks only is treated like no answer: no island is made and no tab is opened.
  Y.Cevaplar = {u" \t "};
  Tikla(K->FBosMenu, "Yeni ada...");
  EXPECT_EQ(Y.Sorular.back(), "Yeni ada|Adanin adi (sekme grubu):|Ada 2");
  EXPECT_EQ(Adalar(), "Genel");
  Y.Cevaplar = {u"Is"};
  Tikla(K->FBosMenu, "Yeni ada...");
  EXPECT_EQ(Adalar(), "Genel Is");
  EXPECT_EQ(K->Aktif()->Ada->Ad, u"Is");
  EXPECT_EQ(Sekmeler(), std::string(kEv) + " about:blank*");
}

TEST_F(Kabuk, TheSettingsAndAboutEntries) {
  Kur();
  Tikla(K->FMenu, "Ayarlar...");
  EXPECT_EQ(Y.AyarAcildi, 1);
  EXPECT_EQ(Mesaj(), "Ayarlar kaydedildi.");
  // From here the dialog is left without saving. It still opens, which makes the count 2, but no
  // message may follow.
  Y.AyarKaydet = false;
  Y.Durum.clear();
  Tikla(K->FMenu, "Ayarlar...");
  EXPECT_EQ(Y.Durum, u"");
  K->Ayarlar()->KilitliKiosk = true;
  Tikla(K->FMenu, "Ayarlar...");
  EXPECT_EQ(Y.AyarAcildi, 2) << "locked kiosk: the dialog does not open";
  Tikla(K->FMenu, "Ormalin hakkinda");
  EXPECT_EQ(U8(Y.Hakkinda), "motor: Cift");
}

// --- Large and odd input ------------------------------------------------------------

TEST_F(Kabuk, ASessionOfAThousandTabsInFiftyIslandsComesBackWhole) {
  Kur();
  // Fifty islands with 20 tabs each and the home tab make 1001 tabs, and the first island makes
  // 51. The addresses are numbered from 0 to 999, so each occurs once. The tabs open in the
  // background and need no engine.
  for (int a = 0; a < 50; ++a) {
    TAda* ada = M().YeniAda(u"Ada\t" + zemin::Sayi(a), -1);
    for (int i = 0; i < 20; ++i)
      M().YeniSekme(ada, u"https://s" + zemin::Sayi(a * 20 + i) + u".test/", false);
  }
  Kapat();
  Kur();
  EXPECT_EQ(M().Sekmeler().size(), 1001u);
  EXPECT_EQ(M().Adalar().size(), 51u);
  EXPECT_EQ(M().Adalar()[1]->Ad, u"Ada 0") << "a TAB in a name is stored as a blank";
  EXPECT_EQ(GunlukMetinleri(GunlukYolu()).back(), "TAnaForm.Create tamam; sekme=1001");
}

}  // namespace
