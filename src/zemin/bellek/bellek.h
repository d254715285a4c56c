// Test hooks of the headless backend. Tests use them to set the scene (the program
// file, the clock) and to act as the user and the system would (close boxes,
// passing time). The shell's own code never includes this header.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zemin/isletim/ariza.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/sistem.h"

namespace zemin::bellek {

void ProgramDosyasiAta(const std::u16string& AYol);  // empty: the real one again
void ParametrelerAta(const std::vector<std::u16string>& AParametreler);

void ZamanAta(std::optional<TYerelZaman> AZaman);  // nullopt: the real clock again
void ZamanAyiraciAta(char16_t AAyirac);
// What WindowsKlasoru answers; nullopt (the default) makes it fail, as there is none here.
void WindowsKlasoruAta(std::optional<std::u16string> AKlasor);

// While set, DosyaYerineKoy fails and touches nothing, as a replace that the
// system refuses (the target held open by another program) would.
void YerineKoyHatasiAta(bool AHata);

// The vectored exception handler the program registered, or null.
TIstisnaIzleyici IstisnaIzleyicisi();
// What SistemSurumu answers (10.0 by default).
void SistemSurumuAta(uint32_t AAna, uint32_t AAlt);
// Whether SurecOrtamBlogu locates a block (it does by default); gives the
// block it hands out, zero-filled at first, 0x400 bytes.
uint8_t* SurecOrtamBloguAta(bool AVar);

// The per-user protection (zemin/isletim/koruma.h), which this backend does not
// have: unset (the default) both fail, as nothing may be kept in the clear.
struct TKoruyucu {
  std::function<bool(std::string_view AAcik, std::string& AKorunan)> Koru;
  std::function<bool(std::string_view AKorunan, std::string& AAcik)> Ac;
};
void KoruyucuAta(TKoruyucu AKoruyucu);  // {}: none again

// The native windows that exist now.
struct TPencereDurumu {
  TWinControl* Kontrol = nullptr;
  uintptr_t Ebeveyn = 0;
  TRect Konum;
  bool Gorunur = false;
  std::u16string Baslik;
  TPencereTuru Tur = TPencereTuru::Cocuk;
  TFont YaziTipi;     // a native control's font
  uint64_t Sira = 0;  // z-order among siblings: the highest is on top
};
std::optional<TPencereDurumu> Pencere(uintptr_t AKimlik);
size_t PencereSayisi();
uintptr_t EnUstCocuk(uintptr_t AEbeveyn);  // the child window on top of its siblings; 0 for none

// How often this process has emptied a full log (GunlukEkle).
size_t GunlukBosaltilan();
// How often this process has read a settings file (TIniFile), each call that reads one.
size_t IniOkunan();

// The user clicks the form's close box: the request arrives through the loop.
void KapatmaKutusu(TForm* AForm);

// --- Input, as the user gives it --------------------------------------------------
// Points are in AKontrol's client pixels (a control without a window too); the
// event goes to whatever native window the point falls on, as on the platform:
// the topmost visible window there, or the window holding the mouse while a
// button is held. Each hook emulates what Windows does around it: a click on an
// inactive form activates it, a control with TabStop takes the focus, the window
// left by the mouse hears of it, and a second down of the same button within
// 500 ms of timer time (SaatIlerlet) and 2 pixels is a double-click (the
// double-click notification, then a down marked ssDouble). Handlers run as from
// the message loop: an exception goes to the application's hook.
void FareBas(TControl* AKontrol, int X, int Y, TMouseButton AButon = TMouseButton::mbLeft,
             TShiftState AShift = 0);
void FareBirak(TControl* AKontrol, int X, int Y, TMouseButton AButon = TMouseButton::mbLeft,
               TShiftState AShift = 0);
void FareGezdir(TControl* AKontrol, int X, int Y, TShiftState AShift = 0);
void Tikla(TControl* AKontrol, int X, int Y, TMouseButton AButon = TMouseButton::mbLeft,
           TShiftState AShift = 0);
void CiftTikla(TControl* AKontrol, int X, int Y);  // two clicks at once
// Wheel by ADelta (120 a notch) with the mouse at the point. Gives whether a
// control took it.
bool Teker(TControl* AKontrol, int X, int Y, int ADelta, TShiftState AShift = 0);
// The mouse leaves every window of ours.
void FareDisari();
// A key pressed and released in the focused window (key down, then up); gives
// whether the key down was swallowed.
bool Tus(uint16_t ATus, TShiftState AShift = 0);
bool TusBas(uint16_t ATus, TShiftState AShift = 0);
bool TusBirak(uint16_t ATus, TShiftState AShift = 0);
// Characters typed into the focused window, one character message each.
void Yaz(std::u16string_view AMetin);
// The user drags the form's frame to this outer size.
void BoyutAta(TForm* AForm, int AGenislik, int AYukseklik);

// --- What the platform would show -------------------------------------------------
TWinControl* OdakPencere();  // the control whose window has the keyboard focus
TForm* AktifForm();          // the active window
TWinControl* Yakalayan();    // the window holding the mouse, while a button is held
TCursor Imlec();             // the mouse cursor's shape where the mouse is
// A paint of the window now, on the recording canvas; the wait for a paint ends.
std::vector<std::string> Boya(TWinControl* AKontrol);
bool BoyamaBekliyor(TWinControl* AKontrol);  // invalidated and not painted since
// --- Pop-up menus ---------------------------------------------------------------
// A menu shown by Popup: the menu, the screen point, and its entries as the user
// sees them, one line each: submenu entries indented by two blanks, "[x] " for a
// checked one, "\t" and the shortcut label, " (disabled)"; hidden ones left out.
struct TAcilanMenu {
  TPopupMenu* Menu;
  TPoint Nokta;
  std::vector<std::string> Satirlar;
};
std::vector<std::string> MenuSatirlari(const TMenuItem* AKok);
// Called while a menu is shown (the menu is modal, as on the platform): answers
// the entry the user clicks, or null for none. Only a shown, enabled entry
// without a submenu can be clicked. Without a chooser every menu is dismissed.
void MenuSecici(std::function<TMenuItem*(const TAcilanMenu&)> ASecici);
const std::vector<TAcilanMenu>& AcilanMenuler();  // every menu shown, oldest first
void AcilanMenuleriUnut();

// --- The desktop ----------------------------------------------------------------
void CalismaAlaniAta(const TRect& R);  // the work area; 0,0 - 1280,984 at first
void EkranOlcegiAta(double AOlcek);    // what EkranOlcegi answers for every window; 1 at first
// The user minimises the form with its caption button.
void KucukDurum(TForm* AForm);

// --- Modal forms -------------------------------------------------------------------
// A modal form's loop runs the queue and paints, then lets AEl act as the user
// (click, type, close) for the form on top, once per round, until the form
// has its result. Without an AEl, or after 100,000 rounds, the form ends with
// mrCancel: a modal form never hangs a test. Setting it starts the count anew.
void ModalEli(std::function<void(TForm&)> AEl);

// The frame around a form's client area on this backend (sizeable border).
constexpr int kCerceveKenar = 8, kCerceveUst = 31;

// Passes AMs milliseconds of timer time on the calling (main) thread, firing
// every timer that falls due on the way, in time order.
void SaatIlerlet(uint32_t AMs);
size_t CalisanZamanlayiciSayisi();

}  // namespace zemin::bellek
