/*
 * Runs the browser window's logic behind the IAnaGorunum interface. Kur reads the stored data, has
 * the window build its controls, creates the tab manager and opens the first tabs. After that,
 * keys and command items meet in Calistir, addresses to load go through AdreseGit, and the
 * manager's events return to the window through AktifDegisti and SekmeDegisti. A close passes
 * KapanabilirMi and then Kapaniyor, before the destructor takes things down. Menu handlers and
 * delayed steps look up their tab, island or shell again when they run, since it may have gone
 * meanwhile.
 */
#include "ana/kabuk.h"

#include <algorithm>
#include <utility>

#include "ana/oneri.h"
#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor/motor.h"
#include "motor_cef/cef_motor.h"
#include "sekme/kurtarma.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "veri/gecmis.h"
#include "veri/veri.h"
#include "veri/yerimleri.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/metin.h"

namespace {

constexpr char16_t kPolitikaRet[] = u"Politika: bu adrese izin yok - ";

// Drops every slash at the end, so "a.b//" becomes "a.b" and a text of slashes alone becomes
// empty.
std::u16string_view SonEgikSizsiz(std::u16string_view s) {
  while (!s.empty() && s.back() == u'/') s.remove_suffix(1);
  return s;
}

}  // namespace

// The parent owns the new item. The returned pointer stays good while more items are added, since
// the list holds pointers to the items, and ends when the parent's list is cleared.
TMenuOgesi* MenuOgesiEkle(TMenuOgesi& AUst, std::u16string ABaslik, std::function<void()> AOlay,
                          uint16_t AKisayol, intptr_t ATag) {
  auto o = std::make_unique<TMenuOgesi>();
  o->Baslik = std::move(ABaslik);
  o->OnClick = std::move(AOlay);
  o->Kisayol = AKisayol;
  o->Tag = ATag;
  AUst.Ogeler.push_back(std::move(o));
  return AUst.Ogeler.back().get();
}

// Only the first parameter counts. One that begins with '-' or '/' is taken for a switch, and an
// address after it is not looked for: "-x a.b" gives nothing.
std::u16string KomutSatiriAdresi(const std::vector<std::u16string>& AParametreler) {
  if (AParametreler.empty()) return {};
  const std::u16string& a = AParametreler.front();
  if (a.empty() || a[0] == u'-' || a[0] == u'/') return {};
  return a;
}

namespace {
// A local HTML document: what the browser can only show, never save. A web address
// handed over by another program may be a download, which a browser opened with it
// would save where the user never asked, before the shell's handling of downloads
// is there.
bool YerelSayfa(std::u16string_view AAdres) {
  constexpr std::u16string_view on = u"file:///";
  if (AAdres.size() <= on.size() || !zemin::AsciiEsit(AAdres.substr(0, on.size()), on)) return false;
  // The ending is judged without the query and fragment, so "a.htm?x=1" passes and "a.pdf?x=.html"
  // does not. With neither mark present, find_first_of gives npos and the whole text is kept.
  const std::u16string_view yol = AAdres.substr(0, AAdres.find_first_of(u"?#"));
  for (std::u16string_view son : {u".html", u".htm"})
    if (yol.size() > son.size() && zemin::AsciiEsit(yol.substr(yol.size() - son.size()), son)) return true;
  return false;
}
}  // namespace

// Foretells the first page before the shell exists, so that its engine can start early. Empty
// means that no address can be named yet: a kiosk, a command line address that is not a local
// page, tabs about to be restored, or an address ruled out by the last test.
std::u16string IlkSayfaAdresi(const TAyarlar& AAyarlar, const std::vector<std::u16string>& AParametreler) {
  if (AAyarlar.Kiosk) return {};
  std::u16string adres;
  if (const std::u16string a = KomutSatiriAdresi(AParametreler); !a.empty()) {
    adres = AAyarlar.AdresCoz(a);
    if (!YerelSayfa(adres)) return {};
  } else {
    // As IlkSekmeler decides: a recovery file or a kept session comes back instead.
    const std::u16string veri = VeriKlasoru();
    // Without a data folder the bare file names would be sought in the current directory, so the
    // test is skipped and the home page is taken.
    if (!veri.empty() && (zemin::DosyaVarMi(veri + KurtarmaDosyasi) ||
                          (AAyarlar.OturumHatirla && zemin::DosyaVarMi(veri + u"oturum.txt"))))
      return {};
    adres = AAyarlar.Ev;
  }
  if (adres.empty() || !AAyarlar.AdresIzinli(adres) || AAyarlar.SiteKurallari.Bul(adres)) return {};
  return adres;
}

// Compares without the closing slashes: "a.b/" and "a.b" count as one address, so a page already
// open is found whichever way it was written.
bool AyniAdres(std::u16string_view A, std::u16string_view B) {
  return zemin::AsciiEsit(SonEgikSizsiz(A), SonEgikSizsiz(B));
}

// --- Construction and closing ---------------------------------------------------------

TKabuk::TKabuk(IAnaGorunum& AGorunum, TMotorUretici AMotorUretici)
    : FG(AGorunum), FMotorUretici(std::move(AMotorUretici)) {}

// The order follows who uses whom. FCanli turns false first, so a delayed step that tests its
// value does nothing during the teardown. The timers go before the recovery and the tabs that
// their handlers use, the session is saved while the tabs still stand, and the sidebar lets go of
// the manager before it is destroyed. The settings go after the manager, which was given a bare
// pointer to them.
TKabuk::~TKabuk() {
  *FCanli = false;
  if (FYonetici) FYonetici->OnSurumDegisti = nullptr;
  FKurtarmaSaati.reset();
  FBosta.reset();
  if (FYonetici) {
    // Saved by the close already, when it came: nothing has run since.
    if (!FOturumKapanista) FYonetici->OturumKaydet();
    if (FKurtarma) FKurtarma->Bitir();
    FKurtarma.reset();
    FG.KenarBagla(nullptr);
    // The field is cleared first: whatever runs while the tabs go sees no manager.
    std::unique_ptr<TSekmeYonetici> y = std::move(FYonetici);
    y.reset();
  }
  FGecmis.reset();
  FYerImleri.reset();
  FAyarlar.reset();
  KioskBitir();
  FOneriAdres.clear();
}

