#include "motor/kiosk.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gunluk/gunluk.h"
#include "veri/politika.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {
std::optional<TMetinListesi> gIzinli;
std::vector<std::pair<std::u16string, TKioskTemizleyici>> gTemizleyiciler;

const char16_t* TurAdi(TBelgeTuru t) {
  switch (t) {
    case TBelgeTuru::Cerceve:
      return u"cerceve";
    case TBelgeTuru::Acilan:
      return u"acilan";
    default:
      return u"sayfa";
  }
}
}  // namespace

void KioskKur(TMetinListesi AIzinli) { gIzinli = std::move(AIzinli); }
void KioskBitir() { gIzinli.reset(); }
bool KioskMu() { return gIzinli.has_value(); }

bool KioskBelgeSor(std::u16string_view AAdres, TBelgeTuru ATur) {
  if (!gIzinli) return true;
  if (KioskBelgeIzinli(*gIzinli, AAdres, ATur == TBelgeTuru::Cerceve)) return true;
  GunlukYaz(std::u16string(u"kiosk: reddedildi (") + TurAdi(ATur) + u"): " +
            std::u16string(AAdres.substr(0, 500)));
  return false;
}

void KioskTemizleyiciEkle(const std::u16string& AAd, TKioskTemizleyici ATemizle) {
  KioskTemizleyiciCikar(AAd);
  gTemizleyiciler.emplace_back(AAd, std::move(ATemizle));
}

void KioskTemizleyiciCikar(const std::u16string& AAd) {
  std::erase_if(gTemizleyiciler, [&](const auto& t) { return t.first == AAd; });
}

void KioskSiteVerisiTemizle(std::function<void()> ABitti) {
  // One more than the kinds: the last step is this call's own, so that cleaners
  // that finish at once do not end it before every one has started.
  auto kalan = std::make_shared<size_t>(1);
  auto bir = [kalan, ABitti] {
    if (--*kalan == 0 && ABitti) ABitti();
  };
  const auto temizleyiciler = gTemizleyiciler;
  for (const auto& [ad, temizle] : temizleyiciler)
    if (temizle) {
      ++*kalan;
      auto tek = std::make_shared<bool>(false);
      temizle([bir, tek] {
        if (!std::exchange(*tek, true)) bir();
      });
    }
  bir();
}

std::u16string KioskVeriKlasoru() {
  static std::u16string klasor;
  if (!klasor.empty()) return klasor;
  std::u16string gecici = zemin::OrtamDegiskeni(u"TEMP");
  if (gecici.empty()) gecici = zemin::OrtamDegiskeni(u"TMP");
  if (gecici.empty()) gecici = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
  klasor = zemin::SonaAyiracEkle(gecici) + u"ormalin_kiosk_edge_" + zemin::Sayi(int64_t(zemin::SurecKimligi()));
  zemin::KlasorAgaciSil(klasor);
  return klasor;
}

std::u16string KioskIcerikKurali() {
  if (!gIzinli || gIzinli->empty()) return u"";
  std::u16string kaynak = u"http: https:";
  if (gIzinli) {
    TIzinGirdisi g;
    for (const auto& girdi : *gIzinli)
      if (IzinGirdisiOku(girdi, g) && !g.Sema.empty() && g.Sema != u"http" && g.Sema != u"https" &&
          kaynak.find(u" " + g.Sema + u":") == std::u16string::npos)
        kaynak += u" " + g.Sema + u":";
  }
  return u"frame-src " + kaynak + u"; object-src " + kaynak;
}

bool MotorKisayoluMu(uint32_t AVk, uint32_t AMod) {
  constexpr uint32_t alt = 1, ctrl = 2, shift = 8;
  // The keyboard's own browser keys (back, forward, refresh, stop, search,
  // favourites, home) and every function key (help, find again, reload, caret
  // browsing, full screen, developer tools, the menu bar).
  if (AVk >= 0xA6 && AVk <= 0xAC) return true;
  if (AVk >= 0x70 && AVk <= 0x87) return true;
  // Alt with an arrow or Home walks the history; Alt alone or with a letter opens a menu.
  if (AMod & alt) return AVk == 0x25 || AVk == 0x27 || AVk == 0x24 || AVk == 0x12 || (AVk >= 'A' && AVk <= 'Z');
  if (!(AMod & ctrl)) return false;
  if (AVk >= 'A' && AVk <= 'Z') {
    // The page keeps its editing keys: select all, copy, cut, paste, undo, redo, and
    // bold and italic in its editors; Ctrl+Shift keeps only paste as text and redo.
    const char16_t sayfanin[] = u"ACVXZYBI";
    const char16_t shiftli[] = u"VZ";
    const std::u16string_view k = (AMod & shift) ? shiftli : sayfanin;
    return k.find(char16_t(AVk)) == std::u16string_view::npos;
  }
  return (AVk >= '0' && AVk <= '9') ||                               // a tab by number, zoom reset
         (AVk >= 0x60 && AVk <= 0x69) ||                             // the same on the keypad
         AVk == 0x6B || AVk == 0x6D || AVk == 0xBB || AVk == 0xBD ||  // zoom in and out
         AVk == 0x09 || AVk == 0x21 || AVk == 0x22 ||                // the next or previous tab
         AVk == 0x2E ||                                               // Ctrl+Shift+Delete: the data dialog
         AVk == 0x0D;                                                 // a link in a new tab
}
