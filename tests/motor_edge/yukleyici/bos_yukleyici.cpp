// A "WebView2Loader.dll" that loads but exports something else: the shell must
// report the web view it cannot make, not crash.
#include <windows.h>

extern "C" __declspec(dllexport) int BaskaBirSey() { return 0; }
