// The system's file dialogs (the common dialog library), the known folders and
// the shell's open.
#include "zemin/arac/dosya_penceresi.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "zemin/arac/kontrol.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {
// Copies unit by unit with no conversion: wchar_t is 16 bits on Windows, so surrogate pairs pass
// through unchanged.
std::wstring W(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::u16string U(const wchar_t* s, size_t n) { return std::u16string(s, s + n); }

// "Name\0pattern\0...\0\0", as the dialog reads its type list.
std::wstring Suzgec(const std::vector<TDosyaSuzgeci>& ASuzgecler) {
  std::wstring r;
  for (const TDosyaSuzgeci& s : ASuzgecler) {
    r += W(s.Ad);
    // Appended as a single character: a string literal L"\0" would count as empty and add nothing.
    r += L'\0';
    r += W(s.Desen);
    r += L'\0';
  }
  r += L'\0';
  return r;
}

// Without a form the dialog has no owner, so no window is disabled while it is open.
HWND Sahibi(TForm* ASahip) { return ASahip ? reinterpret_cast<HWND>(ASahip->Handle()) : nullptr; }

// The known folders' identities, as the system documents them.
constexpr GUID kBelgeler = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};
constexpr GUID kIndirilenler = {0x374DE290, 0x123F, 0x4565, {0x91, 0x64, 0x39, 0xC4, 0x92, 0x5E, 0x46, 0x7B}};
}  // namespace

bool KaydetmeYeriSor(TForm* ASahip, const std::u16string& ABaslik, const std::u16string& AKlasor,
                     const std::u16string& AAd, const std::vector<TDosyaSuzgeci>& ASuzgecler,
                     const std::u16string& AUzanti, std::u16string& AYol) {
  std::wstring tampon(32768, L'\0');
  // The buffer carries the suggested name in and the chosen path out. Cutting the name at 32000
  // units keeps the copy within the 32768 and leaves nuls behind it as its end.
  const std::wstring ad = W(AAd.substr(0, 32000));
  std::copy(ad.begin(), ad.end(), tampon.begin());
  // The structure holds bare pointers into these strings, so they must live until the dialog
  // returns.
  const std::wstring suzgec = Suzgec(ASuzgecler), baslik = W(ABaslik), klasor = W(AKlasor), uzanti = W(AUzanti);
  OPENFILENAMEW o{};
  o.lStructSize = sizeof o;
  o.hwndOwner = Sahibi(ASahip);
  o.lpstrFilter = ASuzgecler.empty() ? nullptr : suzgec.c_str();
  o.lpstrFile = tampon.data();
  o.nMaxFile = DWORD(tampon.size());
  o.lpstrInitialDir = klasor.empty() ? nullptr : klasor.c_str();
  o.lpstrTitle = baslik.c_str();
  o.lpstrDefExt = uzanti.empty() ? nullptr : uzanti.c_str();
  o.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  // Cancelling and failing both end here, with AYol left as it was.
  if (!GetSaveFileNameW(&o)) return false;
  AYol = U(tampon.c_str(), wcslen(tampon.c_str()));
  return !AYol.empty();
}

std::vector<std::u16string> AcilacakDosyalariSor(TForm* ASahip, const std::u16string& ABaslik,
                                                 const std::vector<TDosyaSuzgeci>& ASuzgecler, bool ACoklu) {
  std::wstring tampon(65536, L'\0');
  const std::wstring suzgec = Suzgec(ASuzgecler), baslik = W(ABaslik);
  OPENFILENAMEW o{};
  o.lStructSize = sizeof o;
  o.hwndOwner = Sahibi(ASahip);
  o.lpstrFilter = ASuzgecler.empty() ? nullptr : suzgec.c_str();
  o.lpstrFile = tampon.data();
  o.nMaxFile = DWORD(tampon.size());
  o.lpstrTitle = baslik.c_str();
  o.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
            (ACoklu ? OFN_ALLOWMULTISELECT : 0);
  std::vector<std::u16string> r;
  if (!GetOpenFileNameW(&o)) return r;
  // One file: its whole path. Several: the folder, then each name, each ended by a nul.
  const wchar_t* p = tampon.c_str();
  const std::u16string ilk = U(p, wcslen(p));
  p += wcslen(p) + 1;
  // A second nul right after the first string means a single file, whose whole path is already in
  // ilk.
  if (!*p) {
    if (!ilk.empty()) r.push_back(ilk);
    return r;
  }
  // With "C:\a", "x.txt", "y.txt" in the buffer, this gives two entries, each the folder passed
  // through SonaAyiracEkle and then the name. The empty string after the last name ends the loop.
  for (; *p; p += wcslen(p) + 1) r.push_back(SonaAyiracEkle(ilk) + U(p, wcslen(p)));
  return r;
}

std::u16string BilinenKlasor(TBilinenKlasor AKlasor) {
  PWSTR yol = nullptr;
  std::u16string r;
  if (SUCCEEDED(SHGetKnownFolderPath(AKlasor == TBilinenKlasor::Belgeler ? kBelgeler : kIndirilenler, 0,
                                     nullptr, &yol)) &&
      yol)
    r = U(yol, wcslen(yol));
  // Needed after a failed call too; a null pointer is accepted.
  CoTaskMemFree(yol);
  // An empty result stays empty, so callers can tell that the folder was not found.
  return r.empty() ? r : SonaAyiracEkle(r);
}

bool DosyaAc(const std::u16string& AYol) {
  const std::wstring y = W(AYol);
  // The returned value is no real handle: above 32 means success, anything lower is an error code.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", y.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

bool KlasordeGoster(const std::u16string& AYol) {
  // The quotes keep a path with spaces or commas in one piece for Explorer.
  const std::wstring p = L"/select,\"" + W(AYol) + L"\"";
  // True means that Explorer was started, not that it found the file.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"explorer.exe", p.c_str(), nullptr,
                                                 SW_SHOWNORMAL)) > 32;
}

}  // namespace zemin
