/*
 * Runs a tab's find bar: the constructor lays out the controls and ties their events to Ara and
 * Kapat. Ara hands the box's text to the engine's search, whose answer comes through a callback to
 * SonucAta. Each search and each closing takes a new number from FSira, so an answer is shown only
 * when nothing newer has begun. The engine may go before the bar does, so it is reached only
 * through Bul.
 */
#include "ana/bul_cubugu.h"

#include "ciz/ciz.h"
#include "zemin/isletim/metin.h"

using namespace zemin;

TBulCubugu::TBulCubugu(TComponent* AOwner, IUzakBul& ABul)
    : TPanel(AOwner), FBul(&ABul), FCanli(ABul.BulCanli()) {
  BevelOuter = TPanelBevel::bvNone;
  SetCaption(u"");
  SetColor(Renk(0xF3F3F5));
  SetBounds(0, 0, 560, BulCubuguYuksekligi);
  SetAlign(TAlign::alTop);
  TFont yazi;
  yazi.Name = ArayuzYaziTipi();
  yazi.Size = 9;
  yazi.Color = Renk(0x1A1A2E);
  SetFont(yazi);
  auto yap = [&]<class T>(T* c, int X, int G, int Y = 5, int H = 24) {
    c->SetFont(yazi);
    c->SetParent(this);
    c->SetBounds(X, Y, G, H);
    return c;
  };
  FKutu = yap(new TEdit(this), 8, 240);
  FOnceki = yap(new TButton(this), 254, 64);
  FOnceki->SetCaption(u"Onceki");
  FSonraki = yap(new TButton(this), 322, 64);
  FSonraki->SetCaption(u"Sonraki");
  FSayac = yap(new TLabel(this), 396, 90, 9, 18);
  FSayac->SetCaption(u"");
  FKapat = yap(new TButton(this), 494, 28);
  FKapat->SetCaption(u"x");
  FKapat->Hint = u"Kapat (Esc)";
  FKapat->ShowHint = true;

  FKutu->OnChange = [this] { Ara(false); };
  FKutu->OnKeyDown = [this](uint16_t& k, TShiftState s) {
    if (k == vkReturn) {
      k = 0;
      Ara((s & ssShift) != 0);
    } else if (k == vkEscape) {
      k = 0;
      Kapat();
    }
  };
  FOnceki->OnClick = [this] { Ara(true); };
  FSonraki->OnClick = [this] { Ara(false); };
  FKapat->OnClick = [this] { Kapat(); };
}

// FBul stays set after the engine has gone; only the expired FCanli tells that it must not be
// used.
IUzakBul* TBulCubugu::Bul() const { return FCanli.expired() ? nullptr : FBul; }

void TBulCubugu::Ac() {
  SetVisible(true);
  if (FKutu->CanFocus()) FKutu->SetFocus();
  FKutu->SelectAll();
}

void TBulCubugu::Kapat() {
  // An answer still on its way now carries an old number, so it cannot refill the count cleared
  // below.
  ++FSira;
  SetVisible(false);
  FSayac->SetCaption(u"");
  if (IUzakBul* b = Bul()) b->BulBitir();
  // The keyboard goes back to the page beside the bar.
  if (TWinControl* p = Parent())
    for (TControl* c : p->Controls())
      if (auto* w = dynamic_cast<TWinControl*>(c); w && w != this && w->CanFocus()) {
        w->SetFocus();
        break;
      }
}

void TBulCubugu::Ara(bool AGeri) {
  IUzakBul* b = Bul();
  if (!b) return;
  const unsigned sira = ++FSira;
  const std::u16string metin = FKutu->Text();
  if (metin.empty()) {
    b->BulBitir();
    FSayac->SetCaption(u"");
    return;
  }
  // The answer tests this before anything else: once the bar is destroyed, reading FSira would
  // touch freed memory.
  std::weak_ptr<bool> var = FVar;
  b->BulAra(metin, AGeri, [this, var, sira](int ASira, int AToplam) {
    if (var.expired() || sira != FSira) return;
    SonucAta(ASira, AToplam);
  });
}

void TBulCubugu::SonucAta(int ASira, int AToplam) {
  FSayac->SetCaption(Sayi(ASira) + u" / " + Sayi(AToplam));
  // No match: the text says so in red, as a reminder that nothing is marked.
  FKutu->SetColor(AToplam == 0 ? Renk(0xFFE0E0) : clWhite);
}
