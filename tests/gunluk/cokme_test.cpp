// The crash trace and the version shim. The record's format is checked with fault
// information made up here, on both backends; the real faults (the system calling
// the handler) and the real environment block only under Windows or Wine.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <regex>
#include <thread>

#include "gunluk/gunluk.h"
#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "zemin/isletim/ariza.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include "zemin/bellek/bellek.h"
#endif

namespace fs = std::filesystem;
using test::U16;
using test::U8;

namespace {

// The log file is shared by all tests of this fixture, so each one starts and ends without it.
// That is why a test can compare the whole log and not just look for its own line.
class Cokme : public testing::Test {
 protected:
  void SetUp() override {
    zemin::DosyaSil(GunlukYolu());
    // Runs again for each test. The tests that count records of real faults rely on a repeated
    // call not leading to a second record.
    CokmeIziKur(GunlukYolu());
  }
  void TearDown() override {
    // Also covers a test that stopped at a failed ASSERT with its step still set; the next test's
    // records would otherwise run it.
    CokmeIziAraAdimAta(nullptr);
    zemin::DosyaSil(GunlukYolu());
  }
  static std::vector<std::string> Metinler() { return test::GunlukMetinleri(GunlukYolu()); }
};

// Leaves the context out, so a record made from this ends after the address, with no rip, rsp or
// stack words. Tests that want those set BaglamVar themselves.
zemin::TIstisnaBilgisi Bilgi(uint32_t AKod, uint64_t AAdres) {
  zemin::TIstisnaBilgisi b;
  b.KayitVar = true;
  b.Kod = AKod;
  b.Adres = AAdres;
  return b;
}

// How the record must describe v: its module found independently of the trace.
std::string Aciklama(uint64_t v) {
  // Sixteen digits, and for an address inside a module also its file name and the offset from its
  // base. With a module t.exe at 0x140000000, the value 0x140001234 gives
  // "0000000140001234=t.exe+1234". Zero and addresses without a module stay bare.
  std::string s = U8(zemin::Hex(v, 16));
  zemin::TAdresBilgisi b = zemin::AdresSorgula(reinterpret_cast<const void*>(uintptr_t(v)));
  if (v && b.Bolgede && b.TabanAdres && !b.ModulYolu.empty())
    s += "=" + U8(zemin::DosyaAdi(b.ModulYolu)) + "+" + U8(zemin::Hex(v - b.TabanAdres));
  return s;
}

// Only its address is used, as a value that surely lies in the program's own file.
[[gnu::noinline]] int ProgramdakiKod() { return 7; }

// Whatever the code, the answer is to keep searching for a handler, so the trace never swallows a
// fault. Only the rows marked true may leave a line.
TEST_F(Cokme, RecordsTheFourHardwareFaultsAndPassesEveryOtherCode) {
  const struct {
    uint32_t Kod;
    bool Kayit;
  } durumlar[] = {
      {0xC0000005, true},  {0xC000001D, true},  {0xC0000096, true},
      {0xC00000FD, true},  {0xE06D7363, false},  // a C++ exception of another compiler's run time
      {0x20474343, false},                       // this compiler's C++ exception
      {0x80000003, false},                       // breakpoint
      {0xC0000094, false},                       // integer division by zero
      {0xC000008E, false},                       // floating-point division by zero
  };
  std::vector<std::string> beklenen;
  for (const auto& d : durumlar) {
    zemin::TIstisnaBilgisi b = Bilgi(d.Kod, 0);
    EXPECT_EQ(CokmeIzi(&b), zemin::IstisnaAramayaDevam);
    if (d.Kayit) beklenen.push_back("VEH kod=" + U8(zemin::Hex(d.Kod, 8)) + " adres=0000000000000000");
  }
  // Comparing the whole list also catches a surplus record and a wrong order.
  EXPECT_EQ(Metinler(), beklenen);
}

// Made-up registers point at a local array, so the test decides each stack word that the trace
// reads.
TEST_F(Cokme, RecordNamesModulesAndLeavesOtherValuesBare) {
  const uint64_t kod = reinterpret_cast<uintptr_t>(&ProgramdakiKod);
  auto yigin = std::make_unique<uint64_t>(0);
  const uint64_t yigindaki = reinterpret_cast<uintptr_t>(yigin.get());
  // These two checks keep the comparison below meaningful: if the lookup found no module at all,
  // expected and actual text would both be bare and still agree.
  ASSERT_NE(Aciklama(kod).find('='), std::string::npos) << "the program file itself must be found";
  ASSERT_EQ(Aciklama(yigindaki).find('='), std::string::npos);

  alignas(8) uint64_t sozcukler[8] = {kod, yigindaki, 0, 1, 0x18, kod + 2, UINT64_MAX, 0x7FFE0000};
  zemin::TIstisnaBilgisi b = Bilgi(0xC0000005, kod);
  b.BaglamVar = true;
  // One byte past the fault address, so that mixing up the two fields would show.
  b.Rip = kod + 1;
  b.Rsp = reinterpret_cast<uintptr_t>(sozcukler);
  EXPECT_EQ(CokmeIzi(&b), zemin::IstisnaAramayaDevam);

  std::string beklenen = "VEH kod=C0000005 adres=" + Aciklama(kod) + " rip=" + Aciklama(kod + 1) +
                         " rsp=" + U8(zemin::Hex(b.Rsp, 16));
  // Offsets are hexadecimal without leading zeros: word 2 is [rsp+10] and word 7 is [rsp+38]. The
  // value of rsp itself, above, is expected as bare digits.
  for (int i = 0; i < 8; ++i) beklenen += " [rsp+" + U8(zemin::Hex(8 * i)) + "]=" + Aciklama(sozcukler[i]);
  ASSERT_EQ(Metinler().size(), 1u);
  EXPECT_EQ(Metinler()[0], beklenen);
  // The program's own name and the words' shapes, spelled out once.
  const std::string program = U8(zemin::DosyaAdi(test::BuProgram()));
  // The expected text so far came from Aciklama; these two checks do not use it, so an error in
  // that helper cannot hide one in the trace.
  EXPECT_NE(Metinler()[0].find(" adres=" + U8(zemin::Hex(kod, 16)) + "=" + program + "+"), std::string::npos);
  EXPECT_NE(Metinler()[0].find(" [rsp+8]=" + U8(zemin::Hex(yigindaki, 16)) + " [rsp+10]=0000000000000000"),
            std::string::npos);
}

// Three pages: readable, unreadable, readable.
struct TUcSayfa {
  size_t Sayfa = 0;
  uint8_t* Bas = nullptr;
  // The three pages are one allocation, and then the middle one loses its access. Fresh pages read
  // as zero, which is why the expected words are all zero.
  TUcSayfa() {
#ifdef _WIN32
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    Sayfa = si.dwPageSize;
    Bas = static_cast<uint8_t*>(VirtualAlloc(nullptr, 3 * Sayfa, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD eski;
    VirtualProtect(Bas + Sayfa, Sayfa, PAGE_NOACCESS, &eski);
#else
    Sayfa = size_t(sysconf(_SC_PAGESIZE));
    Bas = static_cast<uint8_t*>(
        mmap(nullptr, 3 * Sayfa, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(Bas + Sayfa, Sayfa, PROT_NONE);
#endif
  }
  ~TUcSayfa() {
#ifdef _WIN32
    // MEM_RELEASE takes the base address with size 0 and frees the whole allocation.
    VirtualFree(Bas, 0, MEM_RELEASE);
#else
    munmap(Bas, 3 * Sayfa);
#endif
  }
};

TEST_F(Cokme, StackWordsThatCannotBeReadAreLeftOutWithTheirOffsets) {
  TUcSayfa s;
  // With 4096-byte pages the pointers are at 4080, 8160 and 4084. From 4080, words 0 and 1 end
  // exactly at the page border. From 8160, words 0 to 3 lie in the closed page and word 4 starts
  // at 8192. From 4084, word 1 covers 4092 to 4099 and so crosses the border.
  const struct {
    size_t Konum;                 // of the stack pointer, from the first page's start
    std::vector<int> Okunabilir;  // the words listed
  } durumlar[] = {
      {s.Sayfa - 16, {0, 1}},            // the very end of the readable stack
      {2 * s.Sayfa - 32, {4, 5, 6, 7}},  // the first four words unreadable
      {s.Sayfa - 12, {0}},               // a word that runs into the unreadable page
  };
  for (const auto& d : durumlar) {
    // Each round compares the whole log, so the line of the round before has to go.
    zemin::DosyaSil(GunlukYolu());
    uint64_t rsp = reinterpret_cast<uintptr_t>(s.Bas) + d.Konum;
    zemin::TIstisnaBilgisi b = Bilgi(0xC00000FD, 0);
    b.BaglamVar = true;
    b.Rsp = rsp;
    CokmeIzi(&b);
    std::string beklenen =
        "VEH kod=C00000FD adres=0000000000000000 rip=0000000000000000 rsp=" + U8(zemin::Hex(rsp, 16));
    // A word that is left out does not shift the others: the second case begins with [rsp+20], the
    // true offset of word 4.
    for (int i : d.Okunabilir) beklenen += " [rsp+" + U8(zemin::Hex(8 * i)) + "]=0000000000000000";
    EXPECT_EQ(Metinler(), std::vector<std::string>{beklenen}) << d.Konum;
  }
}

// Keeps the answer that the inner call got, so the test can check it after the outer call has
// returned; -1 until then.
std::atomic<int> gIcKarar{-1};
// Runs as the step in the middle of a record and reports a second fault from there, on the same
// thread.
void IcteCokme() {
  zemin::TIstisnaBilgisi b = Bilgi(0xC0000005, 0);
  gIcKarar = CokmeIzi(&b);
}

TEST_F(Cokme, MissingInformationAndFaultsDuringARecordLeaveNoRecord) {
  zemin::TIstisnaBilgisi kayitsiz;
  // The code is one that is normally recorded, but KayitVar is not set, so nothing may be written.
  kayitsiz.Kod = 0xC0000005;
  EXPECT_EQ(CokmeIzi(nullptr), zemin::IstisnaAramayaDevam);
  EXPECT_EQ(CokmeIzi(&kayitsiz), zemin::IstisnaAramayaDevam);
  EXPECT_EQ(Metinler(), std::vector<std::string>{});

  // From here CokmeIzi calls IcteCokme while it is building its record. The nested call must
  // return at once without a line, so C000001D appears in the log and C0000005 does not.
  CokmeIziAraAdimAta(IcteCokme);
  zemin::TIstisnaBilgisi b = Bilgi(0xC000001D, 0);
  EXPECT_EQ(CokmeIzi(&b), zemin::IstisnaAramayaDevam);
  EXPECT_EQ(gIcKarar, zemin::IstisnaAramayaDevam);
  CokmeIziAraAdimAta(nullptr);
  b.Kod = 0xC0000096;  // the guard is free again afterwards
  CokmeIzi(&b);
  EXPECT_EQ(Metinler(), (std::vector<std::string>{"VEH kod=C000001D adres=0000000000000000",
                                                  "VEH kod=C0000096 adres=0000000000000000"}));
}

// While one thread builds a record, another thread's fault passes without one.
std::atomic<int> gAdim{0};
// Handshake through gAdim: 1 means the record is under way and held here, 2 lets it finish.
void BaskaIsParcacigiBeklesin() {
  gAdim = 1;
  while (gAdim != 2) std::this_thread::yield();
}

TEST_F(Cokme, AFaultOnAnotherThreadDuringARecordPassesWithoutOne) {
  // The value 2 from an earlier run would let the first thread pass without waiting.
  gAdim = 0;
  CokmeIziAraAdimAta(BaskaIsParcacigiBeklesin);
  // This thread stays inside its record until the main thread has reported its own fault.
  std::thread birinci([] {
    zemin::TIstisnaBilgisi b = Bilgi(0xC0000005, 0);
    CokmeIzi(&b);
  });
  while (gAdim != 1) std::this_thread::yield();
  zemin::TIstisnaBilgisi ikinci = Bilgi(0xC000001D, 0);
  // The first record is released only after this call returns, so a trace that waited for its turn
  // would hang here.
  EXPECT_EQ(CokmeIzi(&ikinci), zemin::IstisnaAramayaDevam);
  // Must come before join, since the first thread cannot end while it waits for this value.
  gAdim = 2;
  birinci.join();
  CokmeIziAraAdimAta(nullptr);
  EXPECT_EQ(Metinler(), std::vector<std::string>{"VEH kod=C0000005 adres=0000000000000000"});
}

TEST_F(Cokme, RecordObeysTheLogsSizeRule) {
  // One byte more than 256 * 1024 = 262144. The old text must be gone afterwards, with the new
  // record as the only entry.
  test::Yaz(GunlukYolu(), std::string(262145, 'a'));
  zemin::TIstisnaBilgisi b = Bilgi(0xC0000005, 0);
  CokmeIzi(&b);
  EXPECT_EQ(Metinler(), std::vector<std::string>{"VEH kod=C0000005 adres=0000000000000000"});
}

// --- The version shim ---------------------------------------------------------------

struct TPeb {
  uint32_t Ana, Alt;
  uint16_t Yapi, Servis;
};
// The four fields lie together in the 12 bytes from 0x118: two of four bytes, then two of two.
// They are copied out with memcpy because the block is only a byte pointer here.
TPeb PebOku(const uint8_t* p) {
  TPeb r;
  std::memcpy(&r.Ana, p + 0x118, 4);
  std::memcpy(&r.Alt, p + 0x11C, 4);
  std::memcpy(&r.Yapi, p + 0x120, 2);
  std::memcpy(&r.Servis, p + 0x122, 2);
  return r;
}
// The first three are decimal and the last is four hexadecimal digits, as in "6 1 7601 0100".
std::string PebMetni(const TPeb& p) {
  return std::to_string(p.Ana) + " " + std::to_string(p.Alt) + " " + std::to_string(p.Yapi) + " " +
         U8(zemin::Hex(p.Servis, 4));
}

#ifndef _WIN32
// Runs on a made-up block and a made-up system version, so each version can be tried on one
// machine.
TEST_F(Cokme, ShimRewritesTheBlockOnlyBelowVersionSix) {
  const struct {
    uint32_t Ana, Alt;
    bool BlokVar;
    std::string Satir;  // empty: nothing is logged and the block is untouched
  } durumlar[] = {
      {10, 0, true, ""},
      {6, 0, true, ""},
      {5, 1, true, "Sarnel surum yalani: PEB 5.1 -> 6.1.7601 (yalniz bu surec)"},
      {5, 2, true, "Sarnel surum yalani: PEB 5.2 -> 6.1.7601 (yalniz bu surec)"},
      {5, 2, false, ""},
  };
  for (const auto& d : durumlar) {
    zemin::DosyaSil(GunlukYolu());
    uint8_t* peb = zemin::bellek::SurecOrtamBloguAta(true);
    // A fill pattern makes a write outside the version fields show up in the comparison with the
    // copy.
    std::memset(peb, 0xAB, 0x400);
    const TPeb once{d.Ana, d.Alt, 3790, 0x0200};
    std::memcpy(peb + 0x118, &once.Ana, 4);
    std::memcpy(peb + 0x11C, &once.Alt, 4);
    std::memcpy(peb + 0x120, &once.Yapi, 2);
    std::memcpy(peb + 0x122, &once.Servis, 2);
    std::vector<uint8_t> kopya(peb, peb + 0x400);
    // In the last row the block is absent while SurumYalani runs. It is switched on again before
    // the checks, which still read through peb.
    zemin::bellek::SurecOrtamBloguAta(d.BlokVar);
    zemin::bellek::SistemSurumuAta(d.Ana, d.Alt);
    SurumYalani();
    // Put back before the checks, so the next row and later tests find the usual version and
    // block.
    zemin::bellek::SistemSurumuAta(10, 0);
    zemin::bellek::SurecOrtamBloguAta(true);
    if (d.Satir.empty()) {
      EXPECT_EQ(Metinler(), std::vector<std::string>{}) << d.Ana << "." << d.Alt;
      EXPECT_TRUE(std::equal(kopya.begin(), kopya.end(), peb));
      continue;
    }
    EXPECT_EQ(Metinler(), std::vector<std::string>{d.Satir});
    EXPECT_EQ(PebMetni(PebOku(peb)), "6 1 7601 0100");
    // Only the four fields change.
    std::memcpy(kopya.data() + 0x118, peb + 0x118, 12);
    // The 12 bytes of the version fields were just copied over, so this compares everything around
    // them.
    EXPECT_TRUE(std::equal(kopya.begin(), kopya.end(), peb));
  }
}
#endif

#ifdef _WIN32
// --- Real faults under Windows or Wine ----------------------------------------------

// One write through the pointer in rcx: "mov %rax,(%rcx)" is 3 bytes, then "ret".
extern "C" void Yazdir(void* AHedef);
// In assembly the write is the very first instruction. So the fault address equals the function's
// address, the return address is still on top of the stack, and the length to skip is known.
asm(".text\n.globl Yazdir\nYazdir:\n  movq %rax, (%rcx)\n  ret\n");
const uint8_t kYazdirKodu[] = {0x48, 0x89, 0x01, 0xC3};

// A later handler that steps over that write, as a program that handles the fault does.
std::atomic<int> gKurtarilan{0};
LONG CALLBACK Kurtar(PEXCEPTION_POINTERS e) {
  if (e->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
  // Only a fault at exactly this instruction is stepped over; another access violation goes on to
  // the next handler.
  if (std::memcmp(reinterpret_cast<const void*>(e->ContextRecord->Rip), kYazdirKodu, 3) != 0)
    return EXCEPTION_CONTINUE_SEARCH;
  // Skips the three bytes of the write, so execution goes on at the ret and Yazdir returns to its
  // caller normally.
  e->ContextRecord->Rip += 3;
  ++gKurtarilan;
  return EXCEPTION_CONTINUE_EXECUTION;
}
struct TKurtarici {
  // The 0 puts this handler at the end of the list, so the trace sees the fault before it is
  // handled here.
  TKurtarici() { AddVectoredExceptionHandler(0, Kurtar); }
};
// The local static registers the handler once per process, however many tests call this.
void KurtariciKur() { static TKurtarici k; }

// Contains a capture group of its own, so each use adds one to the numbering of the groups after
// it.
const std::string kAciklama = R"([0-9A-F]{16}(=[^ ]+\+[0-9A-F]+)?)";

TEST_F(Cokme, RealAccessViolationInTheProgramIsRecordedAndTheProgramGoesOn) {
  KurtariciKur();
  // The counter runs on across tests, so only the difference counts.
  int once = gKurtarilan;
  Yazdir(nullptr);
  GunlukYaz(u"devam");
  EXPECT_EQ(gKurtarilan, once + 1);
  auto m = Metinler();
  ASSERT_EQ(m.size(), 2u);
  const uint64_t f = reinterpret_cast<uintptr_t>(&Yazdir);
  const std::string program = U8(zemin::DosyaAdi(test::BuProgram()));
  // Group 1 is the address and 3 the rip; 2 and 4 are their module parts. Group 5 is rsp and 6 the
  // whole run of stack words.
  std::smatch s;
  ASSERT_TRUE(
      std::regex_match(m[0], s,
                       std::regex("VEH kod=C0000005 adres=(" + kAciklama + ") rip=(" + kAciklama +
                                  ") rsp=([0-9A-F]{16})((?: \\[rsp\\+[0-9A-F]+\\]=" + kAciklama + ")*)")))
      << m[0];
  EXPECT_EQ(s[1].str(), Aciklama(f));
  EXPECT_NE(s[1].str().find("=" + program + "+"), std::string::npos) << s[1];
  EXPECT_EQ(s[3].str(), s[1].str()) << "the fault's address is its instruction";
  // The return address into the test, at the top of the stack.
  EXPECT_TRUE(std::regex_search(s[6].str(), std::regex("^ \\[rsp\\+0\\]=[0-9A-F]{16}=" + program + "\\+")))
      << s[6];
  EXPECT_EQ(m[1], "devam");
}

TEST_F(Cokme, RealFaultInHeapCodeGivesBareDigits) {
  KurtariciKur();
  auto* kod =
      static_cast<uint8_t*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
  ASSERT_NE(kod, nullptr);
  // The same bytes as Yazdir, because Kurtar recognises the write by them and would not step over
  // other code.
  std::memcpy(kod, kYazdirKodu, sizeof kYazdirKodu);
  FlushInstructionCache(GetCurrentProcess(), kod, sizeof kYazdirKodu);
  reinterpret_cast<void (*)(void*)>(kod)(nullptr);
  VirtualFree(kod, 0, MEM_RELEASE);
  auto m = Metinler();
  ASSERT_EQ(m.size(), 1u);
  const std::string a = U8(zemin::Hex(reinterpret_cast<uintptr_t>(kod), 16));
  // Tests for a prefix. The " rip=" directly after the digits proves that no module name was
  // added.
  EXPECT_EQ(m[0].rfind("VEH kod=C0000005 adres=" + a + " rip=" + a + " rsp=", 0), 0u) << m[0];
}

TEST_F(Cokme, CppExceptionLeavesNoRecord) {
  try {
    // Windows passes a thrown C++ exception through the same handlers as a hardware fault, so the
    // trace sees it and must let it go.
    throw std::runtime_error("yazilim");
  } catch (const std::exception&) {
  }
  EXPECT_EQ(Metinler(), std::vector<std::string>{});
}

void IcteGercekCokme() { Yazdir(nullptr); }

TEST_F(Cokme, RealFaultWhileARecordIsWrittenPassesWithoutARecord) {
  KurtariciKur();
  int once = gKurtarilan;
  // The outer fault starts a record, the step inside it faults again, and Kurtar steps over both
  // writes. The inner fault leaves no line, yet the outer record is still completed.
  CokmeIziAraAdimAta(IcteGercekCokme);
  Yazdir(nullptr);
  CokmeIziAraAdimAta(nullptr);
  EXPECT_EQ(gKurtarilan, once + 2) << "both faults reached the program's handler";
  auto m = Metinler();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("VEH kod=C0000005 adres=", 0), 0u);
}

// A handler that was there before the log module: the trace must still see faults first.
LONG CALLBACK Onceki(PEXCEPTION_POINTERS e) {
  // Its line in the log shows when its turn came; the fault itself is passed on.
  if (e->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) GunlukYaz(u"onceki isleyici");
  return EXCEPTION_CONTINUE_SEARCH;
}

// Runs in a child process because the handler it adds is never removed. Onceki is put first in the
// list before the log module starts, so the module has to place itself ahead of it.
TEST_COCUK(ilk_isleyici) {
  AddVectoredExceptionHandler(1, Onceki);
  GunlukBirimBaslat();
  KurtariciKur();
  Yazdir(nullptr);
  GunlukYaz(u"devam");
  return 0;
}

// The volatile array makes each call use at least 512 bytes of stack, and reading it after the
// inner call keeps that call from becoming a jump that reuses the frame.
[[gnu::noinline]] int Tas(int n) {
  volatile char yer[512];
  yer[n % 512] = char(n);
  if (n < 0) return 0;  // never: keeps the compiler from calling the recursion endless
  return Tas(n + 1) + yer[(n * 7) % 512];
}

TEST_COCUK(tasma) {
  GunlukBirimBaslat();
  return Tas(0);
}

TEST_F(Cokme, ChildProcessesRecordFirstAndOnStackOverflow) {
  // The four lines are the module's start, the fault record, the older handler's line and "devam",
  // which shows that the child went on after the fault.
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"ilk_isleyici"}), 0);
  EXPECT_EQ(Metinler().size(), 4u);
  // Stops here if there are too few lines, before they are indexed.
  ASSERT_GE(Metinler().size(), 3u);
  EXPECT_EQ(Metinler()[0], "birim: u_ormalin_gunluk (ilk)");
  EXPECT_EQ(Metinler()[1].rfind("VEH kod=C0000005 adres=", 0), 0u) << Metinler()[1];
  EXPECT_EQ(Metinler()[2], "onceki isleyici");

  // The child dies of the overflow; how its end is reported is the system's (Wine
  // leaves it to its debugger), so only the record is checked.
  zemin::DosyaSil(GunlukYolu());
  test::Calistir(test::BuProgram(), {u"--cocuk", u"tasma"});
  auto m = Metinler();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], "birim: u_ormalin_gunluk (ilk)");
  EXPECT_TRUE(
      std::regex_match(m[1], std::regex("VEH kod=C00000FD adres=" + kAciklama + " rip=" + kAciklama +
                                        " rsp=[0-9A-F]{16}( \\[rsp\\+[0-9A-F]+\\]=" + kAciklama + ")*")))
      << m[1];
  EXPECT_EQ(m.size(), 2u) << "one record, however deep the recursion";
}

