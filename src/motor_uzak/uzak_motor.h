// The remote engine: a tab's page lives in a browser that the shell drives over
// its DevTools protocol (TUzakTarayici), and the tab's panel shows the frames that
// the browser sends. TUzakMotor is what a tab holds; TUzakSayfa is its page
// control, filling the tab's panel, which draws the last frame (or a message) and
// passes the user's input on.
//
// A tab goes made -> placed (Yerlestir: the page control; the browser is started
// or reached) -> used (first Git or first shown; a target costs the browser a
// page) -> with a target (Target.createTarget, or the popup it took over)
// -> with a session (attached; Page events on) = ready. Only a ready tab loads
// addresses and takes page commands; until then Git keeps the last address.
// While its page control shows on screen the tab streams frames at the control's
// size; hidden, it streams nothing.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "motor/motor.h"
#include "motor_uzak/uzak_tarayici.h"
#include "motor_uzak/uzak_yuz.h"
#include "zemin/arac/kontrol.h"
#include "zemin/motor/uzak.h"

class TUzakMotor;

class TUzakSayfa : public zemin::TPanel {
 public:
  explicit TUzakSayfa(TUzakMotor* AMotor);
  ~TUzakSayfa() override;

  const zemin::TResim& Resim() const { return FResim; }
  const std::u16string& Mesaj() const { return FMesaj; }
  void ResimAta(zemin::TResim AResim);
  void MesajAta(const std::u16string& AMesaj);  // drawn in place of the page; "" shows the page again

  // Shown on screen: this control and every parent up to a form are visible.
  bool EkrandaMi() const;

  // The last frame stretched over the control, or the message on white.
  void Paint(zemin::TCanvas& C) override;
  // A new size: the page is laid out again once the layout is done.
  void Resize() override;
  // The user's input goes to the page.
  void MouseDown(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) override;
  void MouseUp(zemin::TMouseButton AButton, zemin::TShiftState AShift, int X, int Y) override;
  void MouseMove(zemin::TShiftState AShift, int X, int Y) override;
  bool DoMouseWheel(zemin::TShiftState AShift, int ADelta, int X, int Y) override;
  void KeyDown(uint16_t& Key, zemin::TShiftState AShift) override;
  void KeyUp(uint16_t& Key, zemin::TShiftState AShift) override;
  void KeyPress(char16_t& Key) override;

 private:
  friend class TUzakMotor;
  TUzakMotor* FMotor;
  zemin::TResim FResim;
  std::u16string FMesaj;
};

// Input as the page control hears it, in the page control's pixels.
enum class TFareTuru { Hareket, Basildi, Birakildi };
enum class TFareDugme { Yok, Sol, Orta, Sag };
enum class TTusTuru { Basildi, Birakildi, Karakter };
// Modifier bits, as the protocol counts them.
inline constexpr uint32_t UzakAlt = 1, UzakCtrl = 2, UzakMeta = 4, UzakShift = 8;

class TUzakMotor final : public TMotorTabani, public IMotorKabi, private IUzakBul {
 public:
  TUzakMotor();
  ~TUzakMotor() override;

  std::u16string Ad() override;
  std::optional<TMotorYeri> Yer() override { return TMotorYeri::Uzak; }
  bool Kullanilabilir() override;
  void Yerlestir(zemin::TWinControl* AEbeveyn) override;
  void Git(const std::u16string& AAdres) override;
  void Geri() override;
  void Ileri() override;
  void Yenile() override;
  void Dur() override;
  bool GeriGidebilir() override;
  bool IleriGidebilir() override;
  std::u16string SuAnkiAdres() override;
  std::u16string SuAnkiBaslik() override;
  void Yakinlastir(int32_t AYuzde) override;
  int32_t YakinlastirmaYuzdesi() override;
  void Yazdir() override;
  bool Bul(const std::u16string& AMetin) override;
  void OdakVer() override;
  // The page's last answer to the question these ask again (UyanikSor).
  bool AyrilmaUyarisiVar() override;
  bool SesCaliyor() override;
  // A store of its own: the page lives in the browser context of that name
  // (TUzakTarayici::BaglamIste); moved, the page loads its address there anew.
  void KabAta(const std::u16string& AKab) override;
  std::u16string Kab() override { return FKab; }

  // Input from the page control (pixels of the control; AMod: the bits above).
  void Fare(TFareTuru ATur, int AX, int AY, TFareDugme ADugme, int ATiklama, uint32_t AMod);
  void Teker(int AX, int AY, int ADx, int ADy, uint32_t AMod);
  // AVk: the Windows virtual-key code; AKarakter: the typed character (Karakter).
  void Tus(TTusTuru ATur, uint32_t AVk, char16_t AKarakter, uint32_t AMod);

