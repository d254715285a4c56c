// The GDI canvas means what the recording canvas says: shapes drawn into a
// memory bitmap, their pixels read back. And the Win32 window's way back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/uygulama.h"
#include "zemin/win32/arac/gdi.h"

using namespace zemin;
using zemin::gdi::TBitmapTuvali;

namespace {

const TColor kKirmizi = Renk(0xFF0000), kMavi = Renk(0x0000FF), kYesil = Renk(0x00FF00);

// The pixels of row Y from X1 up to (not including) X2, as letters: '.' white,
// 'r', 'g', 'b' the three test colours, '?' anything else.
std::string Satir(const TBitmapTuvali& t, int Y, int X1, int X2) {
  std::string s;
  for (int x = X1; x < X2; ++x) {
    TColor c = t.Piksel(x, Y);
    s += c == clWhite ? '.' : c == kKirmizi ? 'r' : c == kYesil ? 'g' : c == kMavi ? 'b' : '?';
  }
  return s;
}
std::string Sutun(const TBitmapTuvali& t, int X, int Y1, int Y2) {
  std::string s;
  for (int y = Y1; y < Y2; ++y) s += t.Piksel(X, y) == clWhite ? '.' : '#';
  return s;
}

// The system draws the caption buttons of every window and dialog from its symbol
// font: without it they show as letters ("0 1 r") instead of the glyphs.
TEST(GdiTuval, TheSymbolFontOfTheCaptionButtonsIsThere) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Marlett");
  bool var = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &lf,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM l) -> int {
        *reinterpret_cast<bool*>(l) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&var), 0);
  ReleaseDC(nullptr, dc);
  EXPECT_TRUE(var);
}

TEST(GdiTuval, ALineLeavesItsEndPointOut) {
  TBitmapTuvali t(20, 10);
  t.Pen.Color = kKirmizi;
  t.MoveTo(2, 5);
  t.LineTo(10, 5);
  EXPECT_EQ(Satir(t, 5, 0, 12), "..rrrrrrrr..");
}

TEST(GdiTuval, ARectangleTakesItsBoxWithRightAndBottomOutside) {
  TBitmapTuvali t(20, 12);
  t.Pen.Color = kMavi;
  t.Brush.Style = TBrushStyle::bsClear;  // hollow: the inside stays as it was
  t.Rectangle(2, 2, 12, 10);
  EXPECT_EQ(Satir(t, 2, 0, 14), "..bbbbbbbbbb..");
  EXPECT_EQ(Satir(t, 5, 0, 14), "..b........b..");
  EXPECT_EQ(Satir(t, 9, 0, 14), "..bbbbbbbbbb..");
  EXPECT_EQ(Satir(t, 10, 0, 14), "..............");
  t.Brush = {kYesil, TBrushStyle::bsSolid};
  t.Rectangle(2, 2, 12, 10);
  EXPECT_EQ(Satir(t, 5, 0, 14), "..bggggggggb..");
}

TEST(GdiTuval, WithoutAPenAFilledShapeEndsOnePixelShort) {
  // Why a filled rounded rectangle over L..R inclusive is drawn to R+1, B+1.
  TBitmapTuvali t(20, 20);
  t.Pen.Style = TPenStyle::psClear;
  t.Brush.Color = kKirmizi;
  t.Rectangle(2, 2, 12, 10);
  EXPECT_EQ(Satir(t, 5, 0, 14), "..rrrrrrrrr...");
  EXPECT_EQ(Satir(t, 9, 0, 14), "..............");
}

TEST(GdiTuval, RoundedCornersStayEmptyAndTheMiddleEdgesAreFull) {
  TBitmapTuvali t(24, 24);
  t.Pen.Color = kMavi;
  t.Brush.Color = kYesil;
  t.RoundRect(2, 2, 22, 22, 14, 14);
  EXPECT_EQ(t.Piksel(2, 2), clWhite);
  EXPECT_EQ(t.Piksel(3, 3), clWhite);
  EXPECT_EQ(t.Piksel(12, 2), kMavi);
  EXPECT_EQ(t.Piksel(2, 12), kMavi);
  EXPECT_EQ(t.Piksel(21, 12), kMavi);
  EXPECT_EQ(t.Piksel(12, 12), kYesil);
  EXPECT_EQ(t.Piksel(22, 12), clWhite);
}

