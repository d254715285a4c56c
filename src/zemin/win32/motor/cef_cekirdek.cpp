// Win32 backend: without a runtime driver a sub-process has nothing to run; it
// ends at once, as a finished sub-process does.
#include "zemin/motor/cef.h"

namespace zemin {

bool TCefApplicationCore::StartSubProcess() {
  if (!AltSurecSatiriMi()) return false;
  FDurum = TCefDurum::AltSurecBitti;
  return true;
}

}  // namespace zemin