// Each step needs the ones before it: the menus read the settings, the manager takes the page area
// that ArayuzKur builds, and the manager's handlers are in place before IlkSekmeler, so that the
// first tabs' loads and messages reach the window.
void TKabuk::Kur(const std::u16string& AKomutSatiriAdresi, std::unique_ptr<TAyarlar> AAyarlar) {
  FKuruluyor = true;
  if (AAyarlar) {
    FAyarlar = std::move(AAyarlar);
  } else {
    FAyarlar = std::make_unique<TAyarlar>();
    FAyarlar->Oku();
  }
  FYerImleri = std::make_unique<TYerImleri>();
  FGecmis = std::make_unique<TGecmis>();
  FYerImleri->Oku();
  FGecmis->Oku();
  // Decided once, before any engine is made: every engine holds to it from its first page.
  if (FAyarlar->Kiosk)
    KioskKur(FAyarlar->Izinli);
  else
    KioskBitir();
  GunlukYaz(u"ayarlar okundu; veri klasoru=" + VeriKlasoru() + u" yazi tipi=" + FG.YaziTipi());

  FG.ArayuzKur();
  GunlukYaz(u"arayuz kuruldu");
  MenuleriKur();
  GunlukYaz(u"menuler kuruldu");

  FYonetici = std::make_unique<TSekmeYonetici>(FG.SayfaAlani(), FAyarlar.get(), FMotorUretici);
  FYonetici->OnListeDegisti = [this](TSekmeYonetici*) { FG.KenarTazele(); };
  FYonetici->OnAktifDegisti = [this](TSekme* s) { AktifDegisti(s); };
  FYonetici->OnSekmeDegisti = [this](TSekme* s) { SekmeDegisti(s); };
  // All tabs share one status line, so the text of a tab in the background is dropped.
  FYonetici->OnDurum = [this](TSekme* s, const std::u16string& m) {
    if (s == Aktif()) DurumYaz(m);
  };
  // In a kiosk a visit adds no entry to the history.
  FYonetici->OnGezindi = [this](TSekme* s) {
    if (!FAyarlar->Kiosk) FGecmis->Ekle(s->ZiyaretBasligi(), s->Adres);
  };
  FG.KenarBagla(FYonetici.get());
  FKurtarma = std::make_unique<TKurtarma>(*FYonetici, VeriKlasoru());

  {
    // Only the note is kept; the engine made for the question goes here.
    TMotorRef secilen = FMotorUretici(FMotorNotu);
  }
  GunlukYaz(u"motor secimi: " + FMotorNotu);

  IlkSekmeler(AKomutSatiriAdresi);
  if (FKurtarilan > 0)
    DurumYaz(u"Beklenmedik kapanistan sonra " + zemin::Sayi(FKurtarilan) + u" sekme geri yuklendi.");
  if (FKurtarma->Etkin()) {
    FKurtarmaSaati = std::make_unique<zemin::TTimer>(nullptr);
    FKurtarmaSaati->SetInterval(TKurtarma::DenetimMs);
    FKurtarmaSaati->OnTimer = [this] {
      if (!FKurtarma->Denetle()) FKurtarmaSaati->SetEnabled(false);
    };
    // Stopped while nothing is left to write: the tabs' next change starts it.
    FYonetici->OnSurumDegisti = [this] {
      if (FKurtarmaSaati && !FKurtarmaSaati->Enabled()) FKurtarmaSaati->SetEnabled(true);
    };
  }
  FG.KancalariKur();
  // A KioskBosta of zero or less leaves the timer unmade, and the kiosk then does not start over
  // by itself.
  if (FAyarlar->Kiosk && FAyarlar->KioskBosta > 0) {
    FBosta = std::make_unique<zemin::TTimer>(nullptr);
    // One tick a second, because BostaTik counts its ticks as seconds.
    FBosta->SetInterval(1000);
    FBosta->OnTimer = [this] { BostaTik(); };
    FBosta->SetEnabled(true);
  }
  // A message of the first tabs (a refused address) stays; otherwise the plain text.
  if (!FKurulumMesaji) DurumYaz(u"");
  FKuruluyor = false;
  GunlukYaz(u"TAnaForm.Create tamam; sekme=" + zemin::Sayi(int64_t(FYonetici->Sekmeler().size())));
}

void TKabuk::IlkSekmeler(const std::u16string& AKomutSatiriAdresi) {
  const bool adresVar = !AKomutSatiriAdresi.empty();
  // A recovery file means the last run did not close cleanly: it is newer than the session.
  FKurtarilan = FKurtarma->Yukle(!adresVar);
  // Only a negative count from Yukle turns to the saved session. With 3, yuklendi is true; with 0
  // it is false and the session is not asked, so a start without an address opens the home page
  // below.
  const bool yuklendi = FKurtarilan >= 0 ? FKurtarilan > 0 : FYonetici->OturumYukle(!adresVar);
  const auto& sekmeler = FYonetici->Sekmeler();
  // A restore that gave nothing but one blank tab would greet the user with an empty page, so that
  // tab loads the home page.
  if (yuklendi && !adresVar && sekmeler.size() == 1 && Aktif() == sekmeler.front().get() &&
      Aktif()->Adres.empty()) {
    // The home page goes through the policy like every address the window loads.
    if (FAyarlar->AdresIzinli(FAyarlar->Ev))
      Aktif()->Git(FAyarlar->Ev);
    else
      DurumYaz(kPolitikaRet + FAyarlar->Ev);
  }
  if (!yuklendi && !adresVar) FYonetici->YeniSekme(nullptr, FAyarlar->Ev, true);
  if (!adresVar) return;

  GunlukYaz(u"komut satiri adresi: " + AKomutSatiriAdresi);
  // If a restored tab already shows the address, it is brought forward instead of the page being
  // opened twice.
  for (const auto& s : sekmeler)
    if (AyniAdres(s->Adres, AKomutSatiriAdresi)) {
      FYonetici->AktifYap(s.get());
      return;
    }
  // The blank tab is made active first, because AdreseGit loads into the active tab and would
  // otherwise replace a restored page. Going through AdreseGit also puts the address to the
  // policy; a refused one leaves the tab blank with the message in the status line.
  FYonetici->YeniSekme(nullptr, u"", true);
  AdreseGit(AKomutSatiriAdresi);
}

// --- Kiosk: starting over for the next visitor ----------------------------------------------

void TKabuk::GirdiGeldi(const zemin::TMesaj& AMesaj) {
  using zemin::TMesajTuru;
  // Every message handed in restarts the idle count, even a kind that the switch below passes
  // over.
  FBostaSaniye = 0;
  const uint16_t k = AMesaj.Tus;
  switch (AMesaj.Tur) {
    case TMesajTuru::TusBas:
    case TMesajTuru::SistemTusBas:
    case TMesajTuru::FareBas:
      // A key held down repeats its press, so a code is listed once and the list does not grow
      // while the key stays down.
      if (std::find(FBasili.begin(), FBasili.end(), k) == FBasili.end()) FBasili.push_back(k);
      break;
    case TMesajTuru::TusBirak:
    case TMesajTuru::SistemTusBirak:
    case TMesajTuru::FareBirak:
      std::erase(FBasili, k);
      break;
    default:
      break;
  }
}

