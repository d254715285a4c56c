#include "veri/ayarlar.h"

#include <climits>

#include "gunluk/gunluk.h"
#include "veri/politika.h"
#include "veri/varsayilan.h"
#include "zemin/isletim/ini.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

constexpr std::u16string_view kBolum = u"ormalin";
constexpr std::u16string_view kSiteler = u"siteler";
constexpr std::u16string_view kMotor = u"motor";
constexpr int32_t kUykuEnCok = 1440;
constexpr size_t kKuralGunlukSiniri = 20;  // logged dropped lines; the rest are counted

// A text for the log, cut short: a line of the file may be very long.
std::u16string Kisa(std::u16string_view s) {
  if (s.size() <= 80) return std::u16string(s);
  return std::u16string(s.substr(0, 80)) + u"...";
}

// A value that can only have been meant as an engine: one word of letters and digits.
bool MotorGibi(std::u16string_view v) {
  if (v.empty()) return false;
  for (char16_t c : v)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
      return false;
  return true;
}

// A key that can only have been meant as a host: no blank, and a dot or "localhost".
bool HostGibi(std::u16string_view k) {
  if (k.empty() || k.find(u"://") != std::u16string_view::npos) return false;
  for (char16_t c : k)
    if (c <= u' ') return false;
  return k.find(u'.') != std::u16string_view::npos || zemin::AsciiEsit(k, u"localhost");
}

bool Bosluk(char16_t c) { return c <= u' '; }

bool AsciiBaslar(std::u16string_view s, std::u16string_view AOnek) {
  return s.size() >= AOnek.size() && zemin::AsciiEsit(s.substr(0, AOnek.size()), AOnek);
}

// The profile functions drop one pair of quotes that encloses a value once its
// blanks are trimmed. A value that is itself so enclosed (comma text whose first and
// last entries are quoted, for one; blanks outside the quotes included) gets a pair
// of its own, so that it reads back as it was written.
std::u16string IniDegeri(std::u16string_view v) {
  std::u16string k = zemin::Kirp(v);
  if (k.size() >= 2 && (k.front() == u'"' || k.front() == u'\'') && k.back() == k.front())
    return u"\"" + std::u16string(v) + u"\"";
  return std::u16string(v);
}

uint64_t gYazimSayisi = 0;

}  // namespace

uint64_t AyarYazimSayisi() { return gYazimSayisi; }

TAyarlar::TAyarlar()
    : Ev(varsayilan::Ev),
      Arama(varsayilan::Arama),
      Sabitler(varsayilan::Sabitler.begin(), varsayilan::Sabitler.end()),
      FIniYolu(zemin::UzantiDegistir(zemin::ProgramDosyasi(), u".ini")) {}

