// The part of the INI wrapper that is the same on every backend.
#include "zemin/ini.h"

#include "zemin/metin.h"

namespace zemin {

bool IniTamsayiCoz(std::u16string_view s, int32_t& ASonuc) {
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    // Hexadecimal gives the 32 bits as they stand, so 0xFFFFFFFF is -1.
    uint64_t v = 0;
    for (char16_t c : s.substr(2)) {
      int h = HexHane(c);
      if (h < 0) return false;
      v = v * 16 + uint64_t(h);
      if (v > 0xFFFFFFFFull) return false;
    }
    ASonuc = int32_t(uint32_t(v));
    return true;
  }
  return OndalikCoz(s, ASonuc);
}

int32_t TIniFile::ReadInteger(std::u16string_view ASection, std::u16string_view AKey,
                              int32_t ADefault) const {
  int32_t v;
  return IniTamsayiCoz(ReadString(ASection, AKey, u""), v) ? v : ADefault;
}

}  // namespace zemin
