#include "sekme/yonetici.h"

#include <algorithm>
#include <unordered_map>

#include "veri/ayarlar.h"
#include "zemin/arac/kontrol.h"

namespace {
constexpr char16_t kPolitikaRet[] = u"Politika: bu adrese izin yok - ";

// Freeing many tabs walks memory that the caches gave up long ago (tabs are made
// over a session, and thousands of them outgrow any cache), and each tab's
// pieces are only found through the one before: the memory is asked for a few
// tabs ahead, so that the waits overlap instead of adding up.
constexpr size_t kOnde = 8;

// Frees the tabs from the last, each out of the list as it goes.
void SekmeleriBirak(TSekmeYonetici::TSekmeListesi& ASekmeler) {
  for (size_t i = ASekmeler.size(); i-- > 0;) {
    if (i >= 2 * kOnde) ASekmeler[i - 2 * kOnde]->OnceGetir(false);
    if (i >= kOnde) ASekmeler[i - kOnde]->OnceGetir(true);  // its own bytes are there by now
    ASekmeler.pop_back();
  }
}
}  // namespace

TSekmeYonetici::TSekmeYonetici(zemin::TWinControl* AEbeveyn, TAyarlar* AAyarlar, TMotorUretici AMotorUretici)
    : TSekmeYonetici(AEbeveyn, AAyarlar, std::u16string(), std::move(AMotorUretici)) {
  std::u16string klasor = VeriKlasoru();
  if (!klasor.empty()) FOturumYolu = klasor + u"oturum.txt";  // the folder ends with a delimiter
}

TSekmeYonetici::TSekmeYonetici(zemin::TWinControl* AEbeveyn, TAyarlar* AAyarlar, std::u16string AOturumYolu,
                               TMotorUretici AMotorUretici)
    : FEbeveyn(AEbeveyn),
      FAyarlar(AAyarlar),
      FMotorUretici(std::move(AMotorUretici)),
      FOturumYolu(std::move(AOturumYolu)) {
  FUykuSaati = std::make_unique<zemin::TTimer>(nullptr);
  FUykuSaati->SetEnabled(false);
  FUykuSaati->SetInterval(UykuAdimMs);
  FUykuSaati->OnTimer = [this] { UykuYokla(); };
}

TSekmeYonetici::~TSekmeYonetici() {
  OnListeDegisti = nullptr;
  OnAktifDegisti = nullptr;
  OnSekmeDegisti = nullptr;
  OnDurum = nullptr;
  OnGezindi = nullptr;
  OnSurumDegisti = nullptr;
  FAktif = nullptr;
  FUykuSaati.reset();
  SekmeleriBirak(FSekmeler);  // newest first, as the panels came
  FAdalar.clear();
  FKapatilanlar.clear();
}

void TSekmeYonetici::ListeDegisti() {
  UykuSaatiAyarla();
  Degisti();
  if (OnListeDegisti && !FListeSessiz) OnListeDegisti(this);
}

// --- Sleeping tabs ----------------------------------------------------------------

void TSekmeYonetici::UykuSaatiAyarla() {
  if (!FUykuSaati) return;
  const bool gerek = FAyarlar && FAyarlar->UykuDakika > 0 && FSekmeler.size() >= 2;
  if (gerek != FUykuSaati->Enabled()) FUykuSaati->SetEnabled(gerek);
}

std::u16string TSekmeYonetici::UyutulamazNedeni(const TSekme* ASekme) const {
  if (IndeksiBul(ASekme) < 0) return u"sekme yok";
  if (ASekme->Uyuyor) return u"zaten uyuyor";
  if (ASekme == FAktif) return u"etkin sekme";
  if (ASekme->Sabit) return u"sabitlenmis sekme";
  if (!ASekme->Motor || ASekme->FMotorSonra) return u"sayfasi yuklenmemis";
  if (ASekme->FTutan > 0) return u"sekme mesgul";
  if (ASekme->Motor->AyrilmaUyarisiVar()) return u"sayfada kaydedilmemis bilgi var";
  if (ASekme->Motor->SesCaliyor()) return u"sayfa ses caliyor";
  return {};
}

