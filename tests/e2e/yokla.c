/* Asks the browser's main window whether it still answers: a message sent to the
 * first visible top-level window whose caption ends with " - Ormalin", waiting
 * 10 s at most. Exit code 0: it answered; 1: no answer (hung); 2: no such window.
 * Built by the end-to-end scripts with mingw-w64 and run under Wine. */
#include <windows.h>
#include <wchar.h>

static HWND bulunan;

static BOOL CALLBACK Bak(HWND h, LPARAM l) {
  (void)l;
  wchar_t ad[512];
  int n = GetWindowTextW(h, ad, 512);
  const wchar_t *son = L" - Ormalin";
  size_t k = wcslen(son);
  if (IsWindowVisible(h) && n >= (int)k && wcscmp(ad + n - k, son) == 0) {
    bulunan = h;
    return FALSE;
  }
  return TRUE;
}

int main(void) {
  EnumWindows(Bak, 0);
  if (!bulunan) return 2;
  DWORD_PTR r = 0;
  return SendMessageTimeoutW(bulunan, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 10000, &r) ? 0 : 1;
}
