/*
 * Fills two parallel lists, the rows to show and the address behind each, from two sources in
 * turn. Bookmarks are scanned here with both sides upper-cased; history is searched by Ara, and
 * its hits are dropped when an address is already listed. Both lists are cleared first and each
 * push to one is paired with a push to the other, so an index into the rows also fits the
 * addresses.
 */
#include "ana/oneri.h"

#include "veri/gecmis.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/metin.h"

namespace {

// AYer holds the upper case of AMetin afterwards; one buffer serves every bookmark.
bool Icerir(std::u16string_view AMetin, const std::u16string& AArananBuyuk, std::u16string& AYer) {
  if (AMetin.size() < AArananBuyuk.size()) return false;  // the mapping keeps the length
  zemin::YerelBuyukHarfYaz(AMetin, AYer);
  return AYer.find(AArananBuyuk) != std::u16string::npos;
}

bool AdresVar(const TMetinListesi& AAdresler, std::u16string_view AAdres) {
  for (const auto& a : AAdresler)
    if (zemin::AsciiEsit(a, AAdres)) return true;
  return false;
}

}  // namespace

void OnerileriSec(std::u16string_view AMetin, const TYerImleri& AYerImleri, const TGecmis& AGecmis,
                  TMetinListesi& ASatirlar, TMetinListesi& AAdresler) {
  ASatirlar.clear();
  AAdresler.clear();
  std::u16string filtre = zemin::Kirp(AMetin);
  if (filtre.size() < 2) return;

  std::u16string aranan = zemin::YerelBuyukHarf(filtre), yer;
  for (const auto& y : AYerImleri.Liste()) {
    // This lower cap leaves at least four of the eight rows to history.
    if (int(ASatirlar.size()) >= OneriYerImiSiniri) break;
    if (!Icerir(y->Adres, aranan, yer) && !Icerir(y->Baslik, aranan, yer)) continue;
    ASatirlar.push_back(u"*  " + y->Baslik + u"   -   " + y->Adres);
    AAdresler.push_back(y->Adres);
  }

  TGecmis::TSecim bulunan;
  AGecmis.Ara(filtre, OneriSiniri, bulunan);
  for (const TGecmisKayit* k : bulunan) {
    // Up to 8 hits come back, so with 4 bookmark rows a skipped duplicate can be made good by a
    // later hit.
    if (int(ASatirlar.size()) >= OneriSiniri) break;
    if (AdresVar(AAdresler, k->Adres)) continue;
    ASatirlar.push_back(k->Baslik + u"   -   " + k->Adres);
    AAdresler.push_back(k->Adres);
  }
}
