/*
 * Builds exceptions with their message in both encodings and the address they were raised from,
 * and names the type being handled for a catch block that has no object of this base.
 */
#include "zemin/istisna.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "zemin/metin.h"

namespace zemin {

Exception::Exception(std::u16string AMesaj)
    : Exception(std::move(AMesaj), __builtin_extract_return_addr(__builtin_return_address(0))) {}

Exception::Exception(std::u16string AMesaj, const void* AAdres)
    : FMesaj(std::move(AMesaj)), FUtf8(Utf8e(FMesaj)), FAdres(AAdres) {}

// Takes the return address itself, because going through the one-argument base constructor would
// record an address inside this constructor.
EOleSysError::EOleSysError(std::u16string AMesaj, int32_t AHata)
    : Exception(std::move(AMesaj), __builtin_extract_return_addr(__builtin_return_address(0))),
      FHata(AHata) {}

EOleSysError::EOleSysError(std::u16string AMesaj, int32_t AHata, const void* AAdres)
    : Exception(std::move(AMesaj), AAdres), FHata(AHata) {}

std::u16string SuAnkiIstisnaSinifi() {
  const std::type_info* t = abi::__cxa_current_exception_type();
  if (!t) return u"?";
  int durum = 0;
  char* ad = abi::__cxa_demangle(t->name(), nullptr, nullptr, &durum);
  std::string s = (durum == 0 && ad) ? ad : t->name();
  // The demangled name is a malloc'ed buffer the caller must free, done once s has copied it;
  // freeing null does nothing.
  std::free(ad);
  return Utf8den(s);
}

}  // namespace zemin
