/*
 * Checks the rules of lifetime, layout and windows that components and controls keep, and how the
 * application runs queued steps and timers. Both an owner and a parent free what they hold, so a
 * control that is a local variable or held by a smart pointer has to leave its parent before the
 * parent goes. The tests of steps and timers set up their work first and then pump the message
 * loop, as nothing queued runs until the main thread does so.
 */
#include "zemin/arac/kontrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "ortak/cocuk.h"
#include "ortak/ortak.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;

namespace {

// Records who announced its end. The pointers are good for comparing only, because the objects
// behind them are going away.
struct TIzleyici : TComponent {
  TIzleyici() : TComponent(nullptr) {}
  std::vector<TComponent*> Gidenler;
  void Notification(TComponent* c) override { Gidenler.push_back(c); }
};

TEST(Kontrol, OwnerFreesWhatItOwnsAndWatchersHearOfIt) {
  TIzleyici izleyici;
  auto* sahip = new TComponent(nullptr);
  auto* a = new TComponent(sahip);
  auto* b = new TComponent(sahip);
  b->FreeNotification(&izleyici);
  // a has to leave its owner's list as it goes, or deleting the owner would free it again. The
  // watcher registered with b alone, so it hears nothing of a.
  delete a;
  EXPECT_EQ(sahip->Components(), std::vector<TComponent*>{b});
  delete sahip;
  EXPECT_EQ(izleyici.Gidenler, std::vector<TComponent*>{b});
}

TEST(Kontrol, ParentFreesItsChildControlsOwnedOrNot) {
  TIzleyici izleyici;
  auto* form = new TForm(nullptr);
  // Nothing here has an owner, so only the chain of parents, form to panel to ic, can free the
  // inner controls.
  auto* panel = new TPanel(nullptr);
  panel->SetParent(form);
  auto* ic = new TPanel(nullptr);
  ic->SetParent(panel);
  ic->FreeNotification(&izleyici);
  delete form;
  EXPECT_EQ(izleyici.Gidenler, std::vector<TComponent*>{ic});
}

// Top and bottom take the full width, left takes the height between them, and client gets the
// rest: 400x300 less 40 above, 20 below and 100 at the left leaves 100,40 to 400,280. Once shown,
// gizli takes 50 more from the top, hence 90.
TEST(Kontrol, AlignmentSharesTheClientAreaInToolkitOrder) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  TPanel govde(nullptr), ust(nullptr), alt(nullptr), sol(nullptr), gizli(nullptr);
  govde.SetAlign(TAlign::alClient);  // listed first, placed last
  ust.SetBounds(0, 0, 10, 40);
  ust.SetAlign(TAlign::alTop);
  alt.SetBounds(0, 0, 10, 20);
  alt.SetAlign(TAlign::alBottom);
  sol.SetBounds(0, 0, 100, 10);
  sol.SetAlign(TAlign::alLeft);
  gizli.SetBounds(0, 0, 10, 50);
  gizli.SetAlign(TAlign::alTop);
  gizli.Hide();
  for (TControl* c : std::initializer_list<TControl*>{&govde, &ust, &alt, &sol, &gizli}) c->SetParent(&form);
  EXPECT_EQ(ust.BoundsRect(), (TRect{0, 0, 400, 40}));
  EXPECT_EQ(alt.BoundsRect(), (TRect{0, 280, 400, 300}));
  EXPECT_EQ(sol.BoundsRect(), (TRect{0, 40, 100, 280}));
  EXPECT_EQ(govde.BoundsRect(), (TRect{100, 40, 400, 280}));
  gizli.Show();
  EXPECT_EQ(govde.BoundsRect(), (TRect{100, 90, 400, 280})) << "a control shown again takes its place";
  form.SetBounds(0, 0, 500, 300);
  EXPECT_EQ(govde.BoundsRect(), (TRect{100, 90, 500, 280}));
  // A parent deletes the children it still has, which must not happen to local variables.
  for (TControl* c : std::initializer_list<TControl*>{&govde, &ust, &alt, &sol, &gizli})
    c->SetParent(nullptr);
}

TEST(Kontrol, HandlesFollowTheParentChain) {
  TForm form(nullptr);
  TPanel panel(nullptr);
  TPanel yetim(nullptr);
  yetim.HandleNeeded();
  EXPECT_FALSE(yetim.HandleAllocated()) << "a child with no parent has no window to live in";
  panel.SetParent(&form);
  EXPECT_FALSE(panel.HandleAllocated());
  // A child's window lives in its parent's, so asking for the panel's makes the form's as well.
  panel.HandleNeeded();
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_TRUE(panel.HandleAllocated());
  yetim.SetParent(&panel);
  EXPECT_TRUE(yetim.HandleAllocated()) << "a parent with a window gives its new child one";
  EXPECT_NE(yetim.Handle(), panel.Handle());
  yetim.SetParent(nullptr);
  EXPECT_FALSE(yetim.HandleAllocated());
  panel.SetParent(nullptr);
}

