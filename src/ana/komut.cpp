/*
 * Decides which command a key press means and supplies the rows that menus show. TusCoz picks one
 * small switch by the modifiers held; each switch answers with a consumed decision or an empty
 * one, which leaves the key to others. The menu rows are a separate constant table, so a shortcut
 * label there does not make a key act: change both together. Nothing here keeps state or runs a
 * command.
 */
#include "ana/komut.h"

namespace {

using enum TKomutNo;

constexpr uint16_t vTab = 9, vEscape = 27, vHome = 36, vLeft = 37, vRight = 39, vNum0 = 96, vAdd = 107,
                   vSubtract = 109, vF5 = 116, vF6 = 117, vF11 = 122, vPlus = 187, vMinus = 189;
// Windows key codes equal ASCII for digits and capital letters only; a lower-case 'a' would give
// 97, the numeric keypad's 1.
constexpr uint16_t Harf(char c) { return uint16_t(c); }

// No and Arg together identify a row, so the three zoom rows differ only in Arg.
constexpr TKomutSatiri kSatirlar[] = {
    {YeniSekme, 0, u"Yeni sekme", ksCtrl | Harf('T')},
    {YeniAda, 0, u"Yeni ada (sekme grubu)...", ksCtrl | ksShift | Harf('G')},
    {GeriAc, 0, u"Kapatilan sekmeyi geri ac", ksCtrl | ksShift | Harf('T')},
    {Yakinlastir, 1, u"Buyut", ksCtrl | vAdd},
    {Yakinlastir, -1, u"Kucult", ksCtrl | vSubtract},
    {Yakinlastir, 0, u"%100", ksCtrl | Harf('0')},
    {SayfadaBul, 0, u"Sayfada bul...", ksCtrl | Harf('F')},
    {Yazdir, 0, u"Yazdir...", ksCtrl | Harf('P')},
    {KenarDegistir, 0, u"Kenar cubugu", ksCtrl | Harf('B')},
    {TamEkranDegistir, 0, u"Tam ekran", vF11},
    {Ayarlar, 0, u"Ayarlar...", 0},
    {Hakkinda, 0, u"Ormalin hakkinda", 0},
    {Cikis, 0, u"Cikis", ksCtrl | Harf('Q')},
    {YerImiDegistir, 0, u"Bu sayfayi ekle / cikar", ksCtrl | Harf('D')},
};

constexpr TKomutSatiri kYok = {Yok, 0, u"", 0};

TTusKarari Islendi(TKomutNo AKomut, int AArg = 0) { return {true, AKomut, AArg}; }

TTusKarari CtrlTusu(uint16_t t) {
  // Ctrl+3 gives 0x33 - 0x30 = 3, the third tab. 9 and 0 stay out of the range because they have
  // their own cases below.
  if (t >= Harf('1') && t <= Harf('8')) return Islendi(SekmeSec, t - Harf('0'));
  switch (t) {
    case vTab:
      return Islendi(SonrakiSekme, 0);
    case Harf('0'):
    case vNum0:
      return Islendi(YakinlastirSessiz, 0);
    case Harf('9'):
      return Islendi(SonSekme);
    case Harf('B'):
      return Islendi(KenarDegistir);
    case Harf('D'):
      return Islendi(YerImiDegistir);
    case Harf('E'):
    case Harf('L'):
      return Islendi(AdresOdakla);
    case Harf('F'):
      return Islendi(SayfadaBul);
    case Harf('P'):
      return Islendi(Yazdir);
    case Harf('Q'):
      return Islendi(Cikis);
    case Harf('R'):
      return Islendi(Yenile);
    case Harf('T'):
      return Islendi(YeniSekme);
    case Harf('W'):
      return Islendi(SekmeKapat);
    case vAdd:
    case vPlus:
      return Islendi(YakinlastirSessiz, 1);
    case vSubtract:
    case vMinus:
      return Islendi(YakinlastirSessiz, -1);
  }
  return {};
}

TTusKarari CtrlShiftTusu(uint16_t t) {
  switch (t) {
    case vTab:
      return Islendi(SonrakiSekme, 1);
    case Harf('G'):
      return Islendi(YeniAda);
    case Harf('T'):
      return Islendi(GeriAc);
  }
  return {};
}

TTusKarari AltTusu(uint16_t t) {
  switch (t) {
    case vHome:
      return Islendi(EveGit);
    case vLeft:
      return Islendi(Geri);
    case vRight:
      return Islendi(Ileri);
  }
  return {};
}

// The order matters for Escape: in full screen while loading, the first press leaves full screen
// and only a later one stops the load.
TTusKarari YalinTus(uint16_t t, const TTusDurumu& d) {
  switch (t) {
    case vEscape:
      if (d.TamEkran) return Islendi(TamEkranCik);
      if (d.Yukleniyor) return Islendi(Dur);
      return {};  // the address bar's own Escape acts then
    case vF5:
      return Islendi(Yenile);
    case vF6:
      return Islendi(AdresOdakla);
    case vF11:
      return Islendi(TamEkranDegistir);
  }
  return {};
}

}  // namespace

std::span<const TKomutSatiri> KomutSatirlari() { return kSatirlar; }

// Both results refer to static constants, so the reference stays valid. An unlisted pair, such as
// Yakinlastir with 2, gives kYok.
const TKomutSatiri& KomutSatiri(TKomutNo ANo, int AArg) {
  for (const TKomutSatiri& s : kSatirlar)
    if (s.No == ANo && s.Arg == AArg) return s;
  return kYok;
}

TTusKarari TusCoz(uint16_t ATus, TKipler AKipler, const TTusDurumu& ADurum) {
  if (ADurum.Kiosk) return ATus == vF5 ? Islendi(Yenile) : TTusKarari{};
  // Ctrl+Alt (4 | 2 = 6) matches no case, so characters typed with AltGr, which Windows reports as
  // Ctrl+Alt, are not taken as Ctrl shortcuts.
  switch (AKipler & (kpShift | kpAlt | kpCtrl)) {
    case kpCtrl:
      return CtrlTusu(ATus);
    case kpCtrl | kpShift:
      return CtrlShiftTusu(ATus);
    case kpAlt:
      return AltTusu(ATus);
    case 0:
      return YalinTus(ATus, ADurum);
  }
  return {};
}
