// The window toolkit the shell is written against: components with an owner,
// controls with a parent and an alignment, panels, forms and timers.
//
// The tree, ownership and layout live here and are the same on every backend;
// only the native window behind a TWinControl differs (yerel.h).
//
// Ownership follows the toolkit: an owner frees the components it owns, and a
// windowed control frees the child controls it still holds when it goes, owned
// or not. Whoever keeps a pointer to a control it does not own asks for a free
// notification and hears of its end through Notification.
//
// Events come back from the native window through one entry, TWinControl::
// YerelOlay (the backends only translate into it). A control answers them in
// virtual methods (Paint, MouseDown, KeyDown, ...) whose default raises the
// matching handler, so any control, a plain TPanel too, can be used as-is:
//
//   panel->OnPaint = [](TCanvas& C) { C.FillRect({0, 0, 10, 10}); };
//   panel->OnMouseDown = [](TMouseButton B, TShiftState S, int X, int Y) { ... };
//   panel->OnKeyDown = [](uint16_t& Key, TShiftState S) { if (Key == vkReturn) Key = 0; };
//
// Mouse coordinates are the receiving control's client pixels. A child without
// a window (TGraphicControl) gets the mouse events that fall on it and paints on
// its parent's canvas. While a button is held the control it went down on keeps
// the mouse (capture). A double-click arrives as down, up, DblClick, and a second
// down with ssDouble. Setting Key to 0 in a key handler swallows the key.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zemin/arac/tuval.h"

namespace zemin {

namespace yerel {
struct TPencere;
struct TZamanlayici;
}  // namespace yerel

class TComponent {
 public:
  explicit TComponent(TComponent* AOwner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }

  // AOther is told (Notification) when this component is destroyed, and the
  // other way round.
  void FreeNotification(TComponent* AOther);
  void RemoveFreeNotification(TComponent* AOther);

  std::u16string Name;
  intptr_t Tag = 0;

  // Expires when the component is destroyed: code that calls a handler, which
  // may free the component, checks it before touching the component again.
  std::weak_ptr<void> Canlilik();

 protected:
  virtual void Notification(TComponent* AComponent) {}

 private:
  void Birak(TComponent* c);
  std::shared_ptr<char> FCanli;
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FHaberdar;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Icerir(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// Modifier keys and mouse buttons held, and whether a button down is the second
// click of a double-click.
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

// Virtual-key codes the shell's windows look at (the platform's values).
constexpr uint16_t vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
                   vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
                   vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46, vkF4 = 115, vkF5 = 116,
                   vkF11 = 122;

// Which edges of its parent a control keeps its distance to when the parent's
// client area changes size (for a control without an alignment).
using TAnchors = uint8_t;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

// What a modal form ends with.
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

enum class TCursor { crDefault, crArrow, crHandPoint, crIBeam, crSizeWE, crSizeNS, crHSplit, crVSplit };

enum class TFormBorderStyle { bsSizeable, bsDialog, bsNone };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
// Where a form first shows: where its bounds say, centred on the screen's work
// area, or centred on its owner form (SahipForm).
enum class TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

// What a native window reports to its control.
enum class TOlayTuru {
  Boya,          // paint the client area on Tuval
  FareBas,       // a button went down at (X, Y); Shift holds ssDouble for a double-click's second down
  FareBirak,     // a button came up
  FareHareket,   // the mouse moved
  FareAyrildi,   // the mouse left the window
  CiftTik,       // the double-click notification, before the second down
  Teker,         // wheel by Teker (120 a notch) at (X, Y); Islendi when a control took it
  TusBas,        // key down (Tus); a handler may swallow it (Islendi)
  TusBirak,      // key up
  Karakter,      // a typed character
  OdakAldi,      // the keyboard focus came
  OdakKaybetti,  // the keyboard focus went
  Etkin,         // a form became the active window (Etkin) or stopped being it
  Boyut,         // a form was moved or resized: outer Dis, client IstemciG x IstemciY
  Kapat,         // the close box or the system's close keys
  Degisti,       // a native edit's text was changed by the user: Metin
};
struct TOlay {
  TOlayTuru Tur = TOlayTuru::Boya;
  int X = 0, Y = 0;
  TMouseButton Dugme = TMouseButton::mbLeft;
  TShiftState Shift = 0;
  int Teker = 0;
  uint16_t Tus = 0;
  char16_t Karakter = 0;
  bool Etkin = false;
  class TWinControl* Diger = nullptr;  // OdakKaybetti: the control the focus goes to, if one of ours
  bool OdakGetirdi = false;  // FareBas: the press gave the window the focus (the system's edit takes it itself)
  class TCanvas* Tuval = nullptr;
  TRect Dis{};
  int IstemciG = 0, IstemciY = 0;
  TWindowState Durum = TWindowState::wsNormal;  // Boyut: the form's state now
  std::u16string Metin{};
  bool Islendi = false;  // out: the control took the event (wheel handled, key or character swallowed)
};

class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign A);

  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  TRect BoundsRect() const { return FBounds; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  bool Visible() const { return FVisible; }
  void SetVisible(bool AVisible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& ACaption);

  TColor Color() const { return FColor; }
  void SetColor(TColor AColor);
  const TFont& Font() const { return FFont; }
  // Sets the control's own font (ParentFont is then off) and passes it on to the
  // children that take their parent's.
  void SetFont(const TFont& AFont);
  // While set, the control has its parent's font, now and when the parent's changes.
  bool ParentFont = true;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);
  TCursor Cursor = TCursor::crDefault;
  TAnchors Anchors = akLeft | akTop;
  std::u16string Hint;  // tooltip text, shown while ShowHint is set
  bool ShowHint = false;

