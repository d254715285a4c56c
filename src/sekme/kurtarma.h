// The recovery file, "oturum_kurtarma.txt" beside the session file: the islands
// and tabs as they are now, so that a run that dies (the program, the machine,
// the power) loses at most the last 15 seconds. It is the session file's text
// (sekme/oturum.h) with one more comment line at its end, KurtarmaSonu, by which
// a file cut short is told from a whole one.
//
// A timer calls Denetle once a second while there is something to write (it
// stops when Denetle says nothing is left, and starts again with the manager's
// next change; the seconds it stood still count as steps). When the manager's
// change counter moved since the last write and 15 seconds have passed since that
// write began, the text is built on the main thread (a twentieth of a millisecond for 1,000 tabs)
// and written by a thread of its own: to a ".gecici" file, flushed, then put in
// place in one step, so that a kill at any moment leaves the previous file or the
// new one, whole. One write at a time: a tick that finds one still going waits.
// The two threads meet through atomics and a signal that wakes the writer.
//
// A clean close removes the file after the session is saved (Bitir), so a file
// found at start means the last run did not close cleanly (Yukle). A lock file
// beside it tells a second browser on the same data folder that the first is
// alive: the second then neither reads nor writes the recovery file.
//
// Nothing is kept in kiosk mode or without a data folder.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "zemin/isletim/sistem.h"

class TSekmeYonetici;

inline constexpr char16_t KurtarmaDosyasi[] = u"oturum_kurtarma.txt";
inline constexpr char KurtarmaSonu[] = "# oturum sonu";

class TKurtarma {
 public:
  static constexpr uint32_t DenetimMs = 1000;  // how often the timer calls Denetle
  static constexpr int YazimAraligi = 15;      // Denetle calls from one write to the next, at least

  // AKlasor: the data folder, with its trailing delimiter; empty, or the manager's
  // settings in kiosk mode: nothing is ever read or written.
  TKurtarma(TSekmeYonetici& AYonetici, std::u16string AKlasor);
  // Waits for a write under way; leaves the file (only Bitir removes it).
  ~TKurtarma();
  TKurtarma(const TKurtarma&) = delete;
  TKurtarma& operator=(const TKurtarma&) = delete;

  // At start, into the empty manager: restores from a file left by a run that
  // did not close cleanly, whatever the session setting says, lazily (only the
  // tab made active, if AAktifYukle, loads). Gives the number of tabs restored,
  // or -1 when there was no usable file; a file that does not parse or holds no
  // tab is set aside as "oturum_kurtarma.txt.bozuk" (one kept). Logs what it did.
  int Yukle(bool AAktifYukle);
  // The timer's step: cheap when nothing changed. False when nothing is left to
  // do until the manager's change counter moves again.
  bool Denetle();
  // The clean close, after the session is saved: waits for a write under way,
  // then removes the file. Nothing is written afterwards.
  void Bitir();

  bool Etkin() const { return FEtkin; }  // reads and writes the file
  bool Yaziyor() const { return !FIsBitti.load(std::memory_order_acquire); }
  const std::u16string& Yol() const { return FYol; }

  // Milliseconds on a steady clock (the system's; the tests set their own).
  std::function<uint64_t()> Saat;

 private:
  void YazimiBitir();  // takes a finished write's outcome and logs a change of it
  void YazmayaBasla();
  void Isci();    // the writing thread
  void Durdur();  // ends it, after a write under way

  enum : int { kBos, kYaz, kDur };  // what the writer is asked

  TSekmeYonetici& FYonetici;
  std::u16string FKlasor, FYol;
  bool FEtkin = false;
  bool FBitti = false;
  int64_t FKilit = -1;
  uint64_t FYazilan = UINT64_MAX;  // the change count the file holds (none at first)
  uint64_t FYazilacak = 0;         // the count of the write under way
  int FSonYazimdan = YazimAraligi;
  uint64_t FYazimBasi = 0;      // Saat() when the last write began
  bool FHatali = false;         // the last write failed (logged once until one succeeds)
  bool FSonucBekliyor = false;  // a write was handed over and its outcome not taken yet
  std::string FMetin;           // the text of the write under way
  std::thread FIs;
  std::atomic<int> FIstek{kBos};
  zemin::TIsaret FUyandir;  // a request waits for the writer
  std::atomic<bool> FIsBitti{true};
  std::atomic<bool> FIsBasarili{false};
};
