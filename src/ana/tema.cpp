/*
 * Looks up the colours for a theme name and limits the window size; both results depend on the
 * arguments alone.
 */
#include "ana/tema.h"

#include <algorithm>

namespace {
// Swaps red and blue, as the result has red in its low byte: 0xC8102E becomes 0x2E10C8.
constexpr TRenk Renk(unsigned ARRGGBB) {
  return ((ARRGGBB & 0xFF) << 16) | (ARRGGBB & 0xFF00) | ((ARRGGBB >> 16) & 0xFF);
}
}  // namespace

TTema TemaBul(std::u16string_view AUstTema) {
  if (AUstTema == u"kara") return {Renk(0x1A1A1A), true, Renk(0xC8102E), Renk(0x3A3A3A), Renk(0xC8102E)};
  if (AUstTema == u"al") return {Renk(0xC8102E), true, RenkYok, Renk(0xA81024), Renk(0xFFFFFF)};
  return {Renk(0xF3F3F5), false, Renk(0xC8102E), Renk(0xDADADC), Renk(0xC8102E)};
}

TBoyut PencereBoyutu(int ACalismaGenislik, int ACalismaYukseklik) {
  return {std::min(1180, ACalismaGenislik - 16), std::min(760, ACalismaYukseklik - 16)};
}
