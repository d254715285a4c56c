// Records the events a control receives as short lines ("a down L 5,6"), so a
// test compares the order and the coordinates of what happened in one string.
#pragma once
#include <string>
#include <vector>

#include "zemin/arac/kontrol.h"

namespace test {

inline const char* DugmeAdi(zemin::TMouseButton b) {
  return b == zemin::TMouseButton::mbLeft ? "L" : b == zemin::TMouseButton::mbRight ? "R" : "M";
}

// The handlers Izle installs capture this, so the recorder must stay at its address for as long as
// a watched control can still raise events.
struct TOlayIzci {
  std::vector<std::string> Olaylar;
  std::string Yazi() const {
    std::string s;
    for (const std::string& o : Olaylar) s += (s.empty() ? "" : " | ") + o;
    return s;
  }
  void Temizle() { Olaylar.clear(); }

  // Assigns the handlers, so a second call for the same control replaces them and records nothing
  // twice. Moves are recorded only on request; without it an OnMouseMove already set stays in
  // place.
  void Izle(zemin::TControl& k, const std::string& ad, bool hareket = false) {
    using namespace zemin;
    auto yer = [](int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); };
    k.OnMouseDown = [=, this](TMouseButton b, TShiftState s, int x, int y) {
      Olaylar.push_back(ad + " down " + DugmeAdi(b) + ((s & ssDouble) ? " double" : "") + yer(x, y));
    };
    k.OnMouseUp = [=, this](TMouseButton b, TShiftState, int x, int y) {
      Olaylar.push_back(ad + " up " + DugmeAdi(b) + yer(x, y));
    };
    if (hareket)
      k.OnMouseMove = [=, this](TShiftState s, int x, int y) {
        Olaylar.push_back(ad + " move" + ((s & ssLeft) ? " L" : "") + yer(x, y));
      };
    k.OnMouseEnter = [=, this] { Olaylar.push_back(ad + " enter"); };
    k.OnMouseLeave = [=, this] { Olaylar.push_back(ad + " leave"); };
    k.OnClick = [=, this] { Olaylar.push_back(ad + " click"); };
    k.OnDblClick = [=, this] { Olaylar.push_back(ad + " dblclick"); };
    // Focus and key events exist only on window controls; for a graphic control the cast gives
    // null and this part is skipped.
    if (auto* w = dynamic_cast<TWinControl*>(&k)) {
      w->OnEnter = [=, this] { Olaylar.push_back(ad + " focus"); };
      w->OnExit = [=, this] { Olaylar.push_back(ad + " exit"); };
      w->OnKeyDown = [=, this](uint16_t& t, TShiftState) {
        Olaylar.push_back(ad + " key " + std::to_string(t));
      };
      // Keeps only the low byte: exact for ASCII, but U+20AC would be recorded as the byte AC.
      w->OnKeyPress = [=, this](char16_t& c) { Olaylar.push_back(ad + " char " + std::string(1, char(c))); };
    }
  }
};

}  // namespace test
