// The user's settings for one run: read from the INI file beside the program at
// start-up, written back when the settings dialog is confirmed and when the main
// window closes. Also resolves typed addresses and applies the address allow-list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "veri/site_kurali.h"
#include "veri/veri.h"

class TAyarlar {
 public:
  // The defaults; the file is not touched.
  TAyarlar();
  virtual ~TAyarlar() = default;

  // The program file's path with ".ini" for its extension.
  const std::u16string& IniYolu() const { return FIniYolu; }

  // Section "ormalin", the read-only "siteler" and the key "uyku_dakika" of section
  // "motor". A missing file keeps every default. A "siteler" line whose value is
  // an engine name (SiteMotorAdlari) is a site rule, not a site of the menu; a
  // line that looks like a rule with an unknown engine or a bad host is dropped
  // with a log line. The menu's built-in sites stay unless a site line is found.
  void Oku();
  // Section "ormalin", unless kiosk mode was on when the file was read. Stops at
  // the first key that cannot be written; nothing is reported. Nothing is written
  // when the file holds these values already, as Oku found them or the last Yaz
  // left them.
  void Yaz();

  // What the address bar's text means: an address kept as typed, a host given
  // "https://", or a search through Arama. Empty when there is nothing to open.
  std::u16string AdresCoz(std::u16string_view AGirdi) const;
  // True when Izinli is empty, for "about:blank", and when an entry matches what
  // the address is: its host (or a host below it), and the port, scheme and path
  // prefix where the entry gives them (veri/politika.h). A mention in the query or
  // the user part before "@" is no match.
  bool AdresIzinli(std::u16string_view AAdres) const;

  std::u16string Ev;
  std::u16string Arama;
  bool Kiosk = false;
  TMetinListesi Izinli;
  TMetinListesi Sabitler;  // name "=" address
  int32_t KenarGenislik = 230;
  bool KenarAcik = true;
  bool OturumHatirla = true;
  std::u16string YeniSekmeAdresi = u"about:blank";
  std::u16string UstTema = u"ak";  // "ak", "kara" or "al"
  // Minutes a hidden tab keeps its page before it sleeps; 0: never. 0..1440.
  int32_t UykuDakika = 60;
  TSiteKurallari SiteKurallari;  // host -> engine
  // Kiosk mode as Oku found it in the file: while set, Yaz writes nothing, so kiosk
  // mode can be left only by editing the file by hand.
  bool KilitliKiosk = false;
  // "kiosk_bosta": minutes without a key, click or wheel after which a kiosk starts
  // over for the next visitor; 0 is off, and so is any value outside 1..1440 (said
  // in the log). Read only, never written.
  int32_t KioskBosta = 0;

 private:
  std::vector<std::pair<std::u16string_view, std::u16string>> Degerler() const;  // Yaz's keys, as written
  std::u16string FIniYolu;
  // The keys as the file holds them, when known (read whole, or written whole).
  std::optional<std::vector<std::pair<std::u16string_view, std::u16string>>> FDosyada;
};

// Counts the writes of the settings file by Yaz in this process (the settings
// dialog's saves and the close's): what reads the file once and keeps its answer
// reads it again when this has changed.
uint64_t AyarYazimSayisi();

// Comma text as the "izinli" key holds it. Reading: entries separated by a comma or
// by runs of blanks and control characters; a quoted entry runs to its closing quote
// ("" inside stands for one quote); ",," gives an empty entry, a final comma an
// empty last one. Writing quotes an entry that holds a blank, a control character,
// a comma or a quote; a lone empty entry is written as "".
TMetinListesi VirgulMetniOku(std::u16string_view AMetin);
std::u16string VirgulMetniYaz(const TMetinListesi& AListe);

// Turns typed text into the query part of a search address: the UTF-8 bytes below
// 0x21 or above 0x7E and the characters " # % ' < > as "%" and two upper-case
// hexadecimal digits; every other byte as it is.
std::u16string SorguKodla(std::u16string_view AMetin);
