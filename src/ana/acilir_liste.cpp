/*
 * Draws and drives a scrolling list with one highlighted row, and runs it in a borderless modal
 * form that gives back the picked index. The highlight (FSecili) and the first shown row (FUst)
 * are the shared state: keys and typed letters work out a target row and pass it to Sec, which
 * scrolls through Kaydir, while the mouse moves the highlight without scrolling. A pick or a
 * dismissal leaves through OnBitti, which AcilirListeSec turns into the form's modal result.
 */
#include "ana/acilir_liste.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ciz/ciz.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/tuval.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;

namespace {
constexpr TColor kVurgu = Renk(0x0078D7);
constexpr TColor kMetin = Renk(0x1A1A2E);
constexpr TColor kSoluk = Renk(0x9A9AA6);
constexpr int kEnFazlaSatir = 20;  // rows shown at most, as the system's list

// Folds ASCII A to Z; other characters are compared as they are.
char16_t Kucuk(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }
bool IleBaslar(const std::u16string& AMetin, const std::u16string& AOnek) {
  if (AOnek.size() > AMetin.size()) return false;
  for (size_t i = 0; i < AOnek.size(); ++i)
    if (Kucuk(AMetin[i]) != Kucuk(AOnek[i])) return false;
  return true;
}
}  // namespace

TAcilirListe::TAcilirListe(TComponent* AOwner) : TCustomControl(AOwner) {
  TabStop = true;
  SetColor(clWhite);
}

void TAcilirListe::Doldur(std::vector<TAcilirSatir> ASatirlar, int ASecili) {
  FSatirlar = std::move(ASatirlar);
  // A starting row that is a heading, disabled or out of range gives way to the first row that can
  // be chosen, or to -1 when there is none.
  FSecili = Secilebilir(ASecili) ? ASecili : Ilk(0, 1);
  FUst = 0;
  // The highlight is already set, so Sec has just the scrolling left to do.
  Sec(FSecili);
  Invalidate();
}

// Two pixels go to the frame: a height of 402 shows 20 rows. The minimum of 1 keeps paging and
// scrolling meaningful in a very low window.
int TAcilirListe::GorunenSatir() const { return std::max(1, (Height() - 2) / SatirYuksekligi); }

bool TAcilirListe::Secilebilir(int i) const {
  return i >= 0 && i < int(FSatirlar.size()) && FSatirlar[size_t(i)].Tur == TAcilirSatir::TTur::Secenek;
}

int TAcilirListe::SatirAt(int Y) const {
  // Division rounds towards zero, so without this test a Y of 0 would hit the top row.
  if (Y < 1) return -1;
  const int i = FUst + (Y - 1) / SatirYuksekligi;
  return i < int(FSatirlar.size()) ? i : -1;
}

int TAcilirListe::Ilk(int AI, int AYon) const {
  for (int i = AI; i >= 0 && i < int(FSatirlar.size()); i += AYon)
    if (Secilebilir(i)) return i;
  return -1;
}

void TAcilirListe::Kaydir(int AUst) {
  // 50 rows with 20 shown allow a top row from 0 to 30; a list that fits stays at 0.
  const int en = std::max(0, int(FSatirlar.size()) - GorunenSatir());
  AUst = std::clamp(AUst, 0, en);
  if (AUst == FUst) return;
  FUst = AUst;
  Invalidate();
}

void TAcilirListe::Sec(int ASatir) {
  // A search that found nothing passes -1, which leaves highlight and scroll as they were.
  if (ASatir < 0) return;
  if (ASatir != FSecili) {
    FSecili = ASatir;
    Invalidate();
  }
  // Scrolls by the least that shows the row: with rows 0 to 19 shown, row 25 makes row 6 the
  // first.
  if (ASatir < FUst)
    Kaydir(ASatir);
  else if (ASatir >= FUst + GorunenSatir())
    Kaydir(ASatir - GorunenSatir() + 1);
}

