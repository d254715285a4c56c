/*
 * Builds the main window's controls and joins them to the shell object FKabuk in both directions:
 * buttons, address box, sidebar and message hooks call into the shell, and the shell drives the
 * window through the IAnaGorunum interface it receives in the constructor. ArayuzKur creates the
 * controls the other methods work on, so it has to run before them. At the end KabukBitir takes
 * the hooks off and destroys the shell while the controls still exist.
 */
#include "ana/ana_form.h"

#include <utility>

#include "ana/tema.h"
#include "ayar/ayar.h"
#include "ciz/ciz.h"
#include "gunluk/gunluk.h"
#include "veri/ayarlar.h"
#include "zemin/arac/ekran.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

namespace {

constexpr zemin::TColor kMetin = zemin::Renk(0x1A1A2E);
// Both the list's row height and the height worked out in OneriGoster come from this value, so the
// two stay in step.
constexpr int kOneriSatiri = 22;

// Inside TAnaForm the member of the same name hides this function, which is why the calls there
// are written ::YaziTipi.
zemin::TFont YaziTipi(int ABoy, zemin::TColor ARenk = zemin::clBlack) {
  zemin::TFont f;
  f.Name = ArayuzYaziTipi();
  f.Size = ABoy;
  f.Color = ARenk;
  return f;
}

// The menu tree into the toolkit's entries. A click runs a copy of the entry's
// command, so a tree rebuilt by that command cannot pull it away.
void MenuDoldur(zemin::TMenuItem& AHedef, const TMenuOgesi& AKaynak) {
  // Goes down into each entry's own children, and ends at entries that have none.
  for (const auto& o : AKaynak.Ogeler) {
    zemin::TMenuItem* m = AHedef.Ekle(o->Baslik, o->Kisayol, o->Tag, o->OnClick);
    m->Checked = o->Isaretli;
    m->Enabled = o->Etkin;
    m->Visible = o->Gorunur;
    MenuDoldur(*m, *o);
  }
}

}  // namespace

TAnaForm::TAnaForm(zemin::TComponent* AOwner, TMotorUretici AMotorUretici, std::unique_ptr<TAyarlar> AAyarlar)
    : zemin::TForm(AOwner) {
  GunlukYaz(u"TAnaForm.Create: form yaratildi");
  KendiGorevDugmesi = true;
  FKabuk = std::make_unique<TKabuk>(static_cast<IAnaGorunum&>(*this), std::move(AMotorUretici));
  // A plain pointer that owns nothing; KabukBitir clears it before the shell is destroyed.
  FUzakYuzu.Kabuk = FKabuk.get();
  FUzakYuzu.MenuAc = [this](TMenuOgesi& AMenu, int X, int Y) { MenuAc(AMenu, X, Y); };
  // The settings' ownership passes to the shell here; ArayuzKur and DugmeYap later read them back
  // through FKabuk->Ayarlar().
  FKabuk->Kur(KomutSatiriAdresi(zemin::Parametreler()), std::move(AAyarlar));
  FUzakYuzu.MenuyeEkle(FKabuk->FMenu);
}

// The destructor's body runs before the base form is torn down, so the shell can still reach the
// window and its controls while it goes.
TAnaForm::~TAnaForm() { KabukBitir(); }

void TAnaForm::KabukBitir() {
  // Makes a second call harmless, such as the destructor's after an earlier explicit one.
  if (!FKabuk) return;
  // Both hooks capture this and use FKabuk, so they are removed before the shell goes; a message
  // arriving later would otherwise call through a null pointer.
  zemin::Application().OnMessage = nullptr;
  zemin::Application().OnException = nullptr;
  // The manager goes before the page area that holds its tabs' panels.
  FUzakYuzu.Kabuk = nullptr;
  FKabuk.reset();
}

// The shell is asked only if the base form already agrees to close.
bool TAnaForm::CloseQuery() { return zemin::TForm::CloseQuery() && FKabuk->KapanabilirMi(); }

