// The part of the INI wrapper that is the same on every backend.
#include "zemin/isletim/ini.h"

#include "zemin/isletim/metin.h"

namespace zemin {

// Reads numbers and looks up the values of one section. SatirEkle stores each named line under its
// capitalised name, and ReadString searches by the same form. Both ReadInteger methods fetch the
// text first and let IniTamsayiCoz judge it, falling back to ADefault.
bool IniTamsayiCoz(std::u16string_view s, int32_t& ASonuc) {
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    // Hexadecimal gives the 32 bits as they stand, so 0xFFFFFFFF is -1.
    uint64_t v = 0;
    for (char16_t c : s.substr(2)) {
      int h = HexHane(c);
      if (h < 0) return false;
      v = v * 16 + uint64_t(h);
      // Tested after each digit, so v cannot overflow however long the text is: 0x1FFFFFFFF fails
      // at its ninth digit.
      if (v > 0xFFFFFFFFull) return false;
    }
    ASonuc = int32_t(uint32_t(v));
    return true;
  }
  return OndalikCoz(s, ASonuc);
}

void TIniBolumu::SatirEkle(std::u16string_view AAd, std::optional<std::u16string_view> ADeger) {
  if (AAd.empty() || AAd.front() == u';') return;
  if (ADeger) FAdlar.emplace_back(AAd);
  std::optional<std::u16string> deger;
  if (ADeger) {
    std::u16string_view v = *ADeger;
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    deger = std::u16string(v.substr(0, IniDegerSiniri));
  }
  // The first line of a name wins, though FAdlar lists repeats. A line without a value also takes
  // the name, so a later "name=1" is ignored and ReadString gives the default.
  FDegerler.try_emplace(YerelBuyukHarf(AAd), std::move(deger));
}

std::u16string TIniBolumu::ReadString(std::u16string_view AKey, std::u16string_view ADefault) const {
  auto it = FDegerler.find(YerelBuyukHarf(Kirp(AKey)));
  if (it == FDegerler.end() || !it->second) return std::u16string(ADefault);
  return *it->second;
}

int32_t TIniBolumu::ReadInteger(std::u16string_view AKey, int32_t ADefault) const {
  int32_t v;
  return IniTamsayiCoz(ReadString(AKey, u""), v) ? v : ADefault;
}

int32_t TIniFile::ReadInteger(std::u16string_view ASection, std::u16string_view AKey,
                              int32_t ADefault) const {
  int32_t v;
  return IniTamsayiCoz(ReadString(ASection, AKey, u""), v) ? v : ADefault;
}

}  // namespace zemin
