// The remote engine's downloads. The browser is told once per page session to
// write every download into the user's downloads folder under the download's
// own id (a partial name nobody takes for the file), and to report on it. A
// finished download gets its own name there, "name (1).ext" when that is taken;
// one that fails or is cancelled leaves nothing behind. Under a compatibility
// layer the browser is given the folder in its own path form.
#include <algorithm>

#include "gunluk/gunluk.h"
#include "motor_uzak/uzak_motor.h"
#include "veri/veri.h"
#include "zemin/arac/dosya_penceresi.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

using zemin::Utf8den;
using zemin::Utf8e;

namespace {
TUzakTarayici& T() { return TUzakTarayici::Al(); }

// The downloads folder: the system's, else one in the data folder.
std::u16string IndirmeKlasoru() {
  std::u16string k = zemin::BilinenKlasor(zemin::TBilinenKlasor::Indirilenler);
  if (k.empty() && !VeriKlasoru().empty()) k = VeriKlasoru() + u"indirilenler" + zemin::PathDelim;
  return k;
}

bool AygitAdi(std::u16string ad) {
  const size_t n = ad.find(u'.');
  ad = zemin::YerelBuyukHarf(ad.substr(0, n));
  if (ad == u"CON" || ad == u"PRN" || ad == u"AUX" || ad == u"NUL") return true;
  return ad.size() == 4 && (ad.rfind(u"COM", 0) == 0 || ad.rfind(u"LPT", 0) == 0) && ad[3] >= u'1' &&
         ad[3] <= u'9';
}
}  // namespace

std::u16string IndirmeAdi(const std::u16string& AOnerilen) {
  std::u16string ad = AOnerilen.substr(AOnerilen.find_last_of(u"/\\") == std::u16string::npos
                                           ? 0
                                           : AOnerilen.find_last_of(u"/\\") + 1);
  for (char16_t& c : ad)
    if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos) c = u'_';
  // Blanks and dots at the ends are no part of a name the system keeps; ".." inside is no name at all.
  const auto kirp = [&ad] {
    const size_t bas = ad.find_first_not_of(u" ."), son = ad.find_last_not_of(u" .");
    ad = bas == std::u16string::npos ? std::u16string() : ad.substr(bas, son - bas + 1);
  };
  kirp();
  for (size_t i; (i = ad.find(u"..")) != std::u16string::npos;) ad.replace(i, 2, u"_");
  kirp();
  if (ad.size() > 200) {
    // The extension stays, when it is a short one.
    const size_t nokta = ad.rfind(u'.');
    const std::u16string uzanti = nokta != std::u16string::npos && ad.size() - nokta <= 16 ? ad.substr(nokta) : u"";
    ad = ad.substr(0, 200 - uzanti.size()) + uzanti;
  }
  if (ad.empty()) return u"indirilen";
  if (AygitAdi(ad)) ad = u"_" + ad;
  return ad;
}

std::u16string BosYol(const std::u16string& AKlasor, const std::u16string& AAd) {
  if (!zemin::DosyaVarMi(AKlasor + AAd)) return AKlasor + AAd;
  const size_t nokta = AAd.rfind(u'.');
  const std::u16string govde = nokta == std::u16string::npos || nokta == 0 ? AAd : AAd.substr(0, nokta);
  const std::u16string uzanti = govde.size() == AAd.size() ? u"" : AAd.substr(nokta);
  for (int i = 1; i < 10000; ++i) {
    const std::u16string y = AKlasor + govde + u" (" + zemin::Sayi(i) + u")" + uzanti;
    if (!zemin::DosyaVarMi(y)) return y;
  }
  return u"";
}

bool TUzakMotor::IndirmeSerbest() const { return true; }

void TUzakMotor::IndirmeOlay(const std::string& AYontem, const TJson& p) {
  const std::string kimlik = p.value("guid", std::string());
  if (kimlik.empty() || kimlik.find_first_of("/\\:.") != std::string::npos) return;  // a file name of ours
  auto it = std::find_if(FIndirmeler.begin(), FIndirmeler.end(),
                         [&](const TIndirme& i) { return i.Kimlik == kimlik; });
  const std::u16string klasor = IndirmeKlasoru();
  if (AYontem == "Browser.downloadWillBegin") {
    // The tab whose main frame it is; a frame that is no tab's main one (an inner
    // frame's) goes to the first tab with a page, so that every download is looked after.
    const std::string kare = p.value("frameId", std::string());
    bool bizim = !FHedef.empty() && kare == FHedef;
    if (!bizim) {
      const TUzakMotor* ilk = nullptr;
      bool sahipli = false;
      for (const TUzakMotor* m : T().Motorlar()) {
        if (m->FHedef.empty()) continue;
        if (!ilk) ilk = m;
        sahipli |= m->FHedef == kare;
      }
      bizim = !sahipli && ilk == this;
    }
    if (!bizim || it != FIndirmeler.end()) return;
    const std::u16string ad = IndirmeAdi(Utf8den(p.value("suggestedFilename", std::string())));
    if (!IndirmeSerbest() || klasor.empty()) {
      T().Komut("Browser.cancelDownload", {{"guid", kimlik}}, "", 0);
      DurumBildir(u"Indirme yapilamadi: " + ad);
      return;
    }
    FIndirmeler.push_back({kimlik, ad, -1});
    DurumBildir(u"Indiriliyor: " + ad);
    return;
  }
  if (AYontem != "Browser.downloadProgress" || it == FIndirmeler.end()) return;
  const std::string durum = p.value("state", std::string());
  const std::u16string parca = klasor + Utf8den(kimlik);
  if (durum == "inProgress") {
    const double toplam = p.value("totalBytes", 0.0), alinan = p.value("receivedBytes", 0.0);
    const int yuzde = toplam > 0 ? int(std::clamp(alinan / toplam, 0.0, 1.0) * 100) : -1;
    if (yuzde == it->Yuzde) return;
    it->Yuzde = yuzde;
    DurumBildir(u"Indiriliyor: " + it->Ad +
                (yuzde >= 0 ? u" %" + zemin::Sayi(yuzde) : u" " + zemin::Sayi(int64_t(alinan / 1024)) + u" KB"));
    return;
  }
  const TIndirme ind = *it;
  FIndirmeler.erase(it);
  if (durum == "completed") {
    const std::u16string yol = BosYol(klasor, ind.Ad);
    if (!yol.empty() && zemin::DosyaYerineKoy(parca, yol)) {
      GunlukYaz(u"uzak: indirildi: " + yol);
      DurumBildir(u"Indirildi: " + zemin::DosyaAdi(yol));
      if (IUzakYuz* yuz = UzakYuz()) yuz->IndirmeBitti(yol);
      return;
    }
    zemin::DosyaSil(parca);
    DurumBildir(u"Indirilemedi: " + ind.Ad + u" (" + klasor + u" klasorune yazilamadi)");
    return;
  }
  // Cancelled or broken off: the partial file goes too.
  zemin::DosyaSil(parca);
  DurumBildir(u"Indirme yarida kaldi: " + ind.Ad);
}

void TUzakMotor::IndirmeleriBirak() {
  for (const TIndirme& i : std::exchange(FIndirmeler, {})) {
    T().Komut("Browser.cancelDownload", {{"guid", i.Kimlik}}, "", 0);
    zemin::DosyaSil(IndirmeKlasoru() + Utf8den(i.Kimlik));
  }
}