  // Paints the control alone on C, at C's origin, as a paint of its window would
  // (background, Paint, children without a window).
  void PaintTo(TCanvas& C);
  // Asks for a repaint of the control's area; the paint comes later.
  virtual void Invalidate();
  // Client coordinates to screen coordinates and back.
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  // During a paint, the canvas painted on; otherwise one that measures text in
  // the control's font (and draws nowhere).
  TCanvas& Canvas();

  std::function<void(TCanvas&)> OnPaint;
  std::function<void(TMouseButton, TShiftState, int X, int Y)> OnMouseDown, OnMouseUp;
  std::function<void(TShiftState, int X, int Y)> OnMouseMove;
  std::function<void()> OnMouseEnter, OnMouseLeave, OnClick, OnDblClick, OnResize;

  // The event entry of a control without a window, called by its parent; also
  // used by the parent for itself.
  virtual void Paint(TCanvas& C);
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
  virtual void MouseMove(TShiftState AShift, int X, int Y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Click();
  virtual void DblClick();
  virtual void Resize();

  // Puts the control in front of its siblings: last in the parent's list, and its
  // native window (if any) on top of theirs.
  void BringToFront();

 protected:
  // A control without a window has its parent painted again.
  virtual void BoundsChanged() { ParentInvalidate(); }
  virtual void VisibleChanged() { ParentInvalidate(); }
  virtual void CaptionChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void EnabledChanged();
  void SetBoundsQuiet(const TRect& R);  // layout: move without realigning the parent
  void SetCaptionQuiet(const std::u16string& ACaption) { FCaption = ACaption; }  // the window has it already
  void BoyutDegistiyse(const TRect& AEski);
  void ParentInvalidate();
  void YaziTipiDevral(const TFont& AFont);

 private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  size_t FSira = 0;  // its slot in the parent's list
  TAlign FAlign = TAlign::alNone;
  TRect FBounds;
  bool FVisible = true;
  bool FEnabled = true;
  std::u16string FCaption;
  TColor FColor = clWhite;
  TFont FFont;
  TCanvas* FBoyanan = nullptr;
  std::unique_ptr<TCanvas> FOlcu;
};

// A control without a native window: it paints on its parent's canvas and gets
// the mouse events that fall on it from its parent.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) { SetColor(clNone); }
};

// The kinds of native window a windowed control can have: a plain child, a
// top-level form, the system's single-line edit, a pop-up that never takes the
// activation (tooltips).
enum class TPencereTuru { Cocuk, Form, Duzenle, Ipucu };

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The child controls, back to front.
  const std::vector<TControl*>& Controls() const;

