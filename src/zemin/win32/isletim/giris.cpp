// The Windows GUI entry point (Unicode, no console).
#include "zemin/isletim/giris.h"
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return OrmalinGiris(); }
