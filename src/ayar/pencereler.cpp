// The three dialogs, each built in code, shown modally and freed when it closes
// (the owner of the form is this function's unique_ptr, so an exception frees it too).
#include <algorithm>
#include <memory>
#include <utility>

#include "ayar/ayar.h"
#include "ciz/ciz.h"
#include "veri/ayarlar.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/tuval.h"
#include "zemin/arac/uygulama.h"

namespace {

using namespace zemin;

TFont Yazi(int ABoy = 9, TColor ARenk = clBlack, bool AKalin = false) {
  TFont f;
  f.Name = ArayuzYaziTipi();
  f.Size = ABoy;
  f.Color = ARenk;
  f.Bold = AKalin;
  return f;
}

// The returned unique_ptr is what frees the form; ASahip is only set as the form it belongs to and
// is centred on. The height given here may be provisional, as some callers set the client size
// again once their rows are laid out.
std::unique_ptr<TForm> Pencere(TForm* ASahip, const std::u16string& ABaslik, int AGenislik, int AYukseklik) {
  auto f = std::make_unique<TForm>(nullptr);
  f->SetBorderStyle(TFormBorderStyle::bsDialog);
  f->Position = TPosition::poOwnerFormCenter;
  f->SahipForm = ASahip;
  f->SetFont(Yazi());
  f->SetCaption(ABaslik);
  f->SetClientSize(AGenislik, AYukseklik);
  return f;
}

// AForm is passed as the owner and AEbeveyn as the parent, and the two can differ: the about box's
// heading labels belong to the form but sit on the panel, with positions counted from the panel's
// corner.
template <class T>
T* Yap(TForm& AForm, TWinControl* AEbeveyn, int X, int Y, int G, int Y2) {
  auto* c = new T(&AForm);
  c->SetFont(Yazi());
  c->SetParent(AEbeveyn);
  c->SetBounds(X, Y, G, Y2);
  return c;
}

TLabel* Etiket(TForm& AForm, TWinControl* AEbeveyn, const std::u16string& AMetin, int X, int Y, int G,
               int Y2) {
  auto* l = Yap<TLabel>(AForm, AEbeveyn, X, Y, G, Y2);
  l->SetCaption(AMetin);
  return l;
}

// ASonuc is what the callers compare with ShowModal's answer, so mrOk marks the accepting button
// and mrCancel the other.
TButton* Dugme(TForm& AForm, const std::u16string& AMetin, TModalResult ASonuc, int X, int Y) {
  auto* b = Yap<TButton>(AForm, &AForm, X, Y, 88, 28);
  b->SetCaption(AMetin);
  b->ModalResult = ASonuc;
  return b;
}

TEdit* Kutu(TForm& AForm, const std::u16string& AMetin, int X, int Y, int G) {
  auto* e = Yap<TEdit>(AForm, &AForm, X, Y, G, 24);
  e->SetText(AMetin);
  return e;
}

TCheckBox* Secim(TForm& AForm, const std::u16string& AMetin, bool ASecili, int Y) {
  auto* c = Yap<TCheckBox>(AForm, &AForm, 140, Y, 380, 20);
  c->SetCaption(AMetin);
  c->SetChecked(ASecili);
  return c;
}

// The focus goes to AKutu, its text selected, once the dialog has first become
// active, not from inside its activation: giving the focus there would activate
// it again.
void IlkEtkinlikteOdakla(TForm& AForm, TEdit* AKutu) {
  AForm.OnActivate = [AKutu, ilk = true]() mutable {
    // exchange hands back the old value and stores false, so only the first activation passes; the
    // lambda is mutable to keep that flag.
    if (!std::exchange(ilk, false)) return;
    zemin::Application().Queue([AKutu, canli = AKutu->Canlilik()] {
      // The queued call can run after the dialog has closed and its box is freed; the expired
      // token then stops it before AKutu is touched.
      if (canli.expired()) return;
      AKutu->SetFocus();
      AKutu->SelectAll();
    });
  };
}

}  // namespace

