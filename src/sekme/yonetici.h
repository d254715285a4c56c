// The tab manager: owns every island and tab of the main window, keeps their order,
// the active tab and a short memory of closed tabs and islands, and tells the window what
// changed through five events. Everything that changes islands or tabs goes through
// it; it touches no control of the window except the tabs' panels, of which it
// shows only the active one's.
//
// Invariants:
// - every tab's Ada is one of Adalar();
// - Aktif() is one of Sekmeler() or none, and its panel is the only visible one;
// - island ids are unique as long as they come from YeniAda or from a session file
//   with unique ids; FSonAdaId is never below an id given out or loaded;
// - there may be no tab at all, but once there is an island there stays one
//   (AdaSil refuses the last).
//
// Sekmeler() is the display order across all islands; the sidebar lists each
// island's tabs in that order. Closing the active tab prefers a neighbour of the
// same island, even over the tab right after it in the list. Written as the list,
// each tab with its island (a*: active, p: pinned):
//
//   [A1 A2* B3 A4]   Kapat(A2)       -> [A1 B3 A4*]    next tab of the island A
//   [A1 A2 B3 A4*]   Kapat(A4)       -> [A1 A2* B3]    nearest before it in A
//   [A1 B2* A3]      Kapat(B2)       -> [A1 A3*]       B is empty: the tab after it
//   [A1 A2p B3*]     DigerleriniKapat(B3) -> [A2p B3*] pinned tabs stay
//   [A1 B2 A3]       AdayaTasi(A1, B) -> [B2 B1 A3]    behind the island's last tab
//
// Events fire synchronously from inside the operations, after the change: a
// handler that reads the manager sees the state of that moment (during Kapat the
// closed tab is already gone). A bulk close (AdaKapat, DigerleriniKapat) is one
// change: its events fire once, after every tab has gone. Main thread only.
//
// Handlers may call any operation. A tab closed from inside an event about it
// (its engine's reports, its own AktifYap, its making in YeniSekme or Cogalt) is
// closed when that event's step returns: until then it stays in the list and
// loads no pending address. YeniSekme and Cogalt then give none.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sekme/sekme.h"
#include "veri/veri.h"

class TAyarlar;

// One entry of the closed memory: a closed tab, or a closed island with the tabs
// that closed with it, each kept as the session file keeps it.
struct TKapatilanSekme {
  std::u16string Adres, Baslik;
  bool Sabit = false;
};
struct TKapatilan {
  bool AdaMi = false;  // an island: the fields below; a tab: Sekmeler holds it alone
  int32_t AdaId = 0;   // the island it was in (a tab) or that it was (an island)
  std::u16string AdaAd;
  int32_t RenkIdx = 0;
  bool Acik = true;
  bool AyriCerez = false;  // a container: brought back as one, with a new store
  std::vector<TKapatilanSekme> Sekmeler;  // list order
};

class TSekmeYonetici {
 public:
  using TAdaListesi = std::vector<std::unique_ptr<TAda>>;
  using TSekmeListesi = std::vector<std::unique_ptr<TSekme>>;

  static constexpr size_t KapatilanSiniri = 25;

  // The session file is "oturum.txt" in the data folder; without a data folder the
  // session is neither written nor read. Both arguments must outlive the manager.
  // Every tab gets its engine from AMotorUretici.
  TSekmeYonetici(zemin::TWinControl* AEbeveyn, TAyarlar* AAyarlar, TMotorUretici AMotorUretici = MotorSec);
  // The same with the session file given (empty: no session file).
  TSekmeYonetici(zemin::TWinControl* AEbeveyn, TAyarlar* AAyarlar, std::u16string AOturumYolu,
                 TMotorUretici AMotorUretici = MotorSec);
  // Clears the events first, so that nothing fires while the tabs go. Saves nothing:
  // the owner calls OturumKaydet before.
  ~TSekmeYonetici();
  TSekmeYonetici(const TSekmeYonetici&) = delete;
  TSekmeYonetici& operator=(const TSekmeYonetici&) = delete;

