// One repaint of a custom control that draws 200 rows of text and shapes, with
// GDI into a memory bitmap, for a run under Wine (times itself: Google Benchmark
// is native only). The same rows drawn straight onto the canvas are the reference.
//   wine tuval_gdi_bench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "medyan.h"
#include "tuval_sahne.h"
#include "zemin/win32/arac/gdi.h"

int main() {
  bench::TSatirlar k;
  zemin::gdi::TBitmapTuvali C(k.Width(), k.Height());
  const double boya = bench::Medyan(200, [&] {
    k.PaintTo(C);
    GdiFlush();
  });
  const double dogrudan = bench::Medyan(200, [&] {
    C.Font = k.Font();
    k.Ciz(C);
    GdiFlush();
  });
  std::printf("GDI into a 400 x 4000 bitmap, median of 200 runs, microseconds\n");
  std::printf("repaint of the control, 200 rows  %8.1f  (%.2fx the rows drawn straight)\n", boya,
              boya / dogrudan);
  std::printf("the rows drawn straight           %8.1f\n", dogrudan);
  return 0;
}
