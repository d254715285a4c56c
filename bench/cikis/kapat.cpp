// The close of the exit benchmark (cikis/olc.sh): finds a visible top-level window
// by its caption, posts it the close request a user's click on X ends in (WM_CLOSE),
// and times, from the post, until the window is no longer visible and until its
// process has ended. Started ahead of time, it waits for a line on its input to
// send the close, so Wine's own start of this program is not in the figure.
//   kapat.exe CAPTION      CAPTION is the whole caption, or " - Ormalin" for any
//                          caption that ends so
// Prints "HIDDEN_MS END_MS" (fractional milliseconds), or "yok" when no window matched
// and "bitmedi" when the process had not ended 30 s after the request.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
struct TArama {
  const wchar_t* Baslik;
  HWND Bulunan = nullptr;
};

BOOL CALLBACK Bak(HWND h, LPARAM l) {
  auto* a = reinterpret_cast<TArama*>(l);
  if (!IsWindowVisible(h)) return TRUE;
  wchar_t b[512];
  int n = GetWindowTextW(h, b, 512);
  size_t m = wcslen(a->Baslik);
  bool uyar = a->Baslik[0] == L' ' ? size_t(n) >= m && wcscmp(b + n - m, a->Baslik) == 0 : wcscmp(b, a->Baslik) == 0;
  if (!uyar) return TRUE;
  a->Bulunan = h;
  return FALSE;
}

double Ms(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) { return double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart); }
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  char satir[64];
  if (!fgets(satir, sizeof satir, stdin)) return 2;
  TArama a{argv[1]};
  EnumWindows(Bak, reinterpret_cast<LPARAM>(&a));
  if (!a.Bulunan) {
    printf("yok\n");
    return 1;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(a.Bulunan, &pid);
  HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) {
    printf("yok\n");
    return 1;
  }
  LARGE_INTEGER f, bas, gizli{}, son;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&bas);
  PostMessageW(a.Bulunan, WM_CLOSE, 0, 0);
  bool gizlendi = false;
  for (;;) {
    DWORD r = WaitForSingleObject(p, 1);
    QueryPerformanceCounter(&son);
    if (!gizlendi && (r == WAIT_OBJECT_0 || !IsWindowVisible(a.Bulunan))) {
      gizlendi = true;
      gizli = son;
    }
    if (r == WAIT_OBJECT_0) break;
    if (Ms(bas, son, f) > 30000) {
      printf("bitmedi\n");
      return 1;
    }
  }
  printf("%.1f %.1f\n", Ms(bas, gizli, f), Ms(bas, son, f));
  return 0;
}
