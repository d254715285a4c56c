// Kiosk mode as every engine applies it: one rule for what may load as a
// document (a page, a frame's page, a popup), asked before any request for it
// leaves the machine, and what the engine's own face may not do (download, open
// a file chooser, print, act on its own shortcuts). The shell sets it once at
// start-up from the settings; outside kiosk mode every answer is "go ahead".
//
// Main thread only, except KioskBelgeSor: it only reads the list set at start-up,
// before any engine exists, so an engine that must answer on a thread of its own
// (the Chromium runtime's) may ask it there.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "veri/veri.h"

enum class TBelgeTuru { Ust, Cerceve, Acilan };

// Kiosk mode on, with the allow-list of the settings; KioskBitir turns it off.
void KioskKur(TMetinListesi AIzinli);
void KioskBitir();
bool KioskMu();

// Whether the document at AAdres may load. A refusal is logged once per call
// ("kiosk: reddedildi (...): " + the address); outside kiosk mode always true.
bool KioskBelgeSor(std::u16string_view AAdres, TBelgeTuru ATur);

// A folder of this run's own for an engine's site data, outside the data folder,
// emptied when first asked for (a crashed run's left-overs go too).
std::u16string KioskVeriKlasoru();

// The content rule a kiosk adds to every document it lets load: its frames and
// embedded objects may come from web addresses only (which the engines decide as
// documents of their own) and from the schemes an entry names, never from a page's
// own data: or blob: text, which no request shows. "frame-src ...; object-src ...";
// empty for a kiosk without a list, which keeps nothing out.
std::u16string KioskIcerikKurali();

// The keys that are the engine's own shortcuts rather than the page's input
// (new tab or window, close, history, find, print, save, view source, developer
// tools, zoom, the browser keys of a keyboard), by Windows virtual-key code and
// modifier bits (1 Alt, 2 Ctrl, 8 Shift, as the remote engine counts them).
bool MotorKisayoluMu(uint32_t AVk, uint32_t AMod);

// What an engine kind forgets when the kiosk starts over for the next visitor:
// the site data (cookies, storage, cache) its pages left. Each kind that can adds
// its own at its module's start; it calls ABitti once (now or later) when the
// data is gone. KioskSiteVerisiTemizle calls ABitti when every kind is done, so
// that the next visitor's first page finds nothing.
using TKioskTemizleyici = std::function<void(std::function<void()> ABitti)>;
void KioskTemizleyiciEkle(const std::u16string& AAd, TKioskTemizleyici ATemizle);
void KioskTemizleyiciCikar(const std::u16string& AAd);
void KioskSiteVerisiTemizle(std::function<void()> ABitti = nullptr);

// Said to the status handler (only the log sees it in kiosk mode) when a download
// is refused.
inline constexpr char16_t KioskIndirmeRetMetni[] = u"Kiosk: indirme engellendi";