  bool HandleAllocated() const { return FPencere != nullptr; }
  // Makes the native window (and its parents' windows) if it does not exist yet.
  // Does nothing for a child control that has no parent window to live in.
  void HandleNeeded();
  uintptr_t Handle();  // the native window's handle, made when needed; 0 if it cannot be
  void Realign();

  void SetParent(TWinControl* AParent) override;
  void Invalidate() override;
  void InvalidateRect(const TRect& R);
  void Update();  // paints now what waits to be painted
  void Repaint() { Invalidate(), Update(); }

  // The one way back from the native window (see the top of this header).
  void YerelOlay(TOlay& AOlay);
  // What a paint of the window draws: the background in Color (unless clNone),
  // Paint, then the visible children without a window of their own, each moved
  // to its place and clipped to it.
  void PaintWindow(TCanvas& C);

  // Keyboard focus. A control with TabStop also takes the focus when clicked.
  bool TabStop = false;
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  // The windowed control that has the keyboard focus now, if it is one of ours.
  static TWinControl* OdakKontrolu();
  // The text of the tooltip shown now (a control's Hint, half a second after the
  // mouse came onto it while ShowHint is set), empty when none is shown.
  static const std::u16string& GorunenIpucu();

  std::function<void(uint16_t&Key, TShiftState)> OnKeyDown, OnKeyUp;
  std::function<void(char16_t& Key)> OnKeyPress;
  std::function<void()> OnEnter, OnExit;
  std::function<void(TShiftState, int ADelta, int X, int Y, bool& AHandled)> OnMouseWheel;

