// The Chromium runtime's start-up in this process: finding its folder, setting
// its options and starting it, before any window exists. The outcome is one
// status text, CefNotu, and a ready flag that the engine selection reads. A
// failed start never stops the browser: it then runs with another engine.
#pragma once
#include <string>

// The runtime's status text; set once by CefBaslat. Main thread only.
extern std::u16string CefNotu;

// ANot := CefNotu; true once the runtime has started in the browser process.
bool CefHazir(std::u16string& ANot);

// True on Sarnel, which names its Windows folder after itself.
bool SarnelMi();
// True in a process the runtime started as one of its sub-processes.
bool AltSurecMi();
