// A text writer over a fixed buffer: it never allocates, so the crash trace can
// build its record with it on any thread at any moment. What does not fit is cut.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zemin/isletim/sistem.h"

namespace gunluk {

class TYazici {
 public:
  TYazici(char* ABuf, size_t ABoyut) : FBuf(ABuf), FBoyut(ABoyut) {}

  void Yaz(std::string_view s) {
    for (char c : s) Bayt(c);
  }
  // UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
  void Yaz(std::u16string_view s);
  // Upper-case hexadecimal, zero-padded to AHane digits (none: no leading zeros).
  void Hex(uint64_t n, int AHane = 0);
  void Ondalik(uint64_t n, int AHane = 0);
  // "yyyy-mm-dd hh:nn:ss.zzz" with the given time separator.
  void Damga(const zemin::TYerelZaman& z, char16_t AAyirac);

  std::string_view Metin() const { return {FBuf, FUzunluk}; }

 private:
  void Bayt(char c) {
    if (FUzunluk < FBoyut) FBuf[FUzunluk++] = c;
  }
  void Kod(uint32_t c);

  char* FBuf;
  size_t FBoyut, FUzunluk = 0;
};

}  // namespace gunluk
