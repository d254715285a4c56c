/*
 * Registers itself as the engine's face and answers its requests with the shell's own dialogs,
 * lists and menus, translating the engine's structures on the way in and the user's answer on the
 * way out. For a page menu it finds the tab from the page's parent panel, takes a snapshot of the
 * tab's state and gives SayfaMenusuKur lambdas that act on the shell. Kabuk and MenuAc have to be
 * set before a page menu can appear. Finished downloads collect in a short list, from which the
 * main menu's submenu is rebuilt.
 */
#include "ana/uzak_yuzu.h"

#include "ana/acilir_liste.h"

#include <algorithm>
#include <memory>

#include "ana/bul_cubugu.h"
#include "ana/kabuk.h"
#include "ana/sayfa_menusu.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/arac/dosya_penceresi.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "ayar/ayar.h"
#include "zemin/arac/kontrol.h"

TUzakYuzu::TUzakYuzu(zemin::TForm* ASahip) : FSahip(ASahip) { UzakYuzAta(this); }

// Unregisters only while this object is still the registered face, so that destroying it does not
// remove one registered later.
TUzakYuzu::~TUzakYuzu() {
  if (UzakYuz() == this) UzakYuzAta(nullptr);
}

TUzakIletiYaniti TUzakYuzu::IletiGoster(const TUzakIleti& AIleti) {
  // Indexed by the numeric value of AIleti.Tur, so the order here has to follow that enum's order.
  static constexpr TSayfaIletiTuru turler[] = {TSayfaIletiTuru::Uyari, TSayfaIletiTuru::Onay,
                                               TSayfaIletiTuru::Soru, TSayfaIletiTuru::Ayrilma};
  const TSayfaIletiYaniti y = SayfaIletisiSor(FSahip, turler[int(AIleti.Tur)], AIleti.Koken, AIleti.Metin,
                                              AIleti.Varsayilan, AIleti.EngelSecenegi);
  return {y.Tamam, y.Metin, y.Engelle};
}

void TUzakYuzu::BulCubuguAc(IUzakBul& ABul, zemin::TWinControl* AKap) {
  if (!AKap) return;
  // A bar already among the panel's children is used again, so repeated calls do not stack up
  // bars.
  TBulCubugu* bar = nullptr;
  for (zemin::TControl* c : AKap->Controls())
    if (auto* b = dynamic_cast<TBulCubugu*>(c)) bar = b;
  if (!bar) {
    bar = new TBulCubugu(AKap, ABul);
    bar->SetParent(AKap);
  }
  bar->Ac();
}

// Rows are converted one for one and in order, group headings and disabled rows included, so that
// ASecim.Secili still points at the same row. The control's rectangle goes from page to screen
// coordinates.
int TUzakYuzu::SecimGoster(const TUzakSecim& ASecim, zemin::TWinControl* ASayfa) {
  if (!ASayfa) return -1;
  const zemin::TPoint p = ASayfa->ClientToScreen({ASecim.X, ASecim.Y});
  std::vector<TAcilirSatir> satirlar;
  satirlar.reserve(ASecim.Satirlar.size());
  for (const TUzakSecim::TSatir& s : ASecim.Satirlar)
    satirlar.push_back({s.Metin, s.Tur == TUzakSecim::TTur::Grup     ? TAcilirSatir::TTur::Grup
                                 : s.Tur == TUzakSecim::TTur::Kapali ? TAcilirSatir::TTur::Kapali
                                                                     : TAcilirSatir::TTur::Secenek});
  return AcilirListeSec(FSahip, {p.X, p.Y, p.X + ASecim.Genislik, p.Y + ASecim.Yukseklik}, std::move(satirlar),
                        ASecim.Secili);
}

