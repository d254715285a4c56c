#include "motor/motor.h"

#include <algorithm>
#include <vector>

#include "gunluk/gunluk.h"

namespace {
// In the order of the places. A function's own object: engine modules start
// before this one does.
std::vector<TMotorTuru>& Turler() {
  static std::vector<TMotorTuru> liste;
  return liste;
}
}  // namespace

void MotorTuruEkle(TMotorTuru ATur) {
  auto& liste = Turler();
  auto it = std::lower_bound(liste.begin(), liste.end(), ATur.Yer,
                             [](const TMotorTuru& t, TMotorYeri y) { return t.Yer < y; });
  if (it != liste.end() && it->Yer == ATur.Yer)
    *it = std::move(ATur);
  else
    liste.insert(it, std::move(ATur));
}

void MotorTuruCikar(TMotorYeri AYer) {
  std::erase_if(Turler(), [AYer](const TMotorTuru& t) { return t.Yer == AYer; });
}

const TMotorTuru* MotorTuru(TMotorYeri AYer) {
  for (const TMotorTuru& t : Turler())
    if (t.Yer == AYer) return &t;
  return nullptr;
}

TMotorRef MotorSec(std::u16string& ANot) {
  ANot.clear();
  const auto& turler = Turler();
  for (size_t i = 0; i < turler.size(); ++i) {
    const TMotorTuru& t = turler[i];
    std::u16string not_;
    if (t.Kullanilabilir && t.Kullanilabilir(not_)) {
      if (TMotorRef m = t.Yap ? t.Yap() : TMotorRef()) {
        ANot = u"motor: " + m->Ad();
        return m;
      }
    } else if (t.GecinceGunlugeYaz) {
      GunlukYaz(u"motor secimi: " + not_);
    }
  }
  ANot = MotorYokNotu;
  return {};
}

void MotorKabiKapat(const std::u16string& AKab) {
  if (AKab.empty()) return;
  // A copy: a kind's answer may reach the table.
  const std::vector<TMotorTuru> turler = Turler();
  for (const TMotorTuru& t : turler)
    if (t.KabKapat) t.KabKapat(AKab);
}

void MotorBirimBaslat() { GunlukYaz(u"birim: u_ormalin_motor"); }
