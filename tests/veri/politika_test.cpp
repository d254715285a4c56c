// The allow-list: an entry matches what an address is (host, port, scheme, path
// prefix), never what it merely mentions; and what kiosk mode lets load as a
// document.
#include "veri/politika.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"
#include "veri/ayarlar.h"

namespace {

using test::U8;

struct TDurum {
  TMetinListesi Izinli;
  std::u16string Adres;
  bool Beklenen;
};

std::u16string Uzun(size_t AUzunluk, std::u16string ASon) {
  return std::u16string(AUzunluk - ASon.size(), u'a') + ASon;
}

template <size_t N>
void Dene(const TDurum (&ADurumlar)[N]) {
  for (const auto& d : ADurumlar) {
    TAyarlar a;
    a.Izinli = d.Izinli;
    EXPECT_EQ(a.AdresIzinli(d.Adres), d.Beklenen)
        << U8(d.Adres.substr(0, 120)) << " with " << testing::PrintToString(test::U8Liste(d.Izinli));
  }
}

TEST(Politika, AnEntryIsAHostWithOptionalPortSchemeAndPathPrefix) {
  const TDurum durumlar[] = {
      {{}, u"https://herhangi.example/", true},
      {{}, u"", true},
      {{u"izinli.test"}, u"about:blank", true},
      {{u"izinli.test"}, u"ABOUT:Blank", true},
      {{u"izinli.test"}, u"about:blank#x", false},
      {{u"izinli.test"}, u"https://izinli.test/", true},
      {{u"izinli.test"}, u"http://izinli.test/sayfa?q=1#a", true},
      {{u"izinli.test"}, u"https://www.izinli.test/", true},
      {{u"izinli.test"}, u"https://a.b.izinli.test:8443/x", true},
      {{u"izinli.test"}, u"https://izinli.test:8080/", true},  // no port named: any
      {{u"izinli.test"}, u"ftp://izinli.test/", false},        // no scheme named: the web's two
      {{u"  izinli.test  "}, u"https://izinli.test/", true},
      {{u"IZINLI.Test"}, u"https://izinli.TEST/", true},
      {{u"izinli.test:8080"}, u"http://izinli.test:8080/a", true},
      {{u"izinli.test:8080"}, u"https://izinli.test:8080/a", true},
      {{u"izinli.test:8080"}, u"http://izinli.test/a", false},
      {{u"izinli.test:8080"}, u"http://izinli.test:8081/a", false},
      {{u"izinli.test:80"}, u"http://izinli.test/", true},  // the default, written or not
      {{u"izinli.test:80"}, u"https://izinli.test/", false},
      {{u"izinli.test/okul"}, u"https://izinli.test/okul", true},
      {{u"izinli.test/okul"}, u"https://izinli.test/okul/sinif?x", true},
      {{u"izinli.test/okul"}, u"https://izinli.test/", false},
      {{u"izinli.test/okul"}, u"https://izinli.test/Okul", false},  // paths keep their case
      {{u"izinli.test/okul"}, u"https://izinli.test/okul/../yonetim", false},
      {{u"izinli.test/okul"}, u"https://izinli.test/okul/%2e%2E/yonetim", false},
      {{u"izinli.test/okul"}, u"https://izinli.test/x/../okul/a", true},
      {{u"izinli.test/okul"}, u"https://izinli.test/?/okul", false},
      {{u"https://izinli.test"}, u"https://izinli.test/", true},
      {{u"https://izinli.test"}, u"http://izinli.test/", false},
      {{u"https://izinli.test"}, u"https://izinli.test:443/", true},
      {{u"https://izinli.test"}, u"https://izinli.test:444/", false},
      {{u"http://izinli.test:8080/okul"}, u"http://izinli.test:8080/okul/a", true},
      {{u"http://izinli.test:8080/okul"}, u"http://izinli.test:8080/", false},
      {{u"a.example", u"b.example"}, u"https://b.example/", true},
      {{u"127.0.0.1:5000"}, u"http://127.0.0.1:5000/", true},
      {{u"127.0.0.1:5000"}, u"http://127.0.0.1:5001/", false},
      {{u"0.0.1"}, u"http://127.0.0.1/", false},  // a number's tail is no host below it
      {{u"[::1]"}, u"http://[::1]:8080/", true},
      {{u"localhost"}, u"http://localhost:3000/", true},
      // Blank entries: ignored, but the list still counts as set.
      {{u"   "}, u"https://izinli.test/", false},
      {{u"", u" \t"}, u"https://x/", false},
      {{u"", u"x"}, u"https://x/", true},
      // A scheme with no host matches nothing.
      {{u"https://"}, u"https://herhangi/", false},
      {{u"https:///"}, u"https://herhangi/", false},
      {{u"izinli.test:abc"}, u"https://izinli.test/", false},
  };
  Dene(durumlar);
}

TEST(Politika, AnAddressThatOnlyMentionsAnAllowedHostIsRefused) {
  const std::u16string uzunHost = Uzun(2000, u".izinli.test");
  const TDurum durumlar[] = {
      {{u"izinli.test"}, u"https://kotu.test/?u=izinli.test", false},
      {{u"izinli.test"}, u"https://kotu.test/izinli.test/", false},
      {{u"izinli.test"}, u"https://kotu.test/#izinli.test", false},
      {{u"izinli.test"}, u"https://izinli.test@kotu.test/", false},
      {{u"izinli.test"}, u"https://izinli.test:443@kotu.test/", false},
      {{u"izinli.test"}, u"https://a@izinli.test@kotu.test/", false},
      {{u"izinli.test"}, u"https://kotu.test@izinli.test/", true},  // the user part is no host
      {{u"izinli.test"}, u"https://izinli.test.kotu.test/", false},
      {{u"izinli.test"}, u"https://kotuizinli.test/", false},
      {{u"izinli.test"}, u"https://izinli.testx/", false},
      {{u"izinli.test"}, u"https://izinli.test./", true},  // the same host, fully written
      {{u"izinli.test"}, u"https://izinli.test../", false},
      {{u"izinli.test"}, u"https://kotu.test\\@izinli.test/", false},
      {{u"izinli.test"}, u"https://kotu.test\\.izinli.test/", false},
      {{u"izinli.test"}, u"https:\\\\izinli.test\\x", true},
      {{u"izinli.test"}, u"https:izinli.test/", true},
      {{u"izinli.test"}, u"HTTPS://IZINLI.TEST/", true},
      {{u"izinli.test"}, u"https://izin\tli.test/", true},  // tabs inside are dropped by the browser
      {{u"izinli.test"}, u"https://izinli.test\n.kotu.test/", false},
      {{u"izinli.test"}, u"https://izinli%2Etest/", true},
      {{u"izinli.test"}, u"https://kotu.test%2F.izinli.test/", false},  // a slash in a host
      {{u"izinli.test"}, u"https://kotu.test%40izinli.test/", false},
      {{u"izinli.test"}, u"https://%zz.izinli.test/", false},
      {{u"izinli.test"}, u"https://\u0131zinli.test/", false},     // dotless i: another host
      {{u"izinli.test"}, u"https://\uff49zinli.test/", false},     // full-width letters
      {{u"izinli.test"}, u"https://izinli\u3002test/", false},      // an ideographic full stop
      {{u"izinli.test"}, u"https://kotu.test\uff0fizinli.test/", false},
      {{u"izinli.test"}, u"https://kotu\u0131.izinli.test/", false},
      {{u"\u00e7ar\u015f\u0131.test"}, u"https://\u00e7ar\u015f\u0131.test/", true},
      {{u"izinli.test"}, u"https://[::1]/izinli.test", false},
      {{u"izinli.test"}, u"https://[izinli.test]/", false},
      {{u"izinli.test"}, u"https://izinli.test:99999/", false},
      {{u"izinli.test"}, u"https://izinli.test:00000443/", true},
      {{u"izinli.test"}, u"https://izinli.test:44a/", false},
      {{u"izinli.test"}, u"javascript:'izinli.test'", false},
      {{u"izinli.test"}, u"data:text/html,izinli.test", false},
      {{u"izinli.test"}, u"file:///izinli.test/x", false},
      {{u"izinli.test"}, u"izinli.test", false},  // no scheme: no address
      {{u"izinli.test"}, u"https:///izinli.test/", true},
      {{u"izinli.test"}, uzunHost + u"/", false},
      {{u"izinli.test"}, u"https://" + uzunHost + u"/", true},
      {{u"izinli.test"}, u"https://" + Uzun(2000, u"izinli.test.kotu") + u"/", false},
      {{Uzun(2000, u".izinli.test")}, u"https://" + uzunHost + u"/", true},
      {{Uzun(2000, u".izinli.test")}, u"https://izinli.test/", false},
  };
  Dene(durumlar);
}

TEST(Politika, KioskDocumentsOfOtherSchemesNeedAnEntryNamingThem) {
  struct {
    TMetinListesi Izinli;
    std::u16string Adres;
    bool AltCerceve;
    bool Beklenen;
  } durumlar[] = {
      {{u"izinli.test"}, u"https://izinli.test/", false, true},
      {{u"izinli.test"}, u"https://kotu.test/", false, false},
      {{}, u"https://kotu.test/", false, true},  // no list: nothing is kept out
      {{}, u"file:///C:/sayfa.html", false, true},
      {{u"izinli.test"}, u"about:blank", true, true},
      {{u"izinli.test"}, u"about:srcdoc", true, true},
      {{u"izinli.test"}, u"about:srcdoc", false, false},
      {{u"izinli.test"}, u"data:text/html,x", false, false},
      {{u"izinli.test"}, u"data:text/html,x", true, false},
      {{u"izinli.test"}, u"blob:https://izinli.test/0f3e", false, false},
      {{u"izinli.test"}, u"javascript:alert(1)", false, false},
      {{u"izinli.test"}, u"file:///C:/windows/win.ini", false, false},
      {{u"izinli.test"}, u"chrome://newtab/", false, false},
      {{u"izinli.test"}, u"chrome://settings/", true, false},
      {{u"izinli.test"}, u"view-source:https://izinli.test/", false, false},
      {{u"izinli.test"}, u"about:version", false, false},
      {{u"izinli.test", u"data:"}, u"DATA:text/html,x", false, true},
      {{u"izinli.test", u"data:text/plain"}, u"data:text/html,x", false, false},
      {{u"izinli.test", u"blob:"}, u"blob:https://izinli.test/0f3e", false, true},
      {{u"file:///C:/kiosk/"}, u"file:///C:/kiosk/a.html", false, true},
      {{u"file:///C:/kiosk/"}, u"file:///C:/kiosk/../windows/win.ini", false, false},
      {{u"file:///C:/kiosk/"}, u"file:///C:/windows/win.ini", false, false},
      {{u"file:"}, u"file:///C:/windows/win.ini", false, true},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(KioskBelgeIzinli(d.Izinli, d.Adres, d.AltCerceve), d.Beklenen)
        << U8(d.Adres) << (d.AltCerceve ? " in a frame" : "") << " with "
        << testing::PrintToString(test::U8Liste(d.Izinli));
}

}  // namespace