TEST(GdiTuval, ATwoPixelPenCoversTwoRows) {
  TBitmapTuvali t(30, 20);
  t.Pen = {kKirmizi, 2, TPenStyle::psSolid};
  t.MoveTo(4, 10);
  t.LineTo(24, 10);
  std::string s = Sutun(t, 12, 6, 14);
  EXPECT_EQ(std::count(s.begin(), s.end(), '#'), 2) << s;
  EXPECT_EQ(t.Piksel(12, 10), kKirmizi);
}

TEST(GdiTuval, AnEllipseStaysInItsBoxAndAHollowOneLeavesItsMiddle) {
  TBitmapTuvali t(20, 20);
  t.Pen.Color = kMavi;
  t.Brush.Style = TBrushStyle::bsClear;
  t.Ellipse(2, 2, 17, 17);
  EXPECT_EQ(t.Piksel(9, 9), clWhite);
  EXPECT_EQ(t.Piksel(9, 2), kMavi);
  EXPECT_EQ(t.Piksel(2, 2), clWhite);
  EXPECT_EQ(Satir(t, 17, 0, 20), "....................");
  t.Brush = {kYesil, TBrushStyle::bsSolid};
  t.Ellipse(2, 2, 17, 17);
  EXPECT_EQ(t.Piksel(9, 9), kYesil);
}

TEST(GdiTuval, ThePolygonAndTheArcDrawOnlyAlongTheirOutline) {
  TBitmapTuvali t(20, 20);
  t.Pen.Color = kMavi;
  t.Brush.Color = kYesil;
  t.Polygon({{2, 2}, {16, 2}, {16, 16}, {2, 16}});
  EXPECT_EQ(t.Piksel(9, 9), kYesil);
  EXPECT_EQ(t.Piksel(2, 9), kMavi);
  TBitmapTuvali a(20, 20);
  a.Pen.Color = kKirmizi;
  // The upper-right quarter, counter-clockwise from three o'clock to twelve.
  a.Arc(2, 2, 18, 18, 18, 10, 10, 2);
  EXPECT_EQ(a.Piksel(10, 10), clWhite);
  int ust_sag = 0, alt_sol = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (a.Piksel(x, y) == kKirmizi) (x >= 10 && y <= 10 ? ust_sag : alt_sol)++;
  EXPECT_GT(ust_sag, 8);
  EXPECT_EQ(alt_sol, 0);
}

TEST(GdiTuval, TheColourNoneDrawsNothing) {
  TBitmapTuvali t(10, 10);
  t.Pen.Color = clNone;
  t.Brush.Color = clNone;
  t.Rectangle(0, 0, 10, 10);
  t.FillRect({0, 0, 10, 10});
  t.MoveTo(0, 5);
  t.LineTo(10, 5);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Satir(t, y, 0, 10), "..........");
}

TEST(GdiTuval, TextFallsInsideItsExtentWithAnOpaqueOrClearBackground) {
  TBitmapTuvali t(120, 30);
  t.Font = {u"Tahoma", 10, false, kMavi};
  t.Brush.Color = kYesil;
  TSize s = t.TextExtent(u"Wm");
  ASSERT_GT(s.cx, 4);
  ASSERT_GT(s.cy, 4);
  t.TextOut(5, 5, u"Wm");
  int metin = 0, disarida = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      bool icinde = x >= 5 && x < 5 + s.cx && y >= 5 && y < 5 + s.cy;
      TColor c = t.Piksel(x, y);
      if (!icinde && c != clWhite) ++disarida;
      if (icinde && c != kYesil) ++metin;
    }
  EXPECT_EQ(disarida, 0);
  EXPECT_GT(metin, 0);
  EXPECT_EQ(t.Piksel(5, 5), kYesil);  // the solid brush is the background
  TBitmapTuvali c(120, 30);
  c.Font = t.Font;
  c.Brush.Style = TBrushStyle::bsClear;
  c.TextOut(5, 5, u"Wm");
  EXPECT_EQ(c.Piksel(5, 5), clWhite);
}

