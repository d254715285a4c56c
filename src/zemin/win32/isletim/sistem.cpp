// Win32 backend: operating-system services.
#include "zemin/isletim/sistem.h"
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "zemin/isletim/metin.h"

namespace zemin {

// Wraps Windows calls for the program's own path and arguments, files and folders, log appending,
// an event, local time and address lookup. Text goes to the wide API through W and comes back
// through U, and a failure shows in the return value, such as false, -1 or an empty string.
// Handles from CreateFileW sit in TKulp, which closes them on return. DosyaKilitle is the
// exception: it hands its handle out as a number, and the lock lasts until DosyaKilidiBirak closes
// it or the process ends.
const char16_t PathDelim = u'\\';

namespace {
// Copies unit by unit, which works because wchar_t is 16 bits wide on Windows.
std::u16string U(const wchar_t* s, size_t n) { return std::u16string(s, s + n); }
std::u16string U(const wchar_t* s) { return U(s, wcslen(s)); }

// One open file handle, closed on every path; moved, never copied (a copy would close it twice).
struct TKulp {
  HANDLE h;
  explicit TKulp(HANDLE AH) : h(AH) {}
  ~TKulp() { Kapat(); }
  TKulp(TKulp&& o) noexcept : h(std::exchange(o.h, INVALID_HANDLE_VALUE)) {}
  TKulp& operator=(TKulp&& o) noexcept {
    // Without this test a self-move would close the handle the object still holds.
    if (this != &o) {
      Kapat();
      h = std::exchange(o.h, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  TKulp(const TKulp&) = delete;
  TKulp& operator=(const TKulp&) = delete;
  explicit operator bool() const { return h != INVALID_HANDLE_VALUE; }

 private:
  void Kapat() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
  }
};

bool TamYaz(HANDLE h, std::string_view v) {
  while (!v.empty()) {
    // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB; a write that
    // moves nothing counts as failure, or the loop would never end.
    DWORD parca = DWORD(std::min<size_t>(v.size(), 1u << 30)), yazilan = 0;
    if (!WriteFile(h, v.data(), parca, &yazilan, nullptr) || yazilan == 0) return false;
    v.remove_prefix(yazilan);
  }
  return true;
}
}  // namespace

std::u16string ProgramDosyasi() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut off, so the buffer doubles, from
    // 260 to 520 and on, until it fits.
    if (n < buf.size()) return U(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

std::u16string KomutSatiri() { return U(GetCommandLineW()); }

std::vector<std::u16string> Parametreler() {
  std::vector<std::u16string> r;
  int n = 0;
  wchar_t** arg = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!arg) return r;
  // Starts at 1 because the first entry is the program itself.
  for (int i = 1; i < n; ++i) r.push_back(U(arg[i]));
  LocalFree(arg);
  return r;
}

uint32_t SurecKimligi() { return GetCurrentProcessId(); }

std::u16string OrtamDegiskeni(std::u16string_view AAd, bool* AVar) {
  std::wstring ad = W(AAd);
  // Cleared so that an old "not found" code left on this thread is not taken for this call's
  // answer.
  SetLastError(0);
  DWORD n = GetEnvironmentVariableW(ad.c_str(), nullptr, 0);
  if (AVar) *AVar = n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  if (n == 0) return {};
  std::vector<wchar_t> buf(n);
  n = GetEnvironmentVariableW(ad.c_str(), buf.data(), DWORD(buf.size()));
  // The first call counts the closing NUL and this one does not: "abc" gives 4, then 3. A value
  // that grew in between returns at least the buffer size and yields empty text.
  return U(buf.data(), n < buf.size() ? n : 0);
}

bool DosyaVarMi(std::u16string_view AYol) {
  if (AYol.empty()) return false;
  DWORD a = GetFileAttributesW(W(AYol).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool KlasorVarMi(std::u16string_view AYol) {
  if (AYol.empty()) return false;
  DWORD a = GetFileAttributesW(W(AYol).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool KlasorleriOlustur(std::u16string_view AYol) {
  std::u16string y(AYol);
  while (y.size() > 1 && (y.back() == u'\\' || y.back() == u'/')) y.pop_back();
  if (y.empty()) return false;
  if (KlasorVarMi(y)) return true;
  std::u16string ust = DosyaKlasoru(y);
  // Parents are made first, by recursion; the test for a shorter parent makes sure it ends.
  if (!ust.empty() && ust.size() < y.size() && !KlasorVarMi(ust) && !KlasorleriOlustur(ust)) return false;
  if (CreateDirectoryW(W(y).c_str(), nullptr)) return true;
  // Another process may create the folder first, which is success too; a file of that name is not.
  return GetLastError() == ERROR_ALREADY_EXISTS && KlasorVarMi(y);
}

bool DosyaSil(std::u16string_view AYol) { return !AYol.empty() && DeleteFileW(W(AYol).c_str()); }

bool KlasorAgaciSil(std::u16string_view AYol) {
  std::u16string y(AYol);
  while (y.size() > 3 && (y.back() == u'\\' || y.back() == u'/')) y.pop_back();
  // A short path such as "C:\" is never emptied: the answer is just whether no such folder exists.
  // A folder already gone counts as deleted.
  if (y.size() < 4 || !KlasorVarMi(y)) return !KlasorVarMi(y);
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(W(y + u"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string ad(reinterpret_cast<const char16_t*>(d.cFileName));
      if (ad == u"." || ad == u"..") continue;
      const std::u16string tam = y + u"\\" + ad;
      // A link to a folder goes as a link: what it points to is not ours.
      if ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // The result is not needed here: anything left inside keeps the parent from being removed,
        // and the last check reports it.
        KlasorAgaciSil(tam);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute goes first.
        if (d.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
          SetFileAttributesW(W(tam).c_str(), d.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveDirectoryW(W(tam).c_str());
        else
          DeleteFileW(W(tam).c_str());
      }
    } while (FindNextFileW(h, &d));
    // Closed before the folder is removed, since an open search keeps it in use.
    FindClose(h);
  }
  RemoveDirectoryW(W(y).c_str());
  return !KlasorVarMi(y);
}

int64_t DosyaBoyutu(std::u16string_view AYol) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (AYol.empty() || !GetFileAttributesExW(W(AYol).c_str(), GetFileExInfoStandard, &d)) return -1;
  // A high part of 1 and a low part of 5 give 4294967301.
  return (int64_t(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

bool DosyaOku(std::u16string_view AYol, std::string& AIcerik) {
  AIcerik.clear();
  if (AYol.empty()) return false;
  TKulp f(CreateFileW(W(AYol).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  LARGE_INTEGER boy;
  if (!GetFileSizeEx(f.h, &boy)) return false;
  // Only a size hint: the loop reads until ReadFile returns no bytes, so a file that grows
  // meanwhile is still read to its end.
  AIcerik.reserve(size_t(boy.QuadPart));
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(f.h, buf, sizeof buf, &n, nullptr)) {
      AIcerik.clear();
      return false;
    }
    if (n == 0) return true;
    AIcerik.append(buf, n);
  }
}

bool BosDosyaOlustur(std::u16string_view AYol) {
  if (AYol.empty()) return false;
  // CREATE_ALWAYS also empties a file that already exists.
  TKulp f(CreateFileW(W(AYol).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  return bool(f);
}

bool DosyaYazKalici(std::u16string_view AYol, std::string_view AIcerik) {
  if (AYol.empty()) return false;
  TKulp f(
      CreateFileW(W(AYol).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  // Flushed before success is reported, so true does not rest on data still waiting in the
  // system's cache.
  return TamYaz(f.h, AIcerik) && FlushFileBuffers(f.h);
}

bool DosyaYerineKoy(std::u16string_view AKaynak, std::u16string_view AHedef) {
  if (AKaynak.empty() || AHedef.empty()) return false;
  // Without MOVEFILE_COPY_ALLOWED, moving a file to another volume fails.
  return MoveFileExW(W(AKaynak).c_str(), W(AHedef).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool GunlukEkle(std::u16string_view AYol, std::string_view AVeri, int64_t ASinir) {
  if (AYol.empty()) return false;
  std::wstring yol = W(AYol);
  const DWORD paylasim = FILE_SHARE_READ | FILE_SHARE_WRITE;
  // Append access without write access: Windows moves each write to the end of
  // the file in one step. OPEN_ALWAYS, so that a writer creating the file never
  // empties one that another has just made.
  TKulp f(CreateFileW(yol.c_str(), GENERIC_READ | FILE_APPEND_DATA, paylasim, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  // Not every Windows-compatible system makes that step atomic (Wine looks up the
  // end and writes there in two), so writers also take turns through a lock on
  // one byte far past any real end of file, which nobody reads or writes. The
  // system drops the lock with the handle, also when a writer dies holding it.
  OVERLAPPED kilit{};
  kilit.Offset = 0xFFFFFFFE;
  kilit.OffsetHigh = 0x7FFFFFFF;
  bool kilitli = LockFileEx(f.h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &kilit);
  LARGE_INTEGER boy;
  // Checked before the write, so the file can pass the limit by one entry: with a limit of 1000, a
  // file of 1000 bytes still takes 50 more, and the next call empties it first.
  if (GetFileSizeEx(f.h, &boy) && boy.QuadPart > ASinir) {
    // Emptying needs write access, which an append handle lacks.
    TKulp k(CreateFileW(yol.c_str(), GENERIC_WRITE, paylasim, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr));
    // A newly opened handle stands at position 0, so the end of file is set there.
    if (k) SetEndOfFile(k.h);
  }
  DWORD yazilan = 0;
  bool iyi = WriteFile(f.h, AVeri.data(), DWORD(AVeri.size()), &yazilan, nullptr) && yazilan == AVeri.size();
  if (kilitli) UnlockFileEx(f.h, 0, 1, 0, &kilit);
  return iyi;
}

// Auto-reset and unset at first: a Ver before Bekle is remembered, several in a row count as one,
// and each lets a single waiter through.
TIsaret::TIsaret() : F(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
TIsaret::~TIsaret() {
  if (F) CloseHandle(F);
}
void TIsaret::Ver() { SetEvent(F); }
void TIsaret::Bekle() { WaitForSingleObject(F, INFINITE); }

bool SaltOkunurKaldir(std::u16string_view AYol) {
  if (AYol.empty()) return false;
  std::wstring y = W(AYol);
  DWORD a = GetFileAttributesW(y.c_str());
  // A missing file also gives true, as there is no attribute to clear.
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_READONLY)) return true;
  return SetFileAttributesW(y.c_str(), a & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

int64_t DosyaKilitle(std::u16string_view AYol) {
  if (AYol.empty()) return -1;
  // No sharing: a second opener fails while this handle lives. Deleted with the
  // last handle, so a crash leaves no file behind either.
  HANDLE h = CreateFileW(W(AYol).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  return h == INVALID_HANDLE_VALUE ? -1 : int64_t(reinterpret_cast<intptr_t>(h));
}

void DosyaKilidiBirak(int64_t AKilit, std::u16string_view) {
  if (AKilit != -1) CloseHandle(reinterpret_cast<HANDLE>(intptr_t(AKilit)));
}

TYerelZaman YerelZaman() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

char16_t ZamanAyiraci() {
  wchar_t buf[8] = {};
  // The returned count includes the NUL, so a real separator gives more than 1; only its first
  // character is used.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, buf, 8) > 1 && buf[0]) return char16_t(buf[0]);
  return u':';
}

TAdresBilgisi AdresSorgula(const void* AAdres) {
  TAdresBilgisi b;
  MEMORY_BASIC_INFORMATION m;
  if (!AAdres || VirtualQuery(AAdres, &m, sizeof m) == 0 || !m.AllocationBase || m.State == MEM_FREE)
    return b;
  b.Bolgede = true;
  b.TabanAdres = reinterpret_cast<uintptr_t>(m.AllocationBase);
  wchar_t ad[MAX_PATH + 1];
  // For a loaded module the allocation base is its module handle. For other memory, such as the
  // heap, the call fails and ModulYolu stays empty while Bolgede is true.
  DWORD n = GetModuleFileNameW(static_cast<HMODULE>(m.AllocationBase), ad, MAX_PATH);
  if (n > 0 && n < MAX_PATH) b.ModulYolu = U(ad, n);
  return b;
}

std::u16string TamYol(std::u16string_view AYol) {
  if (AYol.empty()) return {};
  std::wstring y = W(AYol);
  DWORD n = GetFullPathNameW(y.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::vector<wchar_t> buf(n);
  n = GetFullPathNameW(y.c_str(), DWORD(buf.size()), buf.data(), nullptr);
  // The size from the first call includes the NUL, so a complete result is shorter than the
  // buffer; anything else yields empty text.
  return n > 0 && n < buf.size() ? U(buf.data(), n) : std::u16string();
}

bool WindowsKlasoru(std::u16string& AKlasor) {
  wchar_t buf[260];
  UINT n = GetWindowsDirectoryW(buf, 260);
  if (n == 0 || n >= 260) {
    AKlasor.clear();
    return false;
  }
  AKlasor = U(buf, n);
  return true;
}

}  // namespace zemin
