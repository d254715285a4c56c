// The one browser that every remote tab of this process shares: where it comes
// from (the settings), starting it or reaching it, the one DevTools connection,
// the commands in flight with their deadlines, and handing each event to the tab
// it belongs to.
//
// The browser goes Kapali -> Basliyor (process started, waiting for its port,
// its version answer and the connection) -> Bagli, or -> Basarisiz / Koptu. It is
// started by the first tab that is placed; a later tab after a failure or a lost
// connection starts it anew (so does Yenile in a tab that says so).
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zemin/arac/kontrol.h"
#include "zemin/motor/uzak.h"

class TUzakMotor;
using TJson = nlohmann::json;

// The "motor" section's keys for this engine, as read from the INI file.
struct TUzakAyar {
  bool Acik = true;        // uzak: "0" switches it off
  std::u16string Program;  // uzak_program, or the first installed default
  std::u16string Adres;    // uzak_adres host:port: a browser already running elsewhere
  std::u16string Not;      // what was found, or why nothing was
  bool Ayrinti = false;    // uzak_ayrinti=1: the log also says when each tab's stream starts and stops
};
// Reads the settings and looks for the browser; ANot says which was found or why none.
TUzakAyar UzakAyarOku();
// UzakAyarOku's answer, read once per process (and again after the settings file
// was written), so that choosing an engine for every tab reads no file; each
// reading logs its note once ("uzak motoru olcumu: "). The choice itself logs
// nothing of this kind: its one line per choice is the Chromium runtime's.
const TUzakAyar& UzakAyari();
// The engine kind can work here: switched on, and a browser or an address to reach.
bool UzakOlc(std::u16string& ANot);

class TUzakTarayici {
 public:
  enum class TDurum { Kapali, Basliyor, Bagli, Basarisiz, Koptu };
  using TYanit = std::function<void(const TJson& ASonuc, const std::string& AHata)>;

  // The one of this process (made on first use, freed by the module's end).
  static TUzakTarayici& Al();
  static TUzakTarayici* Varsa();  // the one of this process if it was made, without making it
  static void Birak();            // ends the browser and frees the object

  TUzakTarayici();
  ~TUzakTarayici();

  TDurum Durum() const { return FDurum; }
  const std::u16string& Surum() const { return FSurum; }  // "HeadlessChrome/..." once known
  const std::u16string& Hata() const { return FHata; }    // why it failed or was lost
  const TUzakAyar& Ayar() const { return FAyar; }
  const std::u16string& Profil() const { return FProfil; }

  void Kaydol(TUzakMotor* AMotor);
  void Ayril(TUzakMotor* AMotor);
  // Starts or reaches the browser unless it is on its way or there. A browser of our
  // own opens AIlkAdres as its first page, loading while it starts and while the
  // window is built; "" (or an address it should not be given so) opens an empty page.
  void Baslat(const std::u16string& AIlkAdres = u"");

  // Sends one command; AYanit runs once on the main thread with the result or an
  // error text (also when the deadline passes or the connection ends first).
  // ASahip names the tab the answer is for (0: the browser's own); its answers are
  // dropped when that tab is gone.
  void Komut(const std::string& AYontem, TJson AParametre, const std::string& AOturum, uint64_t ASahip,
             TYanit AYanit = nullptr);
  // The engine with that number, if it still lives.
  TUzakMotor* Motor(uint64_t AKimlik) const;
  // Still asking which page the browser opened at its start; tabs wait for the answer.
  bool IlkSayfaAraniyor() const { return FIlkAraniyor; }
  // That page, for a tab of the store AKab that wants AAdres ("" nothing yet): its
  // target, or "" when there is none or it is not this tab's. An empty page is the
  // first tab's of the common store; one opened with an address is only for a tab
  // that wants that same address (AYuklu then true: it need not be loaded again),
  // and it goes, unseen, when the first tab that needs a page wants anything else.
  std::string IlkSayfaAl(const std::u16string& AKab, const std::u16string& AAdres, bool& AYuklu);

  // The deadlines' timer runs again (something with a deadline of its own is waiting).
  void Uyan();
  // Browser contexts, one per store of an island kept as a container (IMotorKabi):
  // made when a tab of it first needs a page, disposed with its pages when the store
  // is let go. They live in the browser's memory only and go with it; their
  // persistent cookies are kept beyond the run in a protected file of the data
  // folder (uzak_cerez.cpp), given back to the store's next context before its
  // first page is made.
  using TBaglamYanit = std::function<void(const std::string& AId, const std::string& AHata)>;
  // AYanit runs once with the context's id, or an error text; not when the tab
  // ASahip is gone first.
  void BaglamIste(const std::u16string& AKab, uint64_t ASahip, TBaglamYanit AYanit);
  // Its cookies are read once more before the context goes.
  void BaglamKapat(const std::u16string& AKab);
  // Gone for good: the context goes unread, and the file of its cookies with it.
  void BaglamUnut(const std::u16string& AKab);
  // A page of the store finished loading (read at most once a second), or closed
  // (read now): the context's persistent cookies are read, and the file written
  // when they changed.
  void CerezOku(const std::u16string& AKab, bool AHemen);
  // Where the store's cookies are kept: "" for a store of a name that cannot be a file's.
  static std::u16string CerezDosyasi(const std::u16string& AKab);
  // The id of the store's context, if it is made ("" if not, or not yet).
  std::string BaglamId(const std::u16string& AKab) const;