void TAnaForm::DoClose(zemin::TCloseAction& AAction) {
  // The shell is told first, before the base form acts on the close.
  FKabuk->Kapaniyor();
  zemin::TForm::DoClose(AAction);
}

std::u16string TAnaForm::YaziTipi() { return ArayuzYaziTipi(); }

// Needs FUst and the shell's settings to exist. At 7 from the top and 28 high, a button sits
// centred in the 42 pixel bar.
TDugme* TAnaForm::DugmeYap(TGlif AGlif, int ALeft, const char16_t* AIpucu, std::function<void()> AOlay) {
  auto* d = new TDugme(this);
  d->SetParent(FUst);
  d->SetBounds(ALeft, 7, 32, 28);
  d->SetGlif(AGlif);
  d->KoyuZemin = TemaBul(FKabuk->Ayarlar()->UstTema).KoyuZemin;
  d->Hint = AIpucu;
  d->ShowHint = true;
  d->OnClick = std::move(AOlay);
  return d;
}

void TAnaForm::ArayuzKur() {
  const TAyarlar& ayar = *FKabuk->Ayarlar();
  using enum TKomutNo;

  SetCaption(u"Ormalin - Zelva Web Tarayicisi");
  const zemin::TRect alan = zemin::CalismaAlani();
  const TBoyut boyut = PencereBoyutu(alan.Width(), alan.Height());
  SetBounds(Left(), Top(), boyut.Genislik, boyut.Yukseklik);
  Position = zemin::TPosition::poScreenCenter;
  SetColor(zemin::clWhite);
  SetFont(::YaziTipi(9));
  KeyPreview = true;
  const TTema tema = TemaBul(ayar.UstTema);

  FUst = new zemin::TPanel(this);
  FUst->BevelOuter = zemin::TPanelBevel::bvNone;
  FUst->SetCaption(u"");
  FUst->SetColor(tema.Ust);
  FUst->SetParent(this);
  // The width is set now because the right-hand buttons and the address box are placed from
  // FUst->Width() further down.
  FUst->SetBounds(0, 0, ClientRect().Width(), 42);
  FUst->SetAlign(zemin::TAlign::alTop);

  FYukCubugu = new TYuklemeCubugu(this);
  FYukCubugu->SetParent(FUst);
  FYukCubugu->SetBounds(0, 39, FUst->Width(), 3);
  FYukCubugu->SetAlign(zemin::TAlign::alBottom);
  FYukCubugu->RenkAyarla(tema.Duz, tema.Iz, tema.Kayan);

  // sol runs along the left buttons: each takes 34, with 6 more after the menu button, so it ends
  // at 182.
  int sol = 6;
  FDMenu = DugmeYap(TGlif::gMenu, sol, u"Menu", [this] {
    // The button's lower left corner in screen coordinates, so the menu opens directly under it.
    zemin::TPoint p = FDMenu->ClientToScreen({0, FDMenu->Height()});
    FKabuk->AnaMenuAc(p.X, p.Y);
  });
  sol += 34 + 6;
  FDGeri = DugmeYap(TGlif::gGeri, sol, u"Geri (Alt+Sol)", [this] { FKabuk->Calistir(Geri); });
  sol += 34;
  FDIleri = DugmeYap(TGlif::gIleri, sol, u"Ileri (Alt+Sag)", [this] { FKabuk->Calistir(Ileri); });
  sol += 34;
  FDYenile = DugmeYap(TGlif::gYenile, sol, u"Yenile (F5)", [this] { FKabuk->Calistir(Yenile); });
  sol += 34;
  FDEv = DugmeYap(TGlif::gEv, sol, u"Ev", [this] { FKabuk->Calistir(EveGit); });
  sol += 34;
  const int genislik = FUst->Width();
  FDYildiz = DugmeYap(TGlif::gYildiz, genislik - 72, u"Yer imlerine ekle / cikar (Ctrl+D)",
                      [this] { FKabuk->Calistir(YerImiDegistir); });
  FDKenar = DugmeYap(TGlif::gKenar, genislik - 38, u"Kenar cubugunu goster/gizle (Ctrl+B)",
                     [this] { FKabuk->Calistir(KenarDegistir); });
  // Keeps the two buttons at their distance from the right edge when the window is resized.
  FDYildiz->Anchors = FDKenar->Anchors = zemin::akTop | zemin::akRight;

  FAdres = new zemin::TEdit(this);
  FAdres->SetParent(FUst);
  // In an 1180 wide bar the box starts at 188 and is 912 wide. It ends 80 before the right edge,
  // which leaves 8 pixels to the star button at 72.
  FAdres->SetBounds(sol + 6, 8, genislik - 268, 26);
  FAdres->Anchors = zemin::akLeft | zemin::akTop | zemin::akRight;
  FAdres->SetFont(::YaziTipi(10, kMetin));
  FAdres->SetColor(zemin::clWhite);
  FAdres->TiklayincaTumunuSec = true;
  FAdres->OnKeyDown = [this](uint16_t& ATus, zemin::TShiftState) {
    // A key the shell has used is set to 0, so the edit box does not act on it as well.
    if (FKabuk->AdresTusu(ATus)) ATus = 0;
  };
  FAdres->OnChange = [this] { FKabuk->AdresDegisti(); };
  // Tells the shell whether focus went to the suggestion list, so it can tell a click there from
  // really leaving the box. FOneri is created further down; the handler reads it when it runs.
  FAdres->OnExit = [this] { FKabuk->AdresCikti(zemin::TWinControl::OdakKontrolu() == FOneri); };

  FDurum = new zemin::TStatusBar(this);
  FDurum->SetFont(::YaziTipi(9));
  FDurum->SetParent(this);
  FDurum->SetAlign(zemin::TAlign::alBottom);

  FKenar = new TKenarCubugu(this);
  FKenar->SetParent(this);
  FKenar->SetBounds(0, FUst->Height(), ayar.KenarGenislik, 100);
  FKenar->SetAlign(zemin::TAlign::alLeft);

  FAyirici = new zemin::TSplitter(this);
  FAyirici->SetParent(this);
  // Starts one pixel past the sidebar's right edge, so that it lies to the right of it: with a
  // sidebar of 230, at 231.
  FAyirici->SetBounds(FKenar->Width() + 1, FUst->Height(), 4, 100);
  FAyirici->SetAlign(zemin::TAlign::alLeft);
  FAyirici->MinSize = 48;
  FAyirici->SetColor(zemin::Renk(0xF3F3F5));

  FGorunum = new zemin::TPanel(this);
  FGorunum->BevelOuter = zemin::TPanelBevel::bvNone;
  FGorunum->SetCaption(u"");
  FGorunum->SetColor(zemin::clWhite);
  FGorunum->SetParent(this);
  FGorunum->SetAlign(zemin::TAlign::alClient);

  FOneri = new zemin::TListBox(this);
  // Hidden before it gets a parent, so it does not appear until OneriGoster fills and places it.
  FOneri->Hide();
  FOneri->SetFont(::YaziTipi(9, kMetin));
  FOneri->SetColor(zemin::clWhite);
  FOneri->SetItemHeight(kOneriSatiri);
  // The parent is the form and not the top bar, so the list can reach down over the page area.
  FOneri->SetParent(this);
  FOneri->OnClick = [this] { FKabuk->OneriTiklandi(); };

  FAcilir = new zemin::TPopupMenu(this);

  // Kiosk mode leaves just the page area in a borderless maximized window, and the saved sidebar
  // state is not applied.
  if (ayar.Kiosk) {
    FUst->Hide();
    FKenar->Hide();
    FAyirici->Hide();
    FDurum->Hide();
    SetBorderStyle(zemin::TFormBorderStyle::bsNone);
    SetWindowState(zemin::TWindowState::wsMaximized);
    SistemKapatmasiYok = true;
  } else {
    KenarGoster(ayar.KenarAcik);
  }
}

