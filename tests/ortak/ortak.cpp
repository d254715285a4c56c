/*
 * Gives tests throwaway folders, file reading and writing, child processes and a way to wait on
 * the main-thread queue. Paths arrive as UTF-16 and are converted where they meet the library or
 * the system: to fs::path for files, to wide strings or UTF-8 for processes. Reading, writing and
 * deleting report no failure to the caller, so a test sees one only in what it reads or finds
 * afterwards. The single-child call and the log reader are thin layers over the many-children call
 * and the line splitter.
 */
#include "ortak/ortak.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "zemin/bellek/bellek.h"
// POSIX leaves this declaration to the program; posix_spawn needs it to hand children this
// process's environment.
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace test {

std::string U8(const std::u16string& s) { return zemin::Utf8e(s); }
std::u16string U16(const std::string& s) { return zemin::Utf8den(s); }

std::vector<std::string> U8Liste(const std::vector<std::u16string>& l) {
  std::vector<std::string> r;
  for (const auto& s : l) r.push_back(U8(s));
  return r;
}

namespace {
fs::path P(const std::u16string& s) { return fs::path(s); }
}  // namespace

// The random 64-bit number keeps test processes running side by side out of each other's folders.
// The path is stored with its delimiter because operator/ only appends the name.
TGeciciKlasor::TGeciciKlasor() {
  std::random_device rd;
  std::mt19937_64 g(rd());
  fs::path p = fs::temp_directory_path() / ("ormalin_test_" + std::to_string(g()));
  fs::create_directories(p);
  FYol = zemin::SonaAyiracEkle(p.u16string());
}

TGeciciKlasor::~TGeciciKlasor() { KlasorSil(FYol); }

namespace {
// Entry by entry, each visited once: fs::remove_all spins forever under Wine on an
// entry it lists but can neither stat nor delete (a link to a Unix socket, as a
// Linux browser leaves in its profile). Links are removed, never followed.
void AgacSil(const fs::path& AYol) {
  std::error_code e;
  fs::permissions(AYol, fs::perms::owner_all, fs::perm_options::add, e);  // a test may have made it read-only
  // Paths are gathered before anything is deleted, so the directory does not change under its own
  // iterator.
  std::vector<fs::path> altlar;
  for (auto it = fs::directory_iterator(AYol, e); !e && it != fs::directory_iterator(); it.increment(e))
    altlar.push_back(it->path());
  for (const auto& p : altlar) {
    fs::file_type tur = fs::symlink_status(p, e).type();
    if (tur == fs::file_type::directory) {
      AgacSil(p);
    } else {
      // Only regular files get this: fs::permissions follows links and would change the target
      // instead.
      if (tur == fs::file_type::regular) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, e);
      fs::remove(p, e);
    }
  }
  fs::remove(AYol, e);
}
}  // namespace

void KlasorSil(const std::u16string& AYol) {
  fs::path p = P(AYol);
  // "/tmp/a/" has an empty file name and becomes "/tmp/a"; with the delimiter left on, a link
  // could be resolved to its target.
  if (!p.has_filename()) p = p.parent_path();  // a trailing delimiter
  std::error_code e;
  if (fs::symlink_status(p, e).type() == fs::file_type::directory) AgacSil(p);
}

std::string Oku(const std::u16string& AYol) {
  std::ifstream f(P(AYol), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Yaz(const std::u16string& AYol, const std::string& AIcerik) {
  std::ofstream f(P(AYol), std::ios::binary | std::ios::trunc);
  f << AIcerik;
}

// A break at the end adds no empty line: "a\r\n" gives {"a"}, while "a\r\n\r\nb" gives {"a", "",
// "b"}. A lone LF stays inside its line.
std::vector<std::string> Satirlar(const std::string& AIcerik) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < AIcerik.size()) {
    size_t j = AIcerik.find("\r\n", i);
    if (j == std::string::npos) {
      r.push_back(AIcerik.substr(i));
      break;
    }
    r.push_back(AIcerik.substr(i, j - i));
    i = j + 2;
  }
  return r;
}

