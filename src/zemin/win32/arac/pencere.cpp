// Win32 backend: native windows, timers and the message loop.
#include <windows.h>

#include <windowsx.h>

#include <atomic>
#include <map>
#include <memory>

#include "zemin/arac/denetim.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"
#include "zemin/win32/arac/gdi.h"
#include "zemin/win32/arac/menu.h"
#include "zemin/arac/yerel.h"

namespace zemin {

namespace yerel {
struct TPencere {
  HWND h;
  bool EtkinOlmaz = false;     // shown without taking the activation (a tooltip)
  bool FareIzleniyor = false;  // asked for the leave notification
  WNDPROC Eski = nullptr;      // a system control's own procedure, which ours passes on to
  gdi::TYaziTipi Yazi;         // a system control's font
  gdi::TFirca Arka;            // and its background brush, in ArkaRenk
  TColor ArkaRenk = clNone;
  // A borderless form maximised: sized to its monitor by us (see FormDurumu), with
  // the bounds it had before.
  bool CercevesizBuyuk = false;
  RECT NormalYer{};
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

// Static initialisation runs on the main thread; the loop's window is made on it
// later, when the program first needs it.
const DWORD gAnaIplik = GetCurrentThreadId();
std::atomic<HWND> gGizli{nullptr};  // message-only window of the main thread
bool gCikista = false;               // TApplication::PencereleriKaldir has run
std::atomic<bool> gUyandirmaBekliyor{false};
std::map<UINT_PTR, std::unique_ptr<yerel::TZamanlayici>> gZamanlayicilar;
// Every native window of ours; a control holds only a pointer to its own.
std::map<HWND, std::unique_ptr<yerel::TPencere>> gPencereler;
UINT_PTR gSonZamanlayici = 0;

yerel::TPencere* Yerel(HWND h) {
  return reinterpret_cast<yerel::TPencere*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

void SiniflariKaydet();
HWND Gizli();
LRESULT CALLBACK PencereYordami(HWND h, UINT m, WPARAM w, LPARAM l);

TShiftState Tuslar() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState FareTuslari(WPARAM w) {
  TShiftState s = 0;
  if (w & MK_SHIFT) s |= ssShift;
  if (w & MK_CONTROL) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (w & MK_LBUTTON) s |= ssLeft;
  if (w & MK_RBUTTON) s |= ssRight;
  if (w & MK_MBUTTON) s |= ssMiddle;
  return s;
}

DWORD FormStil(TFormBorderStyle AStil) {
  switch (AStil) {
    case TFormBorderStyle::bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TFormBorderStyle::bsNone:
      return WS_POPUP;
    case TFormBorderStyle::bsSizeable:
      break;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD FormEkStil(TFormBorderStyle AStil, bool AKendiGorevDugmesi) {
  return (AStil == TFormBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : 0) |
         (AKendiGorevDugmesi ? WS_EX_APPWINDOW : 0);
}

// The control behind one of our windows; null for windows that are not ours.
TWinControl* KontrolAl(HWND h) {
  return h ? reinterpret_cast<TWinControl*>(GetPropW(h, L"OrmalinKontrol")) : nullptr;
}

// How a hidden window shows: a form in the state chosen for it meanwhile.
int GosterKomutu(yerel::TPencere* p) {
  if (p->EtkinOlmaz) return SW_SHOWNOACTIVATE;
  auto* f = dynamic_cast<TForm*>(KontrolAl(p->h));
  if (!f || p->CercevesizBuyuk || IsWindowVisible(p->h)) return SW_SHOW;
  switch (f->WindowState()) {
    case TWindowState::wsMaximized:
      return SW_SHOWMAXIMIZED;
    case TWindowState::wsMinimized:
      return SW_SHOWMINIMIZED;
    default:
      return SW_SHOW;
  }
}

// A swallowed key's character was already queued (the loop translates a key
// before dispatching it): taken out, so that a handled Enter does not reach an
// edit as a character, which the system's edit beeps at.
void KarakteriAl(HWND h, UINT AMesaj) {
  UINT k = AMesaj == WM_KEYDOWN ? WM_CHAR : AMesaj == WM_SYSKEYDOWN ? WM_SYSCHAR : 0;
  MSG m;
  if (k) PeekMessageW(&m, h, k, k, PM_REMOVE);
}

// A system control's colours, asked by its parent before it paints.
LRESULT RenkVer(HWND AKontrol, HDC ADc) {
  yerel::TPencere* p = reinterpret_cast<yerel::TPencere*>(GetWindowLongPtrW(AKontrol, GWLP_USERDATA));
  TWinControl* k = KontrolAl(AKontrol);
  if (!p || !k) return 0;
  SetTextColor(ADc, k->Font().Color == clNone ? 0 : k->Font().Color);
  TColor arka = k->Color() == clNone ? clWhite : k->Color();
  SetBkColor(ADc, arka);
  if (!p->Arka || p->ArkaRenk != arka) {
    p->Arka = gdi::TFirca(CreateSolidBrush(arka));
    p->ArkaRenk = arka;
  }
  return reinterpret_cast<LRESULT>(p->Arka.Al());
}

void FormBoyutunuBildir(HWND h, TWinControl* k) {
  RECT d, i;
  if (!GetWindowRect(h, &d) || !GetClientRect(h, &i)) return;
  TOlay o{TOlayTuru::Boyut};
  yerel::TPencere* p = Yerel(h);
  o.Durum = IsIconic(h)                                ? TWindowState::wsMinimized
            : IsZoomed(h) || (p && p->CercevesizBuyuk) ? TWindowState::wsMaximized
                                                       : TWindowState::wsNormal;
  // A hidden window keeps the state chosen for its showing (GosterKomutu).
  if (!IsWindowVisible(h) && o.Durum == TWindowState::wsNormal)
    if (auto* f = dynamic_cast<TForm*>(k)) o.Durum = f->WindowState();
  if (o.Durum == TWindowState::wsMinimized) {
    // An icon's place says nothing about the window: only the state changes.
    o.Dis = k->BoundsRect();
    o.IstemciG = k->ClientRect().Width();
    o.IstemciY = k->ClientRect().Height();
  } else {
    o.Dis = {int(d.left), int(d.top), int(d.right), int(d.bottom)};
    o.IstemciG = int(i.right);
    o.IstemciY = int(i.bottom);
  }
  k->YerelOlay(o);
}

void Boya(HWND h, TWinControl* k) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT i;
  GetClientRect(h, &i);
  if (i.right > 0 && i.bottom > 0) {
    // Drawn whole into a memory bitmap, then copied in one step: no flicker.
    gdi::TBellekDc bellek(dc);
    gdi::TBitmap bmp(CreateCompatibleBitmap(dc, i.right, i.bottom));
    if (bellek.Al() && bmp) {
      gdi::TSecim secim(bellek.Al(), bmp.Al());
      {
        gdi::TGdiTuvali t(bellek.Al());
        TOlay o{TOlayTuru::Boya};
        o.Tuval = &t;
        Korumali([&] { k->YerelOlay(o); });
      }
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, bellek.Al(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
  }
  EndPaint(h, &ps);
}

LPCWSTR ImlecAdi(TCursor c) {
  switch (c) {
    case TCursor::crHandPoint:
      return IDC_HAND;
    case TCursor::crIBeam:
      return IDC_IBEAM;
    case TCursor::crSizeWE:
    case TCursor::crHSplit:
      return IDC_SIZEWE;
    case TCursor::crSizeNS:
    case TCursor::crVSplit:
      return IDC_SIZENS;
    default:
      return IDC_ARROW;
  }
}

bool ImlecKoy(HWND h, TWinControl* k) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(h, &p);
  TControl* g = k->GrafikKontrolBul(p.x, p.y);
  TCursor c = g && g->Cursor != TCursor::crDefault ? g->Cursor : k->Cursor;
  if (c == TCursor::crDefault) return false;
  SetCursor(LoadCursorW(nullptr, ImlecAdi(c)));
  return true;
}

// A mouse message as the toolkit's event; a double-click comes as the
// notification and then a down marked as double. With AYakala the window keeps
// the mouse while a button is held, as the toolkit does (a system control keeps
// its own). AOdakGetirdi: a press gave the window the focus. False for a message
// that is not the mouse's.
bool FareIlet(HWND h, yerel::TPencere* p, TWinControl* k, UINT m, WPARAM w, LPARAM l, bool AYakala,
              bool AOdakGetirdi = false) {
  TOlay o{TOlayTuru::FareHareket};
  o.OdakGetirdi = AOdakGetirdi;
  o.X = GET_X_LPARAM(l);
  o.Y = GET_Y_LPARAM(l);
  o.Shift = FareTuslari(w);
  bool cift = false;
  switch (m) {
    case WM_MOUSEMOVE:
      if (!p->FareIzleniyor) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, h, 0};
        p->FareIzleniyor = TrackMouseEvent(&t) != FALSE;
      }
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      cift = true;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      o.Tur = TOlayTuru::FareBas;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      o.Tur = TOlayTuru::FareBirak;
      break;
    default:
      return false;
  }
  o.Dugme = m == WM_RBUTTONDOWN || m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK   ? TMouseButton::mbRight
            : m == WM_MBUTTONDOWN || m == WM_MBUTTONUP || m == WM_MBUTTONDBLCLK ? TMouseButton::mbMiddle
                                                                                : TMouseButton::mbLeft;
  auto canli = k->Canlilik();
  if (AYakala && o.Tur == TOlayTuru::FareBas) SetCapture(h);
  if (cift) {
    TOlay c = o;
    c.Tur = TOlayTuru::CiftTik;
    Korumali([&] { k->YerelOlay(c); });
    if (canli.expired()) return true;
    o.Shift |= ssDouble;
  }
  Korumali([&] { k->YerelOlay(o); });
  if (AYakala && o.Tur == TOlayTuru::FareBirak && !(w & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) &&
      GetCapture() == h)
    ReleaseCapture();
  return true;
}

LRESULT SistemYordami(HWND h, yerel::TPencere* p, TWinControl* k, UINT m, WPARAM w, LPARAM l) {
  WNDPROC eski = p->Eski;
  auto canli = k->Canlilik();
  auto olay = [&](TOlay& o) {
    Korumali([&] { k->YerelOlay(o); });
    return !canli.expired() && o.Islendi;
  };
  switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TOlay o{m == WM_KEYDOWN || m == WM_SYSKEYDOWN ? TOlayTuru::TusBas : TOlayTuru::TusBirak};
      o.Tus = uint16_t(w);
      o.Shift = Tuslar();
      if (olay(o)) {
        KarakteriAl(h, m);
        return 0;
      }
      break;
    }
    case WM_CHAR: {
      TOlay o{TOlayTuru::Karakter};
      o.Karakter = char16_t(w);
      if (olay(o)) return 0;
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcW(eski, h, m, w, l);  // the caret first
      TOlay o{m == WM_SETFOCUS ? TOlayTuru::OdakAldi : TOlayTuru::OdakKaybetti};
      if (m == WM_KILLFOCUS) o.Diger = KontrolAl(reinterpret_cast<HWND>(w));
      olay(o);
      return r;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      // The control keeps its own capture and selection; ours only hears of it,
      // and whether its press took the focus.
      const bool odakYoktu = GetFocus() != h;
      LRESULT r = CallWindowProcW(eski, h, m, w, l);
      if (!canli.expired()) FareIlet(h, p, k, m, w, l, false, odakYoktu && GetFocus() == h);
      return r;
    }
    case WM_MOUSELEAVE: {
      p->FareIzleniyor = false;
      TOlay o{TOlayTuru::FareAyrildi};
      olay(o);
      break;
    }
    case WM_SETCURSOR:
      if (LOWORD(l) == HTCLIENT && k->Cursor != TCursor::crIBeam && ImlecKoy(h, k)) return TRUE;
      break;
    default:
      break;
  }
  return CallWindowProcW(eski, h, m, w, l);
}

// No exception may leave a window procedure: it would cross the system's frames.
// A system control (the edit) runs through it too: what it reports is
// translated, and the message then goes on to the control's own procedure
// unless a handler swallowed it.
LRESULT CALLBACK PencereYordami(HWND h, UINT m, WPARAM w, LPARAM l) {
  yerel::TPencere* p = Yerel(h);
  // Past the program's end no message reaches a control: the windows go as the
  // system's, with their controls left standing.
  if (gCikista) return p && p->Eski ? CallWindowProcW(p->Eski, h, m, w, l) : DefWindowProcW(h, m, w, l);
  TWinControl* k = p ? KontrolAl(h) : nullptr;
  if (!k) return DefWindowProcW(h, m, w, l);
  if (p->Eski) return SistemYordami(h, p, k, m, w, l);
  switch (m) {
    case WM_COMMAND:
      if (HIWORD(w) == EN_CHANGE && l) {
        HWND e = reinterpret_cast<HWND>(l);
        if (TWinControl* ek = KontrolAl(e)) {
          TOlay o{TOlayTuru::Degisti};
          int n = GetWindowTextLengthW(e);
          std::wstring t(size_t(n) + 1, L'\0');
          t.resize(size_t(GetWindowTextW(e, t.data(), n + 1)));
          o.Metin.assign(t.begin(), t.end());
          Korumali([&] { ek->YerelOlay(o); });
        }
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (LRESULT r = RenkVer(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w))) return r;
      break;
    case WM_CLOSE: {
      TOlay o{TOlayTuru::Kapat};
      Korumali([&] { k->YerelOlay(o); });
      return 0;
    }
    case WM_SYSCOMMAND:
      // Alt+F4 arrives as the close command, Alt and Alt+Space as the window menu.
      if (auto* f = dynamic_cast<TForm*>(k); f && f->SistemKapatmasiYok) {
        const WPARAM c = w & 0xFFF0;
        if (c == SC_CLOSE || c == SC_KEYMENU || c == SC_MOUSEMENU || c == SC_MINIMIZE || c == SC_MOVE ||
            c == SC_SIZE || c == SC_RESTORE || c == SC_TASKLIST)
          return 0;
      }
      break;
    case WM_SIZE:
    case WM_MOVE:
      if (dynamic_cast<TForm*>(k) && (m == WM_SIZE || !IsIconic(h))) {
        Korumali([h, k] { FormBoyutunuBildir(h, k); });
        GorunumDegisti();  // perhaps onto a screen of another scale
      }
      break;
    case WM_DPICHANGED:
    case WM_DISPLAYCHANGE:
      GorunumDegisti();
      break;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT:
      Boya(h, k);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (FareIlet(h, p, k, m, w, l, true)) return 0;
      break;
    case WM_MOUSELEAVE: {
      p->FareIzleniyor = false;
      TOlay o{TOlayTuru::FareAyrildi};
      Korumali([&] { k->YerelOlay(o); });
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // To the window under the mouse, as Windows 10 sends it, then up its parents.
      POINT s{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      HWND alti = WindowFromPoint(s);
      TWinControl* hedef = KontrolAl(alti);
      if (!hedef || GetWindowThreadProcessId(alti, nullptr) != GetCurrentThreadId()) hedef = k, alti = h;
      ScreenToClient(alti, &s);
      TOlay o{TOlayTuru::Teker};
      o.X = s.x;
      o.Y = s.y;
      o.Teker = GET_WHEEL_DELTA_WPARAM(w);
      o.Shift = FareTuslari(GET_KEYSTATE_WPARAM(w));
      Korumali([&] { hedef->YerelOlay(o); });
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(l) == HTCLIENT && ImlecKoy(h, k)) return TRUE;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TOlay o{m == WM_KEYDOWN || m == WM_SYSKEYDOWN ? TOlayTuru::TusBas : TOlayTuru::TusBirak};
      o.Tus = uint16_t(w);
      o.Shift = Tuslar();
      Korumali([&] { k->YerelOlay(o); });
      if (o.Islendi) {
        KarakteriAl(h, m);
        return 0;
      }
      break;
    }
    case WM_CHAR: {
      TOlay o{TOlayTuru::Karakter};
      o.Karakter = char16_t(w);
      Korumali([&] { k->YerelOlay(o); });
      if (o.Islendi) return 0;
      break;
    }
    case WM_SETFOCUS: {
      TOlay o{TOlayTuru::OdakAldi};
      Korumali([&] { k->YerelOlay(o); });
      return 0;
    }
    case WM_KILLFOCUS: {
      TOlay o{TOlayTuru::OdakKaybetti};
      o.Diger = KontrolAl(reinterpret_cast<HWND>(w));
      Korumali([&] { k->YerelOlay(o); });
      return 0;
    }
    case WM_ACTIVATE: {
      TOlay o{TOlayTuru::Etkin};
      o.Etkin = LOWORD(w) != WA_INACTIVE;
      auto* f = dynamic_cast<TForm*>(k);
      bool geriVer = o.Etkin && f && f->ActiveControl();
      Korumali([&] { k->YerelOlay(o); });
      // The form put the focus back on its control itself.
      if (geriVer) return 0;
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(h, m, w, l);
}

LRESULT CALLBACK GizliYordam(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kKuyrukMesaji) {
    gUyandirmaBekliyor = false;
    Application().KuyruguIsle();
    return 0;
  }
  if (m == WM_TIMER) {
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
  c.style = CS_DBLCLKS;
  c.lpfnWndProc = PencereYordami;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon (resource 1), when it has one, in the two sizes the system
  // asks for: the big one for alt-tab and the taskbar, the small one for the caption.
  // Programs without one (the tests') keep the system's default.
  c.hIcon = static_cast<HICON>(LoadImageW(c.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                          GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  c.hIconSm = static_cast<HICON>(LoadImageW(c.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                            LR_DEFAULTCOLOR));
  c.hbrBackground = nullptr;  // the paint covers everything
  c.lpszClassName = kSinif;
  RegisterClassExW(&c);
  WNDCLASSEXW g{};
  g.cbSize = sizeof g;
  g.lpfnWndProc = GizliYordam;
  g.hInstance = GetModuleHandleW(nullptr);
  g.lpszClassName = kGizliSinif;
  RegisterClassExW(&g);
}

// The loop's window, made on the main thread when first needed; null elsewhere
// until then.
HWND Gizli() {
  HWND h = gGizli.load();
  if (h || GetCurrentThreadId() != gAnaIplik) return h;
  SiniflariKaydet();
  h = CreateWindowExW(0, kGizliSinif, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                      nullptr);
  gGizli.store(h);
  return h;
}

// The application's hook sees each key message first; true when it swallowed it.
bool KancaYuttu(const MSG& m) {
  TMesajTuru t;
  switch (m.message) {
    case WM_KEYDOWN:
      t = TMesajTuru::TusBas;
      break;
    case WM_SYSKEYDOWN:
      t = TMesajTuru::SistemTusBas;
      break;
    case WM_KEYUP:
      t = TMesajTuru::TusBirak;
      break;
    case WM_SYSKEYUP:
      t = TMesajTuru::SistemTusBirak;
      break;
    case WM_CHAR:
      t = TMesajTuru::Karakter;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      t = TMesajTuru::FareBas;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      t = TMesajTuru::FareBirak;
      break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      t = TMesajTuru::Teker;
      break;
    default:
      return false;
  }
  TMesaj k;
  k.Tur = t;
  k.Tus = uint16_t(m.wParam);
  if (t == TMesajTuru::FareBas || t == TMesajTuru::FareBirak) {
    switch (m.message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: k.Tus = VK_LBUTTON; break;
      case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: k.Tus = VK_RBUTTON; break;
      case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: k.Tus = VK_MBUTTON; break;
      default: k.Tus = HIWORD(m.wParam) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2; break;
    }
  } else if (t == TMesajTuru::Teker) {
    k.Tus = 0;
  }
  k.Pencere = reinterpret_cast<uintptr_t>(m.hwnd);
  k.KokPencere = reinterpret_cast<uintptr_t>(m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr);
  if (!Application().MesajKancasi(k)) return false;
  // Wine tells Alt pressed and released alone (which opens the window menu, whose
  // loop then takes every key until Alt or Escape comes alone) in the default
  // window procedure, by the keys that pass through it. A swallowed key of an Alt
  // chord must still reach it, or the release of Alt would open the menu. Only
  // the system's part runs: no control sees the key, and Alt+F4 closes nothing.
  if (m.message == WM_SYSKEYDOWN && m.wParam != VK_F4) DefWindowProcW(m.hwnd, m.message, m.wParam, m.lParam);
  return true;
}

}  // namespace

namespace yerel {

TPencere* PencereOlustur(TWinControl* AKontrol, TPencereTuru ATur, TPencere* AEbeveyn) {
  SiniflariKaydet();
  TRect r = AKontrol->BoundsRect();
  DWORD stil = WS_CLIPCHILDREN;
  HWND ebeveyn = nullptr;
  auto* form = dynamic_cast<TForm*>(AKontrol);
  if (ATur == TPencereTuru::Form) {
    stil |= FormStil(form ? form->BorderStyle() : TFormBorderStyle::bsSizeable);
    if (form && form->SahipForm && form->SahipForm->HandleAllocated())
      ebeveyn = reinterpret_cast<HWND>(form->SahipForm->Handle());  // the owner: kept above it
  } else if (ATur != TPencereTuru::Ipucu) {
    stil |= WS_CHILD | WS_CLIPSIBLINGS | (AKontrol->Visible() ? WS_VISIBLE : 0);
    ebeveyn = AEbeveyn->h;
  }
  if (!AKontrol->Enabled()) stil |= WS_DISABLED;
  bool duzenle = ATur == TPencereTuru::Duzenle, ipucu = ATur == TPencereTuru::Ipucu;
  // A tooltip: on top, never active, and the mouse goes through it.
  if (ipucu) stil = WS_POPUP, ebeveyn = nullptr;
  DWORD ek = form ? FormEkStil(form->BorderStyle(), form->KendiGorevDugmesi) : 0;
  if (ipucu) ek = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
  if (duzenle) stil = (stil & ~WS_CLIPCHILDREN) | WS_TABSTOP | ES_AUTOHSCROLL, ek = WS_EX_CLIENTEDGE;
  if (duzenle && static_cast<TEdit*>(AKontrol)->Gizli) stil |= ES_PASSWORD;
  auto p = std::make_unique<TPencere>();
  HWND h =
      CreateWindowExW(ek, duzenle ? L"EDIT" : kSinif, W(AKontrol->Caption()).c_str(), stil, r.Left, r.Top,
                      r.Width(), r.Height(), ebeveyn, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!h) return nullptr;
  p->h = h;
  p->EtkinOlmaz = ipucu;
  SetPropW(h, L"OrmalinKontrol", AKontrol);
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p.get()));
  if (duzenle) {
    SendMessageW(h, EM_SETLIMITTEXT, 0, 0);  // no 30,000-character limit
    p->Eski = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PencereYordami)));
    PencereYaziTipi(p.get(), AKontrol->Font());
  }
  if (ATur == TPencereTuru::Form) {
    // A state chosen before the window existed holds from its first showing on.
    if (form && form->WindowState() != TWindowState::wsNormal) FormDurumu(p.get(), form->WindowState());
    FormBoyutunuBildir(h, AKontrol);
    if (AKontrol->Visible()) ShowWindow(h, GosterKomutu(p.get()));
  }
  if (ipucu && AKontrol->Visible()) ShowWindow(h, SW_SHOWNOACTIVATE);
  TPencere* yeni = p.get();
  gPencereler[h] = std::move(p);
  return yeni;
}

void PencereYoket(TPencere* APencere) {
  auto it = gPencereler.find(APencere->h);
  if (it == gPencereler.end()) return;
  std::unique_ptr<TPencere> sahip = std::move(it->second);  // freed once the window is gone
  gPencereler.erase(it);
  // The program's windows are gone already, or go with the process: the record is
  // left standing with the control, for a window that may still point at it.
  if (gCikista) {
    (void)sahip.release();
    return;
  }
  // Messages sent while the window goes no longer reach the control.
  if (APencere->Eski)
    SetWindowLongPtrW(APencere->h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(APencere->Eski));
  SetWindowLongPtrW(APencere->h, GWLP_USERDATA, 0);
  RemovePropW(APencere->h, L"OrmalinKontrol");
  DestroyWindow(APencere->h);
}

void PencereKonum(TPencere* APencere, const TRect& R) {
  SetWindowPos(APencere->h, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void PencereGorunur(TPencere* APencere, bool AGorunur) {
  ShowWindow(APencere->h, AGorunur ? GosterKomutu(APencere) : SW_HIDE);
}

void PencereBaslik(TPencere* APencere, std::u16string_view ABaslik) {
  SetWindowTextW(APencere->h, W(ABaslik).c_str());
}

void FormStili(TPencere* APencere, TFormBorderStyle AStil, bool AKendiGorevDugmesi) {
  HWND h = APencere->h;
  DWORD stil = DWORD(GetWindowLongPtrW(h, GWL_STYLE));
  stil &= ~(WS_OVERLAPPEDWINDOW | WS_POPUP | DS_MODALFRAME);
  SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR(stil | FormStil(AStil)));
  DWORD ek = DWORD(GetWindowLongPtrW(h, GWL_EXSTYLE)) & ~(WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW);
  SetWindowLongPtrW(h, GWL_EXSTYLE, LONG_PTR(ek | FormEkStil(AStil, AKendiGorevDugmesi)));
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect CerceveKalinligi(TFormBorderStyle AStil) {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, FormStil(AStil), FALSE, FormEkStil(AStil, false));
  return {int(-r.left), int(-r.top), int(r.right), int(r.bottom)};
}

void FormDurumu(TPencere* APencere, TWindowState ADurum) {
  HWND h = APencere->h;
  const bool cercevesiz = !(GetWindowLongPtrW(h, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
  if (ADurum == TWindowState::wsMaximized && cercevesiz) {
    // Under Wine maximising is the window manager's, and with none a window stays
    // as it was. A borderless form (a kiosk, full screen) is sized to its monitor
    // instead, which on Windows also covers the taskbar, as such a window should.
    if (!APencere->CercevesizBuyuk) {
      if (IsZoomed(h) || IsIconic(h)) ShowWindow(h, SW_RESTORE);
      GetWindowRect(h, &APencere->NormalYer);
      APencere->CercevesizBuyuk = true;
    }
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT& r = mi.rcMonitor;
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (APencere->CercevesizBuyuk) {
    APencere->CercevesizBuyuk = false;
    const RECT& r = APencere->NormalYer;
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (ADurum == TWindowState::wsNormal) return;
  }
  if (!IsWindowVisible(h)) return;  // its showing brings the state (GosterKomutu)
  ShowWindow(h, ADurum == TWindowState::wsMaximized   ? SW_MAXIMIZE
                : ADurum == TWindowState::wsMinimized ? SW_MINIMIZE
                                                      : SW_RESTORE);
}

bool ModalAdim(TForm*) {
  MSG m;
  BOOL r = GetMessageW(&m, nullptr, 0, 0);
  if (r <= 0) {
    // The program is ending: the main loop must see the quit message too.
    if (r == 0) PostQuitMessage(int(m.wParam));
    return false;
  }
  if (!KancaYuttu(m)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return true;
}

void DuzenleSecimAta(TPencere* APencere, int ABas, int AUzunluk) {
  SendMessageW(APencere->h, EM_SETSEL, WPARAM(ABas), LPARAM(ABas + AUzunluk));
}

void DuzenleSecim(TPencere* APencere, int& ABas, int& AUzunluk) {
  DWORD b = 0, s = 0;
  SendMessageW(APencere->h, EM_GETSEL, reinterpret_cast<WPARAM>(&b), reinterpret_cast<LPARAM>(&s));
  ABas = int(b);
  AUzunluk = int(s) - int(b);
}

void PencereYaziTipi(TPencere* APencere, const TFont& AFont) {
  gdi::TYaziTipi y = gdi::YaziTipiYap(nullptr, AFont);
  SendMessageW(APencere->h, WM_SETFONT, reinterpret_cast<WPARAM>(y.Al()), TRUE);
  APencere->Yazi = std::move(y);  // the one the control used before is freed only now
}

namespace {
// A menu handle, destroyed with its submenus.
struct TMenuKulp {
  HMENU h;
  ~TMenuKulp() {
    if (h) DestroyMenu(h);
  }
};

void MenuDoldur(HMENU AHedef, const TMenuItem* AUst, TMenuKimlikleri& AKimlikler) {
  for (int i = 0; i < AUst->Count(); ++i) {
    TMenuItem* o = AUst->Items(i);
    if (!o->Visible) continue;
    if (o->AyiriciMi()) {
      AppendMenuW(AHedef, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::u16string yazi = o->Caption;
    if (o->ShortCut) yazi += u"\t" + KisayolYazisi(o->ShortCut);
    UINT bayrak = MF_STRING | (o->Checked ? MF_CHECKED : 0) | (o->Enabled ? 0 : MF_GRAYED);
    if (o->Count()) {
      HMENU alt = CreatePopupMenu();
      MenuDoldur(alt, o, AKimlikler);
      AppendMenuW(AHedef, bayrak | MF_POPUP, reinterpret_cast<UINT_PTR>(alt), W(yazi).c_str());
    } else {
      AKimlikler.emplace_back(o, o->Canlilik());
      AppendMenuW(AHedef, bayrak, AKimlikler.size(), W(yazi).c_str());
    }
  }
}
}  // namespace

HMENU MenuYap(const TMenuItem* AKok, TMenuKimlikleri& AKimlikler) {
  HMENU m = CreatePopupMenu();
  if (m) MenuDoldur(m, AKok, AKimlikler);
  return m;
}

TMenuItem* MenuAc(TPopupMenu* AMenu, int X, int Y) {
  TMenuKimlikleri kimlikler;
  TMenuKulp menu{MenuYap(AMenu->Items(), kimlikler)};
  if (!menu.h) return nullptr;
  HWND sahip = GetActiveWindow();
  if (!sahip && Application().MainForm()) sahip = reinterpret_cast<HWND>(Application().MainForm()->Handle());
  if (!sahip) return nullptr;
  // The documented way for a menu to close when the user clicks elsewhere.
  SetForegroundWindow(sahip);
  UINT secilen =
      UINT(TrackPopupMenu(menu.h, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, X, Y, 0, sahip, nullptr));
  PostMessageW(sahip, WM_NULL, 0, 0);
  if (!secilen || secilen > kimlikler.size() || kimlikler[secilen - 1].second.expired()) return nullptr;
  return kimlikler[secilen - 1].first;
}

void PencereOneGetir(TPencere* APencere) {
  SetWindowPos(APencere->h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

uintptr_t PencereKimligi(TPencere* APencere) { return reinterpret_cast<uintptr_t>(APencere->h); }

void PencereGecersiz(TPencere* APencere, const TRect& R) {
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  InvalidateRect(APencere->h, &r, FALSE);
}

void PencereGuncelle(TPencere* APencere) { UpdateWindow(APencere->h); }

void PencereOdakla(TPencere* APencere) { SetFocus(APencere->h); }

void PencereEtkin(TPencere* APencere, bool AEtkin) { EnableWindow(APencere->h, AEtkin); }

TPoint PencereIstemciKonumu(TPencere* APencere) {
  POINT p{0, 0};
  ClientToScreen(APencere->h, &p);
  return {int(p.x), int(p.y)};
}

namespace {
// Measures text on a memory DC of its own.
class TOlcuTuvali : private gdi::TBellekDc, public gdi::TGdiTuvali {
 public:
  TOlcuTuvali() : gdi::TBellekDc(nullptr), gdi::TGdiTuvali(gdi::TBellekDc::Al()) {}
};
}  // namespace

std::unique_ptr<TCanvas> OlcuTuvali() { return std::make_unique<TOlcuTuvali>(); }

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs) {
  HWND g = Gizli();
  if (!g) return nullptr;
  auto z = std::make_unique<TZamanlayici>(TZamanlayici{++gSonZamanlayici, AZamanlayici});
  if (!SetTimer(g, z->Kimlik, AMs, nullptr)) return nullptr;
  TZamanlayici* r = z.get();
  gZamanlayicilar[r->Kimlik] = std::move(z);
  return r;
}

void ZamanlayiciKaldir(TZamanlayici* AZamanlayici) {
  if (!AZamanlayici) return;
  KillTimer(gGizli.load(), AZamanlayici->Kimlik);
  gZamanlayicilar.erase(AZamanlayici->Kimlik);
}

}  // namespace yerel

void TApplication::Kur() {}

void TApplication::PencereleriKaldir() {
  // Control by control (each unhooked, then destroyed, its parent told), a window
  // of a hundred controls takes tens of milliseconds. The top-level windows are
  // destroyed as they are, the system taking their children and owned pop-ups
  // with them, while no message reaches a control any more. A visible window is
  // unmapped as it goes: hiding it first would cost the activation and focus
  // changes of a hide on top of the destroy.
  gCikista = true;
  std::vector<HWND> ustler;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ustler));
  for (HWND h : ustler)
    if (h != gGizli.load() && IsWindow(h) && Yerel(h)) DestroyWindow(h);
}

void TApplication::CikistaBirak() {
  // The controls and their records stay, never freed, as the application object does.
  PencereleriKaldir();
  for (auto& f : FFormlar) FBirakilan.push_back(std::move(f));
  FFormlar.clear();
}

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Uyandir() {
  // One wake-up message at a time is enough: it runs every step then waiting.
  // Before the loop's window exists, the loop runs the queue when it starts.
  HWND g = Gizli();
  if (g && !gUyandirmaBekliyor.exchange(true)) {
    if (!PostMessageW(g, kKuyrukMesaji, 0, 0)) gUyandirmaBekliyor = false;
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  Gizli();
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      FTerminated = true;
      break;
    }
    if (KancaYuttu(m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  KuyruguIsle();
}

void TApplication::Run() {
  Gizli();
  // The main form shows, and paints, before anything queued while it was being
  // built runs: such a step (an engine starting its browser process) would keep
  // the window off the screen for as long as it takes.
  if (TForm* f = MainForm()) {
    f->Show();
    if (f->HandleAllocated())
      RedrawWindow(reinterpret_cast<HWND>(f->Handle()), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  KuyruguIsle();  // steps queued before the loop's window existed
  MSG m;
  while (!FTerminated) {
    BOOL r = GetMessageW(&m, nullptr, 0, 0);
    if (r <= 0) break;
    if (KancaYuttu(m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace zemin
