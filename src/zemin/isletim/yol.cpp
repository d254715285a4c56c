/*
 * Splits and edits paths purely as text, without touching the file system. SonAyirac finds the
 * last separator for the folder, name and extension functions, so they agree on where the name
 * begins.
 */
#include "zemin/isletim/sistem.h"

namespace zemin {

namespace {
bool Ayirac(char16_t c) { return c == PathDelim || (PathDelim == u'\\' && (c == u'/' || c == u':')); }
size_t SonAyirac(std::u16string_view s) {
  // The test comes before the decrement, so index 0 is visited and the unsigned counter ends the
  // loop without wrapping into use.
  for (size_t i = s.size(); i-- > 0;)
    if (Ayirac(s[i])) return i;
  return std::u16string_view::npos;
}
}  // namespace

std::u16string DosyaKlasoru(std::u16string_view AYol) {
  size_t i = SonAyirac(AYol);
  return i == std::u16string_view::npos ? std::u16string() : std::u16string(AYol.substr(0, i + 1));
}

std::u16string DosyaAdi(std::u16string_view AYol) {
  size_t i = SonAyirac(AYol);
  return std::u16string(i == std::u16string_view::npos ? AYol : AYol.substr(i + 1));
}

std::u16string UzantiDegistir(std::u16string_view AYol, std::u16string_view AUzanti) {
  size_t ayirac = SonAyirac(AYol);
  size_t nokta = AYol.find_last_of(u'.');
  // A dot before the last separator belongs to a folder: "a.b/c" with ".txt" becomes "a.b/c.txt".
  // AUzanti brings its own dot.
  if (nokta != std::u16string_view::npos && (ayirac == std::u16string_view::npos || nokta > ayirac))
    return std::u16string(AYol.substr(0, nokta)) + std::u16string(AUzanti);
  return std::u16string(AYol) + std::u16string(AUzanti);
}

std::u16string SonaAyiracEkle(std::u16string_view AYol) {
  std::u16string r(AYol);
  if (r.empty() || !Ayirac(r.back())) r.push_back(PathDelim);
  return r;
}

}  // namespace zemin
