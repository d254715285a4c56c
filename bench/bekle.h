// What the benchmarks that drive a real browser under Wine share: waiting as the
// program's message loop does, their medians, the browser's memory. Cross-built only.
#pragma once
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "motor_uzak/uzak_tarayici.h"

#include "zemin/arac/uygulama.h"

namespace bench {

using Saat = std::chrono::steady_clock;

inline double Ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The median of the figures taken, or -1 when none was.
inline double Medyan(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the main thread's queue until AKosul holds or ASn seconds pass, asleep
// between messages as the program's message loop is (a busy loop here would
// hold up the other threads' calls into the system under Wine).
template <class F>
bool Bekle(F AKosul, double ASn = 20) {
  const auto son = Saat::now() + std::chrono::milliseconds(int(ASn * 1000));
  while (!AKosul()) {
    if (Saat::now() > son) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    zemin::Application().ProcessMessages();
  }
  return true;
}

// Waits ASn seconds as the program's message loop does: asleep until a message or a
// queued step comes (waking seldom, so that an idle figure is not the wait's own).
inline void Bosta(double ASn) {
  const auto son = Saat::now() + std::chrono::milliseconds(int(ASn * 1000));
  while (Saat::now() < son) {
    MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    zemin::Application().ProcessMessages();
  }
}

// The memory of the browser's processes (the answer of SystemInfo.getProcessInfo), in
// KiB, read through the root drive: the proportional set size, which shares the pages
// several processes map among them (the resident size would count the shared
// libraries once per process).
inline double PssToplami(const TJson& ASurecler) {
  double toplam = 0;
  for (const TJson& p : ASurecler.value("processInfo", TJson::array())) {
    std::ifstream f("Z:\\proc\\" + std::to_string(p.value("id", 0)) + "\\smaps_rollup");
    std::string s;
    while (std::getline(f, s))
      if (s.rfind("Pss:", 0) == 0) toplam += std::stod(s.substr(4));
  }
  return toplam;
}

}  // namespace bench