void TUzakYuzu::MenuGoster(const TUzakMenu& AMenu, zemin::TWinControl* ASayfa) {
  if (!Kabuk || !MenuAc || !ASayfa || !Kabuk->Yonetici()) return;
  TSekmeYonetici& y = *Kabuk->Yonetici();
  // The tab whose panel holds the page.
  TSekme* sekme = nullptr;
  for (const auto& s : y.Sekmeler())
    if (s->Kap && s->Kap == ASayfa->Parent()) sekme = s.get();
  if (!sekme) return;
  TSayfaBaglami b;
  b.Bag = AMenu.Bag;
  b.Resim = AMenu.Resim;
  b.Secim = AMenu.Secim;
  b.Duzenlenebilir = AMenu.Duzenlenebilir;
  // A position in this list is what comes back as AAda when an entry is chosen. If no island
  // matches, KendiAdasi stays -1 and the menu leaves none out.
  for (int i = 0; i < int(y.Adalar().size()); ++i) {
    b.Adalar.push_back(y.Adalar()[size_t(i)]->Ad);
    if (y.Adalar()[size_t(i)].get() == sekme->Ada) b.KendiAdasi = i;
  }
  if (sekme->Motor) {
    b.GeriVar = sekme->Motor->GeriGidebilir();
    b.IleriVar = sekme->Motor->IleriGidebilir();
  }
  TKabuk* k = Kabuk;
  TMotorRef motor = sekme->Motor;
  TAda* kendi = sekme->Ada;
  TSayfaEylemleri e;
  // A new tab behind the current one, as a browser opens a link asked for so;
  // the policy decides first.
  e.YeniSekmede = [k, kendi](const std::u16string& AAdres, int AAda) {
    TSekmeYonetici& y = *k->Yonetici();
    if (!k->Ayarlar()->AdresIzinli(AAdres)) {
      k->DurumYaz(u"Politika: bu adrese izin yok - " + AAdres);
      return;
    }
    // Both an AAda of -1 and an index out of range fall back to the tab's own island.
    TAda* ada = AAda >= 0 && AAda < int(y.Adalar().size()) ? y.Adalar()[size_t(AAda)].get() : kendi;
    // The pointer is only compared, not followed, until it is found in the current list: kendi was
    // captured when the menu was built, and its island may be gone by the time an entry is chosen.
    // In that case the tab is opened with a null island.
    for (const auto& a : y.Adalar())
      if (a.get() == ada) {
        y.YeniSekme(ada, AAdres, false);
        return;
      }
    y.YeniSekme(nullptr, AAdres, false);
  };
  e.Kopyala = [k](const std::u16string& AMetin, const std::u16string& ADurum) {
    if (AMetin.empty()) return;
    // The status line is written only once the clipboard has taken the text; cut and plain copy
    // pass an empty status and stay silent.
    if (zemin::PanoMetniAta(AMetin) && !ADurum.empty()) k->DurumYaz(ADurum);
  };
  e.Ara = [k](const std::u16string& AMetin) {
    std::u16string adres = k->Ayarlar()->Arama;
    // A search setting without "%s" has no place for the query, so nothing is opened. The policy
    // is asked about the finished address, with the encoded query in it, not about the template.
    const size_t yer = adres.find(u"%s");
    if (adres.empty() || yer == std::u16string::npos) return;
    adres.replace(yer, 2, SorguKodla(AMetin));
    if (!k->Ayarlar()->AdresIzinli(adres)) {
      k->DurumYaz(u"Politika: bu adrese izin yok - " + adres);
      return;
    }
    k->Yonetici()->YeniSekme(nullptr, adres, true);
  };
  e.Duzenle = [d = AMenu.Duzenle](TUzakDuzen AKomut) {
    // The clipboard is read when the entry is chosen, and only for a paste; the other commands
    // carry an empty text.
    if (d) d(AKomut, AKomut == TUzakDuzen::Yapistir ? zemin::PanoMetni() : std::u16string());
  };
  e.Geri = [motor] { motor->Geri(); };
  e.Ileri = [motor] { motor->Ileri(); };
  e.Yenile = [motor] { motor->Yenile(); };
  e.Yazdir = [motor] { motor->Yazdir(); };
  // The tree is a member, so it and its handlers are still there after this call returns; the next
  // page menu clears and refills it.
  SayfaMenusuKur(FSayfaMenu, b, e);
  const zemin::TPoint p = ASayfa->ClientToScreen({AMenu.X, AMenu.Y});
  MenuAc(FSayfaMenu, p.X, p.Y);
}

std::u16string PdfAdi(const std::u16string& ABaslik) {
  std::u16string ad;
  for (char16_t c : ABaslik) ad += c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos ? u' ' : c;
  // Each ".." becomes one blank and the search starts again, so "a...b" ends as "a .b". Every pass
  // shortens the text by one character, so the loop ends.
  for (size_t i; (i = ad.find(u"..")) != std::u16string::npos;) ad.replace(i, 2, u" ");
  // Cut before trimming, so that a blank or dot left at the end by the cut goes too.
  if (ad.size() > 100) ad.resize(100);
  const size_t bas = ad.find_first_not_of(u" ."), son = ad.find_last_not_of(u" .");
  // A title of nothing but blanks and dots finds no first character; substr would throw on that
  // position.
  ad = bas == std::u16string::npos ? std::u16string() : ad.substr(bas, son - bas + 1);
  return (ad.empty() ? std::u16string(u"sayfa") : ad) + u".pdf";
}

