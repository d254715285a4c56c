// The IE engine: pages through the IE browser control, the last resort of the
// choice. The module writes the control's emulation value at start-up, so that
// pages render in the control's Internet Explorer 11 mode, and adds the IE kind
// to the table of engine kinds. Everything here runs on the main thread.
#pragma once

// 11001 under the current user's FEATURE_BROWSER_EMULATION key, named after the
// program's file; a value already 11001, or of another type, is left alone.
// Failures are silent.
void IEEmulasyonAyarla();

// The module's start-up ("birim: " line, the emulation value, the engine kind)
// and finalisation.
void MotorIEBirimBaslat();
void MotorIEBirimBitir();
