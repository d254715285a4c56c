// What the main window does, apart from the controls it does it with. TKabuk owns
// the settings, the bookmark and history stores and the tab manager; it builds the
// menus (as data, menu.h), runs every command, answers the manager's events, the
// keys and the address bar, and goes through the construction and the closing in
// their order with their log lines. The window (TAnaForm) owns one TKabuk and
// is its face: IAnaGorunum, the few things TKabuk asks of the controls.
//
// This split keeps every rule of the shell testable without a window: the tests
// give TKabuk a recording face, the program gives it the real one.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ana/komut.h"
#include "ana/menu.h"
#include "motor/motor.h"
#include "surum.h"
#include "veri/veri.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/uygulama.h"

class TAyarlar;
class TYerImleri;
class TGecmis;
class TSekme;
class TAda;
class TSekmeYonetici;
class TKurtarma;

enum class TPencereHali { Normal, Kucuk, Buyuk };

// The controls as TKabuk sees them. Every call is cheap and does nothing harmful
// when its control is missing or hidden.
class IAnaGorunum {
 public:
  // Construction (called from TKabuk::Kur, in its order).
  virtual std::u16string YaziTipi() = 0;  // the interface font's name, for the log
  virtual void ArayuzKur() = 0;           // every control, in the window's fixed layout
  virtual zemin::TWinControl* SayfaAlani() = 0;
  virtual void KenarBagla(TSekmeYonetici* AYonetici) = 0;  // none: unbind
  virtual void KancalariKur() = 0;                         // the key hook and the exception hook

  virtual void DurumMetniAta(const std::u16string& AMetin) = 0;
  virtual void BaslikAta(const std::u16string& AMetin) = 0;
  virtual void YildizAta(bool AEtkin) = 0;
  virtual void YuklemeAta(bool AYukleniyor) = 0;

  // The address bar. AdresMetniAta is the window's own writing, not typing.
  virtual std::u16string AdresMetni() = 0;
  virtual void AdresMetniAta(const std::u16string& AMetin) = 0;
  virtual bool AdresOdakta() = 0;
  virtual bool AdresOdaklanabilir() = 0;
  virtual void AdresOdakla() = 0;
  virtual void AdresTumunuSec() = 0;

  // Runs AAdim once the keys and clicks already waiting are handled (a later
  // call replaces a step that has not run yet).
  virtual void BostaCalistir(std::function<void()> AAdim) = 0;

  // The suggestion list under the address bar: shown with no row selected.
  virtual void OneriGoster(const TMetinListesi& ASatirlar) = 0;
  virtual void OneriGizle() = 0;
  virtual bool OneriGorunur() = 0;
  virtual int OneriSecili() = 0;  // -1: none
  virtual void OneriSec(int ASatir) = 0;
  virtual int OneriSayisi() = 0;

  // Sidebar with its splitter; KenarGoster also places them and refreshes the rows.
  virtual bool KenarGorunur() = 0;
  virtual void KenarGoster(bool AGoster) = 0;
  virtual int KenarGenisligi() = 0;
  virtual void KenarTazele() = 0;  // rows rebuilt
  virtual void KenarBoya() = 0;    // repainted

  // The frame, for full screen.
  virtual bool UstGorunur() = 0;
  virtual void UstGoster(bool AGoster) = 0;
  virtual void DurumCubuguGoster(bool AGoster) = 0;
  virtual void CerceveAta(bool ABoyutlanir) = 0;  // false: no border
  virtual TPencereHali Hal() = 0;
  virtual void HalAta(TPencereHali AHal) = 0;
  virtual zemin::TRect Sinir() = 0;
  virtual void SinirAta(const zemin::TRect& ASinir) = 0;
  virtual bool Gosteriliyor() = 0;
  virtual void Gizle() = 0;
  // The close is taken: the window goes for good (hidden, where nothing more is asked).
  virtual void Kaldir() { Gizle(); }
  virtual void Kapat() = 0;  // a close request, as the close box makes it

