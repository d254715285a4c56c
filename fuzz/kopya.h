// A file copy for the fuzz target that an interrupted system call does not end.
// libFuzzer's -timeout arms a SIGALRM whose handler is installed without
// SA_RESTART, so a copy under way may fail with EINTR (the throwing copy_file then
// aborts the run): such a copy is made again. Any other failure answers false,
// and the caller skips what needed the copy.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

inline bool DosyaKopyala(const std::string& AKaynak, const std::string& AHedef) {
  for (int deneme = 0; deneme < 1000; ++deneme) {
    std::error_code hata;
    if (std::filesystem::copy_file(AKaynak, AHedef, std::filesystem::copy_options::overwrite_existing, hata))
      return true;
    if (hata != std::errc::interrupted) return false;
  }
  return false;
}
