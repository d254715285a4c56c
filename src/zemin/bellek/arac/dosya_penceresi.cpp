/*
 * Answers file dialogs from memory: the request is stored and an installed function plays the
 * user. The asking functions pack their arguments into a TDosyaIstegi for Sor and adjust the paths
 * it returns. Known folders and opened paths live in the same TSim object, which
 * DosyaPenceresiSifirla replaces whole.
 */
#include "zemin/arac/dosya_penceresi.h"

#include <map>

#include "zemin/bellek/arac/dosya_penceresi_sim.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {
struct TSim {
  std::function<std::vector<std::u16string>(const bellek::TDosyaIstegi&)> El;
  std::vector<bellek::TDosyaIstegi> Istekler;
  std::map<TBilinenKlasor, std::u16string> Klasorler;
  std::vector<std::u16string> Acilanlar;
};
TSim& Sim() {
  static TSim s;
  return s;
}
std::vector<std::u16string> Sor(bellek::TDosyaIstegi AIstek) {
  // Stored before the answer, so the function called below already finds its own request in
  // DosyaIstekleri.
  Sim().Istekler.push_back(AIstek);
  // Called through a copy, so the function may replace itself or reset the state while it runs.
  auto el = Sim().El;
  return el ? el(AIstek) : std::vector<std::u16string>();
}
}  // namespace

namespace bellek {
void DosyaPenceresiEli(std::function<std::vector<std::u16string>(const TDosyaIstegi&)> AEl) {
  Sim().El = std::move(AEl);
}
const std::vector<TDosyaIstegi>& DosyaIstekleri() { return Sim().Istekler; }
void BilinenKlasorAta(TBilinenKlasor AKlasor, std::u16string AYol) { Sim().Klasorler[AKlasor] = std::move(AYol); }
const std::vector<std::u16string>& AcilanDosyalar() { return Sim().Acilanlar; }
void DosyaPenceresiSifirla() { Sim() = TSim(); }
}  // namespace bellek

bool KaydetmeYeriSor(TForm*, const std::u16string& ABaslik, const std::u16string& AKlasor,
                     const std::u16string& AAd, const std::vector<TDosyaSuzgeci>& ASuzgecler,
                     const std::u16string& AUzanti, std::u16string& AYol) {
  std::vector<std::u16string> r = Sor({true, ABaslik, AKlasor, AAd, AUzanti, ASuzgecler, false});
  // AYol is written only after this check, so a cancelled dialog leaves the caller's value as it
  // was.
  if (r.empty() || r[0].empty()) return false;
  AYol = r[0];
  // As the system's dialog does: a name without an extension gets the one asked for.
  const std::u16string ad = DosyaAdi(AYol);
  // Given txt, rapor becomes rapor.txt, while a.b stays: a dot anywhere in the name counts as an
  // extension.
  if (!AUzanti.empty() && ad.find(u'.') == std::u16string::npos) AYol += u"." + AUzanti;
  return true;
}

std::vector<std::u16string> AcilacakDosyalariSor(TForm*, const std::u16string& ABaslik,
                                                 const std::vector<TDosyaSuzgeci>& ASuzgecler, bool ACoklu) {
  std::vector<std::u16string> r = Sor({false, ABaslik, u"", u"", u"", ASuzgecler, ACoklu});
  if (!ACoklu && r.size() > 1) r.resize(1);
  return r;
}

std::u16string BilinenKlasor(TBilinenKlasor AKlasor) {
  auto it = Sim().Klasorler.find(AKlasor);
  // A folder set to an empty path counts as not set.
  return it == Sim().Klasorler.end() || it->second.empty() ? std::u16string() : SonaAyiracEkle(it->second);
}

bool DosyaAc(const std::u16string& AYol) {
  // Recorded before the check, so a path that does not exist is listed too.
  Sim().Acilanlar.push_back(AYol);
  return DosyaVarMi(AYol);
}

bool KlasordeGoster(const std::u16string& AYol) {
  Sim().Acilanlar.push_back(u"klasor " + AYol);
  return DosyaVarMi(AYol);
}

}  // namespace zemin