bool TSekmeYonetici::Uyut(TSekme* ASekme) {
  if (!UyutulamazNedeni(ASekme).empty()) return false;
  return ASekme->Uyut();
}

void TSekmeYonetici::UykuYokla() {
  FUykuSaniye += UykuAdimMs / 1000;
  const int64_t sinir = FAyarlar ? int64_t(FAyarlar->UykuDakika) * 60 : 0;
  std::vector<TSekme*> uyuyacak;
  for (const auto& s : FSekmeler) {
    if (s.get() == FAktif) {
      s->FGoruldu = FUykuSaniye;
      continue;
    }
    if (sinir <= 0 || !s->Motor) continue;
    // Asked at every step, not only once the time is up: an engine that must ask
    // its page answers from the page's last answer, which is then a step old at most.
    const bool olur = UyutulamazNedeni(s.get()).empty();
    if (olur && FUykuSaniye - s->FGoruldu >= sinir) uyuyacak.push_back(s.get());
  }
  // A handler of one tab's report may close another: each is looked for again.
  for (TSekme* s : uyuyacak)
    if (IndeksiBul(s) >= 0 && UyutulamazNedeni(s).empty()) s->Uyut();
  UykuSaatiAyarla();
}

void TSekmeYonetici::AktifDegisti(TSekme* ASekme) {
  if (OnAktifDegisti) OnAktifDegisti(ASekme);
}

// --- Islands ----------------------------------------------------------------------

TAda* TSekmeYonetici::YeniAda(const std::u16string& AAd, int32_t ARenkIdx) {
  auto ada = std::make_unique<TAda>();
  // A restored id may be the largest integer: step past it without overflowing.
  FSonAdaId = static_cast<int32_t>(static_cast<uint32_t>(FSonAdaId) + 1u);
  ada->Id = FSonAdaId;
  ada->Ad = AAd;
  ada->RenkIdx = ARenkIdx < 0 ? static_cast<int32_t>(FAdalar.size() % 8) : ARenkIdx;
  ada->Acik = true;
  TAda* r = ada.get();
  FAdalar.push_back(std::move(ada));
  ListeDegisti();
  return r;
}

TAda* TSekmeYonetici::AdaBul(int32_t AId) const {
  for (const auto& a : FAdalar)
    if (a->Id == AId) return a.get();
  return nullptr;
}

TAda* TSekmeYonetici::VarsayilanAda() {
  if (FAdalar.empty()) YeniAda(u"Genel", 0);
  return FAdalar.front().get();
}

void TSekmeYonetici::AdaSil(TAda* AAda) {
  if (!AAda || FAdalar.size() <= 1) return;
  auto it = std::find_if(FAdalar.begin(), FAdalar.end(), [&](const auto& a) { return a.get() == AAda; });
  if (it == FAdalar.end()) return;
  TAda* varis = FAdalar.front().get() != AAda ? FAdalar.front().get() : FAdalar[1].get();
  const std::u16string kab = AAda->Kab();
  for (const auto& s : FSekmeler)
    if (s->Ada == AAda) {
      s->Ada = varis;
      s->KabYenile();
    }
  FAdalar.erase(it);
  // Only once no page is in it any more; gone for good with the island.
  MotorKabiUnut(kab);
  ListeDegisti();
}

void TSekmeYonetici::AdaKapat(TAda* AAda) {
  if (!AAda) return;
  const std::u16string kab = AAda->Kab();
  TopluKapat([&](const TSekme* s) { return s->Ada == AAda && !s->Sabit; }, AAda);
  // Its pinned tabs keep the store; an island a handler deleted meanwhile let it go then.
  if (!kab.empty() && AdaVarMi(AAda) && AAda->Kab() == kab && AdaSekmeSayisi(AAda) == 0) MotorKabiKapat(kab);
}

