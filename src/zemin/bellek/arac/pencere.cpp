// Headless backend: native windows and timers live in memory; the message loop
// runs queued steps. Timer time passes only when a test says so (SaatIlerlet).
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "zemin/bellek/bellek.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"
#include "zemin/arac/yerel.h"

namespace zemin {

namespace yerel {
struct TPencere {
  uintptr_t Kimlik;
  bellek::TPencereDurumu Durum;
  TPencere* Ebeveyn = nullptr;
  bool Etkin = true;      // takes input
  bool Gecersiz = false;  // a paint is due
  // A native edit: its caret (the selection's moving end) and the selection.
  int SecimBas = 0, SecimUzunluk = 0;
  // A form: its frame, its state and its bounds in the normal state.
  TFormBorderStyle Kenarlik = TFormBorderStyle::bsSizeable;
  TWindowState FormDurumu = TWindowState::wsNormal;
  TRect NormalKonum;
};
struct TZamanlayici {
  uintptr_t Kimlik;
  TTimer* Sahip;
  uint32_t Aralik;
  uint64_t Sonraki;
};
}  // namespace yerel

namespace {
using yerel::TPencere;
uintptr_t gSonKimlik = 0x1000;
std::map<uintptr_t, std::unique_ptr<TPencere>> gPencereler;
std::map<uintptr_t, std::unique_ptr<yerel::TZamanlayici>> gZamanlayicilar;
uint64_t gSonSira = 0;  // z-order: the higher, the nearer the top
uint64_t gSaat = 0;

// The loop's wake-up, never destroyed: like the queue it serves, it must be there
// for a thread that queues a step while the process ends.
struct TUyanis {
  std::mutex Kilit;
  std::condition_variable Uyan;
  uint64_t Sayac = 0;
};
TUyanis& Uyanis() {
  static TUyanis* const u = new TUyanis;
  return *u;
}

// What Windows keeps around input.
TPencere* gOdak = nullptr;
std::vector<TPencere*> gEtkinler;  // forms in activation order; the last is the active window
TPencere* gYakalayan = nullptr;
TPencere* gUstunde = nullptr;
std::vector<bellek::TAcilanMenu> gMenuler;
TRect gCalismaAlani{0, 0, 1280, 984};
double gEkranOlcegi = 1;
std::function<void(TForm&)> gModalEli;
unsigned gModalAdimlari = 0;
std::u16string gPano;
std::vector<uint16_t> gBasili;  // keys held down now
TShiftState gBasiliShift = 0;   // the modifiers of the key event being delivered
std::function<TMenuItem*(const bellek::TAcilanMenu&)> gMenuSecici;
TPoint gFare{-100000, -100000};
struct TSonBasis {
  TPencere* Pencere = nullptr;
  TMouseButton Dugme = TMouseButton::mbLeft;
  TPoint Nokta;
  uint64_t Zaman = 0;
} gSonBasis;
TShiftState gDugmeler = 0;  // mouse buttons held

// Whether the window with this id is still there: a handler may have destroyed it.
bool Yasiyor(uintptr_t AKimlik) { return gPencereler.count(AKimlik) != 0; }

bool FormMu(const TPencere* p) { return p->Durum.Tur == TPencereTuru::Form; }

TRect Cerceve(const TPencere* p) { return FormMu(p) ? yerel::CerceveKalinligi(p->Kenarlik) : TRect{}; }

TPoint IstemciKonumu(const TPencere* p) {
  if (!p->Ebeveyn) return {p->Durum.Konum.Left + Cerceve(p).Left, p->Durum.Konum.Top + Cerceve(p).Top};
  TPoint e = IstemciKonumu(p->Ebeveyn);
  return {e.X + p->Durum.Konum.Left, e.Y + p->Durum.Konum.Top};
}

TRect IstemciAlani(const TPencere* p) {
  const TRect& k = p->Durum.Konum;
  TRect c = Cerceve(p);
  return {0, 0, std::max(0, k.Width() - c.Left - c.Right), std::max(0, k.Height() - c.Top - c.Bottom)};
}

bool Gorunur(const TPencere* p) {
  for (; p; p = p->Ebeveyn)
    if (!p->Durum.Gorunur || p->FormDurumu == TWindowState::wsMinimized) return false;
  return true;
}

bool GirdiAlir(const TPencere* p) {
  for (; p; p = p->Ebeveyn)
    if (!p->Etkin) return false;
  return true;
}

TPencere* Kok(TPencere* p) {
  while (p->Ebeveyn) p = p->Ebeveyn;
  return p;
}

// Runs a step as the message loop would: exceptions go to the application's hook.
template <class F>
void Ilet(TPencere* p, F&& AAdim) {
  if (p && p->Durum.Kontrol) Korumali([&] { AAdim(*p->Durum.Kontrol); });
}

void Olay(TPencere* p, TOlay& o) {
  Ilet(p, [&](TWinControl& k) { k.YerelOlay(o); });
}

// What the system's edit does with a key or character its control left alone.
void DuzenleIsle(TPencere* p, const TOlay& o) {
  std::u16string m = p->Durum.Baslik;
  int& b = p->SecimBas;
  int& u = p->SecimUzunluk;
  b = std::clamp(b, 0, int(m.size()));
  u = std::clamp(u, 0, int(m.size()) - b);
  auto sil = [&] {
    m.erase(size_t(b), size_t(u));
    u = 0;
  };
  bool degisti = false;
  if (o.Tur == TOlayTuru::Karakter) {
    if (o.Karakter == 8) {  // Backspace arrives as a character too
      if (u)
        sil();
      else if (b > 0)
        m.erase(size_t(--b), 1);
      degisti = true;
    } else if (o.Karakter >= 32) {
      sil();
      m.insert(m.begin() + b++, o.Karakter);
      degisti = true;
    }
  } else if (o.Tur == TOlayTuru::TusBas) {
    switch (o.Tus) {
      case vkDelete:
        if (u)
          sil();
        else if (b < int(m.size()))
          m.erase(size_t(b), 1);
        degisti = true;
        break;
      case vkLeft:
        b = std::max(0, u ? b : b - 1), u = 0;
        break;
      case vkRight:
        b = std::min(int(m.size()), b + (u ? u : 1)), u = 0;
        break;
      case vkHome:
        b = 0, u = 0;
        break;
      case vkEnd:
        b = int(m.size()), u = 0;
        break;
      default:
        break;
    }
  }
  if (!degisti || m == p->Durum.Baslik) return;
  p->Durum.Baslik = m;
  TOlay d{TOlayTuru::Degisti};
  d.Metin = m;
  Olay(p, d);
}

void BoyutBildir(TPencere* p) {
  if (!FormMu(p)) return;
  TRect i = IstemciAlani(p);
  TOlay o{TOlayTuru::Boyut};
  o.Dis = p->Durum.Konum;
  o.IstemciG = i.Width();
  o.IstemciY = i.Height();
  o.Durum = p->FormDurumu;
  Olay(p, o);
}

void OdakVer(TPencere* p);

void Etkinlestir(TPencere* AForm) {
  TPencere* eski = gEtkinler.empty() ? nullptr : gEtkinler.back();
  if (eski == AForm) return;
  std::erase(gEtkinler, AForm);
  uintptr_t kimlik = AForm ? AForm->Kimlik : 0;
  if (AForm) gEtkinler.push_back(AForm);
  if (eski) {
    TOlay o{TOlayTuru::Etkin};
    o.Etkin = false;
    Olay(eski, o);
  }
  if (AForm && Yasiyor(kimlik)) {
    // A window that gets activated takes the focus, unless it lies inside.
    if (!gOdak || Kok(gOdak) != AForm) OdakVer(AForm);
    TOlay o{TOlayTuru::Etkin};
    o.Etkin = true;
    Olay(AForm, o);
  }
}

// The form activated after AGiden hides or goes: the one active before it.
void SonrakiniEtkinlestir(TPencere* AGiden) {
  bool aktifti = !gEtkinler.empty() && gEtkinler.back() == AGiden;
  std::erase(gEtkinler, AGiden);
  if (gOdak && Kok(gOdak) == AGiden) gOdak = nullptr;
  if (!aktifti) return;
  {
    TOlay o{TOlayTuru::Etkin};
    o.Etkin = false;
    Olay(AGiden, o);
  }
  for (auto it = gEtkinler.rbegin(); it != gEtkinler.rend(); ++it)
    if (Gorunur(*it) && (*it)->Etkin) {
      TPencere* sonraki = *it;
      gEtkinler.erase(std::next(it).base());
      Etkinlestir(sonraki);
      return;
    }
}

void OdakVer(TPencere* p) {
  if (p == gOdak) return;
  TPencere* eski = gOdak;
  gOdak = p;
  uintptr_t kimlik = p ? p->Kimlik : 0;
  if (eski) {
    TOlay o{TOlayTuru::OdakKaybetti};
    o.Diger = p ? p->Durum.Kontrol : nullptr;
    Olay(eski, o);
  }
  if (p && gOdak == p && Yasiyor(kimlik)) {
    TOlay o{TOlayTuru::OdakAldi};
    Olay(p, o);
  }
}

// The topmost visible window at the screen point.
TPencere* PenceredeNokta(TPoint s) {
  TPencere* kok = nullptr;
  for (auto it = gEtkinler.rbegin(); it != gEtkinler.rend() && !kok; ++it)
    if (Gorunur(*it) && (*it)->Durum.Konum.Icerir(s.X, s.Y)) kok = *it;
  if (!kok)
    for (auto& [k, p] : gPencereler)
      if (!p->Ebeveyn && p->Durum.Tur != TPencereTuru::Ipucu && Gorunur(p.get()) &&
          p->Durum.Konum.Icerir(s.X, s.Y))
        kok = p.get();
  if (!kok) return nullptr;
  TPencere* bulunan = kok;
  for (bool indi = true; indi;) {
    indi = false;
    TPencere* ust = nullptr;
    for (auto& [k, p] : gPencereler) {
      if (p->Ebeveyn != bulunan || !p->Durum.Gorunur) continue;
      TPoint o = IstemciKonumu(p.get());
      TRect r{o.X, o.Y, o.X + p->Durum.Konum.Width(), o.Y + p->Durum.Konum.Height()};
      if (r.Icerir(s.X, s.Y) && (!ust || p->Durum.Sira > ust->Durum.Sira)) ust = p.get();
    }
    if (ust) bulunan = ust, indi = true;
  }
  // The frame of a form is not its client area.
  TPoint o = IstemciKonumu(bulunan);
  TRect i = IstemciAlani(bulunan);
  if (!TRect{o.X, o.Y, o.X + i.Width(), o.Y + i.Height()}.Icerir(s.X, s.Y)) return nullptr;
  return bulunan;
}

TPoint EkranNoktasi(TControl* k, int X, int Y) { return k->ClientToScreen({X, Y}); }

// A mouse event for the window at the screen point, in its client pixels.
TOlay FareOlayiYap(TPencere* p, TOlayTuru ATur, TPoint s, TShiftState S) {
  TOlay o{ATur};
  TPoint i = IstemciKonumu(p);
  o.X = s.X - i.X;
  o.Y = s.Y - i.Y;
  o.Shift = S | gDugmeler;
  return o;
}

void FareOlayi(TPencere* p, TOlayTuru ATur, TPoint s, TMouseButton B, TShiftState S) {
  TOlay o = FareOlayiYap(p, ATur, s, S);
  o.Dugme = B;
  Olay(p, o);
}

// The mouse is at s now: the window it left hears of it.
void Ustunde(TPencere* p) {
  if (p == gUstunde) return;
  TPencere* eski = gUstunde;
  gUstunde = p;
  if (eski) {
    TOlay o{TOlayTuru::FareAyrildi};
    Olay(eski, o);
  }
}

TShiftState DugmeBiti(TMouseButton B) {
  return B == TMouseButton::mbLeft ? ssLeft : B == TMouseButton::mbRight ? ssRight : ssMiddle;
}

// The button's virtual-key code, as its message carries it to the hook.
uint16_t DugmeKodu(TMouseButton B) { return B == TMouseButton::mbLeft ? 1 : B == TMouseButton::mbRight ? 2 : 4; }

// The application's hook sees the message first and may swallow it.
bool KancaYuttu(TPencere* p, TMesajTuru ATur, uint16_t ATus) {
  TMesaj m;
  m.Tur = ATur;
  m.Tus = ATus;
  m.Pencere = p->Kimlik;
  m.KokPencere = Kok(p)->Kimlik;
  return Application().MesajKancasi(m);
}

}  // namespace

namespace yerel {

TPencere* PencereOlustur(TWinControl* AKontrol, TPencereTuru ATur, TPencere* AEbeveyn) {
  auto sahip = std::make_unique<TPencere>();
  TPencere* p = sahip.get();
  p->Kimlik = gSonKimlik += 4;
  p->Ebeveyn = AEbeveyn;
  p->Durum.Kontrol = AKontrol;
  p->Durum.Ebeveyn = AEbeveyn ? AEbeveyn->Kimlik : 0;
  p->Durum.Konum = AKontrol->BoundsRect();
  p->Durum.Gorunur = AKontrol->Visible();
  p->Durum.Baslik = AKontrol->Caption();
  p->Durum.Tur = ATur;
  p->Etkin = AKontrol->Enabled();
  if (auto* f = dynamic_cast<TForm*>(AKontrol)) {
    p->Kenarlik = f->BorderStyle();
    // A state chosen before the window existed holds from its first showing on.
    p->NormalKonum = p->Durum.Konum;
    p->FormDurumu = f->WindowState();
    if (p->FormDurumu == TWindowState::wsMaximized) p->Durum.Konum = gCalismaAlani;
  }
  p->Durum.Sira = ++gSonSira;
  gPencereler[p->Kimlik] = std::move(sahip);
  BoyutBildir(p);
  if (FormMu(p) && p->Durum.Gorunur) Etkinlestir(p);
  return p;
}

void PencereYoket(TPencere* APencere) {
  for (auto& [k, p] : gPencereler)
    if (p->Ebeveyn == APencere) p->Ebeveyn = nullptr;  // the toolkit destroys children first
  if (gYakalayan == APencere) gYakalayan = nullptr, gDugmeler = 0;
  if (gUstunde == APencere) gUstunde = nullptr;
  if (gSonBasis.Pencere == APencere) gSonBasis.Pencere = nullptr;
  if (gOdak == APencere) gOdak = nullptr;
  APencere->Durum.Kontrol = nullptr;  // what follows no longer reaches the control
  if (FormMu(APencere)) SonrakiniEtkinlestir(APencere);
  gPencereler.erase(APencere->Kimlik);
}

void PencereKonum(TPencere* APencere, const TRect& R) {
  if (APencere->Durum.Konum == R) return;
  APencere->Durum.Konum = R;
  BoyutBildir(APencere);
}

void PencereGorunur(TPencere* APencere, bool AGorunur) {
  if (APencere->Durum.Gorunur == AGorunur) return;
  APencere->Durum.Gorunur = AGorunur;
  if (AGorunur) APencere->Gecersiz = true;
  if (!FormMu(APencere)) {
    if (!AGorunur && gOdak && !Gorunur(gOdak)) gOdak = nullptr;
    return;
  }
  if (AGorunur)
    Etkinlestir(APencere);
  else
    SonrakiniEtkinlestir(APencere);
}

void PencereBaslik(TPencere* APencere, std::u16string_view ABaslik) {
  if (APencere->Durum.Baslik == ABaslik) return;
  APencere->Durum.Baslik = std::u16string(ABaslik);
  if (APencere->Durum.Tur != TPencereTuru::Duzenle) return;
  // As the system's edit: the caret to the start, and the change reported.
  APencere->SecimBas = APencere->SecimUzunluk = 0;
  TOlay d{TOlayTuru::Degisti};
  d.Metin = APencere->Durum.Baslik;
  Olay(APencere, d);
}

TRect CerceveKalinligi(TFormBorderStyle AStil) {
  switch (AStil) {
    case TFormBorderStyle::bsSizeable:
      return {bellek::kCerceveKenar, bellek::kCerceveUst, bellek::kCerceveKenar, bellek::kCerceveKenar};
    case TFormBorderStyle::bsDialog:
      return {3, 26, 3, 3};
    case TFormBorderStyle::bsNone:
      break;
  }
  return {};
}

void FormStili(TPencere* APencere, TFormBorderStyle AStil, bool) {
  APencere->Kenarlik = AStil;
  BoyutBildir(APencere);
}

void FormDurumu(TPencere* APencere, TWindowState ADurum) {
  TPencere* p = APencere;
  if (ADurum == p->FormDurumu) return;
  if (p->FormDurumu == TWindowState::wsNormal) p->NormalKonum = p->Durum.Konum;
  p->FormDurumu = ADurum;
  // Maximised, the window covers the work area; minimised, it keeps its place but shows nowhere.
  if (ADurum == TWindowState::wsMaximized) p->Durum.Konum = gCalismaAlani;
  if (ADurum == TWindowState::wsNormal) p->Durum.Konum = p->NormalKonum;
  uintptr_t kimlik = p->Kimlik;
  BoyutBildir(p);
  if (Yasiyor(kimlik) && ADurum == TWindowState::wsMinimized) SonrakiniEtkinlestir(p);
}

bool ModalAdim(TForm* AForm) {
  Application().ProcessMessages();
  if (AForm->ModalResult() != mrNone) return true;
  // The user acts; nobody to act, or acting for too long, ends the dialog.
  if (!gModalEli || ++gModalAdimlari > 100000) return false;
  auto el = gModalEli;
  Korumali([&] { el(*AForm); });
  return true;
}

void DuzenleSecimAta(TPencere* APencere, int ABas, int AUzunluk) {
  int n = int(APencere->Durum.Baslik.size());
  APencere->SecimBas = std::clamp(ABas, 0, n);
  APencere->SecimUzunluk = std::clamp(AUzunluk, 0, n - APencere->SecimBas);
}

void DuzenleSecim(TPencere* APencere, int& ABas, int& AUzunluk) {
  ABas = APencere->SecimBas;
  AUzunluk = APencere->SecimUzunluk;
}

void PencereYaziTipi(TPencere* APencere, const TFont& AFont) { APencere->Durum.YaziTipi = AFont; }

TMenuItem* MenuAc(TPopupMenu* AMenu, int X, int Y) {
  bellek::TAcilanMenu a{AMenu, {X, Y}, bellek::MenuSatirlari(AMenu->Items())};
  gMenuler.push_back(a);
  if (!gMenuSecici) return nullptr;  // nobody picks: the user pressed Escape
  TMenuItem* secilen = gMenuSecici(a);
  // Only what the user could click: a shown, enabled entry of this menu with no submenu.
  for (TMenuItem* o = secilen; o; o = o->Parent()) {
    if (o == AMenu->Items()) return secilen && secilen->Enabled && !secilen->Count() ? secilen : nullptr;
    if (!o->Visible || !o->Enabled || o->AyiriciMi()) return nullptr;
  }
  return nullptr;
}
void PencereOneGetir(TPencere* APencere) { APencere->Durum.Sira = ++gSonSira; }
uintptr_t PencereKimligi(TPencere* APencere) { return APencere->Kimlik; }

void PencereGecersiz(TPencere* APencere, const TRect&) { APencere->Gecersiz = true; }

void PencereGuncelle(TPencere* APencere) {
  if (!APencere->Gecersiz || !Gorunur(APencere)) return;
  TKayitTuvali t;
  APencere->Gecersiz = false;
  TOlay o{TOlayTuru::Boya};
  o.Tuval = &t;
  Olay(APencere, o);
}

void PencereOdakla(TPencere* APencere) {
  if (!Gorunur(APencere) || !GirdiAlir(APencere)) return;
  TPencere* kok = Kok(APencere);
  if (gEtkinler.empty() || gEtkinler.back() != kok) {
    gOdak = nullptr;
    Etkinlestir(kok);
  }
  OdakVer(APencere);
}

void PencereEtkin(TPencere* APencere, bool AEtkin) {
  APencere->Etkin = AEtkin;
  if (!AEtkin && gOdak && !GirdiAlir(gOdak)) OdakVer(nullptr);
}

TPoint PencereIstemciKonumu(TPencere* APencere) { return IstemciKonumu(APencere); }

std::unique_ptr<TCanvas> OlcuTuvali() { return std::make_unique<TKayitTuvali>(); }

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs) {
  auto z = std::make_unique<TZamanlayici>(TZamanlayici{gSonKimlik += 4, AZamanlayici, AMs, gSaat + AMs});
  TZamanlayici* r = z.get();
  gZamanlayicilar[r->Kimlik] = std::move(z);
  return r;
}

void ZamanlayiciKaldir(TZamanlayici* AZamanlayici) { gZamanlayicilar.erase(AZamanlayici->Kimlik); }

}  // namespace yerel