void TAcilirListe::Paint(TCanvas& C) {
  C.Brush = {clWhite, TBrushStyle::bsSolid};
  C.FillRect(ClientRect());
  const int n = GorunenSatir();
  const bool kaydirma = int(FSatirlar.size()) > n;
  const int sag = Width() - 1 - (kaydirma ? 8 : 0);
  for (int i = FUst, y = 1; i < int(FSatirlar.size()) && i < FUst + n; ++i, y += SatirYuksekligi) {
    const TAcilirSatir& s = FSatirlar[size_t(i)];
    const bool secili = i == FSecili;
    if (secili) {
      C.Brush = {kVurgu, TBrushStyle::bsSolid};
      C.FillRect({1, y, sag, y + SatirYuksekligi});
    }
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font = Font();
    C.Font.Bold = s.Tur == TAcilirSatir::TTur::Grup;
    C.Font.Color = secili ? clWhite : s.Tur == TAcilirSatir::TTur::Kapali ? kSoluk : kMetin;
    // A group's options stand in from its heading.
    const int x = s.Tur == TAcilirSatir::TTur::Grup ? 4 : 14;
    C.TextOut(x, y + (SatirYuksekligi - C.TextHeight(u"Ag")) / 2, MetniKisalt(C, s.Metin, sag - x - 4));
  }
  if (kaydirma) {
    // Where the shown rows are in the whole list.
    const int boy = Height() - 2, toplam = int(FSatirlar.size());
    // With 50 rows, 20 shown, FUst 15 and a height of 402, the thumb starts at 121 and is 160
    // long. The minimum of 12 keeps it visible in a long list, and the std::min below then stops
    // it at the frame.
    const int bas = 1 + int(int64_t(boy) * FUst / toplam), uz = std::max(12, int(int64_t(boy) * n / toplam));
    C.Brush = {Renk(0xE6E6EA), TBrushStyle::bsSolid};
    C.FillRect({Width() - 9, 1, Width() - 1, Height() - 1});
    C.Brush = {Renk(0xA0A0A8), TBrushStyle::bsSolid};
    C.FillRect({Width() - 8, bas, Width() - 2, std::min(Height() - 1, bas + uz)});
  }
  C.Pen.Color = Renk(0x828790);
  C.Brush.Style = TBrushStyle::bsClear;
  C.Rectangle(0, 0, Width(), Height());
}

void TAcilirListe::MouseMove(TShiftState AShift, int X, int Y) {
  TCustomControl::MouseMove(AShift, X, Y);
  // Over a heading or a disabled row the old highlight stays.
  if (const int i = SatirAt(Y); Secilebilir(i) && i != FSecili) {
    FSecili = i;
    Invalidate();
  }
}

void TAcilirListe::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
  TCustomControl::MouseUp(AButton, AShift, X, Y);
  if (AButton != TMouseButton::mbLeft || X < 0 || X >= Width()) return;
  if (const int i = SatirAt(Y); Secilebilir(i) && OnBitti) OnBitti(i);
}

void TAcilirListe::KeyDown(uint16_t& Key, TShiftState AShift) {
  TCustomControl::KeyDown(Key, AShift);
  const int son = int(FSatirlar.size()) - 1, sayfa = GorunenSatir();
  int hedef = -1;
  switch (Key) {
    case vkReturn:
      Key = 0;
      if (OnBitti) OnBitti(Secilebilir(FSecili) ? FSecili : -1);
      return;
    case vkEscape:
      Key = 0;
      if (OnBitti) OnBitti(-1);
      return;
    case vkUp:
      hedef = Ilk(FSecili - 1, -1);
      break;
    case vkDown:
      hedef = Ilk(FSecili < 0 ? 0 : FSecili + 1, 1);
      break;
    case vkPrior:
      // Page Up from row 25 with 20 shown starts at row 6 and looks down the list; if that finds
      // nothing above row 25, it looks up from row 6 instead.
      hedef = Ilk(std::max(0, FSecili - sayfa + 1), 1);
      if (hedef < 0 || hedef >= FSecili) hedef = Ilk(std::max(0, FSecili - sayfa + 1), -1);
      break;
    case vkNext:
      // The mirror case: from row 5 it starts at row 24 and looks back, then onwards if that got
      // no further than row 5.
      hedef = Ilk(std::min(son, FSecili + sayfa - 1), -1);
      if (hedef <= FSecili) hedef = Ilk(std::min(son, FSecili + sayfa - 1), 1);
      break;
    case vkHome:
      hedef = Ilk(0, 1);
      break;
    case vkEnd:
      hedef = Ilk(son, -1);
      break;
    default:
      return;
  }
  Key = 0;
  FAranan.clear();
  Sec(hedef);
}

