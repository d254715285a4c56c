// Headless backend: the fonts of a stock Windows 10 desktop.
#include "zemin/arac/ekran.h"

namespace zemin {

std::vector<std::u16string> YaziTipleri() {
  return {u"Arial", u"Courier New", u"Segoe UI", u"Tahoma", u"Times New Roman"};
}

std::u16string MenuYaziTipi() { return u"Segoe UI"; }

}  // namespace zemin