  virtual void MenuAc(TMenuOgesi& AMenu, int X, int Y) = 0;  // screen point
  virtual bool MetinSor(const std::u16string& ABaslik, const std::u16string& ASoru,
                        std::u16string& ADeger) = 0;
  virtual bool AyarlarDuzenle(TAyarlar& AAyarlar) = 0;
  virtual void HakkindaGoster(const std::u16string& AMotorNotu) = 0;
  // False when the clipboard could not be opened.
  virtual bool PanoyaYaz(const std::u16string& AMetin) = 0;

 protected:
  ~IAnaGorunum() = default;
};

// The first argument, if it is not empty and does not begin with "-" or "/".
std::u16string KomutSatiriAdresi(const std::vector<std::u16string>& AParametreler);
// The address the first tab will load, as far as the settings and the files tell it
// before the window is made: the command line's when it is a local HTML document,
// or the home page when no session comes back in its place; "" when it cannot be
// known, in a kiosk, for any other address on the command line (it may be a
// download), or when the address is refused or ruled to another engine. Only a
// guess: whoever uses it must check it against what the tab then asks for.
std::u16string IlkSayfaAdresi(const TAyarlar& AAyarlar, const std::vector<std::u16string>& AParametreler);
// Equal without case once every trailing "/" is stripped from each.
bool AyniAdres(std::u16string_view A, std::u16string_view B);

inline constexpr char16_t SurumMetni[] = u"Ormalin " ORMALIN_SURUM;

class TKabuk {
 public:
  // Every tab's engine, and the engine note, come from AMotorUretici.
  explicit TKabuk(IAnaGorunum& AGorunum, TMotorUretici AMotorUretici = MotorSec);
  // Saves the session a last time, frees the manager, then the stores.
  ~TKabuk();
  TKabuk(const TKabuk&) = delete;
  TKabuk& operator=(const TKabuk&) = delete;

  // The window's construction after the empty window exists: stores read, face
  // built, menus, manager, sidebar, engine note, first tabs, hooks, status text.
  // AAyarlar: the settings, read already (read here when not given).
  void Kur(const std::u16string& AKomutSatiriAdresi, std::unique_ptr<TAyarlar> AAyarlar = nullptr);

  // Closing: the close query's own part (after the inherited one said yes), and
  // the close handler's.
  bool KapanabilirMi();
  void Kapaniyor();

  // Routines the commands and the face use.
  void DurumYaz(const std::u16string& AMesaj);
  void DurumSatiriYaz();             // the status line again: the message last written, the engine now
  std::u16string DurumMotoru() const;  // the status line's engine part for the active tab
  void BaslikYenile();
  void AdreseGit(const std::u16string& AMetin);
  void TamEkranYap(bool AAc);
  void OnerileriDoldur();
  void OnerileriGizle();
  void YeniSekmeAc(TAda* AAda);
  void YeniAdaSor();
  void AdaYenidenAdlandir(TAda* AAda);
  void YerImiDegistir();
  void Calistir(TKomutNo ANo, int AArg = 0);

  // The key hook's decision: true when the key is consumed.
  bool TusIsle(uint16_t ATus, TKipler AKipler);
  // The address bar's own events. AdresTusu answers whether it took the key.
  bool AdresTusu(uint16_t ATus);
  void AdresDegisti();
  void AdresCikti(bool AOneriyeGecti);
  void OneriTiklandi();

  // The sidebar's events and the menu button.
  void SagTik(TSekme* ASekme, TAda* AAda, int X, int Y);
  void AnaMenuAc(int X, int Y);
  // An exception that reached the message loop (called inside the catch block).
  void IstisnaGeldi();

  TAyarlar* Ayarlar() const { return FAyarlar.get(); }
  TYerImleri* YerImleri() const { return FYerImleri.get(); }
  TGecmis* Gecmis() const { return FGecmis.get(); }
  TSekmeYonetici* Yonetici() const { return FYonetici.get(); }
  TKurtarma* Kurtarma() const { return FKurtarma.get(); }
  TSekme* Aktif() const;
  const std::u16string& MotorNotu() const { return FMotorNotu; }
  bool TamEkran() const { return FTamEkran; }
  bool AdresElleYaziliyor() const { return FAdresElleYaziliyor; }
  const TMetinListesi& OneriAdres() const { return FOneriAdres; }

