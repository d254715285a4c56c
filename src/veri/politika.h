// The allow-list as a rule about what an address is, not what it mentions: an
// address is taken apart the way a browser parses it (scheme, user part, host,
// port, path) and an entry names a host, optionally with a scheme, a port and a
// path prefix. Whatever the browser could read otherwise (user parts before "@",
// backslashes, tabs inside the text, percent-encoded hosts, dot segments) is read
// here as the browser reads it; what cannot be read safely does not match.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "veri/veri.h"

// An address taken apart.
struct TAdresParcalari {
  std::u16string Sema;   // lower case, without the ":"
  bool Hiyerarsik = false;  // "//" and an authority (always for http, https, ws, wss, ftp, file)
  std::u16string Host;   // lower case ASCII (the rest as written); IPv6 in its brackets; no final dot
  int32_t Port = -1;     // -1: none, or the scheme's default
  int32_t YaziliPort = -1;  // as written, the default too
  std::u16string Yol;    // the path, dot segments resolved; "/" when none was given
  bool YolVar = false;   // the text gave a path (or a query or fragment) after the host
  std::u16string Govde;  // everything after "scheme:", for entries that name a scheme only
};

// False when AAdres is no address a browser would load as such (no scheme, an
// empty or forbidden host, a bad port, a broken IPv6 literal).
bool AdresAyristir(std::u16string_view AAdres, TAdresParcalari& AParcalar);

// One entry of the list: "izinli.test", "izinli.test:8080", "izinli.test/okul",
// "https://izinli.test", or a scheme alone ("data:", "file:") for documents of a
// scheme that has no host.
struct TIzinGirdisi {
  std::u16string Sema;  // "" for http and https alike
  bool SemaYalniz = false;  // the entry names a scheme only: Govde is a prefix of the address's
  std::u16string Host;
  int32_t Port = -1;    // -1: any (or the named scheme's default)
  std::u16string Yol;   // prefix of the path; "" matches every path
  std::u16string Govde;
};

// False for an entry that can match nothing (blank, a scheme with "//" and no host,
// a bad port).
bool IzinGirdisiOku(std::u16string_view AGirdi, TIzinGirdisi& AGirdiSonuc);
bool IzinGirdisiEslesir(const TIzinGirdisi& AGirdi, const TAdresParcalari& AAdres);

// The list's answer for an address: true for an empty list and for "about:blank";
// otherwise an entry must match.
bool PolitikaIzinli(const TMetinListesi& AIzinli, std::u16string_view AAdres);

// What kiosk mode lets load as a document (a page, a frame's page, a popup): with
// no list, everything; else web addresses as the list says, "about:blank" (and a
// frame's inline "about:srcdoc"), and any other scheme (data:, blob:, javascript:,
// file:, the browser's own pages) only when an entry names that scheme.
bool KioskBelgeIzinli(const TMetinListesi& AIzinli, std::u16string_view AAdres, bool AAltCerceve);
