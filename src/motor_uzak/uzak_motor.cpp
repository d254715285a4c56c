#include "motor_uzak/uzak_motor.h"

#include <algorithm>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

using zemin::Utf8den;
using zemin::Utf8e;

namespace {
uint64_t gSonKimlik = 0;

TUzakTarayici& T() { return TUzakTarayici::Al(); }

// The protocol reports no title changes of its own (the target's title is its
// address until something else asks): a script in every new document of the main
// frame watches the title and hands each new one to a binding (also when the
// page comes back from the back-forward cache as it was left).
constexpr char BaslikBaglantisi[] = "ormalinBaslik";
constexpr char BaslikBetigi[] =
    "(()=>{if(window.top!==window||window.__ormalinBaslikVar)return;window.__ormalinBaslikVar=1;let t=null;"
    "const s=()=>{const y=document.title;if(y!==t){t=y;ormalinBaslik(y)}};"
    "new MutationObserver(s).observe(document,{subtree:true,childList:true,characterData:true});"
    "addEventListener('pageshow',e=>{if(e.persisted){t=null;s()}});s()})()";  // back from the page cache

// What keeps a page from sleeping, asked of the page itself. A leave-page handler
// may be the property or a listener: a script in every new document counts the
// listeners, since a page cannot list them afterwards.
constexpr char AyrilmaBetigi[] =
    "(()=>{if(window.__ormalinAyrilma!==undefined)return;window.__ormalinAyrilma=0;"
    "const P=EventTarget.prototype,e=P.addEventListener,r=P.removeEventListener;"
    "P.addEventListener=function(t,...a){if(this===window&&t==='beforeunload')window.__ormalinAyrilma++;"
    "return e.call(this,t,...a)};"
    "P.removeEventListener=function(t,...a){if(this===window&&t==='beforeunload'&&window.__ormalinAyrilma>0)"
    "window.__ormalinAyrilma--;return r.call(this,t,...a)}})()";
constexpr char UyanikSorusu[] =
    "(()=>[!!window.onbeforeunload||window.__ormalinAyrilma>0,"
    "[...document.querySelectorAll('audio,video')].some(m=>!m.paused&&!m.muted&&m.volume>0)])()";

const char* DugmeAdi(TFareDugme d) {
  switch (d) {
    case TFareDugme::Sol:
      return "left";
    case TFareDugme::Orta:
      return "middle";
    case TFareDugme::Sag:
      return "right";
    default:
      return "none";
  }
}

// The DOM key names of the keys that type nothing, by Windows virtual-key code.
const char* TusAdi(uint32_t AVk) {
  switch (AVk) {
    case 0x08:
      return "Backspace";
    case 0x09:
      return "Tab";
    case 0x0D:
      return "Enter";
    case 0x1B:
      return "Escape";
    case 0x21:
      return "PageUp";
    case 0x22:
      return "PageDown";
    case 0x23:
      return "End";
    case 0x24:
      return "Home";
    case 0x25:
      return "ArrowLeft";
    case 0x26:
      return "ArrowUp";
    case 0x27:
      return "ArrowRight";
    case 0x28:
      return "ArrowDown";
    case 0x2E:
      return "Delete";
    case 0x10:
      return "Shift";
    case 0x11:
      return "Control";
    case 0x12:
      return "Alt";
    default:
      return nullptr;
  }
}
}  // namespace

// --- TUzakSayfa -------------------------------------------------------------------------

TUzakSayfa::TUzakSayfa(TUzakMotor* AMotor) : zemin::TPanel(nullptr), FMotor(AMotor) {
  BevelOuter = zemin::TPanelBevel::bvNone;
  TabStop = true;  // a click gives the page the keyboard
}

TUzakSayfa::~TUzakSayfa() {
  if (FMotor) FMotor->FSayfa = nullptr;
}

void TUzakSayfa::ResimAta(zemin::TResim AResim) {
  FResim = std::move(AResim);
  // On screen now: a paint left to the message loop comes after every other message.
  Repaint();
}

void TUzakSayfa::Resize() {
  zemin::TPanel::Resize();
  zemin::GorunumDegisti();
}

void TUzakSayfa::MesajAta(const std::u16string& AMesaj) {
  if (FMesaj == AMesaj) return;
  FMesaj = AMesaj;
  Invalidate();
}

bool TUzakSayfa::EkrandaMi() const {
  for (const zemin::TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible()) return false;
    if (dynamic_cast<const zemin::TForm*>(c)) return true;
  }
  return false;
}

void TUzakSayfa::Paint(zemin::TCanvas& C) {
  const zemin::TRect r = ClientRect();
  if (FMesaj.empty() && !FResim.Piksel.empty()) {
    C.PikselCiz(r, FResim.Piksel.data(), FResim.Genislik, FResim.Yukseklik);
    return;
  }
  C.Brush.Color = zemin::clWhite;
  C.Brush.Style = zemin::TBrushStyle::bsSolid;
  C.FillRect(r);
  if (FMesaj.empty()) return;
  C.Font.Color = zemin::Renk(0x404040);
  C.Font.Size = 12;
  const zemin::TSize boy = C.TextExtent(FMesaj);
  C.TextOut(std::max(8, (r.Width() - boy.cx) / 2), std::max(8, r.Height() / 3), FMesaj);
}

