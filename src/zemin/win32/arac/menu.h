// The native pop-up menu built from a menu's entries, shared by the Win32
// backend's Popup and the tests that read back what the user would see.
#pragma once
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "zemin/arac/denetim.h"

namespace zemin::yerel {

// The entry behind each command id: id i is element i - 1, with its lifetime.
using TMenuKimlikleri = std::vector<std::pair<TMenuItem*, std::weak_ptr<void>>>;
// A pop-up menu with AKok's shown entries and their submenus; the caller destroys it.
HMENU MenuYap(const TMenuItem* AKok, TMenuKimlikleri& AKimlikler);

}  // namespace zemin::yerel
