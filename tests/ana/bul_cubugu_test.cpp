// The remote engine's find bar and the shell's face for it, on the headless
// backend: typed into and clicked as a user does, against a recording find.
#include "ana/bul_cubugu.h"

#include <gtest/gtest.h>

#include <memory>

#include "ana/uzak_yuzu.h"
#include "ortak/ortak.h"
#include "zemin/bellek/bellek.h"
#include "zemin/arac/uygulama.h"

namespace {

using namespace zemin;
namespace b = zemin::bellek;

// The page's find as the bar drives it: each call a line, each answer held
// until the test gives it.
struct TSahteBul final : IUzakBul {
  std::vector<std::string> Cagrilar;
  std::vector<TSonuc> Yanitlar;
  std::shared_ptr<char> Canli = std::make_shared<char>();
  void BulAra(const std::u16string& AMetin, bool AGeri, TSonuc ASonuc) override {
    Cagrilar.push_back(test::U8(AMetin) + (AGeri ? " geri" : " ileri"));
    Yanitlar.push_back(std::move(ASonuc));
  }
  void BulBitir() override { Cagrilar.push_back("bitir"); }
  std::weak_ptr<void> BulCanli() const override { return Canli; }
};

class BulCubugu : public testing::Test {
 protected:
  BulCubugu() {
    zemin::Application().Initialize();  // an earlier test may have ended a loop
    Form.SetBounds(0, 0, 800, 600);
    Form.Show();
    Kap = new TPanel(&Form);
    Kap->SetParent(&Form);
    Kap->SetAlign(TAlign::alClient);
    Sayfa = new TPanel(Kap);  // stands in for the engine's page control
    Sayfa->TabStop = true;
    Sayfa->SetParent(Kap);
    Sayfa->SetAlign(TAlign::alClient);
  }
  TBulCubugu* Ac() {
    Yuz.BulCubuguAc(Bul, Kap);
    TBulCubugu* bar = nullptr;
    int n = 0;
    for (TControl* c : Kap->Controls())
      if (auto* b = dynamic_cast<TBulCubugu*>(c)) bar = b, ++n;
    EXPECT_EQ(n, 1) << "one bar per tab";
    return bar;
  }
  TForm Form{nullptr};
  TUzakYuzu Yuz{&Form};
  TPanel *Kap, *Sayfa;
  TSahteBul Bul;
};

TEST_F(BulCubugu, TypingSearchesAtOnceEnterStepsAndTheCountIsTheNewestAnswers) {
  TBulCubugu* bar = Ac();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(b::OdakPencere(), bar->Kutu());
  EXPECT_EQ(bar->Top(), 0);
  EXPECT_EQ(Sayfa->Top(), BulCubuguYuksekligi) << "above the page, which is pushed down";

  b::Yaz(u"ab");
  b::Tus(vkReturn);
  b::Tus(vkReturn, ssShift);
  b::Tikla(bar->FOnceki, 5, 5);
  b::Tikla(bar->FSonraki, 5, 5);
  EXPECT_EQ(Bul.Cagrilar,
            (std::vector<std::string>{"a ileri", "ab ileri", "ab ileri", "ab geri", "ab geri", "ab ileri"}));
  // An answer to an older step comes late: it shows nothing.
  Bul.Yanitlar.back()(3, 7);
  Bul.Yanitlar[0](1, 9);
  EXPECT_EQ(test::U8(bar->Sayac()), "3 / 7");
  b::Tus(vkReturn);
  Bul.Yanitlar.back()(0, 0);
  EXPECT_EQ(test::U8(bar->Sayac()), "0 / 0");

  // Emptied: the marks go and nothing is searched.
  bar->Kutu()->SetText(u"");
  EXPECT_EQ(Bul.Cagrilar.back(), "bitir");
  EXPECT_EQ(test::U8(bar->Sayac()), "");
}

TEST_F(BulCubugu, EscapeOrTheCloseBoxClearsTheMarksAndTheKeyboardGoesBackToThePage) {
  for (bool escape : {true, false}) {
    TBulCubugu* bar = Ac();
    b::Yaz(u"zelva");
    Bul.Yanitlar.back()(1, 2);
    Bul.Cagrilar.clear();
    if (escape)
      b::Tus(vkEscape);
    else
      b::Tikla(bar->FKapat, 5, 5);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(Bul.Cagrilar, std::vector<std::string>{"bitir"});
    EXPECT_EQ(b::OdakPencere(), Sayfa);
    EXPECT_EQ(Sayfa->Top(), 0);
    // Opened again: the same bar with the last text, all selected for a new one.
    EXPECT_EQ(Ac(), bar);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(test::U8(bar->Kutu()->Text()), "zelva");
    EXPECT_EQ(bar->Kutu()->SelLength(), 5);
    b::Tus(vkEscape);
  }
}

TEST_F(BulCubugu, OnceItsEngineIsGoneTheBarAsksNothingOfIt) {
  TBulCubugu* bar = Ac();
  b::Yaz(u"a");
  Bul.Canli.reset();
  Bul.Cagrilar.clear();
  b::Yaz(u"b");
  b::Tus(vkReturn);
  b::Tus(vkEscape);
  EXPECT_TRUE(Bul.Cagrilar.empty());
  EXPECT_FALSE(bar->Visible());
}

TEST(UzakYuzu, TheWindowsFaceIsTheEnginesOnlyWhileItLives) {
  EXPECT_EQ(UzakYuz(), nullptr);
  {
    TForm f(nullptr);
    auto yuz = std::make_unique<TUzakYuzu>(&f);
    EXPECT_EQ(UzakYuz(), yuz.get());
    yuz.reset();
    EXPECT_EQ(UzakYuz(), nullptr);
  }
}

}  // namespace
