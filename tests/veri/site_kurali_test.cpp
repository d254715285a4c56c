// Site rules: which rule holds for an address, and what a rule may name.
#include "veri/site_kurali.h"

#include <gtest/gtest.h>

#include "ortak/ortak.h"

namespace {

using test::U16;
using test::U8;

TEST(SiteKurallari, AHostAndItsSubdomainsWithTheLongestMatchWinning) {
  TSiteKurallari k;
  ASSERT_TRUE(k.Ekle(u"ornek.com", u"edge"));
  ASSERT_TRUE(k.Ekle(u"Intranet.Ornek.com", u"IE"));
  ASSERT_TRUE(k.Ekle(u"*.uzak.test", u"uzak"));
  ASSERT_TRUE(k.Ekle(u"localhost", u"cef"));
  struct {
    const char* Adres;
    const char* Kural;  // "host=motor", or "" for none
  } durumlar[] = {
      {"https://ornek.com/", "ornek.com=edge"},
      {"http://www.ornek.com/a?b=c", "ornek.com=edge"},
      {"https://intranet.ornek.com/", "intranet.ornek.com=ie"},
      {"https://a.b.INTRANET.ornek.com:8443/x", "intranet.ornek.com=ie"},
      {"https://uzak.test/", "uzak.test=uzak"},
      {"http://localhost:8080/", "localhost=cef"},
      {"https://kisi@ornek.com/", "ornek.com=edge"},
      {"https://ornek.com./", "ornek.com=edge"},
      // Not the host: a longer name ending the same way, a mention in the path or
      // the query, the user part, no host at all.
      {"https://kotuornek.com/", ""},
      {"https://baska.test/ornek.com", ""},
      {"https://baska.test/?u=https://ornek.com/", ""},
      {"https://ornek.com@baska.test/", ""},
      {"about:blank", ""},
      {"file:///C:/ornek.com/a.html", ""},
      {"ornek.com", ""},
      {"", ""},
  };
  for (const auto& d : durumlar) {
    const TSiteKurali* r = k.Bul(U16(d.Adres));
    EXPECT_EQ(r ? U8(r->Host + u"=" + r->Motor) : "", d.Kural) << d.Adres;
  }
  // A host named again takes the later engine.
  ASSERT_TRUE(k.Ekle(u"ORNEK.com", u"cef"));
  EXPECT_EQ(k.Sayi(), 4u);
  EXPECT_EQ(k.Bul(u"https://www.ornek.com/")->Motor, u"cef");
}

TEST(SiteKurallari, RefusesWhatNamesNoHostOrNoEngine) {
  TSiteKurallari k;
  for (const char* host : {"", "*.", ".", "a b.com", "a/b.com", "a.com:80", "u@a.com", "a..com", "https://a.com"})
    EXPECT_FALSE(k.Ekle(U16(host), u"ie")) << host;
  EXPECT_FALSE(k.Ekle(std::u16string(254, u'a'), u"ie")) << "longer than a host can be";
  EXPECT_TRUE(k.Ekle(std::u16string(253, u'a'), u"ie"));
  for (const char* motor : {"", "firefox", "ie ", "cefx"}) EXPECT_FALSE(k.Ekle(u"a.com", U16(motor))) << motor;
  EXPECT_EQ(k.Sayi(), 1u);
}

TEST(SiteKurallari, TenThousandRulesStillFindTheLongestMatch) {
  TSiteKurallari k;
  for (int i = 0; i < 10000; ++i) k.Ekle(u"h" + U16(std::to_string(i)) + u".ic.test", i % 2 ? u"ie" : u"edge");
  k.Ekle(u"ic.test", u"cef");
  EXPECT_EQ(k.Sayi(), 10001u);
  EXPECT_EQ(k.Bul(u"https://h9999.ic.test/")->Motor, u"ie");
  EXPECT_EQ(k.Bul(u"https://a.h4242.ic.test/")->Host, u"h4242.ic.test");
  EXPECT_EQ(k.Bul(u"https://h10000.ic.test/")->Host, u"ic.test");
  EXPECT_EQ(k.Bul(u"https://test/"), nullptr);
}

TEST(AdresHostu, TheAuthorityWithoutUserPortOrTrailingDot) {
  struct {
    const char* Adres;
    const char* Host;
  } durumlar[] = {
      {"https://A.Ornek.COM/yol", "a.ornek.com"}, {"http://u:p@h.test:81/", "h.test"},
      {"https://h.test?q=1", "h.test"},           {"https://h.test#x", "h.test"},
      {"https://[::1]:8080/", "[::1]"},           {"https://h.test./", "h.test"},
      {"about:blank", ""},                        {"mailto:a@b.c", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(U8(AdresHostu(U16(d.Adres))), d.Host) << d.Adres;
}

}  // namespace
