// Headless backend: there is no per-user protection store, so protecting fails
// and nothing is kept, unless a test installed a protector (KoruyucuAta).
#include "zemin/isletim/koruma.h"

#include <utility>

#include "zemin/bellek/bellek.h"

namespace zemin {
namespace {
bellek::TKoruyucu gKoruyucu;
}

void bellek::KoruyucuAta(TKoruyucu AKoruyucu) { gKoruyucu = std::move(AKoruyucu); }

bool VeriKoru(std::string_view AAcik, std::string& AKorunan) {
  AKorunan.clear();
  return gKoruyucu.Koru && gKoruyucu.Koru(AAcik, AKorunan);
}

bool VeriKorumasiniAc(std::string_view AKorunan, std::string& AAcik) {
  AAcik.clear();
  return gKoruyucu.Ac && gKoruyucu.Ac(AKorunan, AAcik);
}

}  // namespace zemin
