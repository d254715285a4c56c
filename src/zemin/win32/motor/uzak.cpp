// The remote engine's platform on Windows: the browser process in a job object
// (or, for a Linux browser started from a compatibility layer, beside a watchdog
// that waits on a FIFO only we write to), WinHTTP for the version answer and the
// WebSocket, WIC for the frames.
#include <windows.h>
// windows.h first
#include <wincodec.h>
#include <winhttp.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#include "zemin/motor/uzak.h"
#include "zemin/motor/jpeg.h"
#include "zemin/win32/motor/wic.h"

namespace zemin {

namespace {

std::u16string SistemHatasi(DWORD AKod) { return u"hata " + Sayi(int64_t(AKod)); }

// The compatibility layer's own path translations; absent on Windows itself.
using TUnixYolu = char*(__cdecl*)(const wchar_t*);
using TDosYolu = wchar_t*(__cdecl*)(const char*);
TUnixYolu UnixYoluIslevi() {
  HMODULE k = GetModuleHandleW(L"kernel32.dll");
  return k ? reinterpret_cast<TUnixYolu>(
                 reinterpret_cast<void*>(GetProcAddress(k, "wine_get_unix_file_name")))
           : nullptr;
}
TDosYolu DosYoluIslevi() {
  HMODULE k = GetModuleHandleW(L"kernel32.dll");
  return k ? reinterpret_cast<TDosYolu>(reinterpret_cast<void*>(GetProcAddress(k, "wine_get_dos_file_name")))
           : nullptr;
}

// A Linux program: no ".exe", and a compatibility layer that can translate its path.
bool LinuxProgramMi(const std::u16string& AProgram) {
  if (AProgram.size() >= 4 && AsciiEsit(AProgram.substr(AProgram.size() - 4), u".exe")) return false;
  return UnixYoluIslevi() != nullptr;
}

std::string UnixYolu(const std::u16string& AYol) {
  TUnixYolu f = UnixYoluIslevi();
  if (!f) return {};
  char* p = f(W(AYol).c_str());
  if (!p) return {};
  std::string r = p;
  HeapFree(GetProcessHeap(), 0, p);
  return r;
}

// One argument for a Windows command line, quoted by the rules programs split it by.
std::wstring Tirnakla(const std::wstring& s) {
  if (!s.empty() && s.find_first_of(L" \t\"") == std::wstring::npos) return s;
  std::wstring r = L"\"";
  size_t ters = 0;
  for (wchar_t c : s) {
    if (c == L'\\') {
      ++ters;
      continue;
    }
    if (c == L'"')
      r.append(ters * 2 + 1, L'\\');
    else
      r.append(ters, L'\\');
    ters = 0;
    r += c;
  }
  r.append(ters * 2, L'\\');
  return r + L"\"";
}

// One word for sh, in single quotes.
std::string ShTirnak(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}
}  // namespace

// --- The browser process -----------------------------------------------------------


struct TTarayiciSureci::TIc {
  HANDLE Is = nullptr;  // job object: its processes end with its last handle
  HANDLE Surec = nullptr;
  std::wstring Nabiz;                // the watchdog's FIFO, Linux browsers only
  HANDLE Uc = INVALID_HANDLE_VALUE;  // our end of it, held for as long as the browser may live
  std::thread NabizIpligi;           // opens it
  std::mutex Kilit;
  std::condition_variable Uyan;
  bool Dur = false;
};

TTarayiciSureci::TTarayiciSureci() : F(std::make_unique<TIc>()) {}
TTarayiciSureci::~TTarayiciSureci() { Bitir(); }

std::u16string TarayiciYolu(const std::u16string& AProgram, const std::u16string& AYol) {
  if (!LinuxProgramMi(AProgram)) return AYol;
  std::string u = UnixYolu(AYol);
  return u.empty() ? AYol : Utf8den(u);
}

bool TTarayiciSureci::Baslat(const std::u16string& AProgram, const std::vector<std::u16string>& AParametreler,
                             const std::u16string& AProfil, std::u16string& AHata) {
  Bitir();
  std::wstring komut;
  if (LinuxProgramMi(AProgram)) {
    // A Linux child cannot watch us: it is re-parented at once and gets none of our
    // handles. So a small sh watchdog starts the browser and waits, with nothing to
    // look at meanwhile, on a FIFO in the profile folder whose writing end only we
    // hold: its read ends when we let go (the handle closed) or die in any way (the
    // compatibility layer's server closes the files of a process that is gone, a
    // killed one too); the watchdog then ends the browser (after 5 s forcibly).
    // The watchdog makes the FIFO and our thread opens it at once, for reading and
    // writing, which never waits for the other end. The browser starts only once we
    // hold it; a watchdog whose shell died before that gives up after 30 s.
    // Whether the browser runs as root is known only over there: Chromium then
    // refuses to start without --no-sandbox.
    // Each start has a FIFO of its own, so that a run started at once after another
    // does not keep the other's browser alive.
    // The browser's process number goes to the profile folder, and a new start
    // first waits (10 s at most) for the browser still ending there: Chromium
    // refuses a profile that another of its processes holds.
    std::string profil = UnixYolu(AProfil);
    const std::string program = UnixYolu(AProgram);
    while (profil.size() > 1 && profil.back() == '/') profil.pop_back();
    if (program.empty() || profil.empty()) {
      AHata = u"Linux yolu bulunamadi";
      return false;
    }
    static std::atomic<unsigned> sayac{0};
    const std::u16string nabiz =
        u"nabiz-" + Sayi(int64_t(GetCurrentProcessId())) + u"-" + Sayi(int64_t(++sayac));
    std::string betik =
        "d=" + ShTirnak(profil) + "; n=\"$d\"/" + Utf8e(nabiz) +
        "; s=\"$d\"/tarayici.pid; rm -f \"$n\"; mkfifo -m 600 \"$n\" || exit 1; "
        "( trap 'kill $z 2>/dev/null; exit' TERM; sleep 30 & z=$!; wait $z; [ -p \"$n\" ] && : 3<>\"$n\" ) "
        ">/dev/null 2>&1 & t=$!; exec 4<\"$n\"; kill $t 2>/dev/null; "
        "o=$(cat \"$s\" 2>/dev/null); i=0; "
        "while [ -n \"$o\" ] && [ $i -lt 100 ] && grep -aqF -- \"$d\" /proc/\"$o\"/cmdline "
        "2>/dev/null; do sleep 0.1; i=$((i + 1)); done; "
        "k=; [ \"$(id -u)\" = 0 ] && k=--no-sandbox; " +
        ShTirnak(program) + " $k";
    for (const auto& p : AParametreler) betik += " " + ShTirnak(Utf8e(p));
    // The reader ends the browser; the sh itself waits for the browser's end (its
    // own or the reader's doing), then stops the reader and tidies up.
    betik +=
        " >/dev/null 2>&1 4<&- & p=$!; echo $p >\"$s\"; "
        "( read x <&4; kill $p; i=0; while kill -0 $p && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done; "
        "kill -9 $p ) >/dev/null 2>&1 & r=$!; exec 4<&-; wait $p; kill $r 2>/dev/null; rm -f \"$n\"";
    if (ProfilSil) betik += "; sleep 1; rm -rf -- \"$d\"";
    std::wstring sh = L"Z:\\bin\\sh";
    if (TDosYolu d = DosYoluIslevi()) {
      if (wchar_t* w = d("/bin/sh")) {
        sh = w;
        HeapFree(GetProcessHeap(), 0, w);
      }
    }
    F->Nabiz = W(SonaAyiracEkle(AProfil) + nabiz);
    // A file of that name left by an earlier run would be taken for the FIFO.
    DeleteFileW(F->Nabiz.c_str());
    komut = Tirnakla(sh) + L" -c " + Tirnakla(W(Utf8den(betik)));
    F->Dur = false;
    F->NabizIpligi = std::thread([ic = F.get()] {
      // The FIFO comes a few milliseconds after the watchdog's start; 10 s at most.
      std::unique_lock<std::mutex> k(ic->Kilit);
      for (int i = 0; i < 5000 && !ic->Dur; ++i) {
        HANDLE h = CreateFileW(ic->Nabiz.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
          ic->Uc = h;
          return;
        }
        ic->Uyan.wait_for(k, std::chrono::milliseconds(2), [ic] { return ic->Dur; });
      }
    });
  } else {
    komut = Tirnakla(W(AProgram));
    for (const auto& p : AParametreler) komut += L" " + Tirnakla(W(p));
  }

  F->Is = CreateJobObjectW(nullptr, nullptr);
  if (F->Is) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION bilgi = {};
    bilgi.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(F->Is, JobObjectExtendedLimitInformation, &bilgi, sizeof(bilgi));
  }
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  // A Linux program is not a Windows process that could wait suspended.
  const DWORD bayrak = CREATE_NO_WINDOW | (F->Nabiz.empty() ? CREATE_SUSPENDED : 0);
  std::vector<wchar_t> satir(komut.begin(), komut.end());
  satir.push_back(0);
  if (!CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, bayrak, nullptr, nullptr, &si, &pi)) {
    AHata = SistemHatasi(GetLastError());
    Bitir();
    return false;
  }
  if (F->Is) AssignProcessToJobObject(F->Is, pi.hProcess);
  if (pi.hThread) {
    if (bayrak & CREATE_SUSPENDED) ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
  }
  F->Surec = pi.hProcess;
  return true;
}