  // A new open island with the next id; a negative ARenkIdx picks the colour by
  // the island's position.
  TAda* YeniAda(const std::u16string& AAd, int32_t ARenkIdx);
  TAda* AdaBul(int32_t AId) const;  // the first island with the id
  TAda* VarsayilanAda();            // the first island; "Genel" is made if there is none
  // Gives the island's tabs to the first other island and frees it; not the last island.
  void AdaSil(TAda* AAda);
  // Closes the island's unpinned tabs; the island stays. They are remembered as
  // one entry of the island, which KapatilaniGeriAc brings back whole. A container
  // left without tabs lets its store go.
  void AdaKapat(TAda* AAda);
  // Closes every tab of the island, pinned ones too, and frees it: one entry of the
  // closed memory. Not the last island.
  void AdaSekmeleriyleSil(TAda* AAda);
  // Makes the island a container or a plain island again. Its tabs' pages move to
  // the island's store (loading their addresses again there); a store no longer
  // wanted goes for good (MotorKabiUnut), as it does when a container island is
  // deleted, and one switched on starts empty. Closing an island's tabs only lets
  // its store go for the run (MotorKabiKapat): what the engine keeps of it stays.
  void AyriCerezAta(TAda* AAda, bool AAyri);
  int AdaSekmeSayisi(const TAda* AAda) const;
  bool AdaVarMi(const TAda* AAda) const;  // one of Adalar()

  // A tab at the end of the list, in AAda (none: the default island). Activation
  // comes before the navigation; an address the policy refuses leaves the tab empty
  // and is reported through OnDurum. None if a handler closed it on the way.
  TSekme* YeniSekme(TAda* AAda, const std::u16string& AAdres, bool AAktifYap);
  // Closes the tab, remembering its address; an active tab hands over to a
  // successor of its island first, else to a neighbour in the list.
  void Kapat(TSekme* ASekme);
  void DigerleriniKapat(TSekme* ASekme);  // every other unpinned tab, in every island
  // Shows the tab's panel alone and in front, opens its island, then loads a
  // pending address. A tab that is not in the list is left alone.
  void AktifYap(TSekme* ASekme);
  void Sonraki(bool AGeri);                    // over the whole list, wrapping
  // Also moves it behind the island's last tab; into or out of a container, its
  // page loads its address again in the new island's store.
  void AdayaTasi(TSekme* ASekme, TAda* AAda);
  void Tasi(TSekme* ASekme, int32_t AYeniIndeks);
  // A new active tab with the same address in the same island, right after it;
  // none for none or a tab that is not in the list.
  TSekme* Cogalt(TSekme* ASekme);
  // The newest entry of the closed memory back: a tab into its island if that
  // still exists, else into the current island; an island with its tabs, into
  // itself if it still exists, else made again with its name, colour and open
  // flag. The first tab back is made active and loads; the others of an island
  // wait, as restored tabs do. Gives that tab, or none when nothing came back.
  TSekme* KapatilaniGeriAc();
  int IndeksiBul(const TSekme* ASekme) const;  // -1 when it is not in the list

  // The islands and tabs to "oturum.txt" (its format: sekme/oturum.h), unless in
  // kiosk mode or with session keeping off; the previous file stays whole when the
  // save fails.
  void OturumKaydet();
  // Restores the saved islands and tabs. Restored tabs wait with their address
  // pending, and without an engine until they are first shown (MotorHazirla); only
  // the one made active (if AAktifYukle) loads. The whole restore is one change:
  // one OnListeDegisti at its end (within AktifYap when a tab is made active).
  // True if a tab came back.
  bool OturumYukle(bool AAktifYukle);
  // The same from the lines of a file in the session file's format, whatever the
  // settings say (the caller has decided to restore).
  bool OturumYukle(const TMetinListesi& ASatirlar, bool AAktifYukle);
  // The same from such a file's lines undecoded: views of its UTF-8 bytes.
  bool OturumYukle(const std::vector<std::string_view>& ABaytSatirlari, bool AAktifYukle);
  // The session file's bytes as OturumKaydet writes them.
  std::string OturumMetni() const;

  // Counts the changes of what the session file holds: islands, tabs, their
  // order, addresses, titles, pins and the active tab. The manager's operations
  // and the tabs' reports count themselves; whoever sets such a field directly
  // (an island's name, colour or open flag, a tab's pin) calls Degisti.
  uint64_t Surum() const { return FSurum; }
  void Degisti() {
    ++FSurum;
    if (OnSurumDegisti) OnSurumDegisti();
  }
  // Each time Surum moves (cheap callers only: it runs for every title that comes).
  std::function<void()> OnSurumDegisti;

