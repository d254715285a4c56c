// Win32 backend: the vectored exception handler, memory queries and the log append
// that run while a fault is handled, and the version fields of the PEB.
#include "zemin/isletim/ariza.h"
#include <windows.h>

#include <winternl.h>

#include <atomic>
#include <string>

extern "C" NTSTATUS NTAPI NtQueryVirtualMemory(HANDLE AProcess, PVOID AAdres, int ASinif, PVOID ABilgi,
                                               SIZE_T AUzunluk, PSIZE_T ADonen);

namespace zemin {

namespace {
std::atomic<TIstisnaIzleyici> gIzleyici{nullptr};

LONG CALLBACK Kopru(PEXCEPTION_POINTERS AIstisna) {
  TIstisnaIzleyici f = gIzleyici.load();
  if (!f) return EXCEPTION_CONTINUE_SEARCH;
  if (!AIstisna) return f(nullptr);
  TIstisnaBilgisi b;
  if (const EXCEPTION_RECORD* k = AIstisna->ExceptionRecord) {
    b.KayitVar = true;
    b.Kod = k->ExceptionCode;
    b.Adres = reinterpret_cast<uintptr_t>(k->ExceptionAddress);
  }
  if (const CONTEXT* c = AIstisna->ContextRecord) {
    b.BaglamVar = true;
    b.Rip = c->Rip;
    b.Rsp = c->Rsp;
  }
  return f(&b);
}

bool Okunur(DWORD AKoruma) {
  if (AKoruma & (PAGE_GUARD | PAGE_NOACCESS)) return false;
  return AKoruma & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                    PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

// The bytes [a, son) lie in committed, readable regions.
bool AralikOkunur(uintptr_t a, uintptr_t son) {
  while (a < son) {
    MEMORY_BASIC_INFORMATION m;
    if (VirtualQuery(reinterpret_cast<const void*>(a), &m, sizeof m) == 0) return false;
    if (m.State != MEM_COMMIT || !Okunur(m.Protect)) return false;
    uintptr_t bolgeSonu = reinterpret_cast<uintptr_t>(m.BaseAddress) + m.RegionSize;
    if (bolgeSonu <= a) return false;
    a = bolgeSonu;
  }
  return true;
}
}  // namespace

void IlkIstisnaIzleyicisiEkle(TIstisnaIzleyici AIzleyici) {
  if (gIzleyici.exchange(AIzleyici) == nullptr) AddVectoredExceptionHandler(1, Kopru);
}

bool BolgeSorgula(uint64_t AAdres, uint64_t& ATaban, bool& AIslenmis) {
  MEMORY_BASIC_INFORMATION m;
  if (VirtualQuery(reinterpret_cast<const void*>(uintptr_t(AAdres)), &m, sizeof m) == 0) return false;
  ATaban = reinterpret_cast<uintptr_t>(m.AllocationBase);
  AIslenmis = m.State == MEM_COMMIT;
  return true;
}

size_t ModulYolu(uint64_t ATaban, char16_t* ABuf, size_t AUzunluk) {
  // The name of the image mapped there, straight from the system: the loader's own
  // module list would need its lock, which the faulting thread may hold.
  MEMORY_BASIC_INFORMATION m;
  const void* taban = reinterpret_cast<const void*>(uintptr_t(ATaban));
  if (!ABuf || AUzunluk == 0 || VirtualQuery(taban, &m, sizeof m) == 0 || m.Type != MEM_IMAGE ||
      m.AllocationBase != taban)
    return 0;
  alignas(UNICODE_STRING) unsigned char buf[sizeof(UNICODE_STRING) + 2 * (MAX_PATH + 64)];
  SIZE_T donen = 0;
  const int MemoryMappedFilenameInformation = 2;
  if (NtQueryVirtualMemory(GetCurrentProcess(), const_cast<void*>(taban), MemoryMappedFilenameInformation,
                           buf, sizeof buf, &donen) < 0)
    return 0;
  const auto* ad = reinterpret_cast<const UNICODE_STRING*>(buf);
  size_t n = ad->Length / 2;
  if (!ad->Buffer || n == 0 || n >= AUzunluk) return 0;
  for (size_t i = 0; i < n; ++i) ABuf[i] = char16_t(ad->Buffer[i]);
  ABuf[n] = 0;
  return n;
}

bool SozcukOku(uint64_t AAdres, uint64_t& ASozcuk) {
  uintptr_t a = uintptr_t(AAdres);
  if (a == 0 || a > UINTPTR_MAX - 8 || !AralikOkunur(a, a + 8)) return false;
  ASozcuk = *reinterpret_cast<const volatile uint64_t*>(a);
  return true;
}

// The path in the system's own form ("\??\C:\..."), so that opening the file
// needs no conversion, which would allocate from the process heap.
struct THamYol {
  std::wstring NtYol;
  UNICODE_STRING Ad;
};

const THamYol* HamYolHazirla(std::u16string_view AYol) {
  auto* y = new THamYol;
  std::wstring dos(AYol.begin(), AYol.end());
  if (dos.rfind(L"\\\\?\\", 0) == 0)
    y->NtYol = L"\\??\\" + dos.substr(4);
  else if (dos.rfind(L"\\\\", 0) == 0)
    y->NtYol = L"\\??\\UNC\\" + dos.substr(2);
  else
    y->NtYol = L"\\??\\" + dos;
  y->Ad.Buffer = y->NtYol.data();
  y->Ad.Length = y->Ad.MaximumLength = USHORT(std::min<size_t>(y->NtYol.size() * 2, 0xFFFE));
  return y;
}

void HamYolBirak(const THamYol* AYol) { delete AYol; }

namespace {
HANDLE Ac(const THamYol* AYol, ACCESS_MASK AErisim, ULONG AYaratma) {
  OBJECT_ATTRIBUTES o;
  InitializeObjectAttributes(&o, const_cast<UNICODE_STRING*>(&AYol->Ad), OBJ_CASE_INSENSITIVE, nullptr,
                             nullptr);
  IO_STATUS_BLOCK d;
  HANDLE h = nullptr;
  const ULONG paylasim = FILE_SHARE_READ | FILE_SHARE_WRITE;
  const ULONG FILE_NON_DIRECTORY_FILE_ = 0x40, FILE_SYNCHRONOUS_IO_NONALERT_ = 0x20;
  NTSTATUS s = NtCreateFile(&h, AErisim | SYNCHRONIZE, &o, &d, nullptr, FILE_ATTRIBUTE_NORMAL, paylasim,
                            AYaratma, FILE_NON_DIRECTORY_FILE_ | FILE_SYNCHRONOUS_IO_NONALERT_, nullptr, 0);
  return s < 0 ? nullptr : h;
}
}  // namespace

bool GunlukEkleHam(const THamYol* AYol, const char* AVeri, size_t AUzunluk, int64_t ASinir) {
  if (!AYol || AYol->NtYol.size() <= 4) return false;
  const ULONG FILE_OPEN_ = 1, FILE_OPEN_IF_ = 3;
  HANDLE h = Ac(AYol, FILE_READ_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, FILE_OPEN_IF_);
  if (!h) return false;
  // The same turn-taking lock as GunlukEkle, but only waited for a bounded time:
  // its holder may be the very thread whose fault is being recorded.
  OVERLAPPED kilit{};
  kilit.Offset = 0xFFFFFFFE;
  kilit.OffsetHigh = 0x7FFFFFFF;
  bool kilitli = false;
  for (int i = 0; i < 200 && !kilitli; ++i) {
    kilitli = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &kilit);
    if (!kilitli) Sleep(1);
  }
  LARGE_INTEGER boy;
  if (GetFileSizeEx(h, &boy) && boy.QuadPart > ASinir) {
    if (HANDLE k = Ac(AYol, GENERIC_WRITE, FILE_OPEN_)) {
      SetEndOfFile(k);
      CloseHandle(k);
    }
  }
  DWORD yazilan = 0;
  bool iyi = WriteFile(h, AVeri, DWORD(AUzunluk), &yazilan, nullptr) && yazilan == AUzunluk;
  if (kilitli) UnlockFileEx(h, 0, 1, 0, &kilit);
  CloseHandle(h);
  return iyi;
}

TSistemSurumu SistemSurumu() {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&v)) return {};
#pragma GCC diagnostic pop
  return {v.dwMajorVersion, v.dwMinorVersion};
}

uint8_t* SurecOrtamBlogu() {
  // The thread environment block, at gs:0, names the process's block at offset 0x60.
  uint8_t* peb = nullptr;
  asm volatile("movq %%gs:0x60, %0" : "=r"(peb));
  return peb;
}

}  // namespace zemin