void TSekmeYonetici::AyriCerezAta(TAda* AAda, bool AAyri) {
  if (!AdaVarMi(AAda) || AAda->AyriCerez == AAyri) return;
  const std::u16string eski = AAda->Kab();
  AAda->AyriCerez = AAyri;
  Degisti();  // the session's text changed
  // A store switched on starts empty: whatever an earlier island of the same id left goes.
  MotorKabiUnut(AAda->Kab());
  for (const auto& s : FSekmeler)
    if (s->Ada == AAda) s->KabYenile();
  MotorKabiUnut(eski);
}

bool TSekmeYonetici::AdaVarMi(const TAda* AAda) const {
  return AAda && std::any_of(FAdalar.begin(), FAdalar.end(), [&](const auto& a) { return a.get() == AAda; });
}

void TSekmeYonetici::AdaSekmeleriyleSil(TAda* AAda) {
  if (!AAda || FAdalar.size() <= 1) return;
  auto bul = [&] {
    return std::find_if(FAdalar.begin(), FAdalar.end(), [&](const auto& a) { return a.get() == AAda; });
  };
  if (bul() == FAdalar.end()) return;
  const std::u16string kab = AAda->Kab();
  FListeSessiz = true;  // one change: the tabs and the island go together
  TopluKapat([&](const TSekme* s) { return s->Ada == AAda; }, AAda);
  FListeSessiz = false;
  // A tab held by a step about it stays until that step ends: the island with it.
  if (AdaSekmeSayisi(AAda) > 0) {
    ListeDegisti();
    return;
  }
  if (auto it = bul(); it != FAdalar.end()) FAdalar.erase(it);
  MotorKabiUnut(kab);
  ListeDegisti();
}

int TSekmeYonetici::AdaSekmeSayisi(const TAda* AAda) const {
  return static_cast<int>(
      std::count_if(FSekmeler.begin(), FSekmeler.end(), [&](const auto& s) { return s->Ada == AAda; }));
}

// --- Tabs -------------------------------------------------------------------------

int TSekmeYonetici::IndeksiBul(const TSekme* ASekme) const {
  if (!ASekme) return -1;
  for (size_t i = 0; i < FSekmeler.size(); ++i)
    if (FSekmeler[i].get() == ASekme) return static_cast<int>(i);
  return -1;
}

TSekme* TSekmeYonetici::SekmeEkle(TAda* AAda, bool AMotorSonra, std::u16string AAdres, std::u16string ABaslik) {
  TAda* ada = AAda ? AAda : VarsayilanAda();
  auto sekme = std::make_unique<TSekme>(this, FEbeveyn, AMotorSonra, std::move(AAdres), std::move(ABaslik));
  sekme->Ada = ada;
  // The clock may count a step that began before the tab came: it starts one step on.
  sekme->FGoruldu = FUykuSaniye + UykuAdimMs / 1000;
  sekme->KabYenile();  // its engine was made before it had an island
  FSekmeler.push_back(std::move(sekme));
  return FSekmeler.back().get();
}

TSekme* TSekmeYonetici::YeniSekme(TAda* AAda, const std::u16string& AAdres, bool AAktifYap) {
  // A tab that is about to go somewhere gets the engine for there (a site rule's)
  // when it is first shown or sent, rather than the usual one to be changed at once.
  const bool gidecek = !AAdres.empty() && FAyarlar->AdresIzinli(AAdres);
  TSekme* s = SekmeEkle(AAda, gidecek);
  if (gidecek) s->Gezinti().MotorIpucu = AAdres;
  TSekmeTutucu tut(s);
  if (AAktifYap)
    AktifYap(s);
  else
    ListeDegisti();
  if (!AAdres.empty()) {
    if (gidecek)
      s->Git(AAdres);
    else if (OnDurum)
      OnDurum(s, kPolitikaRet + AAdres);
  }
  return tut.Birak() ? s : nullptr;
}

void TSekmeYonetici::Hatirla(TKapatilan AKayit) {
  FKapatilanlar.push_back(std::move(AKayit));
  while (FKapatilanlar.size() > KapatilanSiniri) FKapatilanlar.erase(FKapatilanlar.begin());
}

