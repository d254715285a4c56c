// Islands and tabs. An island (TAda) is a named, coloured group of tabs; a tab
// (TSekme) owns a hidden panel in the page area and one page engine (a restored tab
// gets both when first shown), and keeps the title, address and loading state its
// engine last reported. A tab decides nothing about other tabs: it stores what its
// engine says and passes every change on to its manager (TSekmeYonetici), whose
// events the main window listens to.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "motor/motor.h"

namespace zemin {
class TPanel;
class TWinControl;
}  // namespace zemin

class TSekme;
class TSekmeYonetici;
class TSekmeTutucu;

// A colour as the toolkit stores it: 0x00BBGGRR.
using TRenk = uint32_t;

struct TAdaRengi {
  std::u16string_view Ad;  // the island menu's name for it
  TRenk Renk;
};

// The island colours; the island menu offers them in this order, item i setting RenkIdx to i.
inline constexpr TAdaRengi AdaRenkleri[8] = {
    {u"Kirmizi", 0x2E10C8},    // #C8102E
    {u"Mavi", 0xD27619},       // #1976D2
    {u"Yesil", 0x327D2E},      // #2E7D32
    {u"Turuncu", 0x006CEF},    // #EF6C00
    {u"Mor", 0x9A1B6A},        // #6A1B9A
    {u"Camgobegi", 0x8F8300},  // #00838F
    {u"Kahve", 0x414C6D},      // #6D4C41
    {u"Gri", 0x7A6E54},        // #546E7A
};

inline constexpr char16_t YeniSekmeBasligi[] = u"Yeni sekme";

class TAda {
 public:
  int32_t Id = 0;  // unique within the manager; the session file refers to islands by it
  std::u16string Ad;
  int32_t RenkIdx = 0;  // any value: Renk maps it into the table
  bool Acik = true;     // its tabs are listed in the sidebar
  // A container: its tabs keep their cookies and site storage apart from every
  // other island's (where the engine can, IMotorKabi). Set through the manager.
  bool AyriCerez = false;

  // The name of the store its tabs' pages live in: "" the common one.
  std::u16string Kab() const;

  // The table entry at |RenkIdx| mod 8, the most negative index included.
  static int RenkSirasi(int32_t ARenkIdx);
  TRenk Renk() const { return AdaRenkleri[RenkSirasi(RenkIdx)].Renk; }
};

// The manager's events about one tab; an empty handler is unset and skipped.
using TSekmeOlay = std::function<void(TSekme* ASekme)>;
using TSekmeDurumOlay = std::function<void(TSekme* ASekme, const std::u16string& AMetin)>;

class TSekme {
 private:
  TSekmeYonetici* FYonetici;     // not owned; hears every change
  zemin::TWinControl* FEbeveyn;  // the page area, which the panel enters with the engine
  bool FMotorSonra;              // the panel and the engine wait for MotorHazirla

 public:
  // Only the manager makes tabs. The panel goes into AEbeveyn (the page area),
  // which must outlive the tab. With AMotorSonra the panel and the engine are
  // made only when MotorHazirla is first called: a restored session's waiting
  // tabs cost no engine (nor its probing of the machine and its log lines), no
  // control and no native window until they are shown.
  // AAdres and ABaslik are the tab's first address and title, taken as they are.
  TSekme(TSekmeYonetici* AYonetici, zemin::TWinControl* AEbeveyn, bool AMotorSonra = false,
         std::u16string AAdres = {}, std::u16string ABaslik = YeniSekmeBasligi);
  // The engine is released before the panel goes: its page control lives in the panel.
  ~TSekme();
  TSekme(const TSekme&) = delete;
  TSekme& operator=(const TSekme&) = delete;

  // Sends the tab to AAdres (making its engine if it waits for one); without an
  // engine nothing happens. Asks no policy: the callers do.
  void Git(const std::u16string& AAdres);
  // For a tab made with AMotorSonra, or asleep: makes the panel in the page area,
  // makes the engine (of the kind a site rule names for the tab's address, if any)
  // and places it in the panel. Does nothing for any other tab.
  void MotorHazirla();
  // Gives the page back: the engine goes with its page control and the panel, and
  // the tab waits for MotorHazirla again with its address pending, keeping its
  // title, address, island and pin. False, and nothing done, for a tab without an engine. Asks no
  // rule about whether it may: the manager does (TSekmeYonetici::UyutulamazNedeni).
  bool Uyut();
  // Puts the engine's page into the store of the tab's island (TAda::Kab); true
  // when that changed, the page then loading its address again there.
  bool KabYenile();
  // The title, unless it is blank; else the address; else "Yeni sekme".
  std::u16string GorunenBaslik() const;

  // Asks the memory ahead for what freeing the tab touches, when many tabs go at
  // once: its own bytes, or (AParcalar, once those are at hand) what they lead
  // to: its texts, its panel and its engine. Changes nothing.
  void OnceGetir(bool AParcalar) const;

