// Feeds arbitrary bytes to the readers of the files a user may edit by hand or a
// crash may damage: the line reader, the record splitter, both stores' loaders (and
// the history's first save after a load), the session reader and the INI reader and
// writer. They must load what they can and never fault.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kopya.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "veri/gecmis.h"
#include "veri/veri.h"
#include "veri/yerimleri.h"
#include "zemin/isletim/ini.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"

namespace {
std::string Klasor() {
  static std::string k = [] {
    std::string s = "/tmp/ormalin_fuzz_" + std::to_string(::getpid());
    ::mkdir(s.c_str(), 0700);
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all("/tmp/ormalin_fuzz_" + std::to_string(::getpid()), e);
    });
    return s + "/";
  }();
  return k;
}

void Yaz(const std::string& AYol, const uint8_t* AVeri, size_t ABoy) {
  std::ofstream f(AYol, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(AVeri), std::streamsize(ABoy));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy) {
  std::string dosya = Klasor() + "girdi.txt";
  Yaz(dosya, AVeri, ABoy);
  std::u16string yol = zemin::Utf8den(dosya);

  TMetinListesi satirlar, alanlar;
  SatirlariOku(yol, satirlar);
  for (const auto& s : satirlar) {
    AlanlaraBol(s, alanlar);
    if (AlanlariBirlestir(alanlar) != s) __builtin_trap();  // splitting loses nothing
  }
  TGecmis g(yol);
  g.Oku();
  TGecmis::TSecim secim;
  g.Ara(u"a", 8, secim);
  // Its first save, which keeps the lines it would write unchanged, writes every
  // entry as its fields give it.
  if (std::string kopya = Klasor() + "gecmis.txt"; DosyaKopyala(dosya, kopya)) {
    TGecmis h(zemin::Utf8den(kopya));
    h.Oku();
    h.Yaz();
    std::string beklenen;
    for (const auto& k : h.Liste())
      beklenen += zemin::Utf8e(AlanlariBirlestir({ZamanMetni(k->Zaman), k->Baslik, k->Adres})) + "\r\n";
    std::ifstream f(kopya, std::ios::binary);
    std::string yazilan(std::istreambuf_iterator<char>(f), {});
    size_t govde = yazilan.find("\r\n");
    if (govde == std::string::npos || yazilan.compare(govde + 2, std::string::npos, beklenen) != 0)
      __builtin_trap();
  }
  TYerImleri y(yol);
  y.Oku();
  TMetinListesi izinli =
      VirgulMetniOku(zemin::Utf8den(std::string_view(reinterpret_cast<const char*>(AVeri), ABoy)));
  VirgulMetniYaz(izinli);

  // A session loads what it can; saved again and loaded again, it saves the same bytes.
  if (std::string kopya = Klasor() + "oturum.txt"; DosyaKopyala(dosya, kopya)) {
    zemin::TPanel sayfa(nullptr);
    TAyarlar ayarlar;
    std::u16string oturum = zemin::Utf8den(kopya);
    std::string kayitlar[2];
    for (std::string& kayit : kayitlar) {
      TSekmeYonetici m(&sayfa, &ayarlar, oturum, nullptr);
      m.OturumYukle(true);
      m.OturumKaydet();
      std::ifstream f(kopya, std::ios::binary);
      kayit.assign(std::istreambuf_iterator<char>(f), {});
    }
    if (kayitlar[0] != kayitlar[1]) __builtin_trap();
  }

  zemin::TIniFile ini(yol);
  ini.ReadString(u"ormalin", u"ev", u"");
  ini.ReadInteger(u"ormalin", u"kenar_genislik", 230);
  for (const auto& ad : ini.ReadSection(u"siteler")) ini.ReadString(u"siteler", ad, u"");
  ini.WriteString(u"ormalin", u"ev", u"https://yeni/");
  if (ini.ReadString(u"ormalin", u"ev", u"") != u"https://yeni/") __builtin_trap();  // a write reads back
  return 0;
}
