// Text at the boundary: UTF-16 in memory, UTF-8 in files and most APIs.
// Every conversion in the program goes through these helpers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zemin {

// Decodes UTF-8; every invalid or truncated sequence becomes U+FFFD.
std::u16string Utf8den(std::string_view AUtf8);
// Encodes UTF-16; an unpaired surrogate becomes U+FFFD.
std::string Utf8e(std::u16string_view AMetin);
void Utf8Ekle(std::string& AHedef, std::u16string_view AMetin);  // the same, appended

// ASCII-only helpers used where the program compares addresses and keys.
char16_t AsciiKucuk(char16_t c);
std::u16string AsciiKucukHarf(std::u16string_view s);
bool AsciiEsit(std::u16string_view a, std::u16string_view b);  // A-Z equal a-z, the rest exact
// Upper case under the user's locale, for comparing texts without case the way the
// user reads them. Same length as the input. One implementation per backend.
std::u16string YerelBuyukHarf(std::u16string_view s);
// The same into AHedef (which must not hold s), reusing its room: for a loop that
// compares many texts.
void YerelBuyukHarfYaz(std::u16string_view s, std::u16string& AHedef);
// The text in the system's ANSI code page (UTF-8 headless); what it cannot hold
// becomes the code page's default character. One implementation per backend.
std::string AnsiKodla(std::u16string_view s);
// Blanks and control characters (code <= 32) removed at both ends.
std::u16string Kirp(std::u16string_view s);

std::u16string Sayi(int64_t n);  // decimal
// The whole text as a decimal integer with an optional sign, within 32 bits.
bool OndalikCoz(std::u16string_view s, int32_t& ASonuc);
std::u16string Hex(uint64_t n, int AHane = 0);  // upper-case, zero-padded to AHane digits
int HexHane(char16_t c);                        // the digit's value, either case; -1 for none
std::u16string Bayrak(bool b);                  // "1" or "0", as files and switches write a flag

// For the system's wide-character calls (Win32, where wchar_t is UTF-16): the
// same text in a wide string.
std::wstring W(std::u16string_view AMetin);

}  // namespace zemin
