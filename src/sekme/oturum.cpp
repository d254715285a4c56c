// The session file's reading and writing; its format is described in oturum.h.
#include "sekme/oturum.h"

#include <string_view>
#include <type_traits>

#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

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
  // Read as bytes and cut into views of them: each tab's texts are decoded once,
  // straight into the tab, and no line is decoded whole first.
  std::string ham;
  std::vector<std::string_view> satirlar;
  SatirBaytlariniOku(FOturumYolu, ham, satirlar);
  return OturumYukle(satirlar, AAktifYukle);
}

bool TSekmeYonetici::OturumYukle(const TMetinListesi& ASatirlar, bool AAktifYukle) {
  return OturumKur(ASatirlar, AAktifYukle);
}

bool TSekmeYonetici::OturumYukle(const std::vector<std::string_view>& ABaytSatirlari, bool AAktifYukle) {
  return OturumKur(ABaytSatirlari, AAktifYukle);
}

namespace {

// A field as the text it stands for: decoded from UTF-8 (invalid bytes as U+FFFD,
// as a whole line decodes: no sequence spans a TAB) or copied.
std::u16string Metin(std::string_view s) { return zemin::Utf8den(s); }
std::u16string Metin(std::u16string_view s) { return std::u16string(s); }

// An ASCII word: a byte or a character that differs from it makes the field differ.
template <class TKarakter>
bool Esit(std::basic_string_view<TKarakter> s, std::string_view AKelime) {
  if (s.size() != AKelime.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != static_cast<TKarakter>(AKelime[i])) return false;
  return true;
}

bool SayiCoz(std::u16string_view s, int32_t& n) { return zemin::OndalikCoz(s, n); }
bool SayiCoz(std::string_view s, int32_t& n) { return zemin::OndalikCoz(zemin::Utf8den(s), n); }
template <class TKarakter>
int32_t TamSayiYoksa(std::basic_string_view<TKarakter> s, int32_t AVarsayilan) {
  int32_t n;
  return SayiCoz(s, n) ? n : AVarsayilan;
}

// Only spaces and control characters, or nothing. In UTF-8 every byte of a longer
// sequence, and every invalid one (read as U+FFFD), is above them too.
template <class TKarakter>
bool Bos(std::basic_string_view<TKarakter> s) {
  for (TKarakter c : s)
    if (static_cast<std::make_unsigned_t<TKarakter>>(c) > 32) return false;
  return true;
}

// The first fields of a line, cut at TAB as AlanlaraBol cuts it, as views; Sayi is
// how many fields the line has, counted up to the size of the table.
template <class TKarakter>
struct TAlanlar {
  static constexpr size_t Sinir = 6;
  std::basic_string_view<TKarakter> Alan[Sinir];
  size_t Sayi = 0;

  explicit TAlanlar(std::basic_string_view<TKarakter> ASatir) {
    if (ASatir.empty()) return;
    for (;;) {
      const size_t tab = ASatir.find(TKarakter('\t'));
      Alan[Sayi++] = ASatir.substr(0, tab);
      if (tab == ASatir.npos || Sayi == Sinir) break;
      ASatir.remove_prefix(tab + 1);
    }
  }
  std::basic_string_view<TKarakter> operator[](size_t i) const { return Alan[i]; }
};

}  // namespace

template <class TSatir>
bool TSekmeYonetici::OturumKur(const std::vector<TSatir>& satirlar, bool AAktifYukle) {
  using TGorunum = std::basic_string_view<typename TSatir::value_type>;
  using TKarakter = typename TGorunum::value_type;
  // An unreadable file reads as no lines: the manager stays as it was.
  if (satirlar.empty()) return false;

  TSekme* aday = nullptr;
  bool sonuc = false;
  {
    // Nothing fires while the records are read: no handler runs, so no tab can go
    // meanwhile, and the listeners rebuild their views once rather than per record.
    TBayrakTut sessiz(FListeSessiz);
    FSekmeler.reserve(FSekmeler.size() + satirlar.size());  // a line at most per tab
    // Consecutive tabs are mostly of one island: the last one found is asked first.
    TAda* sonAda = nullptr;
    int32_t sonId = 0;
    for (const auto& s : satirlar) {
      const TGorunum satir(s);
      if (Bos(satir) || satir[0] == TKarakter('#')) continue;
      const TAlanlar<TKarakter> f(satir);
      if (f.Sayi >= 5 && Esit(f[0], "ada")) {
        TAda* ada = YeniAda(Metin(f[2]), TamSayiYoksa(f[3], 0));
        SayiCoz(f[1], ada->Id);  // keeps the id YeniAda gave when the field is no number
        ada->Acik = Esit(f[4], "1");
        ada->AyriCerez = f.Sayi >= 6 && Esit(f[5], "1");  // absent in files of earlier versions
        if (ada->Id > FSonAdaId) FSonAdaId = ada->Id;  // islands made later never reuse it
      } else if (f.Sayi >= 6 && Esit(f[0], "sekme")) {
        const int32_t id = TamSayiYoksa(f[1], -1);
        // Islands are only added meanwhile, behind the others: the first with an id stays the first.
        TAda* ada = sonAda && sonId == id ? sonAda : AdaBul(id);
        if (ada) {
          sonAda = ada;
          sonId = id;
        } else {
          ada = VarsayilanAda();
        }
        std::u16string adres = Metin(f[2]);
        if (!adres.empty() && !FAyarlar->AdresIzinli(adres)) continue;
        TSekme* t = SekmeEkle(ada, true, std::move(adres), Metin(f[3]));
        t->Bekleyen = !t->Adres.empty();
        t->Sabit = Esit(f[4], "1");
        if (Esit(f[5], "1")) aday = t;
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
