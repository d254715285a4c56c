// Headless backend: a sub-process's life is the test's scenario, which raises the
// renderer's events through the application object.
#include <mutex>

#include "zemin/bellek/motor/cef_sim.h"
#include "zemin/motor/cef.h"

namespace zemin {

namespace {
std::mutex gKilit;
std::function<void(TCefApplicationCore&)> gSenaryo;
}  // namespace

bool TCefApplicationCore::StartSubProcess() {
  if (!AltSurecSatiriMi()) return false;
  std::function<void(TCefApplicationCore&)> senaryo;
  {
    std::lock_guard<std::mutex> k(gKilit);
    senaryo = gSenaryo;
  }
  if (senaryo) senaryo(*this);
  FDurum = TCefDurum::AltSurecBitti;
  return true;
}

namespace bellek {
void CefSimAltSurec(std::function<void(TCefApplicationCore&)> ASenaryo) {
  std::lock_guard<std::mutex> k(gKilit);
  gSenaryo = std::move(ASenaryo);
}
}  // namespace bellek

}  // namespace zemin
