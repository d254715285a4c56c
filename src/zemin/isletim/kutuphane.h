// Trying a dynamic library: whether it loads on this machine, with no message
// box from the system for a missing file or a critical error while it tries.
#pragma once
#include <cstdint>
#include <string_view>

namespace zemin {

// Loads the library at AYol with the process's error mode switched to show no
// boxes (and restored), and frees it at once. False with the system's error
// number in AHata when it does not load.
bool KutuphaneDene(std::u16string_view AYol, uint32_t& AHata);

}  // namespace zemin
