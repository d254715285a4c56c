// The main thread's COM apartment: single-threaded, with OLE, as the hosted
// browser controls need. Made at the first use and kept for the process.
#pragma once
#include <windows.h>

#include <ole2.h>

namespace zemin::win32 {

inline bool OleHazir() {
  static const bool hazir = SUCCEEDED(OleInitialize(nullptr));
  return hazir;
}

}  // namespace zemin::win32