void TKabuk::BostaTik() {
  if (!FYonetici || !FAyarlar) return;
  // A key or button whose release went elsewhere (another window had it) is let go.
  std::erase_if(FBasili, [](uint16_t k) { return !zemin::TusBasiliMi(k); });
  if (!FBasili.empty()) {
    FBostaSaniye = 0;  // held: someone is there
    return;
  }
  // With KioskBosta at 2 the limit is 120: ticks 1 to 119 return here and the 120th goes on to the
  // reset. The product is made in 64 bits, so a large setting cannot overflow it.
  if (++FBostaSaniye < int64_t(FAyarlar->KioskBosta) * 60) return;
  FBostaSaniye = 0;
  BostaSifirla();
}

void TKabuk::BostaSifirla() {
  GunlukYaz(u"kiosk: bosta sifirlama");
  // The engines forget the visitor's site data before the home page loads anew.
  std::weak_ptr<bool> canli = FCanli;
  KioskSiteVerisiTemizle([this, canli] {
    if (auto c = canli.lock(); c && *c && FYonetici) YeniZiyaretci();
  });
}

void TKabuk::YeniZiyaretci() {
  // A new tab has no history to go back to: it takes the place of every other.
  TSekme* yeni = FYonetici->YeniSekme(nullptr, u"", true);
  if (!yeni) return;
  // The old tabs are gathered first because Kapat changes the list being walked. Closing one may
  // take others with it, so each is looked up again just before its turn, and the new tab once
  // more before it loads.
  std::vector<TSekme*> eskiler;
  for (const auto& s : FYonetici->Sekmeler())
    if (s.get() != yeni) eskiler.push_back(s.get());
  for (TSekme* s : eskiler)
    if (FYonetici->IndeksiBul(s) >= 0) FYonetici->Kapat(s);
  if (FYonetici->IndeksiBul(yeni) < 0) return;
  if (FAyarlar->AdresIzinli(FAyarlar->Ev))
    yeni->Git(FAyarlar->Ev);
  else
    DurumYaz(kPolitikaRet + FAyarlar->Ev);
}

// With live CEF browsers the close takes two rounds. The first call saves the session, hides the
// window, starts closing the browsers and answers false; calls in between answer false without
// starting again. When the browsers are gone, the callback sets FCefKapandi and asks the window to
// close once more, and this time the answer is true at once.
bool TKabuk::KapanabilirMi() {
  if (FCefKapandi) return true;
  const int canli = CefTarayiciSayisi();
  if (canli == 0) return true;
  if (!FCefKapaniyor) {
    FCefKapaniyor = true;
    if (FYonetici) FYonetici->OturumKaydet();
    GunlukYaz(u"kapanis: " + zemin::Sayi(canli) + u" CEF tarayicisi kapatiliyor");
    FG.Gizle();
    CefTarayicilariKapat([this, yasiyor = std::weak_ptr<bool>(FCanli)] {
      if (yasiyor.expired()) return;
      FCefKapandi = true;
      GunlukYaz(u"kapanis: CEF tarayicilari kapandi");
      FG.Kapat();
    });
  }
  return false;
}

void TKabuk::Kapaniyor() {
  // What the settings take from the window is taken before it goes.
  const bool kenar = FG.KenarGorunur();
  const int kenarGenislik = FG.KenarGenisligi();
  // The close is taken: the window goes from the screen before anything is saved.
  FG.Kaldir();
  if (FYonetici) FYonetici->OturumKaydet();
  // Tells the destructor that the session is already written, so that it does not save a second
  // time.
  FOturumKapanista = true;
  // A clean close: the session is saved, the recovery file is not needed.
  if (FKurtarma) FKurtarma->Bitir();
  // A locked kiosk leaves the stored settings as they were, whatever was done to the sidebar
  // during the run.
  if (!FAyarlar || FAyarlar->KilitliKiosk) return;
  FAyarlar->KenarAcik = kenar;
  // With the sidebar hidden, the width stored earlier is kept for the next time it is shown.
  if (FAyarlar->KenarAcik) FAyarlar->KenarGenislik = kenarGenislik;
  FAyarlar->Yaz();
}

// --- Window routines ----------------------------------------------------------------

TSekme* TKabuk::Aktif() const { return FYonetici ? FYonetici->Aktif() : nullptr; }

void TKabuk::DurumYaz(const std::u16string& AMesaj) {
  FDurumMesaji = AMesaj;
  DurumSatiriYaz();
  // A message with text leaves up to two marks. During Kur it keeps the plain text at the end of
  // the set-up from replacing it, and while the active tab loads it keeps SekmeDegisti from wiping
  // it when that load completes. An empty message leaves none.
  if (!AMesaj.empty()) {
    if (FKuruluyor) FKurulumMesaji = true;
    if (FAktifYukleniyor) FYuklemeMesajli = true;
  }
}

std::u16string TKabuk::DurumMotoru() const {
  TSekme* s = Aktif();
  return s && s->Motor ? u"motor: " + s->Motor->Ad() : FMotorNotu;
}

void TKabuk::DurumSatiriYaz() {
  // The name on display is remembered, so that SekmeDegisti can tell when the engine's name has
  // changed and rewrite the line only then.
  FDurumMotoru = DurumMotoru();
  FG.DurumMetniAta(u"  " + (FDurumMesaji.empty() ? std::u16string(SurumMetni) : FDurumMesaji) + u"   |   " +
                   FDurumMotoru);
}

void TKabuk::AdresYaz(const std::u16string& AMetin) {
  // Setting the text can raise the box's change event. While the flag is up, AdresDegisti does not
  // take that for typing and starts no search.
  FAdresYaziyor = true;
  FG.AdresMetniAta(AMetin);
  FAdresYaziyor = false;
  // Written under the user's caret, it is chosen whole: typing replaces it.
  if (FG.AdresOdakta()) FG.AdresTumunuSec();
}

void TKabuk::BaslikYenile() {
  TSekme* s = Aktif();
  if (!s) {
    FG.BaslikAta(u"Ormalin");
    if (!FAdresElleYaziliyor) AdresYaz(u"");
    FG.YildizAta(false);
    return;
  }
  FG.BaslikAta(s->GorunenBaslik() + u" - Ormalin");
  // A page's progress must not overwrite what the user is editing. The address is written only if
  // nothing has been typed, and then only if the focus is elsewhere or the box is empty.
  if (!FAdresElleYaziliyor && (!FG.AdresOdakta() || FG.AdresMetni().empty())) AdresYaz(s->Adres);
  FG.YildizAta(!s->Adres.empty() && FYerImleri->VarMi(s->Adres));
}

void TKabuk::AdreseGit(const std::u16string& AMetin) {
  std::u16string adres = FAyarlar->AdresCoz(AMetin);
  if (adres.empty()) return;
  // A refusal returns before the typing mark and the box are touched, so the text stays there to
  // be corrected.
  if (!FAyarlar->AdresIzinli(adres)) {
    DurumYaz(kPolitikaRet + adres);
    return;
  }
  if (TSekme* s = Aktif())
    s->Git(adres);
  else
    FYonetici->YeniSekme(nullptr, adres, true);
  // The typing is over: page changes may write the address again, and OnerileriGizle also drops a
  // search still waiting, which would otherwise open the list over the new page.
  FAdresElleYaziliyor = false;
  OnerileriGizle();
  AdresYaz(adres);
}

