// Site rules: the engine a host's pages open in ("intranet.yerel=ie"). A rule holds
// for its host and every subdomain of it; of several rules that hold, the one with
// the longest host wins. The rules are kept by host, so finding the rule of an
// address costs one look-up per label of the address's host, whatever the number of
// rules: a list of ten thousand lines costs no more per navigation than one of ten.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The engine names a rule may give, as written in the settings file.
inline constexpr std::u16string_view SiteMotorAdlari[] = {u"cef", u"edge", u"uzak", u"ie"};

// The name as one of SiteMotorAdlari (compared without case), or empty.
std::u16string SiteMotorAdi(std::u16string_view AAd);

struct TSiteKurali {
  std::u16string Host;   // lower-case, without a leading "*." or a trailing "."
  std::u16string Motor;  // one of SiteMotorAdlari
};

class TSiteKurallari {
 public:
  // A host in lower case, or empty when AHost is no host a rule can name (empty,
  // longer than 253 characters, or holding a blank, "/", ":", "@" or "?").
  // A leading "*." or "." and a trailing "." are dropped.
  static std::u16string HostDuzelt(std::u16string_view AHost);

  // False, and nothing kept, for a host HostDuzelt refuses or an unknown engine.
  // A host given again gets the later engine.
  bool Ekle(std::u16string_view AHost, std::u16string_view AMotor);
  // The rule for an address's host (see AdresHostu), or none.
  const TSiteKurali* Bul(std::u16string_view AAdres) const;
  const TSiteKurali* HostBul(std::u16string_view AHost) const;  // a lower-case host

  size_t Sayi() const { return FHostlar.size(); }
  bool Bos() const { return FHostlar.empty(); }
  void Temizle() { FHostlar.clear(); }

 private:
  std::unordered_map<std::u16string, TSiteKurali> FHostlar;  // by host
};

// The host of an address with "://" ("https://u@A.b:8080/x" gives "a.b"), in lower
// case and without a trailing "."; empty for an address without one (about:, file:).
std::u16string AdresHostu(std::u16string_view AAdres);