namespace bellek {

std::optional<TPencereDurumu> Pencere(uintptr_t AKimlik) {
  auto it = gPencereler.find(AKimlik);
  if (it == gPencereler.end()) return std::nullopt;
  return it->second->Durum;
}

size_t PencereSayisi() { return gPencereler.size(); }

uintptr_t EnUstCocuk(uintptr_t AEbeveyn) {
  const yerel::TPencere* ust = nullptr;
  for (const auto& [k, p] : gPencereler)
    if (p->Durum.Ebeveyn == AEbeveyn && (!ust || p->Durum.Sira > ust->Durum.Sira)) ust = p.get();
  return ust ? ust->Kimlik : 0;
}

std::vector<std::string> MenuSatirlari(const TMenuItem* AKok) {
  std::vector<std::string> satirlar;
  std::function<void(const TMenuItem*, const std::string&)> gez = [&](const TMenuItem* u,
                                                                      const std::string& girinti) {
    for (int i = 0; i < u->Count(); ++i) {
      const TMenuItem* o = u->Items(i);
      if (!o->Visible) continue;
      std::string s = girinti + (o->Checked ? "[x] " : "") + Utf8e(o->Caption);
      if (o->ShortCut) s += "\t" + Utf8e(KisayolYazisi(o->ShortCut));
      if (!o->Enabled) s += " (disabled)";
      satirlar.push_back(s);
      gez(o, girinti + "  ");
    }
  };
  gez(AKok, "");
  return satirlar;
}

void MenuSecici(std::function<TMenuItem*(const TAcilanMenu&)> ASecici) { gMenuSecici = std::move(ASecici); }
const std::vector<TAcilanMenu>& AcilanMenuler() { return gMenuler; }
void AcilanMenuleriUnut() { gMenuler.clear(); }

void KapatmaKutusu(TForm* AForm) {
  Application().Queue([AForm] { AForm->Close(); });
}

void FareGezdir(TControl* AKontrol, int X, int Y, TShiftState AShift) {
  TPoint s = EkranNoktasi(AKontrol, X, Y);
  gFare = s;
  if (gYakalayan) {
    FareOlayi(gYakalayan, TOlayTuru::FareHareket, s, TMouseButton::mbLeft, AShift);
    return;
  }
  TPencere* p = PenceredeNokta(s);
  Ustunde(p);
  if (p && gUstunde == p) FareOlayi(p, TOlayTuru::FareHareket, s, TMouseButton::mbLeft, AShift);
}

void FareBas(TControl* AKontrol, int X, int Y, TMouseButton AButon, TShiftState AShift) {
  TPoint s = EkranNoktasi(AKontrol, X, Y);
  FareGezdir(AKontrol, X, Y, AShift);
  TPencere* p = gYakalayan ? gYakalayan : PenceredeNokta(s);
  if (!p || !GirdiAlir(p)) return;
  if (KancaYuttu(p, TMesajTuru::FareBas, DugmeKodu(AButon))) return;
  p = gYakalayan ? gYakalayan : PenceredeNokta(s);  // the hook may have closed the window
  if (!p || !GirdiAlir(p)) return;
  uintptr_t kimlik = p->Kimlik;
  // A click on an inactive form activates it first.
  TPencere* kok = Kok(p);
  if (gEtkinler.empty() || gEtkinler.back() != kok) Etkinlestir(kok);
  if (!Yasiyor(kimlik)) return;
  bool cift = gSonBasis.Pencere == p && gSonBasis.Dugme == AButon && gSaat - gSonBasis.Zaman <= 500 &&
              std::abs(gSonBasis.Nokta.X - s.X) <= 2 && std::abs(gSonBasis.Nokta.Y - s.Y) <= 2;
  // A third click starts over: it is the first of a new pair.
  gSonBasis = cift ? TSonBasis{} : TSonBasis{p, AButon, s, gSaat};
  gYakalayan = p;
  gDugmeler |= DugmeBiti(AButon);
  if (cift) {
    FareOlayi(p, TOlayTuru::CiftTik, s, AButon, AShift);
    if (!Yasiyor(kimlik)) return;
    AShift |= ssDouble;
  } else if (p->Durum.Tur == TPencereTuru::Duzenle && AButon == TMouseButton::mbLeft) {
    // As the system's edit, before its control hears of the press: the caret goes
    // where it is pressed (here: after the text) and nothing stays chosen.
    p->SecimBas = int(p->Durum.Baslik.size());
    p->SecimUzunluk = 0;
  }
  FareOlayi(p, TOlayTuru::FareBas, s, AButon, AShift);
}

namespace {
void BirakEkranda(TPoint s, TMouseButton AButon, TShiftState AShift) {
  gFare = s;
  TPencere* p = gYakalayan ? gYakalayan : PenceredeNokta(s);
  gDugmeler &= TShiftState(~DugmeBiti(AButon));
  if (!gDugmeler) gYakalayan = nullptr;
  if (p && GirdiAlir(p)) {
    const uintptr_t kimlik = p->Kimlik;
    if (!KancaYuttu(p, TMesajTuru::FareBirak, DugmeKodu(AButon)) && Yasiyor(kimlik))
      FareOlayi(p, TOlayTuru::FareBirak, s, AButon, AShift);
  }
  if (gYakalayan) return;
  // The window under the mouse hears of it at once, as after the platform's own
  // move once the capture ends.
  TPencere* alti = PenceredeNokta(s);
  bool yeni = alti != gUstunde;
  Ustunde(alti);
  if (yeni && alti && GirdiAlir(alti)) FareOlayi(alti, TOlayTuru::FareHareket, s, TMouseButton::mbLeft, 0);
}
}  // namespace

void FareBirak(TControl* AKontrol, int X, int Y, TMouseButton AButon, TShiftState AShift) {
  BirakEkranda(EkranNoktasi(AKontrol, X, Y), AButon, AShift);
}

void Tikla(TControl* AKontrol, int X, int Y, TMouseButton AButon, TShiftState AShift) {
  // The down's handler may free the control: the button still comes up at the same place.
  TPoint s = EkranNoktasi(AKontrol, X, Y);
  FareBas(AKontrol, X, Y, AButon, AShift);
  BirakEkranda(s, AButon, AShift);
}

void CiftTikla(TControl* AKontrol, int X, int Y) {
  auto canli = AKontrol->Canlilik();
  Tikla(AKontrol, X, Y);
  if (!canli.expired()) Tikla(AKontrol, X, Y);
}

bool Teker(TControl* AKontrol, int X, int Y, int ADelta, TShiftState AShift) {
  TPoint s = EkranNoktasi(AKontrol, X, Y);
  FareGezdir(AKontrol, X, Y, AShift);
  // The wheel goes to the window under the mouse, as Windows 10 sends it.
  TPencere* p = PenceredeNokta(s);
  if (!p || !GirdiAlir(p)) return false;
  if (KancaYuttu(p, TMesajTuru::Teker, 0)) return true;
  p = PenceredeNokta(s);
  if (!p || !GirdiAlir(p)) return false;
  TOlay o = FareOlayiYap(p, TOlayTuru::Teker, s, AShift);
  o.Teker = ADelta;
  Olay(p, o);
  return o.Islendi;
}

void FareDisari() {
  gFare = {-100000, -100000};
  if (!gYakalayan) Ustunde(nullptr);
}

namespace {
// Keys go to the focused window, or to the active form when nothing has the focus.
TPencere* TusHedefi() {
  if (gOdak) return gOdak;
  return gEtkinler.empty() ? nullptr : gEtkinler.back();
}


bool TusOlayi(TOlayTuru ATur, uint16_t ATus, TShiftState AShift, bool* AKancaYuttu = nullptr) {
  TPencere* p = TusHedefi();
  if (!p || !GirdiAlir(p)) return false;
  bool alt = (AShift & ssAlt) != 0;
  TMesajTuru mt = ATur == TOlayTuru::TusBas ? (alt ? TMesajTuru::SistemTusBas : TMesajTuru::TusBas)
                                            : (alt ? TMesajTuru::SistemTusBirak : TMesajTuru::TusBirak);
  gBasiliShift = AShift;
  struct TBitir {
    ~TBitir() { gBasiliShift = 0; }
  } bitir;
  if (KancaYuttu(p, mt, ATus)) {
    if (AKancaYuttu) *AKancaYuttu = true;
    return true;
  }
  p = TusHedefi();  // the hook may have moved the focus or closed the window
  if (!p || !GirdiAlir(p)) return false;
  uintptr_t kimlik = p->Kimlik;
  TOlay o{ATur};
  o.Tus = ATus;
  o.Shift = AShift;
  Olay(p, o);
  if (!o.Islendi && Yasiyor(kimlik) && p->Durum.Tur == TPencereTuru::Duzenle) DuzenleIsle(p, o);
  // Alt+F4 that nobody took becomes the system's close command for the form.
  if (!o.Islendi && alt && ATus == 0x73 && ATur == TOlayTuru::TusBas && Yasiyor(kimlik)) {
    if (auto* f = dynamic_cast<TForm*>(Kok(p)->Durum.Kontrol); f && !f->SistemKapatmasiYok) {
      Application().Queue([f] { f->Close(); });
      return true;
    }
  }
  return o.Islendi;
}
}  // namespace

namespace {
void KarakterGonder(char16_t c, TShiftState AShift) {
  TPencere* p = TusHedefi();
  if (!p || !GirdiAlir(p)) return;
  if (KancaYuttu(p, TMesajTuru::Karakter, c)) return;
  p = TusHedefi();
  if (!p || !GirdiAlir(p)) return;
  uintptr_t kimlik = p->Kimlik;
  TOlay o{TOlayTuru::Karakter};
  o.Karakter = c;
  o.Shift = AShift;
  Olay(p, o);
  if (!o.Islendi && Yasiyor(kimlik) && p->Durum.Tur == TPencereTuru::Duzenle) DuzenleIsle(p, o);
}

// The character the platform makes from a key down before dispatching it; 0 for none.
char16_t Karakteri(uint16_t ATus, TShiftState AShift) {
  if (AShift & ssAlt) return 0;
  if (ATus >= 'A' && ATus <= 'Z') {
    if (AShift & ssCtrl) return char16_t(ATus - 'A' + 1);
    return (AShift & ssShift) ? char16_t(ATus) : char16_t(ATus - 'A' + 'a');
  }
  if (ATus >= '0' && ATus <= '9' && !(AShift & ssCtrl)) return char16_t(ATus);
  switch (ATus) {
    case vkBack:
      return 8;
    case vkTab:
      return 9;
    case vkReturn:
      return 13;
    case vkEscape:
      return 27;
    case vkSpace:
      return u' ';
    default:
      return 0;
  }
}
}  // namespace

bool TusBas(uint16_t ATus, TShiftState AShift) {
  if (std::find(gBasili.begin(), gBasili.end(), ATus) == gBasili.end()) gBasili.push_back(ATus);
  bool kancaYuttu = false;
  bool yutuldu = TusOlayi(TOlayTuru::TusBas, ATus, AShift, &kancaYuttu);
  // The character the key makes follows it, unless the key was swallowed: by the
  // hook before its translation, or by a handler (the Win32 backend then takes
  // the character back out of the queue, so that a handled Enter does not
  // reach an edit, which beeps at it).
  if (char16_t c = kancaYuttu || yutuldu ? 0 : Karakteri(ATus, AShift)) KarakterGonder(c, AShift);
  return yutuldu;
}
bool TusBirak(uint16_t ATus, TShiftState AShift) {
  std::erase(gBasili, ATus);
  return TusOlayi(TOlayTuru::TusBirak, ATus, AShift);
}
bool Tus(uint16_t ATus, TShiftState AShift) {
  bool yutuldu = TusBas(ATus, AShift);
  TusBirak(ATus, AShift);
  return yutuldu;
}

void Yaz(std::u16string_view AMetin) {
  for (char16_t c : AMetin) KarakterGonder(c, 0);
}

void BoyutAta(TForm* AForm, int AGenislik, int AYukseklik) {
  auto it = gPencereler.find(AForm->Handle());
  if (it == gPencereler.end()) return;
  TRect& k = it->second->Durum.Konum;
  k.Right = k.Left + std::max(0, AGenislik);
  k.Bottom = k.Top + std::max(0, AYukseklik);
  BoyutBildir(it->second.get());
}

void CalismaAlaniAta(const TRect& R) { gCalismaAlani = R; }
void EkranOlcegiAta(double AOlcek) {
  gEkranOlcegi = AOlcek;
  GorunumDegisti();
}
void ModalEli(std::function<void(TForm&)> AEl) {
  gModalEli = std::move(AEl);
  gModalAdimlari = 0;
}
void KucukDurum(TForm* AForm) {
  if (AForm->HandleAllocated())
    yerel::FormDurumu(gPencereler[AForm->Handle()].get(), TWindowState::wsMinimized);
}

TWinControl* OdakPencere() { return gOdak ? gOdak->Durum.Kontrol : nullptr; }
TForm* AktifForm() {
  return gEtkinler.empty() ? nullptr : dynamic_cast<TForm*>(gEtkinler.back()->Durum.Kontrol);
}
TWinControl* Yakalayan() { return gYakalayan ? gYakalayan->Durum.Kontrol : nullptr; }

TCursor Imlec() {
  TPencere* p = gYakalayan ? gYakalayan : PenceredeNokta(gFare);
  if (!p || !p->Durum.Kontrol) return TCursor::crDefault;
  TWinControl* w = p->Durum.Kontrol;
  TPoint i = w->ScreenToClient(gFare);
  TControl* k = w->GrafikKontrolBul(i.X, i.Y);
  TCursor c = k && k->Cursor != TCursor::crDefault ? k->Cursor : w->Cursor;
  return c == TCursor::crDefault ? TCursor::crArrow : c;
}

std::vector<std::string> Boya(TWinControl* AKontrol) {
  TKayitTuvali t;
  auto it = gPencereler.find(AKontrol->Handle());
  if (it == gPencereler.end()) return {};
  it->second->Gecersiz = false;
  TOlay o{TOlayTuru::Boya};
  o.Tuval = &t;
  Olay(it->second.get(), o);
  return t.Satirlar;
}

bool BoyamaBekliyor(TWinControl* AKontrol) {
  if (!AKontrol->HandleAllocated()) return false;
  auto it = gPencereler.find(AKontrol->Handle());
  return it != gPencereler.end() && it->second->Gecersiz;
}

void SaatIlerlet(uint32_t AMs) {
  uint64_t hedef = gSaat + AMs;
  for (;;) {
    // The earliest timer due by the target; ties go in the order they were made.
    yerel::TZamanlayici* ilk = nullptr;
    for (auto& [k, z] : gZamanlayicilar)
      if (z->Sonraki <= hedef && (!ilk || z->Sonraki < ilk->Sonraki)) ilk = z.get();
    if (!ilk) break;
    gSaat = ilk->Sonraki;
    ilk->Sonraki += ilk->Aralik;
    // The handler may free the timer, or others; nothing of it is touched afterwards.
    ilk->Sahip->Tetikle();
  }
  gSaat = hedef;
}

size_t CalisanZamanlayiciSayisi() { return gZamanlayicilar.size(); }

}  // namespace bellek