namespace {
uint32_t Degistiriciler(zemin::TShiftState s) {
  return (s & zemin::ssAlt ? UzakAlt : 0) | (s & zemin::ssCtrl ? UzakCtrl : 0) |
         (s & zemin::ssShift ? UzakShift : 0);
}
TFareDugme Dugme(zemin::TMouseButton b) {
  return b == zemin::TMouseButton::mbLeft    ? TFareDugme::Sol
         : b == zemin::TMouseButton::mbRight ? TFareDugme::Sag
                                             : TFareDugme::Orta;
}
}  // namespace

void TUzakSayfa::MouseDown(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) {
  zemin::TPanel::MouseDown(AButton, AShift, X, Y);
  if (FMotor)
    FMotor->Fare(TFareTuru::Basildi, X, Y, Dugme(AButton), AShift & zemin::ssDouble ? 2 : 1,
                 Degistiriciler(AShift));
}

void TUzakSayfa::MouseUp(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) {
  zemin::TPanel::MouseUp(AButton, AShift, X, Y);
  if (FMotor) FMotor->Fare(TFareTuru::Birakildi, X, Y, Dugme(AButton), 1, Degistiriciler(AShift));
}

void TUzakSayfa::MouseMove(zemin::TShiftState AShift, int X, int Y) {
  zemin::TPanel::MouseMove(AShift, X, Y);
  // A held button is named, so that the page sees a drag.
  const TFareDugme d = AShift & zemin::ssLeft     ? TFareDugme::Sol
                       : AShift & zemin::ssRight  ? TFareDugme::Sag
                       : AShift & zemin::ssMiddle ? TFareDugme::Orta
                                                  : TFareDugme::Yok;
  if (FMotor) FMotor->Fare(TFareTuru::Hareket, X, Y, d, 0, Degistiriciler(AShift));
}

bool TUzakSayfa::DoMouseWheel(zemin::TShiftState AShift, int ADelta, int X, int Y) {
  if (zemin::TPanel::DoMouseWheel(AShift, ADelta, X, Y)) return true;
  // A notch up (+120) scrolls the page up by about as many pixels.
  if (FMotor) FMotor->Teker(X, Y, 0, -ADelta, Degistiriciler(AShift));
  return FMotor != nullptr;
}

void TUzakSayfa::KeyDown(uint16_t& Key, zemin::TShiftState AShift) {
  zemin::TPanel::KeyDown(Key, AShift);
  if (Key && FMotor) FMotor->Tus(TTusTuru::Basildi, Key, 0, Degistiriciler(AShift));
}

void TUzakSayfa::KeyUp(uint16_t& Key, zemin::TShiftState AShift) {
  zemin::TPanel::KeyUp(Key, AShift);
  if (Key && FMotor) FMotor->Tus(TTusTuru::Birakildi, Key, 0, Degistiriciler(AShift));
}

void TUzakSayfa::KeyPress(char16_t& Key) {
  zemin::TPanel::KeyPress(Key);
  // Control characters other than Enter are the keys' business (Backspace, Tab, Escape).
  if (Key && FMotor && (Key >= 0x20 || Key == u'\r')) FMotor->Tus(TTusTuru::Karakter, 0, Key, 0);
}

// --- TUzakMotor: the interface ---------------------------------------------------------------

TUzakMotor::TUzakMotor() : FKimlik(++gSonKimlik) {}

TUzakMotor::~TUzakMotor() {
  if (!FYerlesti) return;  // never placed: nothing was made
  // After the module's end there is no browser any more to tell.
  if (TUzakTarayici* t = TUzakTarayici::Varsa()) {
    IndirmeleriBirak();
    t->Ayril(this);
    if (!FHedef.empty()) {
      t->Komut("Target.closeTarget", {{"targetId", FHedef}}, "", 0);
      t->CerezOku(FKab, true);  // a container's cookies, as its page leaves them
    }
  }
  if (TUzakSayfa* s = std::exchange(FSayfa, nullptr)) {
    s->FMotor = nullptr;
    delete s;
  }
}

std::u16string TUzakMotor::Ad() {
  if (!T().Surum().empty()) return u"Uzak (" + T().Surum() + u")";
  // Once started, the browser in use is the one its settings named then; before
  // that, the one the settings name now (each status text asks).
  const TUzakAyar& a = T().Durum() == TUzakTarayici::TDurum::Kapali ? UzakAyari() : T().Ayar();
  if (!a.Adres.empty()) return u"Uzak (" + a.Adres + u")";
  return u"Uzak (" + zemin::DosyaAdi(a.Program) + u")";
}

bool TUzakMotor::Kullanilabilir() {
  std::u16string not_;
  return UzakOlc(not_);
}

void TUzakMotor::Yerlestir(zemin::TWinControl* AEbeveyn) {
  if (FYerlesti) return;
  FYerlesti = true;
  FSayfa = new TUzakSayfa(this);
  FSayfa->SetAlign(zemin::TAlign::alClient);
  FSayfa->SetParent(AEbeveyn);
  T().Kaydol(this);
  // The browser starts now, while the window is still being built: the page is what
  // the user waits for. Everything else comes a step later: a new tab's engine may
  // first be told to take over a popup.
  if (T().Durum() == TUzakTarayici::TDurum::Kapali) T().Baslat();
  const uint64_t k = FKimlik;
  zemin::Application().Queue([k] {
    TUzakMotor* m = T().Motor(k);
    if (!m) return;
    m->FIlkAdim = true;
    if (m->FSayfa && m->FSayfa->EkrandaMi()) m->FKullanildi = true;
    switch (T().Durum()) {
      case TUzakTarayici::TDurum::Bagli:
        m->TarayiciHazir();
        break;
      case TUzakTarayici::TDurum::Basarisiz:
        m->TarayiciYok(T().Hata());
        break;
      default:
        T().Baslat();
        break;
    }
  });
}

