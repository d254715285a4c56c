// The part of the component pack that a sub-process needs: the core application
// object and the switch that tells a sub-process. It pulls in no window toolkit,
// so a program without windows can link it alone.
#include "zemin/motor/cef.h"
#include "zemin/isletim/sistem.h"

namespace zemin {

std::unique_ptr<TCefApplicationCore> GlobalCEFApp;

// An argument of its own that begins with the switch, as the runtime passes it: an
// address on the command line (from a registered link handler) may hold the text too.
bool AltSurecSatiriMi() {
  for (const std::u16string& p : Parametreler())
    if (p.rfind(u"--type=", 0) == 0) return true;
  return false;
}

TCefApplicationCore::TCefApplicationCore() = default;
TCefApplicationCore::~TCefApplicationCore() = default;

}  // namespace zemin
