// The user's bookmarks, in memory and in "yerimleri.txt" in the data folder. Every
// change is written at once. Addresses are the key, compared without ASCII case.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TYerImi {
 public:
  std::u16string Baslik;
  std::u16string Adres;
  std::u16string Klasor;  // may be empty
};

class TYerImleri {
 public:
  using TListe = std::vector<std::unique_ptr<TYerImi>>;

  // The file in the data folder; with no data folder the store lives in memory only.
  TYerImleri();
  // The store on the file AYol (empty: in memory only).
  explicit TYerImleri(std::u16string AYol);
  // Every change has been saved already, so nothing is written here.
  virtual ~TYerImleri() = default;

  // The list replaced by the file's bookmarks; lines with fewer than two fields
  // (the header among them) are skipped.
  void Oku();
  // The header and one line per bookmark, in list order.
  void Yaz();

  // Appends and saves, unless a bookmark with the address exists; gives the new or
  // the existing one. A title that is empty after trimming becomes the address.
  TYerImi* Ekle(std::u16string_view ABaslik, std::u16string_view AAdres, std::u16string_view AKlasor);
  // Removes the first bookmark with the address and saves; nothing when there is none.
  void Sil(std::u16string_view AAdres);
  TYerImi* Bul(std::u16string_view AAdres) const;
  bool VarMi(std::u16string_view AAdres) const { return Bul(AAdres) != nullptr; }

  const TListe& Liste() const { return FListe; }
  const std::u16string& Yol() const { return FYol; }

 private:
  TListe FListe;
  std::u16string FYol;
};