void TAyarlar::Oku() {
  if (!zemin::DosyaVarMi(FIniYolu)) return;
  // One reading per section: a key read on its own reads the whole file again (and
  // the system then looks the key up through the section), which a large file pays
  // for at every key.
  zemin::TIniFile dosya(FIniYolu);
  const zemin::TIniBolumu ini = dosya.ReadSectionValues(kBolum);
  Ev = ini.ReadString(u"ev", Ev);
  Arama = ini.ReadString(u"arama", Arama);
  Kiosk = ini.ReadInteger(u"kiosk", 0) == 1;
  KenarGenislik = ini.ReadInteger(u"kenar_genislik", KenarGenislik);
  KenarAcik = ini.ReadInteger(u"kenar_acik", 1) == 1;
  OturumHatirla = ini.ReadInteger(u"oturum_hatirla", 1) == 1;
  YeniSekmeAdresi = ini.ReadString(u"yeni_sekme", YeniSekmeAdresi);
  UstTema = zemin::AsciiKucukHarf(zemin::Kirp(ini.ReadString(u"ust_tema", UstTema)));
  if (UstTema != u"ak" && UstTema != u"kara" && UstTema != u"al") UstTema = u"ak";
  std::u16string izinli = ini.ReadString(u"izinli", u"");
  Izinli.clear();
  if (!izinli.empty()) Izinli = VirgulMetniOku(izinli);
  // An entry that can match nothing still makes the list count as set: said once here.
  TIzinGirdisi g;
  for (const auto& girdi : Izinli)
    if (!zemin::Kirp(girdi).empty() && !IzinGirdisiOku(girdi, g))
      GunlukYaz(u"politika: kullanilamayan girdi: " + girdi.substr(0, 200));

  const std::u16string bosta = zemin::Kirp(ini.ReadString(u"kiosk_bosta", u""));
  KioskBosta = 0;
  if (!bosta.empty() && bosta != u"0") {
    // Read as every integer key is (hexadecimal with "0x" too); no number is no minute.
    constexpr int32_t yok = INT32_MIN;
    const int32_t dakika = ini.ReadInteger(u"kiosk_bosta", yok);
    if (dakika >= 1 && dakika <= 1440)
      KioskBosta = dakika;
    else
      GunlukYaz(u"ayarlar: kiosk_bosta=" + bosta.substr(0, 40) + u" 1..1440 disinda, bosta sifirlama kapali");
  }

  SiteKurallari.Temizle();
  TMetinListesi siteler;
  size_t atilan = 0;
  auto at = [&](const std::u16string& ANeden) {
    if (++atilan <= kKuralGunlukSiniri) GunlukYaz(u"site kurali yok sayildi: " + ANeden);
  };
  const zemin::TIniBolumu bolum = dosya.ReadSectionValues(kSiteler);
  for (const auto& ad : bolum.Adlar()) {
    const std::u16string deger = bolum.ReadString(ad, u"");
    std::u16string motor = SiteMotorAdi(zemin::Kirp(deger));
    if (!motor.empty()) {
      if (!SiteKurallari.Ekle(zemin::Kirp(ad), motor)) at(Kisa(ad) + u" (host gecersiz)");
    } else if (HostGibi(ad) && MotorGibi(zemin::Kirp(deger))) {
      at(Kisa(ad) + u"=" + Kisa(deger) + u" (motor bilinmiyor; cef, edge, uzak, ie)");
    } else {
      siteler.push_back(ad + u"=" + deger);
    }
  }
  if (atilan > kKuralGunlukSiniri)
    GunlukYaz(u"site kurali yok sayildi: " + zemin::Sayi(int64_t(atilan - kKuralGunlukSiniri)) + u" satir daha");
  if (!SiteKurallari.Bos()) GunlukYaz(u"site kurallari: " + zemin::Sayi(int64_t(SiteKurallari.Sayi())));
  if (!siteler.empty()) Sabitler = std::move(siteler);

  // As the other numbers: what does not parse gives the default; out of range is clamped.
  std::u16string uyku = dosya.ReadString(kMotor, u"uyku_dakika", u"");
  if (!uyku.empty()) {
    int32_t d;
    if (!zemin::IniTamsayiCoz(uyku, d)) {
      GunlukYaz(u"ayar gecersiz: [motor] uyku_dakika=" + Kisa(uyku) + u"; " + zemin::Sayi(UykuDakika) +
                u" kullaniliyor");
    } else {
      UykuDakika = d < 0 ? 0 : d > kUykuEnCok ? kUykuEnCok : d;
      if (UykuDakika != d)
        GunlukYaz(u"ayar gecersiz: [motor] uyku_dakika=" + Kisa(uyku) + u"; " + zemin::Sayi(UykuDakika) +
                  u" kullaniliyor");
    }
  }

  if (KenarGenislik < 160) KenarGenislik = 160;
  if (KenarGenislik > 480) KenarGenislik = 480;
  KilitliKiosk = Kiosk;
  // The file holds what Yaz would write now when it has every key Yaz writes: each
  // reads back as it was read here (a clamped or unknown value reads so again).
  FDosyada.reset();
  auto degerler = Degerler();
  bool hepsi = true;
  for (const auto& d : degerler) {
    bool var = false;
    for (const auto& ad : ini.Adlar()) var = var || zemin::AsciiEsit(ad, d.first);
    hepsi = hepsi && var;
  }
  if (hepsi) FDosyada = std::move(degerler);
}

