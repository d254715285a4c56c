// The page engine as the shell sees it. A tab holds one engine through
// IOrmalinMotor (TMotorRef), gives it commands and hears what the page reports
// through five handlers. MotorSec makes the engine of the first kind that works
// on this machine.
//
// The contract every engine keeps:
// - Order of use: MotorSec makes it; the tab calls Yerlestir once with its
//   container panel, then sets the handlers (status, title, address, loading,
//   new window). Everything else may come at any time.
// - Readiness: an engine whose real browser is made later keeps the address of
//   Git until it is ready (the last one wins); until then Geri, Ileri, Yenile,
//   Dur, Yazdir and OdakVer do nothing and Bul gives false.
// - Threads: the shell calls an engine on the main thread only, and every
//   handler is called on the main thread.
// - New windows: an engine never opens one. It asks the new-window handler;
//   an answered engine is sent the address (Git), and without an answer the
//   requesting engine goes there itself.
// - Find: the shell's find command calls Bul with an empty text.
// - Zoom: 100 is normal size; each engine keeps its own bounds.
// - Release: when the last reference goes the handlers are no longer called and
//   the engine frees what it owns. An engine that was never placed costs nothing
//   to drop.
// Engines never throw to their callers; failures come back as status texts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zemin/arac/arayuz.h"
#include "zemin/arac/kontrol.h"

class IOrmalinMotor;
enum class TMotorYeri;

// One reference to an engine; the engine is freed when its last reference goes.
using TMotorRef = zemin::TArayuz<IOrmalinMotor>;

// The page's reports. An empty handler is unset, and its event is skipped.
using TMotorDurumOlay = std::function<void(const std::u16string& AMetin)>;  // "" clears the status
using TMotorBaslikOlay = std::function<void(const std::u16string& ABaslik)>;
using TMotorAdresOlay = std::function<void(const std::u16string& AAdres)>;  // the main frame's address
using TMotorYuklemeOlay = std::function<void(bool ABasladi)>;
// Answers with the engine of a new tab made for AAdres, or with nothing.
using TMotorYeniPencereOlay = std::function<TMotorRef(const std::u16string& AAdres)>;

class IOrmalinMotor : public zemin::IInterface {
 public:
  // {7B6F1C40-0B33-4E6B-9A77-2F0C4D2A9E11}
  static constexpr zemin::TGUID IID = {
      0x7B6F1C40, 0x0B33, 0x4E6B, {0x9A, 0x77, 0x2F, 0x0C, 0x4D, 0x2A, 0x9E, 0x11}};

  // The operations, in slot order.
  virtual std::u16string Ad() = 0;                           // display name, e.g. "Chromium (CEF)"
  virtual bool Kullanilabilir() = 0;                         // this kind can work on this machine
  virtual void Yerlestir(zemin::TWinControl* AEbeveyn) = 0;  // page control filling AEbeveyn
  virtual void Git(const std::u16string& AAdres) = 0;
  virtual void Geri() = 0;
  virtual void Ileri() = 0;
  virtual void Yenile() = 0;
  virtual void Dur() = 0;
  virtual bool GeriGidebilir() = 0;
  virtual bool IleriGidebilir() = 0;
  virtual std::u16string SuAnkiAdres() = 0;
  virtual std::u16string SuAnkiBaslik() = 0;
  virtual void Yakinlastir(int32_t AYuzde) = 0;  // percent; 100 is normal size
  virtual int32_t YakinlastirmaYuzdesi() = 0;
  virtual void Yazdir() = 0;
  virtual bool Bul(const std::u16string& AMetin) = 0;  // false: finding is not supported (yet)
  virtual void OdakVer() = 0;
  // Each replaces the handler of its kind; an empty one clears it. The engine
  // holds no reference on the handler's object.
  virtual void DurumOlayAta(const TMotorDurumOlay& AOlay) = 0;
  virtual void BaslikOlayAta(const TMotorBaslikOlay& AOlay) = 0;
  virtual void AdresOlayAta(const TMotorAdresOlay& AOlay) = 0;
  virtual void YuklemeOlayAta(const TMotorYuklemeOlay& AOlay) = 0;
  virtual void YeniPencereOlayAta(const TMotorYeniPencereOlay& AOlay) = 0;

