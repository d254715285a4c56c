// The system's imaging component as a frame decoder: the fallback behind the
// program's own JPEG decoder, and the reference its pixels are checked against.
#pragma once
#include <string>

#include "zemin/motor/uzak.h"

namespace zemin::win32 {

// Decodes any picture WIC takes into 32-bit pixels. Callable from any thread.
bool WicCoz(const std::string& AVeri, TResim& AResim);

}  // namespace zemin::win32
