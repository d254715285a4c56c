// Win32 backend: the system's per-user data protection (CryptProtectData), with
// no prompt ever shown; the bytes unprotect only for this user on this machine.
#include "zemin/isletim/koruma.h"
#include <windows.h>

#include <dpapi.h>

namespace zemin {
namespace {
bool Cevir(bool AKoru, std::string_view AGiris, std::string& ACikis) {
  ACikis.clear();
  if (AGiris.size() > 0x7FFFFFFF) return false;
  DATA_BLOB giris{static_cast<DWORD>(AGiris.size()),
                  reinterpret_cast<BYTE*>(const_cast<char*>(AGiris.data()))};
  DATA_BLOB cikis{0, nullptr};
  const BOOL tamam =
      AKoru
          ? CryptProtectData(&giris, L"Ormalin", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis)
          : CryptUnprotectData(&giris, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis);
  if (!tamam) return false;
  ACikis.assign(reinterpret_cast<const char*>(cikis.pbData), cikis.cbData);
  SecureZeroMemory(cikis.pbData, cikis.cbData);
  LocalFree(cikis.pbData);
  return true;
}
}  // namespace

bool VeriKoru(std::string_view AAcik, std::string& AKorunan) { return Cevir(true, AAcik, AKorunan); }
bool VeriKorumasiniAc(std::string_view AKorunan, std::string& AAcik) { return Cevir(false, AKorunan, AAcik); }

}  // namespace zemin