void TUzakMotor::Git(const std::u16string& AAdres) {
  FAdres = AAdres;
  if (Hazir() || (FCoktu && !FOturum.empty()))
    Gez(AAdres);
  else
    FBekleyen = AAdres;
  Kullan();
}

void TUzakMotor::Geri() { GecmisGit(-1); }
void TUzakMotor::Ileri() { GecmisGit(+1); }

void TUzakMotor::Yenile() {
  // An error page is loaded anew by its address, so a second failure says why again.
  if ((FCoktu || FHataSayfasi) && !FOturum.empty()) {
    Gez(FAdres);
  } else if (Hazir()) {
    Komut("Page.reload");
  } else if (FYerlesti && (T().Durum() == TUzakTarayici::TDurum::Basarisiz ||
                           T().Durum() == TUzakTarayici::TDurum::Koptu)) {
    if (FBekleyen.empty()) FBekleyen = FAdres;
    T().Baslat();
  }
}

void TUzakMotor::Dur() {
  if (Hazir()) Komut("Page.stopLoading");
}

bool TUzakMotor::GeriGidebilir() { return FGecmisSira > 0; }
bool TUzakMotor::IleriGidebilir() { return FGecmisSira >= 0 && FGecmisSira + 1 < int(FGecmis.size()); }
std::u16string TUzakMotor::SuAnkiAdres() { return FAdres; }
std::u16string TUzakMotor::SuAnkiBaslik() { return FBaslik; }

void TUzakMotor::Yakinlastir(int32_t AYuzde) {
  FYakin = std::clamp(AYuzde, 25, 400);
  if (Hazir()) Goz();
}

int32_t TUzakMotor::YakinlastirmaYuzdesi() { return FYakin; }

void TUzakMotor::Yazdir() {
  if (!Hazir() || !YazdirmaSerbest()) return;
  std::u16string yol;
  if (IUzakYuz* yuz = UzakYuz()) {
    // The user says where; cancelling writes nothing.
    yol = yuz->PdfYeriSor(FBaslik);
    if (yol.empty() || !Hazir()) return;
    PdfYaz(yol, true);
    return;
  }
  // Nobody to ask: into the data folder, named by the time.
  zemin::TYerelZaman z = zemin::YerelZaman();
  auto iki = [](int n) { return (n < 10 ? u"0" : u"") + zemin::Sayi(n); };
  std::u16string klasor = VeriKlasoru();
  if (klasor.empty()) klasor = zemin::SonaAyiracEkle(zemin::OrtamDegiskeni(u"TEMP"));
  yol = klasor + u"sayfa-" + zemin::Sayi(z.Yil) + iki(z.Ay) + iki(z.Gun) + u"-" + iki(z.Saat) + iki(z.Dakika) +
        iki(z.Saniye) + u".pdf";
  PdfYaz(yol, false);
}

bool TUzakMotor::Bul(const std::u16string& AMetin) {
  // The protocol has no find of the browser's own; the page's find does the search.
  if (!Hazir()) return false;
  if (AMetin.empty()) {
    // The shell's find bar, over this tab's page.
    IUzakYuz* yuz = UzakYuz();
    if (!yuz || !FSayfa || !FSayfa->Parent()) return false;
    yuz->BulCubuguAc(*this, FSayfa->Parent());
    return true;
  }
  Komut("Runtime.evaluate", {{"expression", "window.find(" + TJson(Utf8e(AMetin)).dump() + ")"}});
  return true;
}

void TUzakMotor::OdakVer() {
  if (FSayfa && FSayfa->CanFocus()) FSayfa->SetFocus();
}

void TUzakMotor::DurumBildir(const std::u16string& AMetin) { FOlaylar.DurumBildir(AMetin); }
void TUzakMotor::AdresBildir(const std::u16string& AAdres) {
  FAdres = AAdres;
  FOlaylar.AdresBildir(AAdres);
}
void TUzakMotor::BaslikBildir(const std::u16string& ABaslik) {
  if (FBaslik == ABaslik) return;
  FBaslik = ABaslik;
  FOlaylar.BaslikBildir(ABaslik);
}
void TUzakMotor::YuklemeBildir(bool ABasladi) {
  if (FYukleniyor == ABasladi) return;
  FYukleniyor = ABasladi;
  FOlaylar.YuklemeBildir(ABasladi);
}

// --- Input ------------------------------------------------------------------------------

void TUzakMotor::Fare(TFareTuru ATur, int AX, int AY, TFareDugme ADugme, int ATiklama, uint32_t AMod) {
  if (!Hazir()) return;
  // In a kiosk a click is only a click: with a modifier or the middle button the
  // browser would open the link apart or download it, outside the page's own input.
  if (KioskMu()) {
    if (ADugme == TFareDugme::Orta) return;
    AMod = 0;
  }
  static constexpr const char* turler[] = {"mouseMoved", "mousePressed", "mouseReleased"};
  TJson p = {{"type", turler[int(ATur)]},
             {"x", AX / FCarpan},
             {"y", AY / FCarpan},
             {"button", DugmeAdi(ADugme)},
             {"modifiers", AMod}};
  if (ATur != TFareTuru::Hareket) {
    p["clickCount"] = std::max(1, ATiklama);
    // A press or a release goes now, after the newest move still waiting.
    if (!FBekleyenHareket.is_null())
      Komut("Input.dispatchMouseEvent", std::exchange(FBekleyenHareket, nullptr));
    Komut("Input.dispatchMouseEvent", std::move(p));
    return;
  }
  FBekleyenHareket = std::move(p);
  HareketGonder();
  ImlecSor(int(AX / FCarpan), int(AY / FCarpan));
}