TEST(GdiTuval, APixelBufferIsStretchedIntoItsRectangle) {
  // B, G, R, 0 per pixel, top-down: red, green / blue, white.
  const uint32_t kare[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  TBitmapTuvali t(10, 10);
  t.PikselCiz({2, 2, 6, 6}, kare, 2, 2);
  EXPECT_EQ(Satir(t, 2, 0, 8), "..rrgg..");
  EXPECT_EQ(Satir(t, 5, 0, 8), "..bb....");
  EXPECT_EQ(Satir(t, 6, 0, 8), "........");
}

TEST(GdiTuval, AClipMovesTheOriginAndKeepsDrawingInside) {
  TBitmapTuvali t(20, 20);
  t.Brush.Color = kKirmizi;
  t.KirpmaBaslat(10, 10, {0, 0, 5, 5});
  t.FillRect({-10, -10, 20, 20});
  t.KirpmaBitir();
  EXPECT_EQ(Satir(t, 9, 0, 20), "....................");
  EXPECT_EQ(Satir(t, 12, 0, 20), "..........rrrrr.....");
  t.FillRect({0, 0, 2, 2});  // the clip is gone
  EXPECT_EQ(t.Piksel(0, 0), kKirmizi);
}

// A program that links the toolkit makes no window of its own until it needs one.
int GizliPencereSayisi() {
  int n = 0;
  for (HWND h = nullptr; (h = FindWindowExW(HWND_MESSAGE, h, L"OrmalinGizli", nullptr));) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == GetCurrentProcessId()) ++n;
  }
  return n;
}

TEST_COCUK(gizli_pencere) {
  if (GizliPencereSayisi() != 0) return 1;
  Application().Queue([] {});
  Application().ProcessMessages();
  return GizliPencereSayisi() == 1 ? 0 : 2;
}

TEST(Win32Pencere, TheLoopsWindowIsMadeOnlyWhenTheLoopIsUsed) {
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"gizli_pencere"}), 0);
}

TEST(Win32Pencere, MessagesReachTheControlAndItsGraphicChild) {
  TForm form(nullptr);
  form.SetBounds(50, 50, 300, 200);
  TPanel panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  panel.SetParent(&form);
  TGraphicControl g(&form);
  g.SetBounds(10, 10, 20, 20);
  g.SetParent(&panel);
  form.Show();
  std::vector<std::string> goren;
  g.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
    goren.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                    ((s & ssDouble) ? " double" : ""));
  };
  g.OnClick = [&] { goren.push_back("click"); };
  g.OnDblClick = [&] { goren.push_back("dblclick"); };
  TColor boyanan = clNone;
  panel.OnPaint = [&](TCanvas& c) {
    auto* b = dynamic_cast<gdi::TGdiTuvali*>(&c);
    boyanan = b ? GetPixel(b->Dc(), 150, 50) : clNone;
  };
  panel.SetColor(kYesil);
  HWND h = reinterpret_cast<HWND>(panel.Handle());
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 16));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(15, 16));
  SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(15, 16));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(15, 16));
  EXPECT_EQ(goren, (std::vector<std::string>{"down 5,6", "click", "dblclick", "down 5,6 double"}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The paint goes through a memory bitmap filled with the panel's colour first.
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(boyanan, kYesil);
  EXPECT_EQ(SendMessageW(h, WM_ERASEBKGND, 0, 0), 1);
}

TEST(Win32Pencere, KeysAndFocusComeBackAndASwallowedKeyStops) {
  TForm form(nullptr);
  TPanel panel(&form);
  panel.SetBounds(0, 0, 100, 100);
  panel.SetParent(&form);
  form.Show();
  std::vector<std::string> goren;
  panel.OnEnter = [&] { goren.push_back("enter"); };
  panel.OnExit = [&] { goren.push_back("exit"); };
  panel.OnKeyDown = [&](uint16_t& k, TShiftState) {
    goren.push_back("key " + std::to_string(k));
    if (k == VK_ESCAPE) k = 0;
  };
  panel.SetFocus();
  EXPECT_TRUE(panel.Focused());
  HWND h = reinterpret_cast<HWND>(panel.Handle());
  EXPECT_EQ(SendMessageW(h, WM_KEYDOWN, VK_ESCAPE, 0), 0);
  form.SetFocus();
  EXPECT_FALSE(panel.Focused());
  EXPECT_EQ(goren, (std::vector<std::string>{"enter", "key 27", "exit"}));
}

// Alt pressed and released alone opens the window menu, whose loop then takes every
// key until Alt or Escape comes alone. A chord whose key the hook swallowed is no
// Alt alone: its release must open nothing. The form's procedure is wrapped to
// count the menu requests instead of running the menu's loop.
int gMenuIstegi = 0;
WNDPROC gFormYordami = nullptr;
LRESULT CALLBACK MenuSayan(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_KEYMENU) {
    ++gMenuIstegi;
    return 0;
  }
  return CallWindowProcW(gFormYordami, h, m, w, l);
}