  // Every engine, also for the tests.
  const std::vector<TUzakMotor*>& Motorlar() const { return FMotorlar; }
  // While a frame's event is handed to its tab: its picture, when it was decoded
  // where the message came in ("" frame data then); null otherwise.
  zemin::TResim* GelenResim() const { return FGelenResim; }

 private:
  void Yerel();    // start the browser here
  void Uzaktan();  // reach a browser elsewhere
  void PortBekle();
  void SurumAl(const std::string& AHost, uint16_t APort, const std::string& AYol);
  void Baglan(const std::string& AUrl);
  void Acildi();
  void HerSekmeyeHazir();  // the browser is there: every tab may ask for its page
  void Mesaj(const std::string& AMetin);
  void Bitti(const std::u16string& ANeden, bool AKoptu);
  // Kiosk mode (uzak_kiosk.cpp): popups held, downloads refused.
  void KioskBaglandi();
  bool KioskOlay(const std::string& AYontem, const TJson& AParametre);  // true: handled
  // Switches a timer on or off, making it the first time it is switched on.
  void Zamanla(std::unique_ptr<zemin::TTimer>& AZamanlayici, uint32_t AMs, void (TUzakTarayici::*AIs)(), bool AAcik);
  void Tik();         // deadlines
  void HepsineBak();  // what each tab shows, after a change on the screen

  TDurum FDurum = TDurum::Kapali;
  TUzakAyar FAyar;
  std::u16string FProfil;
  std::u16string FKioskProfili;  // this run's own, removed at the end
  // The pages the tabs ask the browser for, told apart from those a page opens
  // without naming itself (a middle click): on their way, and made.
  int FHedefYaratiliyor = 0;
  std::vector<std::string> FKendiHedefler;
  std::u16string FSurum;
  std::u16string FHata;
  std::unique_ptr<zemin::TTarayiciSureci> FSurec;
  std::unique_ptr<zemin::TWebSoket> FSoket;
  std::unique_ptr<zemin::TTimer> FZamanlayici;
  uint64_t FTik = 0;  // ticks of the timer so far
  std::unique_ptr<zemin::TTimer> FPortZamanlayici;
  uint64_t FPortBakis = 0;  // looks for the port file since the start
  uint64_t FGorunum = 0;    // the screen's listener
  bool FPortBekleniyor = false;
  bool FIlkAraniyor = false;
  zemin::TResim* FGelenResim = nullptr;
  std::string FIlkSayfa;  // the page the browser opened at its start, not yet a tab's
  std::u16string FIlkAdres;  // what it opened there: "" an empty page
  std::shared_ptr<bool> FCanli = std::make_shared<bool>(true);  // for answers that outlive us

  struct TBekleyen {
    std::string Yontem;
    uint64_t Sahip;
    TYanit Yanit;
    uint64_t Son;  // the tick after which it is given up
  };
  uint64_t FSonKimlik = 0;
  std::map<uint64_t, TBekleyen> FBekleyenler;
  std::vector<TUzakMotor*> FMotorlar;

  struct TBaglam {
    uint64_t Sira;   // which making of the store this is: an answer for an earlier one is stale
    std::string Id;  // empty while the browser makes it
    std::vector<std::pair<uint64_t, TBaglamYanit>> Bekleyenler;
  };
  std::map<std::u16string, TBaglam> FBaglamlar;
  uint64_t FBaglamSira = 0;

  // The cookies kept of each store (uzak_cerez.cpp).
  struct TCerezKaydi {
    std::string Son;  // the kept set last written or read: "" none, "?" a file to replace, "!" no protection
    bool Yolda = false;       // a reading on its way
    bool Tekrar = false;      // asked again meanwhile
    bool Bekliyor = false;    // a load within the last second: read when the second is up
    uint64_t Nesil = 0;       // forgotten since: a reading on its way is dropped
  };
  std::map<std::u16string, TCerezKaydi> FCerezler;
  std::unique_ptr<zemin::TTimer> FCerezZamanlayici;
  void CerezTik();
  void CerezIste(const std::u16string& AKab, const std::string& AId, std::function<void()> ASonra = nullptr);
  void CerezYaz(const std::u16string& AKab, const TJson& ACerezler);
  // The file's cookies into the new context AId, then ABitti (also when there are none).
  void CerezKoy(const std::u16string& AKab, const std::string& AId, std::function<void()> ABitti);
};

// Kiosk mode: the site data of the visitor's pages goes (see motor/kiosk.h).
void UzakKioskSiteVerisiTemizle(std::function<void()> ABitti);

// Standard base64, as the protocol carries frames and files. False on a bad character.
bool Base64Coz(std::string_view AMetin, std::string& AVeri);
std::string Base64Yaz(std::string_view AVeri);

// For the connection's reader thread: a screencast frame's event, as the browser
// writes it, has its picture decoded there and its data taken out of the text
// (left as ""), so that the main thread gets a small message with the picture.
// False, and the message untouched, for any other message or a frame that does
// not decode (the main thread then decodes it the usual way). Any thread.
bool KareOnceCoz(std::string& AMetin, zemin::TResim& AResim);

// The module's start-up and end.
void MotorUzakBirimBaslat();
void MotorUzakBirimBitir();
