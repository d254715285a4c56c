// Win32 backend: native windows, timers and the message loop.
#include <windows.h>

#include <atomic>
#include <map>

#include "zemin/uygulama.h"
#include "zemin/yerel.h"

namespace zemin {

namespace yerel {
// Carries the toolkit's windows, timers and queue wake-ups on plain Win32. Each control's window
// keeps its control in its user data, where the window procedure finds it to pass on closing,
// moving and resizing of forms. A hidden message-only window receives timer ticks and wake-ups, so
// Kur must have made it before either can work. Run and ProcessMessages pump the messages of both,
// and FTerminated ends Run.
struct TPencere {
  HWND h;
};
struct TZamanlayici {
  UINT_PTR Kimlik;
  TTimer* Sahip;
};
}  // namespace yerel

namespace {

const wchar_t kSinif[] = L"OrmalinPencere";
const wchar_t kGizliSinif[] = L"OrmalinGizli";
const UINT kKuyrukMesaji = WM_APP + 1;

HWND gGizli = nullptr;  // message-only window of the main thread
std::atomic<bool> gUyandirmaBekliyor{false};
std::map<UINT_PTR, yerel::TZamanlayici*> gZamanlayicilar;
UINT_PTR gSonZamanlayici = 0;

// The cast must name the type that was stored, TWinControl*. Null comes back before PencereOlustur
// attaches the control and after PencereYoket detaches it.
TWinControl* Kontrol(HWND h) { return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

void FormBoyutunuBildir(HWND h, TForm* f) {
  RECT d, i;
  if (!GetWindowRect(h, &d) || !GetClientRect(h, &i)) return;
  f->YerelBoyutDegisti({int(d.left), int(d.top), int(d.right), int(d.bottom)}, int(i.right), int(i.bottom));
}

// No exception may leave a window procedure: it would cross the system's frames.
LRESULT CALLBACK PencereYordami(HWND h, UINT m, WPARAM w, LPARAM l) {
  TWinControl* k = Kontrol(h);
  auto* f = dynamic_cast<TForm*>(k);
  switch (m) {
    case WM_CLOSE:
      if (f) {
        Korumali([f] { f->Close(); });
        // Skipping DefWindowProcW matters, as it would destroy the window whatever Close decided.
        return 0;
      }
      break;
    case WM_SIZE:
    case WM_MOVE:
      // A minimized window reports a place far off screen and an empty client area, which must not
      // overwrite the form's real bounds.
      if (f && !IsIconic(h)) Korumali([h, f] { FormBoyutunuBildir(h, f); });
      break;
    default:
      break;
  }
  return DefWindowProcW(h, m, w, l);
}

LRESULT CALLBACK GizliYordam(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kKuyrukMesaji) {
    // Cleared before the queue runs, so a step queued meanwhile posts a fresh message instead of
    // being missed.
    gUyandirmaBekliyor = false;
    Application().KuyruguIsle();
    return 0;
  }
  if (m == WM_TIMER) {
    // Looked up by number because KillTimer leaves a WM_TIMER already posted in the queue; such a
    // late tick finds no entry and is dropped.
    auto it = gZamanlayicilar.find(w);
    // Tetikle guards the handler itself; the timer may be gone afterwards.
    if (it != gZamanlayicilar.end()) it->second->Sahip->Tetikle();
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

void SiniflariKaydet() {
  static bool kayitli = false;
  if (kayitli) return;
  kayitli = true;
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = PencereYordami;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The +1 tells a colour index from a null brush: COLOR_WINDOW is 5, so 6 is stored.
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  c.lpszClassName = kSinif;
  RegisterClassExW(&c);
  WNDCLASSEXW g{};
  g.cbSize = sizeof g;
  g.lpfnWndProc = GizliYordam;
  g.hInstance = GetModuleHandleW(nullptr);
  g.lpszClassName = kGizliSinif;
  RegisterClassExW(&g);
}

// Both types are 16 bits wide on Windows, so surrogate pairs survive; the copy also supplies the
// terminating null a view may lack.
std::wstring W(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

namespace yerel {

TPencere* PencereOlustur(TWinControl* AKontrol, TPencereTuru ATur, TPencere* AEbeveyn) {
  SiniflariKaydet();
  TRect r = AKontrol->BoundsRect();
  DWORD stil = WS_CLIPCHILDREN;
  HWND ebeveyn = nullptr;
  if (ATur == TPencereTuru::Form) {
    stil |= WS_OVERLAPPEDWINDOW;
  } else {
    stil |= WS_CHILD | WS_CLIPSIBLINGS | (AKontrol->Visible() ? WS_VISIBLE : 0);
    ebeveyn = AEbeveyn->h;
  }
  HWND h = CreateWindowExW(0, kSinif, W(AKontrol->Caption()).c_str(), stil, r.Left, r.Top, r.Width(),
                           r.Height(), ebeveyn, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!h) return nullptr;
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(AKontrol));
  if (ATur == TPencereTuru::Form) {
    // Size messages sent during creation found no control attached, so the first bounds are
    // reported by hand, before the form is shown.
    if (auto* f = dynamic_cast<TForm*>(AKontrol)) FormBoyutunuBildir(h, f);
    if (AKontrol->Visible()) ShowWindow(h, SW_SHOW);
  }
  return new TPencere{h};
}

void PencereYoket(TPencere* APencere) {
  // Messages sent while the window goes no longer reach the control.
  SetWindowLongPtrW(APencere->h, GWLP_USERDATA, 0);
  DestroyWindow(APencere->h);
  delete APencere;
}

void PencereKonum(TPencere* APencere, const TRect& R) {
  SetWindowPos(APencere->h, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void PencereGorunur(TPencere* APencere, bool AGorunur) {
  ShowWindow(APencere->h, AGorunur ? SW_SHOW : SW_HIDE);
}

void PencereBaslik(TPencere* APencere, std::u16string_view ABaslik) {
  SetWindowTextW(APencere->h, W(ABaslik).c_str());
}

void PencereOneGetir(TPencere* APencere) {
  SetWindowPos(APencere->h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

uintptr_t PencereKimligi(TPencere* APencere) { return reinterpret_cast<uintptr_t>(APencere->h); }

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs) {
  if (!gGizli) return nullptr;
  auto* z = new TZamanlayici{++gSonZamanlayici, AZamanlayici};
  if (!SetTimer(gGizli, z->Kimlik, AMs, nullptr)) {
    delete z;
    return nullptr;
  }
  gZamanlayicilar[z->Kimlik] = z;
  return z;
}

void ZamanlayiciKaldir(TZamanlayici* AZamanlayici) {
  if (!AZamanlayici) return;
  KillTimer(gGizli, AZamanlayici->Kimlik);
  gZamanlayicilar.erase(AZamanlayici->Kimlik);
  delete AZamanlayici;
}

}  // namespace yerel

void TApplication::Kur() {
  SiniflariKaydet();
  gGizli = CreateWindowExW(0, kGizliSinif, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Uyandir() {
  // One wake-up message at a time is enough: it runs every step then waiting.
  if (gGizli && !gUyandirmaBekliyor.exchange(true)) {
    // A failed post lowers the flag again; left up, it would block every later wake-up.
    if (!PostMessageW(gGizli, kKuyrukMesaji, 0, 0)) gUyandirmaBekliyor = false;
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // PeekMessageW has taken WM_QUIT off the queue, so GetMessageW in Run will not see it; the
      // flag ends that loop instead.
      FTerminated = true;
      break;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  KuyruguIsle();
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  MSG m;
  while (!FTerminated) {
    BOOL r = GetMessageW(&m, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 an error, so testing for zero alone would dispatch a message that was
    // not filled in.
    if (r <= 0) break;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace zemin
