#include "motor/motor.h"

#include "gunluk/gunluk.h"
#include "motor_cef/cef_baslat.h"
#include "motor_cef/cef_motor.h"

namespace {
TMotorUretici gUretici;  // set by tests only
}  // namespace

void MotorUreticiAta(TMotorUretici AUretici) { gUretici = std::move(AUretici); }

TMotorRef MotorSec(std::u16string& ANot) {
  ANot.clear();
  if (gUretici) return gUretici(ANot);

  std::u16string cefNotu;
  if (CefHazir(cefNotu)) {
    TMotorRef m = zemin::ArayuzYarat<IOrmalinMotor, TCefMotor>();
    ANot = u"motor: " + m->Ad();
    return m;
  }
  GunlukYaz(u"motor secimi: " + cefNotu);

  // Edge, then IE, are asked here, in that order.
  ANot = MotorYokNotu;
  return {};
}

void MotorBirimBaslat() { GunlukYaz(u"birim: u_ormalin_motor"); }
