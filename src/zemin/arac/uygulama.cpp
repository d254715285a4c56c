#include "zemin/arac/uygulama.h"

namespace zemin {

TApplication& Application() {
  // Never destroyed: a thread of the backend (the network, the frame decoding) may
  // queue a step while the process ends, after the static objects have gone; the
  // step then waits, unrun, in a queue that is still there.
  static TApplication* const uygulama = new TApplication;
  return *uygulama;
}

TApplication::TApplication() { Kur(); }
TApplication::~TApplication() = default;

void TApplication::CreateForm(std::unique_ptr<TForm> AForm) {
  if (!AForm) return;
  FFormlar.push_back(std::move(AForm));
}

TForm* TApplication::MainForm() const { return FFormlar.empty() ? nullptr : FFormlar.front().get(); }

void TApplication::FormlariYoket() {
  // Newest first, the main form last, as they were made.
  while (!FFormlar.empty()) {
    std::unique_ptr<TForm> f = std::move(FFormlar.back());
    FFormlar.pop_back();
    f.reset();
  }
}

void TApplication::Queue(std::function<void()> AAdim) {
  {
    std::lock_guard<std::mutex> k(FKilit);
    FKuyruk.push_back(std::move(AAdim));
  }
  Uyandir();
}

void TApplication::KuyruguIsle() {
  // Only the steps waiting now: a step that queues another leaves it for the next round.
  size_t n;
  {
    std::lock_guard<std::mutex> k(FKilit);
    n = FKuyruk.size();
  }
  while (n--) {
    std::function<void()> adim;
    {
      std::lock_guard<std::mutex> k(FKilit);
      if (FKuyruk.empty()) return;
      adim = std::move(FKuyruk.front());
      FKuyruk.pop_front();
    }
    Korumali(adim);
  }
}

bool TApplication::MesajKancasi(const TMesaj& AMesaj) {
  if (!OnMessage) return false;
  bool yutuldu = false;
  // Copied: the hook may replace itself.
  auto kanca = OnMessage;
  Korumali([&] { kanca(AMesaj, yutuldu); });
  return yutuldu;
}

void TApplication::HandleException() {
  if (OnException) {
    try {
      OnException();
    } catch (...) {
      // The hook itself failed; nothing sensible is left to tell.
    }
  }
}

}  // namespace zemin