void TTarayiciSureci::Bitir() {
  if (F->NabizIpligi.joinable()) {
    {
      std::lock_guard<std::mutex> k(F->Kilit);
      F->Dur = true;
    }
    F->Uyan.notify_all();
    F->NabizIpligi.join();
  }
  // The watchdog reads the FIFO's end and ends a Linux browser at once.
  if (F->Uc != INVALID_HANDLE_VALUE) CloseHandle(F->Uc);
  F->Uc = INVALID_HANDLE_VALUE;
  F->Nabiz.clear();
  if (F->Is) {
    TerminateJobObject(F->Is, 0);
    CloseHandle(F->Is);
    F->Is = nullptr;
  }
  if (F->Surec) {
    CloseHandle(F->Surec);
    F->Surec = nullptr;
  }
}

// --- HTTP ---------------------------------------------------------------------------

namespace {
struct TWinHttp {
  HINTERNET h = nullptr;
  explicit TWinHttp(HINTERNET a = nullptr) : h(a) {}
  ~TWinHttp() {
    if (h) WinHttpCloseHandle(h);
  }
  TWinHttp(const TWinHttp&) = delete;
  TWinHttp& operator=(const TWinHttp&) = delete;
};

// Opens a request with every timeout at AMs; false with the reason in AHata.
bool IstekAc(const std::string& AHost, uint16_t APort, const std::string& AYol, uint32_t AMs,
             TWinHttp& AOturum, TWinHttp& ABag, TWinHttp& AIstek, std::string& AHata) {
  AOturum.h = WinHttpOpen(L"Ormalin", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, 0);
  if (!AOturum.h) {
    AHata = "WinHttpOpen " + std::to_string(GetLastError());
    return false;
  }
  WinHttpSetTimeouts(AOturum.h, int(AMs), int(AMs), int(AMs), int(AMs));
  ABag.h = WinHttpConnect(AOturum.h, W(Utf8den(AHost)).c_str(), APort, 0);
  if (!ABag.h) {
    AHata = "WinHttpConnect " + std::to_string(GetLastError());
    return false;
  }
  AIstek.h = WinHttpOpenRequest(ABag.h, L"GET", W(Utf8den(AYol)).c_str(), nullptr, WINHTTP_NO_REFERER,
                                WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
  if (!AIstek.h) {
    AHata = "WinHttpOpenRequest " + std::to_string(GetLastError());
    return false;
  }
  return true;
}

bool Gonder(TWinHttp& AIstek, std::string& AHata) {
  if (!WinHttpSendRequest(AIstek.h, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(AIstek.h, nullptr)) {
    DWORD e = GetLastError();
    AHata = e == ERROR_WINHTTP_TIMEOUT          ? "zaman asimi"
            : e == ERROR_WINHTTP_CANNOT_CONNECT ? "baglanti reddedildi"
                                                : "WinHTTP " + std::to_string(e);
    return false;
  }
  return true;
}

DWORD Durum(TWinHttp& AIstek) {
  DWORD d = 0, n = sizeof(d);
  WinHttpQueryHeaders(AIstek.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &d, &n, WINHTTP_NO_HEADER_INDEX);
  return d;
}
}  // namespace

void HttpAl(const std::string& AHost, uint16_t APort, const std::string& AYol, uint32_t AZamanAsimiMs,
            THttpOlay AOlay) {
  std::thread([=] {
    TWinHttp oturum, bag, istek;
    std::string hata, govde;
    bool tamam = IstekAc(AHost, APort, AYol, AZamanAsimiMs, oturum, bag, istek, hata) && Gonder(istek, hata);
    if (tamam && Durum(istek) != 200) {
      tamam = false;
      hata = "HTTP " + std::to_string(Durum(istek));
    }
    while (tamam) {
      char tampon[8192];
      DWORD n = 0;
      if (!WinHttpReadData(istek.h, tampon, sizeof(tampon), &n)) {
        tamam = false;
        hata = "okuma " + std::to_string(GetLastError());
      }
      if (n == 0) break;
      govde.append(tampon, n);
    }
    Application().Queue([AOlay, tamam, g = tamam ? govde : hata] { AOlay(tamam, g); });
  }).detach();
}

// --- WebSocket ----------------------------------------------------------------------

struct TWebSoket::TIc {
  TWebSoket* Sahip = nullptr;  // main thread only; cleared by Kapat
  std::mutex Kilit;
  std::condition_variable Uyan;
  std::deque<std::string> Giden;
  bool Acik = false;
  bool Dur = false;
  HINTERNET Soket = nullptr;  // the threads' own
  // The owner's step for each message, taken at Baglan: the reader's own copy.
  std::function<bool(std::string&, TResim&)> OkuyucuAdimi;
};

namespace {
// Steps for the main thread that find nothing to do once the owner let go.
void Bildir(const std::shared_ptr<TWebSoket::TIc>& AIc, std::function<void(TWebSoket&)> AAdim) {
  std::weak_ptr<TWebSoket::TIc> w = AIc;
  Application().Queue([w, AAdim] {
    auto ic = w.lock();
    if (ic && ic->Sahip) AAdim(*ic->Sahip);
  });
}

void Yazici(std::shared_ptr<TWebSoket::TIc> ic) {
  for (;;) {
    std::string m;
    {
      std::unique_lock<std::mutex> k(ic->Kilit);
      ic->Uyan.wait(k, [&] { return ic->Dur || !ic->Giden.empty(); });
      if (ic->Dur) break;
      m = std::move(ic->Giden.front());
      ic->Giden.pop_front();
    }
    if (WinHttpWebSocketSend(ic->Soket, WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE, m.data(),
                             DWORD(m.size())) != NO_ERROR)
      break;
  }
  // Tells the peer we are done; the reader then sees its close and ends.
  WinHttpWebSocketShutdown(ic->Soket, WINHTTP_WEB_SOCKET_SUCCESS_CLOSE_STATUS, nullptr, 0);
}

void Okuyucu(std::shared_ptr<TWebSoket::TIc> ic, std::string host, uint16_t port, std::string yol,
             uint32_t ms) {
  TWinHttp oturum, bag, istek;
  std::string hata;
  bool tamam = IstekAc(host, port, yol, ms, oturum, bag, istek, hata);
  if (tamam) {
    if (!WinHttpSetOption(istek.h, WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0)) {
      tamam = false;
      hata = "WebSocket secenegi " + std::to_string(GetLastError());
    }
  }
  tamam = tamam && Gonder(istek, hata);
  if (tamam && Durum(istek) != 101) {
    tamam = false;
    hata = "HTTP " + std::to_string(Durum(istek));
  }
  TWinHttp soket(tamam ? WinHttpWebSocketCompleteUpgrade(istek.h, 0) : nullptr);
  if (tamam && !soket.h) {
    tamam = false;
    hata = "WebSocket yukseltme " + std::to_string(GetLastError());
  }
  if (!tamam) {
    Bildir(ic, [hata](TWebSoket& s) {
      if (auto h = s.OnKapandi) h(Utf8den(hata));
    });
    return;
  }
  WinHttpCloseHandle(std::exchange(istek.h, nullptr));  // the request handle is no longer needed
  // A quiet page sends nothing for as long as it likes: no receive timeout.
  DWORD sifir = 0;
  WinHttpSetOption(soket.h, WINHTTP_OPTION_RECEIVE_TIMEOUT, &sifir, sizeof(sifir));
  {
    std::lock_guard<std::mutex> k(ic->Kilit);
    ic->Soket = soket.h;
    ic->Acik = !ic->Dur;
  }
  std::thread yazici(Yazici, ic);
  Bildir(ic, [](TWebSoket& s) {
    if (auto h = s.OnAcildi) h();
  });

  std::string mesaj;
  std::vector<char> tampon(64 * 1024);
  std::u16string neden = u"baglanti kapandi";
  for (;;) {
    DWORD n = 0;
    WINHTTP_WEB_SOCKET_BUFFER_TYPE tur;
    DWORD e = WinHttpWebSocketReceive(soket.h, tampon.data(), DWORD(tampon.size()), &n, &tur);
    if (e != NO_ERROR) {
      neden = u"okuma hatasi " + Sayi(int64_t(e));
      break;
    }
    if (tur == WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE) break;
    mesaj.append(tampon.data(), n);
    if (tur == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE ||
        tur == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) {
      TResim resim;
      if (ic->OkuyucuAdimi && ic->OkuyucuAdimi(mesaj, resim))
        Bildir(ic, [m = std::move(mesaj), r = std::make_shared<TResim>(std::move(resim))](TWebSoket& s) {
          if (auto h = s.OnResimliMesaj) h(m, *r);
        });
      else
        Bildir(ic, [m = std::move(mesaj)](TWebSoket& s) {
          if (auto h = s.OnMesaj) h(m);
        });
      mesaj.clear();
    }
  }
  bool durduruldu;
  {
    std::lock_guard<std::mutex> k(ic->Kilit);
    durduruldu = ic->Dur;
    ic->Dur = true;
    ic->Acik = false;
  }
  ic->Uyan.notify_all();
  yazici.join();
  {
    std::lock_guard<std::mutex> k(ic->Kilit);
    ic->Soket = nullptr;
  }
  if (!durduruldu)
    Bildir(ic, [neden](TWebSoket& s) {
      if (auto h = s.OnKapandi) h(neden);
    });
}
}  // namespace

TWebSoket::TWebSoket() : F(std::make_shared<TIc>()) { F->Sahip = this; }
TWebSoket::~TWebSoket() { Kapat(); }

bool TWebSoket::Baglan(const std::string& AUrl, uint32_t AZamanAsimiMs) {
  if (AUrl.rfind("ws://", 0) != 0) return false;
  const std::string geri = AUrl.substr(5);
  const size_t bolu = geri.find('/');
  const std::string hostPort = geri.substr(0, bolu);
  const std::string yol = bolu == std::string::npos ? "/" : geri.substr(bolu);
  const size_t iki = hostPort.rfind(':');
  if (iki == std::string::npos) return false;
  int32_t port = 0;
  if (!OndalikCoz(Utf8den(hostPort.substr(iki + 1)), port) || port < 1 || port > 65535) return false;
  F->OkuyucuAdimi = OkuyucuAdimi;
  std::thread(Okuyucu, F, hostPort.substr(0, iki), uint16_t(port), yol, AZamanAsimiMs).detach();
  return true;
}

void TWebSoket::Gonder(std::string AMetin) {
  {
    std::lock_guard<std::mutex> k(F->Kilit);
    if (!F->Acik || F->Dur) return;
    F->Giden.push_back(std::move(AMetin));
  }
  F->Uyan.notify_all();
}

void TWebSoket::Kapat() {
  F->Sahip = nullptr;
  {
    std::lock_guard<std::mutex> k(F->Kilit);
    F->Dur = true;
  }
  F->Uyan.notify_all();
}

// --- Frames -------------------------------------------------------------------------

namespace {
// 24-bit blue-green-red pixels at the tail of AResim's own buffer, widened in
// place to 32 bits from the front (each write stays behind the reads still due).
// Cheaper than WIC's format converter, which copies into a buffer of its own
// and converts a pixel at a time: half the time of the copy under Wine.
bool GenisleterekKopyala(IWICBitmapSource* AKaynak, UINT g, UINT y, TResim& AResim) {
  const size_t n = size_t(g) * y;
  AResim.Piksel.resize(n);
  BYTE* taban = reinterpret_cast<BYTE*>(AResim.Piksel.data());
  BYTE* kuyruk = taban + n;  // 3n bytes from n to 4n
  if (FAILED(AKaynak->CopyPixels(nullptr, g * 3, UINT(n * 3), kuyruk))) return false;
  uint32_t* hedef = AResim.Piksel.data();
  const BYTE* kaynak = kuyruk;
  for (size_t i = 0; i + 1 < n; ++i, kaynak += 3) {
    uint32_t v;
    std::memcpy(&v, kaynak, 4);  // the next pixel's first byte comes along, not yet overwritten
    hedef[i] = v | 0xFF000000u;
  }
  hedef[n - 1] = 0xFF000000u | kaynak[0] | uint32_t(kaynak[1]) << 8 | uint32_t(kaynak[2]) << 16;
  return true;
}
}  // namespace

bool ResimCoz(const std::string& AVeri, TResim& AResim) {
  // The program's own decoder first: under Wine, several times faster than WIC's.
  // WIC stays for what it does not take (a format the browser might send one day).
  return JpegCoz(AVeri, AResim) || win32::WicCoz(AVeri, AResim);
}

bool win32::WicCoz(const std::string& AVeri, TResim& AResim) {
  // A factory for each thread that decodes (the main thread and the decoding thread).
  thread_local IWICImagingFactory* fabrika = [] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // a thread already set up keeps its own: fine
    IWICImagingFactory* f = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&f));
    return f;
  }();
  if (!fabrika || AVeri.empty()) return false;
  IWICStream* akis = nullptr;
  IWICBitmapDecoder* cozucu = nullptr;
  IWICBitmapFrameDecode* kare = nullptr;
  IWICFormatConverter* cevirici = nullptr;
  bool tamam = false;
  UINT g = 0, y = 0;
  WICPixelFormatGUID bicim{};
  if (SUCCEEDED(fabrika->CreateStream(&akis)) &&
      SUCCEEDED(akis->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(AVeri.data())),
                                           DWORD(AVeri.size()))) &&
      SUCCEEDED(fabrika->CreateDecoderFromStream(akis, nullptr, WICDecodeMetadataCacheOnDemand, &cozucu)) &&
      SUCCEEDED(cozucu->GetFrame(0, &kare)) && SUCCEEDED(kare->GetSize(&g, &y)) && g > 0 && y > 0 &&
      (long long)g * y <= ResimEnCokPiksel &&
      SUCCEEDED(kare->GetPixelFormat(&bicim))) {
    AResim.Genislik = int(g);
    AResim.Yukseklik = int(y);
    if (bicim == GUID_WICPixelFormat24bppBGR) {
      // A colour JPEG, as the browser sends them.
      tamam = GenisleterekKopyala(kare, g, y, AResim);
    } else if (SUCCEEDED(fabrika->CreateFormatConverter(&cevirici)) &&
               SUCCEEDED(cevirici->Initialize(kare, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                              nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
      AResim.Piksel.resize(size_t(g) * y);
      tamam = SUCCEEDED(
          cevirici->CopyPixels(nullptr, g * 4, g * y * 4, reinterpret_cast<BYTE*>(AResim.Piksel.data())));
    }
  }
  if (cevirici) cevirici->Release();
  if (kare) kare->Release();
  if (cozucu) cozucu->Release();
  if (akis) akis->Release();
  return tamam;
}

struct TResimCozucu::TIc {
  TResimCozucu* Sahip = nullptr;        // main thread only; cleared by the destructor
  std::optional<std::string> Bekleyen;  // under the decoding thread's lock
};

namespace {
// The one decoding thread: the streams with a frame waiting, in the order they asked.
struct TCozumIpligi {
  std::mutex Kilit;
  std::condition_variable Uyan;
  std::deque<std::shared_ptr<TResimCozucu::TIc>> Sira;

  // The thread lives as long as the process.
  TCozumIpligi() {
    std::thread([this] { Calis(); }).detach();
  }
  void Calis() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);  // WIC's factory is free-threaded
    for (;;) {
      std::shared_ptr<TResimCozucu::TIc> ic;
      std::string veri;
      {
        std::unique_lock<std::mutex> k(Kilit);
        Uyan.wait(k, [&] { return !Sira.empty(); });
        ic = std::move(Sira.front());
        Sira.pop_front();
        veri = std::move(*std::exchange(ic->Bekleyen, std::nullopt));
      }
      TResim r;
      if (!ResimCoz(veri, r)) continue;
      std::weak_ptr<TResimCozucu::TIc> w = ic;
      ic.reset();
      Application().Queue([w, r = std::move(r)]() mutable {
        auto c = w.lock();
        if (c && c->Sahip && c->Sahip->OnResim) c->Sahip->OnResim(std::move(r));
      });
    }
  }
};
TCozumIpligi& CozumIpligi() {
  static auto* i = new TCozumIpligi;  // never freed: its thread may still be at work at the end
  return *i;
}
}  // namespace

TResimCozucu::TResimCozucu() : F(std::make_shared<TIc>()) { F->Sahip = this; }
TResimCozucu::~TResimCozucu() { F->Sahip = nullptr; }

void TResimCozucu::Coz(std::string AVeri) {
  TCozumIpligi& i = CozumIpligi();
  {
    std::lock_guard<std::mutex> k(i.Kilit);
    const bool sirada = F->Bekleyen.has_value();
    F->Bekleyen = std::move(AVeri);
    if (sirada) return;  // still waiting its turn: it takes this one instead
    i.Sira.push_back(F);
  }
  i.Uyan.notify_one();
}

}  // namespace zemin