void TSekmeYonetici::SekmeHatirla(const TSekme* ASekme) {
  if (ASekme->Adres.empty()) return;
  TKapatilan k;
  k.AdaId = ASekme->Ada ? ASekme->Ada->Id : -1;
  k.Sekmeler.push_back({ASekme->Adres, ASekme->Baslik, ASekme->Sabit});
  Hatirla(std::move(k));
}

void TSekmeYonetici::Kapat(TSekme* ASekme) {
  int i = IndeksiBul(ASekme);
  if (i < 0) return;
  if (ASekme->FTutan > 0) {  // inside a step about it: closed when that step ends
    ASekme->FKapanacak = true;
    return;
  }
  SekmeHatirla(ASekme);

  bool aktifti = ASekme == FAktif;
  TSekme* ardil = nullptr;
  if (aktifti) {
    const int n = static_cast<int>(FSekmeler.size());
    const TAda* ada = ASekme->Ada;
    for (int j = i + 1; j < n && !ardil; ++j)
      if (FSekmeler[j]->Ada == ada) ardil = FSekmeler[j].get();
    for (int j = i - 1; j >= 0 && !ardil; --j)
      if (FSekmeler[j]->Ada == ada) ardil = FSekmeler[j].get();
    if (!ardil && i + 1 < n) ardil = FSekmeler[i + 1].get();
    if (!ardil && i > 0) ardil = FSekmeler[i - 1].get();
    FAktif = nullptr;
  }

  // Out of the list before it goes, so that nothing reached from its end finds it there.
  std::unique_ptr<TSekme> giden = std::move(FSekmeler[i]);
  FSekmeler.erase(FSekmeler.begin() + i);
  giden.reset();

  if (ardil) {
    AktifYap(ardil);
    return;
  }
  ListeDegisti();
  if (aktifti) AktifDegisti(nullptr);
}

void TSekmeYonetici::DigerleriniKapat(TSekme* ASekme) {
  if (!ASekme) return;
  TopluKapat([&](const TSekme* s) { return s != ASekme && !s->Sabit; });
}

