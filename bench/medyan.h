// The median wall time of many runs, in microseconds, for the benchmarks that
// time themselves under Wine (Google Benchmark is native only).
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class F>
double Medyan(int AKez, F AIs) {
  std::vector<double> sureler;
  for (int i = 0; i < AKez; ++i) {
    auto bas = std::chrono::steady_clock::now();
    AIs();
    sureler.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - bas).count());
  }
  std::nth_element(sureler.begin(), sureler.begin() + AKez / 2, sureler.end());
  return sureler[AKez / 2];
}

}  // namespace bench