  const TAdaListesi& Adalar() const { return FAdalar; }
  const TSekmeListesi& Sekmeler() const { return FSekmeler; }
  TSekme* Aktif() const { return FAktif; }
  TAyarlar* Ayarlar() const { return FAyarlar; }
  // A new tab's engine, with the maker's note; none without a maker.
  TMotorRef MotorYap(std::u16string& ANot) const {
    if (FMotorUretici) return FMotorUretici(ANot);
    ANot = MotorYokNotu;
    return {};
  }
  // An engine of the kind a site rule names, with its note; MotorTuruYap unless a
  // test gave its own maker.
  TMotorRef MotorTuruYap(TMotorYeri AYer, std::u16string& ANot) const {
    if (FMotorTuruUretici) return FMotorTuruUretici(AYer, ANot);
    ANot = MotorYokNotu;
    return {};
  }
  void MotorTuruUreticiAta(TMotorTuruUretici AUretici) { FMotorTuruUretici = std::move(AUretici); }

  // Sleeping tabs. A tab not shown for Ayarlar()->UykuDakika minutes (0: never)
  // gives its page back (TSekme::Uyut) and loads its address again when it is next
  // shown. Never the active tab, a pinned one, one without an engine, nor one whose
  // page has a leave-page handler set or plays sound. The clock is a timer of
  // UykuAdimMs steps, running while there are two tabs or more; a tab sleeps between
  // UykuDakika minutes and one step after it was hidden.
  static constexpr uint32_t UykuAdimMs = 15000;
  // Why the tab may not sleep now, as the tab menu says it; empty when it may.
  std::u16string UyutulamazNedeni(const TSekme* ASekme) const;
  // Puts the tab to sleep now if it may; false otherwise.
  bool Uyut(TSekme* ASekme);

  const std::vector<TKapatilan>& Kapatilanlar() const { return FKapatilanlar; }  // oldest first
  const std::u16string& OturumYolu() const { return FOturumYolu; }

  // The islands, the tabs, their order or the active tab changed.
  std::function<void(TSekmeYonetici* ASender)> OnListeDegisti;
  // At the end of AktifYap; with none when the active tab closed with no successor.
  TSekmeOlay OnAktifDegisti;
  TSekmeOlay OnSekmeDegisti;  // a tab's title, address or loading state, and after Git
  TSekmeDurumOlay OnDurum;    // a status text of the tab's engine, or the policy's refusal
  TSekmeOlay OnGezindi;       // the tab's engine reported an address

 private:
  void ListeDegisti();  // fires OnListeDegisti, unless FListeSessiz
  void AktifDegisti(TSekme* ASekme);
  // A tab at the end of the list, in AAda (none: the default island); no event.
  TSekme* SekmeEkle(TAda* AAda, bool AMotorSonra, std::u16string AAdres = {},
                    std::u16string ABaslik = YeniSekmeBasligi);
  void Hatirla(TKapatilan AKayit);          // into the closed memory, the oldest out past the limit
  void SekmeHatirla(const TSekme* ASekme);  // a tab alone, unless its address is empty
  // Closes, in one pass, every tab that AGiderMi picks; the bulk closes. With
  // AAda the closed tabs are remembered as one entry of that island.
  void TopluKapat(const std::function<bool(const TSekme*)>& AGiderMi, const TAda* AAda = nullptr);
  void UykuSaatiAyarla();  // the sleep timer runs only while a tab could sleep
  void UykuYokla();        // one step of the sleep clock
  template <class TSatir>
  bool OturumKur(const std::vector<TSatir>& ASatirlar, bool AAktifYukle);  // both kinds of lines

  zemin::TWinControl* FEbeveyn;
  TAyarlar* FAyarlar;
  TMotorUretici FMotorUretici;
  TAdaListesi FAdalar;
  TSekmeListesi FSekmeler;
  TSekme* FAktif = nullptr;
  std::vector<TKapatilan> FKapatilanlar;
  int32_t FSonAdaId = 0;
  std::u16string FOturumYolu;
  bool FListeSessiz = false;  // a restore in progress: one list event at its end
  TMotorTuruUretici FMotorTuruUretici = ::MotorTuruYap;
  std::unique_ptr<zemin::TTimer> FUykuSaati;
  int64_t FUykuSaniye = 0;  // the sleep clock: seconds of timer time counted so far
  uint64_t FSurum = 0;
};
