#include "sekme/sekme.h"

#include <utility>

#include "gunluk/gunluk.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

int TAda::RenkSirasi(int32_t ARenkIdx) {
  // The magnitude in unsigned arithmetic: -ARenkIdx would overflow for the most negative index.
  uint32_t u = ARenkIdx < 0 ? 0u - static_cast<uint32_t>(ARenkIdx) : static_cast<uint32_t>(ARenkIdx);
  return static_cast<int>(u % 8);
}

std::u16string TAda::Kab() const { return AyriCerez ? u"ada" + zemin::Sayi(Id) : std::u16string(); }

TSekme::TSekme(TSekmeYonetici* AYonetici, zemin::TWinControl* AEbeveyn, bool AMotorSonra, std::u16string AAdres,
               std::u16string ABaslik)
    : FYonetici(AYonetici), FEbeveyn(AEbeveyn), FMotorSonra(true) {
  // A waiting tab gets its panel with its engine: a restored session's many tabs
  // that are never shown cost no control.
  if (!AMotorSonra) MotorHazirla();
  // After the engine: what it may have reported while it was made is not the tab's.
  Baslik = std::move(ABaslik);
  Adres = std::move(AAdres);
}

void TSekme::PanelYenile() {
  const bool gorunur = Kap && Kap->Visible();
  delete Kap;
  // Made up before it enters the page area: it never shows on the way, and the page
  // area lays out its children once rather than at every step.
  Kap = new zemin::TPanel(nullptr);
  Kap->Hide();
  Kap->SetAlign(zemin::TAlign::alClient);
  Kap->BevelOuter = zemin::TPanelBevel::bvNone;
  Kap->SetCaption(u"");
  if (FMotorSonra) return;
  Kap->SetParent(FEbeveyn);
  if (gorunur) {
    Kap->Show();
    Kap->BringToFront();
  }
}

void TSekme::MotorHazirla() {
  if (FMotorSonra) Uyandir(Adres.empty() && FGezinti ? FGezinti->MotorIpucu : Adres);
}

void TSekme::Uyandir(const std::u16string& AHedef) {
  FMotorSonra = false;
  if (!Kap)
    PanelYenile();  // into the page area, hidden
  else
    Kap->SetParent(FEbeveyn);
  if (Uyuyor) {
    Uyuyor = false;
    GunlukYaz(u"sekme uyandi: " + Adres);
  }
  const std::u16string hedef = AHedef;  // may be the hint itself
  if (FGezinti) FGezinti->MotorIpucu.clear();
  MotorKur(hedef);
}

void TSekme::MotorBagla(TMotorRef AMotor) {
  Motor = std::move(AMotor);
  if (!Motor) return;
  Motor->Yerlestir(Kap);
  Motor->DurumOlayAta([this](const std::u16string& s) { DurumGeldi(s); });
  Motor->BaslikOlayAta([this](const std::u16string& s) { BaslikGeldi(s); });
  Motor->AdresOlayAta([this](const std::u16string& s) { AdresGeldi(s); });
  Motor->YuklemeOlayAta([this](bool b) { YuklemeGeldi(b); });
  Motor->YeniPencereOlayAta([this](const std::u16string& s) { return YeniPencereGeldi(s); });
  KabYenile();  // every engine made for the tab, a site rule's or a woken one's, gets its island's store
}

void TSekme::MotorKur(const std::u16string& AHedef) {
  MotorNotu.clear();
  // A tab made for a site with a rule gets the rule's engine at once, not the
  // usual one first.
  if (!AHedef.empty() && SiteKuraliUygula(AHedef)) return;
  MotorBagla(FYonetici->MotorYap(MotorNotu));
}

bool TSekme::SiteKuraliUygula(const std::u16string& AHedef) {
  const TAyarlar* ayarlar = FYonetici->Ayarlar();
  const TSiteKurali* kural = ayarlar ? ayarlar->SiteKurallari.Bul(AHedef) : nullptr;
  // Every page of a host whose engine could not be made would ask again: once is
  // enough, until the tab is somewhere else.
  if (FGezinti && (!kural || kural->Host != FGezinti->Kurulamayan)) FGezinti->Kurulamayan.clear();
  if (!kural) return false;
  std::optional<TMotorYeri> yer = MotorYeriCoz(kural->Motor);
  if (!yer || (Motor && Motor->Yer() == yer)) return false;
  if (FGezinti && !FGezinti->Kurulamayan.empty()) return false;
  std::u16string not_;
  TMotorRef yeni = FYonetici->MotorTuruYap(*yer, not_);
  if (!yeni) Gezinti().Kurulamayan = kural->Host;
  if (!yeni) {
    // The tab stays with the engine it has; the user learns which rule could not be kept.
    GunlukYaz(u"site kurali uygulanamadi: " + kural->Host + u" -> " + kural->Motor + u" (" + not_ + u")");
    if (FYonetici->OnDurum)
      FYonetici->OnDurum(this, u"Site kurali " + kural->Host + u"=" + kural->Motor +
                                   u" uygulanamadi: " + not_);
    return false;
  }
  GunlukYaz(u"site kurali: " + kural->Host + u" -> " + kural->Motor);
  // The old engine goes first, then its page control with the panel, as when the tab closes.
  Motor.reset();
  PanelYenile();
  Yukleniyor = false;
  MotorNotu = not_;
  MotorBagla(std::move(yeni));
  // Also what brings the status bar's engine name up to date.
  if (FYonetici->OnDurum) FYonetici->OnDurum(this, u"Site kurali: " + kural->Host + u" -> " + kural->Motor);
  return true;
}