bool AyarlarDuzenle(TAyarlar& AAyarlar, TForm* ASahip) {
  auto f = Pencere(ASahip, u"Ormalin - Ayarlar", 540, 300);
  // The dialog works on a copy, so AAyarlar stays as it was until OK.
  TAyarFormu deger = AyarFormuDoldur(AAyarlar);
  int satir = 18;
  // satir is captured by reference and each call moves it on by 34, which puts the four rows at
  // 18, 52, 86 and 120. The edit box starts 2 higher than its label to line up the texts.
  auto metinSatiri = [&](const std::u16string& AEtiket, const std::u16string& ADeger) {
    Etiket(*f, f.get(), AEtiket, 16, satir, 120, 18);
    TEdit* e = Kutu(*f, ADeger, 140, satir - 2, 380);
    satir += 34;
    return e;
  };
  TEdit* ev = metinSatiri(u"Ev sayfasi", deger.Ev);
  TEdit* arama = metinSatiri(u"Arama (%s = sorgu)", deger.Arama);
  TEdit* yeni = metinSatiri(u"Yeni sekme adresi", deger.YeniSekmeAdresi);
  TEdit* izinli = metinSatiri(u"Izinli adresler", deger.Izinli);
  // Takes back the last row's step of 34 and goes down 22 instead, from 154 to 142, so the hint
  // sits close under the allow-list box.
  satir += 22 - 34;
  TLabel* ipucu = Etiket(*f, f.get(), u"(virgulle ayrilmis parcalar; bos = kisit yok; kiosk'ta BOS BIRAKMA)",
                         140, satir, 380, 18);
  ipucu->SetFont(Yazi(9, Renk(0x6B6B7B)));
  satir += 30;
  TCheckBox* oturum =
      Secim(*f, u"Sekmeleri ve adalari bir sonraki acilista hatirla", deger.OturumHatirla, satir);
  satir += 26;
  TCheckBox* kiosk =
      Secim(*f, u"Kiosk kipi (tam ekran, arac cubugu yok - yeniden acilista etkin)", deger.Kiosk, satir);
  satir += 36;
  Dugme(*f, u"Kaydet", mrOk, 340, satir)->Default = true;
  Dugme(*f, u"Vazgec", mrCancel, 436, satir)->Cancel = true;
  // satir is 234 here, so the height becomes 278 in place of the 300 asked for above.
  f->SetClientSize(540, satir + 44);

  if (f->ShowModal() != mrOk) return false;
  // The controls belong to the form, so they are read while f still holds it, after the modal loop
  // has ended.
  deger.Ev = ev->Text();
  deger.Arama = arama->Text();
  deger.YeniSekmeAdresi = yeni->Text();
  deger.Izinli = izinli->Text();
  deger.OturumHatirla = oturum->Checked();
  deger.Kiosk = kiosk->Checked();
  AyarFormuUygula(deger, AAyarlar);
  AAyarlar.Yaz();
  return true;
}

void HakkindaGoster(TForm* ASahip, const std::u16string& AMotorNotu) {
  auto f = Pencere(ASahip, u"Ormalin Hakkinda", 420, 230);
  auto* ust = Yap<TPanel>(*f, f.get(), 0, 0, 420, 70);
  ust->BevelOuter = TPanelBevel::bvNone;
  ust->SetCaption(u"");
  ust->SetColor(Renk(0xC8102E));
  Etiket(*f, ust, u"Ormalin", 20, 14, 300, 40)->SetFont(Yazi(20, clWhite, true));
  Etiket(*f, ust, u"Zelva Web Tarayicisi", 22, 48, 300, 16)->SetFont(Yazi(9, clWhite));
  TLabel* govde = Etiket(*f, f.get(), HakkindaMetni(AMotorNotu), 20, 86, 380, 120);
  govde->WordWrap = true;
  // The body's wrapped lines end above the button, however many the fonts make of
  // them: the button, and the box with it, go down when they would reach it.
  TCanvas& olcu = govde->Canvas();
  const int metinAlti = 86 + int(govde->Satirlar(olcu).size()) * olcu.TextHeight(u"A");
  // Nine lines of height 16 end at 86 + 144 = 230, so the button goes to 240 and the box grows to
  // 278. Six such lines end at 182, and the button keeps its usual 192, which fits the first
  // height of 230.
  const int dugmeUst = std::max(192, metinAlti + 10);
  if (dugmeUst > 192) {
    govde->SetBounds(20, 86, 380, metinAlti - 86);
    f->SetClientSize(420, dugmeUst + 38);
  }
  TButton* tamam = Dugme(*f, u"Tamam", mrOk, 316, dugmeUst);
  // The only button answers both Enter and Escape.
  tamam->Default = tamam->Cancel = true;
  f->ShowModal();
}

bool MetinSor(TForm* ASahip, const std::u16string& ABaslik, const std::u16string& ASoru,
              std::u16string& ADeger) {
  auto f = Pencere(ASahip, ABaslik, 380, 110);
  Etiket(*f, f.get(), ASoru, 16, 14, 350, 18);
  TEdit* kutu = Kutu(*f, ADeger, 16, 36, 348);
  Dugme(*f, u"Tamam", mrOk, 180, 72)->Default = true;
  Dugme(*f, u"Vazgec", mrCancel, 276, 72)->Cancel = true;
  // Set up before ShowModal, because the first activation comes while that call runs.
  IlkEtkinlikteOdakla(*f, kutu);
  if (f->ShowModal() != mrOk) return false;
  return MetinOnayla(kutu->Text(), ADeger);
}