TEST(Win32Pencere, ASwallowedAltChordOpensNoWindowMenuWhenAltIsReleased) {
  TForm form(nullptr);
  form.SetBounds(40, 40, 300, 200);
  TEdit e(&form);
  e.SetBounds(10, 10, 200, 24);
  e.SetParent(&form);
  form.Show();
  HWND f = reinterpret_cast<HWND>(form.Handle());
  gFormYordami =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(f, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuSayan)));
  Application().OnMessage = [](const TMesaj& m, bool& yut) {
    yut = m.Tur == TMesajTuru::SistemTusBas && m.Tus == VK_LEFT;
  };
  // Alt, then a key with Alt held (or none), then the releases, as the system
  // posts them; Alt goes up first, as a quick hand and xdotool let it.
  const LPARAM altta = LPARAM(1) | (LPARAM(1) << 29), birakildi = LPARAM(3) << 30;
  auto akor = [&](HWND h, int tus) {
    gMenuIstegi = 0;
    PostMessageW(h, WM_SYSKEYDOWN, VK_MENU, altta);
    if (tus) PostMessageW(h, WM_SYSKEYDOWN, WPARAM(tus), altta);
    PostMessageW(h, WM_SYSKEYUP, VK_MENU, 1 | birakildi);
    if (tus) PostMessageW(h, WM_KEYUP, WPARAM(tus), 1 | birakildi);
    Application().ProcessMessages();
    return gMenuIstegi;
  };
  HWND kutu = reinterpret_cast<HWND>(e.Handle());
  for (HWND h : {f, kutu}) {
    SCOPED_TRACE(h == f ? "keys for the form" : "keys for the edit");
    EXPECT_EQ(akor(h, 0), 1) << "Alt alone opens the window menu";
    EXPECT_EQ(akor(h, VK_RIGHT), 0) << "a chord that reached the window";
    EXPECT_EQ(akor(h, VK_LEFT), 0) << "a chord the hook swallowed";
  }
  Application().OnMessage = nullptr;
  SetWindowLongPtrW(f, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gFormYordami));
}

TEST(Win32Pencere, TheSystemsEditReportsTypingAndTakesItsColoursAndLongTexts) {
  TForm form(nullptr);
  TEdit e(&form);
  e.SetBounds(10, 10, 200, 24);
  e.SetColor(kYesil);
  e.SetFont({u"Tahoma", 10, false, kMavi});
  e.SetParent(&form);
  form.Show();
  std::vector<std::string> goren;
  e.OnChange = [&] { goren.push_back(test::U8(e.Text())); };
  e.OnKeyPress = [](char16_t& c) {
    if (c == u'q') c = 0;
  };
  HWND h = reinterpret_cast<HWND>(e.Handle());
  e.SetText(u"ab");
  SendMessageW(h, EM_SETSEL, 2, 2);
  SendMessageW(h, WM_CHAR, u'q', 0);  // swallowed by the handler
  SendMessageW(h, WM_CHAR, u'c', 0);
  EXPECT_EQ(e.Text(), u"abc");
  EXPECT_EQ(goren, (std::vector<std::string>{"ab", "abc"}));
  e.SelectAll();
  EXPECT_EQ(e.SelLength(), 3);
  HDC dc = GetDC(h);
  EXPECT_NE(
      SendMessageW(GetParent(h), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)),
      0);
  EXPECT_EQ(GetBkColor(dc), kYesil);
  EXPECT_EQ(GetTextColor(dc), kMavi);
  ReleaseDC(h, dc);
  e.SetText(std::u16string(100000, u'x'));
  EXPECT_EQ(GetWindowTextLengthW(h), 100000);
}

