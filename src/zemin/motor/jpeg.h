// The browser's frames decoded by the program itself: a JPEG decoder built into
// the program (Debian's stb_image), the same on every backend. Under Wine, the
// system's imaging component decodes a screencast frame several times slower than
// this, and every frame of a remote tab is decoded.
#pragma once
#include <string>

#include "zemin/motor/uzak.h"

namespace zemin {

// Decodes a baseline or progressive JPEG into 32-bit pixels. False (AResim
// untouched) for anything else: not a JPEG, truncated before its first scan,
// no pixels, more than ResimEnCokPiksel. Callable from any thread.
bool JpegCoz(const std::string& AVeri, TResim& AResim);

}  // namespace zemin
