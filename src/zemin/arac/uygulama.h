// The application object: the message loop, the queue to the main thread and
// the exception hook.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zemin/arac/kontrol.h"

namespace zemin {

// A key message the application takes from its queue, as its message hook sees
// it before the message goes anywhere.
// A mouse button's message carries its virtual-key code (1 left, 2 right, 4
// middle, 5 and 6 the side buttons); the wheel's carries none.
enum class TMesajTuru { TusBas, SistemTusBas, TusBirak, SistemTusBirak, Karakter, FareBas, FareBirak, Teker };
struct TMesaj {
  TMesajTuru Tur = TMesajTuru::TusBas;
  uint16_t Tus = 0;          // the virtual-key code, or the character, or the button
  uintptr_t Pencere = 0;     // the native window it is for
  uintptr_t KokPencere = 0;  // that window's top-level ancestor (itself for a top-level window)
};

class TApplication {
 public:
  TApplication();
  ~TApplication();

  void Initialize();
  std::u16string Title;
  bool MainFormOnTaskBar = false;

  // Takes ownership of the form; the first form taken becomes the main form, and
  // the others live until FormlariYoket. (Dialogs are not made this way: their
  // maker owns them and frees them when they close.)
  void CreateForm(std::unique_ptr<TForm> AForm);
  TForm* MainForm() const;
  // Destroys the forms taken, newest first (the application's own teardown at process exit).
  void FormlariYoket();
  // The program is ending: every top-level window goes from the screen for good,
  // the system taking children and owned pop-ups with it, and no message reaches
  // a control any more; the forms and controls stay as objects until the end, and
  // what they still do to their windows does nothing. (One step for the system
  // where hiding the window, then destroying it, would be two.) The headless
  // backend hides the forms and keeps the rest for its full teardown.
  void PencereleriKaldir();
  // The program's end once the loop has run: the windows go as PencereleriKaldir
  // takes them, if it has not run yet, and the forms are kept, as the application
  // object is; the headless backend, which has no process end to leave them to,
  // destroys them as FormlariYoket does. Whatever must be saved or ended has been
  // by then: no destructor of a form runs.
  void CikistaBirak();

  // Shows the main form and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles what is waiting (window messages, due steps of the queue) and returns.
  void ProcessMessages();

  // Queues AAdim to run on the main thread, in queue order. Callable from any
  // thread; it never waits for the main thread.
  void Queue(std::function<void()> AAdim);

  // Sees every key message before it is dispatched (in the main loop, in
  // ProcessMessages and in modal loops); setting AHandled swallows it, so no
  // window receives it.
  std::function<void(const TMesaj& AMesaj, bool& AHandled)> OnMessage;
  // The backend: runs OnMessage; true when the message was swallowed.
  bool MesajKancasi(const TMesaj& AMesaj);

  // Receives exceptions that escape handlers run by the loop. Called inside the
  // catch block, so the handler can inspect std::current_exception().
  std::function<void()> OnException;
  // Called by the loop and the backend inside a catch block.
  void HandleException();

  // Runs the queued steps now waiting; used by the backend's loop.
  void KuyruguIsle();

 private:
  void Kur();      // backend: set up the loop's own machinery (on the main thread)
  void Uyandir();  // backend: wake the loop after a step was queued
  std::vector<std::unique_ptr<TForm>> FFormlar;
  std::vector<std::unique_ptr<TForm>> FBirakilan;  // left to the process's end, never destroyed
  bool FTerminated = false;
  std::mutex FKilit;
  std::deque<std::function<void()>> FKuyruk;
};

TApplication& Application();

// Runs AIs, sending any exception it raises to the application's hook.
template <class F>
void Korumali(F&& AIs) {
  try {
    AIs();
  } catch (...) {
    Application().HandleException();
  }
}

}  // namespace zemin
