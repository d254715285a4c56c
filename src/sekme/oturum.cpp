// The session file's reading and writing; its format is described in oturum.h.
#include "sekme/oturum.h"

#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

int32_t TamSayiYoksa(std::u16string_view s, int32_t AVarsayilan) {
  int32_t n;
  return zemin::OndalikCoz(s, n) ? n : AVarsayilan;
}

// Only spaces and control characters, or nothing: asked of every line, so without a copy.
bool Bos(std::u16string_view s) {
  for (char16_t c : s)
    if (c > 32) return false;
  return true;
}

// Sets a flag for as long as it lives, also when an exception passes.
class TBayrakTut {
 public:
  explicit TBayrakTut(bool& ABayrak) : FBayrak(ABayrak) { FBayrak = true; }
  ~TBayrakTut() { FBayrak = false; }
  TBayrakTut(const TBayrakTut&) = delete;
  TBayrakTut& operator=(const TBayrakTut&) = delete;

 private:
  bool& FBayrak;
};

}  // namespace

std::string TSekmeYonetici::OturumMetni() const {
  // Straight into UTF-8: the recovery file is this text too, every 15 s at most.
  std::string r("\xEF\xBB\xBF");
  r.reserve(64 + 32 * FAdalar.size() + 160 * FSekmeler.size());
  zemin::Utf8Ekle(r, OturumBasligi);
  r += "\r\n";
  auto sayi = [&](int64_t n) { r += std::to_string(n); };
  for (const auto& a : FAdalar) {
    r += "ada\t";
    sayi(a->Id);
    AlanEkle(r, a->Ad);
    r += '\t';
    sayi(a->RenkIdx);
    r += a->Acik ? "\t1" : "\t0";
    r += a->AyriCerez ? "\t1\r\n" : "\t0\r\n";  // after the five fields of earlier versions
  }
  for (const auto& s : FSekmeler) {
    r += "sekme\t";
    sayi(s->Ada ? s->Ada->Id : -1);
    AlanEkle(r, s->Adres);
    AlanEkle(r, s->Baslik);
    r += s->Sabit ? "\t1" : "\t0";
    r += s.get() == FAktif ? "\t1\r\n" : "\t0\r\n";
  }
  return r;
}

void TSekmeYonetici::OturumKaydet() {
  // Kiosk mode and session keeping switched off leave an existing file for a later run.
  if (FOturumYolu.empty() || FAyarlar->Kiosk || !FAyarlar->OturumHatirla) return;
  try {
    // Written aside and put in place in one step: a failed save keeps the previous session.
    TKayitYazici y;
    y.Satirlar(std::string_view(OturumMetni()).substr(3));
    y.Kaydet(FOturumYolu);
  } catch (...) {
    // Out of memory: the previous file stays, as after any failed save.
  }
}

bool TSekmeYonetici::OturumYukle(bool AAktifYukle) {
  if (FOturumYolu.empty() || FAyarlar->Kiosk || !FAyarlar->OturumHatirla || !zemin::DosyaVarMi(FOturumYolu))
    return false;
  TMetinListesi satirlar;
  SatirlariOku(FOturumYolu, satirlar);
  return OturumYukle(satirlar, AAktifYukle);
}

bool TSekmeYonetici::OturumYukle(const TMetinListesi& satirlar, bool AAktifYukle) {
  // An unreadable file reads as no lines: the manager stays as it was.
  if (satirlar.empty()) return false;

  TSekme* aday = nullptr;
  bool sonuc = false;
  {
    // Nothing fires while the records are read: no handler runs, so no tab can go
    // meanwhile, and the listeners rebuild their views once rather than per record.
    TBayrakTut sessiz(FListeSessiz);
    TMetinListesi f;
    FSekmeler.reserve(FSekmeler.size() + satirlar.size());  // a line at most per tab
    // Consecutive tabs are mostly of one island: the last one found is asked first.
    TAda* sonAda = nullptr;
    int32_t sonId = 0;
    for (const auto& satir : satirlar) {
      if (Bos(satir) || satir[0] == u'#') continue;
      AlanlaraBol(satir, f);
      if (f.size() >= 5 && f[0] == u"ada") {
        TAda* ada = YeniAda(f[2], TamSayiYoksa(f[3], 0));
        zemin::OndalikCoz(f[1], ada->Id);  // keeps the id YeniAda gave when the field is no number
        ada->Acik = f[4] == u"1";
        ada->AyriCerez = f.size() >= 6 && f[5] == u"1";  // absent in files of earlier versions
        if (ada->Id > FSonAdaId) FSonAdaId = ada->Id;  // islands made later never reuse it
      } else if (f.size() >= 6 && f[0] == u"sekme") {
        const int32_t id = TamSayiYoksa(f[1], -1);
        // Islands are only added meanwhile, behind the others: the first with an id stays the first.
        TAda* ada = sonAda && sonId == id ? sonAda : AdaBul(id);
        if (ada) {
          sonAda = ada;
          sonId = id;
        } else {
          ada = VarsayilanAda();
        }
        if (!f[2].empty() && !FAyarlar->AdresIzinli(f[2])) continue;
        TSekme* s = SekmeEkle(ada, true);
        // The fields are made again for the next line: theirs are taken, not copied.
        s->Adres = std::move(f[2]);
        s->Bekleyen = !s->Adres.empty();
        s->Baslik = std::move(f[3]);
        s->Sabit = f[4] == u"1";
        if (f[5] == u"1") aday = s;
        sonuc = true;
      }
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
