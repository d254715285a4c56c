// The Chromium engine. Its module adds the Chromium kind to the table of engine
// kinds at start-up; a tab gets its engine from there. What the shell calls
// here is the close of every live browser before the program ends.
#pragma once
#include <functional>

int CefTarayiciSayisi();
// Closes every live browser; AOlay runs once, on the main thread, when the last
// is gone (from within this call when none is left).
void CefTarayicilariKapat(std::function<void()> AOlay);

// The module's start-up (the list of live browsers, the engine kind) and
// finalisation; no log line of its own.
void MotorCefBirimBaslat();
void MotorCefBirimBitir();
