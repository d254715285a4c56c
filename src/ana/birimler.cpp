/*
 * Keeps the start and finish functions of the program's modules in one table and walks it forward
 * to start them, backward to finish them. Both walks read the same rows, so moving a row changes
 * its turn at both ends. A row may leave its finish function null, and the walk back then passes
 * over it.
 */
#include "ana/birimler.h"

#include "ayar/ayar.h"
#include "ciz/ciz.h"
#include "gunluk/gunluk.h"
#include "kenar/kenar.h"
#include "motor/motor.h"
#include "motor_cef/cef_motor.h"
#include "motor_edge/edge_motor.h"
#include "motor_ie/ie_motor.h"
#include "motor_uzak/uzak_tarayici.h"
#include "sekme/sekme.h"
#include "veri/veri.h"

namespace {
void AnaBaslat() { GunlukYaz(u"birim: u_ormalin_ana"); }
}  // namespace

const std::vector<TBirim>& Birimler() {
  // Built on the first call and kept, so the returned reference stays good until the program ends.
  static const std::vector<TBirim> liste = {
      {u"gunluk", GunlukBirimBaslat, GunlukBirimBitir},
      {u"ciz", CizBirimBaslat, nullptr},
      {u"veri", VeriBirimBaslat, nullptr},
      {u"motor_ie", MotorIEBirimBaslat, MotorIEBirimBitir},
      {u"motor_edge", MotorEdgeBirimBaslat, MotorEdgeBirimBitir},
      {u"motor_cef", MotorCefBirimBaslat, MotorCefBirimBitir},
      {u"motor_uzak", MotorUzakBirimBaslat, MotorUzakBirimBitir},
      {u"motor", MotorBirimBaslat, nullptr},
      {u"sekme", SekmeBirimBaslat, nullptr},
      {u"kenar", KenarBirimBaslat, nullptr},
      {u"ayar", AyarBirimBaslat, nullptr},
      {u"ana", AnaBaslat, nullptr},
  };
  return liste;
}

void BirimleriBaslat() {
  for (const TBirim& b : Birimler()) b.Baslat();
}

void BirimleriBitir() {
  const auto& liste = Birimler();
  for (auto it = liste.rbegin(); it != liste.rend(); ++it)
    if (it->Bitir) it->Bitir();
}
