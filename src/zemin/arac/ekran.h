// The screen and the desktop as the shell's windows see them: the installed
// fonts, the work area, the clipboard and the live keyboard state. One
// implementation per backend.
//
// How it is used:
//   TRect alan = CalismaAlani();                        // the screen less the taskbar
//   PanoMetniAta(u"https://...");  std::u16string s = PanoMetni();
//   bool ctrl = TusBasiliMi(vkControl);                 // held down right now
// (The hook that sees every key message first is TApplication::OnMessage.)
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zemin/arac/kontrol.h"

namespace zemin {

// The names of the font families installed on the system, each once.
std::vector<std::u16string> YaziTipleri();
// The name of the font the system draws menus in.
std::u16string MenuYaziTipi();

// The primary screen's work area (the screen less the taskbar), in screen pixels.
TRect CalismaAlani();
// The device scale of the screen AKontrol's window is on, as this process draws
// there: 1 at 96 dots per inch, 1.5 at 144. Where the system stretches a program
// that declares no DPI awareness (Windows), that is 1 on every screen; where it
// does not (Wine), the screen's own. Before the control has a window: the
// primary screen's.
double EkranOlcegi(TWinControl& AKontrol);
// Something that decides what is on screen, or at what scale, may have changed: a
// control shown or hidden, a form moved or sized, the display's settings or a
// window's screen scale. Whoever would otherwise look again and again listens here
// instead: the listeners run on the main thread, once from the queue for any number
// of changes before. GorunumDinle answers a number for GorunumBirak.
uint64_t GorunumDinle(std::function<void()> AOlay);
void GorunumBirak(uint64_t ANo);
void GorunumDegisti();  // the toolkit and the backends call it
// The clipboard as text: empty when it holds no text. PanoMetniAta answers
// whether the text is on the clipboard now.
std::u16string PanoMetni();
bool PanoMetniAta(const std::u16string& AMetin);
// Whether the key is held down now (Shift, Ctrl, Alt: vkShift, vkControl, vkMenu).
bool TusBasiliMi(uint16_t ATus);

}  // namespace zemin
