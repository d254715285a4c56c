// The per-user data folder and the helpers for the program's text files: records
// of TAB-separated fields, one per line, UTF-8 with a BOM and CR LF after every line.
// None of them raises.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using TMetinListesi = std::vector<std::u16string>;

// The program folder plus "veri", else "APPDATA" plus "Ormalin", whichever is
// usable first; with a trailing path delimiter, or empty when neither is. Chosen on
// the first call and kept for the life of the process, the empty answer too.
std::u16string VeriKlasoru();

// The folder exists or could be created (with its parents), and a file could be
// created in it. The probe file is removed again.
bool YazilabilirMi(std::u16string_view AKlasor);

// Fields joined with one TAB; TAB, CR and LF inside a field become spaces.
std::u16string AlanlariBirlestir(const TMetinListesi& AAlanlar);
std::u16string AlanlariBirlestir(std::initializer_list<std::u16string_view> AAlanlar);
// The line cut at every TAB, empty fields kept; the empty line gives no fields.
void AlanlaraBol(std::u16string_view ASatir, TMetinListesi& AAlanlar);

// The file's lines, broken at CR LF, lone CR and lone LF; a leading BOM skipped,
// invalid UTF-8 read as U+FFFD. Empty when the file is missing or unreadable.
void SatirlariOku(std::u16string_view AYol, TMetinListesi& ASatirlar);
// The same lines undecoded, as they are stored: views into AHam, which holds the file.
void SatirBaytlariniOku(std::u16string_view AYol, std::string& AHam,
                        std::vector<std::string_view>& ASatirlar);

// The same cut made of bytes already read (a leading BOM skipped): views into AHam.
void BaytlariSatirlaraBol(std::string_view AHam, std::vector<std::string_view>& ASatirlar);

// Replaces the file's content with the lines: written to AYol + ".gecici", flushed
// to the disk, then put in place of the file in one atomic step, so that a failed
// or interrupted save leaves the previous file whole. Gives whether the file now
// holds the lines; callers that have nothing to do about a failure ignore it.
bool SatirlariKaydet(std::u16string_view AYol, const TMetinListesi& ASatirlar);

// Appends TAB and the field to a line in UTF-8, as AlanlariBirlestir joins fields.
void AlanEkle(std::string& ASatir, std::u16string_view AAlan);

// The same file built straight into its bytes, for a store that keeps its lines
// ready in UTF-8 (the history's 2,000). Kaydet saves as SatirlariKaydet does.
class TKayitYazici {
 public:
  explicit TKayitYazici(size_t ATahmin = 0);  // ATahmin: the expected size in bytes
  void Satir(std::u16string_view ASatir);     // a whole line, written as it is
  void Satirlar(std::string_view ABaytlar);   // whole lines in UTF-8, each with its CR LF
  bool Kaydet(std::u16string_view AYol) const;

 private:
  std::string FIcerik;
};

// Module start-up: its "birim: " line.
void VeriBirimBaslat();