void TKabuk::TamEkranYap(bool AAc) {
  // A second call to enter full screen would save the full-screen bounds as the ones to return to.
  if (AAc == FTamEkran) return;
  FTamEkran = AAc;
  if (AAc) {
    // Bounds and state are read before anything is hidden or enlarged, since afterwards they would
    // describe the full-screen window.
    FEskiSinir = FG.Sinir();
    FEskiDurum = FG.Hal();
    FG.UstGoster(false);
    FG.DurumCubuguGoster(false);
    FG.CerceveAta(false);
    FG.HalAta(TPencereHali::Buyuk);
  } else {
    FG.CerceveAta(true);
    FG.HalAta(FEskiDurum);
    // The saved bounds are put back only for a window that was in its normal state. One that was
    // maximized gets its state back from the line above and needs no bounds.
    if (FEskiDurum == TPencereHali::Normal) FG.SinirAta(FEskiSinir);
    FG.UstGoster(true);
    FG.DurumCubuguGoster(true);
  }
}

void TKabuk::OnerileriDoldur() {
  TMetinListesi satirlar;
  // The rows to show and FOneriAdres are filled together: row i of the list loads FOneriAdres[i].
  OnerileriSec(FG.AdresMetni(), *FYerImleri, *FGecmis, satirlar, FOneriAdres);
  if (satirlar.empty())
    FG.OneriGizle();
  else
    FG.OneriGoster(satirlar);
}

void TKabuk::OnerileriGizle() {
  // A search still waiting is cancelled too, or its delayed step would show the list again just
  // after it was hidden.
  FOneriBekliyor = false;
  FG.OneriGizle();
}

void TKabuk::BekleyenOneriler() {
  // The search is run by whichever comes first, the delayed step or a key or click that needs the
  // list. The other then finds the flag down and does nothing.
  if (!FOneriBekliyor) return;
  FOneriBekliyor = false;
  OnerileriDoldur();
}

// --- Address bar --------------------------------------------------------------------

bool TKabuk::AdresTusu(uint16_t ATus) {
  constexpr uint16_t vReturn = 13, vEscape = 27, vUp = 38, vDown = 40;
  switch (ATus) {
    case vReturn: {
      // A search still waiting would leave no row selected: the typed text goes.
      int i = !FOneriBekliyor && FG.OneriGorunur() ? FG.OneriSecili() : -1;
      // With row 1 selected, FOneriAdres[1] is loaded. With no row selected, i is -1 and the text
      // in the box goes instead.
      std::u16string hedef = i >= 0 && size_t(i) < FOneriAdres.size() ? FOneriAdres[i] : FG.AdresMetni();
      AdreseGit(hedef);
      return true;
    }
    case vEscape:
      // Escape gives up the typed text: the mark is cleared, the list closed and the tab's own
      // address written back. Without a tab the text stays and is only selected.
      FAdresElleYaziliyor = false;
      OnerileriGizle();
      if (TSekme* s = Aktif()) AdresYaz(s->Adres);
      FG.AdresTumunuSec();
      return true;
    case vUp: {
      BekleyenOneriler();
      if (!FG.OneriGorunur()) return false;
      int i = FG.OneriSecili();
      if (i > 0) FG.OneriSec(i - 1);
      return true;
    }
    case vDown: {
      BekleyenOneriler();
      if (!FG.OneriGorunur()) return false;
      int i = FG.OneriSecili();
      // In a list of three rows the key goes from none (-1) to 0, 1 and 2 and then stays at 2. The
      // up key likewise stops at row 0.
      if (i < FG.OneriSayisi() - 1) FG.OneriSec(i < 0 ? 0 : i + 1);
      return true;
    }
  }
  return false;
}

void TKabuk::AdresDegisti() {
  // Only a change made in the focused box counts as typing; texts written by AdresYaz or while the
  // focus is elsewhere are left out.
  if (FAdresYaziyor || !FG.AdresOdakta()) return;
  FAdresElleYaziliyor = true;
  // Searched once the keys already waiting are handled: a fast typist's keys (or
  // a paste) never wait on a search of every text on the way, and the text
  // searched is the last. Keys that read the list search first.
  FOneriBekliyor = true;
  FG.BostaCalistir([this, canli = std::weak_ptr<bool>(FCanli)] {
    if (auto c = canli.lock(); c && *c) BekleyenOneriler();
  });
}

void TKabuk::AdresCikti(bool AOneriyeGecti) {
  // When the focus moves into the suggestion list, the list must stay open, or it would vanish
  // before the click that chose a row is handled.
  if (AOneriyeGecti) return;
  FAdresElleYaziliyor = false;
  OnerileriGizle();
}

void TKabuk::OneriTiklandi() {
  // A click on a list whose search still waits picks the same row of the list
  // as it is after the search.
  int i = FG.OneriSecili();
  BekleyenOneriler();
  // The search just run may have left fewer rows than the list that was clicked, so the row is
  // checked against the new addresses.
  if (i < 0 || size_t(i) >= FOneriAdres.size()) return;
  std::u16string adres = FOneriAdres[i];
  AdreseGit(adres);
}

// --- Manager events -----------------------------------------------------------------

void TKabuk::AktifDegisti(TSekme* ASekme) {
  FAdresElleYaziliyor = false;
  // The loading state starts over from the new tab. Otherwise SekmeDegisti would compare this
  // tab's progress with that of the tab just left and see a load begin or end that never did.
  FAktifYukleniyor = ASekme && ASekme->Yukleniyor;
  FYuklemeMesajli = false;
  BaslikYenile();
  // The focus rule of BaslikYenile keeps the text of the tab the user was in; the
  // new tab's address goes in even so, or Enter would load the old one into it.
  if (ASekme) AdresYaz(ASekme->Adres);
  FG.YuklemeAta(ASekme && ASekme->Yukleniyor);
  DurumYaz(u"");
  if (!ASekme || !FG.Gosteriliyor()) return;
  try {
    // A tab with a page, or one shown without the top strip, gives the keyboard to its engine. A
    // blank tab gives it to the address box, ready for typing.
    if (!ASekme->Adres.empty() || !FG.UstGorunur()) {
      if (ASekme->Motor) ASekme->Motor->OdakVer();
    } else {
      AdresYaz(u"");
      if (FG.AdresOdaklanabilir()) FG.AdresOdakla();
    }
  } catch (const std::exception&) {
    // A focus that cannot be given is no fault of the user's: nothing to say.
  }
}

