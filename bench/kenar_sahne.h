// A sidebar bound to a manager of many tabs, for the benchmarks of its rebuild
// and its paint. Every tab gets a double engine, so only the manager's and the
// sidebar's own work is measured.
#pragma once
#include <memory>
#include <string>

#include "kenar/kenar.h"
#include "motor/cift_motor.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/metin.h"

namespace bench {

struct TKenarSahnesi {
  // ASekme tabs in AAda islands (each island's tabs together), titles of
  // ABaslikBoyu characters, a 230 x 700 sidebar bound to them, the first tab
  // active and the mouse over the second.
  TKenarSahnesi(int ASekme, int AAda, size_t ABaslikBoyu) {
    Yonetici = std::make_unique<TSekmeYonetici>(&Sayfa, &Ayarlar, u"", [](std::u16string& ANot) {
      ANot = u"motor: Cift";
      return zemin::ArayuzYarat<IOrmalinMotor, test::TCiftMotor>();
    });
    for (int a = 0; a < AAda; ++a) {
      TAda* ada = Yonetici->YeniAda(u"Ada " + zemin::Sayi(a), -1);
      for (int i = 0; i < ASekme / AAda; ++i) {
        TSekme* s = Yonetici->YeniSekme(ada, u"", false);
        std::u16string b = u"Sayfa " + zemin::Sayi(i) + u" ";
        while (b.size() < ABaslikBoyu) b += u"uzun bir baslik ";
        b.resize(ABaslikBoyu);
        s->Baslik = b;
        s->Yukleniyor = i % 7 == 0;
      }
    }
    Yonetici->AktifYap(Yonetici->Sekmeler()[0].get());
    Kenar.SetBounds(0, 0, 230, 700);
    Kenar.Bagla(Yonetici.get());
    Kenar.MouseMove(0, 100, 110);
  }

  zemin::TPanel Sayfa{nullptr};
  TAyarlar Ayarlar;
  std::unique_ptr<TSekmeYonetici> Yonetici;
  TKenarCubugu Kenar{nullptr};
};

}  // namespace bench
