// Test hooks of the headless backend. Tests use them to set the scene (the program
// file, the clock) and to act as the user and the system would (close boxes,
// passing time). The shell's own code never includes this header.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zemin/ariza.h"
#include "zemin/kontrol.h"
#include "zemin/sistem.h"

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

// The native windows that exist now.
struct TPencereDurumu {
  TWinControl* Kontrol = nullptr;
  uintptr_t Ebeveyn = 0;
  TRect Konum;
  bool Gorunur = false;
  std::u16string Baslik;
  TPencereTuru Tur = TPencereTuru::Cocuk;
  uint64_t Sira = 0;  // z-order among siblings: the highest is on top
};
std::optional<TPencereDurumu> Pencere(uintptr_t AKimlik);
size_t PencereSayisi();
uintptr_t EnUstCocuk(uintptr_t AEbeveyn);  // the child window on top of its siblings; 0 for none

// How often this process has emptied a full log (GunlukEkle).
size_t GunlukBosaltilan();

// The user clicks the form's close box: the request arrives through the loop.
void KapatmaKutusu(TForm* AForm);

// Passes AMs milliseconds of timer time on the calling (main) thread, firing
// every timer that falls due on the way, in time order.
void SaatIlerlet(uint32_t AMs);
size_t CalisanZamanlayiciSayisi();

}  // namespace zemin::bellek