void TKabuk::SekmeDegisti(TSekme* ASekme) {
  if (ASekme == Aktif()) {
    BaslikYenile();
    // An engine may learn its own name late (a browser's version comes once connected):
    // the status line names it as it is now, its message kept.
    if (DurumMotoru() != FDurumMotoru) DurumSatiriYaz();
    FG.YuklemeAta(ASekme->Yukleniyor);
    // A message stays until a later load of the tab completes with nothing to say
    // (an error of that load, or a command's result meanwhile, stays in its turn).
    const bool onceki = std::exchange(FAktifYukleniyor, ASekme->Yukleniyor);
    // For example, a load starts and the mark is cleared; an error arrives and DurumYaz sets it;
    // the load ends and the error stays. The next load clears the mark again, and if it has
    // nothing to say, its end blanks the line.
    if (!onceki && ASekme->Yukleniyor) FYuklemeMesajli = false;
    if (onceki && !ASekme->Yukleniyor && !FYuklemeMesajli) DurumYaz(u"");
  }
  // The visited page's own title, on that page's visit (see TSekme::ZiyaretBasligi).
  if (!ASekme->ZiyaretBasligi().empty() && !ASekme->ZiyaretAdresi().empty())
    FGecmis->BaslikGuncelle(ASekme->ZiyaretAdresi(), ASekme->ZiyaretBasligi());
  FG.KenarBoya();
}

// To be called only while an exception is being handled: the bare throw below raises it again to
// learn its type, and with none in flight it would end the program.
void TKabuk::IstisnaGeldi() {
  GunlukIstisna(u"uygulama");
  std::u16string mesaj;
  try {
    throw;
  } catch (const zemin::Exception& e) {
    mesaj = e.Message();
  } catch (const std::exception& e) {
    mesaj = zemin::Utf8den(e.what());
  } catch (...) {
    mesaj = zemin::SuAnkiIstisnaSinifi();
  }
  DurumYaz(u"Hata: " + mesaj);
}

// --- Keys and commands --------------------------------------------------------------

bool TKabuk::TusIsle(uint16_t ATus, TKipler AKipler) {
  TSekme* s = Aktif();
  // TusCoz decides from the key and these three facts: kiosk, full screen, and whether the active
  // tab has an engine that is loading. A key it does not claim runs no command, and the false
  // result tells the caller so.
  TTusDurumu d{FAyarlar->Kiosk, FTamEkran, s && s->Motor && s->Yukleniyor};
  TTusKarari k = TusCoz(ATus, AKipler, d);
  if (k.Islendi) Calistir(k.Komut, k.Arg);
  return k.Islendi;
}

void TKabuk::YeniSekmeAc(TAda* AAda) {
  // Without a given island the new tab joins the active tab's. If there is no active tab either,
  // the null goes on to the manager.
  if (!AAda && Aktif()) AAda = Aktif()->Ada;
  FYonetici->YeniSekme(AAda, FAyarlar->YeniSekmeAdresi, true);
}

void TKabuk::YeniAdaSor() {
  // The name offered is the number of islands plus one: with two islands the box starts with "Ada
  // 3". Giving up the dialog creates nothing.
  std::u16string ad = u"Ada " + zemin::Sayi(int64_t(FYonetici->Adalar().size()) + 1);
  if (!FG.MetinSor(u"Yeni ada", u"Adanin adi (sekme grubu):", ad)) return;
  TAda* ada = FYonetici->YeniAda(ad, -1);
  FYonetici->YeniSekme(ada, FAyarlar->YeniSekmeAdresi, true);
}

void TKabuk::AdaYenidenAdlandir(TAda* AAda) {
  // The menu may hand over null when its island has gone; AdaVar answers false for that too.
  if (!AdaVar(AAda)) return;
  std::u16string ad = AAda->Ad;
  // The dialog runs a loop of its own: the island must still be there after it.
  if (!FG.MetinSor(u"Ada adi", u"Adanin yeni adi:", ad) || !AdaVar(AAda)) return;
  AAda->Ad = ad;
  FYonetici->Degisti();
  FG.KenarTazele();
}

void TKabuk::YerImiDegistir() {
  TSekme* s = Aktif();
  // A blank page has nothing worth coming back to, so it is never added as a bookmark.
  if (!s || s->Adres.empty() || zemin::AsciiEsit(s->Adres, u"about:blank")) return;
  if (FYerImleri->VarMi(s->Adres)) {
    FYerImleri->Sil(s->Adres);
    DurumYaz(u"Yer imi kaldirildi.");
  } else {
    FYerImleri->Ekle(s->GorunenBaslik(), s->Adres, u"");
    DurumYaz(u"Yer imlerine eklendi: " + s->GorunenBaslik());
  }
  BaslikYenile();
}

void TKabuk::Yakinlastir(int AYon, bool ADurumYaz) {
  TSekme* s = Aktif();
  if (!s || !s->Motor) return;
  IOrmalinMotor& m = *s->Motor;
  // 1 adds ten points, -1 takes ten away and any other value returns to 100: from 110 these give
  // 120, 100 and 100. The status line then reads the figure back from the engine, so it shows the
  // zoom in force and not the one asked for.
  m.Yakinlastir(AYon == 1 ? m.YakinlastirmaYuzdesi() + 10 : AYon == -1 ? m.YakinlastirmaYuzdesi() - 10 : 100);
  if (ADurumYaz) DurumYaz(u"Yakinlastirma %" + zemin::Sayi(m.YakinlastirmaYuzdesi()));
}