std::vector<zemin::TDosyaSuzgeci> KabulSuzgecleri(const std::u16string& AKabul) {
  static const struct {
    const char16_t* Tur;
    const char16_t* Desen;
  } turler[] = {
      {u"image/*", u"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp;*.svg"},
      {u"audio/*", u"*.mp3;*.wav;*.ogg;*.flac;*.m4a"},
      {u"video/*", u"*.mp4;*.webm;*.ogv;*.mkv;*.avi"},
      {u"text/*", u"*.txt;*.csv;*.htm;*.html"},
      {u"image/png", u"*.png"},
      {u"image/jpeg", u"*.jpg;*.jpeg"},
      {u"application/pdf", u"*.pdf"},
      {u"text/plain", u"*.txt"},
  };
  std::u16string desen;
  // For ".png,.jpg" bas runs 0, 5, 10: the last piece ends at the length 9, and stepping past it
  // ends the loop. Empty pieces yield no pattern.
  for (size_t bas = 0; bas <= AKabul.size();) {
    size_t son = AKabul.find(u',', bas);
    if (son == std::u16string::npos) son = AKabul.size();
    const std::u16string p = zemin::Kirp(std::u16string_view(AKabul).substr(bas, son - bas));
    bas = son + 1;
    std::u16string d;
    // An extension goes into the dialog's pattern as it stands, ".png" as "*.png", so one holding
    // a wildcard, a separator or a quote is left out.
    if (p.size() > 1 && p[0] == u'.' && p.find_first_of(u"*?;\"/\\<>|") == std::u16string::npos) {
      d = u"*" + p;
    } else {
      // Other pieces must equal a table entry as a whole, without ASCII case; an unknown type adds
      // nothing.
      for (const auto& t : turler)
        if (zemin::AsciiEsit(p, t.Tur)) d = t.Desen;
    }
    if (!d.empty() && desen.find(d) == std::u16string::npos) desen += (desen.empty() ? u"" : u";") + d;
  }
  std::vector<zemin::TDosyaSuzgeci> r;
  if (!desen.empty()) r.push_back({u"Kabul edilen dosyalar (" + desen + u")", desen});
  r.push_back({u"Tum dosyalar (*.*)", u"*.*"});
  return r;
}

// An empty path is the answer when the save dialog gives none.
std::u16string TUzakYuzu::PdfYeriSor(const std::u16string& ABaslik) {
  std::u16string yol;
  if (!zemin::KaydetmeYeriSor(FSahip, u"PDF olarak kaydet", zemin::BilinenKlasor(zemin::TBilinenKlasor::Belgeler),
                              PdfAdi(ABaslik), {{u"PDF belgesi (*.pdf)", u"*.pdf"}}, u"pdf", yol))
    return u"";
  return yol;
}

void TUzakYuzu::DosyaGoster(const std::u16string& AYol) { zemin::DosyaAc(AYol); }

std::vector<std::u16string> TUzakYuzu::YuklenecekleriSor(bool ACoklu, const std::u16string& AKabul) {
  return zemin::AcilacakDosyalariSor(FSahip, ACoklu ? u"Yuklenecek dosyalari sec" : u"Yuklenecek dosyayi sec",
                                     KabulSuzgecleri(AKabul), ACoklu);
}

void TUzakYuzu::IndirmeBitti(const std::u16string& AYol) {
  // Removing the path first moves a file downloaded again to the front instead of listing it
  // twice.
  std::erase(FIndirilenler, AYol);
  FIndirilenler.insert(FIndirilenler.begin(), AYol);
  if (FIndirilenler.size() > 10) FIndirilenler.resize(10);
}

void TUzakYuzu::MenuyeEkle(TMenuOgesi& AAnaMenu) {
  auto oge = std::make_unique<TMenuOgesi>();
  oge->Baslik = u"Indirilenler";
  // The plain pointer is taken before the item moves into the menu. Moving the unique_ptr leaves
  // the item's address alone, but the menu has to keep the item for as long as this object
  // rebuilds it.
  FIndirilenlerAlt = oge.get();
  auto& o = AAnaMenu.Ogeler;
  // The print entry is found by its exact caption; without a match the submenu goes to the end.
  auto yer = std::find_if(o.begin(), o.end(), [](const auto& m) { return m->Baslik == u"Yazdir..."; });
  o.insert(yer == o.end() ? o.end() : yer + 1, std::move(oge));
  auto eski = AAnaMenu.OnPopup;
  // The menu's earlier handler is kept and runs first. The lambda holds this, so the object has to
  // be alive whenever the menu pops up.
  AAnaMenu.OnPopup = [this, eski] {
    if (eski) eski();
    IndirilenlerKur();
  };
  IndirilenlerKur();
}

void TUzakYuzu::IndirilenlerKur() {
  if (!FIndirilenlerAlt) return;
  FIndirilenlerAlt->Ogeler.clear();
  for (const std::u16string& yol : FIndirilenler) {
    TMenuOgesi* dosya = MenuOgesiEkle(*FIndirilenlerAlt, zemin::DosyaAdi(yol), nullptr);
    MenuOgesiEkle(*dosya, u"Ac", [yol] { zemin::DosyaAc(yol); });
    MenuOgesiEkle(*dosya, u"Klasorde goster", [yol] { zemin::KlasordeGoster(yol); });
  }
  // A disabled placeholder keeps the submenu from being empty.
  if (FIndirilenler.empty()) MenuOgesiEkle(*FIndirilenlerAlt, u"(henuz yok)", nullptr)->Etkin = false;
}

bool TUzakYuzu::GirisSor(const std::u16string& AKoken, const std::u16string& AAlan, std::u16string& AKullanici,
                         std::u16string& AParola) {
  // The leading :: reaches the free dialog function, which the member of the same name hides here.
  return ::GirisSor(FSahip, AKoken, AAlan, AKullanici, AParola);
}
