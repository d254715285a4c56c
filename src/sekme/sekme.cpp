#include "sekme/sekme.h"

#include "gunluk/gunluk.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/kontrol.h"
#include "zemin/metin.h"

int TAda::RenkSirasi(int32_t ARenkIdx) {
  // The magnitude in unsigned arithmetic: -ARenkIdx would overflow for the most negative index.
  uint32_t u = ARenkIdx < 0 ? 0u - static_cast<uint32_t>(ARenkIdx) : static_cast<uint32_t>(ARenkIdx);
  return static_cast<int>(u % 8);
}

std::u16string TAda::Kab() const { return AyriCerez ? u"ada" + zemin::Sayi(Id) : std::u16string(); }

TSekme::TSekme(TSekmeYonetici* AYonetici, zemin::TWinControl* AEbeveyn, bool AMotorSonra)
    : FYonetici(AYonetici), FEbeveyn(AEbeveyn), FMotorSonra(true) {
  // Made up before it enters the page area: it never shows on the way, and the page
  // area lays out its children once rather than at every step.
  Kap = new zemin::TPanel(nullptr);
  Kap->Hide();
  Kap->SetAlign(zemin::TAlign::alClient);
  Kap->BevelOuter = zemin::TPanelBevel::bvNone;
  Kap->SetCaption(u"");
  if (!AMotorSonra) MotorHazirla();
  Baslik = YeniSekmeBasligi;
  Adres.clear();
}

void TSekme::MotorHazirla() {
  if (!FMotorSonra) return;
  FMotorSonra = false;
  Kap->SetParent(FEbeveyn);
  MotorNotu.clear();
  Motor = FYonetici->MotorYap(MotorNotu);
  if (Motor) {
    Motor->Yerlestir(Kap);
    Motor->DurumOlayAta([this](const std::u16string& s) { DurumGeldi(s); });
    Motor->BaslikOlayAta([this](const std::u16string& s) { BaslikGeldi(s); });
    Motor->AdresOlayAta([this](const std::u16string& s) { AdresGeldi(s); });
    Motor->YuklemeOlayAta([this](bool b) { YuklemeGeldi(b); });
    Motor->YeniPencereOlayAta([this](const std::u16string& s) { return YeniPencereGeldi(s); });
    KabYenile();
  }
}

bool TSekme::KabYenile() {
  IMotorKabi* k = MotorKabi(Motor.get());
  const std::u16string kab = Ada ? Ada->Kab() : std::u16string();
  if (!k || k->Kab() == kab) return false;
  k->KabAta(kab);
  return true;
}

TSekme::~TSekme() {
  Motor.reset();
  delete Kap;
}

TSekmeTutucu::TSekmeTutucu(TSekme* ASekme) : FSekme(ASekme) {
  if (FSekme) ++FSekme->FTutan;
}

bool TSekmeTutucu::Birak() {
  TSekme* s = FSekme;
  if (!s) return false;
  FSekme = nullptr;
  if (--s->FTutan > 0 || !s->FKapanacak) return true;
  s->FKapanacak = false;
  s->FYonetici->Kapat(s);
  return false;
}

void TSekme::Git(const std::u16string& AAdres) {
  MotorHazirla();
  if (!Motor) return;
  TSekmeTutucu tut(this);
  if (Adres != AAdres) FYonetici->Degisti();
  Adres = AAdres;
  FGeziniyor = true;
  Motor->Git(AAdres);
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
}

std::u16string TSekme::GorunenBaslik() const {
  if (!zemin::Kirp(Baslik).empty()) return Baslik;
  if (!Adres.empty()) return Adres;
  return YeniSekmeBasligi;
}

void TSekme::DurumGeldi(const std::u16string& AMetin) {
  TSekmeTutucu tut(this);
  if (FYonetici->OnDurum) FYonetici->OnDurum(this, AMetin);
}

namespace {
// The address without its fragment: what tells one page from another.
std::u16string_view Belge(std::u16string_view AAdres) { return AAdres.substr(0, AAdres.find(u'#')); }
}  // namespace

void TSekme::BaslikGeldi(const std::u16string& ABaslik) {
  TSekmeTutucu tut(this);
  if (FGeziniyor ? FSayfaBaslikli && ABaslik == FZiyaretBasligi
                 : !FOncekiBaslik.empty() && ABaslik == FOncekiBaslik) {
    // The page being left, again or late: nothing about the page now visited,
    // which reports its own (or, having the same, none).
    return;
  }
  if (Baslik != ABaslik) FYonetici->Degisti();
  Baslik = ABaslik;
  if (FGeziniyor) {
    FGelenBaslik = ABaslik;
    FBaslikGeldiGezerken = true;
  } else {
    FZiyaretBasligi = ABaslik;
    FSayfaBaslikli = true;
  }
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
}

void TSekme::AdresGeldi(const std::u16string& AAdres) {
  TSekmeTutucu tut(this);
  if (!AAdres.empty() && Adres != AAdres) {
    Adres = AAdres;
    FYonetici->Degisti();
  }
  if (Belge(Adres) != Belge(FZiyaretAdresi)) {
    FOncekiBaslik = FSayfaBaslikli ? FZiyaretBasligi : u"";
    FSayfaBaslikli = FBaslikGeldiGezerken;
    FZiyaretBasligi = FBaslikGeldiGezerken ? FGelenBaslik : u"";
  } else if (FBaslikGeldiGezerken) {
    FZiyaretBasligi = FGelenBaslik;
    FSayfaBaslikli = true;
  }
  FZiyaretAdresi = Adres;
  FGeziniyor = false;
  FBaslikGeldiGezerken = false;
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
  if (FYonetici->OnGezindi) FYonetici->OnGezindi(this);
}

void TSekme::YuklemeGeldi(bool ABasladi) {
  TSekmeTutucu tut(this);
  Yukleniyor = ABasladi;
  if (ABasladi) {
    FGeziniyor = true;
  } else {
    if (FBaslikGeldiGezerken) {
      // A load that changed no address: the title was the page's own.
      FZiyaretBasligi = FGelenBaslik;
      FSayfaBaslikli = true;
    } else if (!FSayfaBaslikli && !FZiyaretAdresi.empty() && !FOncekiBaslik.empty()) {
      FZiyaretBasligi = Baslik;
      FSayfaBaslikli = true;
    }
    FGeziniyor = false;
    FBaslikGeldiGezerken = false;
  }
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
}

TMotorRef TSekme::YeniPencereGeldi(const std::u16string& AAdres) {
  // Without an answer the requesting engine opens the address in its own tab.
  const TAyarlar* ayarlar = FYonetici->Ayarlar();
  if (ayarlar->Kiosk || !ayarlar->AdresIzinli(AAdres)) return {};
  TSekmeTutucu tut(this);
  TSekme* yeni = FYonetici->YeniSekme(Ada, u"", true);
  if (!yeni) return {};  // closed by a handler while it was being made
  // Set before the answered engine is sent there, so that every report finds it.
  yeni->Adres = AAdres;
  FYonetici->Degisti();
  return yeni->Motor;
}

void SekmeBirimBaslat() { GunlukYaz(u"birim: u_ormalin_sekme"); }
