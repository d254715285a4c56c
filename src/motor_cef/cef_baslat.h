// The Chromium runtime's start-up in this process: finding its folder, setting
// its options and starting it, before any window exists. The outcome is one
// status text, CefNotu, and a ready flag that the engine selection reads. A
// failed start never stops the browser: it then runs with another engine.
#pragma once
#include <string>

// The runtime's status text; set once by CefBaslat. Main thread only.
extern std::u16string CefNotu;

// Finds and starts the runtime; called first thing by the program entry. False
// only in a sub-process of the runtime that has done its work: the program must
// end at once. True otherwise, after every failure too.
bool CefBaslat();
// Frees the application object, if there is one (after the message loop).
void CefBitir();

// The runtime's folder, with a trailing separator: the INI key "cef_klasor",
// then the program's folder + "cef", then a folder "cef" beside the program's
// folder. False (CefNotu saying why) when switched off or not found.
bool CefKlasoruBul(std::u16string& AKlasor);

// ANot := CefNotu; true once the runtime has started in the browser process.
bool CefHazir(std::u16string& ANot);

// True on Sarnel, which names its Windows folder after itself.
bool SarnelMi();
// True in a process the runtime started as one of its sub-processes.
bool AltSurecMi();
