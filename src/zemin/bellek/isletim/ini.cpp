// Headless backend: our own reader and writer for private-profile files, matching
// what the system's profile functions do with the same file. As there, a file is
// UTF-16LE or UTF-8 when it starts with that byte-order mark, and otherwise in the
// ANSI code page (Windows-1252 here); a write keeps the file's encoding, makes a
// new file UTF-16LE, and rewrites only the line it changes.
#include "zemin/isletim/ini.h"

#include <atomic>
#include <optional>

#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {

// What the profile functions take for blanks: white space, CR and the DOS end-of-file mark.
bool Bosluk(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x1A; }

std::u16string_view BosluksuzSol(std::u16string_view s) {
  while (!s.empty() && Bosluk(s.front())) s.remove_prefix(1);
  return s;
}
std::u16string_view BosluksuzSag(std::u16string_view s) {
  while (!s.empty() && Bosluk(s.back())) s.remove_suffix(1);
  return s;
}
std::u16string_view Bosluksuz(std::u16string_view s) { return BosluksuzSag(BosluksuzSol(s)); }

bool AdEsit(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && YerelBuyukHarf(a) == YerelBuyukHarf(b);
}

struct TSatir {
  enum TTur { Bos, Bolum, Anahtar } Tur = Bos;
  std::u16string Ham;                   // the line as it stands in the file
  std::u16string Ad;                    // section or key name
  std::optional<std::u16string> Deger;  // only for a key line with "="
};

enum class TKodlama { Ansi, Utf8, Utf16 };

struct TDosya {
  TKodlama Kodlama = TKodlama::Utf16;  // a file that does not exist yet is made so
  std::vector<TSatir> Satirlar;
};

// Windows-1252 at 0x80-0x9F; the rest of the code page is Latin-1. 0 stands for
// the five bytes the code page leaves undefined (they pass through as themselves).
constexpr char16_t kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t AnsiHarf(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kAnsi80[b - 0x80]) return kAnsi80[b - 0x80];
  return b;
}

std::u16string AnsiDen(std::string_view v) {
  std::u16string r;
  r.reserve(v.size());
  for (char c : v) r += AnsiHarf(static_cast<unsigned char>(c));
  return r;
}

// What the code page cannot hold becomes "?".
std::string AnsiYe(std::u16string_view m) {
  std::string r;
  r.reserve(m.size());
  for (char16_t c : m) {
    char b = '?';
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      b = static_cast<char>(c);
    } else {
      for (int i = 0; i < 32; ++i)
        if (kAnsi80[i] == c || (!kAnsi80[i] && c == 0x80 + i)) b = static_cast<char>(0x80 + i);
    }
    r += b;
  }
  return r;
}

std::u16string Utf16LeDen(std::string_view v) {
  std::u16string r(v.size() / 2, u'\0');
  for (size_t i = 0; i < r.size(); ++i)
    r[i] = static_cast<char16_t>(static_cast<unsigned char>(v[2 * i]) |
                                 static_cast<unsigned char>(v[2 * i + 1]) << 8);
  return r;
}

std::string Utf16LeYe(std::u16string_view m) {
  std::string r;
  r.reserve(2 * m.size());
  for (char16_t c : m) {
    r += static_cast<char>(c & 0xFF);
    r += static_cast<char>(c >> 8);
  }
  return r;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF", kUtf16Bom = "\xFF\xFE";

TSatir SatirCoz(std::u16string_view AHam) {
  TSatir s;
  s.Ham = std::u16string(AHam);
  std::u16string_view t = Bosluksuz(AHam);
  if (t.empty()) return s;
  if (t.front() == u'[') {
    size_t son = t.rfind(u']');
    if (son != std::u16string_view::npos) {
      s.Tur = TSatir::Bolum;
      s.Ad = std::u16string(Bosluksuz(t.substr(1, son - 1)));  // "[ ormalin ]" is "ormalin"
      return s;
    }
  }
  s.Tur = TSatir::Anahtar;
  size_t esit = t.find(u'=');
  if (esit == std::u16string_view::npos) {
    s.Ad = std::u16string(t);
  } else {
    s.Ad = std::u16string(BosluksuzSag(t.substr(0, esit)));
    s.Deger = std::u16string(BosluksuzSol(t.substr(esit + 1)));
  }
  return s;
}

std::atomic<size_t> gOkunan{0};

TDosya DosyaCoz(std::u16string_view AYol) {
  TDosya d;
  ++gOkunan;
  std::string ham;
  if (!DosyaOku(AYol, ham)) return d;
  std::string_view v(ham);
  std::u16string metin;
  if (v.substr(0, 2) == kUtf16Bom) {
    metin = Utf16LeDen(v.substr(2));
  } else if (v.substr(0, 3) == kUtf8Bom) {
    d.Kodlama = TKodlama::Utf8;
    metin = Utf8den(v.substr(3));
  } else {
    d.Kodlama = TKodlama::Ansi;
    metin = AnsiDen(v);
  }
  std::u16string_view m(metin);
  // Lines end at LF, a CR before it being a blank like any other; where no LF
  // follows any more, at CR.
  while (!m.empty()) {
    size_t son = m.find(u'\n');
    if (son == std::u16string_view::npos) son = m.find(u'\r');
    d.Satirlar.push_back(SatirCoz(m.substr(0, son)));
    if (son == std::u16string_view::npos) break;
    m.remove_prefix(son + 1);
  }
  return d;
}

// The first section of that name, as the profile functions take it: lines before
// any section header and a section without a name never match.
// Gives the index of the header line, or npos.
size_t BolumBul(const TDosya& d, std::u16string_view ABolum) {
  std::u16string_view ad = Bosluksuz(ABolum);
  if (ad.empty()) return std::u16string_view::npos;
  for (size_t i = 0; i < d.Satirlar.size(); ++i)
    if (d.Satirlar[i].Tur == TSatir::Bolum && !d.Satirlar[i].Ad.empty() && AdEsit(d.Satirlar[i].Ad, ad))
      return i;
  return std::u16string_view::npos;
}

size_t BolumSonu(const TDosya& d, size_t ABas) {
  size_t i = ABas + 1;
  while (i < d.Satirlar.size() && d.Satirlar[i].Tur != TSatir::Bolum) ++i;
  return i;
}

size_t AnahtarBul(const TDosya& d, size_t ABolum, std::u16string_view AAnahtar) {
  std::u16string_view ad = Bosluksuz(AAnahtar);
  size_t son = BolumSonu(d, ABolum);
  for (size_t i = ABolum + 1; i < son; ++i)
    if (d.Satirlar[i].Tur == TSatir::Anahtar && AdEsit(d.Satirlar[i].Ad, ad)) return i;
  return std::u16string_view::npos;
}

std::u16string DegerOku(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::u16string(v.substr(0, IniDegerSiniri));
}

}  // namespace

