// Acts as the user on either backend, so that one table of behaviours runs
// against both: headless through the backend's input hooks, on Windows by
// sending the messages the system itself sends for that input.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zemin/arac/denetim.h"
#include "zemin/arac/uygulama.h"

#ifdef _WIN32
#include <windows.h>

#include "zemin/isletim/metin.h"
#include "zemin/win32/arac/menu.h"
#else
#include "zemin/bellek/bellek.h"
#endif

namespace test::surucu {

#ifdef _WIN32
// The native window under a control's point, and the point in its client pixels.
inline HWND Hedef(zemin::TControl* k, int& x, int& y) {
  while (!dynamic_cast<zemin::TWinControl*>(k)) {
    x += k->Left();
    y += k->Top();
    k = k->Parent();
  }
  return reinterpret_cast<HWND>(static_cast<zemin::TWinControl*>(k)->Handle());
}
inline void Tikla(zemin::TControl* k, int x, int y) {
  HWND h = Hedef(k, x, y);
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
inline void CiftTikla(zemin::TControl* k, int x, int y) {
  HWND h = Hedef(k, x, y);
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    SendMessageW(h, m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}
// Keys go through the queue, where the application's hook sees them first. The
// key's character, which the loop posts, comes before the key's release, which
// is input (the system hands out posted messages first).
inline void Tus(uint16_t t) {
  HWND h = GetFocus();
  PostMessageW(h, WM_KEYDOWN, t, 1);
  zemin::Application().ProcessMessages();
  PostMessageW(GetFocus(), WM_KEYUP, t, 1 | (3u << 30));
  zemin::Application().ProcessMessages();
}
// The key with a modifier held (the system reads it from the keyboard state).
inline void TusIle(BYTE AKip, uint16_t t) {
  BYTE durum[256];
  GetKeyboardState(durum);
  BYTE eski = durum[AKip];
  durum[AKip] = 0x80;
  SetKeyboardState(durum);
  Tus(t);
  durum[AKip] = eski;
  SetKeyboardState(durum);
}
inline void TusShift(uint16_t t) { TusIle(VK_SHIFT, t); }
inline void TusCtrl(uint16_t t) { TusIle(VK_CONTROL, t); }
inline void Yaz(std::u16string_view s) {
  HWND h = GetFocus();
  for (char16_t c : s) PostMessageW(h, WM_CHAR, c, 1);
  zemin::Application().ProcessMessages();
}
inline void BoyutAta(zemin::TForm* f, int w, int h) {
  SetWindowPos(reinterpret_cast<HWND>(f->Handle()), nullptr, 0, 0, w, h,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// AIs runs inside the next modal loop, as the user's actions there.
inline void ModalSirasinda(std::function<void()> AIs) { zemin::Application().Queue(std::move(AIs)); }
// The menu's entries as the system's menu holds them, in the headless backend's lines.
inline void MenuSatirlari(HMENU m, const std::string& girinti, std::vector<std::string>& satirlar) {
  for (int i = 0, n = GetMenuItemCount(m); i < n; ++i) {
    wchar_t yazi[256] = {};
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    mi.dwTypeData = yazi;
    mi.cch = 255;
    GetMenuItemInfoW(m, UINT(i), TRUE, &mi);
    if (mi.fType & MFT_SEPARATOR) {
      satirlar.push_back(girinti + "-");
      continue;
    }
    std::u16string y(reinterpret_cast<const char16_t*>(yazi));
    std::string s = girinti + ((mi.fState & MFS_CHECKED) ? "[x] " : "") + zemin::Utf8e(y);
    if (mi.fState & MFS_DISABLED) s += " (disabled)";
    satirlar.push_back(s);
    if (mi.hSubMenu) MenuSatirlari(mi.hSubMenu, girinti + "  ", satirlar);
  }
}
inline std::vector<std::string> MenuSatirlari(zemin::TPopupMenu& AMenu) {
  zemin::yerel::TMenuKimlikleri k;
  HMENU m = zemin::yerel::MenuYap(AMenu.Items(), k);
  std::vector<std::string> satirlar;
  MenuSatirlari(m, "", satirlar);
  DestroyMenu(m);
  return satirlar;
}
inline void Hazirla() {}
#else
inline void Tikla(zemin::TControl* k, int x, int y) { zemin::bellek::Tikla(k, x, y); }
inline void CiftTikla(zemin::TControl* k, int x, int y) { zemin::bellek::CiftTikla(k, x, y); }
inline void Tus(uint16_t t) { zemin::bellek::Tus(t); }
inline void TusShift(uint16_t t) { zemin::bellek::Tus(t, zemin::ssShift); }
inline void TusCtrl(uint16_t t) { zemin::bellek::Tus(t, zemin::ssCtrl); }
inline void Yaz(std::u16string_view s) { zemin::bellek::Yaz(s); }
inline void BoyutAta(zemin::TForm* f, int w, int h) { zemin::bellek::BoyutAta(f, w, h); }
inline void ModalSirasinda(std::function<void()> AIs) {
  // Once, as the first thing the user does in the dialog.
  zemin::bellek::ModalEli([AIs, yapildi = false](zemin::TForm&) mutable {
    if (!std::exchange(yapildi, true)) AIs();
  });
}
inline std::vector<std::string> MenuSatirlari(zemin::TPopupMenu& AMenu) {
  return zemin::bellek::MenuSatirlari(AMenu.Items());
}
// A new scene: no click of the one before pairs with this one's.
inline void Hazirla() {
  zemin::bellek::SaatIlerlet(1000);
  zemin::bellek::FareDisari();
  zemin::bellek::ModalEli(nullptr);
}
#endif

}  // namespace test::surucu