void TAnaForm::KenarBagla(TSekmeYonetici* AYonetici) {
  FKenar->Bagla(AYonetici);
  // Without a manager the sidebar's callbacks are dropped as well, so it no longer calls into the
  // shell.
  if (!AYonetici) {
    FKenar->OnSagTik = nullptr;
    FKenar->OnYeniSekme = FKenar->OnAdaYenidenAdlandir = nullptr;
    return;
  }
  FKenar->OnSagTik = [this](TSekme* s, TAda* a, zemin::TPoint p) { FKabuk->SagTik(s, a, p.X, p.Y); };
  FKenar->OnYeniSekme = [this](TAda* a) { FKabuk->YeniSekmeAc(a); };
  FKenar->OnAdaYenidenAdlandir = [this](TAda* a) { FKabuk->AdaYenidenAdlandir(a); };
}

void TAnaForm::KancalariKur() {
  // Every key for this window or a window inside it (an engine's own window too)
  // goes to the dispatcher before anything receives it; dialogs' keys pass.
  zemin::Application().OnMessage = [this](const zemin::TMesaj& AMesaj, bool& AIslendi) {
    // Messages of other top-level windows, and those that come before this one has a handle, go on
    // untouched.
    if (!HandleAllocated() || AMesaj.KokPencere != Handle()) return;
    // Comes before the key filter, so the shell hears of this window's other messages too.
    FKabuk->GirdiGeldi(AMesaj);
    if (AMesaj.Tur != zemin::TMesajTuru::TusBas && AMesaj.Tur != zemin::TMesajTuru::SistemTusBas) return;
    // The modifiers are combined as bits: Ctrl+Shift gives kpShift | kpCtrl.
    TKipler k = (zemin::TusBasiliMi(zemin::vkShift) ? kpShift : 0) |
                (zemin::TusBasiliMi(zemin::vkMenu) ? kpAlt : 0) |
                (zemin::TusBasiliMi(zemin::vkControl) ? kpCtrl : 0);
    // AIslendi is set only for a key the shell took; other keys go on to the focused control.
    if (FKabuk->TusIsle(AMesaj.Tus, k)) AIslendi = true;
  };
  // Exceptions that escape a handler of the running loop are logged, shown in the
  // status bar, and the program goes on.
  zemin::Application().OnException = [this] { FKabuk->IstisnaGeldi(); };
}