void TUzakMotor::HareketGonder() {
  if (FHareketYolda || FBekleyenHareket.is_null()) return;
  FHareketYolda = true;
  Komut("Input.dispatchMouseEvent", std::exchange(FBekleyenHareket, nullptr),
        [this](const TJson&, const std::string&) {
          FHareketYolda = false;
          HareketGonder();
        });
}

void TUzakMotor::ImlecSor(int AX, int AY) {
  FImlecX = AX;
  FImlecY = AY;
  if (FImlecYolda) return;
  FImlecYolda = true;
  // The protocol reports no cursor: the page is asked what lies under the mouse.
  const std::string ifade =
      "(()=>{const e=document.elementFromPoint(" + std::to_string(AX) + "," + std::to_string(AY) +
      ");if(!e)return'|';let c=getComputedStyle(e).cursor;"
      "if(c==='auto')c=(e.isContentEditable||/^(TEXTAREA|INPUT)$/.test(e.tagName))?'text':'default';"
      "const a=e.closest('a[href]');return c+'|'+(a?a.href:'')})()";
  Komut("Runtime.evaluate", {{"expression", ifade}, {"returnByValue", true}},
        [this, AX, AY](const TJson& r, const std::string& hata) {
          FImlecYolda = false;
          if (hata.empty()) {
            const std::string v = r.value("result", TJson::object()).value("value", std::string("|"));
            const size_t i = v.find('|');
            const std::string imlec = v.substr(0, i);
            if (FSayfa)
              FSayfa->Cursor = imlec == "pointer" ? zemin::TCursor::crHandPoint
                               : imlec == "text"  ? zemin::TCursor::crIBeam
                                                  : zemin::TCursor::crDefault;
            const std::u16string bag = i == std::string::npos ? u"" : Utf8den(v.substr(i + 1));
            if (bag != FBag) DurumBildir(FBag = bag);
          }
          if (FImlecX != AX || FImlecY != AY) ImlecSor(FImlecX, FImlecY);
        });
}

void TUzakMotor::Teker(int AX, int AY, int ADx, int ADy, uint32_t AMod) {
  if (!Hazir()) return;
  // The browser's own zoom scrolls a notch the same distance on the screen, that is
  // fewer CSS pixels the larger they are drawn.
  const double yakin = FYakin / 100.0;
  Komut("Input.dispatchMouseEvent", {{"type", "mouseWheel"},
                                     {"x", AX / FCarpan},
                                     {"y", AY / FCarpan},
                                     {"deltaX", ADx / yakin},
                                     {"deltaY", ADy / yakin},
                                     {"modifiers", AMod}});
}

void TUzakMotor::Tus(TTusTuru ATur, uint32_t AVk, char16_t AKarakter, uint32_t AMod) {
  if (!Hazir()) return;
  // In a kiosk the engine's own shortcuts never reach it: the page gets the rest.
  if (KioskMu() && ATur != TTusTuru::Karakter && MotorKisayoluMu(AVk, AMod)) return;
  if (ATur == TTusTuru::Karakter) {
    const std::string t = Utf8e(std::u16string(1, AKarakter));
    Komut("Input.dispatchKeyEvent",
          {{"type", "char"}, {"text", t}, {"unmodifiedText", t}, {"modifiers", AMod}});
    return;
  }
  // As the browser hears keys on Windows: the key (rawKeyDown, keyUp) apart from
  // the character it types, which comes as its own char event.
  TJson p = {{"type", ATur == TTusTuru::Basildi ? "rawKeyDown" : "keyUp"},
             {"windowsVirtualKeyCode", AVk},
             {"nativeVirtualKeyCode", AVk},
             {"modifiers", AMod}};
  if (const char* ad = TusAdi(AVk)) p["key"] = ad;
  Komut("Input.dispatchKeyEvent", std::move(p));
}

// --- Target and session ---------------------------------------------------------------------

bool TUzakMotor::AyrilmaUyarisiVar() {
  UyanikSor();
  return FAyrilmaVar;
}

bool TUzakMotor::SesCaliyor() {
  UyanikSor();
  return FSesVar;
}

void TUzakMotor::UyanikSor() {
  // The answer comes later: a question asked at every step of the sleep clock
  // keeps it no older than a step.
  if (!Hazir() || FUyanikYolda) return;
  FUyanikYolda = true;
  Komut("Runtime.evaluate", {{"expression", UyanikSorusu}, {"returnByValue", true}},
        [this](const TJson& r, const std::string& hata) {
          FUyanikYolda = false;
          if (!hata.empty()) return;
          const TJson v = r.value("result", TJson::object()).value("value", TJson());
          if (!v.is_array() || v.size() != 2 || !v[0].is_boolean() || !v[1].is_boolean()) return;
          FAyrilmaVar = v[0].get<bool>();
          FSesVar = v[1].get<bool>();
        });
}

void TUzakMotor::Komut(const std::string& AYontem, TJson AParametre, TUzakTarayici::TYanit AYanit) {
  T().Komut(AYontem, std::move(AParametre), FOturum, FKimlik, std::move(AYanit));
}

