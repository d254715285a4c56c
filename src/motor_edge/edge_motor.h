// The Edge engine: pages through the WebView2 control, which needs the loader
// "WebView2Loader.dll" beside the program and an installed WebView2 Runtime.
// EdgeOlc checks both once per process; the module adds the Edge kind to the
// table of engine kinds at start-up. Everything here runs on the main thread.
#pragma once
#include <string>

// True when Edge can be used; ANot says what was found. The check runs at the
// first call and writes its one log line; later calls give the same answer.
bool EdgeOlc(std::u16string& ANot);

// The module's start-up (its "birim: " line, the engine kind) and finalisation.
void MotorEdgeBirimBaslat();
void MotorEdgeBirimBitir();