void TAnaForm::DurumMetniAta(const std::u16string& AMetin) {
  // A text that comes while there is no status bar is dropped.
  if (FDurum) FDurum->SetSimpleText(AMetin);
}

void TAnaForm::YildizAta(bool AEtkin) { FDYildiz->SetAktif(AEtkin); }
void TAnaForm::YuklemeAta(bool AYukleniyor) { FYukCubugu->SetYukleniyor(AYukleniyor); }

void TAnaForm::BostaCalistir(std::function<void()> AAdim) {
  // A newer step replaces the one still waiting: after three quick calls, just the third step
  // runs.
  FBostaAdim = std::move(AAdim);
  if (!FBosta) {
    // The system raises a timer only when no other message (no key, no click) is
    // waiting: the step runs once what was typed meanwhile is handled.
    FBosta = new zemin::TTimer(this);
    FBosta->SetEnabled(false);
    FBosta->SetInterval(1);
    FBosta->OnTimer = [this] {
      // The timer is stopped and the step taken out of FBostaAdim before it runs, so a step that
      // calls BostaCalistir again has its new request kept.
      FBosta->SetEnabled(false);
      if (auto adim = std::exchange(FBostaAdim, nullptr)) adim();
    };
  }
  // Not started again while it runs: steady typing still gets its list now and then.
  if (!FBosta->Enabled()) FBosta->SetEnabled(true);
}

