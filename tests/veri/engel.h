// Faults the stores must survive, the same way on both backends.
#pragma once
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include "zemin/bellek/bellek.h"
#endif

namespace test {

// While it lives, putting a file in place of AHedef fails and leaves it as it is:
// on Windows the target is held open without delete sharing, as a virus scanner or
// a backup program would; the headless backend refuses the replace itself.
class TYerineKoyEngeli {
 public:
  explicit TYerineKoyEngeli(const std::u16string& AHedef) {
#ifdef _WIN32
    FTutamac = CreateFileW(reinterpret_cast<const wchar_t*>(AHedef.c_str()), GENERIC_READ, FILE_SHARE_READ,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
    (void)AHedef;
    zemin::bellek::YerineKoyHatasiAta(true);
#endif
  }
  ~TYerineKoyEngeli() {
#ifdef _WIN32
    if (FTutamac != INVALID_HANDLE_VALUE) CloseHandle(FTutamac);
#else
    zemin::bellek::YerineKoyHatasiAta(false);
#endif
  }
  bool Kuruldu() const {
#ifdef _WIN32
    return FTutamac != INVALID_HANDLE_VALUE;
#else
    return true;
#endif
  }
  TYerineKoyEngeli(const TYerineKoyEngeli&) = delete;
  TYerineKoyEngeli& operator=(const TYerineKoyEngeli&) = delete;

 private:
#ifdef _WIN32
  HANDLE FTutamac = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace test
