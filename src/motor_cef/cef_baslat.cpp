#include "motor_cef/cef_baslat.h"

std::u16string CefNotu = u"CEF baslatilmadi";

namespace {
bool gHazir = false;
}  // namespace

bool CefHazir(std::u16string& ANot) {
  ANot = CefNotu;
  return gHazir;
}

void MotorCefBirimBaslat() {}

void MotorCefBirimBitir() {
  CefNotu.clear();
}
