// The program's modules start in one fixed order, each writing its "birim: " line
// to the log, before the program entry does anything else; they finish in the
// reverse order. The order is this table's, not the linker's.
#pragma once
#include <string_view>
#include <vector>

struct TBirim {
  std::u16string_view Ad;  // module name, for tests and diagnostics
  void (*Baslat)();
  void (*Bitir)();  // may be null
};

const std::vector<TBirim>& Birimler();
void BirimleriBaslat();
void BirimleriBitir();
