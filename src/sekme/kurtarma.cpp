#include "sekme/kurtarma.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "gunluk/gunluk.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

constexpr std::string_view kBaslikBasi = "# Ormalin oturum";

// On the writing thread: the folder made again if it went while the browser ran.
bool Kaydet(const std::u16string& AKlasor, const std::u16string& AYol, const std::string& AMetin) {
  try {
    if (!zemin::KlasorVarMi(AKlasor)) zemin::KlasorleriOlustur(AKlasor);
    const std::u16string gecici = AYol + u".gecici";
    // A read-only mark on this file of ours would leave an old state for the next start.
    if (zemin::DosyaYazKalici(gecici, AMetin) && zemin::SaltOkunurKaldir(AYol) &&
        zemin::DosyaYerineKoy(gecici, AYol))
      return true;
    zemin::DosyaSil(gecici);
  } catch (...) {
  }
  return false;
}

}  // namespace

TKurtarma::TKurtarma(TSekmeYonetici& AYonetici, std::u16string AKlasor)
    : Saat([] {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
      }),
      FYonetici(AYonetici),
      FKlasor(std::move(AKlasor)) {
  if (FKlasor.empty() || FYonetici.Ayarlar()->Kiosk) return;
  FYol = FKlasor + KurtarmaDosyasi;
  FKilit = zemin::DosyaKilitle(FYol + u".kilit");
  if (FKilit == -1) {
    GunlukYaz(u"oturum: veri klasorunu baska bir Ormalin kullaniyor; kurtarma dosyasina dokunulmuyor");
    return;
  }
  FEtkin = true;
}

TKurtarma::~TKurtarma() {
  Durdur();
  zemin::DosyaKilidiBirak(FKilit, FYol + u".kilit");
}

int TKurtarma::Yukle(bool AAktifYukle) {
  if (!FEtkin) return -1;
  if (zemin::KlasorVarMi(FYol)) {
    GunlukYaz(u"oturum: kurtarma dosyasinin yerinde bir klasor var; kurtarma dosyasi yazilamayacak");
    return -1;
  }
  if (!zemin::DosyaVarMi(FYol)) return -1;
  std::u16string neden;
  std::string ham;  // the lines below are views of it
  std::vector<std::string_view> baytlar;
  try {
    if (!zemin::DosyaOku(FYol, ham)) {
      // Held by another program: left where it is, for a later start.
      GunlukYaz(u"oturum: kurtarma dosyasi okunamadi; olagan baslangic");
      return -1;
    }
    BaytlariSatirlaraBol(ham, baytlar);
    size_t sekme = 0;
    for (std::string_view s : baytlar) sekme += s.substr(0, 6) == "sekme\t";
    if (baytlar.empty())
      neden = u"bos";
    else if (baytlar.front().substr(0, kBaslikBasi.size()) != kBaslikBasi)
      neden = u"oturum dosyasi degil";
    else if (baytlar.back() != KurtarmaSonu)
      neden = u"yarim";
    else if (sekme == 0)
      neden = u"sekme yok";
  } catch (...) {
    neden = u"okunamayacak kadar buyuk";
  }
  if (!neden.empty()) {
    const std::u16string bozuk = FYol + u".bozuk";
    if (zemin::DosyaYerineKoy(FYol, bozuk))
      GunlukYaz(u"oturum: kurtarma dosyasi bozuk (" + neden + u"), " + zemin::DosyaAdi(bozuk) +
                u" olarak ayrildi; olagan baslangic");
    else
      GunlukYaz(u"oturum: kurtarma dosyasi bozuk (" + neden + u") ve ayrilamadi; olagan baslangic");
    return -1;
  }
  FYonetici.OturumYukle(baytlar, AAktifYukle);
  const int n = static_cast<int>(FYonetici.Sekmeler().size());
  GunlukYaz(u"oturum: beklenmedik kapanistan sonra geri yuklendi (" + zemin::Sayi(n) + u" sekme)");
  return n;
}

void TKurtarma::YazimiBitir() {
  if (!FSonucBekliyor || !FIsBitti.load(std::memory_order_acquire)) return;
  FSonucBekliyor = false;
  if (FIsBasarili.load(std::memory_order_relaxed)) {
    FYazilan = FYazilacak;
    if (FHatali) GunlukYaz(u"oturum: kurtarma dosyasi yeniden yazilabiliyor");
    FHatali = false;
  } else if (!FHatali) {
    FHatali = true;
    GunlukYaz(u"oturum: kurtarma dosyasi yazilamadi (" + FYol + u"); onceki hali duruyor");
  }
}

bool TKurtarma::Denetle() {
  if (!FEtkin || FBitti) return false;
  if (!FIsBitti.load(std::memory_order_acquire)) return true;  // never two writes at once
  YazimiBitir();
  if (FSonYazimdan < YazimAraligi) {
    ++FSonYazimdan;
    // The steps the timer missed while it stood still.
    const uint64_t gecen = (Saat() - FYazimBasi) / DenetimMs;
    if (gecen > uint64_t(FSonYazimdan)) FSonYazimdan = int(std::min<uint64_t>(gecen, YazimAraligi));
  }
  if (FYonetici.Surum() == FYazilan) return false;
  if (FSonYazimdan >= YazimAraligi) YazmayaBasla();
  return true;
}

void TKurtarma::Isci() {
  for (;;) {
    FUyandir.Bekle();
    if (FIstek.load(std::memory_order_acquire) == kDur) return;
    FIsBasarili.store(Kaydet(FKlasor, FYol, FMetin), std::memory_order_relaxed);
    FIstek.store(kBos, std::memory_order_relaxed);
    FIsBitti.store(true, std::memory_order_release);
  }
}

void TKurtarma::YazmayaBasla() {
  try {
    // The writer is idle: the text is the main thread's until the request below.
    FMetin = FYonetici.OturumMetni();
    FMetin += KurtarmaSonu;
    FMetin += "\r\n";
    // One writer for the run, made at the first write: a thread made at each
    // write cost more than the text (its stack mapped, its start scheduled).
    if (!FIs.joinable()) FIs = std::thread([this] { Isci(); });
  } catch (...) {
    return;  // out of memory, or no thread to be had: tried again at the next tick
  }
  FYazilacak = FYonetici.Surum();
  FSonYazimdan = 0;
  FYazimBasi = Saat();
  FSonucBekliyor = true;
  FIsBitti.store(false, std::memory_order_relaxed);
  FIstek.store(kYaz, std::memory_order_release);
  FUyandir.Ver();
}

void TKurtarma::Durdur() {
  if (!FIs.joinable()) return;
  // A write under way ends first, however long it takes: the file must not come
  // back after Bitir removed it.
  while (!FIsBitti.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  FIstek.store(kDur, std::memory_order_release);
  FUyandir.Ver();
  FIs.join();
}

void TKurtarma::Bitir() {
  if (!FEtkin || FBitti) return;
  FBitti = true;
  Durdur();
  zemin::DosyaSil(FYol + u".gecici");
  if (zemin::DosyaVarMi(FYol) && !(zemin::SaltOkunurKaldir(FYol) && zemin::DosyaSil(FYol)))
    GunlukYaz(u"oturum: kurtarma dosyasi silinemedi (" + FYol + u"); sonraki baslangic ondan geri yukler");
}
