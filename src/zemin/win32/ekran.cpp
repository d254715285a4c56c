// Win32 backend: the installed font families and the menu font.
#include <windows.h>

#include <algorithm>

#include "zemin/ekran.h"

namespace zemin {

namespace {
int CALLBACK AileGeldi(const LOGFONTW* AYazi, const TEXTMETRICW*, DWORD, LPARAM AListe) {
  // A C callback: nothing may leave it as an exception.
  try {
    auto& liste = *reinterpret_cast<std::vector<std::u16string>*>(AListe);
    std::u16string ad(reinterpret_cast<const char16_t*>(AYazi->lfFaceName));
    if (std::find(liste.begin(), liste.end(), ad) == liste.end()) liste.push_back(std::move(ad));
    return 1;
  } catch (...) {
    return 0;
  }
}
}  // namespace

std::vector<std::u16string> YaziTipleri() {
  std::vector<std::u16string> liste;
  HDC dc = GetDC(nullptr);
  if (!dc) return liste;
  LOGFONTW istek{};
  istek.lfCharSet = DEFAULT_CHARSET;  // every family, in every character set
  EnumFontFamiliesExW(dc, &istek, AileGeldi, reinterpret_cast<LPARAM>(&liste), 0);
  ReleaseDC(nullptr, dc);
  return liste;
}

std::u16string MenuYaziTipi() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof(m);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0) && m.lfMenuFont.lfFaceName[0])
    return reinterpret_cast<const char16_t*>(m.lfMenuFont.lfFaceName);
  return u"MS Shell Dlg 2";  // the system's logical dialog font, present everywhere
}

}  // namespace zemin