void TAcilirListe::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < 0x20) return;
  // A first letter looks from the row after the current one, so that the same
  // letter again goes on to the next row; further letters lengthen the text
  // from the current row on, and one that finds nothing starts a new search.
  const std::u16string aranan = FAranan + Key;
  const int n = int(FSatirlar.size());
  auto bul = [&](const std::u16string& AOnek, int ABas) {
    for (int k = 0; k < n; ++k) {
      const int i = (ABas + k) % n;
      if (Secilebilir(i) && IleBaslar(FSatirlar[size_t(i)].Metin, AOnek)) return i;
    }
    return -1;
  };
  // The modulo in bul wraps the search past the last row, so an empty list must not reach it. With
  // "Ankara" highlighted by "a", a second "a" tries "aa", finds nothing, and the new search for
  // "a" starts one row on.
  int i = n ? bul(aranan, FAranan.empty() ? FSecili + 1 : std::max(0, FSecili)) : -1;
  if (i >= 0) {
    FAranan = aranan;
  } else {
    FAranan = std::u16string(1, Key);
    i = n ? bul(FAranan, FSecili + 1) : -1;
  }
  Key = 0;
  Sec(i);
}

bool TAcilirListe::DoMouseWheel(TShiftState, int ADelta, int, int) {
  // One wheel notch of 120 moves three rows, a positive one towards the top; Kaydir limits the
  // result.
  Kaydir(FUst - ADelta / 120 * 3);
  return true;
}

int AcilirListeSec(TForm* ASahip, const TRect& AYer, std::vector<TAcilirSatir> ASatirlar, int ASecili) {
  if (ASatirlar.empty()) return -1;
  const TRect alan = CalismaAlani();
  const int istenen = std::min<int>(int(ASatirlar.size()), kEnFazlaSatir) * TAcilirListe::SatirYuksekligi + 2;
  const int alti = alan.Bottom - AYer.Bottom, ustu = AYer.Top - alan.Top;
  // Below the element when it fits, else on the side with more room, as many rows as go there.
  const bool asagi = istenen <= alti || alti >= ustu;
  const int yer = std::max(TAcilirListe::SatirYuksekligi + 2, asagi ? alti : ustu);
  // Cuts to whole rows: 30 options want 402 pixels, but with 250 below and 100 above, 12 rows fit
  // and the form is 242 high.
  const int satir = std::max(1, (std::min(istenen, yer) - 2) / TAcilirListe::SatirYuksekligi);
  const int yuk = satir * TAcilirListe::SatirYuksekligi + 2;
  // std::clamp needs a lower bound no greater than the upper one; the inner std::max ensures that
  // on a narrow work area, here and for the left edge.
  const int gen = std::clamp(AYer.Width(), 120, std::max(120, alan.Width()));
  const int sol = std::clamp(AYer.Left, alan.Left, std::max(alan.Left, alan.Right - gen));
  const int ust = asagi ? AYer.Bottom : AYer.Top - yuk;

  auto f = std::make_unique<TForm>(nullptr);
  f->SetBorderStyle(TFormBorderStyle::bsNone);
  f->Position = TPosition::poDesigned;
  f->SahipForm = ASahip;
  TFont yazi;
  yazi.Name = ArayuzYaziTipi();
  yazi.Size = 9;
  yazi.Color = kMetin;
  f->SetFont(yazi);
  f->SetBounds(sol, ust, gen, yuk);
  auto* liste = new TAcilirListe(f.get());
  liste->SetFont(yazi);
  liste->SetParent(f.get());
  liste->SetAlign(TAlign::alClient);
  // Comes after the bounds and the alignment, because Doldur scrolls by the list's height.
  liste->Doldur(std::move(ASatirlar), ASecili);
  int sonuc = -1;
  TForm* form = f.get();
  // The reference to sonuc holds because ShowModal keeps this function's frame alive until the
  // list is done.
  liste->OnBitti = [&sonuc, form](int ASatir) {
    sonuc = ASatir;
    form->SetModalResult(ASatir >= 0 ? mrOk : mrCancel);
  };
  // Another window taking over dismisses it, as the system's list.
  f->OnDeactivate = [form] {
    // A result already set by a pick is kept; otherwise sonuc is still -1.
    if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
  };
  bool ilk = true;
  f->OnActivate = [liste, &ilk] {
    if (!std::exchange(ilk, false)) return;
    // The focus step runs later from the queue, when the list may be gone, so it checks the
    // liveness handle before touching the pointer.
    Application().Queue([liste, canli = liste->Canlilik()] {
      if (!canli.expired() && liste->CanFocus()) liste->SetFocus();
    });
  };
  f->ShowModal();
  return sonuc;
}