  uint64_t Kimlik() const { return FKimlik; }
  const std::string& Hedef() const { return FHedef; }
  const std::string& Oturum() const { return FOturum; }
  bool Hazir() const { return !FOturum.empty() && !FCoktu && !FKuruluyor; }
  bool YayinVar() const { return FYayin; }
  int YayinKaresi() const { return FYayinKare; }  // frames of the stream that reached the main thread
  int OnceCozulenKare() const { return FOnceCozulen; }  // of those, decoded where they came in
  TUzakSayfa* Sayfa() const { return FSayfa; }

 private:
  friend class TUzakTarayici;
  friend class TUzakSayfa;

  // From the browser.
  void TarayiciHazir();                            // the connection is up: make or take over a target
  void TarayiciYok(const std::u16string& AMesaj);  // failed or lost: say so, forget the target
  void HedefOlay(const std::string& AYontem, const TJson& AParametre);  // browser-level, for our target
  void OturumOlay(const std::string& AYontem, const TJson& AParametre);
  void Goz();  // what the page control shows now: size, on screen or not
  void EkranaBak();  // Goz's stream and size, also while the session is still set up

  void Kullan();  // first loaded or shown: the tab wants its page now
  void HedefYarat();
  void HedefteYarat(const std::string& ABaglam);  // "" the browser's common context
  void Baglan(const std::string& AHedef);
  void OturumKur();
  void KurulumBitti();  // the session is set up: the tab is ready and loads what it waits for
  void Komut(const std::string& AYontem, TJson AParametre = TJson::object(),
             TUzakTarayici::TYanit AYanit = nullptr);
  void Gez(const std::u16string& AAdres);
  void GecmisAl();
  bool GecmisOku(const TJson& ASonuc, const std::string& AHata);  // false: no history in it
  void GecmisGit(int AFark);
  void GecmisAdimi();  // the first back or forward step waiting
  void BoyutGonder();
  void YayinBaslat();
  void YayinDur();
  void Kare(const TJson& AParametre);
  void YeniPencere(const std::string& AHedef, const std::u16string& AAdres);
  // Takes over a page the browser already opened for this tab (a popup).
  void Devral(const std::string& AHedef, const std::u16string& AAdres);

  // Kiosk mode (uzak_kiosk.cpp): every document of the tab, its frames and its
  // popups is held for the kiosk rule before its request leaves.
  struct TKioskAlt {
    std::string Oturum, Hedef;  // a frame's or a popup's session and target
    bool Acilan = false;        // a popup, held paused; else a frame, resumed once watched
    uint64_t Tik = 0;           // when it was attached
  };
  void KioskOturumKur();  // the page session's part
  // A kiosk event of the page session or of one of its frames' or popups' sessions; true: handled.
  bool KioskOlay(const std::string& AOturum, const std::string& AYontem, const TJson& AParametre);
  bool KioskAltOturumu(const std::string& AOturum) const;
  void KioskAcilanGeldi(const std::string& AOturum, const TJson& ABilgi);  // a popup, paused before its load
  void KioskAcilanKarar(std::string AHedef, std::u16string AAdres);  // copies: the lists it changes may hold them
  void KioskTik(uint64_t ATik);  // popups that never said where they go are closed
  bool KioskBekliyor() const;    // a popup or a window-open address waits for its deadline
  void IstekDurdu(const std::string& AOturum, const TJson& AParametre);
  std::vector<TKioskAlt> FKioskAltlar;
  // Window-open addresses not yet paired with a popup, with the tick they came.
  std::vector<std::pair<std::u16string, uint64_t>> FKioskPencereAdresleri;
  uint64_t FKioskTik = 0;
  void HareketGonder();                      // the latest mouse move, one at a time
  void UyanikSor();                          // a leave-page handler set, sound playing
  void ImlecSor(int AX, int AY);             // the cursor and the link under the mouse

  // The page's dialogs and its find, through the shell's face (uzak_yuz.cpp).
  void IletiAcildi(const TJson& AParametre);
  void IletiSor(TUzakIleti AIleti);  // a step of its own: the dialog's modal loop
  void IletiKendinYanitla(const TUzakIleti& AIleti);
  void SayfaYuzuKur();  // the page script and binding that report a <select> to open
  void SecimAcildi(const std::string& APayload);
  void SecimSor(int AKimlik, std::vector<int> ASiralar, TUzakSecim ASecim);
  void MenuAcildi(const std::string& APayload);
  void Duzenle(TUzakDuzen AKomut, const std::u16string& AMetin);
  // The one place each decides whether the page may print, or choose files to upload.
  bool YazdirmaSerbest() const;
  bool DosyaSecimiSerbest() const;
  void PdfYaz(const std::u16string& AYol, bool AAc);
  void DosyaSecimiAcildi(const TJson& AParametre);
  void GirisIstendi(const TJson& AParametre);  // a site asks for a user name and password
  // Downloads (uzak_indirme.cpp): the browser writes each under its id in the
  // downloads folder, and the finished file gets its name there.
  bool IndirmeSerbest() const;  // the one place that decides whether a download may go on
  void IndirmeOlay(const std::string& AYontem, const TJson& AParametre);
  void IndirmeleriBirak();  // the tab goes: its downloads are cancelled
  void BulAra(const std::u16string& AMetin, bool AGeri, TSonuc ASonuc) override;
  void BulBitir() override;
  std::weak_ptr<void> BulCanli() const override { return Canli(); }

