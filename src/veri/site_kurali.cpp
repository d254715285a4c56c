/*
 * Keeps the engine chosen for each host and answers which rule applies to an address. Ekle
 * normalises a host and stores it as the map key; Bul cuts an address down to its host and HostBul
 * then walks up the parent domains. Both paths end in the same ASCII lower-casing, which is what
 * lets the map compare its keys exactly.
 */
#include "veri/site_kurali.h"

#include "zemin/isletim/metin.h"

std::u16string SiteMotorAdi(std::u16string_view AAd) {
  for (std::u16string_view ad : SiteMotorAdlari)
    if (zemin::AsciiEsit(AAd, ad)) return std::u16string(ad);
  return {};
}

std::u16string TSiteKurallari::HostDuzelt(std::u16string_view AHost) {
  std::u16string_view h = AHost;
  // Only one prefix is dropped: "*.a.b" becomes "a.b", while "..a" still starts with a dot and is
  // refused below.
  if (h.substr(0, 2) == u"*.")
    h.remove_prefix(2);
  else if (h.substr(0, 1) == u".")
    h.remove_prefix(1);
  if (!h.empty() && h.back() == u'.') h.remove_suffix(1);
  if (h.empty() || h.size() > 253) return {};
  for (char16_t c : h)
    if (c <= u' ' || c == u'/' || c == u':' || c == u'@' || c == u'?' || c == u'#' || c == u'\\') return {};
  // An empty label ("a..b") names no host.
  if (h.front() == u'.' || h.find(u"..") != std::u16string_view::npos) return {};
  return zemin::AsciiKucukHarf(h);
}

bool TSiteKurallari::Ekle(std::u16string_view AHost, std::u16string_view AMotor) {
  std::u16string host = HostDuzelt(AHost);
  std::u16string motor = SiteMotorAdi(AMotor);
  if (host.empty() || motor.empty()) return false;
  // Replacing a value or growing the map does not move an element, so a pointer from HostBul
  // survives Ekle, though not Temizle.
  FHostlar.insert_or_assign(host, TSiteKurali{host, motor});
  return true;
}

const TSiteKurali* TSiteKurallari::HostBul(std::u16string_view AHost) const {
  if (FHostlar.empty() || AHost.empty()) return nullptr;
  // The host itself, then each parent domain in turn: the first found is the longest.
  std::u16string anahtar;
  for (std::u16string_view h = AHost;;) {
    anahtar.assign(h);
    if (auto it = FHostlar.find(anahtar); it != FHostlar.end()) return &it->second;
    size_t nokta = h.find(u'.');
    if (nokta == std::u16string_view::npos) return nullptr;
    // For "a.b.c" the keys tried are "a.b.c", "b.c" and "c"; the label without a dot ends the
    // walk.
    h.remove_prefix(nokta + 1);
  }
}

const TSiteKurali* TSiteKurallari::Bul(std::u16string_view AAdres) const {
  if (FHostlar.empty()) return nullptr;
  return HostBul(AdresHostu(AAdres));
}

std::u16string AdresHostu(std::u16string_view AAdres) {
  size_t sema = AAdres.find(u"://");
  if (sema == std::u16string_view::npos) return {};
  std::u16string_view y = AAdres.substr(sema + 3);
  size_t son = y.find_first_of(u"/?#\\");
  if (son != std::u16string_view::npos) y = y.substr(0, son);
  if (size_t et = y.rfind(u'@'); et != std::u16string_view::npos) y.remove_prefix(et + 1);
  if (!y.empty() && y.front() == u'[') {
    // An IPv6 literal keeps its brackets, without the port after them.
    size_t kapa = y.find(u']');
    y = kapa == std::u16string_view::npos ? std::u16string_view() : y.substr(0, kapa + 1);
  } else if (size_t iki = y.find(u':'); iki != std::u16string_view::npos) {
    y = y.substr(0, iki);
  }
  while (!y.empty() && y.back() == u'.') y.remove_suffix(1);
  return zemin::AsciiKucukHarf(y);
}
