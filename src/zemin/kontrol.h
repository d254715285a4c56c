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
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

 protected:
  virtual void Notification(TComponent* AComponent) {}

 private:
  void Birak(TComponent* c);
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FHaberdar;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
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

  // Puts the control in front of its siblings: last in the parent's list, and its
  // native window (if any) on top of theirs.
  void BringToFront();

 protected:
  virtual void BoundsChanged() {}
  virtual void VisibleChanged() {}
  virtual void CaptionChanged() {}
  void SetBoundsQuiet(const TRect& R);  // layout: move without realigning the parent

 private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  size_t FSira = 0;  // its slot in the parent's list
  TAlign FAlign = TAlign::alNone;
  TRect FBounds;
  bool FVisible = true;
  std::u16string FCaption;
};

// The kinds of native window a windowed control can have.
enum class TPencereTuru { Cocuk, Form };

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The child controls, back to front.
  const std::vector<TControl*>& Controls() const;
  virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }

  bool HandleAllocated() const { return FPencere != nullptr; }
  // Makes the native window (and its parents' windows) if it does not exist yet.
  // Does nothing for a child control that has no parent window to live in.
  void HandleNeeded();
  uintptr_t Handle();  // the native window's handle, made when needed; 0 if it cannot be
  void Realign();

  void SetParent(TWinControl* AParent) override;

 protected:
  virtual TPencereTuru PencereTuru() const { return TPencereTuru::Cocuk; }
  void BoundsChanged() override;
  void VisibleChanged() override;
  void CaptionChanged() override;
  void DestroyHandle();

 private:
  friend class TControl;
  void Ekle(TControl* c);
  void Cikar(TControl* c);
  void Sikistir() const;
  yerel::TPencere* FPencere = nullptr;
  // A child that goes leaves an empty slot (null), so that taking a thousand tab
  // panels out one after another costs no shifting; Controls() closes the gaps.
  mutable std::vector<TControl*> FControls;
  mutable size_t FBosluk = 0;  // empty slots in FControls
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

 protected:
  TPencereTuru PencereTuru() const override { return TPencereTuru::Form; }
  virtual void DoClose(TCloseAction& AAction);

 private:
  int FIstemciG = -1, FIstemciY = -1;  // known once the native window reported it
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