size_t bellek::IniOkunan() { return gOkunan; }

std::u16string TIniFile::ReadString(std::u16string_view ASection, std::u16string_view AKey,
                                    std::u16string_view ADefault) const {
  if (AKey.empty()) return std::u16string(ADefault);
  TDosya d = DosyaCoz(FYol);
  size_t b = BolumBul(d, ASection);
  if (b != std::u16string_view::npos) {
    size_t a = AnahtarBul(d, b, AKey);
    if (a != std::u16string_view::npos && d.Satirlar[a].Deger) return DegerOku(*d.Satirlar[a].Deger);
  }
  return std::u16string(ADefault);
}

std::vector<std::u16string> TIniFile::ReadSection(std::u16string_view ASection) const {
  std::vector<std::u16string> r;
  TDosya d = DosyaCoz(FYol);
  size_t b = BolumBul(d, ASection);
  if (b == std::u16string_view::npos) return r;
  for (size_t i = b + 1, son = BolumSonu(d, b); i < son; ++i) {
    const TSatir& s = d.Satirlar[i];
    if (s.Tur == TSatir::Anahtar && s.Deger && !s.Ad.empty() && s.Ad.front() != u';') r.push_back(s.Ad);
  }
  return r;
}

TIniBolumu TIniFile::ReadSectionValues(std::u16string_view ASection) const {
  TIniBolumu r;
  TDosya d = DosyaCoz(FYol);
  size_t b = BolumBul(d, ASection);
  if (b == std::u16string_view::npos) return r;
  for (size_t i = b + 1, son = BolumSonu(d, b); i < son; ++i) {
    const TSatir& s = d.Satirlar[i];
    if (s.Tur != TSatir::Anahtar) continue;
    if (s.Deger)
      r.SatirEkle(s.Ad, std::u16string_view(*s.Deger));
    else
      r.SatirEkle(s.Ad, std::nullopt);
  }
  return r;
}

bool TIniFile::SectionExists(std::u16string_view ASection) const {
  return BolumBul(DosyaCoz(FYol), ASection) != std::u16string_view::npos;
}

bool TIniFile::WriteString(std::u16string_view ASection, std::u16string_view AKey,
                           std::u16string_view AValue) {
  std::u16string_view bolum = Bosluksuz(ASection), anahtar = Bosluksuz(AKey);
  if (bolum.empty() || anahtar.empty() || FYol.empty()) return false;
  TDosya d = DosyaCoz(FYol);
  std::u16string satir = std::u16string(anahtar) + u"=" + std::u16string(BosluksuzSol(AValue));
  size_t b = BolumBul(d, bolum);
  if (b == std::u16string_view::npos) {
    if (!d.Satirlar.empty() && d.Satirlar.back().Tur != TSatir::Bos) d.Satirlar.push_back(SatirCoz(u""));
    std::u16string baslik(u"[");  // in steps: "[" + a temporary makes GCC 12 warn falsely
    baslik.append(bolum).append(u"]");
    d.Satirlar.push_back(SatirCoz(baslik));
    d.Satirlar.push_back(SatirCoz(satir));
  } else if (size_t a = AnahtarBul(d, b, anahtar); a != std::u16string_view::npos) {
    // The key keeps the spelling it has in the file.
    d.Satirlar[a] = SatirCoz(d.Satirlar[a].Ad + u"=" + std::u16string(BosluksuzSol(AValue)));
  } else {
    // After the section's last non-blank line, so the blank line before the next
    // section stays where it is.
    size_t yer = BolumSonu(d, b);
    while (yer > b + 1 && d.Satirlar[yer - 1].Tur == TSatir::Bos) --yer;
    d.Satirlar.insert(d.Satirlar.begin() + ptrdiff_t(yer), SatirCoz(satir));
  }
  std::u16string metin;
  for (const TSatir& s : d.Satirlar) {
    std::u16string_view h(s.Ham);
    if (!h.empty() && h.back() == u'\r') h.remove_suffix(1);
    metin.append(h);
    metin += u"\r\n";
  }
  std::string bayt;
  switch (d.Kodlama) {
    case TKodlama::Ansi:
      bayt = AnsiYe(metin);
      break;
    case TKodlama::Utf8:
      bayt = std::string(kUtf8Bom) + Utf8e(metin);
      break;
    case TKodlama::Utf16:
      bayt = std::string(kUtf16Bom) + Utf16LeYe(metin);
      break;
  }
  return DosyaYazKalici(FYol, bayt);
}

}  // namespace zemin
