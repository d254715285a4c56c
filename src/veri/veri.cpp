#include "veri/veri.h"

#include <optional>

#include "gunluk/gunluk.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {
// Not chosen yet, as opposed to chosen and empty: an unusable start is not retried.
std::optional<std::u16string> gVeriKlasoru;

std::u16string KlasorSec() {
  // Without the program's own path there is no program folder, and "veri" alone
  // would be a folder under whatever the current directory is.
  std::u16string program = zemin::DosyaKlasoru(zemin::ProgramDosyasi());
  std::u16string aday = program + u"veri";
  if (!program.empty() && YazilabilirMi(aday)) return aday + zemin::PathDelim;
  std::u16string appdata = zemin::OrtamDegiskeni(u"APPDATA");
  if (!appdata.empty()) {
    aday = zemin::SonaAyiracEkle(appdata) + u"Ormalin";
    if (YazilabilirMi(aday)) return aday + zemin::PathDelim;
  }
  return {};
}
}  // namespace

std::u16string VeriKlasoru() {
  if (!gVeriKlasoru) {
    try {
      gVeriKlasoru = KlasorSec();
    } catch (...) {
      gVeriKlasoru = std::u16string();
    }
  }
  return *gVeriKlasoru;
}

bool YazilabilirMi(std::u16string_view AKlasor) {
  try {
    if (AKlasor.empty()) return false;
    if (!zemin::KlasorVarMi(AKlasor) && !zemin::KlasorleriOlustur(AKlasor)) return false;
    std::u16string deneme = zemin::SonaAyiracEkle(AKlasor) + u".yazma_denemesi";
    if (!zemin::BosDosyaOlustur(deneme)) return false;
    zemin::DosyaSil(deneme);
    return true;
  } catch (...) {
    return false;
  }
}

namespace {
template <class TListe>
std::u16string Birlestir(const TListe& AAlanlar) {
  // Sized once: a full history is 2,000 of these per save.
  size_t boy = AAlanlar.size() ? AAlanlar.size() - 1 : 0;
  for (const auto& a : AAlanlar) boy += a.size();
  std::u16string r(boy, u'\t');
  size_t i = 0;
  for (const auto& a : AAlanlar) {
    for (char16_t c : a) r[i++] = (c == u'\t' || c == u'\r' || c == u'\n') ? u' ' : c;
    ++i;
  }
  return r;
}
}  // namespace

std::u16string AlanlariBirlestir(const TMetinListesi& AAlanlar) { return Birlestir(AAlanlar); }
std::u16string AlanlariBirlestir(std::initializer_list<std::u16string_view> AAlanlar) {
  return Birlestir(AAlanlar);
}

void AlanlaraBol(std::u16string_view ASatir, TMetinListesi& AAlanlar) {
  AAlanlar.clear();
  if (ASatir.empty()) return;
  for (;;) {
    size_t tab = ASatir.find(u'\t');
    AAlanlar.emplace_back(ASatir.substr(0, tab));
    if (tab == std::u16string_view::npos) break;
    ASatir.remove_prefix(tab + 1);
  }
}

void BaytlariSatirlaraBol(std::string_view v, std::vector<std::string_view>& ASatirlar) {
  ASatirlar.clear();
  if (v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
  // CR and LF are never part of a longer UTF-8 sequence, so breaking the bytes
  // gives the lines that breaking the decoded text would.
  size_t bas = 0, n = v.size();
  while (bas < n) {
    size_t i = bas;
    while (i < n && v[i] != '\r' && v[i] != '\n') ++i;
    ASatirlar.push_back(v.substr(bas, i - bas));
    if (i < n && v[i] == '\r' && i + 1 < n && v[i + 1] == '\n') ++i;
    bas = i + 1;
  }
}

void SatirBaytlariniOku(std::u16string_view AYol, std::string& AHam,
                        std::vector<std::string_view>& ASatirlar) {
  ASatirlar.clear();
  AHam.clear();
  try {
    if (AYol.empty() || !zemin::DosyaOku(AYol, AHam)) return;
    BaytlariSatirlaraBol(AHam, ASatirlar);
  } catch (...) {
    // Out of memory on a huge file: it reads as no lines, as an unreadable one does.
    ASatirlar.clear();
  }
}

void SatirlariOku(std::u16string_view AYol, TMetinListesi& ASatirlar) {
  ASatirlar.clear();
  try {
    std::string ham;
    std::vector<std::string_view> baytlar;
    SatirBaytlariniOku(AYol, ham, baytlar);
    ASatirlar.reserve(baytlar.size());
    for (std::string_view s : baytlar) ASatirlar.push_back(zemin::Utf8den(s));
  } catch (...) {
    ASatirlar.clear();
  }
}

TKayitYazici::TKayitYazici(size_t ATahmin) : FIcerik("\xEF\xBB\xBF") { FIcerik.reserve(ATahmin + 3); }

void TKayitYazici::Satir(std::u16string_view ASatir) {
  zemin::Utf8Ekle(FIcerik, ASatir);
  FIcerik += "\r\n";
}

void TKayitYazici::Satirlar(std::string_view ABaytlar) { FIcerik += ABaytlar; }

void AlanEkle(std::string& ASatir, std::u16string_view AAlan) {
  ASatir += '\t';
  const size_t bas = ASatir.size();
  zemin::Utf8Ekle(ASatir, AAlan);
  // TAB, CR and LF are ASCII, and in UTF-8 no other character has their bytes.
  // Stored every time, so that the loop runs many bytes at once.
  char* p = ASatir.data();
  for (size_t i = bas, n = ASatir.size(); i < n; ++i) {
    const char c = p[i];
    p[i] = (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  }
}

bool TKayitYazici::Kaydet(std::u16string_view AYol) const {
  if (AYol.empty()) return false;
  std::u16string gecici = std::u16string(AYol) + u".gecici";
  // Never delete the target first: until the replace, the previous file stays whole.
  if (zemin::DosyaYazKalici(gecici, FIcerik) && zemin::DosyaYerineKoy(gecici, AYol)) return true;
  zemin::DosyaSil(gecici);
  return false;
}

bool SatirlariKaydet(std::u16string_view AYol, const TMetinListesi& ASatirlar) {
  if (AYol.empty()) return false;
  try {
    size_t boy = 0;
    for (const auto& s : ASatirlar) boy += s.size() + 2;
    TKayitYazici y(boy + boy / 8);
    for (const auto& s : ASatirlar) y.Satir(s);
    return y.Kaydet(AYol);
  } catch (...) {
  }
  return false;
}

void VeriBirimBaslat() { GunlukYaz(u"birim: u_ormalin_veri"); }
