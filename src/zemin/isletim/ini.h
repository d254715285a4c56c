// Settings files in the Windows private-profile format, shaped like the toolkit's
// INI wrapper. What the shell relies on, on both backends:
//  - section and key names are matched without regard to case;
//  - a missing file, section or key gives the default;
//  - a value is read with blanks at both ends removed, and without one pair of
//    single or double quotes that encloses it;
//  - a value longer than IniDegerSiniri characters is cut to that length;
//  - writing a key creates the file and the section when they are missing and
//    leaves every other section and key as it was.
//  - a file is read as UTF-16LE or UTF-8 when it starts with that byte-order mark,
//    else in the ANSI code page; a new file is made UTF-16LE, so that any text
//    survives, and an existing one keeps its encoding.
// win32 goes through the system's profile functions; bellek has its own reader and
// writer with the same behaviour.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zemin {

inline constexpr size_t IniDegerSiniri = 2047;

// One section as a single reading of the file gives it: the key names as
// ReadSection lists them, and for each name the value ReadString would read. A
// large file costs one reading, not one per key.
class TIniBolumu {
 public:
  const std::vector<std::u16string>& Adlar() const { return FAdlar; }
  std::u16string ReadString(std::u16string_view AKey, std::u16string_view ADefault) const;
  int32_t ReadInteger(std::u16string_view AKey, int32_t ADefault) const;

  // The backends: one key line of the section in file order, its name and value
  // trimmed; no value for a line without "=". Comment lines and lines with no
  // name are passed over here.
  void SatirEkle(std::u16string_view AAd, std::optional<std::u16string_view> ADeger);

 private:
  std::vector<std::u16string> FAdlar;
  // By the name in capitals: the first line of that name, as a key lookup finds it.
  std::unordered_map<std::u16string, std::optional<std::u16string>> FDegerler;
};

class TIniFile {
 public:
  explicit TIniFile(std::u16string AYol) : FYol(std::move(AYol)) {}
  const std::u16string& FileName() const { return FYol; }

  // The file is read afresh on every call; AKey must not be empty.
  std::u16string ReadString(std::u16string_view ASection, std::u16string_view AKey,
                            std::u16string_view ADefault) const;
  // A decimal number with an optional sign, or hexadecimal when the value is longer
  // than two characters and starts with "0x" (either case). Anything else, a value
  // outside 32 bits included, gives ADefault.
  int32_t ReadInteger(std::u16string_view ASection, std::u16string_view AKey, int32_t ADefault) const;
  // The key names of a section in file order. Lines without "=" and comment lines
  // (starting with ";") are no keys. Empty when the section is missing.
  std::vector<std::u16string> ReadSection(std::u16string_view ASection) const;
  // The file holds a section of that name, possibly without keys.
  bool SectionExists(std::u16string_view ASection) const;
  // The whole section from one reading of the file; empty when it is missing.
  TIniBolumu ReadSectionValues(std::u16string_view ASection) const;

  // False when the value could not be written (the folder is missing, the file is
  // not writable).
  bool WriteString(std::u16string_view ASection, std::u16string_view AKey, std::u16string_view AValue);

 private:
  std::u16string FYol;
};

// The integer rule of ReadInteger on its own. False when AMetin is no such number.
bool IniTamsayiCoz(std::u16string_view AMetin, int32_t& ASonuc);

}  // namespace zemin