void TSekmeYonetici::TopluKapat(const std::function<bool(const TSekme*)>& AGiderMi, const TAda* AAda) {
  const int n = static_cast<int>(FSekmeler.size());
  std::vector<char> gider(n);
  bool herhangi = false;
  for (int i = 0; i < n; ++i) {
    if (i + kOnde < size_t(n)) FSekmeler[i + kOnde]->OnceGetir(false);
    TSekme* s = FSekmeler[i].get();
    if (!AGiderMi(s)) continue;
    if (s->FTutan > 0)
      s->FKapanacak = true;  // stays until the step about it ends, as with Kapat
    else
      gider[i] = herhangi = true;
  }
  if (!herhangi) return;

  // The active tab's successor as closing the tabs one by one from the last would
  // choose it, each close handing over by Kapat's rule: walking down, every tab
  // after the current one that is still there stays, every one before is there.
  int aktif = IndeksiBul(FAktif);
  const bool aktifGider = aktif >= 0 && gider[aktif];
  if (aktifGider) {
    std::vector<int> oncekiAyni(n, -1);  // the nearest tab before i in i's island
    std::unordered_map<const TAda*, int> son;
    for (int i = 0; i < n; ++i) {
      auto [it, yeni] = son.try_emplace(FSekmeler[i]->Ada, i);
      if (!yeni) {
        oncekiAyni[i] = it->second;
        it->second = i;
      }
    }
    std::unordered_map<const TAda*, int> ilkKalanAyni;  // the first staying tab after i, by island
    int ilkKalan = -1;                                  // the first staying tab after i
    for (int i = n - 1; i >= 0 && aktif >= 0; --i) {
      const TAda* ada = FSekmeler[i]->Ada;
      if (!gider[i]) {
        ilkKalanAyni[ada] = ilkKalan = i;
        continue;
      }
      if (i != aktif) continue;
      if (auto it = ilkKalanAyni.find(ada); it != ilkKalanAyni.end())
        aktif = it->second;
      else if (oncekiAyni[i] >= 0)
        aktif = oncekiAyni[i];
      else if (ilkKalan >= 0)
        aktif = ilkKalan;
      else
        aktif = i - 1;
    }
  }
  TSekme* ardil = aktifGider && aktif >= 0 ? FSekmeler[aktif].get() : nullptr;

  // Remembered in the order of that walk, or as one entry of the island in list
  // order; then the list rebuilt in one pass.
  if (AAda) {
    TKapatilan k;
    k.AdaMi = true;
    k.AdaId = AAda->Id;
    k.AdaAd = AAda->Ad;
    k.RenkIdx = AAda->RenkIdx;
    k.Acik = AAda->Acik;
    k.AyriCerez = AAda->AyriCerez;
    // The tabs go right after: their texts are taken, not copied.
    for (int i = 0; i < n; ++i)
      if (TSekme* s = FSekmeler[i].get(); gider[i] && !s->Adres.empty())
        k.Sekmeler.push_back({std::move(s->Adres), std::move(s->Baslik), s->Sabit});
    if (!k.Sekmeler.empty()) Hatirla(std::move(k));
  } else {
    // Remembered last first, so only the first KapatilanSiniri of the list can
    // stay in the memory: the others are not copied only to be pushed out.
    std::vector<int> kalici;
    for (int i = 0; i < n && kalici.size() < KapatilanSiniri; ++i)
      if (gider[i] && !FSekmeler[i]->Adres.empty()) kalici.push_back(i);
    for (auto it = kalici.rbegin(); it != kalici.rend(); ++it) SekmeHatirla(FSekmeler[*it].get());
  }
  TSekmeListesi kalan, gidenler;
  kalan.reserve(n);
  gidenler.reserve(n);
  for (int i = 0; i < n; ++i) (gider[i] ? gidenler : kalan).push_back(std::move(FSekmeler[i]));
  FSekmeler = std::move(kalan);
  if (aktifGider) FAktif = nullptr;
  // Freed out of the list, last first; their panels leave the page area without shifting it.
  SekmeleriBirak(gidenler);

  if (ardil) {
    AktifYap(ardil);
    return;
  }
  ListeDegisti();
  if (aktifGider) AktifDegisti(nullptr);
}

void TSekmeYonetici::AktifYap(TSekme* ASekme) {
  if (IndeksiBul(ASekme) < 0) return;
  TSekmeTutucu tut(ASekme);
  // A restored tab gets its engine when it is first shown, before anyone asks for it.
  ASekme->MotorHazirla();
  if (FAktif && FAktif != ASekme) FAktif->FGoruldu = FUykuSaniye + UykuAdimMs / 1000;
  FAktif = ASekme;
  if (ASekme->Ada) ASekme->Ada->Acik = true;
  // Hide the others first, so that two pages never show at once.
  for (const auto& s : FSekmeler)
    if (s.get() != ASekme && s->Kap) s->Kap->Hide();
  ASekme->Kap->Show();
  // In front of the other panels too: an engine's own window may not hide with its panel.
  ASekme->Kap->BringToFront();
  ListeDegisti();
  AktifDegisti(ASekme);
  // Not for a tab a handler has just closed: it goes as this step ends.
  if (ASekme->Bekleyen && !ASekme->FKapanacak) {
    ASekme->Bekleyen = false;
    if (FAyarlar->AdresIzinli(ASekme->Adres)) ASekme->Git(ASekme->Adres);
  }
}

void TSekmeYonetici::Sonraki(bool AGeri) {
  const int n = static_cast<int>(FSekmeler.size());
  if (n < 2) return;
  int i = IndeksiBul(FAktif);
  int hedef;
  if (AGeri)
    hedef = i <= 0 ? n - 1 : i - 1;
  else
    hedef = i + 1 >= n ? 0 : i + 1;
  AktifYap(FSekmeler[hedef].get());
}

