// Headless backend: a registry in memory. Key paths and value names compare
// without ASCII case, as the system's do; a key's parents exist with it.
#include <map>
#include <mutex>
#include <set>

#include "zemin/bellek/isletim/kayit_sim.h"
#include "zemin/isletim/metin.h"

namespace zemin {

namespace {
struct TAnahtar {
  std::map<std::u16string, bellek::TKayitDegeri> Degerler;  // by lower-case name
};
struct TKayit {
  std::map<std::pair<TKayitKoku, std::u16string>, TAnahtar> Anahtarlar;  // by lower-case path
  std::set<TKayitKoku> Kapali;
};
// Built on first use and shared by the key class and the test hooks, so both see the same keys.
TKayit& Kayit() {
  static TKayit k;
  return k;
}

// Gives the form in which paths are stored and looked up: "Soft\App\\" and "soft\app" both become
// "soft\app". Inner backslashes stay as they are.
std::u16string Yol(std::u16string_view AYol) {
  std::u16string y = AsciiKucukHarf(AYol);
  while (!y.empty() && y.back() == u'\\') y.pop_back();
  return y;
}

TAnahtar& Yap(TKayitKoku AKok, std::u16string_view AYol) {
  std::u16string y = Yol(AYol);
  // For "a\b\c" this makes "a" and "a\b", and the return makes "a\b\c". Indexing adds only what is
  // missing, so existing keys keep their values.
  for (size_t i = y.find(u'\\'); i != std::u16string::npos; i = y.find(u'\\', i + 1))
    Kayit().Anahtarlar[{AKok, y.substr(0, i)}];
  return Kayit().Anahtarlar[{AKok, y}];
}

// A handle is the address of the key's entry; entries never move in a map.
TAnahtar* Anahtar(uintptr_t AKulp) { return reinterpret_cast<TAnahtar*>(AKulp); }
}  // namespace

bool TKayitAnahtari::Ac(TKayitKoku AKok, std::u16string_view AYol) {
  // Closing first means a failed open leaves the handle at 0, not on the previous key.
  Kapat();
  // Denial is checked only here and in Olustur; a key opened earlier can still be read and
  // written.
  if (Kayit().Kapali.count(AKok)) return false;
  auto it = Kayit().Anahtarlar.find({AKok, Yol(AYol)});
  if (it == Kayit().Anahtarlar.end()) return false;
  FKulp = reinterpret_cast<uintptr_t>(&it->second);
  return true;
}

bool TKayitAnahtari::Olustur(TKayitKoku AKok, std::u16string_view AYol) {
  Kapat();
  if (Kayit().Kapali.count(AKok)) return false;
  FKulp = reinterpret_cast<uintptr_t>(&Yap(AKok, AYol));
  return true;
}

void TKayitAnahtari::Kapat() { FKulp = 0; }

TKayitDurumu TKayitAnahtari::MetinOku(std::u16string_view AAd, std::u16string& AMetin) const {
  // Cleared up front, so the text is empty on every result but Tamam; SayiOku instead leaves its
  // output untouched.
  AMetin.clear();
  if (!FKulp) return TKayitDurumu::Hata;
  auto& d = Anahtar(FKulp)->Degerler;
  auto it = d.find(AsciiKucukHarf(AAd));
  if (it == d.end()) return TKayitDurumu::Yok;
  if (auto* s = std::get_if<std::u16string>(&it->second)) {
    AMetin = *s;
    return TKayitDurumu::Tamam;
  }
  return TKayitDurumu::BaskaTur;
}

TKayitDurumu TKayitAnahtari::SayiOku(std::u16string_view AAd, uint32_t& ASayi) const {
  if (!FKulp) return TKayitDurumu::Hata;
  auto& d = Anahtar(FKulp)->Degerler;
  auto it = d.find(AsciiKucukHarf(AAd));
  if (it == d.end()) return TKayitDurumu::Yok;
  if (auto* n = std::get_if<uint32_t>(&it->second)) {
    ASayi = *n;
    return TKayitDurumu::Tamam;
  }
  return TKayitDurumu::BaskaTur;
}

bool TKayitAnahtari::SayiYaz(std::u16string_view AAd, uint32_t ASayi) {
  if (!FKulp) return false;
  // Replaces a value of any type, so a text under this name becomes a number.
  Anahtar(FKulp)->Degerler[AsciiKucukHarf(AAd)] = ASayi;
  return true;
}

namespace bellek {

// Destroys the entries that open handles point to, so keys must be closed or reopened before
// further use.
void KayitSifirla() {
  Kayit().Anahtarlar.clear();
  Kayit().Kapali.clear();
}

// Ignores Kapali, so values can be set under a denied root.
void KayitDegerAta(TKayitKoku AKok, std::u16string_view AYol, std::u16string_view AAd, TKayitDegeri ADeger) {
  Yap(AKok, AYol).Degerler[AsciiKucukHarf(AAd)] = std::move(ADeger);
}

void KayitAnahtarEkle(TKayitKoku AKok, std::u16string_view AYol) { Yap(AKok, AYol); }

// Returns a copy; a missing key and a missing value both give nullopt.
std::optional<TKayitDegeri> KayitDeger(TKayitKoku AKok, std::u16string_view AYol, std::u16string_view AAd) {
  auto it = Kayit().Anahtarlar.find({AKok, Yol(AYol)});
  if (it == Kayit().Anahtarlar.end()) return std::nullopt;
  auto d = it->second.Degerler.find(AsciiKucukHarf(AAd));
  if (d == it->second.Degerler.end()) return std::nullopt;
  return d->second;
}

// Denials do not add up: one call with false lifts them, however often true was set.
void KayitErisimYok(TKayitKoku AKok, bool AYok) {
  if (AYok)
    Kayit().Kapali.insert(AKok);
  else
    Kayit().Kapali.erase(AKok);
}

}  // namespace bellek
}  // namespace zemin
