// The diagnostic log: ormalin_gunluk.txt beside the program file. One line per
// event, on disk before the call returns; never raises, never reports failure.
#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace zemin {
class Exception;
}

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

// Start-up and finalisation of the module (the cached path, the first line).
void GunlukBirimBaslat();
void GunlukBirimBitir();

// Entries larger than this file size empty the log first.
inline constexpr long long GunlukSiniri = 262144;
