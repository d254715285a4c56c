// The drawn sidebar at the left edge of the main window.
#pragma once
#include "kenar/satir.h"

// The module's start-up: its "birim: " line.
void KenarBirimBaslat();