  TSekmeYonetici* Yonetici() const { return FYonetici; }

  // The page the engine last reported an address for (the visit the history
  // holds for this tab), and that page's own title as far as it is known (empty
  // when none came yet). Engines report a page's title and address in either
  // order, and a late title of the page left behind after the new address; the
  // pair keeps a title with the page that has it:
  //  - a title that comes while a navigation is under way, before its address,
  //    is the coming page's (a page taken back from the cache);
  //  - the left page's title, reported after the new address, is the left
  //    page's and changes nothing;
  //  - a page that has loaded with no title of its own reported keeps the tab's
  //    title (an engine reports no title equal to the one before);
  //  - an address that differs in its fragment only is the same page.
  const std::u16string& ZiyaretAdresi() const { return FGezinti ? FGezinti->ZiyaretAdresi : Bos(); }
  const std::u16string& ZiyaretBasligi() const { return FGezinti ? FGezinti->ZiyaretBasligi : Bos(); }

  TAda* Ada = nullptr;           // not owned; set by the manager right after construction
  TMotorRef Motor;               // empty when no engine can be made, or before MotorHazirla
  // Owned; hidden unless this is the active tab. None while the tab waits for
  // MotorHazirla (restored, or asleep).
  zemin::TPanel* Kap = nullptr;
  std::u16string Baslik;
  std::u16string Adres;
  std::u16string MotorNotu;  // what MotorSec said when the engine was made
  bool Yukleniyor = false;
  bool Sabit = false;        // pinned: spared by the bulk closes
  bool Bekleyen = false;     // holds an address not loaded yet; loaded on activation
  bool Uyuyor = false;       // gave its page back (Uyut) and has not been shown since

 private:
  friend class TSekmeTutucu;
  friend class TSekmeYonetici;
  bool FKapanacak = false;  // a Kapat came while it was held
  int FTutan = 0;           // holds now on the tab (TSekmeTutucu)
  int64_t FGoruldu = 0;     // the manager's sleep clock when the tab was last shown
  // What only a tab that has been sent somewhere, or has heard its engine, keeps;
  // made then. A restored session's tabs are mostly never shown: they stay small,
  // which is what a close of thousands of them walks.
  struct TGezinti {
    std::u16string ZiyaretAdresi, ZiyaretBasligi;
    std::u16string OncekiBaslik;  // the title of the page before, as it was when left
    std::u16string GelenBaslik;   // a title that came during a navigation: the coming page's
    bool SayfaBaslikli = false;   // a title of the visited page's own came
    bool Geziniyor = false;       // a navigation is under way and has no address yet
    bool BaslikGeldiGezerken = false;
    std::u16string Kurulamayan;  // the host of the rule whose engine could not be made, said once
    std::u16string MotorIpucu;   // where a new tab is about to go: its engine is made for that
    std::shared_ptr<char> Canli;  // expires with the tab, for queued steps
  };
  std::unique_ptr<TGezinti> FGezinti;
  TGezinti& Gezinti() {
    if (!FGezinti) FGezinti = std::make_unique<TGezinti>();
    return *FGezinti;
  }
  static const std::u16string& Bos() {
    static const std::u16string bos;
    return bos;
  }
  // The panel into the page area and the engine made for AHedef; the end of sleep.
  void Uyandir(const std::u16string& AHedef);
  // Makes and places the engine for AHedef: the kind of its site rule if there is
  // one and it can be made, else the manager's choice.
  void MotorKur(const std::u16string& AHedef);
  // If a site rule names another kind of engine for AHedef, changes to it in place;
  // true when it did (the new engine has loaded nothing yet).
  bool SiteKuraliUygula(const std::u16string& AHedef);
  void MotorBagla(TMotorRef AMotor);  // placed in the panel, the five handlers set
  void PanelYenile();                 // a fresh panel: the old engine's page control goes with the old
  void DurumGeldi(const std::u16string& AMetin);
  void BaslikGeldi(const std::u16string& ABaslik);
  void AdresGeldi(const std::u16string& AAdres);
  void YuklemeGeldi(bool ABasladi);
  TMotorRef YeniPencereGeldi(const std::u16string& AAdres);
};

// Holds a tab through a step that fires events about it and reads the tab
// afterwards: a Kapat of the tab asked for meanwhile (by a handler) waits, and
// the last hold to end closes it. The module's own steps use it; see the rule in
// yonetici.h.
class TSekmeTutucu {
 public:
  explicit TSekmeTutucu(TSekme* ASekme);
  ~TSekmeTutucu() { Birak(); }
  TSekmeTutucu(const TSekmeTutucu&) = delete;
  TSekmeTutucu& operator=(const TSekmeTutucu&) = delete;
  // Ends the hold now (once); false if the tab was closed on the way, and is gone.
  bool Birak();

 private:
  TSekme* FSekme;
};

// The module's start-up: its "birim: " line.
void SekmeBirimBaslat();
