/*
 * Holds the bookmarks as a list of separately allocated objects and mirrors it to a text file. Oku
 * rebuilds the list from the file; Ekle and Sil change the list and then call Yaz, which rewrites
 * the whole file. With an empty path reading finds nothing and writing returns at once.
 */
#include "veri/yerimleri.h"

#include "veri/veri.h"
#include "zemin/isletim/metin.h"

namespace {
constexpr std::u16string_view kBaslik = u"# Ormalin yer imleri - baslik<TAB>adres<TAB>klasor";

std::u16string DosyaYolu() {
  std::u16string k = VeriKlasoru();
  return k.empty() ? k : k + u"yerimleri.txt";
}
}  // namespace

TYerImleri::TYerImleri() : FYol(DosyaYolu()) {}

TYerImleri::TYerImleri(std::u16string AYol) : FYol(std::move(AYol)) {}

void TYerImleri::Oku() {
  FListe.clear();
  TMetinListesi satirlar, alanlar;
  SatirlariOku(FYol, satirlar);
  for (const auto& satir : satirlar) {
    if (zemin::Kirp(satir).empty()) continue;
    AlanlaraBol(satir, alanlar);
    // The header's "<TAB>" is plain text, not a tab character, so that line gives one field and is
    // dropped here.
    if (alanlar.size() < 2) continue;
    auto y = std::make_unique<TYerImi>();
    y->Baslik = std::move(alanlar[0]);
    y->Adres = std::move(alanlar[1]);
    if (alanlar.size() > 2) y->Klasor = std::move(alanlar[2]);
    FListe.push_back(std::move(y));
  }
}

void TYerImleri::Yaz() {
  if (FYol.empty()) return;
  TMetinListesi satirlar;
  satirlar.reserve(FListe.size() + 1);
  satirlar.emplace_back(kBaslik);
  for (const auto& y : FListe) satirlar.push_back(AlanlariBirlestir({y->Baslik, y->Adres, y->Klasor}));
  SatirlariKaydet(FYol, satirlar);
}

TYerImi* TYerImleri::Ekle(std::u16string_view ABaslik, std::u16string_view AAdres,
                          std::u16string_view AKlasor) {
  // An existing bookmark comes back unchanged: the title and folder passed in are ignored.
  if (TYerImi* var = Bul(AAdres)) return var;
  auto y = std::make_unique<TYerImi>();
  y->Baslik = zemin::Kirp(ABaslik).empty() ? std::u16string(AAdres) : std::u16string(ABaslik);
  y->Adres = std::u16string(AAdres);
  y->Klasor = std::u16string(AKlasor);
  // The object stays where it is when the vector grows, so this pointer holds until Sil or Oku
  // removes the bookmark.
  TYerImi* r = y.get();
  FListe.push_back(std::move(y));
  Yaz();
  return r;
}

void TYerImleri::Sil(std::u16string_view AAdres) {
  for (auto it = FListe.begin(); it != FListe.end(); ++it) {
    if (zemin::AsciiEsit((*it)->Adres, AAdres)) {
      // AAdres may be a view of this very bookmark's address, so it must not be read after the
      // erase.
      FListe.erase(it);
      Yaz();
      return;
    }
  }
}

TYerImi* TYerImleri::Bul(std::u16string_view AAdres) const {
  for (const auto& y : FListe)
    if (zemin::AsciiEsit(y->Adres, AAdres)) return y.get();
  return nullptr;
}
