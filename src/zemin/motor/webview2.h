// The WebView2 control as the Edge engine uses it, shaped like the toolkit's
// TEdgeBrowser: a windowed control that makes its web view when asked
// (CreateWebView) and tells the outcome later, from the message loop, through
// OnCreateWebViewCompleted. Until then, and after a failure, the page calls do
// nothing and the queries answer with their defaults.
//
// Every event is raised on the main thread, from the message loop. A handler may
// free the control's owner (and so the control): nothing of the control is used
// after a handler returns.
//
// zemin/win32 drives the installed runtime through "WebView2Loader.dll" in the
// program's folder; zemin/bellek simulates the control (tests drive it through
// zemin/bellek/motor/webview2_sim.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zemin/arac/kontrol.h"

namespace zemin {

// The arguments of a new-window request: the address the page asked for, and
// whether the handler took care of it (then no window opens). A handler that
// throws counts as having taken care of it; its exception goes to the
// application's exception hook.
struct TEdgeYeniPencere {
  std::u16string Uri;
  bool Handled = false;
};

// A document about to load in the page (NavigationStarting) or in one of its
// frames (FrameNavigationStarting): the handler may refuse it before its request.
struct TEdgeGezinme {
  std::u16string Uri;
  bool AltCerceve = false;
  bool Cancel = false;
};

class TEdgeBrowser : public TWinControl {
 public:
  explicit TEdgeBrowser(TComponent* AOwner);
  ~TEdgeBrowser() override;

  // Set before CreateWebView; empty leaves the runtime's default.
  std::u16string UserDataFolder;

  // Starts making the web view (once; later calls do nothing).
  void CreateWebView();
  bool WebViewVar() const;  // the web view exists

  bool Navigate(const std::u16string& AAdres);  // false: the web view refused to start
  bool Source(std::u16string& AAdres);          // false when the web view cannot say
  void GoBack();
  void GoForward();
  void Refresh();
  void Stop();
  bool CanGoBack();
  bool CanGoForward();
  double ZoomFactor();  // 1.0 without a web view
  void SetZoomFactor(double AOran);
  void ExecuteScript(const std::u16string& AKod);  // the result is not waited for
  bool CanFocus() const;
  void SetFocus();

  std::function<void(int32_t AResult)> OnCreateWebViewCompleted;  // an HRESULT
  // Asked first for every document; one refused raises nothing more.
  std::function<void(TEdgeGezinme& AArgs)> OnBelgeSor;
  std::function<void()> OnNavigationStarting;
  std::function<void(bool AIsSuccess, int32_t AWebErrorStatus)> OnNavigationCompleted;
  std::function<void(const std::u16string& ABaslik)> OnDocumentTitleChanged;
  std::function<void()> OnSourceChanged;
  std::function<void(TEdgeYeniPencere& AArgs)> OnNewWindowRequested;

  struct TIc;  // the backend's part

 protected:
  void BoundsChanged() override;
  void VisibleChanged() override;

 private:
  std::unique_ptr<TIc> FIc;
};

}  // namespace zemin