// Under Wine the version a program sees is set per program file.
bool WineMi() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Logs the version fields before and after the shim, so the parent can compare both from the
// child's log.
TEST_COCUK(surum) {
  GunlukBirimBaslat();
  auto* peb = zemin::SurecOrtamBlogu();
  GunlukYaz(U16("once " + PebMetni(PebOku(peb))));
  SurumYalani();
  GunlukYaz(U16("sonra " + PebMetni(PebOku(peb))));
  return 0;
}

// Wine looks up the version by the program's file name, so each row copies the test program under
// its own name, sets a version for that name and runs the copy.
TEST_F(Cokme, ShimUnderWineWithVersionXpAndWithTheDefault) {
  if (!WineMi()) GTEST_SKIP() << "the program's version is set through Wine's registry";
  test::TGeciciKlasor k;
  const struct {
    const wchar_t* Ad;
    const wchar_t* Surum;
    std::vector<std::string> Beklenen;  // build and service pack before the shim are Wine's own
  } durumlar[] = {
      {L"ormalin_surum_xp.exe",
       L"winxp64",
       {"birim: u_ormalin_gunluk (ilk)", "once 5 2",
        "Sarnel surum yalani: PEB 5.2 -> 6.1.7601 (yalniz bu surec)", "sonra 6 1 7601 0100"}},
      {L"ormalin_surum_10.exe", L"win10", {"birim: u_ormalin_gunluk (ilk)", "once 10 0", "sonra 10 0"}},
      {L"ormalin_surum_7.exe", L"win7", {"birim: u_ormalin_gunluk (ilk)", "once 6 1", "sonra 6 1"}},
  };
  for (const auto& d : durumlar) {
    std::wstring ad = d.Ad;
    std::u16string kopya = k / std::u16string(ad.begin(), ad.end());
    fs::copy_file(fs::path(test::BuProgram()), fs::path(kopya));
    std::wstring anahtar = L"Software\\Wine\\AppDefaults\\" + ad;
    {
      HKEY h;
      ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, anahtar.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                                nullptr),
                ERROR_SUCCESS);
      // The size is in bytes and includes the closing zero: "win10" takes (5 + 1) * 2 = 12.
      RegSetValueExW(h, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(d.Surum),
                     DWORD((wcslen(d.Surum) + 1) * sizeof(wchar_t)));
      RegCloseKey(h);
    }
    int kod = test::Calistir(kopya, {u"--cocuk", u"surum"});
    // Removed before the result is checked, so the registry entry does not outlive a failed
    // expectation.
    RegDeleteKeyW(HKEY_CURRENT_USER, anahtar.c_str());
    EXPECT_EQ(kod, 0);
    // The child's log lies beside the copied program. Below, "once 5 2 3790 0200" would be cut to
    // "once 5 2". The "sonra" line is cut only where three lines are expected, meaning the shim
    // changed nothing; after a change it is compared whole.
    auto m = test::GunlukMetinleri(k / u"ormalin_gunluk.txt");
    // Untouched fields: keep "once A B" only, the rest is whatever Wine put there.
    for (auto& s : m)
      if (s.rfind("once ", 0) == 0 || (s.rfind("sonra ", 0) == 0 && d.Beklenen.size() == 3))
        s = s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
    EXPECT_EQ(m, d.Beklenen) << U8(kopya);
    zemin::DosyaSil(k / u"ormalin_gunluk.txt");
  }
}
#endif

}  // namespace