std::vector<std::pair<std::u16string_view, std::u16string>> TAyarlar::Degerler() const {
  return {
      {u"ev", IniDegeri(Ev)},
      {u"arama", IniDegeri(Arama)},
      {u"kiosk", zemin::Bayrak(Kiosk)},
      {u"izinli", IniDegeri(VirgulMetniYaz(Izinli))},
      {u"kenar_genislik", zemin::Sayi(KenarGenislik)},
      {u"kenar_acik", zemin::Bayrak(KenarAcik)},
      {u"oturum_hatirla", zemin::Bayrak(OturumHatirla)},
      {u"yeni_sekme", IniDegeri(YeniSekmeAdresi)},
      {u"ust_tema", IniDegeri(UstTema)},
  };
}

void TAyarlar::Yaz() {
  if (KilitliKiosk) return;
  auto degerler = Degerler();
  // What the file already says is not written again: each key is a read and a
  // rewrite of the whole file, which the close would wait for.
  if (FDosyada && *FDosyada == degerler && zemin::DosyaVarMi(FIniYolu)) return;
  FDosyada.reset();
  ++gYazimSayisi;
  zemin::TIniFile ini(FIniYolu);
  for (const auto& [anahtar, deger] : degerler)
    if (!ini.WriteString(kBolum, anahtar, deger)) return;
  FDosyada = std::move(degerler);
}

std::u16string TAyarlar::AdresCoz(std::u16string_view AGirdi) const {
  std::u16string s = zemin::Kirp(AGirdi);
  if (s.empty()) return s;
  if (s.find(u"://") != std::u16string::npos || AsciiBaslar(s, u"about:") || AsciiBaslar(s, u"file:") ||
      AsciiBaslar(s, u"mailto:"))
    return s;
  if (s.find(u' ') == std::u16string::npos &&
      (s.find(u'.') != std::u16string::npos || zemin::AsciiEsit(s, u"localhost")))
    return u"https://" + s;
  if (Arama.empty()) return u"https://" + s;
  std::u16string r = Arama;
  size_t yer = r.find(u"%s");
  if (yer != std::u16string::npos) r.replace(yer, 2, SorguKodla(s));
  return r;
}

bool TAyarlar::AdresIzinli(std::u16string_view AAdres) const { return PolitikaIzinli(Izinli, AAdres); }

TMetinListesi VirgulMetniOku(std::u16string_view s) {
  TMetinListesi r;
  size_t i = 0, n = s.size();
  auto bosluklariAtla = [&] {
    while (i < n && Bosluk(s[i])) ++i;
  };
  bosluklariAtla();
  while (i < n) {
    std::u16string girdi;
    if (s[i] == u'"') {
      for (++i; i < n; ++i) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            girdi.push_back(u'"');
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          girdi.push_back(s[i]);
        }
      }
    } else {
      size_t bas = i;
      while (i < n && !Bosluk(s[i]) && s[i] != u',') ++i;
      girdi.assign(s.substr(bas, i - bas));
    }
    r.push_back(std::move(girdi));
    bosluklariAtla();
    if (i < n && s[i] == u',') {
      if (i + 1 == n) r.emplace_back();
      ++i;
      bosluklariAtla();
    }
  }
  return r;
}

std::u16string VirgulMetniYaz(const TMetinListesi& AListe) {
  if (AListe.size() == 1 && AListe[0].empty()) return u"\"\"";
  std::u16string r;
  for (size_t i = 0; i < AListe.size(); ++i) {
    if (i) r.push_back(u',');
    const std::u16string& g = AListe[i];
    bool tirnak = false;
    for (char16_t c : g)
      if (Bosluk(c) || c == u',' || c == u'"') tirnak = true;
    if (!tirnak) {
      r += g;
      continue;
    }
    r.push_back(u'"');
    for (char16_t c : g) {
      if (c == u'"') r.push_back(u'"');
      r.push_back(c);
    }
    r.push_back(u'"');
  }
  return r;
}

std::u16string SorguKodla(std::u16string_view AMetin) {
  std::u16string r;
  for (unsigned char b : zemin::Utf8e(AMetin)) {
    if (b < 0x21 || b > 0x7E || b == '"' || b == '#' || b == '%' || b == '\'' || b == '<' || b == '>') {
      r.push_back(u'%');
      r += zemin::Hex(b, 2);
    } else {
      r.push_back(char16_t(b));
    }
  }
  return r;
}
