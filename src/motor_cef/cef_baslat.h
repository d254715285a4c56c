// The Chromium runtime's start-up in this process: finding its folder, setting
// its options and starting it, before any window exists. The outcome is one
// status text, CefNotu, and a ready flag that the engine selection reads.
#pragma once
#include <string>

// The runtime's status text; set once by CefBaslat. Main thread only.
extern std::u16string CefNotu;

// ANot := CefNotu; true once the runtime has started in the browser process.
bool CefHazir(std::u16string& ANot);

// The module's start-up and finalisation (no log line of its own).
void MotorCefBirimBaslat();
void MotorCefBirimBitir();