  void DurumBildir(const std::u16string& AMetin);
  void AdresBildir(const std::u16string& AAdres);
  void BaslikBildir(const std::u16string& ABaslik);
  void YuklemeBildir(bool ABasladi);

  uint64_t FKimlik;
  TUzakSayfa* FSayfa = nullptr;  // owned by the tab's panel once placed; cleared when freed
  bool FYerlesti = false;
  bool FHedefIstendi = false;
  bool FIlkAdim = false;     // the step after placing has run
  bool FKullanildi = false;  // loaded or shown once: it has a page in the browser from then on
  std::string FHedef;        // the page target's id (also its main frame's id)
  std::string FOturum;       // the session attached to it
  std::string FDevral;       // a popup target to take over instead of making one
  std::u16string FKab;       // the store the page lives in: "" the common one
  uint64_t FKabSira = 0;     // changes of store so far: answers for an earlier one are stale
  bool FCoktu = false;
  bool FKuruluyor = false;    // the session's set-up sent, its page script not yet confirmed
  // The browser's first page taken over with the address it was opened with: that
  // address, until the set-up ends; and whether the page (asked whether it has
  // loaded, and where it is) and the set-up have answered.
  std::u16string FIlkAcilan;
  enum class TIlkSayfa { Yok, Soruluyor, KurulumBitti, Cevaplandi } FIlkSayfaDurumu = TIlkSayfa::Yok;
  std::u16string FIlkAdres;  // the page's answer: where it is once loaded, "" not loaded
  bool FHataSayfasi = false;  // the browser's own page for an address that did not load
  bool FYayin = false;
  int FYayinKare = 0;  // frames taken in since the stream started
  int FOnceCozulen = 0;
  std::unique_ptr<zemin::TResimCozucu> FCozucu;
  int FYayinG = 0, FYayinY = 0;  // the size the stream and the page were given
  double FCarpan = 1;  // and its device scale (the screen's times the zoom): control pixels per CSS pixel
  std::u16string FBekleyen;  // Git before ready: the last one wins
  std::u16string FAdres;
  std::u16string FBaslik;
  bool FYukleniyor = false;
  int32_t FYakin = 100;
  std::vector<int64_t> FGecmis;  // history entry ids
  int FGecmisSira = -1;
  std::vector<int> FGecmisAdimlari;  // back (-1) and forward (+1) steps asked for, in order
  // Popups of this page whose address or target is not known yet (either may come first).
  std::vector<std::string> FAcilanHedefler;
  std::vector<std::u16string> FAcilanAdresler;
  // Mouse moves come faster than a page needs them: one on its way, the newest waiting.
  bool FHareketYolda = false;
  TJson FBekleyenHareket;
  bool FImlecYolda = false;
  bool FUyanikYolda = false, FAyrilmaVar = false, FSesVar = false;
  int FImlecX = -1, FImlecY = -1;
  std::u16string FBag;  // the link under the mouse, shown as the status
  // The page's dialogs since it last navigated, and whether the user stopped them.
  int FIletiSayisi = 0;
  bool FIletiEngelli = false;
  struct TIndirme {
    std::string Kimlik;  // the browser's id, also the partial file's name
    std::u16string Ad;
    int Yuzde = -1;  // last shown
  };
  std::vector<TIndirme> FIndirmeler;
};

// The texts a remote tab shows.
inline constexpr char16_t UzakKoptuMetni[] =
    u"Uzak tarayici baglantisi koptu - Yenile ile yeniden baslatilir";
inline constexpr char16_t UzakCoktuMetni[] = u"Sayfa coktu - Yenile ile yeniden yuklenir";
inline constexpr char16_t UzakYanitYokMetni[] = u"Uzak tarayici yanit vermiyor";
// The binding through which the page's script asks for a <select>'s list.
inline constexpr char UzakSecimBaglantisi[] = "ormalinSecim";
// And the one through which it reports a right click that the page left alone.
inline constexpr char UzakMenuBaglantisi[] = "ormalinMenu";