  // Beyond the 22: what a tab asks before it lets its page sleep, and which kind
  // of the table the engine is (for the site rules). An engine that cannot tell
  // keeps the answers here.
  virtual std::optional<TMotorYeri> Yer() { return std::nullopt; }
  virtual bool AyrilmaUyarisiVar() { return false; }  // the page set a leave-page handler
  virtual bool SesCaliyor() { return false; }

 protected:
  ~IOrmalinMotor() = default;
};

// The five handlers of one engine, as one value. Each report is raised through a
// copy of its handler and of its text: a handler may release the engine that
// holds this value (a tab closing from within a report).
struct TMotorOlaylari {
  TMotorDurumOlay Durum;
  TMotorBaslikOlay Baslik;
  TMotorAdresOlay Adres;
  TMotorYuklemeOlay Yukleme;
  TMotorYeniPencereOlay YeniPencere;

  void DurumBildir(std::u16string AMetin) const {
    if (auto h = Durum) h(AMetin);
  }
  void BaslikBildir(std::u16string ABaslik) const {
    if (auto h = Baslik) h(ABaslik);
  }
  void AdresBildir(std::u16string AAdres) const {
    if (auto h = Adres) h(AAdres);
  }
  void YuklemeBildir(bool ABasladi) const {
    if (auto h = Yukleme) h(ABasladi);
  }
  // The engine of a new tab for AAdres, or nothing (no handler, or it answered nothing).
  TMotorRef YeniPencereSor(std::u16string AAdres) const {
    if (auto h = YeniPencere) return h(AAdres);
    return {};
  }
};

// The base of every engine: the reference count (the last release frees the
// object) and the five handlers, which the handler-setting operations store.
class TMotorTabani : public zemin::TInterfacedObject<IOrmalinMotor> {
 public:
  // Expires when the engine is freed. An event that raises several reports in a
  // row asks it after each: a handler may have released the engine.
  std::weak_ptr<void> Canli() const { return FCanli; }

  void DurumOlayAta(const TMotorDurumOlay& AOlay) override { FOlaylar.Durum = AOlay; }
  void BaslikOlayAta(const TMotorBaslikOlay& AOlay) override { FOlaylar.Baslik = AOlay; }
  void AdresOlayAta(const TMotorAdresOlay& AOlay) override { FOlaylar.Adres = AOlay; }
  void YuklemeOlayAta(const TMotorYuklemeOlay& AOlay) override { FOlaylar.Yukleme = AOlay; }
  void YeniPencereOlayAta(const TMotorYeniPencereOlay& AOlay) override { FOlaylar.YeniPencere = AOlay; }

 protected:
  TMotorOlaylari FOlaylar;

 private:
  std::shared_ptr<char> FCanli = std::make_shared<char>();
};

// What an engine offers when it can keep a page's cookies and site storage apart
// from other tabs' (an island kept as a container): tabs given the same store name
// share one store, "" is the browser's common one. The remote engine offers it
// (a browser context of its own per name); the Chromium runtime's, Edge's and the
// IE control's engines cannot, and do not.
class IMotorKabi {
 public:
  // Puts the page into the store AKab. A page already open in another store loads
  // its address again in the new one (its back-and-forward list is lost).
  virtual void KabAta(const std::u16string& AKab) = 0;
  virtual std::u16string Kab() = 0;

 protected:
  ~IMotorKabi() = default;
};
// The engine's store interface, or none: an engine that keeps every page in one store.
inline IMotorKabi* MotorKabi(IOrmalinMotor* AMotor) { return dynamic_cast<IMotorKabi*>(AMotor); }

// The engine's page control, which belongs to the tab's panel: the pointer
// becomes none when the panel frees the control first.
template <class T>
class TSayfaDenetimi : public zemin::TComponent {
 public:
  TSayfaDenetimi() : zemin::TComponent(nullptr) {}
  void Ata(T* ADenetim) {
    FDenetim = ADenetim;
    if (ADenetim) ADenetim->FreeNotification(this);
  }
  T* get() const { return FDenetim; }
  T* operator->() const { return FDenetim; }
  explicit operator bool() const { return FDenetim != nullptr; }
  bool operator==(std::nullptr_t) const { return FDenetim == nullptr; }