bool TSekme::Uyut() {
  if (FMotorSonra || !Motor) return false;
  TSekmeTutucu tut(this);
  Motor.reset();
  FMotorSonra = true;
  // Its page control goes with the panel; a new one comes when it wakes.
  delete Kap;
  Kap = nullptr;
  Yukleniyor = false;
  Uyuyor = true;
  // Loaded again when it is next shown, like a restored tab.
  Bekleyen = !Adres.empty();
  GunlukYaz(u"sekme uyudu: " + Adres);
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
  return true;
}

bool TSekme::KabYenile() {
  IMotorKabi* k = MotorKabi(Motor.get());
  if (!k) return false;
  const std::u16string kab = Ada ? Ada->Kab() : std::u16string();
  if (k->Kab() == kab) return false;
  k->KabAta(kab);
  return true;
}

namespace {
void BellegeSor(const void* AAdres, size_t ABoyut) {
#if defined(__GNUC__)
  const char* p = static_cast<const char*>(AAdres);
  for (size_t i = 0; i < ABoyut; i += 64) __builtin_prefetch(p + i);
#endif
}
}  // namespace

void TSekme::OnceGetir(bool AParcalar) const {
  if (!AParcalar) {
    BellegeSor(this, sizeof(*this));
    return;
  }
  BellegeSor(Adres.data(), 1);
  BellegeSor(Baslik.data(), 1);
  if (FGezinti) BellegeSor(FGezinti.get(), sizeof(*FGezinti));
  if (Kap) BellegeSor(Kap, sizeof(*Kap));
  if (Motor) BellegeSor(Motor.get(), 256);  // its kind, and so its size, is its own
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
  // A waiting or sleeping tab sent somewhere gets the engine for where it goes.
  if (FMotorSonra)
    Uyandir(AAdres);
  else
    SiteKuraliUygula(AAdres);
  if (!Motor) return;
  TSekmeTutucu tut(this);
  if (Adres != AAdres) FYonetici->Degisti();
  Adres = AAdres;
  Gezinti().Geziniyor = true;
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
  TGezinti& g = Gezinti();
  if (g.Geziniyor ? g.SayfaBaslikli && ABaslik == g.ZiyaretBasligi
                  : !g.OncekiBaslik.empty() && ABaslik == g.OncekiBaslik) {
    // The page being left, again or late: nothing about the page now visited,
    // which reports its own (or, having the same, none).
    return;
  }
  if (Baslik != ABaslik) FYonetici->Degisti();
  Baslik = ABaslik;
  if (g.Geziniyor) {
    g.GelenBaslik = ABaslik;
    g.BaslikGeldiGezerken = true;
  } else {
    g.ZiyaretBasligi = ABaslik;
    g.SayfaBaslikli = true;
  }
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
}

void TSekme::AdresGeldi(const std::u16string& AAdres) {
  TSekmeTutucu tut(this);
  if (!AAdres.empty() && Adres != AAdres) {
    Adres = AAdres;
    FYonetici->Degisti();
  }
  TGezinti& g = Gezinti();
  if (Belge(Adres) != Belge(g.ZiyaretAdresi)) {
    g.OncekiBaslik = g.SayfaBaslikli ? g.ZiyaretBasligi : u"";
    g.SayfaBaslikli = g.BaslikGeldiGezerken;
    g.ZiyaretBasligi = g.BaslikGeldiGezerken ? g.GelenBaslik : u"";
  } else if (g.BaslikGeldiGezerken) {
    g.ZiyaretBasligi = g.GelenBaslik;
    g.SayfaBaslikli = true;
  }
  g.ZiyaretAdresi = Adres;
  g.Geziniyor = false;
  g.BaslikGeldiGezerken = false;
  if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
  if (FYonetici->OnGezindi) FYonetici->OnGezindi(this);
  // A link or a redirect of the top frame into a host whose rule names another
  // engine: the page is loaded again there. As a step of its own, after this
  // report: the engine reporting it must not be released under its own feet.
  if (AAdres.empty() || FKapanacak) return;
  const TAyarlar* ayarlar = FYonetici->Ayarlar();
  if (!ayarlar || !ayarlar->SiteKurallari.Bul(AAdres)) return;
  if (!g.Canli) g.Canli = std::make_shared<char>();
  zemin::Application().Queue([this, canli = std::weak_ptr<char>(g.Canli), adres = AAdres] {
    if (canli.expired() || FKapanacak || Adres != adres) return;
    TSekmeTutucu tut(this);
    if (SiteKuraliUygula(adres) && Motor) {
      Gezinti().Geziniyor = true;  // as for any Git: the page is on its way again
      Motor->Git(adres);
      if (FYonetici->OnSekmeDegisti) FYonetici->OnSekmeDegisti(this);
    }
  });
}

void TSekme::YuklemeGeldi(bool ABasladi) {
  TSekmeTutucu tut(this);
  Yukleniyor = ABasladi;
  TGezinti& g = Gezinti();
  if (ABasladi) {
    g.Geziniyor = true;
  } else {
    if (g.BaslikGeldiGezerken) {
      // A load that changed no address: the title was the page's own.
      g.ZiyaretBasligi = g.GelenBaslik;
      g.SayfaBaslikli = true;
    } else if (!g.SayfaBaslikli && !g.ZiyaretAdresi.empty() && !g.OncekiBaslik.empty()) {
      g.ZiyaretBasligi = Baslik;
      g.SayfaBaslikli = true;
    }
    g.Geziniyor = false;
    g.BaslikGeldiGezerken = false;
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
