/*
 * Keeps the table of engine kinds, sorted by place, and chooses and makes engines from it.
 * MotorSec walks the table and returns the first engine it can make, while MotorTuruYap tries one
 * given place and does not fall back to another. MotorOnceHazirla makes the choice early so that
 * the kind can prepare. A kind may leave its callbacks unset, so each is tested before it is
 * called.
 */
#include "motor/motor.h"

#include <algorithm>
#include <vector>

#include "gunluk/gunluk.h"
#include "zemin/isletim/metin.h"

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
  // Finds the first kind whose place is not below the new one. A kind already at that place is
  // replaced, so a place appears once and the table stays sorted without a separate sort.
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

// The pointer goes into the table and holds only until a kind is added or removed.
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
      // A kind that is usable but yields no engine is passed over without a log line, and the next
      // one is tried.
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

void MotorOnceHazirla(const std::u16string& AIlkAdres) {
  for (const TMotorTuru& t : Turler()) {
    std::u16string not_;
    if (t.Kullanilabilir && t.Kullanilabilir(not_)) {
      if (t.OnceHazirla) t.OnceHazirla(AIlkAdres);
      // Stops at the first usable kind even if it has nothing to prepare, so that no kind further
      // down is started for nothing.
      return;
    }
    // The same choice as MotorSec's, made early: a kind passed by is logged as there,
    // so that the log says why in the order the kinds were looked at.
    if (t.GecinceGunlugeYaz) GunlukYaz(u"motor secimi: " + not_);
  }
}

std::optional<TMotorYeri> MotorYeriCoz(std::u16string_view AAd) {
  static constexpr std::pair<std::u16string_view, TMotorYeri> adlar[] = {
      {u"cef", TMotorYeri::Chromium}, {u"edge", TMotorYeri::Edge}, {u"uzak", TMotorYeri::Uzak}, {u"ie", TMotorYeri::IE}};
  for (const auto& [ad, yer] : adlar)
    if (zemin::AsciiEsit(AAd, ad)) return yer;
  return std::nullopt;
}

std::u16string MotorYeriAdi(TMotorYeri AYer) {
  switch (AYer) {
    case TMotorYeri::Chromium: return u"cef";
    case TMotorYeri::Edge: return u"edge";
    case TMotorYeri::Uzak: return u"uzak";
    case TMotorYeri::IE: return u"ie";
  }
  // Reached only by a value outside the four places.
  return u"?";
}

TMotorRef MotorTuruYap(TMotorYeri AYer, std::u16string& ANot) {
  ANot.clear();
  const TMotorTuru* t = MotorTuru(AYer);
  if (!t) {
    ANot = MotorYeriAdi(AYer) + u": bu surumde yok";
    return {};
  }
  std::u16string not_;
  if (!t->Kullanilabilir || !t->Kullanilabilir(not_)) {
    // The kind's own reason is preferred; the general text is used when it gave none, or when it
    // has no availability check at all.
    ANot = not_.empty() ? MotorYeriAdi(AYer) + u": bu makinede kullanilamiyor" : not_;
    return {};
  }
  TMotorRef m = t->Yap ? t->Yap() : TMotorRef();
  if (m)
    ANot = u"motor: " + m->Ad();
  else
    ANot = MotorYeriAdi(AYer) + u": yapilamadi";
  return m;
}

void MotorKabiKapat(const std::u16string& AKab) {
  if (AKab.empty()) return;
  // A copy: a kind's answer may reach the table.
  const std::vector<TMotorTuru> turler = Turler();
  for (const TMotorTuru& t : turler)
    if (t.KabKapat) t.KabKapat(AKab);
}

void MotorKabiUnut(const std::u16string& AKab) {
  if (AKab.empty()) return;
  const std::vector<TMotorTuru> turler = Turler();
  // A kind that has no KabUnut is asked to close instead, so it still hears of the call; one with
  // neither is skipped.
  for (const TMotorTuru& t : turler)
    if (t.KabUnut)
      t.KabUnut(AKab);
    else if (t.KabKapat)
      t.KabKapat(AKab);
}

void MotorBirimBaslat() { GunlukYaz(u"birim: u_ormalin_motor"); }