void TUzakMotor::Kullan() {
  if (FKullanildi) return;
  FKullanildi = true;
  // Before the step after placing, a new tab may still be told to take over a popup.
  if (FIlkAdim && T().Durum() == TUzakTarayici::TDurum::Bagli) TarayiciHazir();
}

void TUzakMotor::TarayiciHazir() {
  if (FHedefIstendi || T().IlkSayfaAraniyor()) return;  // asked again once that is known
  if (FSayfa) FSayfa->MesajAta(u"");
  // A page costs the browser about 11 MiB: a tab never loaded nor shown (a restored
  // session's waiting tabs) gets none until it is.
  if (!FKullanildi && FDevral.empty()) return;
  FHedefIstendi = true;
  if (!FDevral.empty()) {
    Baglan(std::exchange(FDevral, std::string()));
    return;
  }
  HedefYarat();
}

void TUzakMotor::HedefYarat() {
  // The browser's first page, if it is this tab's: loaded already when it was opened
  // with the address the tab is waiting for.
  bool yuklu = false;
  if (std::string ilk = T().IlkSayfaAl(FKab, FBekleyen, yuklu); !ilk.empty()) {
    FIlkAcilan = yuklu ? FBekleyen : u"";
    Baglan(ilk);
    return;
  }
  if (!FKab.empty()) {
    const uint64_t sira = FKabSira;
    T().BaglamIste(FKab, FKimlik, [this, sira](const std::string& id, const std::string& hata) {
      if (sira != FKabSira) return;  // moved on meanwhile: the new store's page is on its way
      if (id.empty()) {
        FHedefIstendi = false;  // Yenile asks again
        DurumBildir(u"Ayri cerez alani acilamadi: " + Utf8den(hata));
        return;
      }
      HedefteYarat(id);
    });
    return;
  }
  HedefteYarat("");
}

void TUzakMotor::HedefteYarat(const std::string& ABaglam) {
  TJson p = {{"url", "about:blank"}};
  if (!ABaglam.empty()) p["browserContextId"] = ABaglam;
  const uint64_t sira = FKabSira;
  T().Komut("Target.createTarget", std::move(p), "", FKimlik,
            [this, sira](const TJson& r, const std::string& hata) {
              if (!hata.empty() || !r.contains("targetId")) {
                if (sira == FKabSira) DurumBildir(u"Uzak sayfa acilamadi: " + Utf8den(hata));
                return;
              }
              if (sira != FKabSira) {
                // Made in the store the tab has just left.
                T().Komut("Target.closeTarget", {{"targetId", r["targetId"]}}, "", 0);
                return;
              }
              Baglan(r["targetId"].get<std::string>());
            });
}

void TUzakMotor::KabAta(const std::u16string& AKab) {
  if (AKab == FKab) return;
  const std::u16string eski = std::exchange(FKab, AKab);
  ++FKabSira;
  if (!FHedefIstendi) return;  // no page yet: it is made in the new store when wanted
  // The page cannot change its context: a new one there loads the address anew.
  if (!FHedef.empty()) {
    T().Komut("Target.closeTarget", {{"targetId", FHedef}}, "", 0);
    T().CerezOku(eski, true);
  }
  FHedef.clear();
  FOturum.clear();
  FHedefIstendi = false;
  FYayin = false;
  FCoktu = false;
  FKuruluyor = false;
  FHataSayfasi = false;
  FIlkSayfaDurumu = TIlkSayfa::Yok;
  FIlkAcilan.clear();
  FAcilanHedefler.clear();
  FAcilanAdresler.clear();
  FGecmisAdimlari.clear();
  FGecmis.clear();
  FGecmisSira = -1;
  if (FBekleyen.empty()) FBekleyen = FAdres;
  YuklemeBildir(false);
  if (T().Durum() == TUzakTarayici::TDurum::Bagli) TarayiciHazir();
}

void TUzakMotor::Baglan(const std::string& AHedef) {
  FHedef = AHedef;
  const uint64_t sira = FKabSira;
  T().Komut("Target.attachToTarget", {{"targetId", AHedef}, {"flatten", true}}, "", FKimlik,
            [this, sira](const TJson& r, const std::string& hata) {
              if (sira != FKabSira) return;  // that page was closed for a move to another store
              if (!hata.empty() || !r.contains("sessionId")) {
                DurumBildir(u"Uzak sayfaya baglanilamadi: " + Utf8den(hata));
                return;
              }
              FOturum = r["sessionId"].get<std::string>();
              OturumKur();
            });
}

