#include "veri/gecmis.h"

#include <charconv>
#include <cmath>

#include "veri/veri.h"
#include "zemin/isletim/metin.h"

namespace {
constexpr std::u16string_view kBaslik = u"# Ormalin gecmis - zaman<TAB>baslik<TAB>adres  (en yeni sonda)";

std::u16string DosyaYolu() {
  std::u16string k = VeriKlasoru();
  return k.empty() ? k : k + u"gecmis.txt";
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t GunSayisi(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

// Field 1 against the header's "#": a line that starts with it is no entry.
bool Yorum(std::string_view s) { return !s.empty() && s[0] == '#'; }
}  // namespace

double ZamanSayisi(const zemin::TYerelZaman& z) {
  int64_t gun = GunSayisi(z.Yil, unsigned(z.Ay), unsigned(z.Gun)) + 25569;
  double ms = ((z.Saat * 60.0 + z.Dakika) * 60.0 + z.Saniye) * 1000.0 + z.Milisaniye;
  return double(gun) + ms / 86400000.0;
}

namespace {
std::string_view ZamanBaytlari(double AZaman, char (&ATampon)[64]) {
  if (AZaman == 0) AZaman = 0;  // -0 too: a time is never written "-0"
  auto [son, hata] = std::to_chars(ATampon, ATampon + sizeof ATampon, AZaman, std::chars_format::general, 15);
  if (hata != std::errc()) return "0";
  return std::string_view(ATampon, size_t(son - ATampon));
}
}  // namespace

std::u16string ZamanMetni(double AZaman) {
  char tampon[64];
  std::string_view s = ZamanBaytlari(AZaman, tampon);
  return std::u16string(s.begin(), s.end());
}

namespace {
// The same on the field's bytes: any that is not ASCII is no number.
bool ZamanBaytlariniCoz(std::string_view s, double& AZaman) {
  // The number's own characters only: from_chars takes neither "+" nor words
  // such as "inf", and a number here has at least one digit before the exponent.
  size_t i = 0;
  bool eksi = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) eksi = s[i++] == '-';
  size_t bas = i, hane = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++hane;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++hane;
  if (hane == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t us = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == us) return false;
  }
  if (i != s.size()) return false;
  double v = 0;
  auto [son, hata] = std::from_chars(s.data() + bas, s.data() + s.size(), v, std::chars_format::general);
  if (hata != std::errc() || son != s.data() + s.size() || !std::isfinite(v)) return false;
  AZaman = eksi ? -v : v;
  return true;
}
}  // namespace

bool ZamanCoz(std::u16string_view AMetin, double& AZaman) {
  std::string s;
  for (char16_t c : AMetin) {
    if (c > 0x7F) return false;
    s.push_back(char(c));
  }
  return ZamanBaytlariniCoz(s, AZaman);
}

void TGecmis::Tazele(TGecmisKayit& AKayit) {
  AKayit.FBuyukBaslik = zemin::YerelBuyukHarf(AKayit.Baslik);
  AKayit.FBuyukAdres = zemin::YerelBuyukHarf(AKayit.Adres);
  AKayit.FSatir.clear();
}

TGecmis::TGecmis() : FYol(DosyaYolu()) {}

TGecmis::TGecmis(std::u16string AYol) : FYol(std::move(AYol)) {}

TGecmis::~TGecmis() {
  if (FKirli) Yaz();
}

