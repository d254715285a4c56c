// Headless backend: there is no list of vectored exception handlers here, so the
// system never calls the handler; tests call it with the information they make
// up. The memory queries read the process's real address space. The version and
// the environment block are the test's (zemin/bellek/bellek.h).
#include "zemin/isletim/ariza.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {
std::atomic<TIstisnaIzleyici> gIzleyici{nullptr};
std::atomic<uint32_t> gAna{10}, gAlt{0};
std::atomic<bool> gBlokVar{true};
alignas(8) uint8_t gBlok[0x400];
}  // namespace

namespace bellek {
TIstisnaIzleyici IstisnaIzleyicisi() { return gIzleyici.load(); }
void SistemSurumuAta(uint32_t AAna, uint32_t AAlt) {
  gAna = AAna;
  gAlt = AAlt;
}
uint8_t* SurecOrtamBloguAta(bool AVar) {
  gBlokVar = AVar;
  return gBlok;
}
}  // namespace bellek

void IlkIstisnaIzleyicisiEkle(TIstisnaIzleyici AIzleyici) { gIzleyici = AIzleyici; }

// These two are not fault-safe here, but no fault ever reaches them headless.
bool BolgeSorgula(uint64_t AAdres, uint64_t& ATaban, bool& AIslenmis) {
  TAdresBilgisi b = AdresSorgula(reinterpret_cast<const void*>(uintptr_t(AAdres)));
  if (!b.Bolgede) return false;
  ATaban = b.TabanAdres;
  AIslenmis = true;
  return true;
}

size_t ModulYolu(uint64_t ATaban, char16_t* ABuf, size_t AUzunluk) {
  TAdresBilgisi b = AdresSorgula(reinterpret_cast<const void*>(uintptr_t(ATaban)));
  if (!b.Bolgede || b.TabanAdres != ATaban || b.ModulYolu.empty() || b.ModulYolu.size() >= AUzunluk) return 0;
  std::memcpy(ABuf, b.ModulYolu.data(), b.ModulYolu.size() * sizeof(char16_t));
  ABuf[b.ModulYolu.size()] = 0;
  return b.ModulYolu.size();
}

bool SozcukOku(uint64_t AAdres, uint64_t& ASozcuk) {
  // Through a pipe: the kernel copies the bytes and reports an unreadable address
  // (EFAULT) instead of faulting.
  int uc[2];
  if (AAdres == 0 || ::pipe2(uc, O_CLOEXEC) != 0) return false;
  uint64_t s = 0;
  bool iyi =
      ::write(uc[1], reinterpret_cast<const void*>(uintptr_t(AAdres)), 8) == 8 && ::read(uc[0], &s, 8) == 8;
  ::close(uc[0]);
  ::close(uc[1]);
  if (iyi) ASozcuk = s;
  return iyi;
}

struct THamYol {
  std::string Yol;
};

const THamYol* HamYolHazirla(std::u16string_view AYol) { return new THamYol{Utf8e(AYol)}; }
void HamYolBirak(const THamYol* AYol) { delete AYol; }

bool GunlukEkleHam(const THamYol* AYol, const char* AVeri, size_t AUzunluk, int64_t ASinir) {
  if (!AYol || AYol->Yol.empty()) return false;
  int fd = ::open(AYol->Yol.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > ASinir) (void)::ftruncate(fd, 0);
  bool iyi = ::write(fd, AVeri, AUzunluk) == ssize_t(AUzunluk);
  ::close(fd);
  return iyi;
}

TSistemSurumu SistemSurumu() { return {gAna.load(), gAlt.load()}; }
uint8_t* SurecOrtamBlogu() { return gBlokVar ? gBlok : nullptr; }

}  // namespace zemin
