// Islands kept as containers: which store each tab's engine is told to use, when
// it is told, and when a store is let go, over the manager's operations.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "ortam.h"

namespace {

using test::U16;
using test::U8;

// Everything that happened, in order: "x=ada2" an engine showing x told to use the
// store ada2 ("x=" the common one), "kapat ada2" a store let go for the run,
// "unut ada2" one gone for good (what the engine keeps of it beyond the run too).
std::vector<std::string> gOlaylar;

class TKabliMotor : public test::TSekmeMotoru, public IMotorKabi {
 public:
  void KabAta(const std::u16string& AKab) override {
    FKab = AKab;
    gOlaylar.push_back((Adres.empty() ? "_" : U8(Adres)) + "=" + U8(AKab));
  }
  std::u16string Kab() override { return FKab; }

 private:
  std::u16string FKab;
};

struct Kabli : test::TSekmeOrtami {
  void SetUp() override {
    gOlaylar.clear();
    Uretici = [this](std::u16string& ANot) -> TMotorRef {
      ++Yapilan;
      ANot = u"motor: Kabli";
      return zemin::ArayuzYarat<IOrmalinMotor, TKabliMotor>();
    };
    MotorTuruEkle({.Yer = TMotorYeri::Uzak,
                   .Ad = u"kabli",
                   .Kullanilabilir = [](std::u16string&) { return false; },
                   .Yap = nullptr,
                   .GecinceGunlugeYaz = false,
                   .KabKapat = [](const std::u16string& k) { gOlaylar.push_back("kapat " + U8(k)); },
                   .KabUnut = [](const std::u16string& k) { gOlaylar.push_back("unut " + U8(k)); }});
  }
  void TearDown() override { MotorTuruCikar(TMotorYeri::Uzak); }

  // The state text with each tab's store after its name: "A1: B2:ada2p*".
  static std::string Kablar(const TSekmeYonetici& y) {
    std::string r;
    for (const auto& s : y.Sekmeler()) {
      auto* k = MotorKabi(s->Motor.get());
      r += (r.empty() ? "" : " ") + U8(s->Ada->Ad) + test::Ad(s.get()) + ":" + (k ? U8(k->Kab()) : "?") +
           (s->Sabit ? "p" : "") + (s.get() == y.Aktif() ? "*" : "");
    }
    return r;
  }
  static std::string Olaylar() {
    std::string r;
    for (const auto& o : gOlaylar) r += (r.empty() ? "" : " ") + o;
    return r;
  }

  // Steps as in the manager's tables: "Ayri B 1", "AdayaTasi 1 B", "AdaSil B",
  // "AdaKapat B", "Sil B" (with its tabs), "GeriAc", "Kapat 2", "YeniSekme B x".
  void Uygula(TSekmeYonetici& y, const std::string& AIslem) {
    std::stringstream adimlar(AIslem);
    std::string adim;
    while (std::getline(adimlar, adim, ';')) {
      std::stringstream ss(adim);
      std::string op, a, b;
      ss >> op >> a >> b;
      if (op == "Ayri")
        y.AyriCerezAta(Ada(y, a), b == "1");
      else if (op == "AdayaTasi")
        y.AdayaTasi(Sekme(y, a), Ada(y, b));
      else if (op == "AdaSil")
        y.AdaSil(Ada(y, a));
      else if (op == "AdaKapat")
        y.AdaKapat(Ada(y, a));
      else if (op == "Kapat")
        y.Kapat(Sekme(y, a));
      else if (op == "Sil")
        y.AdaSekmeleriyleSil(Ada(y, a));
      else if (op == "GeriAc")
        y.KapatilaniGeriAc();
      else if (op == "YeniSekme")
        y.YeniSekme(Ada(y, a), U16(b), false);
      else
        ADD_FAILURE() << "unknown step " << adim;
    }
  }
};

TEST_F(Kabli, EachTabsEngineUsesItsIslandsStoreAndAStoreGoesWithTheContainer) {
  struct {
    const char* Baslangic;
    const char* Islem;
    const char* Kablar;
    const char* Olaylar;  // after the set-up's
  } satirlar[] = {
      // Switched on: the store starts empty, the island's loaded tabs move to it; the others stay.
      {"[A B] A1 B2 B3*", "Ayri B 1", "A1: B2:ada2 B3:ada2*", "unut ada2 2=ada2 3=ada2"},
      {"[A B] A1 B2*", "Ayri B 1; Ayri B 1", "A1: B2:ada2*", "unut ada2 2=ada2"},
      // A new tab of a container gets the store before it loads anything.
      {"[A B] A1*", "Ayri B 1; YeniSekme B x", "A1:* Bx:ada2", "unut ada2 _=ada2"},
      // Moved in, moved out: the page goes to the new island's store; the container stays.
      {"[A B] A1 B2*", "Ayri B 1; AdayaTasi 1 B", "B2:ada2* B1:ada2", "unut ada2 2=ada2 1=ada2"},
      {"[A B] A1 B2*", "Ayri B 1; AdayaTasi 2 A", "A1: A2:*", "unut ada2 2=ada2 2="},
      // Between two containers, from one store to the other.
      {"[A B] A1 B2*", "Ayri A 1; Ayri B 1; AdayaTasi 1 B", "B2:ada2* B1:ada2",
       "unut ada1 1=ada1 unut ada2 2=ada2 1=ada2"},
      // Switched off: the tabs go back to the common store first, then the store goes for good.
      {"[A B] A1 B2 B3*", "Ayri B 1; Ayri B 0", "A1: B2: B3:*", "unut ada2 2=ada2 3=ada2 2= 3= unut ada2"},
      // Deleted: its tabs join the heir's store, then the store goes for good.
      {"[A B] A1 B2*", "Ayri B 1; AdaSil B", "A1: A2:*", "unut ada2 2=ada2 2= unut ada2"},
      {"[A B] A1* B2", "Ayri A 1; Ayri B 1; AdaSil A", "B1:ada2* B2:ada2",
       "unut ada1 1=ada1 unut ada2 2=ada2 1=ada2 unut ada1"},
      // Its tabs closed: the store goes with the last, for the run only; a pinned tab
      // keeps it, and so does closing the tabs one by one (the island is still a container).
      {"[A B] A1 B2 B3*", "Ayri B 1; AdaKapat B", "A1:*", "unut ada2 2=ada2 3=ada2 kapat ada2"},
      {"[A B] A1 B2 B3p*", "Ayri B 1; AdaKapat B", "A1: B3:ada2p*", "unut ada2 2=ada2 3=ada2"},
      {"[A B] A1 B2*", "Ayri B 1; Kapat 2", "A1:*", "unut ada2 2=ada2"},
      // Deleted with its tabs, the store goes; brought back, it is a container again,
      // with a store of its new id.
      {"[A B] A1* B2", "Ayri B 1; Sil B; GeriAc", "A1: B2:ada3*", "unut ada2 2=ada2 unut ada2 _=ada3"},
      // A plain island lets nothing go.
      {"[A B] A1 B2*", "AdaKapat B; AdaSil B", "A1:*", ""},
  };
  for (const auto& r : satirlar) {
    SCOPED_TRACE(std::string(r.Baslangic) + "  ->  " + r.Islem);
    auto y = Yonetici();
    Kur(*y, r.Baslangic);
    gOlaylar.clear();
    Uygula(*y, r.Islem);
    EXPECT_EQ(Kablar(*y), r.Kablar);
    EXPECT_EQ(Olaylar(), r.Olaylar);
  }
}

}  // namespace
