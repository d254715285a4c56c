// The scene for tests of tabs and their manager: a page area, settings, a double
// engine for every tab, a recording observer of the manager's five events, and the
// manager's state written as a short text, so that a failing test prints what
// happened.
//
// The state text lists the tabs in list order, each as its island's name followed by
// its address, "p" for a pinned tab and "*" for the active one: "A1 A2* B3p". An
// empty address is written "_".
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/cift_motor.h"
#include "ortak/ortak.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/arac/kontrol.h"

namespace test {

// The double engine, counting the engines not freed yet.
class TSekmeMotoru : public TCiftMotor {
 public:
  TSekmeMotoru() { ++Canli; }
  ~TSekmeMotoru() override { --Canli; }
  static inline int Canli = 0;  // engines not freed yet
  // Only the navigations, "Git x" each.
  std::string Gitmeler() const {
    std::string r;
    for (const auto& c : Cagrilar)
      if (c.rfind(u"Git ", 0) == 0) r += (r.empty() ? "" : " ") + U8(c);
    return r;
  }
};

inline TSekmeMotoru* Motoru(const TSekme* s) { return static_cast<TSekmeMotoru*>(s->Motor.get()); }

// A tab's name in the texts below: its address, "_" when empty, "-" for none.
inline std::string Ad(const TSekme* s) {
  if (!s) return "-";
  return s->Adres.empty() ? "_" : U8(s->Adres);
}

inline std::string Durum(const TSekmeYonetici& y) {
  std::string r;
  for (const auto& s : y.Sekmeler()) {
    if (!r.empty()) r += ' ';
    r += (s->Ada ? U8(s->Ada->Ad) : "?") + Ad(s.get());
    if (s->Sabit) r += 'p';
    if (s.get() == y.Aktif()) r += '*';
  }
  return r;
}

// The islands in list order, by name.
inline std::string Adalar(const TSekmeYonetici& y) {
  std::string r;
  for (const auto& a : y.Adalar()) r += (r.empty() ? "" : " ") + U8(a->Ad);
  return r;
}

// The manager's events as they came: "liste", "aktif:x", "degisti:x", "durum:x:text", "gezindi:x".
// With Anlik set, each "liste" also shows the state of that moment: "liste{A1 A2*}".
class TKayitci {
 public:
  explicit TKayitci(TSekmeYonetici& y) : FY(y) {
    y.OnListeDegisti = [this](TSekmeYonetici* g) {
      Olaylar.push_back(g == &FY ? (Anlik ? "liste{" + Durum(FY) + "}" : "liste") : "liste?");
    };
    y.OnAktifDegisti = [this](TSekme* s) { Olaylar.push_back("aktif:" + Ad(s)); };
    y.OnSekmeDegisti = [this](TSekme* s) { Olaylar.push_back("degisti:" + Ad(s)); };
    y.OnDurum = [this](TSekme* s, const std::u16string& m) {
      Olaylar.push_back("durum:" + Ad(s) + ":" + U8(m));
    };
    y.OnGezindi = [this](TSekme* s) { Olaylar.push_back("gezindi:" + Ad(s)); };
  }
  std::string ToString() const {
    std::string r;
    for (const auto& o : Olaylar) r += (r.empty() ? "" : " ") + o;
    return r;
  }
  void Temizle() { Olaylar.clear(); }

  bool Anlik = false;
  std::vector<std::string> Olaylar;

 private:
  TSekmeYonetici& FY;
};

// Every tab of its managers gets a TSekmeMotoru, or no engine with MotorYok set.
class TSekmeOrtami : public ::testing::Test {
 protected:
  // A manager on this scene with its own session file (empty: none), whose tabs
  // get their engines from Uretici.
  std::unique_ptr<TSekmeYonetici> Yonetici(std::u16string AOturumYolu = u"") {
    return std::make_unique<TSekmeYonetici>(&Sayfa, &Ayarlar, std::move(AOturumYolu),
                                            [this](std::u16string& ANot) { return Uretici(ANot); });
  }

  // A TSekmeMotoru, or no engine with MotorYok set; a test may put another maker here.
  TMotorUretici Uretici = [this](std::u16string& ANot) -> TMotorRef {
    ++Yapilan;
    if (MotorYok) {
      ANot = MotorYokNotu;
      return {};
    }
    ANot = u"motor: Cift";
    return zemin::ArayuzYarat<IOrmalinMotor, TSekmeMotoru>();
  };

  // Fills an empty manager from a state text ("A1 A2* B3p"). The islands come in
  // the order of first appearance, after those named in a leading "[A B C]"; each
  // tab is opened with its name as its address; the starred one is made active last.
  static void Kur(TSekmeYonetici& y, std::string ADurum) {
    auto ada = [&](const std::string& ad) {
      for (const auto& a : y.Adalar())
        if (U8(a->Ad) == ad) return a.get();
      return y.YeniAda(U16(ad), -1);
    };
    if (!ADurum.empty() && ADurum[0] == '[') {
      size_t son = ADurum.find(']');
      for (size_t i = 1; i < son; ++i)
        if (ADurum[i] != ' ') ada(std::string(1, ADurum[i]));
      ADurum.erase(0, son + 1);
    }
    TSekme* aktif = nullptr;
    size_t i = 0;
    while (i < ADurum.size()) {
      if (ADurum[i] == ' ') {
        ++i;
        continue;
      }
      size_t son = ADurum.find(' ', i);
      if (son == std::string::npos) son = ADurum.size();
      std::string t = ADurum.substr(i, son - i);
      i = son;
      bool yildiz = false, sabit = false;
      while (!t.empty() && (t.back() == '*' || t.back() == 'p')) {
        (t.back() == '*' ? yildiz : sabit) = true;
        t.pop_back();
      }
      std::string adres = t.substr(1);
      TSekme* s = y.YeniSekme(ada(t.substr(0, 1)), adres == "_" ? u"" : U16(adres), false);
      s->Sabit = sabit;
      if (yildiz) aktif = s;
    }
    if (aktif) y.AktifYap(aktif);
  }

  // The first tab with the name, and the first island with the name.
  static TSekme* Sekme(const TSekmeYonetici& y, const std::string& AAd) {
    for (const auto& s : y.Sekmeler())
      if (Ad(s.get()) == AAd) return s.get();
    ADD_FAILURE() << "no tab " << AAd << " in " << Durum(y);
    return nullptr;
  }
  static TAda* Ada(const TSekmeYonetici& y, const std::string& AAd) {
    for (const auto& a : y.Adalar())
      if (U8(a->Ad) == AAd) return a.get();
    ADD_FAILURE() << "no island " << AAd;
    return nullptr;
  }

  // The visible panels of the page area, by their tab's name.
  std::string Gorunenler(const TSekmeYonetici& y) const {
    std::string r;
    for (const auto& s : y.Sekmeler())
      if (s->Kap && s->Kap->Visible()) r += (r.empty() ? "" : " ") + Ad(s.get());
    return r;
  }

  zemin::TPanel Sayfa{nullptr};  // the main window's page area
  TAyarlar Ayarlar;
  bool MotorYok = false;
  int Yapilan = 0;  // engines asked for
};

}  // namespace test
