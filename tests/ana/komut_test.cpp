/*
 * Checks TusCoz, which turns a key code, a modifier set and the window's state into a decision,
 * from two directions. A table of cases fixes the decision for each listed combination, including
 * those that must be let through. A second test walks the rows from KomutSatirlari and feeds each
 * shortcut label back into TusCoz, so a label changed without its key, or the reverse, fails here.
 * The tests share only constants, so their order does not matter.
 */
#include "ana/komut.h"

#include <gtest/gtest.h>

namespace {

using enum TKomutNo;

struct TTusVakasi {
  uint16_t Tus;
  TKipler Kipler;
  TTusDurumu Durum;
  TTusKarari Beklenen;
};

// The flags are positional: kiosk, full screen, loading. kKiosk sets all three, so its Escape row
// shows that kiosk mode comes before both leaving full screen and stopping the load.
constexpr TTusDurumu kOlagan{}, kTamEkran{false, true, false}, kYukleniyor{false, false, true},
    kKiosk{true, true, true};
// A default-built decision means the key is no command; rows that expect it need TusCoz to return
// an equal one.
constexpr TTusKarari kGecer{};
constexpr TKipler C = kpCtrl, S = kpShift, A = kpAlt;

TEST(TusCoz, TheKeyTableWithItsExactModifierSets) {
  // The digits are not uniform: 49 gives tab 1 and 56 gives tab 8, but 57 selects the last tab
  // with argument 0, and 58, just past the digits, is let through.
  const TTusVakasi vakalar[] = {
      {9, C, kOlagan, {true, SonrakiSekme, 0}},
      {9, C | S, kOlagan, {true, SonrakiSekme, 1}},
      {48, C, kOlagan, {true, YakinlastirSessiz, 0}},
      {96, C, kOlagan, {true, YakinlastirSessiz, 0}},
      {49, C, kOlagan, {true, SekmeSec, 1}},
      {56, C, kOlagan, {true, SekmeSec, 8}},
      {57, C, kOlagan, {true, SonSekme, 0}},
      {'B', C, kOlagan, {true, KenarDegistir, 0}},
      {'D', C, kOlagan, {true, YerImiDegistir, 0}},
      {'E', C, kOlagan, {true, AdresOdakla, 0}},
      {'L', C, kOlagan, {true, AdresOdakla, 0}},
      {'F', C, kOlagan, {true, SayfadaBul, 0}},
      {'P', C, kOlagan, {true, Yazdir, 0}},
      {'Q', C, kOlagan, {true, Cikis, 0}},
      {'R', C, kOlagan, {true, Yenile, 0}},
      {'T', C, kOlagan, {true, YeniSekme, 0}},
      {'W', C, kOlagan, {true, SekmeKapat, 0}},
      {107, C, kOlagan, {true, YakinlastirSessiz, 1}},
      {187, C, kOlagan, {true, YakinlastirSessiz, 1}},
      {109, C, kOlagan, {true, YakinlastirSessiz, -1}},
      {189, C, kOlagan, {true, YakinlastirSessiz, -1}},
      {'G', C | S, kOlagan, {true, YeniAda, 0}},
      {'T', C | S, kOlagan, {true, GeriAc, 0}},
      {36, A, kOlagan, {true, EveGit, 0}},
      {37, A, kOlagan, {true, Geri, 0}},
      {39, A, kOlagan, {true, Ileri, 0}},
      {116, 0, kOlagan, {true, Yenile, 0}},
      {117, 0, kOlagan, {true, AdresOdakla, 0}},
      {122, 0, kOlagan, {true, TamEkranDegistir, 0}},
      // Escape's three cases: full screen first, then a loading page, else the address bar's.
      {27, 0, {false, true, true}, {true, TamEkranCik, 0}},
      {27, 0, kYukleniyor, {true, Dur, 0}},
      {27, 0, kOlagan, kGecer},
      // Another modifier set than the row's is not that row.
      {'T', C | A, kOlagan, kGecer},
      {'T', C | S | A, kOlagan, kGecer},
      {'T', 0, kOlagan, kGecer},
      {'G', C, kOlagan, kGecer},
      {116, S, kOlagan, kGecer},
      {122, C, kOlagan, kGecer},
      {27, S, kTamEkran, kGecer},
      {37, C | A, kOlagan, kGecer},
      {58, C, kOlagan, kGecer},
      {'A', C, kOlagan, kGecer},
      // Kiosk: F5 with any modifiers, nothing else, full screen or not.
      {116, 0, kKiosk, {true, Yenile, 0}},
      {116, C, kKiosk, {true, Yenile, 0}},
      {116, S, kKiosk, {true, Yenile, 0}},
      {116, C | S | A, kKiosk, {true, Yenile, 0}},
      {'T', C, kKiosk, kGecer},
      {122, 0, kKiosk, kGecer},
      {27, 0, kKiosk, kGecer},
      {'Q', C, kKiosk, kGecer},
  };
  for (const auto& v : vakalar)
    EXPECT_EQ(TusCoz(v.Tus, v.Kipler, v.Durum), v.Beklenen)
        << "key " << v.Tus << " modifiers " << int(v.Kipler) << " kiosk " << v.Durum.Kiosk;
}

TEST(TusCoz, EveryShortcutLabelOfTheMenusNamesTheKeyThatRunsItsCommand) {
  int etiketli = 0;
  for (const TKomutSatiri& k : KomutSatirlari()) {
    if (!k.Kisayol) continue;
    ++etiketli;
    // A label carries its own ks flags, while TusCoz takes kp flags, so they are mapped one by
    // one. The key code is the low byte.
    TKipler kip = (k.Kisayol & ksCtrl ? kpCtrl : 0) | (k.Kisayol & ksShift ? kpShift : 0) |
                  (k.Kisayol & ksAlt ? kpAlt : 0);
    TTusKarari t = TusCoz(k.Kisayol & 0xFF, kip, kOlagan);
    // The keys zoom without the menu's status text; otherwise the very command.
    TKomutNo beklenen = k.No == Yakinlastir ? YakinlastirSessiz : k.No;
    // The inner parentheses keep the preprocessor from splitting the braced value at its commas.
    EXPECT_EQ(t, (TTusKarari{true, beklenen, k.Arg}))
        << "label of " << std::string(k.Baslik.begin(), k.Baslik.end());
  }
  // The count keeps the loop from passing with nothing checked; adding or removing a labelled row
  // means changing it.
  EXPECT_EQ(etiketli, 12) << "rows with a shortcut label";
}

}  // namespace
