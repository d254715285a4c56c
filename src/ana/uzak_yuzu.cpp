#include "ana/uzak_yuzu.h"

#include "ana/acilir_liste.h"
#include "ana/bul_cubugu.h"
#include "ana/kabuk.h"
#include "ana/sayfa_menusu.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/ekran.h"
#include "ayar/ayar.h"
#include "zemin/kontrol.h"

TUzakYuzu::TUzakYuzu(zemin::TForm* ASahip) : FSahip(ASahip) { UzakYuzAta(this); }

TUzakYuzu::~TUzakYuzu() {
  if (UzakYuz() == this) UzakYuzAta(nullptr);
}

TUzakIletiYaniti TUzakYuzu::IletiGoster(const TUzakIleti& AIleti) {
  static constexpr TSayfaIletiTuru turler[] = {TSayfaIletiTuru::Uyari, TSayfaIletiTuru::Onay,
                                               TSayfaIletiTuru::Soru, TSayfaIletiTuru::Ayrilma};
  const TSayfaIletiYaniti y = SayfaIletisiSor(FSahip, turler[int(AIleti.Tur)], AIleti.Koken, AIleti.Metin,
                                              AIleti.Varsayilan, AIleti.EngelSecenegi);
  return {y.Tamam, y.Metin, y.Engelle};
}

void TUzakYuzu::BulCubuguAc(IUzakBul& ABul, zemin::TWinControl* AKap) {
  if (!AKap) return;
  TBulCubugu* bar = nullptr;
  for (zemin::TControl* c : AKap->Controls())
    if (auto* b = dynamic_cast<TBulCubugu*>(c)) bar = b;
  if (!bar) {
    bar = new TBulCubugu(AKap, ABul);
    bar->SetParent(AKap);
  }
  bar->Ac();
}

int TUzakYuzu::SecimGoster(const TUzakSecim& ASecim, zemin::TWinControl* ASayfa) {
  if (!ASayfa) return -1;
  const zemin::TPoint p = ASayfa->ClientToScreen({ASecim.X, ASecim.Y});
  std::vector<TAcilirSatir> satirlar;
  satirlar.reserve(ASecim.Satirlar.size());
  for (const TUzakSecim::TSatir& s : ASecim.Satirlar)
    satirlar.push_back({s.Metin, s.Tur == TUzakSecim::TTur::Grup     ? TAcilirSatir::TTur::Grup
                                 : s.Tur == TUzakSecim::TTur::Kapali ? TAcilirSatir::TTur::Kapali
                                                                     : TAcilirSatir::TTur::Secenek});
  return AcilirListeSec(FSahip, {p.X, p.Y, p.X + ASecim.Genislik, p.Y + ASecim.Yukseklik}, std::move(satirlar),
                        ASecim.Secili);
}

void TUzakYuzu::MenuGoster(const TUzakMenu& AMenu, zemin::TWinControl* ASayfa) {
  if (!Kabuk || !MenuAc || !ASayfa || !Kabuk->Yonetici()) return;
  TSekmeYonetici& y = *Kabuk->Yonetici();
  // The tab whose panel holds the page.
  TSekme* sekme = nullptr;
  for (const auto& s : y.Sekmeler())
    if (s->Kap && s->Kap == ASayfa->Parent()) sekme = s.get();
  if (!sekme) return;
  TSayfaBaglami b;
  b.Bag = AMenu.Bag;
  b.Resim = AMenu.Resim;
  b.Secim = AMenu.Secim;
  b.Duzenlenebilir = AMenu.Duzenlenebilir;
  for (int i = 0; i < int(y.Adalar().size()); ++i) {
    b.Adalar.push_back(y.Adalar()[size_t(i)]->Ad);
    if (y.Adalar()[size_t(i)].get() == sekme->Ada) b.KendiAdasi = i;
  }
  if (sekme->Motor) {
    b.GeriVar = sekme->Motor->GeriGidebilir();
    b.IleriVar = sekme->Motor->IleriGidebilir();
  }
  TKabuk* k = Kabuk;
  TMotorRef motor = sekme->Motor;
  TAda* kendi = sekme->Ada;
  TSayfaEylemleri e;
  // A new tab behind the current one, as a browser opens a link asked for so;
  // the policy decides first.
  e.YeniSekmede = [k, kendi](const std::u16string& AAdres, int AAda) {
    TSekmeYonetici& y = *k->Yonetici();
    if (!k->Ayarlar()->AdresIzinli(AAdres)) {
      k->DurumYaz(u"Politika: bu adrese izin yok - " + AAdres);
      return;
    }
    TAda* ada = AAda >= 0 && AAda < int(y.Adalar().size()) ? y.Adalar()[size_t(AAda)].get() : kendi;
    for (const auto& a : y.Adalar())
      if (a.get() == ada) {
        y.YeniSekme(ada, AAdres, false);
        return;
      }
    y.YeniSekme(nullptr, AAdres, false);
  };
  e.Kopyala = [k](const std::u16string& AMetin, const std::u16string& ADurum) {
    if (AMetin.empty()) return;
    if (zemin::PanoMetniAta(AMetin) && !ADurum.empty()) k->DurumYaz(ADurum);
  };
  e.Ara = [k](const std::u16string& AMetin) {
    std::u16string adres = k->Ayarlar()->Arama;
    const size_t yer = adres.find(u"%s");
    if (adres.empty() || yer == std::u16string::npos) return;
    adres.replace(yer, 2, SorguKodla(AMetin));
    if (!k->Ayarlar()->AdresIzinli(adres)) {
      k->DurumYaz(u"Politika: bu adrese izin yok - " + adres);
      return;
    }
    k->Yonetici()->YeniSekme(nullptr, adres, true);
  };
  e.Duzenle = [d = AMenu.Duzenle](TUzakDuzen AKomut) {
    if (d) d(AKomut, AKomut == TUzakDuzen::Yapistir ? zemin::PanoMetni() : std::u16string());
  };
  e.Geri = [motor] { motor->Geri(); };
  e.Ileri = [motor] { motor->Ileri(); };
  e.Yenile = [motor] { motor->Yenile(); };
  e.Yazdir = [motor] { motor->Yazdir(); };
  SayfaMenusuKur(FSayfaMenu, b, e);
  const zemin::TPoint p = ASayfa->ClientToScreen({AMenu.X, AMenu.Y});
  MenuAc(FSayfaMenu, p.X, p.Y);
}
