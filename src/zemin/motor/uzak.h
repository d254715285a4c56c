// What the remote engine needs of the platform to drive a Chromium-family
// browser over its DevTools protocol: starting the browser so that it ends with
// the shell, a plain HTTP GET, a text WebSocket, and decoding the frames it sends.
//
// Nothing here waits on the browser on the calling thread: the network runs on
// threads of the backend's own, and every answer and event reaches its handler
// on the main thread, through the application's queue. One implementation per
// backend: zemin/win32 (WinHTTP, CreateProcess with a job object, WIC) and
// zemin/bellek (a scripted peer that tests drive, see bellek/uzak_sim.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zemin {

// --- The browser process -----------------------------------------------------------
// A browser started by the shell. It ends when this object goes, and also when
// the shell's process dies without a word: on Windows a job object that kills its
// processes with its last handle; for a Linux program started from a Windows
// compatibility layer, a watchdog beside the browser that ends it once the
// shell's end of a FIFO in the profile folder is closed.
class TTarayiciSureci {
 public:
  TTarayiciSureci();
  ~TTarayiciSureci();
  TTarayiciSureci(const TTarayiciSureci&) = delete;
  TTarayiciSureci& operator=(const TTarayiciSureci&) = delete;

  // Starts AProgram with AParametreler; AProfil is the browser's profile folder
  // (its own path form: a Linux program gets it translated). False, with AHata
  // saying why, when it could not be started.
  bool Baslat(const std::u16string& AProgram, const std::vector<std::u16string>& AParametreler,
              const std::u16string& AProfil, std::u16string& AHata);
  // Ends the browser now (nothing happens when none was started).
  void Bitir();

  // Set before Baslat: the profile folder goes with the browser, also when the
  // shell dies without a word (a Linux browser's watchdog removes it after the end).
  bool ProfilSil = false;

 private:
  struct TIc;
  std::unique_ptr<TIc> F;
};

// The path the browser itself uses for AYol: the same on Windows, the Linux path
// for a Linux program started from a compatibility layer (Z:\tmp\x -> /tmp/x).
std::u16string TarayiciYolu(const std::u16string& AProgram, const std::u16string& AYol);

// --- HTTP -------------------------------------------------------------------------
// GET http://AHost:APort/AYol. AOlay runs once on the main thread: true and the
// body for a 200 answer, else false and a short reason. Gives up after AZamanAsimiMs.
using THttpOlay = std::function<void(bool ABasarili, const std::string& AGovde)>;
void HttpAl(const std::string& AHost, uint16_t APort, const std::string& AYol, uint32_t AZamanAsimiMs,
            THttpOlay AOlay);

// --- Pictures ----------------------------------------------------------------------
// A decoded picture: 32-bit pixels, blue-green-red-alpha bytes, rows top to bottom.
struct TResim {
  int Genislik = 0, Yukseklik = 0;
  std::vector<uint32_t> Piksel;  // Genislik * Yukseklik values 0xAARRGGBB
};

// --- WebSocket --------------------------------------------------------------------
// One text WebSocket. Handlers run on the main thread; destroying the object (or
// Kapat) stops them at once, also for events already under way.
class TWebSoket {
 public:
  TWebSoket();
  ~TWebSoket();
  TWebSoket(const TWebSoket&) = delete;
  TWebSoket& operator=(const TWebSoket&) = delete;

  // Connects to ws://host:port/path, giving up after AZamanAsimiMs. False, without
  // any event, when AUrl is no such address.
  bool Baglan(const std::string& AUrl, uint32_t AZamanAsimiMs);
  // Queues one text message; never waits. Ignored before OnAcildi and after the end.
  void Gonder(std::string AMetin);
  void Kapat();

  std::function<void()> OnAcildi;
  std::function<void(const std::string& AMetin)> OnMesaj;
  // Optional, set before Baglan: runs on the connection's own thread with each
  // message as it comes in, before the main thread sees it, so that work the
  // message carries can be done where it arrives (a frame decoded there rather
  // than handed to the main thread and on to a decoder and back). True when it
  // left a picture in AResim: the message, as the step left it, then goes to
  // OnResimliMesaj with the picture instead of to OnMesaj. It must touch nothing
  // but its arguments.
  std::function<bool(std::string& AMetin, TResim& AResim)> OkuyucuAdimi;
  std::function<void(const std::string& AMetin, TResim& AResim)> OnResimliMesaj;
  // Once: the connection failed or ended (not after Kapat).
  std::function<void(const std::u16string& ANeden)> OnKapandi;

  struct TIc;  // the backend's own, shared with the steps it queues

 private:
  std::shared_ptr<TIc> F;
};

// --- Frames -------------------------------------------------------------------------
// The largest frame taken, in pixels: beyond any screen the browser draws for
// (a frame is at most the tab's size times the device scale), and a bound on what
// a hostile or broken header can make a decoder allocate.
inline constexpr long long ResimEnCokPiksel = 8192LL * 8192LL;
// Decodes one frame as the browser sends it (JPEG). False when it is not one.
// The headless backend also takes binary PPM ("P6"), the tests' small frames.
// Callable from any thread.
bool ResimCoz(const std::string& AVeri, TResim& AResim);

// Decodes a stream of frames away from the main thread (on Windows, one thread
// of the process for every stream; the headless backend, a step of the queue).
// One frame waits at the most: a newer one takes the place of one not yet begun,
// since only the newest is worth showing. OnResim runs on the main thread with
// each picture; a frame that is not one is dropped. Destroying the object stops
// its events at once, also for a picture already on its way.
class TResimCozucu {
 public:
  TResimCozucu();
  ~TResimCozucu();
  TResimCozucu(const TResimCozucu&) = delete;
  TResimCozucu& operator=(const TResimCozucu&) = delete;

  void Coz(std::string AVeri);
  std::function<void(TResim AResim)> OnResim;

  struct TIc;  // the backend's own, shared with its thread or its queued steps

 private:
  std::shared_ptr<TIc> F;
};

}  // namespace zemin
