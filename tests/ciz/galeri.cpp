// A window that shows every drawing of the ciz and kenar modules at once, for
// people to look at under Wine (not shipped): the sixteen glyphs at three sizes,
// the buttons in the three toolbar themes with and without the mouse over them,
// loading bars, and one sidebar in normal and compact width over three islands.
// It closes itself after the number of seconds given as its argument (default 30).
#include <memory>
#include <string>

#include "ciz/dugme.h"
#include "kenar/kenar.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/giris.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

namespace {

using zemin::Renk;

constexpr char16_t Baslik[] = u"Ormalin cizim galerisi";

const char16_t* const GlifAdlari[16] = {u"Geri",   u"Ileri", u"Yenile", u"Dur",   u"Ev",    u"Menu",
                                        u"Yildiz", u"Dolu",  u"Yeni",   u"Kapat", u"Kenar", u"Asagi",
                                        u"Sag",    u"Ara",   u"Sabit",  u"Yukle"};

class TGaleri : public zemin::TForm {
 public:
  TGaleri() : TForm(nullptr) {
    SetCaption(Baslik);
    SetBounds(0, 0, 1000, 720);
    SetColor(zemin::clWhite);
    zemin::TFont f = Font();
    f.Name = ArayuzYaziTipi();
    f.Size = 9;
    SetFont(f);

    auto* glifler = new zemin::TPanel(this);
    glifler->SetParent(this);
    glifler->SetBounds(0, 0, 1000, 150);
    glifler->SetColor(zemin::clWhite);
    glifler->SetFont(f);
    glifler->OnPaint = [](zemin::TCanvas& C) { GlifleriCiz(C); };

    // The themes as the main window has them: toolbar, dark flag, loading-bar colours.
    struct {
      uint32_t Ust;
      bool Koyu;
      zemin::TColor Duz, Iz, Kayan;
    } temalar[] = {
        {0xF3F3F5, false, Renk(0xC8102E), Renk(0xDADADC), Renk(0xC8102E)},  // ak
        {0x1A1A1A, true, Renk(0xC8102E), Renk(0x3A3A3A), Renk(0xC8102E)},   // kara
        {0xC8102E, true, zemin::clNone, Renk(0xA81024), Renk(0xFFFFFF)},    // al
    };
    int y = 150;
    for (const auto& t : temalar) {
      for (bool ustunde : {false, true}) {
        auto* ust = new zemin::TPanel(this);
        ust->SetParent(this);
        ust->SetBounds(0, y, 600, 42);
        ust->SetColor(Renk(t.Ust));
        ust->BevelOuter = zemin::TPanelBevel::bvNone;
        const TGlif dugmeler[] = {TGlif::gMenu, TGlif::gGeri,   TGlif::gIleri, TGlif::gYenile, TGlif::gEv,
                                  TGlif::gAra,  TGlif::gYildiz, TGlif::gKenar, TGlif::gYeni};
        int x = 6;
        for (TGlif g : dugmeler) {
          auto* d = new TDugme(ust);
          d->SetParent(ust);
          d->SetBounds(x, 7, 32, 28);
          d->SetGlif(g);
          d->KoyuZemin = t.Koyu;
          d->SetAktif(g == TGlif::gYildiz);
          if (g == TGlif::gIleri) d->SetEnabled(false);
          if (ustunde) d->MouseEnter();
          x += g == TGlif::gMenu ? 40 : 34;
        }
        auto* cubuk = new TYuklemeCubugu(ust);
        cubuk->SetParent(ust);
        cubuk->SetBounds(0, 39, 600, 3);
        cubuk->RenkAyarla(t.Duz, t.Iz, t.Kayan);
        // The lower strip of each theme shows the bar while loading, the upper one idle.
        cubuk->SetYukleniyor(ustunde);
        y += 46;
      }
    }

    Sayfa = new zemin::TPanel(this);
    Sayfa->SetParent(this);
    Sayfa->SetBounds(700, 150, 10, 10);
    Sayfa->Hide();
    Yonetici = std::make_unique<TSekmeYonetici>(Sayfa, &Ayarlar, u"", [](std::u16string& ANot) {
      ANot = u"motor: yok (galeri)";
      return TMotorRef();
    });
    TAda* genel = Yonetici->YeniAda(u"Genel", 0);
    TAda* is = Yonetici->YeniAda(u"Is", 1);
    TAda* okul = Yonetici->YeniAda(u"Okul projeleri ve uzun bir ada adi", 2);
    auto sekme = [&](TAda* a, const char16_t* ABaslik) {
      TSekme* s = Yonetici->YeniSekme(a, u"", false);
      s->Baslik = ABaslik;
      return s;
    };
    TSekme* aktif = sekme(genel, u"Ormalin - ana sayfa");
    sekme(genel, u"Sabitlenmis posta kutusu")->Sabit = true;
    sekme(is, u"Rapor taslagi");
    sekme(is, u"Toplanti notlari");
    sekme(okul, u"Odev teslim sayfasi, cok uzun bir baslik ki sigmasin")->Yukleniyor = true;
    sekme(okul, u"kutuphane");
    Yonetici->AktifYap(aktif);
    is->Acik = false;

    for (int g : {230, 64}) {
      auto* k = new TKenarCubugu(this);
      k->SetParent(this);
      k->SetBounds(g == 230 ? 620 : 870, 150, g, 400);
      k->Bagla(Yonetici.get());
      Kenarlar.push_back(k);
    }
    Saat = new zemin::TTimer(this);
    Saat->SetInterval(500);
    Saat->OnTimer = [this] {
      // The mouse over the loading tab's close box in the wide sidebar, once the
      // window has shown (its first real mouse report would take the hover away).
      for (const TSatir& s : Kenarlar[0]->Satirlar())
        if (s.Sekme && s.Sekme->Yukleniyor) Kenarlar[0]->MouseMove(0, s.Kapat.Left + 4, s.Kapat.Top + 4);
      if (--Kalan <= 0) Close();
    };
  }
  static void GlifleriCiz(zemin::TCanvas& C) {
    for (int i = 0; i < 16; ++i) {
      const int x = 10 + i * 60;
      int y = 8;
      for (int boy : {11, 18, 40}) {
        const zemin::TRect r{x + (40 - boy) / 2, y, x + (40 - boy) / 2 + boy, y + boy};
        C.Pen.Color = Renk(0xDADADC);
        C.Pen.Width = 1;
        C.Brush.Style = zemin::TBrushStyle::bsClear;
        C.Rectangle(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
        GlifCiz(C, r, TGlif(i), Renk(0x1A1A2E), boy >= 18 ? 2 : 1);
        y += boy + 8;
      }
      C.Font.Color = Renk(0x6B6B7B);
      C.TextOut(x, y, GlifAdlari[i]);
    }
  }

  int Kalan = 60;  // half seconds
  TAyarlar Ayarlar;
  zemin::TPanel* Sayfa;
  std::unique_ptr<TSekmeYonetici> Yonetici;
  std::vector<TKenarCubugu*> Kenarlar;
  zemin::TTimer* Saat;
};

}  // namespace

int OrmalinGiris() {
  auto& app = zemin::Application();
  app.Initialize();
  app.Title = Baslik;
  auto form = std::make_unique<TGaleri>();
  auto p = zemin::Parametreler();
  int32_t sn;
  if (!p.empty() && zemin::OndalikCoz(p[0], sn)) form->Kalan = sn * 2;
  app.CreateForm(std::move(form));
  app.Run();
  app.FormlariYoket();
  return 0;
}