void TUzakMotor::OturumKur() {
  Komut("Page.enable");
  FYayinG = FYayinY = 0;
  FYayin = false;
  // The browser's first page, opened with the address the tab wants, needs no
  // navigation before its frames: the stream starts ahead of the rest of the set-up.
  FIlkSayfaDurumu = FIlkAcilan.empty() ? TIlkSayfa::Yok : TIlkSayfa::Soruluyor;
  if (FIlkSayfaDurumu != TIlkSayfa::Yok) EkranaBak();
  // Headless, no window has the focus; the page behaves as if it had it (caret, :focus).
  Komut("Emulation.setFocusEmulationEnabled", {{"enabled", true}});
  Komut("Runtime.enable");  // a binding reports only with the runtime domain on
  Komut("Runtime.addBinding", {{"name", BaslikBaglantisi}});
  Komut("Page.addScriptToEvaluateOnNewDocument", {{"source", AyrilmaBetigi}});
  SayfaYuzuKur();
  // The page script is set up on the renderer's side, while a navigation is the browser
  // process's: sent one after the other, a busy renderer may make the new document
  // before it has the script, and that document would then never report its title.
  // So the first load waits for the script's answer, and the tab counts as ready then.
  FKuruluyor = true;
  Komut("Page.addScriptToEvaluateOnNewDocument", {{"source", BaslikBetigi}},
        [this](const TJson&, const std::string&) {
          if (!FKuruluyor) return;
          if (FIlkSayfaDurumu == TIlkSayfa::Soruluyor) {
            FIlkSayfaDurumu = TIlkSayfa::KurulumBitti;  // the page's answer finishes the set-up
            return;
          }
          KurulumBitti();
        });
  Komut("Runtime.evaluate", {{"expression", BaslikBetigi}});  // the document there now (a taken-over popup)
  KioskOturumKur();
  if (FIlkSayfaDurumu == TIlkSayfa::Yok) return;
  // Its load began before anything of the set-up above was there (the sign-in
  // handling, the page scripts): it is kept only if it has loaded, else loaded again.
  Komut("Runtime.evaluate",
        {{"expression", "document.readyState==='complete'&&location.href!=='about:blank'?location.href:''"},
         {"returnByValue", true}},
        [this](const TJson& r, const std::string& hata) {
          if (FIlkSayfaDurumu == TIlkSayfa::Yok) return;  // its set-up was given up meanwhile
          const bool bitti = FIlkSayfaDurumu == TIlkSayfa::KurulumBitti;
          const std::string adres =
              hata.empty() ? r.value("result", TJson::object()).value("value", std::string()) : std::string();
          FIlkAdres = Utf8den(adres);
          FIlkSayfaDurumu = TIlkSayfa::Cevaplandi;
          if (bitti) KurulumBitti();
        });
}

void TUzakMotor::KurulumBitti() {
  FKuruluyor = false;
  const bool ilk = FIlkSayfaDurumu == TIlkSayfa::Cevaplandi;
  FIlkSayfaDurumu = TIlkSayfa::Yok;
  const std::u16string acilan = std::exchange(FIlkAcilan, std::u16string());
  Goz();
  if (ilk && !FIlkAdres.empty() && !FBekleyen.empty() && FBekleyen == acilan) {
    // Loaded as asked: what a navigation would have reported, without loading it again.
    FBekleyen.clear();
    AdresBildir(std::exchange(FIlkAdres, std::u16string()));
    GecmisAl();
    return;
  }
  FIlkAdres.clear();
  if (!FBekleyen.empty())
    Gez(std::exchange(FBekleyen, std::u16string()));
  else
    GecmisAl();
}

void TUzakMotor::TarayiciYok(const std::u16string& AMesaj) {
  FHedefIstendi = false;
  FIlkSayfaDurumu = TIlkSayfa::Yok;
  FIlkAcilan.clear();
  FHedef.clear();
  FOturum.clear();
  FYayin = false;
  FCoktu = false;
  FKuruluyor = false;
  FAcilanHedefler.clear();
  FAcilanAdresler.clear();
  FGecmisAdimlari.clear();
  if (FBekleyen.empty()) FBekleyen = FAdres;
  if (FSayfa) FSayfa->MesajAta(AMesaj);
  YuklemeBildir(false);
  DurumBildir(AMesaj);
}

void TUzakMotor::Gez(const std::u16string& AAdres) {
  FCoktu = false;
  if (FSayfa) FSayfa->MesajAta(u"");
  Komut("Page.navigate", {{"url", Utf8e(AAdres)}}, [this, AAdres](const TJson& r, const std::string& hata) {
    std::string e = hata.empty() ? r.value("errorText", std::string()) : hata;
    if (e.empty() || e == "net::ERR_ABORTED") return;  // aborted: a newer navigation took its place
    const std::u16string mesaj = hata.empty() ? u"Sayfa yuklenemedi (" + Utf8den(e) + u"): " + AAdres
                                              : u"Adres acilamadi: " + AAdres + u" (" + Utf8den(e) + u")";
    GunlukYaz(u"uzak: " + mesaj);
    DurumBildir(mesaj);
  });
}

void TUzakMotor::GecmisAl() {
  Komut("Page.getNavigationHistory", TJson::object(),
        [this](const TJson& r, const std::string& hata) { GecmisOku(r, hata); });
}

bool TUzakMotor::GecmisOku(const TJson& r, const std::string& hata) {
  if (!hata.empty() || !r.contains("entries")) return false;
  FGecmis.clear();
  for (const TJson& e : r["entries"]) FGecmis.push_back(e.value("id", int64_t(0)));
  FGecmisSira = r.value("currentIndex", -1);
  return true;
}

void TUzakMotor::GecmisGit(int AFark) {
  if (!Hazir()) return;
  FGecmisAdimlari.push_back(AFark);
  if (FGecmisAdimlari.size() == 1) GecmisAdimi();
}

void TUzakMotor::GecmisAdimi() {
  // The history as the browser has it at this moment: the copy kept since the last
  // commit may not know a navigation just made (its answer still on the way), and
  // a step sent before it would go from the wrong entry or nowhere. One step at a
  // time, so that the next one counts from the entry the one before went to.
  Komut("Page.getNavigationHistory", TJson::object(), [this](const TJson& r, const std::string& hata) {
    if (FGecmisAdimlari.empty()) return;  // the connection went meanwhile
    const int fark = FGecmisAdimlari.front();
    FGecmisAdimlari.erase(FGecmisAdimlari.begin());
    if (GecmisOku(r, hata) && FGecmisSira >= 0) {
      const int i = FGecmisSira + fark;
      if (i >= 0 && i < int(FGecmis.size()))
        Komut("Page.navigateToHistoryEntry", {{"entryId", FGecmis[size_t(i)]}});
    }
    if (!FGecmisAdimlari.empty()) GecmisAdimi();
  });
}

