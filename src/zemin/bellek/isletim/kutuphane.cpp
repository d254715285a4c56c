// Headless backend: a "library" loads when its file is there and begins as a
// Windows module does ("MZ"); otherwise the system's error numbers for a missing
// module (126) and a file that is not one (193).
#include "zemin/isletim/kutuphane.h"

#include <string>

#include "zemin/isletim/sistem.h"

namespace zemin {

bool KutuphaneDene(std::u16string_view AYol, uint32_t& AHata) {
  AHata = 0;
  std::string icerik;
  if (!DosyaOku(AYol, icerik)) {
    AHata = 126;
    return false;
  }
  if (icerik.rfind("MZ", 0) != 0) {
    AHata = 193;
    return false;
  }
  return true;
}

}  // namespace zemin
