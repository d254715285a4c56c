// A container's persistent cookies beyond the run. The browser keeps a protocol
// browser context in its memory only, so the shell keeps the context's cookies that
// a profile would keep (not session cookies, not expired ones) in a file of the data
// folder, and gives them back to the store's next context before its first page.
//
// They are read after loads (at most once a second), when a page of the store
// closes and before its context goes: never at the program's end, which does not
// wait for the browser, and never on a timer of their own while nothing loads. The
// file is written only when the set changed, in one atomic step, and its bytes are
// protected for this user (zemin/isletim/koruma.h): cookie values are secrets. A
// file that does not unprotect or read is passed over with a log line.
#include <algorithm>
#include <chrono>
#include <tuple>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor_uzak/uzak_tarayici.h"
#include "veri/veri.h"
#include "zemin/isletim/koruma.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

using zemin::Utf8den;

namespace {

constexpr char16_t CerezBasligi[] = u"# Ormalin ayri cerezler 1";
constexpr uint32_t CerezAraligiMs = 1000;  // reads after loads, at most one a second

double SimdiSaniye() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The fields of a cookie that the browser takes back (the protocol's CookieParam),
// of one the profile would keep; null for a session cookie, an expired one or one
// that is not a cookie.
TJson Saklanacak(const TJson& c, double ASimdi) {
  // The browser's cookies say whether they are session cookies; the file's are not.
  if (!c.is_object() || c.value("session", false)) return nullptr;
  const auto ad = c.find("name"), deger = c.find("value"), alan = c.find("domain"), bitis = c.find("expires");
  if (ad == c.end() || !ad->is_string() || deger == c.end() || !deger->is_string() || alan == c.end() ||
      !alan->is_string() || bitis == c.end() || !bitis->is_number() || bitis->get<double>() <= ASimdi)
    return nullptr;
  TJson p = TJson::object();
  for (const char* k : {"name", "value", "domain", "path", "secure", "httpOnly", "sameSite", "expires",
                        "priority", "sourceScheme", "sourcePort", "partitionKey"})
    if (auto it = c.find(k); it != c.end() && !it->is_null()) p[k] = *it;
  return p;
}

// The kept cookies in one order, as text: two readings of the same set give the same.
std::string Kume(const TJson& ACerezler, double ASimdi) {
  std::vector<TJson> r;
  if (ACerezler.is_array())
    for (const TJson& c : ACerezler)
      if (TJson p = Saklanacak(c, ASimdi); !p.is_null()) r.push_back(std::move(p));
  auto anahtar = [](const TJson& c) {
    return std::make_tuple(c.value("domain", std::string()), c.value("path", std::string()),
                           c.value("name", std::string()),
                           c.contains("partitionKey") ? c["partitionKey"].dump() : "");
  };
  std::sort(r.begin(), r.end(), [&](const TJson& a, const TJson& b) { return anahtar(a) < anahtar(b); });
  return r.empty() ? std::string() : TJson(r).dump();
}

// The file's cookies, or an error text.
std::string DosyaOku(const std::u16string& AYol, TJson& ACerezler) {
  TMetinListesi satirlar;
  SatirlariOku(AYol, satirlar);
  if (satirlar.size() < 2 || satirlar[0] != CerezBasligi) return "baslik yok";
  std::string korunan, acik;
  if (!Base64Coz(zemin::Utf8e(satirlar[1]), korunan)) return "bozuk";
  if (!zemin::VeriKorumasiniAc(korunan, acik)) return "korumasi acilamadi";
  ACerezler = TJson::parse(acik, nullptr, false);
  if (!ACerezler.is_array()) return "okunamadi";
  return std::string();
}

}  // namespace

std::u16string TUzakTarayici::CerezDosyasi(const std::u16string& AKab) {
  // A store's name becomes part of a file name only when it is letters and digits.
  if (AKab.empty() || AKab.size() > 40 || !std::all_of(AKab.begin(), AKab.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
      }))
    return std::u16string();
  const std::u16string klasor = VeriKlasoru();
  return klasor.empty() ? std::u16string() : klasor + u"ayri_cerez_" + AKab + u".txt";
}

void TUzakTarayici::BaglamUnut(const std::u16string& AKab) {
  TCerezKaydi& k = FCerezler[AKab];
  ++k.Nesil;  // a reading on its way writes nothing now
  k.Son.clear();
  k.Yolda = k.Tekrar = k.Bekliyor = false;
  if (const std::u16string d = CerezDosyasi(AKab); !d.empty() && zemin::DosyaVarMi(d)) {
    zemin::DosyaSil(d);
    GunlukYaz(u"uzak: ayri cerezler silindi: " + AKab);
  }
  auto it = FBaglamlar.find(AKab);
  if (it == FBaglamlar.end()) return;
  const std::string id = it->second.Id;
  FBaglamlar.erase(it);
  if (id.empty()) return;
  Komut("Target.disposeBrowserContext", {{"browserContextId", id}}, "", 0);
  GunlukYaz(u"uzak: ayri cerez alani kapatildi: " + AKab);
}

