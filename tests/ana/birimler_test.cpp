/*
 * Starts the program's modules and compares the log they leave, line for line, with the fixed
 * order.
 */
#include "ana/birimler.h"

#include <gtest/gtest.h>

#include "gunluk/gunluk.h"
#include "ortak/ortak.h"
#include "zemin/isletim/sistem.h"

namespace {

TEST(Birimler, StartInTheFixedOrderEachWritingItsLine) {
  // The comparison is of the whole log, so lines left by an earlier run would make it fail.
  zemin::DosyaSil(GunlukYolu());
  BirimleriBaslat();
  std::vector<std::string> beklenen = {
      "birim: u_ormalin_gunluk (ilk)", "birim: u_ormalin_ciz",        "birim: u_ormalin_veri",
      "birim: u_ormalin_motor_ie",     "birim: u_ormalin_motor_edge", "birim: u_ormalin_motor",
      "birim: u_ormalin_sekme",        "birim: u_ormalin_kenar",      "birim: u_ormalin_ayar",
      "birim: u_ormalin_ana",
  };
  EXPECT_EQ(test::GunlukMetinleri(GunlukYolu()), beklenen);
  BirimleriBitir();
  zemin::DosyaSil(GunlukYolu());
}

}  // namespace