std::vector<std::string> GunlukMetinleri(const std::u16string& AYol) {
  std::vector<std::string> r;
  // Lines shorter than the 25-character prefix are kept whole, since substr would throw past the
  // end.
  for (const auto& s : Satirlar(Oku(AYol))) r.push_back(s.size() >= 25 ? s.substr(25) : s);
  return r;
}

std::u16string BuProgram() {
#ifdef _WIN32
  wchar_t buf[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, buf, DWORD(std::size(buf)));
  return std::u16string(reinterpret_cast<char16_t*>(buf), n);
#else
  char buf[4096];
  // readlink writes no terminator, so its result supplies the length; -1 gives an empty path.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return U16(std::string(buf, n > 0 ? size_t(n) : 0));
#endif
}

std::vector<int> HepsiniCalistir(const std::u16string& AProgram,
                                 const std::vector<std::vector<std::u16string>>& AParametreler) {
  // A child that cannot start keeps -1, and its placeholder below keeps codes and parameters at
  // the same index.
  std::vector<int> kodlar(AParametreler.size(), -1);
#ifdef _WIN32
  std::vector<HANDLE> surecler;
  for (const auto& pars : AParametreler) {
    std::wstring satir = L"\"" + std::wstring(AProgram.begin(), AProgram.end()) + L"\"";
    for (const auto& p : pars) satir += L" \"" + std::wstring(p.begin(), p.end()) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring prog(AProgram.begin(), AProgram.end());
    // CreateProcessW may write into the command line, hence the mutable buffer.
    if (CreateProcessW(prog.c_str(), satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      surecler.push_back(pi.hProcess);
    } else {
      surecler.push_back(nullptr);
    }
  }
  // Waiting begins only after every start, so the children can overlap.
  for (size_t i = 0; i < surecler.size(); ++i) {
    if (!surecler[i]) continue;
    WaitForSingleObject(surecler[i], INFINITE);
    DWORD kod = 0;
    GetExitCodeProcess(surecler[i], &kod);
    kodlar[i] = int(kod);
    CloseHandle(surecler[i]);
  }
#else
  std::vector<pid_t> surecler;
  std::string prog = U8(AProgram);
  for (const auto& pars : AParametreler) {
    std::vector<std::string> s{prog};
    for (const auto& p : pars) s.push_back(U8(p));
    std::vector<char*> argv;
    // These pointers refer into s, which must not grow from here on.
    for (auto& x : s) argv.push_back(x.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    surecler.push_back(pid);
  }
  for (size_t i = 0; i < surecler.size(); ++i) {
    if (surecler[i] < 0) continue;
    int durum = 0;
    // A child ended by a signal has no exit code and stays at -1.
    if (waitpid(surecler[i], &durum, 0) == surecler[i] && WIFEXITED(durum)) kodlar[i] = WEXITSTATUS(durum);
  }
#endif
  return kodlar;
}

int Calistir(const std::u16string& AProgram, const std::vector<std::u16string>& AParametreler) {
  return HepsiniCalistir(AProgram, {AParametreler})[0];
}

uintptr_t EnUstCocuk(uintptr_t AEbeveyn) {
#ifdef _WIN32
  return reinterpret_cast<uintptr_t>(GetTopWindow(reinterpret_cast<HWND>(AEbeveyn)));
#else
  return zemin::bellek::EnUstCocuk(AEbeveyn);
#endif
}

bool Pompala(const std::function<bool()>& AKosul, std::chrono::milliseconds ASure, unsigned AMs) {
  auto son = std::chrono::steady_clock::now() + ASure;
  for (;;) {
    zemin::Application().ProcessMessages();
    if (AKosul()) return true;
    // One last check catches a condition another thread met since the check above.
    if (std::chrono::steady_clock::now() > son) return AKosul();
#ifndef _WIN32
    // The deadline runs on real time, while headless timers advance only by this step.
    zemin::bellek::SaatIlerlet(AMs);
#endif
    // Another thread is meant to make progress; give it the core.
    std::this_thread::yield();
  }
}

}  // namespace test
