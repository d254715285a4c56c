#include "veri/politika.h"

#include <algorithm>
#include <vector>

#include "zemin/isletim/metin.h"

namespace {

bool Harf(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool Rakam(char16_t c) { return c >= u'0' && c <= u'9'; }
bool Ayirac(char16_t c, bool AOzel) { return c == u'/' || (AOzel && c == u'\\'); }

// The schemes whose addresses always have a host (and file:, whose host may be
// empty): a browser reads "\" as "/" in them and skips any run of slashes.
bool OzelSema(std::u16string_view s) {
  return s == u"http" || s == u"https" || s == u"ws" || s == u"wss" || s == u"ftp" || s == u"file";
}

int32_t VarsayilanPort(std::u16string_view s) {
  if (s == u"http" || s == u"ws") return 80;
  if (s == u"https" || s == u"wss") return 443;
  if (s == u"ftp") return 21;
  return -1;
}

int OnaltiDeger(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A host as the browser reads it: percent-decoded, lower case, without the
// characters no host may hold. False for those and for a broken escape.
bool HostCoz(std::u16string_view AHam, std::u16string& AHost) {
  const std::string ham = zemin::Utf8e(AHam);
  std::string b;
  for (size_t i = 0; i < ham.size(); ++i) {
    if (ham[i] != '%') {
      b.push_back(ham[i]);
      continue;
    }
    if (i + 2 >= ham.size() || OnaltiDeger(ham[i + 1]) < 0 || OnaltiDeger(ham[i + 2]) < 0) return false;
    b.push_back(char(OnaltiDeger(ham[i + 1]) * 16 + OnaltiDeger(ham[i + 2])));
    i += 2;
  }
  for (unsigned char c : b) {
    if (c >= 0x80) continue;
    if (c <= 0x20 || c == 0x7F) return false;
    if (std::string_view("#%/:<>?@[\\]^|").find(char(c)) != std::string_view::npos) return false;
  }
  AHost = zemin::AsciiKucukHarf(zemin::Utf8den(b));
  if (!AHost.empty() && AHost.back() == u'.') AHost.pop_back();  // "izinli.test." is the same host
  return !AHost.empty();
}

bool Ipv6Coz(std::u16string_view AHam, std::u16string& AHost) {
  if (AHam.size() < 3 || AHam.back() != u']') return false;
  for (char16_t c : AHam.substr(1, AHam.size() - 2))
    if (!(Rakam(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':' || c == u'.'))
      return false;
  AHost = zemin::AsciiKucukHarf(AHam);
  return true;
}

bool NoktaMi(std::u16string_view s) { return s == u"." || zemin::AsciiEsit(s, u"%2e"); }
bool IkiNoktaMi(std::u16string_view s) {
  return s == u".." || zemin::AsciiEsit(s, u".%2e") || zemin::AsciiEsit(s, u"%2e.") ||
         zemin::AsciiEsit(s, u"%2e%2e");
}

// The path with "." and ".." segments (also written as %2e) resolved, as the
// browser sends it.
std::u16string YolCoz(std::u16string_view AYol) {
  std::vector<std::u16string> parcalar;
  size_t i = 0;
  bool sonBos = false;
  while (i <= AYol.size()) {
    size_t j = AYol.find(u'/', i);
    if (j == std::u16string_view::npos) j = AYol.size();
    std::u16string_view p = AYol.substr(i, j - i);
    const bool son = j == AYol.size();
    if (IkiNoktaMi(p)) {
      if (!parcalar.empty()) parcalar.pop_back();
      sonBos = son;
    } else if (NoktaMi(p)) {
      sonBos = son;
    } else {
      parcalar.emplace_back(p);
      sonBos = false;
    }
    i = j + 1;
  }
  std::u16string r;
  for (const auto& p : parcalar) r += u"/" + p;
  if (sonBos || r.empty()) r += u"/";
  return r;
}

bool IpAdresiMi(std::u16string_view h) {
  if (!h.empty() && h.front() == u'[') return true;
  for (char16_t c : h)
    if (!Rakam(c) && c != u'.') return false;
  return true;
}

bool AsciiMi(std::u16string_view s) {
  for (char16_t c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

bool AdresAyristir(std::u16string_view AAdres, TAdresParcalari& A) {
  A = {};
  // As a browser does: blanks and control characters at both ends go, and so do
  // tabs and line breaks anywhere inside.
  std::u16string s;
  for (char16_t c : zemin::Kirp(AAdres))
    if (c != u'\t' && c != u'\n' && c != u'\r') s.push_back(c);
  size_t i = 0;
  if (s.empty() || !Harf(s[0])) return false;
  while (i < s.size() && (Harf(s[i]) || Rakam(s[i]) || s[i] == u'+' || s[i] == u'-' || s[i] == u'.')) ++i;
  if (i >= s.size() || s[i] != u':') return false;
  A.Sema = zemin::AsciiKucukHarf(std::u16string_view(s).substr(0, i));
  A.Govde = s.substr(i + 1);
  const bool ozel = OzelSema(A.Sema);
  std::u16string_view k(A.Govde);
  size_t j = 0;
  if (A.Sema == u"file") {
    if (k.size() >= 2 && Ayirac(k[0], true) && Ayirac(k[1], true)) {
      j = 2;
    } else {  // "file:/C:/x": no host, only a path
      A.Hiyerarsik = true;
      A.YolVar = !k.empty();
      std::u16string y(k.substr(0, k.find_first_of(u"?#")));
      for (char16_t& c : y)
        if (c == u'\\') c = u'/';
      A.Yol = YolCoz(y.empty() || y[0] != u'/' ? u"/" + y : y);
      return true;
    }
  } else if (ozel) {
    while (j < k.size() && Ayirac(k[j], true)) ++j;
  } else if (k.size() >= 2 && k[0] == u'/' && k[1] == u'/') {
    j = 2;
  } else {
    return true;  // no host: "data:", "javascript:", "mailto:" and the like
  }
  A.Hiyerarsik = true;
  size_t son = j;
  while (son < k.size() && !Ayirac(k[son], ozel) && k[son] != u'?' && k[son] != u'#') ++son;
  std::u16string_view yetki = k.substr(j, son - j);
  if (size_t at = yetki.rfind(u'@'); at != std::u16string_view::npos) yetki = yetki.substr(at + 1);
  std::u16string_view host = yetki, port;
  if (!yetki.empty() && yetki[0] == u'[') {
    size_t kapa = yetki.find(u']');
    if (kapa == std::u16string_view::npos) return false;
    host = yetki.substr(0, kapa + 1);
    if (kapa + 1 < yetki.size()) {
      if (yetki[kapa + 1] != u':') return false;
      port = yetki.substr(kapa + 2);
    }
    if (!Ipv6Coz(host, A.Host)) return false;
  } else {
    if (size_t iki = yetki.rfind(u':'); iki != std::u16string_view::npos) {
      host = yetki.substr(0, iki);
      port = yetki.substr(iki + 1);
    }
    if (host.empty()) {
      if (A.Sema != u"file" && ozel) return false;
    } else if (!HostCoz(host, A.Host)) {
      return false;
    }
  }
  if (!port.empty()) {
    if (port.size() > 5) {
      // Leading zeros count for nothing; anything longer is out of range.
      size_t z = port.find_first_not_of(u'0');
      if (z == std::u16string_view::npos) z = port.size() - 1;
      port = port.substr(std::min(z, port.size() - 1));
      if (port.size() > 5) return false;
    }
    int32_t p = 0;
    for (char16_t c : port) {
      if (!Rakam(c)) return false;
      p = p * 10 + (c - u'0');
    }
    if (p > 65535) return false;
    A.YaziliPort = p;
    A.Port = p == VarsayilanPort(A.Sema) ? -1 : p;
  }
  std::u16string_view yol = k.substr(son);
  A.YolVar = !yol.empty();
  yol = yol.substr(0, yol.find_first_of(u"?#"));
  std::u16string y(yol);
  if (ozel)
    for (char16_t& c : y)
      if (c == u'\\') c = u'/';
  A.Yol = YolCoz(y.empty() || y[0] != u'/' ? u"/" + y : y);
  return true;
}

bool IzinGirdisiOku(std::u16string_view AGirdi, TIzinGirdisi& G) {
  G = {};
  const std::u16string s = zemin::Kirp(AGirdi);
  if (s.empty()) return false;
  TAdresParcalari a;
  if (s.find(u"://") != std::u16string::npos) {
    // A scheme of its own: "https://izinli.test", "file:///C:/kiosk/".
    if (!AdresAyristir(s, a) || !a.Hiyerarsik || (a.Host.empty() && a.Sema != u"file")) return false;
    G.Sema = a.Sema;
  } else {
    // A scheme alone ("data:", "blob:") has a letter, or nothing, after its colon;
    // "izinli.test:8080" has a port there.
    const size_t iki = s.find(u':');
    if (iki != std::u16string::npos && AdresAyristir(s, a) &&
        (iki + 1 == s.size() || (!a.Hiyerarsik && !Rakam(s[iki + 1])))) {
      G.Sema = a.Sema;
      G.SemaYalniz = true;
      G.Govde = a.Govde;
      return true;
    }
    if (!AdresAyristir(u"http://" + s, a) || a.Host.empty()) return false;
    // Without a scheme the port is the one written (80 is no default here).
    a.Port = a.YaziliPort;
  }
  G.Host = a.Host;
  G.Port = a.Port;
  if (G.Port == -1 && !G.Sema.empty()) G.Port = VarsayilanPort(G.Sema);
  G.Yol = a.YolVar ? a.Yol : u"";
  return true;
}

bool IzinGirdisiEslesir(const TIzinGirdisi& G, const TAdresParcalari& A) {
  if (G.SemaYalniz) return A.Sema == G.Sema && A.Govde.starts_with(G.Govde);
  if (G.Sema.empty() ? (A.Sema != u"http" && A.Sema != u"https") : A.Sema != G.Sema) return false;
  if (A.Host != G.Host) {
    // A host below the entry's, but never by a suffix of a number or a host that
    // is not plain ASCII (the browser maps such hosts to forms of its own).
    if (IpAdresiMi(G.Host) || !AsciiMi(A.Host) || A.Host.size() <= G.Host.size() ||
        !A.Host.ends_with(G.Host) || A.Host[A.Host.size() - G.Host.size() - 1] != u'.')
      return false;
  }
  if (G.Port != -1) {
    const int32_t p = A.Port != -1 ? A.Port : VarsayilanPort(A.Sema);
    if (p != G.Port) return false;
  }
  return A.Yol.starts_with(G.Yol);
}

bool PolitikaIzinli(const TMetinListesi& AIzinli, std::u16string_view AAdres) {
  if (AIzinli.empty()) return true;
  if (zemin::AsciiEsit(AAdres, u"about:blank")) return true;
  TAdresParcalari a;
  if (!AdresAyristir(AAdres, a)) return false;
  TIzinGirdisi g;
  for (const auto& girdi : AIzinli)
    if (IzinGirdisiOku(girdi, g) && IzinGirdisiEslesir(g, a)) return true;
  return false;
}

bool KioskBelgeIzinli(const TMetinListesi& AIzinli, std::u16string_view AAdres, bool AAltCerceve) {
  // A kiosk without a list keeps to nothing, as the list's own rule says.
  if (AIzinli.empty()) return true;
  if (zemin::AsciiEsit(AAdres, u"about:blank")) return true;
  // A frame's inline document is the page's own text, loaded from nowhere.
  if (AAltCerceve && zemin::AsciiEsit(AAdres, u"about:srcdoc")) return true;
  TAdresParcalari a;
  if (!AdresAyristir(AAdres, a)) return false;
  if (a.Sema == u"http" || a.Sema == u"https") return PolitikaIzinli(AIzinli, AAdres);
  // Any other scheme needs an entry that names it.
  TIzinGirdisi g;
  for (const auto& girdi : AIzinli)
    if (IzinGirdisiOku(girdi, g) && g.Sema == a.Sema && IzinGirdisiEslesir(g, a)) return true;
  return false;
}
