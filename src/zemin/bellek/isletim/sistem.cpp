// Headless backend: files are real POSIX files; the program file, its arguments
// and the clock can be set by tests.
#include "zemin/isletim/sistem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"

namespace zemin {

const char16_t PathDelim = u'/';

namespace {
std::mutex gKilit;
std::u16string gProgram;
std::vector<std::u16string> gParametreler;
std::optional<TYerelZaman> gZaman;
char16_t gAyirac = u':';
std::optional<std::u16string> gWindows;
bool gYerineKoyHatasi = false;

std::string Yol(std::u16string_view s) { return Utf8e(s); }

bool TamYaz(int fd, std::string_view v) {
  while (!v.empty()) {
    ssize_t n = ::write(fd, v.data(), v.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    v.remove_prefix(size_t(n));
  }
  return true;
}
}  // namespace

namespace bellek {
void ProgramDosyasiAta(const std::u16string& AYol) {
  std::lock_guard<std::mutex> k(gKilit);
  gProgram = AYol;
}
void ParametrelerAta(const std::vector<std::u16string>& AParametreler) {
  std::lock_guard<std::mutex> k(gKilit);
  gParametreler = AParametreler;
}
void ZamanAta(std::optional<TYerelZaman> AZaman) {
  std::lock_guard<std::mutex> k(gKilit);
  gZaman = AZaman;
}
void WindowsKlasoruAta(std::optional<std::u16string> AKlasor) {
  std::lock_guard<std::mutex> k(gKilit);
  gWindows = std::move(AKlasor);
}
void ZamanAyiraciAta(char16_t AAyirac) {
  std::lock_guard<std::mutex> k(gKilit);
  gAyirac = AAyirac;
}
void YerineKoyHatasiAta(bool AHata) {
  std::lock_guard<std::mutex> k(gKilit);
  gYerineKoyHatasi = AHata;
}
}  // namespace bellek

std::u16string ProgramDosyasi() {
  {
    std::lock_guard<std::mutex> k(gKilit);
    if (!gProgram.empty()) return gProgram;
  }
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? Utf8den(std::string_view(buf, size_t(n))) : std::u16string();
}

std::vector<std::u16string> Parametreler() {
  std::lock_guard<std::mutex> k(gKilit);
  return gParametreler;
}

std::u16string KomutSatiri() {
  // Built in steps: "text" + a temporary string makes GCC 12 warn falsely (-Wrestrict).
  std::u16string s(u"\"");
  s.append(ProgramDosyasi()).append(u"\"");
  for (const auto& p : Parametreler()) s.append(u" ").append(p);
  return s;
}

uint32_t SurecKimligi() { return uint32_t(::getpid()); }

std::u16string OrtamDegiskeni(std::u16string_view AAd, bool* AVar) {
  const char* v = std::getenv(Yol(AAd).c_str());
  if (AVar) *AVar = v != nullptr;
  return v ? Utf8den(v) : std::u16string();
}

bool DosyaVarMi(std::u16string_view AYol) {
  struct stat st;
  return !AYol.empty() && ::stat(Yol(AYol).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool KlasorVarMi(std::u16string_view AYol) {
  struct stat st;
  return !AYol.empty() && ::stat(Yol(AYol).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool KlasorAgaciSil(std::u16string_view AYol) {
  std::error_code e;
  const std::filesystem::path p(Utf8e(AYol));
  if (AYol.empty() || p == p.root_path()) return false;
  std::filesystem::remove_all(p, e);
  return !std::filesystem::exists(p, e);
}

bool KlasorleriOlustur(std::u16string_view AYol) {
  std::string y = Yol(AYol);
  while (y.size() > 1 && y.back() == '/') y.pop_back();
  if (y.empty()) return false;
  if (KlasorVarMi(Utf8den(y))) return true;
  size_t i = y.find_last_of('/');
  if (i != std::string::npos && i > 0 && !KlasorleriOlustur(Utf8den(y.substr(0, i)))) return false;
  return ::mkdir(y.c_str(), 0755) == 0 || (errno == EEXIST && KlasorVarMi(Utf8den(y)));
}

bool DosyaSil(std::u16string_view AYol) { return !AYol.empty() && ::unlink(Yol(AYol).c_str()) == 0; }

int64_t DosyaBoyutu(std::u16string_view AYol) {
  struct stat st;
  return ::stat(Yol(AYol).c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

bool DosyaOku(std::u16string_view AYol, std::string& AIcerik) {
  AIcerik.clear();
  if (AYol.empty()) return false;
  int fd = ::open(Yol(AYol).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      AIcerik.clear();
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    AIcerik.append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

bool BosDosyaOlustur(std::u16string_view AYol) {
  if (AYol.empty()) return false;
  int fd = ::open(Yol(AYol).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool DosyaYazKalici(std::u16string_view AYol, std::string_view AIcerik) {
  if (AYol.empty()) return false;
  int fd = ::open(Yol(AYol).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool iyi = TamYaz(fd, AIcerik) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && iyi;
}

bool DosyaYerineKoy(std::u16string_view AKaynak, std::u16string_view AHedef) {
  if (AKaynak.empty() || AHedef.empty()) return false;
  {
    std::lock_guard<std::mutex> k(gKilit);
    if (gYerineKoyHatasi) return false;
  }
  if (::rename(Yol(AKaynak).c_str(), Yol(AHedef).c_str()) != 0) return false;
  // The rename itself is durable only once its folder is.
  std::string klasor = Yol(DosyaKlasoru(AHedef));
  int fd = ::open(klasor.empty() ? "." : klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

namespace {
struct TIsaretIci {
  std::mutex Kilit;
  std::condition_variable Kosul;
  bool Verildi = false;
};
}  // namespace

TIsaret::TIsaret() : F(new TIsaretIci) {}
TIsaret::~TIsaret() { delete static_cast<TIsaretIci*>(F); }
void TIsaret::Ver() {
  auto* i = static_cast<TIsaretIci*>(F);
  {
    std::lock_guard<std::mutex> k(i->Kilit);
    i->Verildi = true;
  }
  i->Kosul.notify_one();
}
void TIsaret::Bekle() {
  auto* i = static_cast<TIsaretIci*>(F);
  std::unique_lock<std::mutex> k(i->Kilit);
  i->Kosul.wait(k, [&] { return i->Verildi; });
  i->Verildi = false;
}

bool SaltOkunurKaldir(std::u16string_view) { return true; }

int64_t DosyaKilitle(std::u16string_view AYol) {
  if (AYol.empty()) return -1;
  int fd = ::open(Yol(AYol).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  // Per open file: a second open of the same file, in this process too, is refused.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void DosyaKilidiBirak(int64_t AKilit, std::u16string_view AYol) {
  if (AKilit < 0) return;
  ::unlink(Yol(AYol).c_str());  // still held: nobody takes it between the two steps
  ::close(int(AKilit));
}

namespace {
std::atomic<size_t> gGunlukBosaltilan{0};
}  // namespace

size_t bellek::GunlukBosaltilan() { return gGunlukBosaltilan; }

bool GunlukEkle(std::u16string_view AYol, std::string_view AVeri, int64_t ASinir) {
  if (AYol.empty()) return false;
  // O_APPEND makes the kernel seek to the end and write in one step, so entries of
  // concurrent writers never overwrite each other.
  int fd = ::open(Yol(AYol).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Writers take turns from the size check to the write, as the Win32 backend's do:
  // otherwise a writer that saw the file full empties it after another has already
  // done so and written. The system drops the lock with the file, also when a
  // writer dies holding it.
  bool kilitli = ::flock(fd, LOCK_EX) == 0;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > ASinir && ::ftruncate(fd, 0) == 0) ++gGunlukBosaltilan;
  bool iyi = ::write(fd, AVeri.data(), AVeri.size()) == ssize_t(AVeri.size());
  if (kilitli) ::flock(fd, LOCK_UN);
  ::close(fd);
  return iyi;
}

TYerelZaman YerelZaman() {
  {
    std::lock_guard<std::mutex> k(gKilit);
    if (gZaman) return *gZaman;
  }
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  localtime_r(&ts.tv_sec, &t);
  return {t.tm_year + 1900,         t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
          int(ts.tv_nsec / 1000000)};
}

char16_t ZamanAyiraci() {
  std::lock_guard<std::mutex> k(gKilit);
  return gAyirac;
}

TAdresBilgisi AdresSorgula(const void* AAdres) {
  // The process's own map of its address space: a mapping of a file belongs to the
  // module loaded from it, whose base is its first mapping; an anonymous mapping is an
  // allocation of its own. (dladdr would also claim addresses in the gaps of a
  // module's extent, where the kernel may place unrelated mappings.)
  TAdresBilgisi b;
  if (!AAdres) return b;
  std::ifstream maps("/proc/self/maps");
  std::string satir, oncekiDosya;
  unsigned long dosyaTabani = 0;
  const unsigned long a = reinterpret_cast<uintptr_t>(AAdres);
  while (std::getline(maps, satir)) {
    unsigned long bas = 0, son = 0;
    int yolBasi = -1;
    if (std::sscanf(satir.c_str(), "%lx-%lx %*s %*s %*s %*s %n", &bas, &son, &yolBasi) < 2) continue;
    std::string dosya = yolBasi > 0 && size_t(yolBasi) <= satir.size() ? satir.substr(size_t(yolBasi)) : "";
    if (dosya.empty() || dosya[0] != '/') dosya.clear();
    if (!dosya.empty() && dosya != oncekiDosya) dosyaTabani = bas;
    oncekiDosya = dosya;
    if (a < bas || a >= son) continue;
    b.Bolgede = true;
    b.TabanAdres = dosya.empty() ? bas : dosyaTabani;
    b.ModulYolu = Utf8den(dosya);
    return b;
  }
  return b;
}

bool WindowsKlasoru(std::u16string& AKlasor) {
  std::lock_guard<std::mutex> k(gKilit);
  AKlasor = gWindows.value_or(std::u16string());
  return gWindows.has_value();
}

std::u16string TamYol(std::u16string_view AYol) {
  std::string y = Yol(AYol);
  if (y.empty()) return {};
  if (y[0] != '/') {
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) return {};
    y = std::string(buf) + "/" + y;
  }
  // Resolved by name only, as the system does for a path that need not exist.
  std::vector<std::string> parca;
  size_t i = 0;
  while (i <= y.size()) {
    size_t j = y.find('/', i);
    if (j == std::string::npos) j = y.size();
    std::string p = y.substr(i, j - i);
    if (p == "..") {
      if (!parca.empty()) parca.pop_back();
    } else if (!p.empty() && p != ".") {
      parca.push_back(p);
    }
    i = j + 1;
  }
  std::string r;
  for (const auto& p : parca) r += "/" + p;
  if (r.empty() || (y.back() == '/' && !parca.empty())) r += "/";
  return Utf8den(r);
}

}  // namespace zemin