// One path lays out all four kinds from top to bottom: satir is the running height, each optional
// control moves it on, and the client height is taken from where it ends.
TSayfaIletiYaniti SayfaIletisiSor(TForm* ASahip, TSayfaIletiTuru ATur, const std::u16string& AKoken,
                                  const std::u16string& AMetin, const std::u16string& AVarsayilan,
                                  bool AEngelSecenegi) {
  // The page's text in a wrapped label of its own height; a box, the check box
  // and the buttons follow below it.
  const bool soru = ATur == TSayfaIletiTuru::Soru;
  auto f = Pencere(ASahip, AKoken.empty() ? std::u16string(u"Sayfa") : AKoken, 440, 100);
  // The leave question shows the shell's fixed text; AMetin is not used for it.
  const std::u16string metin = ATur == TSayfaIletiTuru::Ayrilma ? std::u16string(SayfaAyrilmaMetni) : AMetin;
  TLabel* etiket = Etiket(*f, f.get(), metin, 16, 14, 408, 18);
  etiket->WordWrap = true;
  int satir = 14;
  {
    TKayitTuvali olcu;
    olcu.Font = etiket->Font();
    // The recording canvas's fixed measure, with room for a wider real font.
    const int n = std::max<int>(1, int(etiket->Satirlar(olcu).size())) * 5 / 4 + 1;
    // Three measured lines give n = 15 / 4 + 1 = 4, so 64 pixels at a text height of 16, and the
    // next control starts at 14 + 64 + 10 = 88. The limit of 20 lines keeps a long page text from
    // pushing the buttons ever further down.
    const int h = std::min(n, 20) * std::max(16, olcu.TextHeight(u"Ag"));
    etiket->SetBounds(16, 14, 408, h);
    satir += h + 10;
  }
  TEdit* kutu = nullptr;
  if (soru) {
    kutu = Kutu(*f, AVarsayilan, 16, satir, 408);
    satir += 34;
  }
  TCheckBox* engel = nullptr;
  if (AEngelSecenegi) {
    engel = Yap<TCheckBox>(*f, f.get(), 16, satir, 408, 20);
    engel->SetCaption(SayfaEngelMetni);
    satir += 28;
  }
  satir += 4;
  if (ATur == TSayfaIletiTuru::Uyari) {
    TButton* tamam = Dugme(*f, u"Tamam", mrOk, 336, satir);
    tamam->Default = tamam->Cancel = true;
  } else {
    const bool ayril = ATur == TSayfaIletiTuru::Ayrilma;
    Dugme(*f, ayril ? u"Ayril" : u"Tamam", mrOk, 240, satir)->Default = true;
    Dugme(*f, ayril ? u"Kal" : u"Vazgec", mrCancel, 336, satir)->Cancel = true;
  }
  f->SetClientSize(440, satir + 44);
  // The focus goes to the box, if any (else the default button has it).
  if (kutu) IlkEtkinlikteOdakla(*f, kutu);
  TSayfaIletiYaniti y;
  const TModalResult sonuc = f->ShowModal();
  y.Tamam = sonuc == mrOk;
  // The text is taken only on OK, so after a cancel Metin is empty and Tamam is what tells it from
  // an empty entry.
  if (kutu && y.Tamam) y.Metin = kutu->Text();
  // Read whatever the answer was: a ticked box counts after a cancel too.
  y.Engelle = engel && engel->Checked();
  return y;
}

// On cancel both strings stay as the caller passed them. AKullanici is shown as a proposal, while
// AParola's incoming value is not put into its box.
bool GirisSor(TForm* ASahip, const std::u16string& AKoken, const std::u16string& AAlan,
              std::u16string& AKullanici, std::u16string& AParola) {
  auto f = Pencere(ASahip, u"Oturum ac", 400, 200);
  // The realm is the site's own text: shown as what the site says, not as ours.
  TLabel* ust = Etiket(*f, f.get(), AKoken + u" bir kullanici adi ve parola istiyor.", 16, 14, 368, 36);
  ust->WordWrap = true;
  // At most 200 characters of the realm are shown, since its length is up to the site.
  std::u16string alan = AAlan.substr(0, 200);
  Etiket(*f, f.get(), alan.empty() ? u"" : u"Sitenin dedigi: " + alan, 16, 52, 368, 18)
      ->SetFont(Yazi(9, Renk(0x6B6B7B)));
  Etiket(*f, f.get(), u"Kullanici adi", 16, 82, 100, 18);
  TEdit* kullanici = Kutu(*f, AKullanici, 120, 78, 264);
  Etiket(*f, f.get(), u"Parola", 16, 116, 100, 18);
  // Built by hand because Yap sets the parent itself, and here Gizli is set before the box gets
  // one.
  auto* parola = new TEdit(f.get());
  parola->Gizli = true;
  parola->SetFont(Yazi());
  parola->SetParent(f.get());
  parola->SetBounds(120, 112, 264, 24);
  Dugme(*f, u"Oturum ac", mrOk, 200, 154)->Default = true;
  Dugme(*f, u"Vazgec", mrCancel, 296, 154)->Cancel = true;
  // With a user name already proposed, the typing can start at the password.
  IlkEtkinlikteOdakla(*f, kullanici->Text().empty() ? kullanici : parola);
  if (f->ShowModal() != mrOk) return false;
  AKullanici = kullanici->Text();
  AParola = parola->Text();
  // The box is emptied once its text has been handed over, before the form is destroyed.
  parola->SetText(u"");
  return true;
}
