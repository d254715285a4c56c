// The part of the component pack that a sub-process needs: the core application
// object and the switch that tells a sub-process. It pulls in no window toolkit,
// so a program without windows can link it alone.
#include "zemin/cef.h"
#include "zemin/sistem.h"

namespace zemin {

std::unique_ptr<TCefApplicationCore> GlobalCEFApp;

bool AltSurecSatiriMi() { return KomutSatiri().find(u"--type=") != std::u16string::npos; }

TCefApplicationCore::TCefApplicationCore() = default;
TCefApplicationCore::~TCefApplicationCore() = default;

}  // namespace zemin