TEST(Win32Pencere, AModalDialogRunsItsOwnLoopAndTheHookSeesItsKeysFirst) {
  TForm ana(nullptr);
  ana.SetBounds(10, 10, 400, 300);
  ana.Show();
  TForm d(nullptr);
  d.SahipForm = &ana;
  d.Position = TPosition::poOwnerFormCenter;
  d.SetBorderStyle(TFormBorderStyle::bsDialog);
  d.SetClientSize(300, 120);
  TEdit e(&d);
  e.SetBounds(10, 10, 200, 24);
  e.SetParent(&d);
  TButton tamam(&d);
  tamam.SetBounds(10, 60, 80, 28);
  tamam.Default = true;
  tamam.ModalResult = mrOk;
  tamam.SetParent(&d);
  std::vector<std::string> goren;
  Application().OnMessage = [&](const TMesaj& m, bool& yut) {
    if (m.Tur != TMesajTuru::TusBas) return;
    goren.push_back(std::to_string(m.Tus) + (m.KokPencere == d.Handle() ? " dialog" : " other"));
    yut = m.Tus == VK_F5;
  };
  bool anaKapali = false;
  Application().Queue([&] {
    anaKapali = !IsWindowEnabled(reinterpret_cast<HWND>(ana.Handle()));
    HWND h = reinterpret_cast<HWND>(e.Handle());
    PostMessageW(h, WM_KEYDOWN, VK_F5, 0);
    PostMessageW(h, WM_KEYDOWN, VK_RETURN, 0);
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  Application().OnMessage = nullptr;
  EXPECT_TRUE(anaKapali);
  EXPECT_TRUE(IsWindowEnabled(reinterpret_cast<HWND>(ana.Handle())));
  EXPECT_EQ(goren, (std::vector<std::string>{"116 dialog", "13 dialog"}));
  RECT i;
  GetClientRect(reinterpret_cast<HWND>(d.Handle()), &i);
  EXPECT_EQ(i.right, 300);
  EXPECT_EQ(i.bottom, 120);
  EXPECT_FALSE(d.Visible());
}

TEST(Win32Pencere, MaximisingKeepsTheNormalBounds) {
  TForm f(nullptr);
  f.SetBounds(30, 40, 300, 200);
  f.Show();
  f.SetWindowState(TWindowState::wsMaximized);
  EXPECT_TRUE(IsZoomed(reinterpret_cast<HWND>(f.Handle())));
  EXPECT_EQ(f.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(f.RestoreBounds(), (TRect{30, 40, 330, 240}));
  f.SetWindowState(TWindowState::wsNormal);
  EXPECT_EQ(f.BoundsRect(), (TRect{30, 40, 330, 240}));
}

// A step queued while the main form was being built (an engine starting its
// browser process, say) runs only once the form is on the screen and painted,
// with its child windows.
TEST(Win32Pencere, TheLoopShowsAndPaintsTheMainFormBeforeItRunsEarlierSteps) {
  struct TBoyanan : TCustomControl {
    std::vector<std::string>* Olaylar;
    TBoyanan(TComponent* AOwner, std::vector<std::string>* AOlaylar)
        : TCustomControl(AOwner), Olaylar(AOlaylar) {}
    void Paint(TCanvas&) override { Olaylar->push_back("boyandi"); }
  };
  std::vector<std::string> olaylar;
  TApplication& app = Application();
  app.Initialize();
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(40, 40, 240, 160);
  auto* cocuk = new TBoyanan(form.get(), &olaylar);
  cocuk->SetBounds(10, 10, 100, 60);
  cocuk->SetParent(form.get());
  TForm* f = form.get();
  app.CreateForm(std::move(form));
  app.Queue([&] {
    olaylar.push_back(f->Visible() && IsWindowVisible(reinterpret_cast<HWND>(f->Handle()))
                          ? "adim: ekranda"
                          : "adim: ekranda degil");
    app.Terminate();
  });
  app.Run();
  app.FormlariYoket();
  // The loop's end leaves its quit message for the next loop: not one of these tests'.
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  app.Initialize();
  ASSERT_FALSE(olaylar.empty());
  EXPECT_EQ(olaylar.front(), "boyandi");
  EXPECT_EQ(olaylar.back(), "adim: ekranda");
}

}  // namespace
