// The session file: the islands and tabs from one run to the next. After the
// header line (see kBaslik) come the island records, then the tab records in list
// order; shown here with "|" for a TAB:
//
//   ada|1|Genel|0|1                       id, name, colour index, open
//   sekme|1|https://...|a title|0|0       island id, address, title, pinned, active
//   sekme|1|||0|1
//
// Fields are TAB-separated (AlanlariBirlestir turns TAB, CR and LF inside a field
// into spaces). Lines that begin with "#" are skipped on reading; records of an
// unknown kind or with too few fields are ignored; numbers that do not parse take
// their defaults.

#include <optional>

#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/metin.h"
#include "zemin/sistem.h"

namespace {

constexpr char16_t kBaslik[] =
    u"# Ormalin oturum - ada<TAB>id<TAB>ad<TAB>renk<TAB>acik | sekme<TAB>adaId<TAB>adres<TAB>baslik<TAB>sabit"
    u"<TAB>aktif";

std::u16string Bayrak(bool b) { return b ? u"1" : u"0"; }

int32_t TamSayiYoksa(std::u16string_view s, int32_t AVarsayilan) {
  int32_t n;
  return zemin::OndalikCoz(s, n) ? n : AVarsayilan;
}

}  // namespace

void TSekmeYonetici::OturumKaydet() {
  // Kiosk mode and session keeping switched off leave an existing file for a later run.
  if (FOturumYolu.empty() || FAyarlar->Kiosk || !FAyarlar->OturumHatirla) return;
  TMetinListesi satirlar;
  satirlar.reserve(1 + FAdalar.size() + FSekmeler.size());
  satirlar.emplace_back(kBaslik);
  for (const auto& a : FAdalar)
    satirlar.push_back(
        AlanlariBirlestir({u"ada", zemin::Sayi(a->Id), a->Ad, zemin::Sayi(a->RenkIdx), Bayrak(a->Acik)}));
  for (const auto& s : FSekmeler)
    satirlar.push_back(AlanlariBirlestir({u"sekme", zemin::Sayi(s->Ada ? s->Ada->Id : -1), s->Adres,
                                          s->Baslik, Bayrak(s->Sabit), Bayrak(s.get() == FAktif)}));
  // Written aside and put in place in one step: a failed save keeps the previous session.
  SatirlariKaydet(FOturumYolu, satirlar);
}

bool TSekmeYonetici::OturumYukle(bool AAktifYukle) {
  if (FOturumYolu.empty() || FAyarlar->Kiosk || !FAyarlar->OturumHatirla || !zemin::DosyaVarMi(FOturumYolu))
    return false;
  TMetinListesi satirlar;
  SatirlariOku(FOturumYolu, satirlar);
  // An unreadable file reads as no lines: the manager stays as it was.
  if (satirlar.empty()) return false;

  TSekme* aday = nullptr;
  std::optional<TSekmeTutucu> adayTut;  // a handler may close tabs while others are made
  bool sonuc = false;
  TMetinListesi f;
  for (const auto& satir : satirlar) {
    if (zemin::Kirp(satir).empty() || satir[0] == u'#') continue;
    AlanlaraBol(satir, f);
    if (f.size() >= 5 && f[0] == u"ada") {
      TAda* ada = YeniAda(f[2], TamSayiYoksa(f[3], 0));
      zemin::OndalikCoz(f[1], ada->Id);  // keeps the id YeniAda gave when the field is no number
      ada->Acik = f[4] == u"1";
      if (ada->Id > FSonAdaId) FSonAdaId = ada->Id;  // islands made later never reuse it
    } else if (f.size() >= 6 && f[0] == u"sekme") {
      TAda* ada = AdaBul(TamSayiYoksa(f[1], -1));
      if (!ada) ada = VarsayilanAda();
      if (!f[2].empty() && !FAyarlar->AdresIzinli(f[2])) continue;
      TSekme* s = YeniSekme(ada, u"", false);
      if (!s) continue;
      s->Adres = f[2];
      s->Bekleyen = !f[2].empty();
      s->Baslik = f[3];
      s->Sabit = f[4] == u"1";
      if (f[5] == u"1") {
        adayTut.reset();
        adayTut.emplace(aday = s);
      }
      sonuc = true;
    }
  }

  TSekme* aktif = nullptr;
  if (AAktifYukle) aktif = aday ? aday : (FSekmeler.empty() ? nullptr : FSekmeler.front().get());
  if (aktif)
    AktifYap(aktif);
  else
    ListeDegisti();
  return sonuc;
}