void TKabuk::Calistir(TKomutNo ANo, int AArg) {
  using enum TKomutNo;
  // Both may be null, when no tab is active or the tab has no engine, so the cases that use them
  // test first.
  TSekme* s = Aktif();
  IOrmalinMotor* m = s ? s->Motor.get() : nullptr;
  const auto& sekmeler = FYonetici->Sekmeler();
  switch (ANo) {
    case Yok:
      break;
    case YeniSekme:
      YeniSekmeAc(nullptr);
      break;
    case YeniAda:
      YeniAdaSor();
      break;
    case GeriAc:
      if (!FYonetici->KapatilaniGeriAc()) DurumYaz(u"Geri acilacak sekme yok.");
      break;
    case SekmeKapat:
      if (s) FYonetici->Kapat(s);
      break;
    case SonrakiSekme:
      FYonetici->Sonraki(AArg != 0);
      break;
    case SekmeSec:
      // AArg counts from 1, so 1 picks sekmeler[0]. A number beyond the open tabs does nothing.
      if (AArg >= 1 && size_t(AArg) <= sekmeler.size()) FYonetici->AktifYap(sekmeler[AArg - 1].get());
      break;
    case SonSekme:
      if (!sekmeler.empty()) FYonetici->AktifYap(sekmeler.back().get());
      break;
    case Yakinlastir:
      // The enumerators brought in above hide the member functions of the same name, so the call
      // needs this->.
      this->Yakinlastir(AArg, true);
      break;
    case YakinlastirSessiz:
      this->Yakinlastir(AArg, false);
      break;
    case SayfadaBul:
      if (m && !m->Bul(u"")) DurumYaz(u"Bu motor sayfada bulmayi desteklemiyor.");
      break;
    case Yazdir:
      if (m) m->Yazdir();
      break;
    case KenarDegistir:
      FG.KenarGoster(!FG.KenarGorunur());
      break;
    case TamEkranDegistir:
      TamEkranYap(!FTamEkran);
      break;
    case TamEkranCik:
      TamEkranYap(false);
      break;
    case Dur:
      if (m) m->Dur();
      break;
    case YerImiDegistir:
      this->YerImiDegistir();
      break;
    case AdresOdakla:
      // Full screen hides the top strip with the address box in it, so it is left before the box
      // can take the focus.
      if (!FG.UstGorunur()) TamEkranYap(false);
      if (FG.AdresOdaklanabilir()) {
        FG.AdresOdakla();
        FG.AdresTumunuSec();
      }
      break;
    case Yenile:
      if (m) m->Yenile();
      break;
    case EveGit:
      AdreseGit(FAyarlar->Ev);
      break;
    case Geri:
      if (m) m->Geri();
      break;
    case Ileri:
      if (m) m->Ileri();
      break;
    case Ayarlar:
      if (!FAyarlar->KilitliKiosk && FG.AyarlarDuzenle(*FAyarlar)) DurumYaz(u"Ayarlar kaydedildi.");
      break;
    case Hakkinda:
      FG.HakkindaGoster(FMotorNotu);
      break;
    case Cikis:
      FG.Kapat();
      break;
  }
}

// --- Menus --------------------------------------------------------------------------

TMenuOgesi* TKabuk::KomutOgesi(TMenuOgesi& AUst, TKomutNo ANo, int AArg) {
  // Title and shortcut come from the command table's row for this number and argument, so
  // Yakinlastir with 1, -1 and 0 gives three different items.
  const TKomutSatiri& k = KomutSatiri(ANo, AArg);
  return MenuOgesiEkle(
      AUst, std::u16string(k.Baslik), [this, ANo, AArg] { Calistir(ANo, AArg); }, k.Kisayol, AArg);
}

// Compares pointers and does not read through AAda, so it may be asked about an island already
// deleted.
bool TKabuk::AdaVar(const TAda* AAda) const {
  if (!AAda || !FYonetici) return false;
  for (const auto& a : FYonetici->Adalar())
    if (a.get() == AAda) return true;
  return false;
}

// The right-clicked objects may have gone meanwhile (a page can close its own tab).
TSekme* TKabuk::MenuSekmesi() const {
  return FMenuSekme && FYonetici && FYonetici->IndeksiBul(FMenuSekme) >= 0 ? FMenuSekme : nullptr;
}

TAda* TKabuk::MenuAdasi() const { return AdaVar(FMenuAda) ? FMenuAda : nullptr; }