// --- What shows on screen -----------------------------------------------------------------------

void TUzakMotor::Goz() {
  if (FSayfa && !FKullanildi && FSayfa->EkrandaMi()) Kullan();
  if (Hazir()) EkranaBak();
}

void TUzakMotor::EkranaBak() {
  if (!FSayfa) return;
  const int g = FSayfa->Width(), y = FSayfa->Height();
  const bool ekranda = FSayfa->EkrandaMi() && g > 0 && y > 0;
  // The screen's scale too: the window may have moved to another screen.
  const double carpan = zemin::EkranOlcegi(*FSayfa) * FYakin / 100;
  const bool boyut = g != FYayinG || y != FYayinY || carpan != FCarpan;
  if (boyut && g > 0 && y > 0) {
    FYayinG = g;
    FYayinY = y;
    FCarpan = carpan;
    BoyutGonder();
    if (FYayin) YayinDur();  // the stream starts again at the new size
  }
  if (ekranda && !FYayin)
    YayinBaslat();
  else if (!ekranda && FYayin)
    YayinDur();
}

void TUzakMotor::BoyutGonder() {
  // The browser's own zoom, and the screen's scale as the shell's own text has it:
  // a page laid out on fewer CSS pixels, each drawn larger, still one frame pixel a
  // pixel of the control.
  Komut("Emulation.setDeviceMetricsOverride", {{"width", int(FYayinG / FCarpan + 0.5)},
                                               {"height", int(FYayinY / FCarpan + 0.5)},
                                               {"deviceScaleFactor", FCarpan},
                                               {"mobile", false}});
}

void TUzakMotor::YayinBaslat() {
  FYayin = true;
  FYayinKare = 0;
  if (T().Ayar().Ayrinti)
    GunlukYaz(u"uzak: yayin basladi: " + zemin::Sayi(FYayinG) + u"x" + zemin::Sayi(FYayinY) +
              (FAdres.empty() ? u"" : u" " + FAdres));
  Komut("Page.startScreencast", {{"format", "jpeg"},
                                 {"quality", 85},
                                 {"maxWidth", FYayinG},
                                 {"maxHeight", FYayinY},
                                 {"everyNthFrame", 1}});
}

void TUzakMotor::YayinDur() {
  FYayin = false;
  if (T().Ayar().Ayrinti) GunlukYaz(u"uzak: yayin durdu: " + zemin::Sayi(FYayinKare) + u" kare " + FAdres);
  Komut("Page.stopScreencast");
}

void TUzakMotor::Kare(const TJson& AParametre) {
  // Hidden since the last look: the stream stops now, not at the next tick.
  const bool ekranda = FSayfa && FSayfa->EkrandaMi();
  const bool durdu = !ekranda && FYayin;
  if (durdu) YayinDur();
  // Every frame is acknowledged, or the browser sends no more.
  Komut("Page.screencastFrameAck", {{"sessionId", AParametre.value("sessionId", 0)}});
  if (!FSayfa) return;
  if (!ekranda) {
    // A hidden tab should cost nothing. The browser may still have two frames on
    // their way when it is told to stop; any frame then is worth a line.
    if (!durdu && T().Ayar().Ayrinti) GunlukYaz(u"uzak: gizli sekmeye kare geldi: " + FAdres);
    return;
  }
  if (!FYayin) return;
  ++FYayinKare;
  if (zemin::TResim* r = T().GelenResim()) {
    // Decoded where its message came in. A frame still with the decoder is older:
    // it must not come after this one.
    FCozucu.reset();
    ++FOnceCozulen;
    FSayfa->ResimAta(std::move(*r));
    return;
  }
  // Decoded away from the main thread, only the newest frame when they come faster.
  std::string veri;
  if (!Base64Coz(AParametre.value("data", std::string()), veri)) return;
  if (!FCozucu) {
    FCozucu = std::make_unique<zemin::TResimCozucu>();
    FCozucu->OnResim = [this](zemin::TResim r) {
      if (FSayfa && FYayin && FSayfa->EkrandaMi()) FSayfa->ResimAta(std::move(r));
    };
  }
  FCozucu->Coz(std::move(veri));
}

// --- Events ----------------------------------------------------------------------------------

