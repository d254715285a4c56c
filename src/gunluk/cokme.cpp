// The crash trace and the OS-version shim.
//
// A crash record is built while any thread faults, perhaps holding the heap's or
// the loader's lock, so its path allocates nothing and waits on no such lock: the
// record goes into a static buffer that the guard hands to one thread at a time,
// the time separator and the log path were made ready when the trace was
// installed, and the memory and module queries and the append are the platform's
// fault-safe ones (zemin/isletim/ariza.h).
#include <atomic>
#include <cstring>

#include "gunluk/gunluk.h"
#include "gunluk/yazici.h"
#include "zemin/isletim/ariza.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

// Set while one thread builds and writes a record; other faults meanwhile, and
// faults of the record-building itself, pass without one.
std::atomic_flag gKayitta = ATOMIC_FLAG_INIT;
std::atomic<const zemin::THamYol*> gHamYol{nullptr};
std::atomic<char16_t> gAyirac{u':'};
std::atomic<void (*)()> gAraAdim{nullptr};

// Owned by the thread that holds the guard.
char gKayit[4096];
char16_t gModul[261];

bool KayitliKod(uint32_t AKod) {
  switch (AKod) {
    case 0xC0000005:  // access violation
    case 0xC000001D:  // illegal instruction
    case 0xC0000096:  // privileged instruction
    case 0xC00000FD:  // stack overflow
      return true;
    default:
      return false;
  }
}

// 16 digits, then "=" module name "+" offset when v lies in committed memory of a module.
void AdresAcikla(gunluk::TYazici& y, uint64_t v) {
  y.Hex(v, 16);
  uint64_t taban = 0;
  bool islenmis = false;
  if (v == 0 || !zemin::BolgeSorgula(v, taban, islenmis) || taban == 0 || !islenmis) return;
  size_t n = zemin::ModulYolu(taban, gModul, std::size(gModul));
  if (n == 0) return;
  size_t bas = n;
  while (bas > 0 && gModul[bas - 1] != u'\\' && gModul[bas - 1] != u'/') --bas;
  y.Yaz("=");
  y.Yaz(std::u16string_view(gModul + bas, n - bas));
  y.Yaz("+");
  y.Hex(v - taban);
}

// The first eight words at the stack pointer; an unreadable word is left out.
void YiginSozcukleri(gunluk::TYazici& y, uint64_t s) {
  for (uint64_t i = 0; i < 8; ++i) {
    uint64_t kelime = 0;
    if (s > UINT64_MAX - 8 * i || !zemin::SozcukOku(s + 8 * i, kelime)) continue;
    y.Yaz(" [rsp+");
    y.Hex(8 * i);
    y.Yaz("]=");
    AdresAcikla(y, kelime);
  }
}

}  // namespace

int32_t CokmeIzi(const zemin::TIstisnaBilgisi* ABilgi) {
  if (!ABilgi || !ABilgi->KayitVar || !KayitliKod(ABilgi->Kod)) return zemin::IstisnaAramayaDevam;
  if (gKayitta.test_and_set(std::memory_order_acquire)) return zemin::IstisnaAramayaDevam;

  gunluk::TYazici y(gKayit, sizeof gKayit - 2);
  y.Damga(zemin::YerelZaman(), gAyirac.load());
  y.Yaz("  VEH kod=");
  y.Hex(ABilgi->Kod, 8);
  y.Yaz(" adres=");
  AdresAcikla(y, ABilgi->Adres);
  if (auto adim = gAraAdim.load()) adim();
  if (ABilgi->BaglamVar) {
    y.Yaz(" rip=");
    AdresAcikla(y, ABilgi->Rip);
    y.Yaz(" rsp=");
    y.Hex(ABilgi->Rsp, 16);
    YiginSozcukleri(y, ABilgi->Rsp);
  }
  size_t n = y.Metin().size();
  gKayit[n] = '\r';
  gKayit[n + 1] = '\n';
  zemin::GunlukEkleHam(gHamYol.load(), gKayit, n + 2, GunlukSiniri);

  gKayitta.clear(std::memory_order_release);
  return zemin::IstisnaAramayaDevam;
}

void CokmeIziKur(std::u16string_view AGunlukYolu) {
  // Made ready now, on the main thread, so that the record needs no allocation.
  gAyirac = zemin::ZamanAyiraci();
  const zemin::THamYol* eski = gHamYol.exchange(zemin::HamYolHazirla(AGunlukYolu));
  if (eski) zemin::HamYolBirak(eski);  // only a test installs it twice, on one thread
  zemin::IlkIstisnaIzleyicisiEkle(CokmeIzi);
}

void CokmeIziAraAdimAta(void (*AAdim)()) { gAraAdim = AAdim; }

void SurumYalani() {
  if (zemin::SistemSurumu().Ana >= 6) return;
  uint8_t* peb = zemin::SurecOrtamBlogu();
  if (!peb) return;
  uint32_t ana, alt;
  std::memcpy(&ana, peb + 0x118, 4);
  std::memcpy(&alt, peb + 0x11C, 4);
  const uint32_t yeniAna = 6, yeniAlt = 1;
  const uint16_t yapi = 7601, servisPaketi = 0x0100;
  std::memcpy(peb + 0x118, &yeniAna, 4);
  std::memcpy(peb + 0x11C, &yeniAlt, 4);
  std::memcpy(peb + 0x120, &yapi, 2);
  std::memcpy(peb + 0x122, &servisPaketi, 2);
  GunlukYaz(u"Sarnel surum yalani: PEB " + zemin::Sayi(int32_t(ana)) + u"." + zemin::Sayi(int32_t(alt)) +
            u" -> 6.1.7601 (yalniz bu surec)");
}