namespace {
// Nothing but blanks and control characters, which trimming removes.
bool BosSatir(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

// Whether ZamanBaytlari writes the time read from AMetin as AMetin again, proven
// from the text alone: plain decimal notation, as the 15-digit form uses for
// leading digits from 1e-4 up to 1e14, with no more than 15 significant digits,
// no leading or trailing zeros it would drop and no "-0". At most 15 digits
// there, the nearest double is closer to the text than half a unit of its last
// digit, so rounding it to 15 digits gives the text back. False is no fault:
// the line is then made as for a new entry.
bool ZamanYazildigiGibi(std::string_view AMetin) {
  size_t i = 0, n = AMetin.size();
  const bool eksi = i < n && AMetin[i] == '-';
  if (eksi) ++i;
  auto hane = [&](size_t k) { return k < n && AMetin[k] >= '0' && AMetin[k] <= '9'; };
  const size_t tamBas = i;
  while (hane(i)) ++i;
  const size_t tam = i - tamBas;
  if (tam == 0 || (tam > 1 && AMetin[tamBas] == '0')) return false;
  size_t kesir = 0, kesirSifir = 0;  // digits after the point; zeros leading them
  if (i < n) {
    if (AMetin[i++] != '.') return false;
    const size_t kesirBas = i;
    while (hane(i)) ++i;
    kesir = i - kesirBas;
    if (i != n || kesir == 0 || AMetin[n - 1] == '0') return false;
    while (AMetin[kesirBas + kesirSifir] == '0') ++kesirSifir;
  }
  if (AMetin[tamBas] != '0') return tam + kesir <= 15;
  if (kesir == 0) return !eksi;  // "0"; "-0" is written "0"
  return kesirSifir <= 3 && kesir - kesirSifir <= 15;
}

// Whether a save would write the entry of this line (three fields, read from
// ABayt into the title and address) as the very same bytes: then the line is kept
// and need not be made at the first save. Valid UTF-8 is encoded back the same;
// an invalid sequence was read as U+FFFD, so a line that holds one is made anew.
bool AynenYazilir(std::string_view ABayt, std::string_view AZaman, const TGecmisKayit& AKayit) {
  if (!ZamanYazildigiGibi(AZaman)) return false;
  unsigned char ust = 0;
  for (char c : ABayt) ust |= static_cast<unsigned char>(c);
  return ust < 0x80 || (AKayit.Baslik.find(u'\uFFFD') == std::u16string::npos &&
                        AKayit.Adres.find(u'\uFFFD') == std::u16string::npos);
}
}  // namespace

void TGecmis::Oku() {
  FListe.clear();
  std::string ham;
  std::vector<std::string_view> satirlar;
  SatirBaytlariniOku(FYol, ham, satirlar);
  for (std::string_view bayt : satirlar) {
    // Blanks, "#" and TAB are ASCII, which no UTF-8 sequence holds: the line is
    // judged and cut in its bytes, and only its fields are decoded.
    if (BosSatir(bayt) || Yorum(bayt)) continue;
    const size_t t1 = bayt.find('\t'), t2 = t1 == bayt.npos ? t1 : bayt.find('\t', t1 + 1);
    if (t2 == bayt.npos) continue;
    const size_t t3 = bayt.find('\t', t2 + 1);
    const std::string_view zaman = bayt.substr(0, t1);
    auto k = std::make_unique<TGecmisKayit>();
    if (!ZamanBaytlariniCoz(zaman, k->Zaman)) k->Zaman = 0;
    k->Baslik = zemin::Utf8den(bayt.substr(t1 + 1, t2 - t1 - 1));
    k->Adres = zemin::Utf8den(bayt.substr(t2 + 1, t3 == bayt.npos ? t3 : t3 - t2 - 1));
    Tazele(*k);
    if (t3 == bayt.npos && AynenYazilir(bayt, zaman, *k)) k->FSatir.append(bayt).append("\r\n");
    FListe.push_back(std::move(k));
  }
}

void TGecmis::Yaz() {
  if (FYol.empty()) {
    FKirli = false;
    return;
  }
  try {
    // A full history is 2,000 lines at every save, nearly all as they were at
    // the one before: each entry's line is made once and kept.
    char tampon[64];
    size_t boy = kBaslik.size() + 2;
    for (const auto& k : FListe) {
      std::string& s = k->FSatir;
      if (s.empty()) {
        s = ZamanBaytlari(k->Zaman, tampon);
        AlanEkle(s, k->Baslik);
        AlanEkle(s, k->Adres);
        s += "\r\n";
      }
      boy += s.size();
    }
    TKayitYazici y(boy);
    y.Satir(kBaslik);
    for (const auto& k : FListe) y.Satirlar(k->FSatir);
    // A failed save keeps the store dirty, so that the next save point and the
    // destructor write these visits after all.
    FKirli = !y.Kaydet(FYol);
  } catch (...) {
    FKirli = true;
  }
}

void TGecmis::Ekle(std::u16string_view ABaslik, std::u16string_view AAdres) {
  if (AAdres.empty() || zemin::AsciiEsit(AAdres, u"about:blank")) return;
  if (!FListe.empty() && zemin::AsciiEsit(FListe.back()->Adres, AAdres)) return;
  auto k = std::make_unique<TGecmisKayit>();
  k->Zaman = ZamanSayisi(zemin::YerelZaman());
  k->Baslik = std::u16string(ABaslik);
  k->Adres = std::u16string(AAdres);
  Tazele(*k);
  FListe.push_back(std::move(k));
  if (FListe.size() > Sinir) FListe.erase(FListe.begin(), FListe.end() - ptrdiff_t(Sinir));
  FKirli = true;
  if (FListe.size() % 20 == 0) Yaz();
}

void TGecmis::BaslikGuncelle(std::u16string_view AAdres, std::u16string_view ABaslik) {
  if (FListe.empty() || ABaslik.empty() || !zemin::AsciiEsit(FListe.back()->Adres, AAdres)) return;
  FListe.back()->Baslik = std::u16string(ABaslik);
  Tazele(*FListe.back());
  FKirli = true;
}

void TGecmis::Temizle() {
  FListe.clear();
  Yaz();
}

void TGecmis::Son(int AAdet, TSecim& AHedef) const {
  AHedef.clear();
  for (auto it = FListe.rbegin(); it != FListe.rend() && int(AHedef.size()) < AAdet; ++it)
    AHedef.push_back(it->get());
}

void TGecmis::Ara(std::u16string_view AMetin, int AAdet, TSecim& AHedef) const {
  AHedef.clear();
  if (zemin::Kirp(AMetin).empty()) return;
  std::u16string aranan = zemin::YerelBuyukHarf(AMetin);
  for (auto it = FListe.rbegin(); it != FListe.rend() && int(AHedef.size()) < AAdet; ++it) {
    const TGecmisKayit& k = **it;
    if (k.FBuyukAdres.find(aranan) == std::u16string::npos &&
        k.FBuyukBaslik.find(aranan) == std::u16string::npos)
      continue;
    bool var = false;
    for (const TGecmisKayit* h : AHedef)
      if (zemin::AsciiEsit(h->Adres, k.Adres)) var = true;
    if (!var) AHedef.push_back(&k);
  }
}