void TUzakMotor::OturumOlay(const std::string& AYontem, const TJson& p) {
  if (KioskOlay(FOturum, AYontem, p)) return;
  if (AYontem == "Page.screencastFrame") {
    Kare(p);
  } else if (AYontem == "Page.frameStartedLoading") {
    if (p.value("frameId", std::string()) == FHedef) YuklemeBildir(true);
  } else if (AYontem == "Page.frameStoppedLoading") {
    // The history was asked for when the page's address came, ahead of this.
    if (p.value("frameId", std::string()) != FHedef) return;
    YuklemeBildir(false);
    T().CerezOku(FKab, false);  // what the load left in a container's cookies
    // The loaded page's title once more, should its script not have run (a page
    // that forbids scripts, a binding not yet in place).
    Komut("Runtime.evaluate", {{"expression", "document.title"}, {"returnByValue", true}},
          [this](const TJson& r, const std::string& hata) {
            if (hata.empty() && r.contains("result") && r["result"].value("type", "") == "string")
              BaslikBildir(Utf8den(r["result"].value("value", std::string())));
          });
  } else if (AYontem == "Page.frameNavigated") {
    const TJson f = p.value("frame", TJson::object());
    if (f.contains("parentId") || f.value("id", std::string()) != FHedef) return;  // an inner frame
    // An address that did not load shows the browser's error page under an address
    // of its own; the tab keeps the one asked for (with its fragment, if any).
    FHataSayfasi = f.contains("unreachableUrl");
    // A new document: its dialogs are counted from none again.
    FIletiSayisi = 0;
    FIletiEngelli = false;
    AdresBildir(Utf8den(FHataSayfasi
                            ? f.value("unreachableUrl", std::string())
                            : f.value("url", std::string()) + f.value("urlFragment", std::string())));
    GecmisAl();
  } else if (AYontem == "Page.navigatedWithinDocument") {
    if (p.value("frameId", std::string()) != FHedef) return;
    AdresBildir(Utf8den(p.value("url", std::string())));
    GecmisAl();
  } else if (AYontem == "Page.windowOpen") {
    YeniPencere("", Utf8den(p.value("url", std::string())));
  } else if (AYontem == "Runtime.bindingCalled") {
    if (p.value("name", std::string()) == BaslikBaglantisi)
      BaslikBildir(Utf8den(p.value("payload", std::string())));
    else if (p.value("name", std::string()) == UzakSecimBaglantisi)
      SecimAcildi(p.value("payload", std::string()));
    else if (p.value("name", std::string()) == UzakMenuBaglantisi)
      MenuAcildi(p.value("payload", std::string()));
  } else if (AYontem == "Fetch.requestPaused") {
    IstekDurdu(FOturum, p);  // outside kiosk mode, a sign-in's wait
  } else if (AYontem == "Page.javascriptDialogOpening") {
    IletiAcildi(p);
  } else if (AYontem == "Page.fileChooserOpened") {
    DosyaSecimiAcildi(p);
  } else if (AYontem == "Fetch.authRequired") {
    GirisIstendi(p);
  }
}

void TUzakMotor::HedefOlay(const std::string& AYontem, const TJson& p) {
  if (AYontem.rfind("Browser.download", 0) == 0) {
    IndirmeOlay(AYontem, p);
    return;
  }
  if (FHedef.empty()) return;
  const TJson bilgi = p.value("targetInfo", TJson::object());
  const std::string hedef =
      p.contains("targetId") ? p.value("targetId", std::string()) : bilgi.value("targetId", std::string());
  if (AYontem == "Target.targetCreated") {
    if (!KioskMu() && bilgi.value("type", std::string()) == "page" &&
        (bilgi.value("openerId", std::string()) == FHedef ||
         bilgi.value("openerFrameId", std::string()) == FHedef))
      YeniPencere(hedef, u"");
  } else if (AYontem == "Target.targetDestroyed") {
    std::erase(FAcilanHedefler, hedef);
    if (hedef != FHedef) return;
    // The page closed itself: the tab gets a new, empty one (a kiosk's, its address again).
    if (KioskMu() && FBekleyen.empty()) FBekleyen = FAdres;
    T().CerezOku(FKab, true);
    FHedef.clear();
    FOturum.clear();
    FHedefIstendi = false;
    FYayin = false;
    FIlkSayfaDurumu = TIlkSayfa::Yok;
    FIlkAcilan.clear();
    TarayiciHazir();
  } else if (AYontem == "Target.targetCrashed" && hedef == FHedef) {
    if (FCoktu) return;
    FCoktu = true;
    FYayin = false;
    GunlukYaz(u"uzak: sayfa coktu (" + Utf8den(p.value("status", std::string())) + u"): " + FAdres);
    if (FSayfa) FSayfa->MesajAta(UzakCoktuMetni);
    YuklemeBildir(false);
    DurumBildir(UzakCoktuMetni);
    if (KioskMu()) Yenile();  // nobody in a kiosk could press Yenile
  }
}

void TUzakMotor::YeniPencere(const std::string& AHedef, const std::u16string& AAdres) {
  // The popup's target and its address come in two events, either first.
  std::string hedef = AHedef;
  std::u16string adres = AAdres;
  if (!hedef.empty()) {
    if (FAcilanAdresler.empty()) {
      FAcilanHedefler.push_back(hedef);
      return;
    }
    adres = FAcilanAdresler.front();
    FAcilanAdresler.erase(FAcilanAdresler.begin());
  } else {
    if (FAcilanHedefler.empty()) {
      FAcilanAdresler.push_back(adres);
      return;
    }
    hedef = FAcilanHedefler.front();
    FAcilanHedefler.erase(FAcilanHedefler.begin());
  }
  TMotorRef m = FOlaylar.YeniPencereSor(adres);
  auto* uzak = dynamic_cast<TUzakMotor*>(m.get());
  if (uzak && uzak != this && uzak->FYerlesti && !uzak->FHedefIstendi) {
    uzak->Devral(hedef, adres);
    return;
  }
  // Nobody takes the browser's page over: it goes, and the address is shown here or there.
  T().Komut("Target.closeTarget", {{"targetId", hedef}}, "", 0);
  if (m)
    m->Git(adres);
  else
    Git(adres);
}

void TUzakMotor::Devral(const std::string& AHedef, const std::u16string& AAdres) {
  FAdres = AAdres;
  FBekleyen.clear();
  FDevral = AHedef;
  if (T().Durum() == TUzakTarayici::TDurum::Bagli) TarayiciHazir();
}
