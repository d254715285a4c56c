// The diagnostic log: ormalin_gunluk.txt beside the program file. One line per
// event, on disk before the call returns; never raises, never reports failure.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace zemin {
class Exception;
struct TIstisnaBilgisi;
}  // namespace zemin

// Full path of the log file, from the program file's own path.
std::u16string GunlukYolu();

// Appends one entry: "yyyy-mm-dd hh:nn:ss.zzz", two blanks, AMetin, CR LF.
// Callable from any thread and from any number of processes at once.
void GunlukYaz(std::u16string_view AMetin);

// One entry about a caught exception, labelled with the place AYer. Call it
// inside the catch block (the first form uses the exception being handled).
void GunlukIstisna(std::u16string_view AYer);
void GunlukIstisna(std::u16string_view AYer, const std::exception_ptr& AHata);

// " @" + raise address, " modul=" + module name + "+" + offset, " hr=" + code;
// each part only where it is known. Null gives the empty text.
std::u16string IstisnaKonumu(const zemin::Exception* AHata);

// The time stamp of an entry written now.
std::u16string ZamanDamgasi();

// The crash trace: a vectored exception handler that writes one record to the log
// for an access violation, an illegal or privileged instruction or a stack
// overflow on any thread, and passes every fault on. It only records.
int32_t CokmeIzi(const zemin::TIstisnaBilgisi* ABilgi);
// Registers CokmeIzi first among the process's handlers (once), its records going
// to AGunlukYolu; the module's start-up calls it.
void CokmeIziKur(std::u16string_view AGunlukYolu);
// For tests: a step run while a record is being built, with the guard set.
void CokmeIziAraAdimAta(void (*AAdim)());

// On a system whose major version is below 6, makes this process's environment
// block say 6.1, build 7601, service pack 1, and logs it. The browser's entry
// calls it once, right after its start line.
void SurumYalani();

// Start-up and finalisation of the module (the cached path, the first line, the
// crash trace).
void GunlukBirimBaslat();
void GunlukBirimBitir();

// Entries larger than this file size empty the log first.
inline constexpr long long GunlukSiniri = 262144;
