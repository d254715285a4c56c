// The sidebar's rebuild and paint with GDI into a 230 x 700 bitmap, for a run
// under Wine (cross-built only; Google Benchmark is native only, so this times
// itself): the median of many runs for each scene, and the ratios that matter.
//   wine kenar_gdi_bench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "kenar_sahne.h"
#include "medyan.h"
#include "zemin/win32/arac/gdi.h"

namespace {

double Boya(int ASekme, int AAda, size_t ABaslik, bool ATazele = false) {
  bench::TKenarSahnesi sahne(ASekme, AAda, ABaslik);
  zemin::gdi::TBitmapTuvali C(230, 700);
  return bench::Medyan(300, [&] {
    if (ATazele) sahne.Kenar.Tazele();
    C.Font = sahne.Kenar.Font();
    sahne.Kenar.Paint(C);
  });
}

}  // namespace

int main() {
  bench::TKenarSahnesi sahne(1000, 50, 30);
  const double tazele = bench::Medyan(300, [&] { sahne.Kenar.Tazele(); });
  const double ikisi = Boya(1000, 50, 30, true);
  const double b20 = Boya(20, 2, 30), b1000 = Boya(1000, 50, 30), uzun = Boya(1000, 50, 10000);
  std::printf("GDI, median of 300 runs, microseconds\n");
  std::printf("Tazele, 1000 tabs in 50 islands      %8.1f\n", tazele);
  std::printf("Tazele + paint, 1000 tabs            %8.1f\n", ikisi);
  std::printf("paint, 20 tabs                       %8.1f\n", b20);
  std::printf("paint, 1000 tabs                     %8.1f  (%.2fx the 20-tab paint)\n", b1000, b1000 / b20);
  std::printf("paint, 1000 tabs, 10,000-char titles %8.1f  (%.2fx the short titles)\n", uzun, uzun / b1000);
  return 0;
}
