#include "motor_cef/cef_baslat.h"

#include "zemin/metin.h"
#include "zemin/sistem.h"

std::u16string CefNotu = u"CEF baslatilmadi";

namespace {
bool gHazir = false;
}  // namespace

bool CefHazir(std::u16string& ANot) {
  ANot = CefNotu;
  return gHazir;
}

bool SarnelMi() {
  std::u16string k;
  if (!zemin::WindowsKlasoru(k)) return false;
  while (!k.empty() && (k.back() == u'\\' || k.back() == u'/')) k.pop_back();
  size_t i = k.find_last_of(u"\\/");
  return zemin::AsciiEsit(i == std::u16string::npos ? k : k.substr(i + 1), u"Sarnel");
}

bool AltSurecMi() { return zemin::KomutSatiri().find(u"--type=") != std::u16string::npos; }
