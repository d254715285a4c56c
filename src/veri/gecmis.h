// The visited addresses with their titles and times, oldest first, in memory and in
// "gecmis.txt" in the data folder. Saved in batches: every twentieth entry, when
// cleared and when the store goes; a save that fails is tried again at the next
// of those points, so no visit is dropped silently while the store lives.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zemin/isletim/sistem.h"

class TGecmisKayit {
 public:
  double Zaman = 0;  // days since 1899-12-30 00:00 local time; the fraction is the time of day
  std::u16string Baslik;
  std::u16string Adres;

 private:
  friend class TGecmis;
  // Made from the fields once, for every search and save after; the store keeps
  // them in step with the fields it sets. The line is kept from the file instead
  // when a save would write it the same.
  std::u16string FBuyukBaslik, FBuyukAdres;  // in the user's upper case
  std::string FSatir;                        // the entry's line in the file; empty: not made yet
};

class TGecmis {
 public:
  using TListe = std::vector<std::unique_ptr<TGecmisKayit>>;
  // Entries of the store, owned by it; valid until the store changes next.
  using TSecim = std::vector<const TGecmisKayit*>;

  static constexpr size_t Sinir = 2000;  // entries kept after any Ekle

  // The file in the data folder; with no data folder nothing is ever written.
  TGecmis();
  // The store on the file AYol (empty: in memory only).
  explicit TGecmis(std::u16string AYol);
  // Saves what is not saved yet.
  virtual ~TGecmis();

  // The list replaced by the file's entries. Loading applies no limit.
  void Oku();
  // Writes the whole list; the store stays dirty when the file could not be written.
  void Yaz();

  // Records a visit now, unless the address is empty, "about:blank", or the newest
  // entry's address already. Keeps the newest Sinir entries; saves at every
  // twentieth entry.
  void Ekle(std::u16string_view ABaslik, std::u16string_view AAdres);
  // Retitles the newest entry if it has the address; no save.
  void BaslikGuncelle(std::u16string_view AAdres, std::u16string_view ABaslik);
  // Removes everything and saves.
  void Temizle();
  // The newest AAdet entries, newest first.
  void Son(int AAdet, TSecim& AHedef) const;
  // Up to AAdet entries whose address, or else title, contains AMetin without case
  // under the user's locale; newest first, each address once.
  void Ara(std::u16string_view AMetin, int AAdet, TSecim& AHedef) const;

  const TListe& Liste() const { return FListe; }
  const std::u16string& Yol() const { return FYol; }
  bool Kirli() const { return FKirli; }

 private:
  static void Tazele(TGecmisKayit& AKayit);  // after its fields changed
  TListe FListe;
  std::u16string FYol;
  bool FKirli = false;
};

// Local date and time as days since 1899-12-30 00:00.
double ZamanSayisi(const zemin::TYerelZaman& AZaman);
// At most 15 significant digits, "." before a fraction, no trailing zeros: 45292.5.
std::u16string ZamanMetni(double AZaman);
// A decimal number with "." and optional sign and exponent; false when it is none.
bool ZamanCoz(std::u16string_view AMetin, double& AZaman);