TEST(Kontrol, BringingToFrontPutsTheControlLastAndItsWindowOnTop) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  // Declared after the form, so the panels go first and take themselves off its list.
  std::vector<std::unique_ptr<TPanel>> p;
  for (int i = 0; i < 3; ++i) {
    p.push_back(std::make_unique<TPanel>(nullptr));
    p.back()->SetAlign(TAlign::alClient);
    p.back()->SetParent(&form);
  }
  form.HandleNeeded();
  const uintptr_t f = form.Handle();
  p[0]->BringToFront();
  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{p[1].get(), p[2].get(), p[0].get()}));
  EXPECT_EQ(test::EnUstCocuk(f), p[0]->Handle());
  p[0]->BringToFront();  // already in front
  p[1]->BringToFront();
  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{p[2].get(), p[0].get(), p[1].get()}));
  EXPECT_EQ(test::EnUstCocuk(f), p[1]->Handle());
  TPanel yetim(nullptr);
  yetim.BringToFront();  // no parent: nothing to do
  p.clear();
  EXPECT_TRUE(form.Controls().empty());
}

// Children leave gaps in the list as they go; what is left keeps its order, in
// every order of going, and the list reads as if it had none.
TEST(Kontrol, ChildrenGoingInAnyOrderLeaveTheOthersInTheirOrder) {
  // Children go from the front, from the back, then scattered; kalan is the list expected after
  // each step.
  for (int sira : {0, 1, 2}) {
    SCOPED_TRACE(sira);
    TPanel ebeveyn(nullptr);
    constexpr int n = 100;
    std::vector<TPanel*> c;
    for (int i = 0; i < n; ++i) {
      c.push_back(new TPanel(nullptr));
      c.back()->SetParent(&ebeveyn);
    }
    std::vector<TControl*> kalan(c.begin(), c.end());
    for (int k = 0; k < n - 3; ++k) {
      int i = sira == 0   ? 0
              : sira == 1 ? static_cast<int>(kalan.size()) - 1
                          : (k * 7) % static_cast<int>(kalan.size());
      TControl* giden = kalan[i];
      kalan.erase(kalan.begin() + i);
      if (k % 2) giden->SetParent(nullptr);  // taken out first, or out as it goes
      delete giden;
      if (k % 10 == 0) {
        ASSERT_EQ(ebeveyn.Controls(), kalan);
      }
    }
    // Already last, so this changes nothing. The next call moves the first to the end, which the
    // rotation by one repeats in kalan.
    kalan.back()->BringToFront();
    kalan.front()->BringToFront();
    std::rotate(kalan.begin(), kalan.begin() + 1, kalan.end());
    EXPECT_EQ(ebeveyn.Controls(), kalan);
  }
}

TEST(Uygulama, QueuedStepsRunOnTheMainThreadInOrder) {
  std::vector<int> sira;
  auto ana = std::this_thread::get_id();
  bool baskaIplik = false;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i)
      Application().Queue([&, i] {
        sira.push_back(i);
        baskaIplik |= std::this_thread::get_id() != ana;
      });
  });
  // Queue must not wait for its step to run: the main thread is held here and runs the steps only
  // afterwards, in Pompala.
  t.join();
  EXPECT_TRUE(test::Pompala([&] { return sira.size() == 100; }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(sira[i], i);
  EXPECT_FALSE(baskaIplik);
}

TEST(Uygulama, AnExceptionInAStepGoesToTheHookAndTheLoopGoesOn) {
  int yakalanan = 0;
  bool sonraki = false;
  Application().OnException = [&] { ++yakalanan; };
  Application().Queue([] { throw std::runtime_error("x"); });
  Application().Queue([&] { sonraki = true; });
  EXPECT_TRUE(test::Pompala([&] { return sonraki; }));
  // The hook refers to a local variable and the application outlives this test, so it is taken off
  // again.
  Application().OnException = nullptr;
  EXPECT_EQ(yakalanan, 1);
}

// A thread of the backend (the network, the frame decoding) may queue a step
// while the process ends, after the static objects have gone. An exit handler
// registered before the application is first used runs just then.
TEST_COCUK(cikista_adim) {
  // Exit handlers and the destructors of static objects run in reverse order, so what is
  // registered first runs last.
  std::atexit([] { Application().Queue([] {}); });
  bool calisti = false;
  Application().Queue([&] { calisti = true; });
  Application().ProcessMessages();
  return calisti ? 0 : 3;
}

TEST(Uygulama, AStepQueuedWhileTheProcessEndsIsNoFault) {
  // Run as a separate process because the fault would come at its exit, where a crash shows as an
  // exit code other than 0.
  EXPECT_EQ(test::Calistir(test::BuProgram(), {u"--cocuk", u"cikista_adim"}), 0);
}

TEST(Zamanlayici, FiresAtItsIntervalUntilDisabled) {
  TTimer z(nullptr);
  z.SetInterval(50);
  int sayac = 0;
  z.OnTimer = [&] {
    if (++sayac == 3) z.SetEnabled(false);
  };
  EXPECT_TRUE(test::Pompala([&] { return sayac == 3; }));
  // Time enough for about four more firings at 50 ms, none of which may come.
  test::Pompala([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(sayac, 3);
}

}  // namespace
