// What the crash trace and the version shim need of the system. The calls marked
// "fault-safe" run while any thread handles a fault: they allocate nothing and
// wait on no lock that the faulting thread may hold.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zemin {

// What the system tells a vectored exception handler.
struct TIstisnaBilgisi {
  bool KayitVar = false;  // the exception record is there
  uint32_t Kod = 0;
  uint64_t Adres = 0;      // where the exception happened
  bool BaglamVar = false;  // the register context is there
  uint64_t Rip = 0, Rsp = 0;
};
// A handler gets null when the system gives it no exception information at all.
using TIstisnaIzleyici = int32_t (*)(const TIstisnaBilgisi* ABilgi);
// The handler's verdict that passes the fault on.
inline constexpr int32_t IstisnaAramayaDevam = 0;

// Puts AIzleyici first in the process's list of vectored exception handlers, ahead
// of every handler registered before; it stays there for the life of the process.
// The headless backend has no such list and only keeps the pointer.
void IlkIstisnaIzleyicisiEkle(TIstisnaIzleyici AIzleyici);

// Fault-safe. The allocation that holds AAdres: false when the address lies in
// no allocation. ATaban is the allocation base, AIslenmis whether the region is
// committed memory.
bool BolgeSorgula(uint64_t AAdres, uint64_t& ATaban, bool& AIslenmis);
// Fault-safe. The file name (full path) of the module loaded at ATaban, written
// to ABuf with a terminating zero; its length, or 0 when none can be read or it
// is longer than AUzunluk - 1 characters.
size_t ModulYolu(uint64_t ATaban, char16_t* ABuf, size_t AUzunluk);
// Fault-safe. The 8 bytes at AAdres, when they are readable; tested before read.
bool SozcukOku(uint64_t AAdres, uint64_t& ASozcuk);

// A log file's path made ready, at a calm moment, for appending without allocating.
struct THamYol;
const THamYol* HamYolHazirla(std::u16string_view AYol);
void HamYolBirak(const THamYol* AYol);
// Fault-safe GunlukEkle (zemin/isletim/sistem.h) through a prepared path.
bool GunlukEkleHam(const THamYol* AYol, const char* AVeri, size_t AUzunluk, int64_t ASinir);

// The operating system's version as its version query answers now.
struct TSistemSurumu {
  uint32_t Ana = 0, Alt = 0;
};
TSistemSurumu SistemSurumu();
// The process environment block (64-bit layout) of this process, or null when
// it cannot be located.
uint8_t* SurecOrtamBlogu();

}  // namespace zemin