  // Every key, click and wheel of the window, before anything receives it: a
  // kiosk's idle time starts again.
  void GirdiGeldi(const zemin::TMesaj& AMesaj);

  TMenuOgesi FMenu, FSekmeMenu, FAdaMenu, FBosMenu;
  TMenuOgesi *FSitelerAlt = nullptr, *FYerImiAlt = nullptr, *FGecmisAlt = nullptr, *FAdayaTasiAlt = nullptr,
             *FAdaRenkAlt = nullptr, *FSabitleMi = nullptr, *FAdaKaplaMi = nullptr, *FAyriCerezMi = nullptr;
  bool FCefKapaniyor = false;
  bool FCefKapandi = false;
  bool FOturumKapanista = false;  // the close saved the session

 private:
  void MenuleriKur();
  void SitelerMenusuKur();
  void YerImiMenusuKur();
  void GecmisMenusuKur();
  void AdayaTasiKur();
  TMenuOgesi* KomutOgesi(TMenuOgesi& AUst, TKomutNo ANo, int AArg = 0);
  void IlkSekmeler(const std::u16string& AKomutSatiriAdresi);
  void AdresYaz(const std::u16string& AMetin);
  void Yakinlastir(int AYon, bool ADurumYaz);
  TSekme* MenuSekmesi() const;  // FMenuSekme while it still exists
  TAda* MenuAdasi() const;
  bool AdaVar(const TAda* AAda) const;
  void AdayaTasiVeSoyle(TSekme* ASekme, TAda* AAda);  // and says when its page reloads in another store

  void BekleyenOneriler();  // the search the typing put off, now, if one waits
  void AktifDegisti(TSekme* ASekme);
  void SekmeDegisti(TSekme* ASekme);
  // A kiosk idle for kiosk_bosta minutes starts over for the next visitor: one
  // tab, fresh, on the home page, and the engines' site data gone.
  void BostaTik();
  void BostaSifirla();
  void YeniZiyaretci();  // once the site data is gone: the one fresh tab

  IAnaGorunum& FG;
  TMotorUretici FMotorUretici;
  TMetinListesi FOneriAdres;
  std::unique_ptr<TAyarlar> FAyarlar;
  std::unique_ptr<TYerImleri> FYerImleri;
  std::unique_ptr<TGecmis> FGecmis;
  std::unique_ptr<TSekmeYonetici> FYonetici;
  std::unique_ptr<TKurtarma> FKurtarma;  // the recovery file; before the manager goes
  std::unique_ptr<zemin::TTimer> FKurtarmaSaati;
  int FKurtarilan = -1;  // tabs restored from the recovery file at start; -1: none
  TSekme* FMenuSekme = nullptr;
  TAda* FMenuAda = nullptr;
  std::u16string FMotorNotu;
  bool FTamEkran = false;
  zemin::TRect FEskiSinir;
  TPencereHali FEskiDurum = TPencereHali::Normal;
  bool FAdresElleYaziliyor = false;
  bool FOneriBekliyor = false;  // typed text not searched yet (BostaCalistir will)
  bool FAdresYaziyor = false;  // the window writes the address text: no typing
  bool FAktifYukleniyor = false;  // the active tab's load, as last reported
  bool FYuklemeMesajli = false;   // a message reached the status bar during that load
  bool FKuruluyor = false;
  bool FKurulumMesaji = false;  // a message reached the status bar during the construction
  std::u16string FDurumMesaji, FDurumMotoru;  // what the status line shows now
  std::shared_ptr<bool> FCanli = std::make_shared<bool>(true);
  std::unique_ptr<zemin::TTimer> FBosta;  // a second a tick, in kiosk mode with kiosk_bosta
  int64_t FBostaSaniye = 0;
  std::vector<uint16_t> FBasili;  // keys and buttons down now (their codes)
};
