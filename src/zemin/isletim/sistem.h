// Operating-system services the shell uses: the program file, its command line,
// the environment, files and folders, local time and module lookup.
// One implementation per backend (zemin/win32, zemin/bellek).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zemin {

// '\\' on Windows, '/' in the headless backend.
extern const char16_t PathDelim;

// --- The running program -------------------------------------------------------
std::u16string ProgramDosyasi();             // full path of the program file
std::u16string KomutSatiri();                // the whole command line as given
std::vector<std::u16string> Parametreler();  // arguments after the program name
uint32_t SurecKimligi();

// Environment variable; AVar tells a set-but-empty variable from an unset one.
std::u16string OrtamDegiskeni(std::u16string_view AAd, bool* AVar = nullptr);

// --- Paths ----------------------------------------------------------------------
std::u16string DosyaKlasoru(std::u16string_view AYol);  // folder part, with trailing delimiter
std::u16string DosyaAdi(std::u16string_view AYol);      // name part, no folder
std::u16string UzantiDegistir(std::u16string_view AYol, std::u16string_view AUzanti);
std::u16string SonaAyiracEkle(std::u16string_view AYol);  // adds PathDelim if missing
// The absolute form of AYol with "." and ".." resolved, a relative path taken
// against the current directory; empty when it cannot be made.
std::u16string TamYol(std::u16string_view AYol);
// The system's Windows folder as the system names it; false when it cannot say.
bool WindowsKlasoru(std::u16string& AKlasor);

// --- Files and folders ----------------------------------------------------------
bool DosyaVarMi(std::u16string_view AYol);
bool KlasorVarMi(std::u16string_view AYol);
bool KlasorleriOlustur(std::u16string_view AYol);  // with every missing parent
bool DosyaSil(std::u16string_view AYol);
// The folder with everything in it; true when nothing of it is left.
bool KlasorAgaciSil(std::u16string_view AYol);
int64_t DosyaBoyutu(std::u16string_view AYol);  // -1 when it cannot be read

// Whole file into AIcerik. False (AIcerik empty) when missing or unreadable.
bool DosyaOku(std::u16string_view AYol, std::string& AIcerik);

// Creates AYol for reading and writing with no sharing, replacing a file of that
// name, and closes it again. True when the creation succeeded.
bool BosDosyaOlustur(std::u16string_view AYol);

// Creates or replaces AYol with AIcerik and flushes it to the disk before returning.
// False on any failure; a partly written file may then remain.
bool DosyaYazKalici(std::u16string_view AYol, std::string_view AIcerik);

// Puts AKaynak in place of AHedef in one atomic step, replacing an existing
// AHedef, and makes the change durable. On failure AHedef is untouched.
bool DosyaYerineKoy(std::u16string_view AKaynak, std::u16string_view AHedef);

// Appends AVeri to the log file AYol in one atomic append, so that several
// processes writing at once never overwrite each other. The file is opened
// shared for reading and writing (not deleting), created when missing, and
// emptied first when it is larger than ASinir bytes. Never raises.
bool GunlukEkle(std::u16string_view AYol, std::string_view AVeri, int64_t ASinir);

// Clears the read-only attribute of the file AYol, where the system has one that
// forbids replacing and deleting it (Windows); elsewhere the folder's rights
// decide and nothing is done. True when the file may now be replaced.
bool SaltOkunurKaldir(std::u16string_view AYol);

// Takes the lock file AYol for this process alone: created when missing and held
// until DosyaKilidiBirak, or until the process ends in any way (the system drops
// a killed process's lock with its handles). Gives the lock, or -1 when another
// holder has it or the file cannot be made. Releasing removes the file.
int64_t DosyaKilitle(std::u16string_view AYol);
void DosyaKilidiBirak(int64_t AKilit, std::u16string_view AYol);

// A signal from one thread to another: Ver wakes the thread in Bekle, or the next
// one to call it (a Ver is kept until it is taken, and two count as one).
class TIsaret {
 public:
  TIsaret();
  ~TIsaret();
  TIsaret(const TIsaret&) = delete;
  TIsaret& operator=(const TIsaret&) = delete;
  void Ver();
  void Bekle();

 private:
  void* F;
};

// --- Time -----------------------------------------------------------------------
struct TYerelZaman {
  int Yil, Ay, Gun, Saat, Dakika, Saniye, Milisaniye;
};
TYerelZaman YerelZaman();
char16_t ZamanAyiraci();  // the user's locale time separator

// --- Code addresses -------------------------------------------------------------
// What the address space says of an address: the start of the allocation that
// holds it and the file name of the module loaded there (empty when none).
struct TAdresBilgisi {
  bool Bolgede = false;      // the address lies in an allocated region
  uintptr_t TabanAdres = 0;  // the allocation's base address
  std::u16string ModulYolu;  // full path of the module at that base, or empty
};
TAdresBilgisi AdresSorgula(const void* AAdres);

}  // namespace zemin
