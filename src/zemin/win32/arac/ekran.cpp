// Win32 backend: the installed font families and the menu font.
#include <windows.h>

#include <algorithm>

#include "zemin/arac/ekran.h"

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

TRect CalismaAlani() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

double EkranOlcegi(TWinControl& AKontrol) {
  // The window's own (per screen, from Windows 10 1607 on), else the screen's, as fonts are sized.
  using TPencereDpi = UINT(WINAPI*)(HWND);
  static const auto pencereDpi = reinterpret_cast<TPencereDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = 0;
  if (pencereDpi && AKontrol.HandleAllocated()) dpi = pencereDpi(reinterpret_cast<HWND>(AKontrol.Handle()));
  if (!dpi) {
    HDC dc = GetDC(nullptr);
    if (dc) {
      dpi = UINT(GetDeviceCaps(dc, LOGPIXELSX));
      ReleaseDC(nullptr, dc);
    }
  }
  return dpi ? dpi / 96.0 : 1.0;
}

namespace {
// The clipboard, open for as long as the owner lives.
struct TPanoAcik {
  bool Acik = OpenClipboard(nullptr) != FALSE;
  ~TPanoAcik() {
    if (Acik) CloseClipboard();
  }
};
}  // namespace

std::u16string PanoMetni() {
  TPanoAcik pano;
  if (!pano.Acik) return u"";
  HANDLE h = GetClipboardData(CF_UNICODETEXT);
  if (!h) return u"";
  const auto* p = static_cast<const char16_t*>(GlobalLock(h));
  if (!p) return u"";
  // Up to the terminating zero, but never past the block.
  size_t enFazla = GlobalSize(h) / sizeof(char16_t), n = 0;
  while (n < enFazla && p[n]) ++n;
  std::u16string s(p, n);
  GlobalUnlock(h);
  return s;
}

bool PanoMetniAta(const std::u16string& AMetin) {
  TPanoAcik pano;
  if (!pano.Acik || !EmptyClipboard()) return false;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (AMetin.size() + 1) * sizeof(char16_t));
  if (!h) return false;
  if (auto* p = static_cast<char16_t*>(GlobalLock(h))) {
    std::copy(AMetin.begin(), AMetin.end(), p);
    p[AMetin.size()] = 0;
    GlobalUnlock(h);
  }
  // Once set, the block belongs to the system.
  if (SetClipboardData(CF_UNICODETEXT, h)) return true;
  GlobalFree(h);
  return false;
}

bool TusBasiliMi(uint16_t ATus) { return GetKeyState(ATus) < 0; }

}  // namespace zemin
