#include "gunluk/gunluk.h"

#include <cstdio>
#include <typeinfo>

#include "gunluk/yazici.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {
// Set while the module is initialised: computed on the main thread before any other
// thread exists, and only read afterwards, so no lock is needed.
std::u16string* gYol = nullptr;

std::u16string YolHesapla() { return zemin::DosyaKlasoru(zemin::ProgramDosyasi()) + u"ormalin_gunluk.txt"; }
}  // namespace

std::u16string GunlukYolu() { return gYol ? *gYol : YolHesapla(); }

std::u16string ZamanDamgasi() {
  char buf[64];
  gunluk::TYazici y(buf, sizeof buf);
  y.Damga(zemin::YerelZaman(), zemin::ZamanAyiraci());
  return zemin::Utf8den(y.Metin());
}

void GunlukYaz(std::u16string_view AMetin) {
  try {
    std::string kayit = zemin::Utf8e(ZamanDamgasi() + u"  " + std::u16string(AMetin) + u"\r\n");
    zemin::GunlukEkle(GunlukYolu(), kayit, GunlukSiniri);
  } catch (...) {
    // Out of memory or worse: the entry is lost, the caller goes on.
  }
}

namespace {
// " @" + the address, " modul=" + module + "+" + offset where it lies in one.
std::u16string AdresKonumu(const void* AAdres) {
  if (!AAdres) return {};
  auto a = reinterpret_cast<uintptr_t>(AAdres);
  std::u16string s = u" @" + zemin::Hex(a, 16);
  zemin::TAdresBilgisi b = zemin::AdresSorgula(AAdres);
  if (b.Bolgede && b.TabanAdres != 0)
    s += u" modul=" + zemin::DosyaAdi(b.ModulYolu) + u"+" + zemin::Hex(a - b.TabanAdres);
  return s;
}
}  // namespace

std::u16string IstisnaKonumu(const zemin::Exception* AHata) {
  if (!AHata) return {};
  std::u16string s = AdresKonumu(AHata->RaiseAddress());
  if (auto* ole = dynamic_cast<const zemin::EOleSysError*>(AHata))
    s += u" hr=" + zemin::Hex(uint32_t(ole->ErrorCode()), 8);
  return s;
}

void GunlukIstisna(std::u16string_view AYer, const std::exception_ptr& AHata) {
  try {
    std::u16string bas = u"ISTISNA @" + std::u16string(AYer) + u": ";
    if (!AHata) {
      GunlukYaz(bas + u"?");
      return;
    }
    try {
      std::rethrow_exception(AHata);
    } catch (const zemin::Exception& e) {
      GunlukYaz(bas + e.ClassName() + u" - " + e.Message() + IstisnaKonumu(&e));
    } catch (const std::exception& e) {
      // Not of the program's base, but it carries a message all the same.
      GunlukYaz(bas + zemin::SuAnkiIstisnaSinifi() + u" - " + zemin::Utf8den(e.what()) +
                AdresKonumu(zemin::SuAnkiIstisnaAdresi(&e)));
    } catch (...) {
      GunlukYaz(bas + zemin::SuAnkiIstisnaSinifi() + AdresKonumu(zemin::SuAnkiIstisnaAdresi(nullptr)));
    }
  } catch (...) {
  }
}

void GunlukIstisna(std::u16string_view AYer) { GunlukIstisna(AYer, std::current_exception()); }

void GunlukBirimBaslat() {
  delete gYol;
  gYol = new std::u16string(YolHesapla());
  GunlukYaz(u"birim: u_ormalin_gunluk (ilk)");
  CokmeIziKur(*gYol);
}

void GunlukBirimBitir() {
  delete gYol;
  gYol = nullptr;
}
