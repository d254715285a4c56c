// The platform's entry point calls the program's own entry.
#include "zemin/isletim/giris.h"

#include "cef_alt/cef_alt.h"

int OrmalinGiris() { return CefAltCalistir(); }
