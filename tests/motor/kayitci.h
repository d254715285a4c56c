// A recorder of what an engine reports, for the engines' tests: every handler
// is set, in the order a tab sets them, and each report becomes a short line
// ("adres a", "yukleme 1", "durum Yukleniyor...", "yeni b").
#pragma once
#include <string>
#include <vector>

#include "motor/motor.h"
#include "ortak/ortak.h"

namespace test {

struct TMotorKayitci {
  std::vector<std::string> Olaylar;
  TMotorRef YeniPencereYaniti;  // the answer to a new-window request
  void Bagla(IOrmalinMotor& m) {
    m.DurumOlayAta([this](const std::u16string& s) { Olaylar.push_back("durum " + test::U8(s)); });
    m.BaslikOlayAta([this](const std::u16string& s) { Olaylar.push_back("baslik " + test::U8(s)); });
    m.AdresOlayAta([this](const std::u16string& s) { Olaylar.push_back("adres " + test::U8(s)); });
    m.YuklemeOlayAta([this](bool b) { Olaylar.push_back(b ? "yukleme 1" : "yukleme 0"); });
    m.YeniPencereOlayAta([this](const std::u16string& s) {
      Olaylar.push_back("yeni " + test::U8(s));
      return YeniPencereYaniti;
    });
  }
};

}  // namespace test