void TAnaForm::OneriGoster(const TMetinListesi& ASatirlar) {
  // Holds back redrawing while the rows are replaced.
  FOneri->BeginUpdate();
  FOneri->Clear();
  for (const auto& s : ASatirlar) FOneri->Add(s);
  FOneri->EndUpdate();
  // Directly under the address bar, in the window's own coordinates.
  zemin::TPoint p = ScreenToClient(FAdres->ClientToScreen({0, 0}));
  // Five suggestions give a height of 5 * 22 + 4 = 114, with a one pixel gap under the address
  // box.
  FOneri->SetBounds(p.X, p.Y + FAdres->Height() + 1, FAdres->Width(),
                    int(ASatirlar.size()) * kOneriSatiri + 4);
  // No suggestion is chosen to begin with.
  FOneri->SetItemIndex(-1);
  FOneri->Show();
  FOneri->BringToFront();
}

void TAnaForm::Kaldir() { zemin::Application().PencereleriKaldir(); }

bool TAnaForm::KenarGorunur() { return FKenar->Visible(); }
int TAnaForm::KenarGenisligi() { return FKenar->Width(); }
void TAnaForm::KenarTazele() { FKenar->Tazele(); }
void TAnaForm::KenarBoya() { FKenar->Invalidate(); }

void TAnaForm::KenarGoster(bool AGoster) {
  FKenar->SetVisible(AGoster);
  FAyirici->SetVisible(AGoster);
  // A hidden sidebar is not refreshed; that is made up for when it is shown again.
  if (!AGoster) return;
  // Puts the sidebar back at the left edge and the splitter just past it, so the two do not change
  // places when they reappear. The width is kept.
  FKenar->SetBounds(0, FKenar->Top(), FKenar->Width(), FKenar->Height());
  FAyirici->SetBounds(FKenar->Width() + 1, FAyirici->Top(), FAyirici->Width(), FAyirici->Height());
  FKenar->Tazele();
}

void TAnaForm::MenuAc(TMenuOgesi& AMenu, int X, int Y) {
  // The one popup is used for the main menu and the context menus alike, so the entries of the
  // last one are cleared first.
  FAcilir->Items()->Clear();
  MenuDoldur(*FAcilir->Items(), AMenu);
  FAcilir->Popup(X, Y);
}

void TAnaForm::CerceveAta(bool ABoyutlanir) {
  SetBorderStyle(ABoyutlanir ? zemin::TFormBorderStyle::bsSizeable : zemin::TFormBorderStyle::bsNone);
}

TPencereHali TAnaForm::Hal() {
  switch (WindowState()) {
    case zemin::TWindowState::wsMaximized:
      return TPencereHali::Buyuk;
    case zemin::TWindowState::wsMinimized:
      return TPencereHali::Kucuk;
    // States other than maximized and minimized count as normal; HalAta maps the three values
    // back.
    default:
      return TPencereHali::Normal;
  }
}

void TAnaForm::HalAta(TPencereHali AHal) {
  SetWindowState(AHal == TPencereHali::Buyuk   ? zemin::TWindowState::wsMaximized
                 : AHal == TPencereHali::Kucuk ? zemin::TWindowState::wsMinimized
                                               : zemin::TWindowState::wsNormal);
}

bool TAnaForm::PanoyaYaz(const std::u16string& AMetin) { return zemin::PanoMetniAta(AMetin); }

bool TAnaForm::MetinSor(const std::u16string& ABaslik, const std::u16string& ASoru, std::u16string& ADeger) {
  // The :: is needed here and in the two methods below: the member has the same name and would
  // hide the free function that shows the dialog.
  return ::MetinSor(this, ABaslik, ASoru, ADeger);
}
bool TAnaForm::AyarlarDuzenle(TAyarlar& AAyarlar) { return ::AyarlarDuzenle(AAyarlar, this); }
void TAnaForm::HakkindaGoster(const std::u16string& AMotorNotu) { ::HakkindaGoster(this, AMotorNotu); }
