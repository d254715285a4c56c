// Test hooks of the headless registry: the scene of values a test sets up, and
// what the program left in it. The shell's own code never includes this header.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "zemin/isletim/kayit.h"

namespace zemin::bellek {

// A value as the registry keeps it: a text, a 32-bit integer, or raw bytes of
// another type.
using TKayitDegeri = std::variant<std::u16string, uint32_t, std::string>;

void KayitSifirla();  // no key at all
// Sets a value, making its key (and the parents) if missing.
void KayitDegerAta(TKayitKoku AKok, std::u16string_view AYol, std::u16string_view AAd, TKayitDegeri ADeger);
void KayitAnahtarEkle(TKayitKoku AKok, std::u16string_view AYol);  // an empty key
std::optional<TKayitDegeri> KayitDeger(TKayitKoku AKok, std::u16string_view AYol, std::u16string_view AAd);
// While set, keys of AKok cannot be opened or made, as when access is denied.
void KayitErisimYok(TKayitKoku AKok, bool AYok);

}  // namespace zemin::bellek