  virtual void KeyDown(uint16_t& Key, TShiftState AShift);
  virtual void KeyUp(uint16_t& Key, TShiftState AShift);
  virtual void KeyPress(char16_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoMouseWheel(TShiftState AShift, int ADelta, int X, int Y);

  // The topmost visible child without a window at the client point, or null.
  TControl* GrafikKontrolBul(int X, int Y) const;

 protected:
  virtual TPencereTuru PencereTuru() const { return TPencereTuru::Cocuk; }
  // A window of its own on the desktop, with no parent window (a form, a tooltip).
  bool UstDuzeyMi() const {
    return PencereTuru() == TPencereTuru::Form || PencereTuru() == TPencereTuru::Ipucu;
  }
  void BoundsChanged() override;
  void VisibleChanged() override;
  void CaptionChanged() override;
  void DestroyHandle();
  yerel::TPencere* Pencere() const { return FPencere; }
  // The last press brought the window the focus (read in MouseDown and MouseUp).
  bool BasisOdakGetirdi() const { return FBasisOdakGetirdi; }
  TWinControl* FSonOdak = nullptr;  // a form's control that had the focus last

 private:
  friend class TControl;
  void Ekle(TControl* c);
  void Cikar(TControl* c);
  void FareOlayi(TOlay& AOlay);
  void FareHedefi(TControl* AHedef);
  void FareyiUnut(TControl* c);  // a child leaves: no mouse state points at it any more
  static void IpucuBekle(TControl* AKontrol);
  static void IpucuBitir();
  void OdakOlayi(bool AAldi);
  void Sikistir() const;
  yerel::TPencere* FPencere = nullptr;
  // A child that goes leaves an empty slot (null), so that taking a thousand tab
  // panels out one after another costs no shifting; Controls() closes the gaps.
  mutable std::vector<TControl*> FControls;
  mutable size_t FBosluk = 0;  // empty slots in FControls
  // Mouse state between events: the control under the mouse (this, a graphic
  // child or null when the mouse is outside), the child a held button went down
  // on, and whether that down was a double-click's.
  TControl* FFareUstunde = nullptr;
  TControl* FFareYakalayan = nullptr;
  bool FCiftBasis = false;
  bool FBasisOdakGetirdi = false;
  void OdagiUnut();
  void AnkrajlariUygula();
  int FAnkrajG = -1, FAnkrajY = -1;  // the client size the anchored children were last placed for
};

// A windowed control that paints itself entirely (override Paint).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
};

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner) : TWinControl(AOwner) {}
  TPanelBevel BevelOuter = TPanelBevel::bvRaised;
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // A close request (the close box, the system close keys, or the program).
  // Runs CloseQuery; if it says yes, DoClose, then hides the form or, for the
  // application's main form, ends the message loop.
  void Close();
  virtual bool CloseQuery();

  // A form's client area is its window less the frame and caption.
  TRect ClientRect() const override;
  // The backend reports a move or resize that the user or the system made.
  void YerelBoyutDegisti(const TRect& ADis, int AIstemciGenislik, int AIstemciYukseklik);

  std::function<void(bool& ACanClose)> OnCloseQuery;
  std::function<void(TCloseAction& AAction)> OnClose;
  // The system's close key and its window menu do nothing (a kiosk); ending the
  // system's session still ends the program.
  bool SistemKapatmasiYok = false;
  std::function<void()> OnActivate, OnDeactivate;
  bool Active() const { return FEtkin; }
  // The form sees its controls' keys before they do (KeyDown, KeyUp, KeyPress).
  bool KeyPreview = false;
  void Etkinlesti(bool AEtkin);  // the backend: the form became the active window, or stopped being it
  // The control inside the form that has, or last had, the focus.
  TWinControl* ActiveControl() const;
  // Set by a button's ModalResult or by the program; a modal form closes once it
  // is not mrNone.
  TModalResult ModalResult() const { return FModalSonuc; }
  void SetModalResult(TModalResult AResult) { FModalSonuc = AResult; }

  // Shows the form and runs a message loop of its own until ModalResult is set
  // (by a button, the program, or a close: mrCancel) and CloseQuery agrees; every
  // other form takes no input meanwhile. Then hides the form and gives back the
  // result. A form already shown, or already modal, is not made modal: mrCancel.
  TModalResult ShowModal();
  bool Modal() const { return FModal; }

  TFormBorderStyle BorderStyle() const { return FKenarlik; }
  void SetBorderStyle(TFormBorderStyle AStyle);
  TWindowState WindowState() const { return FDurum; }
  void SetWindowState(TWindowState AState);
  // The bounds of the normal state, kept while the form is maximised or minimised.
  TRect RestoreBounds() const { return FDurum == TWindowState::wsNormal ? BoundsRect() : FNormalSinir; }
  // Sets the outer size from the client size the form should have.
  void SetClientSize(int AGenislik, int AYukseklik);
  TPosition Position = TPosition::poDesigned;
  TForm* SahipForm = nullptr;  // for poOwnerFormCenter; the owner component when that is a form
  // The form has a taskbar button of its own (set before the window is made).
  bool KendiGorevDugmesi = false;
  // The forms that exist now, oldest first.
  static const std::vector<TForm*>& Formlar();

 protected:
  TPencereTuru PencereTuru() const override { return TPencereTuru::Form; }
  virtual void DoClose(TCloseAction& AAction);

 private:
  friend class TWinControl;
  void VisibleChanged() override;
  void Konumla();
  int FIstemciG = -1, FIstemciY = -1;  // known once the native window reported it
  bool FEtkin = false;
  bool FModal = false;
  bool FKonumlandi = false;
  TModalResult FModalSonuc = mrNone;
  TFormBorderStyle FKenarlik = TFormBorderStyle::bsSizeable;
  TWindowState FDurum = TWindowState::wsNormal;
  TRect FNormalSinir;
};

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t AMs);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);

  std::function<void()> OnTimer;

  void Tetikle();  // called by the backend when the interval has passed

 private:
  void Yenile();
  uint32_t FInterval = 1000;
  bool FEnabled = true;
  yerel::TZamanlayici* FZamanlayici = nullptr;
};

}  // namespace zemin
