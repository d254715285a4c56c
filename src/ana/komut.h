// The shell's commands as data. Every command has a number; the menus take their
// entries (caption, shortcut label, tag) from KomutSatirlari, and the key
// dispatcher turns a key into a command with TusCoz. Both then run the command
// through the main window's one Calistir, so a command is written once, and the
// menus' shortcut labels can be checked against the keys that really act.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Modifier keys held, as the key hook reads them from the live keyboard state.
using TKipler = uint8_t;
inline constexpr TKipler kpShift = 1, kpAlt = 2, kpCtrl = 4;

enum class TKomutNo {
  Yok,
  YeniSekme,
  YeniAda,
  GeriAc,
  SekmeKapat,    // the active tab
  SonrakiSekme,  // Arg 1: backwards
  SekmeSec,      // Arg: 1-based number in the list of all tabs
  SonSekme,
  Yakinlastir,        // Arg: 1 in, -1 out, anything else 100; says the new percentage
  YakinlastirSessiz,  // the same without a status text (the keys)
  SayfadaBul,
  Yazdir,
  KenarDegistir,
  TamEkranDegistir,
  TamEkranCik,  // Escape in full screen
  Dur,          // Escape while the page loads
  YerImiDegistir,
  AdresOdakla,
  Yenile,
  EveGit,
  Geri,
  Ileri,
  Ayarlar,
  Hakkinda,
  Cikis,
};

// Shortcut labels: a key code plus these bits. They only label menu entries.
inline constexpr uint16_t ksShift = 0x2000, ksCtrl = 0x4000, ksAlt = 0x8000;

// One command as a menu shows it. Arg is the entry's tag.
struct TKomutSatiri {
  TKomutNo No;
  int Arg;
  std::u16string_view Baslik;
  uint16_t Kisayol;  // 0: none
};

// Every command that a menu offers, with its caption and shortcut label.
std::span<const TKomutSatiri> KomutSatirlari();
// The row of (ANo, AArg); a row with No Yok when there is none.
const TKomutSatiri& KomutSatiri(TKomutNo ANo, int AArg = 0);

// What the key decision needs to know of the window.
struct TTusDurumu {
  bool Kiosk = false;
  bool TamEkran = false;
  bool Yukleniyor = false;  // the active tab has an engine and is loading
};

struct TTusKarari {
  bool Islendi = false;  // the key is consumed, whether or not the command finds anything to do
  TKomutNo Komut = TKomutNo::Yok;
  int Arg = 0;
  bool operator==(const TTusKarari&) const = default;
};

// The key table. The exact modifier set selects the row; in kiosk mode only F5
// (with any modifiers) reloads.
TTusKarari TusCoz(uint16_t ATus, TKipler AKipler, const TTusDurumu& ADurum);
