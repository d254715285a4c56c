// Win32 backend: trying a dynamic library.
#include "zemin/isletim/kutuphane.h"
#include <windows.h>

#include <string>

#include "zemin/isletim/metin.h"

namespace zemin {

// Loads a library and frees it again, to learn whether loading works and, if not, the system's
// error code.
bool KutuphaneDene(std::u16string_view AYol, uint32_t& AHata) {
  AHata = 0;
  std::wstring yol = W(AYol);
  UINT onceki = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
  HMODULE m = LoadLibraryW(yol.c_str());
  // Read before SetErrorMode, which could replace it.
  DWORD hata = m ? 0 : GetLastError();
  SetErrorMode(onceki);
  if (!m) {
    AHata = hata;
    return false;
  }
  FreeLibrary(m);
  return true;
}

}  // namespace zemin
