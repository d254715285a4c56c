/*
 * Turns a page context into a menu tree, section by section: link, image, then editing or selected
 * text. The page's own commands appear only when none of these applied. Each handler captures
 * copies of the actions and of the text it needs, so the entries do not depend on the arguments
 * after the call.
 */
#include "ana/sayfa_menusu.h"

#include "ana/komut.h"

namespace {
// A caption holds at most this much of a page's text.
constexpr size_t kBaslikSiniri = 32;

// Exactly 32 characters pass unchanged; a 33rd makes it 32 plus "...". Line breaks and tabs become
// blanks so that the caption stays on one line.
std::u16string Kisalt(const std::u16string& AMetin) {
  std::u16string r;
  for (char16_t c : AMetin) {
    if (r.size() >= kBaslikSiniri) return r + u"...";
    r += c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c;
  }
  return r;
}

// Adds a separator only after a real entry: none at the top of the menu, and never two in a row.
void Ayirici(TMenuOgesi& AKok) {
  if (!AKok.Ogeler.empty() && !AKok.Ogeler.back()->AyiriciMi()) MenuOgesiEkle(AKok, u"-", nullptr);
}
}  // namespace

void SayfaMenusuKur(TMenuOgesi& AKok, const TSayfaBaglami& B, const TSayfaEylemleri& E) {
  AKok.Ogeler.clear();
  if (!B.Bag.empty()) {
    const std::u16string bag = B.Bag;
    MenuOgesiEkle(AKok, u"Baglantiyi yeni sekmede ac", [E, bag] { E.YeniSekmede(bag, -1); });
    TMenuOgesi* adalar = MenuOgesiEkle(AKok, u"Baglantiyi baska adada yeni sekmede ac", nullptr);
    // The handler gets the index in the full list: of three islands with KendiAdasi 1, the entries
    // pass 0 and 2.
    for (int i = 0; i < int(B.Adalar.size()); ++i)
      if (i != B.KendiAdasi)
        MenuOgesiEkle(*adalar, B.Adalar[size_t(i)], [E, bag, i] { E.YeniSekmede(bag, i); }, 0, i);
    adalar->Etkin = !adalar->Ogeler.empty();
    MenuOgesiEkle(AKok, u"Baglanti adresini kopyala", [E, bag] { E.Kopyala(bag, u"Adres kopyalandi."); });
  }
  if (!B.Resim.empty()) {
    Ayirici(AKok);
    const std::u16string resim = B.Resim;
    MenuOgesiEkle(AKok, u"Resmi yeni sekmede ac", [E, resim] { E.YeniSekmede(resim, -1); });
    MenuOgesiEkle(AKok, u"Resim adresini kopyala", [E, resim] { E.Kopyala(resim, u"Adres kopyalandi."); });
  }
  if (B.Duzenlenebilir) {
    Ayirici(AKok);
    const std::u16string secim = B.Secim;
    MenuOgesiEkle(AKok, u"Geri al", [E] { E.Duzenle(TUzakDuzen::GeriAl); });
    // The text is copied from the captured selection, before the page is told to cut; the empty
    // status asks for no message.
    TMenuOgesi* kes = MenuOgesiEkle(AKok, u"Kes", [E, secim] {
      E.Kopyala(secim, u"");
      E.Duzenle(TUzakDuzen::Kes);
    });
    TMenuOgesi* kopyala = MenuOgesiEkle(AKok, u"Kopyala", [E, secim] { E.Kopyala(secim, u""); });
    kes->Etkin = kopyala->Etkin = !secim.empty();
    MenuOgesiEkle(AKok, u"Yapistir", [E] { E.Duzenle(TUzakDuzen::Yapistir); });
    MenuOgesiEkle(AKok, u"Tumunu sec", [E] { E.Duzenle(TUzakDuzen::TumunuSec); });
  } else if (!B.Secim.empty()) {
    Ayirici(AKok);
    const std::u16string secim = B.Secim;
    MenuOgesiEkle(AKok, u"Kopyala", [E, secim] { E.Kopyala(secim, u""); });
    MenuOgesiEkle(AKok, u"\"" + Kisalt(secim) + u"\" icin ara", [E, secim] { E.Ara(secim); });
  }
  if (AKok.Ogeler.empty()) {
    MenuOgesiEkle(AKok, u"Geri", [E] { E.Geri(); })->Etkin = B.GeriVar;
    MenuOgesiEkle(AKok, u"Ileri", [E] { E.Ileri(); })->Etkin = B.IleriVar;
    MenuOgesiEkle(AKok, u"Yenile", [E] { E.Yenile(); });
    MenuOgesiEkle(AKok, u"-", nullptr);
    MenuOgesiEkle(AKok, u"Yazdir...", [E] { E.Yazdir(); });
  }
}
