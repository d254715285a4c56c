#include "ciz/ciz.h"

#include "gunluk/gunluk.h"

namespace {
constexpr std::u16string_view UcNokta = u"...";
}  // namespace

std::u16string MetniKisalt(const TMetinOlcer& AOlc, std::u16string_view AMetin, int AGenislik) {
  const size_t n = AMetin.size();
  // The shortest prefix known to be too wide on its own (n: the whole text is too
  // wide). Doubling from a short prefix finds one after measuring about twice what
  // fits, without measuring a long text whole.
  size_t genis = n;
  bool bulundu = false;
  for (size_t k = 16; k < n; k *= 2)
    if (AOlc(AMetin.substr(0, k)) > AGenislik) {
      genis = k;
      bulundu = true;
      break;
    }
  if (!bulundu && AOlc(AMetin) <= AGenislik) return std::u16string(AMetin);

  std::u16string aday;
  aday.reserve(genis + UcNokta.size());
  auto sigar = [&](size_t AUzunluk) {
    aday.assign(AMetin.substr(0, AUzunluk));
    aday += UcNokta;
    return AOlc(aday) <= AGenislik;
  };
  // A candidate of length genis or more is at least as wide as that prefix, so the
  // answer lies in [2, genis - 1]; fitting holds up to it and fails after.
  size_t alt = 2, ust = genis;  // look in [alt, ust)
  size_t en_iyi = 0;
  while (alt < ust) {
    size_t orta = alt + (ust - alt) / 2;
    if (sigar(orta)) {
      en_iyi = orta;
      alt = orta + 1;
    } else {
      ust = orta;
    }
  }
  std::u16string sonuc(AMetin.substr(0, en_iyi ? en_iyi : 1));
  sonuc += UcNokta;
  return sonuc;
}

void CizBirimBaslat() { GunlukYaz(u"birim: u_ormalin_ciz"); }

std::u16string YaziTipiSec(const std::function<bool(std::u16string_view)>& AVarMi,
                           std::u16string_view AMenuYazisi) {
  for (std::u16string_view ad : {std::u16string_view(u"Segoe UI"), std::u16string_view(u"Tahoma")})
    if (AVarMi(ad)) return std::u16string(ad);
  return std::u16string(AMenuYazisi);
}