 protected:
  void Notification(zemin::TComponent* AComponent) override {
    if (AComponent == FDenetim) FDenetim = nullptr;
  }

 private:
  T* FDenetim = nullptr;
};

// --- The table of engine kinds ----------------------------------------------------
//
// Each engine module adds its kind to the table from its own start-up, at the
// place its kind has in the choice, and takes it out at its finalisation:
//
//   void MotorEdgeBirimBaslat() {
//     MotorTuruEkle({TMotorYeri::Edge, u"motor_edge", EdgeKullanilabilir, EdgeYap});
//   }
//   void MotorEdgeBirimBitir() { MotorTuruCikar(TMotorYeri::Edge); }
//
// The table is kept in the order of the places, so the modules may start in any
// order. A new kind gets a place of its own in TMotorYeri, between the places of
// the kinds it comes after and before.
enum class TMotorYeri { Chromium = 10, Edge = 20, Uzak = 30, IE = 40 };

struct TMotorTuru {
  TMotorYeri Yer;
  std::u16string Ad;  // the module's name, for diagnostics
  // Whether the kind works on this machine; ANot says what was found.
  std::function<bool(std::u16string& ANot)> Kullanilabilir;
  std::function<TMotorRef()> Yap;  // a new engine of this kind
  // When the kind cannot be used, the choice logs "motor secimi: " + its note.
  bool GecinceGunlugeYaz = false;
  // Optional: what the kind can get ready ahead of its first tab (a browser to start).
  // AIlkAdres: the address the first tab will load, when it is known this early ("" if not).
  std::function<void(const std::u16string& AIlkAdres)> OnceHazirla = nullptr;
  // A store of IMotorKabi is no longer wanted (its island went, or stopped being a
  // container): whatever the kind keeps for it goes. Unset for kinds without stores.
  std::function<void(const std::u16string& AKab)> KabKapat = nullptr;
  // The store is gone for good (its island deleted, or no longer a container): as
  // KabKapat, and what the kind kept of it beyond the run goes too. Unset: KabKapat.
  std::function<void(const std::u16string& AKab)> KabUnut = nullptr;
};

// Puts ATur at its place; a kind already at that place is replaced.
void MotorTuruEkle(TMotorTuru ATur);
void MotorTuruCikar(TMotorYeri AYer);
// The kind at AYer, or none.
const TMotorTuru* MotorTuru(TMotorYeri AYer);

// The kind a site rule names: "cef", "edge", "uzak" or "ie" (without case), or none.
std::optional<TMotorYeri> MotorYeriCoz(std::u16string_view AAd);
std::u16string MotorYeriAdi(TMotorYeri AYer);  // the rule's name for the kind
// A new engine of the kind at AYer if that kind is in the table and usable, else
// nothing. ANot is set as by MotorSec, or to the kind's note of why it cannot be used.
TMotorRef MotorTuruYap(TMotorYeri AYer, std::u16string& ANot);
// What makes an engine of a given kind: MotorTuruYap in the program.
using TMotorTuruUretici = std::function<TMotorRef(TMotorYeri AYer, std::u16string& ANot)>;

// A new engine of the first usable kind of the table, or nothing. ANot is always
// set: "motor: " + the engine's Ad, or the text that no engine can be used.
// Main thread only.
TMotorRef MotorSec(std::u16string& ANot);
// At the program's start, before the window (not in a kiosk, whose engines wait for
// its set-up): the kind MotorSec would choose gets ready what it can; nothing is
// made, and kinds passed by are logged as MotorSec does.
void MotorOnceHazirla(const std::u16string& AIlkAdres = u"");

// Tells every kind that the store AKab is no longer wanted (TMotorTuru::KabKapat).
void MotorKabiKapat(const std::u16string& AKab);
// Tells every kind that the store AKab is gone for good (TMotorTuru::KabUnut).
void MotorKabiUnut(const std::u16string& AKab);

// What makes a tab's engine: MotorSec in the program; tests hand their own to the
// tab manager.
using TMotorUretici = std::function<TMotorRef(std::u16string& ANot)>;

// The module's start-up: its "birim: " line.
void MotorBirimBaslat();

inline constexpr char16_t MotorYokNotu[] = u"KULLANILABILIR MOTOR YOK - bu makinede HTML cizilemiyor.";
