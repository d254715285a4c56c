// Sleeping tabs and site rules: a tab giving its engine back, or changing it for
// another kind, in place, keeping what the tab is.
#include <gtest/gtest.h>

#include <map>

#include "gunluk/gunluk.h"
#include "ortam.h"
#include "zemin/bellek/bellek.h"

namespace {

using test::Ad;
using test::Durum;
using test::Motoru;
using test::U16;
using test::U8;

// The log lines written since the scene was set up that start with one of the prefixes.
class TGunlukIzi {
 public:
  TGunlukIzi() : FBas(test::GunlukMetinleri(GunlukYolu()).size()) {}
  std::vector<std::string> Satirlar(std::initializer_list<const char*> AOnekler) const {
    std::vector<std::string> r, hepsi = test::GunlukMetinleri(GunlukYolu());
    for (size_t i = FBas; i < hepsi.size(); ++i)
      for (const char* o : AOnekler)
        if (hepsi[i].rfind(o, 0) == 0) r.push_back(hepsi[i]);
    return r;
  }

 private:
  size_t FBas;
};

struct Uyku : test::TSekmeOrtami {
  void SetUp() override { Ayarlar.UykuDakika = 1; }
  static bool Uyanik(const TSekme* s) { return s->Motor != nullptr; }
  TGunlukIzi Iz;
};

TEST_F(Uyku, AHiddenTabSleepsAfterItsMinutesKeepingWhatItIsAndWakesByLoadingItsAddressAgain) {
  auto y = Yonetici();
  Kur(*y, "[A B] A1* A2 B3p");
  TSekme* iki = Sekme(*y, "2");
  Motoru(iki)->BaslikBildir(u"Iki");
  test::TKayitci k(*y);
  const int canli = test::TSekmeMotoru::Canli;

  zemin::bellek::SaatIlerlet(59'000);
  EXPECT_TRUE(Uyanik(iki)) << "not yet a minute hidden";
  zemin::bellek::SaatIlerlet(16'000);
  EXPECT_FALSE(Uyanik(iki));
  EXPECT_TRUE(iki->Uyuyor && iki->Bekleyen);
  EXPECT_EQ(test::TSekmeMotoru::Canli, canli - 1) << "the engine was given back";
  EXPECT_EQ(iki->Kap, nullptr) << "and its panel with it";
  EXPECT_TRUE(Uyanik(Sekme(*y, "1"))) << "the active tab";
  EXPECT_TRUE(Uyanik(Sekme(*y, "3"))) << "a pinned tab";
  // The tab itself is what it was: title, address, island, place and pin.
  EXPECT_EQ(Durum(*y), "A1* A2 B3p");
  EXPECT_EQ(iki->Baslik, u"Iki");
  EXPECT_EQ(iki->Ada->Ad, u"A");
  EXPECT_EQ(k.ToString(), "degisti:2") << "the sidebar is told, so it dims the row";
  EXPECT_EQ(Iz.Satirlar({"sekme uy"}), (std::vector<std::string>{"sekme uyudu: 2"}));

  // Shown again, between two steps of the clock, it gets an engine and loads its address there.
  zemin::bellek::SaatIlerlet(5'000);
  const int yapilan = Yapilan;
  y->AktifYap(iki);
  ASSERT_TRUE(Uyanik(iki));
  EXPECT_EQ(Yapilan, yapilan + 1);
  EXPECT_EQ(Motoru(iki)->Gitmeler(), "Git 2");
  EXPECT_EQ(Motoru(iki)->Ebeveyn, iki->Kap);
  EXPECT_FALSE(iki->Uyuyor || iki->Bekleyen);
  EXPECT_EQ(Gorunenler(*y), "2") << "its fresh panel is the one shown";
  EXPECT_EQ(Iz.Satirlar({"sekme uy"}), (std::vector<std::string>{"sekme uyudu: 2", "sekme uyandi: 2"}));

  // The minute counts from when a tab was hidden, not from when it was made nor
  // from the clock's step before: hidden at 80 s, awake at 139 s.
  zemin::bellek::SaatIlerlet(59'000);
  EXPECT_TRUE(Uyanik(Sekme(*y, "1")));
  zemin::bellek::SaatIlerlet(16'000);
  EXPECT_FALSE(Uyanik(Sekme(*y, "1")));
  EXPECT_TRUE(Uyanik(iki));
}

TEST_F(Uyku, NeverSleepsWhatMustStayAwakeAndTheMenuSaysWhy) {
  struct {
    const char* Ad;
    std::function<void(TSekme*, TAyarlar&)> Hazirla;
    const char* Neden;  // of UyutulamazNedeni; "" when it may sleep
  } durumlar[] = {
      {"plain hidden tab", [](TSekme*, TAyarlar&) {}, ""},
      {"leave-page handler", [](TSekme* s, TAyarlar&) { Motoru(s)->AyrilmaUyarisi = true; },
       "sayfada kaydedilmemis bilgi var"},
      {"playing sound", [](TSekme* s, TAyarlar&) { Motoru(s)->Ses = true; }, "sayfa ses caliyor"},
      {"pinned", [](TSekme* s, TAyarlar&) { s->Sabit = true; }, "sabitlenmis sekme"},
      {"sleeping off", [](TSekme*, TAyarlar& a) { a.UykuDakika = 0; }, ""},
  };
  for (const auto& d : durumlar) {
    Ayarlar.UykuDakika = 1;
    auto y = Yonetici();
    Kur(*y, "A1* A2");
    TSekme* iki = Sekme(*y, "2");
    d.Hazirla(iki, Ayarlar);
    EXPECT_EQ(U8(y->UyutulamazNedeni(iki)), d.Neden) << d.Ad;
    zemin::bellek::SaatIlerlet(5 * 60'000);
    const bool uyumali = std::string(d.Neden).empty() && Ayarlar.UykuDakika > 0;
    EXPECT_EQ(!Uyanik(iki), uyumali) << d.Ad;
  }

  // Asked now, from the tab menu: at once, whatever the minutes, but not the active tab.
  Ayarlar.UykuDakika = 0;
  auto y = Yonetici();
  Kur(*y, "A1* A2");
  EXPECT_EQ(y->UyutulamazNedeni(y->Aktif()), u"etkin sekme");
  EXPECT_FALSE(y->Uyut(y->Aktif()));
  EXPECT_TRUE(y->Uyut(Sekme(*y, "2")));
  EXPECT_FALSE(Uyanik(Sekme(*y, "2")));
  EXPECT_EQ(y->UyutulamazNedeni(Sekme(*y, "2")), u"zaten uyuyor");
  EXPECT_FALSE(y->Uyut(Sekme(*y, "2")));
  // A sleeping tab sent somewhere wakes for it.
  Sekme(*y, "2")->Git(u"4");
  EXPECT_EQ(Motoru(Sekme(*y, "4"))->Gitmeler(), "Git 4");
  EXPECT_FALSE(Sekme(*y, "4")->Uyuyor);
}

TEST_F(Uyku, ClosingAndDuplicatingASleepingTabKeepItsAddress) {
  auto y = Yonetici();
  Kur(*y, "A1* A2");
  ASSERT_TRUE(y->Uyut(Sekme(*y, "2")));
  TSekme* kopya = y->Cogalt(Sekme(*y, "2"));
  ASSERT_NE(kopya, nullptr);
  EXPECT_EQ(Motoru(kopya)->Gitmeler(), "Git 2");
  y->Kapat(Sekme(*y, "2"));
  ASSERT_EQ(y->Kapatilanlar().back().Sekmeler.size(), 1u);
  EXPECT_EQ(U8(y->Kapatilanlar().back().Sekmeler[0].Adres), "2");
}

// Site rules. Every engine here says which kind it stands for; the usual one is
// the remote engine, and a test may make any kind unusable.
struct SiteKurali : test::TSekmeOrtami {
  SiteKurali() {
    Uretici = [this](std::u16string& ANot) -> TMotorRef {
      ++Yapilan;
      ANot = u"motor: uzak";
      auto m = zemin::ArayuzYarat<IOrmalinMotor, test::TSekmeMotoru>();
      static_cast<test::TSekmeMotoru*>(m.get())->Tur = TMotorYeri::Uzak;
      return m;
    };
    Ayarlar.SiteKurallari.Ekle(u"ie.test", u"ie");
    Ayarlar.SiteKurallari.Ekle(u"uzak.ie.test", u"uzak");
  }
  std::unique_ptr<TSekmeYonetici> KuralliYonetici(std::u16string AOturumYolu = u"") {
    auto y = Yonetici(std::move(AOturumYolu));
    y->MotorTuruUreticiAta([this](TMotorYeri AYer, std::u16string& ANot) -> TMotorRef {
      Yapilanlar.push_back(MotorYeriAdi(AYer));
      if (Kullanilamaz[AYer]) {
        ANot = MotorYeriAdi(AYer) + u" yok";
        return {};
      }
      ANot = u"motor: " + MotorYeriAdi(AYer);
      auto m = zemin::ArayuzYarat<IOrmalinMotor, test::TSekmeMotoru>();
      static_cast<test::TSekmeMotoru*>(m.get())->Tur = AYer;
      return m;
    });
    return y;
  }
  static std::string Tur(const TSekme* s) {
    if (!s->Motor) return "-";
    auto t = Motoru(s)->Tur;
    return t ? U8(MotorYeriAdi(*t)) : "?";
  }
  std::vector<std::u16string> Yapilanlar;  // kinds asked for by a rule
  std::map<TMotorYeri, bool> Kullanilamaz;
  TGunlukIzi Iz;
};

TEST_F(SiteKurali, TypedAddressChangesTheEngineInPlaceAndBackOnlyWhereARuleSaysSo) {
  auto y = KuralliYonetici();
  Kur(*y, "[A B] A1 B2*");
  TSekme* s = Sekme(*y, "2");
  s->Sabit = true;
  Motoru(s)->BaslikBildir(u"Iki");
  const int canli = test::TSekmeMotoru::Canli;

  s->Git(u"https://a.ie.test/x");
  EXPECT_EQ(Tur(s), "ie");
  EXPECT_EQ(test::TSekmeMotoru::Canli, canli) << "the old engine went as the new one came";
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://a.ie.test/x");
  EXPECT_EQ(Motoru(s)->Ebeveyn, s->Kap);
  EXPECT_EQ(s->MotorNotu, u"motor: ie");
  EXPECT_EQ(Durum(*y), "A1 Bhttps://a.ie.test/xp*") << "island, place, pin and activity kept";
  EXPECT_EQ(s->Baslik, u"Iki");
  EXPECT_EQ(Gorunenler(*y), "https://a.ie.test/x");
  EXPECT_EQ(Iz.Satirlar({"site kurali: "}), (std::vector<std::string>{"site kurali: ie.test -> ie"}));

  // A host without a rule keeps the engine the tab has; the longer rule wins.
  s->Git(u"https://baska.test/");
  EXPECT_EQ(Tur(s), "ie");
  s->Git(u"https://uzak.ie.test/");
  EXPECT_EQ(Tur(s), "uzak");
  s->Git(u"https://ie.test/");
  EXPECT_EQ(Tur(s), "ie");
  EXPECT_EQ(Yapilanlar, (std::vector<std::u16string>{u"ie", u"uzak", u"ie"}));
}

TEST_F(SiteKurali, ALinkOrARedirectOfTheTopFrameLoadsTheAddressAgainInTheRulesEngine) {
  auto y = KuralliYonetici();
  Kur(*y, "A1*");
  TSekme* s = Sekme(*y, "1");
  test::TKayitci k(*y);
  Motoru(s)->AdresBildir(u"https://ie.test/giris");
  EXPECT_EQ(Tur(s), "uzak") << "not inside the report of the engine that made it";
  ASSERT_TRUE(test::Pompala([&] { return Tur(s) == "ie"; }));
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://ie.test/giris");
  EXPECT_EQ(s->Adres, u"https://ie.test/giris");
  EXPECT_EQ(k.ToString(),
            "degisti:https://ie.test/giris gezindi:https://ie.test/giris "
            "durum:https://ie.test/giris:Site kurali: ie.test -> ie degisti:https://ie.test/giris")
      << "the visit is recorded once";
  // The rule's engine reporting its own address changes nothing more.
  Motoru(s)->AdresBildir(u"https://ie.test/giris");
  test::Pompala([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(Yapilanlar.size(), 1u);
  // A tab closed before the step comes is left alone.
  Motoru(s)->AdresBildir(u"https://uzak.ie.test/");
  y->Kapat(s);
  test::Pompala([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(Yapilanlar.size(), 1u);
}

TEST_F(SiteKurali, ANewOrRestoredTabForARuledHostGetsTheRulesEngineFirst) {
  test::TGeciciKlasor klasor;
  {
    auto y = KuralliYonetici(klasor / u"oturum.txt");
    TSekme* s = y->YeniSekme(nullptr, u"https://ie.test/", true);
    EXPECT_EQ(Tur(s), "ie");
    EXPECT_EQ(Yapilan, 0) << "no usual engine made to be changed at once";
    y->YeniSekme(nullptr, u"https://baska.test/", false);
    EXPECT_EQ(Yapilan, 1);
    y->OturumKaydet();
  }
  Yapilanlar.clear();
  Yapilan = 0;
  auto y = KuralliYonetici(klasor / u"oturum.txt");
  ASSERT_TRUE(y->OturumYukle(true));
  TSekme* s = Sekme(*y, "https://ie.test/");
  EXPECT_EQ(Tur(s), "ie");
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git https://ie.test/");
  EXPECT_EQ(Yapilan, 0);
  EXPECT_EQ(Tur(Sekme(*y, "https://baska.test/")), "-") << "a waiting tab still costs no engine";
}

TEST_F(SiteKurali, AnUnusableEngineLeavesTheTabWhereItIsAndTheStatusNamesTheRule) {
  Kullanilamaz[TMotorYeri::IE] = true;
  auto y = KuralliYonetici();
  Kur(*y, "A1*");
  TSekme* s = Sekme(*y, "1");
  test::TKayitci k(*y);
  s->Git(u"https://ie.test/");
  EXPECT_EQ(Tur(s), "uzak");
  EXPECT_EQ(Motoru(s)->Gitmeler(), "Git 1 Git https://ie.test/") << "it goes there in its own engine";
  EXPECT_EQ(k.ToString(), "durum:1:Site kurali ie.test=ie uygulanamadi: ie yok degisti:https://ie.test/");
  // Further pages of the host do not ask again, nor say so again.
  k.Temizle();
  Motoru(s)->AdresBildir(u"https://ie.test/iki");
  test::Pompala([] { return false; }, std::chrono::milliseconds(50));
  s->Git(u"https://a.ie.test/");
  EXPECT_EQ(Yapilanlar.size(), 1u);
  EXPECT_EQ(k.ToString(), "degisti:https://ie.test/iki gezindi:https://ie.test/iki degisti:https://a.ie.test/");
  EXPECT_EQ(Iz.Satirlar({"site kurali"}), (std::vector<std::string>{"site kurali uygulanamadi: ie.test -> ie (ie yok)"}));
  // Once usable, the next navigation there changes the engine.
  Kullanilamaz[TMotorYeri::IE] = false;
  s->Git(u"https://b.uzak.ie.test/");  // another rule first: the memory of the failed one goes
  s->Git(u"https://ie.test/");
  EXPECT_EQ(Tur(s), "ie");
}

}  // namespace
