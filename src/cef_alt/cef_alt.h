// zelva_cef_alt: the program the Chromium runtime starts for its renderer, GPU and
// utility sub-processes. It hands the process to the runtime and, in a renderer,
// runs the page bridge in every script context of the browsers that the browser
// process marked at creation (the key "velko_kopru" in the extra information).
// It has no window and links nothing of the browser program.
#pragma once
#include <set>
#include <string>
#include <string_view>

#include "zemin/motor/cef.h"

// The page bridge, run as is in each script context. It offers the page
// window.chrome.webview.postMessage and window.__velkoGonder(t, s) and turns each
// message into one console message: U+0001 "VELKO" U+0001 type U+0001 payload.
extern const std::u16string_view KopruMetni;

// The key in a browser's extra information that marks it for the bridge.
inline constexpr std::u16string_view KopruAnahtari = u"velko_kopru";

// The three handlers of the runtime object and the browsers they marked. The
// runtime calls them on the renderer's main thread only.
class TKopruIsleyici {
 public:
  void BrowserCreated(const zemin::ICefBrowser& ABrowser, const zemin::ICefDictionaryValue& AExtraInfo);
  void BrowserDestroyed(const zemin::ICefBrowser& ABrowser);
  void ContextCreated(const zemin::ICefBrowser& ABrowser, const zemin::ICefFrame& AFrame,
                      const zemin::ICefV8Context& AContext);
  // Sets the three handlers on AApp.
  void Bagla(zemin::TCefApplicationCore& AApp);

  bool IsaretliMi(int32_t AKimlik) const { return FIsaretli.count(AKimlik) != 0; }

 private:
  std::set<int32_t> FIsaretli;
};

// One line "hh:nn:ss.zzz pid=N text" CR LF, in the ANSI code page, appended to
// "zelva_cef_alt_tani.txt" in TEMP. Every failure is swallowed.
void TaniYaz(std::u16string_view AMetin);

// The program: sets the runtime object up and hands the process to it. Its
// result is the exit code.
int CefAltCalistir();