// To be run once, since each call would add the fixed items again. Kur calls it before the manager
// exists; that is fine because the handlers reach for FYonetici only when an item is chosen.
void TKabuk::MenuleriKur() {
  using enum TKomutNo;
  const std::function<void()> bos;

  FSitelerAlt = MenuOgesiEkle(FMenu, u"Zelva siteleri", bos);
  SitelerMenusuKur();
  MenuOgesiEkle(FMenu, u"-", bos);
  KomutOgesi(FMenu, YeniSekme);
  KomutOgesi(FMenu, YeniAda);
  KomutOgesi(FMenu, GeriAc);
  MenuOgesiEkle(FMenu, u"-", bos);
  FYerImiAlt = MenuOgesiEkle(FMenu, u"Yer imleri", bos);
  FGecmisAlt = MenuOgesiEkle(FMenu, u"Gecmis", bos);
  MenuOgesiEkle(FMenu, u"-", bos);
  TMenuOgesi* yakin = MenuOgesiEkle(FMenu, u"Yakinlastir", bos);
  KomutOgesi(*yakin, Yakinlastir, 1);
  KomutOgesi(*yakin, Yakinlastir, -1);
  KomutOgesi(*yakin, Yakinlastir, 0);
  KomutOgesi(FMenu, SayfadaBul);
  KomutOgesi(FMenu, Yazdir);
  MenuOgesiEkle(FMenu, u"-", bos);
  KomutOgesi(FMenu, KenarDegistir);
  KomutOgesi(FMenu, TamEkranDegistir);
  MenuOgesiEkle(FMenu, u"-", bos);
  KomutOgesi(FMenu, Ayarlar);
  KomutOgesi(FMenu, Hakkinda);
  MenuOgesiEkle(FMenu, u"-", bos);
  KomutOgesi(FMenu, Cikis);
  // Settings, bookmarks and history change between two openings, so their submenus are filled anew
  // each time.
  FMenu.OnPopup = [this] {
    SitelerMenusuKur();
    YerImiMenusuKur();
    GecmisMenusuKur();
  };

  MenuOgesiEkle(FSekmeMenu, u"Yenile", [this] {
    if (TSekme* s = MenuSekmesi(); s && s->Motor) s->Motor->Yenile();
  });
  MenuOgesiEkle(FSekmeMenu, u"Cogalt", [this] {
    if (TSekme* s = MenuSekmesi()) FYonetici->Cogalt(s);
  });
  FSabitleMi = MenuOgesiEkle(FSekmeMenu, u"Sabitle", [this] {
    if (TSekme* s = MenuSekmesi()) {
      // The field is set directly on the tab, so the manager has to be told through Degisti and
      // the sidebar redrawn. The colour and folding items of an island do the same.
      s->Sabit = !s->Sabit;
      FYonetici->Degisti();
      FG.KenarTazele();
    }
  });
  MenuOgesiEkle(FSekmeMenu, u"Simdi uyut", [this] {
    TSekme* s = MenuSekmesi();
    if (!s) return;
    std::u16string neden = FYonetici->UyutulamazNedeni(s);
    if (neden.empty() && FYonetici->Uyut(s))
      DurumYaz(u"Sekme uyutuldu; gosterildiginde yeniden yuklenir.");
    else
      DurumYaz(u"Sekme uyutulamaz: " + neden);
  });
  MenuOgesiEkle(FSekmeMenu, u"Adresi kopyala", [this] {
    TSekme* s = MenuSekmesi();
    if (!s || s->Adres.empty()) return;
    DurumYaz(FG.PanoyaYaz(s->Adres) ? u"Adres kopyalandi." : u"Adres kopyalanamadi: pano acilamadi.");
  });
  MenuOgesiEkle(FSekmeMenu, u"-", bos);
  FAdayaTasiAlt = MenuOgesiEkle(FSekmeMenu, u"Adaya tasi", bos);
  MenuOgesiEkle(FSekmeMenu, u"-", bos);
  MenuOgesiEkle(
      FSekmeMenu, u"Kapat",
      [this] {
        if (TSekme* s = MenuSekmesi()) FYonetici->Kapat(s);
        // The remembered pointer is dropped with its tab: a later tab could be created at the same
        // address and pass for the old one in MenuSekmesi. The delete items of the island menu
        // drop FMenuAda likewise.
        FMenuSekme = nullptr;
      },
      ksCtrl | 'W');
  MenuOgesiEkle(FSekmeMenu, u"Digerlerini kapat", [this] {
    if (TSekme* s = MenuSekmesi()) FYonetici->DigerleriniKapat(s);
  });
  MenuOgesiEkle(FSekmeMenu, u"Adadaki sekmeleri kapat", [this] {
    TAda* a = MenuAdasi();
    // A right click on a tab may come without an island; the tab's own island is then the one
    // meant.
    if (!a)
      if (TSekme* s = MenuSekmesi()) a = s->Ada;
    if (a) FYonetici->AdaKapat(a);
  });

  MenuOgesiEkle(FAdaMenu, u"Bu adada yeni sekme", [this] {
    if (TAda* a = MenuAdasi()) FYonetici->YeniSekme(a, FAyarlar->YeniSekmeAdresi, true);
  });
  MenuOgesiEkle(FAdaMenu, u"Yeniden adlandir...", [this] { AdaYenidenAdlandir(MenuAdasi()); });
  FAdaRenkAlt = MenuOgesiEkle(FAdaMenu, u"Renk", bos);
  // The index serves twice: it is the value stored in RenkIdx and the item's Tag, by which SagTik
  // marks the island's present colour.
  for (int i = 0; i < 8; ++i)
    MenuOgesiEkle(
        *FAdaRenkAlt, std::u16string(AdaRenkleri[i].Ad),
        [this, i] {
          if (TAda* a = MenuAdasi()) {
            a->RenkIdx = i;
            FYonetici->Degisti();
            FG.KenarTazele();
          }
        },
        0, i);
  FAdaKaplaMi = MenuOgesiEkle(FAdaMenu, u"Kapla", [this] {
    if (TAda* a = MenuAdasi()) {
      a->Acik = !a->Acik;
      FYonetici->Degisti();
      FG.KenarTazele();
    }
  });
  // Checked for a container; off where the active tab's engine keeps one store for all.
  FAyriCerezMi = MenuOgesiEkle(FAdaMenu, u"Ayri cerezler", [this] {
    TAda* a = MenuAdasi();
    if (!a) return;
    const bool ayri = !a->AyriCerez;
    // Only pages that move to the other store load again.
    bool yeniden = false;
    // The message speaks of a reload only if some tab of this island has an address and an engine
    // that MotorKabi accepts. It is worked out before AyriCerezAta makes the switch.
    for (const auto& s : FYonetici->Sekmeler())
      if (s->Ada == a && !s->Adres.empty() && MotorKabi(s->Motor.get())) yeniden = true;
    FYonetici->AyriCerezAta(a, ayri);
    DurumYaz((ayri ? u"Ayri cerezler acik: \"" + a->Ad + u"\" adasi cerezlerini ve site verilerini ayri tutar"
                   : u"Ayri cerezler kapali: \"" + a->Ad + u"\" adasi ortak cerezleri kullanir") +
             (yeniden ? u"; acik sekmeleri yeniden yuklenir." : u"."));
  });
  MenuOgesiEkle(FAdaMenu, u"-", bos);
  MenuOgesiEkle(FAdaMenu, u"Adadaki sekmeleri kapat", [this] {
    if (TAda* a = MenuAdasi()) FYonetici->AdaKapat(a);
  });
  MenuOgesiEkle(FAdaMenu, u"Adayi sil (sekmeler Genel'e gecer)", [this] {
    // One island always has to remain, so the last one is refused with a message; the item below
    // has the same rule.
    if (FYonetici->Adalar().size() <= 1) {
      DurumYaz(u"Son ada silinemez.");
      return;
    }
    if (TAda* a = MenuAdasi()) FYonetici->AdaSil(a);
    FMenuAda = nullptr;
  });
  MenuOgesiEkle(FAdaMenu, u"Adayi sekmeleriyle sil", [this] {
    if (FYonetici->Adalar().size() <= 1) {
      DurumYaz(u"Son ada silinemez.");
      return;
    }
    if (TAda* a = MenuAdasi()) FYonetici->AdaSekmeleriyleSil(a);
    FMenuAda = nullptr;
  });

  MenuOgesiEkle(FBosMenu, u"Yeni sekme", [this] { Calistir(YeniSekme); });
  MenuOgesiEkle(FBosMenu, u"Yeni ada...", [this] { Calistir(YeniAda); });
  MenuOgesiEkle(FBosMenu, u"Kapatilan sekmeyi geri ac", [this] { Calistir(GeriAc); });
}

void TKabuk::SitelerMenusuKur() {
  FSitelerAlt->Ogeler.clear();
  const TMetinListesi& satirlar = FAyarlar->Sabitler;
  for (size_t i = 0; i < satirlar.size(); ++i) {
    size_t esit = satirlar[i].find(u'=');
    // A line needs both a name and an address around its first '='. "Ad=a.b?x=1" gives the name
    // "Ad" and the address "a.b?x=1"; "Ad=" and "=a.b" are skipped.
    if (esit == std::u16string::npos || esit == 0 || esit + 1 == satirlar[i].size()) continue;
    MenuOgesiEkle(
        *FSitelerAlt, satirlar[i].substr(0, esit),
        [this, i] {
          // The handler keeps the row's index and reads the line again when clicked, since the
          // settings may have been edited and the list shortened meanwhile. The index is that of
          // the settings row, not of the menu item, because skipped lines leave gaps.
          const TMetinListesi& l = FAyarlar->Sabitler;
          if (i >= l.size()) return;
          size_t e = l[i].find(u'=');
          if (e != std::u16string::npos) AdreseGit(l[i].substr(e + 1));
        },
        0, intptr_t(i));
  }
  // With no usable line the whole submenu disappears rather than opening empty.
  FSitelerAlt->Gorunur = !FSitelerAlt->Ogeler.empty();
}