void TUzakTarayici::CerezOku(const std::u16string& AKab, bool AHemen) {
  if (AKab.empty() || KioskMu() || BaglamId(AKab).empty()) return;
  if (!AHemen && FCerezZamanlayici && FCerezZamanlayici->Enabled()) {
    FCerezler[AKab].Bekliyor = true;  // read when the second is up
    return;
  }
  FCerezler[AKab].Bekliyor = false;
  if (!AHemen) Zamanla(FCerezZamanlayici, CerezAraligiMs, &TUzakTarayici::CerezTik, true);
  CerezIste(AKab, BaglamId(AKab));
}

void TUzakTarayici::CerezTik() {
  // Runs only while loads come: off again after a second without one.
  std::vector<std::u16string> okunacak;
  for (auto& [kab, k] : FCerezler)
    if (std::exchange(k.Bekliyor, false)) okunacak.push_back(kab);
  if (okunacak.empty()) Zamanla(FCerezZamanlayici, CerezAraligiMs, &TUzakTarayici::CerezTik, false);
  for (const std::u16string& kab : okunacak)
    if (const std::string id = BaglamId(kab); !id.empty()) CerezIste(kab, id);
}

void TUzakTarayici::CerezIste(const std::u16string& AKab, const std::string& AId,
                              std::function<void()> ASonra) {
  TCerezKaydi& k = FCerezler[AKab];
  // One reading at a time; one asked for meanwhile follows it. A context on its
  // way out has a reading of its own, which it waits for.
  if (!ASonra) {
    if (k.Yolda) {
      k.Tekrar = true;
      return;
    }
    k.Yolda = true;
  }
  const uint64_t nesil = k.Nesil;
  const bool sayilan = !ASonra;
  std::weak_ptr<bool> canli = FCanli;
  Komut("Storage.getCookies", {{"browserContextId", AId}}, "", 0,
        [this, canli, AKab, nesil, sayilan, ASonra](const TJson& r, const std::string& hata) {
          auto c = canli.lock();
          if (!c || !*c) return;
          TCerezKaydi& k = FCerezler[AKab];
          if (k.Nesil != nesil) {
            if (ASonra) ASonra();
            return;
          }
          if (sayilan) k.Yolda = false;
          if (hata.empty() && r.contains("cookies") && r["cookies"].is_array()) CerezYaz(AKab, r["cookies"]);
          if (ASonra) ASonra();
          if (sayilan && std::exchange(k.Tekrar, false))
            if (const std::string id = BaglamId(AKab); !id.empty()) CerezIste(AKab, id);
        });
}

void TUzakTarayici::CerezYaz(const std::u16string& AKab, const TJson& ACerezler) {
  if (KioskMu()) return;  // a kiosk keeps nothing of a visitor's
  TCerezKaydi& k = FCerezler[AKab];
  const std::string kume = Kume(ACerezler, SimdiSaniye());
  if (kume == k.Son) return;
  const std::u16string yol = CerezDosyasi(AKab);
  if (yol.empty()) return;
  if (kume.empty()) {
    if (zemin::DosyaSil(yol) || !zemin::DosyaVarMi(yol)) k.Son = kume;
    return;
  }
  std::string korunan;
  if (!zemin::VeriKoru(kume, korunan)) {
    // No protection here: nothing is kept, rather than cookies in the clear.
    if (k.Son != "!") GunlukYaz(u"uzak: ayri cerezler saklanmadi (koruma yok): " + AKab);
    k.Son = "!";
    return;
  }
  TKayitYazici y(korunan.size() * 4 / 3 + 64);
  y.Satir(CerezBasligi);
  y.Satir(Utf8den(Base64Yaz(korunan)));
  if (y.Kaydet(yol))
    k.Son = kume;
  else
    GunlukYaz(u"uzak: ayri cerezler yazilamadi: " + yol);
}

void TUzakTarayici::CerezKoy(const std::u16string& AKab, const std::string& AId,
                             std::function<void()> ABitti) {
  TCerezKaydi& k = FCerezler[AKab];
  k.Son.clear();
  const std::u16string yol = CerezDosyasi(AKab);
  if (KioskMu() || yol.empty() || !zemin::DosyaVarMi(yol)) {
    ABitti();
    return;
  }
  TJson cerezler;
  if (const std::string hata = DosyaOku(yol, cerezler); !hata.empty()) {
    GunlukYaz(u"uzak: ayri cerez dosyasi yok sayildi: " + yol + u" (" + Utf8den(hata) + u")");
    k.Son = "?";  // the next reading writes the file anew, or removes it
    ABitti();
    return;
  }
  k.Son = Kume(cerezler, SimdiSaniye());
  if (k.Son.empty()) {
    k.Son = "?";  // all expired: the next reading removes the file
    ABitti();
    return;
  }
  std::weak_ptr<bool> canli = FCanli;
  Komut("Storage.setCookies", {{"cookies", TJson::parse(k.Son)}, {"browserContextId", AId}}, "", 0,
        [canli, AKab, ABitti](const TJson&, const std::string& hata) {
          auto c = canli.lock();
          if (!c || !*c) return;
          if (!hata.empty())
            GunlukYaz(u"uzak: ayri cerezler geri konamadi: " + AKab + u" (" + Utf8den(hata) + u")");
          ABitti();
        });
}
