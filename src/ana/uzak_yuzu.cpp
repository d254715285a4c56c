#include "ana/uzak_yuzu.h"

#include "ana/acilir_liste.h"
#include "ana/bul_cubugu.h"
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
