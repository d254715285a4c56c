// The Windows GUI entry point (Unicode, no console).
#include <windows.h>

#include "zemin/giris.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return OrmalinGiris(); }