void TApplication::Kur() {}

// No process end here to leave the windows to: tests run many programs in one
// process and look at what each left.
void TApplication::CikistaBirak() { FormlariYoket(); }

// The forms stay whole for the teardown the tests' leak checker follows.
void TApplication::PencereleriKaldir() {
  for (auto& f : FFormlar) f->Hide();
}

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Uyandir() {
  TUyanis& u = Uyanis();
  {
    std::lock_guard<std::mutex> k(u.Kilit);
    ++u.Sayac;
  }
  u.Uyan.notify_all();
}

void TApplication::ProcessMessages() {
  KuyruguIsle();
  // As on the platform, paints come once nothing else waits.
  std::vector<uintptr_t> bekleyen;
  for (auto& [k, p] : gPencereler)
    if (p->Gecersiz && Gorunur(p.get())) bekleyen.push_back(k);
  for (uintptr_t k : bekleyen)
    if (auto it = gPencereler.find(k); it != gPencereler.end()) yerel::PencereGuncelle(it->second.get());
}

void TApplication::Terminate() {
  FTerminated = true;
  Uyandir();
}

void TApplication::Run() {
  if (TForm* f = MainForm()) f->Show();
  uint64_t gorulen = 0;
  while (!FTerminated) {
    KuyruguIsle();
    if (FTerminated) break;
    TUyanis& u = Uyanis();
    std::unique_lock<std::mutex> k(u.Kilit);
    u.Uyan.wait(k, [&] { return u.Sayac != gorulen; });
    gorulen = u.Sayac;
  }
}

}  // namespace zemin

namespace zemin {

TRect CalismaAlani() { return gCalismaAlani; }
double EkranOlcegi(TWinControl&) { return gEkranOlcegi; }
std::u16string PanoMetni() { return gPano; }
bool PanoMetniAta(const std::u16string& AMetin) {
  gPano = AMetin;
  return true;
}
bool TusBasiliMi(uint16_t ATus) {
  if (std::find(gBasili.begin(), gBasili.end(), ATus) != gBasili.end()) return true;
  if (ATus == 1 || ATus == 2 || ATus == 4)
    return (gDugmeler & DugmeBiti(ATus == 1 ? TMouseButton::mbLeft : ATus == 2 ? TMouseButton::mbRight
                                                                               : TMouseButton::mbMiddle)) != 0;
  return (ATus == vkShift && (gBasiliShift & ssShift)) || (ATus == vkControl && (gBasiliShift & ssCtrl)) ||
         (ATus == vkMenu && (gBasiliShift & ssAlt));
}

}  // namespace zemin