void TKabuk::YerImiMenusuKur() {
  FYerImiAlt->Ogeler.clear();
  KomutOgesi(*FYerImiAlt, TKomutNo::YerImiDegistir);
  const auto& liste = FYerImleri->Liste();
  if (liste.empty()) return;
  MenuOgesiEkle(*FYerImiAlt, u"-", nullptr);
  for (size_t i = 0; i < liste.size(); ++i)
    MenuOgesiEkle(
        *FYerImiAlt, liste[i]->Baslik,
        [this, i] {
          if (i < FYerImleri->Liste().size()) AdreseGit(FYerImleri->Liste()[i]->Adres);
        },
        0, intptr_t(i));
  MenuOgesiEkle(*FYerImiAlt, u"-", nullptr);
  TMenuOgesi* sil = MenuOgesiEkle(*FYerImiAlt, u"Sil", nullptr);
  for (size_t i = 0; i < liste.size(); ++i)
    MenuOgesiEkle(
        *sil, liste[i]->Baslik,
        [this, i] {
          if (i >= FYerImleri->Liste().size()) return;
          // A copy, because Sil removes the very entry that holds this address.
          std::u16string adres = FYerImleri->Liste()[i]->Adres;
          FYerImleri->Sil(adres);
          // If the removed bookmark was the active page's, its star has to go out.
          BaslikYenile();
        },
        0, intptr_t(i));
}

void TKabuk::GecmisMenusuKur() {
  FGecmisAlt->Ogeler.clear();
  TGecmis::TSecim son;
  FGecmis->Son(15, son);
  const auto& liste = FGecmis->Liste();
  for (const TGecmisKayit* k : son) {
    // The chosen entries come as pointers, which could dangle by the time of the click. Their
    // place in the full list is kept instead, because the handler can check it against the list's
    // size.
    auto it = std::find_if(liste.begin(), liste.end(), [k](const auto& e) { return e.get() == k; });
    intptr_t i = it - liste.begin();
    MenuOgesiEkle(
        *FGecmisAlt, k->Baslik.empty() ? k->Adres : k->Baslik,
        [this, i] {
          if (size_t(i) < FGecmis->Liste().size()) AdreseGit(FGecmis->Liste()[i]->Adres);
        },
        0, i);
  }
  if (!son.empty()) MenuOgesiEkle(*FGecmisAlt, u"-", nullptr);
  MenuOgesiEkle(*FGecmisAlt, u"Gecmisi temizle", [this] {
    FGecmis->Temizle();
    DurumYaz(u"Gecmis temizlendi.");
  });
  FGecmisAlt->Etkin = !FAyarlar->Kiosk;
}

// Needs a live FMenuSekme, whose island is read below without a test; SagTik sets it just before
// the call.
void TKabuk::AdayaTasiKur() {
  FAdayaTasiAlt->Ogeler.clear();
  const auto& adalar = FYonetici->Adalar();
  for (size_t i = 0; i < adalar.size(); ++i) {
    TMenuOgesi* o = MenuOgesiEkle(
        *FAdayaTasiAlt, adalar[i]->Ad,
        [this, i] {
          TSekme* s = MenuSekmesi();
          if (s && i < FYonetici->Adalar().size()) AdayaTasiVeSoyle(s, FYonetici->Adalar()[i].get());
        },
        0, intptr_t(i));
    // The tab's own island is checked and switched off, since moving there would change nothing.
    bool kendi = adalar[i].get() == FMenuSekme->Ada;
    o->Isaretli = kendi;
    o->Etkin = !kendi;
  }
  MenuOgesiEkle(*FAdayaTasiAlt, u"-", nullptr);
  MenuOgesiEkle(*FAdayaTasiAlt, u"Yeni ada...", [this] {
    if (!MenuSekmesi()) return;
    std::u16string ad = u"Ada " + zemin::Sayi(int64_t(FYonetici->Adalar().size()) + 1);
    if (!FG.MetinSor(u"Yeni ada", u"Adanin adi:", ad)) return;
    TAda* ada = FYonetici->YeniAda(ad, -1);
    // The tab is looked up again because it may have been closed while the dialog was open.
    if (TSekme* s = MenuSekmesi()) AdayaTasiVeSoyle(s, ada);
  });
}

void TKabuk::AdayaTasiVeSoyle(TSekme* ASekme, TAda* AAda) {
  IMotorKabi* kab = MotorKabi(ASekme->Motor.get());
  // The engine's store is noted before the move and compared afterwards: only a change of store
  // makes the page load again. If the store stays the same, or the tab has no address, nothing is
  // said.
  const std::u16string once = kab ? kab->Kab() : std::u16string();
  FYonetici->AdayaTasi(ASekme, AAda);
  if (FYonetici->IndeksiBul(ASekme) < 0 || !AdaVar(AAda) || !kab || kab->Kab() == once || ASekme->Adres.empty())
    return;
  DurumYaz(u"Sekme \"" + AAda->Ad + u"\" adasina tasindi: adresi " +
           (AAda->AyriCerez ? u"adanin ayri cerezleriyle" : u"ortak cerezlerle") + u" yeniden yuklenir.");
}

void TKabuk::SagTik(TSekme* ASekme, TAda* AAda, int X, int Y) {
  // The item handlers take no arguments and learn from these two fields what was clicked. A tab
  // goes before an island in choosing the menu, and with neither the menu of the empty area opens.
  FMenuSekme = ASekme;
  FMenuAda = AAda;
  if (ASekme) {
    FSabitleMi->Baslik = ASekme->Sabit ? u"Sabitlemeyi kaldir" : u"Sabitle";
    AdayaTasiKur();
    FG.MenuAc(FSekmeMenu, X, Y);
  } else if (AAda) {
    FAdaKaplaMi->Baslik = AAda->Acik ? u"Kapla" : u"Ac";
    for (const auto& o : FAdaRenkAlt->Ogeler) o->Isaretli = o->Tag == AAda->RenkIdx;
    // Decided by the engine in use: the active tab's. A container can always be switched off.
    TSekme* aktif = Aktif();
    IOrmalinMotor* motor = aktif ? aktif->Motor.get() : nullptr;
    // Nor in a kiosk: a container's cookies would outlast the reset for the next visitor.
    const bool kiosk = FAyarlar->Kiosk;
    // With no engine there is nothing to object, so olur is true outside a kiosk. The last message
    // below can therefore use motor without a test: it is reached only when there is an engine and
    // no kiosk.
    const bool olur = !kiosk && (!motor || MotorKabi(motor));
    FAyriCerezMi->Isaretli = AAda->AyriCerez;
    // An island that already keeps its own cookies leaves the item enabled even where it could not
    // be switched on, so that it can be switched off.
    FAyriCerezMi->Etkin = olur || AAda->AyriCerez;
    if (kiosk)
      DurumYaz(u"Ayri cerezler kiosk kipinde kullanilamiyor: her ziyaretciden sonra butun cerezler silinir.");
    else if (!olur)
      DurumYaz(u"Ayri cerezler kullanilamiyor: " + motor->Ad() +
               u" cerezleri ve site verilerini adalara gore ayiramaz.");
    FG.MenuAc(FAdaMenu, X, Y);
  } else {
    FG.MenuAc(FBosMenu, X, Y);
  }
}

void TKabuk::AnaMenuAc(int X, int Y) {
  // The submenus are filled before the tree is handed to the window, so that what opens is up to
  // date.
  if (FMenu.OnPopup) FMenu.OnPopup();
  FG.MenuAc(FMenu, X, Y);
}