void TSekmeYonetici::AdayaTasi(TSekme* ASekme, TAda* AAda) {
  if (!ASekme || !AAda || ASekme->Ada == AAda) return;
  const int b = IndeksiBul(ASekme);
  if (b < 0) return;  // not ours: there is no list position to take it from
  // Nor an island of another manager: the tab would outlive it.
  if (std::none_of(FAdalar.begin(), FAdalar.end(), [&](const auto& a) { return a.get() == AAda; })) return;
  ASekme->Ada = AAda;
  ASekme->KabYenile();
  int a = -1;
  for (int j = static_cast<int>(FSekmeler.size()) - 1; j >= 0 && a < 0; --j)
    if (j != b && FSekmeler[j]->Ada == AAda) a = j;
  if (a >= 0 && b != a + 1) {
    std::unique_ptr<TSekme> s = std::move(FSekmeler[b]);
    FSekmeler.erase(FSekmeler.begin() + b);
    FSekmeler.insert(FSekmeler.begin() + (b > a ? a + 1 : a), std::move(s));
  }
  ListeDegisti();
}

void TSekmeYonetici::Tasi(TSekme* ASekme, int32_t AYeniIndeks) {
  const int b = IndeksiBul(ASekme);
  if (b < 0 || AYeniIndeks < 0 || AYeniIndeks >= static_cast<int>(FSekmeler.size()) || AYeniIndeks == b)
    return;
  std::unique_ptr<TSekme> s = std::move(FSekmeler[b]);
  FSekmeler.erase(FSekmeler.begin() + b);
  FSekmeler.insert(FSekmeler.begin() + AYeniIndeks, std::move(s));
  ListeDegisti();
}

TSekme* TSekmeYonetici::Cogalt(TSekme* ASekme) {
  if (IndeksiBul(ASekme) < 0) return nullptr;
  TSekmeTutucu kaynak(ASekme);
  TSekme* kopya = YeniSekme(ASekme->Ada, ASekme->Adres, true);
  if (!kopya) return nullptr;
  TSekmeTutucu tut(kopya);
  Tasi(kopya, IndeksiBul(ASekme) + 1);
  kaynak.Birak();  // a close of the source asked for meanwhile may fire events: the copy is still held
  return tut.Birak() ? kopya : nullptr;
}

TSekme* TSekmeYonetici::KapatilaniGeriAc() {
  if (FKapatilanlar.empty()) return nullptr;
  TKapatilan k = std::move(FKapatilanlar.back());
  FKapatilanlar.pop_back();
  TAda* ada = AdaBul(k.AdaId);
  if (!k.AdaMi) {
    const TKapatilanSekme& t = k.Sekmeler.front();
    TSekme* s = YeniSekme(ada ? ada : FAktif ? FAktif->Ada : nullptr, t.Adres, true);
    if (!s) return nullptr;
    // The title until its page reports one, and the pin: shown at once.
    const bool baslik = s->Baslik == YeniSekmeBasligi && t.Baslik != s->Baslik;
    if (!baslik && !t.Sabit) return s;
    if (baslik) s->Baslik = t.Baslik;
    s->Sabit = t.Sabit;
    Degisti();
    TSekmeTutucu tut(s);
    if (OnSekmeDegisti) OnSekmeDegisti(s);
    return tut.Birak() ? s : nullptr;
  }
  // Loaded lazily, as a restored session is: the island's first tab alone loads.
  TSekme* ilk = nullptr;
  {
    FListeSessiz = true;
    if (!ada) {
      ada = YeniAda(k.AdaAd, k.RenkIdx);
      ada->Acik = k.Acik;
      ada->AyriCerez = k.AyriCerez;
    }
    for (TKapatilanSekme& t : k.Sekmeler) {
      if (!FAyarlar->AdresIzinli(t.Adres)) continue;
      TSekme* s = SekmeEkle(ada, true, std::move(t.Adres), std::move(t.Baslik));
      s->Sabit = t.Sabit;
      s->Bekleyen = true;
      if (!ilk) ilk = s;
    }
    FListeSessiz = false;
  }
  if (!ilk) {
    ListeDegisti();
    return nullptr;
  }
  TSekmeTutucu tut(ilk);
  AktifYap(ilk);
  return tut.Birak() ? ilk : nullptr;
}
