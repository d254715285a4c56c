// Win32 backend: the WebView2 control over the installed runtime, reached through
// "WebView2Loader.dll" in the program's folder and the documented COM interfaces
// (webview2_com.h). Every callback of the runtime is an object of ours that only
// forwards to the control while the control lives; no exception leaves one: an
// exception of a handler goes to the application's exception hook, as the
// toolkit's own events do.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#include "zemin/motor/webview2.h"
#include "zemin/win32/motor/ole.h"
#include "zemin/win32/motor/webview2_com.h"

namespace zemin {

using namespace wv2;

namespace {

// Takes ownership of s, a string the runtime allocated for the caller: copies up to the
// terminating null and frees it with CoTaskMemFree. Null gives an empty string.
std::u16string GorevMetni(LPWSTR s) {
  std::u16string r;
  if (s) {
    r.assign(reinterpret_cast<const char16_t*>(s));
    CoTaskMemFree(s);
  }
  return r;
}

// A callback object of interface I whose Invoke takes A...; Kopar cuts it off
// from the control, after which it answers and does nothing.
template <class I, class... A>
class TGeriCagri final : public I {
 public:
  // AIs is the work to run on Invoke. It usually captures a raw pointer to the control's state,
  // which is why Kopar has to be called before that state goes.
  explicit TGeriCagri(std::function<HRESULT(A...)> AIs) : FIs(std::move(AIs)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** p) override {
    if (!p) return E_POINTER;
    // I::Kimlik is the id of the one interface this instance serves; any other request is refused
    // with a null pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, I::Kimlik)) {
      *p = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *p = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FSayac; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --FSayac;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE Invoke(A... a) override {
    try {
      // A copy: the work may free the control, which cuts this object off.
      auto is = FIs;
      // After Kopar the copy is empty, and the runtime gets S_OK as if the event had been handled.
      return is ? is(a...) : S_OK;
    } catch (...) {
      // The runtime learns only that the call failed; the shell hears why.
      Application().HandleException();
      return E_FAIL;
    }
  }
  // Drops the work and what it captured, while the object itself lives on for as long as the
  // runtime holds references. A call already in progress runs on with its own copy.
  void Kopar() { FIs = nullptr; }

 private:
  ~TGeriCagri() = default;
  // Starts at 1 for the creator, whose reference goes into a TKom through Devral.
  std::atomic<ULONG> FSayac{1};
  std::function<HRESULT(A...)> FIs;
};

using TOrtamCagri = TGeriCagri<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                               ICoreWebView2Environment*>;
using TDenetciCagri =
    TGeriCagri<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>;
using TBaslarCagri = TGeriCagri<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                ICoreWebView2NavigationStartingEventArgs*>;
using TBittiCagri = TGeriCagri<ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                               ICoreWebView2NavigationCompletedEventArgs*>;
using TBaslikCagri = TGeriCagri<ICoreWebView2DocumentTitleChangedEventHandler, ICoreWebView2*, IUnknown*>;
using TKaynakCagri =
    TGeriCagri<ICoreWebView2SourceChangedEventHandler, ICoreWebView2*, ICoreWebView2SourceChangedEventArgs*>;
using TPencereCagri = TGeriCagri<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                 ICoreWebView2NewWindowRequestedEventArgs*>;
using TBetikCagri = TGeriCagri<ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>;

// The loader, loaded once from the program's folder and kept for the process.
TOrtamYaratFn OrtamYaraticisi(HRESULT& AHata) {
  // The outcome of the first call is kept, failure and error code included. A loader that is put
  // in place later is not noticed until the program is restarted.
  static HMODULE modul = nullptr;
  static TOrtamYaratFn fn = nullptr;
  static DWORD hata = 0;
  static bool denendi = false;
  if (!denendi) {
    denendi = true;
    // A path with a folder makes Windows load exactly this file and not search other folders for
    // the name.
    std::u16string yol = DosyaKlasoru(ProgramDosyasi()) + u"WebView2Loader.dll";
    // Keeps Windows from showing its own error box when the file is absent or cannot be loaded;
    // the previous mode is restored right after.
    UINT onceki = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
    modul = LoadLibraryW(W(yol).c_str());
    // Read at once, because the SetErrorMode call that follows may change the thread's last error.
    if (!modul) hata = GetLastError();
    SetErrorMode(onceki);
    if (modul) {
      fn = reinterpret_cast<TOrtamYaratFn>(reinterpret_cast<void*>(GetProcAddress(modul, kOrtamYaratAdi)));
      if (!fn) hata = GetLastError();
    }
  }
  // AHata is set on success too and has meaning when the returned pointer is null. A missing file
  // gives error 126, which becomes 0x8007007E; with no error recorded, 127 gives 0x8007007F.
  AHata = HRESULT_FROM_WIN32(hata ? hata : ERROR_PROC_NOT_FOUND);
  return fn;
}

}  // namespace

// State of one WebView2 control. Creation runs in steps: CreateWebView asks for the environment,
// OrtamGeldi for the controller, and DenetciGeldi stores it, connects the events and answers.
struct TEdgeBrowser::TIc {
  explicit TIc(TEdgeBrowser* AKontrol) : Kontrol(AKontrol) {}
  TEdgeBrowser* Kontrol;
  // Set by the first CreateWebView and not reset, so a control makes one attempt in its life.
  bool Istendi = false;
  bool Bitti = false;  // the creation's answer was given
  // A life token without content. Code that may run after the control is gone holds a weak_ptr to
  // it and checks expired() before touching this object.
  std::shared_ptr<char> Canli = std::make_shared<char>();
  // The controller handles size, visibility, focus and zoom; Gorunum below is the page itself.
  // Both are null until DenetciGeldi succeeds, and the control's methods test them for that.
  TKom<ICoreWebView2Controller> Denetci;
  TKom<ICoreWebView2> Gorunum;
  TKom<TOrtamCagri> OrtamCagri;
  TKom<TDenetciCagri> DenetciCagri;
  TKom<TBaslarCagri> BaslarCagri;
  TKom<TBaslarCagri> CerceveCagri;
  TKom<TBittiCagri> BittiCagri;
  TKom<TBaslikCagri> BaslikCagri;
  TKom<TKaynakCagri> KaynakCagri;
  TKom<TPencereCagri> PencereCagri;
  // Tokens filled in by the add_ calls; the destructor needs them to remove the same handlers.
  EventRegistrationToken Baslar{}, Cerceve{}, Bitti_{}, Baslik{}, Kaynak{}, Pencere{};

  // The answer to CreateWebView, once.
  void Cevap(HRESULT AHr) {
    // Several paths can report the same failure, such as a callback and the call that started it;
    // the first answer wins.
    if (Bitti) return;
    Bitti = true;
    // The last statement on purpose: the handler may free the control, so neither this method nor
    // its callers touch a member afterwards.
    if (auto h = Kontrol->OnCreateWebViewCompleted) h(int32_t(AHr));
  }
  // The same, later from the loop: an answer is never given from inside CreateWebView.
  void SonraCevap(HRESULT AHr) {
    std::weak_ptr<char> canli = Canli;
    TIc* ic = this;
    // The pointer ic is used after the token is found alive. If the control is destroyed before
    // the loop gets here, the queued work does nothing.
    Application().Queue([canli, ic, AHr] {
      if (!canli.expired()) ic->Cevap(AHr);
    });
  }

  HRESULT OrtamGeldi(HRESULT AHr, ICoreWebView2Environment* AOrtam) {
    if (FAILED(AHr) || !AOrtam) {
      // A success code that comes without an object is reported as E_POINTER, so
      // OnCreateWebViewCompleted does not hear of a success that has nothing behind it.
      Cevap(FAILED(AHr) ? AHr : E_POINTER);
      return S_OK;
    }
    // The controller needs a parent window, and the environment arrives later than the request, so
    // the handle is fetched at this point.
    HWND h = reinterpret_cast<HWND>(Kontrol->Handle());
    if (!h) {
      Cevap(HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE));
      return S_OK;
    }
    // Kept in a member so that the destructor can cut it off if the controller arrives after the
    // control is gone.
    DenetciCagri = TKom<TDenetciCagri>::Devral(
        new TDenetciCagri([this](HRESULT hr, ICoreWebView2Controller* d) { return DenetciGeldi(hr, d); }));
    HRESULT hr = AOrtam->CreateCoreWebView2Controller(h, DenetciCagri.get());
    if (FAILED(hr)) Cevap(hr);
    // S_OK here means that the callback did its part; failures travel to the control's user
    // through Cevap.
    return S_OK;
  }

  HRESULT DenetciGeldi(HRESULT AHr, ICoreWebView2Controller* ADenetci) {
    if (FAILED(AHr) || !ADenetci) {
      Cevap(FAILED(AHr) ? AHr : E_POINTER);
      return S_OK;
    }
    // The runtime lends the pointer for the duration of the call, so a reference of our own is
    // added with Ekle, not taken over with Devral.
    Denetci = TKom<ICoreWebView2Controller>::Ekle(ADenetci);
    HRESULT hr = Denetci->get_CoreWebView2(Gorunum.Al());
    if (FAILED(hr) || !Gorunum) {
      // A controller without a page is of no use: it is closed before its release, and Denetci
      // becomes null again so that the other methods see no view.
      Denetci->Close();
      Denetci.Birak();
      Cevap(FAILED(hr) ? hr : E_POINTER);
      return S_OK;
    }
    // Size and visibility changes made during the creation had no controller to go to, so the
    // current values are applied now.
    Konumla();
    Denetci->put_IsVisible(Kontrol->Visible());
    // Connected before the answer is given: a handler that navigates from OnCreateWebViewCompleted
    // then also receives the events of that first navigation.
    OlaylariBagla();
    Cevap(S_OK);
    return S_OK;
  }

  void OlaylariBagla() {
    BaslarCagri = TKom<TBaslarCagri>::Devral(
        new TBaslarCagri([this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* a) {
          // False can mean that the handler freed the control. The lambda must then return without
          // reading Kontrol, and OnNavigationStarting is not raised for a refused document.
          if (!BelgeSor(a, false)) return S_OK;
          if (auto h = Kontrol->OnNavigationStarting) h();
          return S_OK;
        }));
    Gorunum->add_NavigationStarting(BaslarCagri.get(), &Baslar);
    CerceveCagri = TKom<TBaslarCagri>::Devral(
        new TBaslarCagri([this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* a) {
          // The result can be ignored, since nothing after it uses the control.
          BelgeSor(a, true);
          return S_OK;
        }));
    Gorunum->add_FrameNavigationStarting(CerceveCagri.get(), &Cerceve);
    BittiCagri = TKom<TBittiCagri>::Devral(
        new TBittiCagri([this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* a) {
          // These values stand if there are no arguments or a getter fails, so the handler then
          // hears of a failure with status 0.
          BOOL basarili = FALSE;
          COREWEBVIEW2_WEB_ERROR_STATUS durum = 0;
          if (a) {
            a->get_IsSuccess(&basarili);
            a->get_WebErrorStatus(&durum);
          }
          if (auto h = Kontrol->OnNavigationCompleted) h(basarili != FALSE, durum);
          return S_OK;
        }));
    Gorunum->add_NavigationCompleted(BittiCagri.get(), &Bitti_);
    BaslikCagri = TKom<TBaslikCagri>::Devral(new TBaslikCagri([this](ICoreWebView2* g, IUnknown*) {
      LPWSTR s = nullptr;
      std::u16string baslik;
      // If the title cannot be read, the handler is still called, with an empty string.
      if (g && SUCCEEDED(g->get_DocumentTitle(&s))) baslik = GorevMetni(s);
      if (auto h = Kontrol->OnDocumentTitleChanged) h(baslik);
      return S_OK;
    }));
    Gorunum->add_DocumentTitleChanged(BaslikCagri.get(), &Baslik);
    KaynakCagri = TKom<TKaynakCagri>::Devral(new TKaynakCagri([this](ICoreWebView2*, auto*) {
      if (auto h = Kontrol->OnSourceChanged) h();
      return S_OK;
    }));
    Gorunum->add_SourceChanged(KaynakCagri.get(), &Kaynak);
    PencereCagri = TKom<TPencereCagri>::Devral(
        new TPencereCagri([this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* a) {
          if (!a) return E_POINTER;
          LPWSTR s = nullptr;
          TEdgeYeniPencere istek;
          if (SUCCEEDED(a->get_Uri(&s))) istek.Uri = GorevMetni(s);
          // Handled first: a handler that fails leaves no window of the runtime's own.
          a->put_Handled(TRUE);
          bool bitti = false;
          Korumali([&] {
            if (auto h = Kontrol->OnNewWindowRequested) h(istek);
            bitti = true;
          });
          // Only the arguments from here on: the handler may have freed the control.
          if (bitti) a->put_Handled(istek.Handled ? TRUE : FALSE);
          return S_OK;
        }));
    Gorunum->add_NewWindowRequested(PencereCagri.get(), &Pencere);
  }

  // False when the handler refused the document (the navigation is then cancelled)
  // or freed the control.
  bool BelgeSor(ICoreWebView2NavigationStartingEventArgs* a, bool AAltCerceve) {
    // A copy, so the handler stays valid while it runs even if it frees the control that holds it.
    auto h = Kontrol->OnBelgeSor;
    if (!h || !a) return true;
    LPWSTR s = nullptr;
    TEdgeGezinme g;
    if (SUCCEEDED(a->get_Uri(&s))) g.Uri = GorevMetni(s);
    g.AltCerceve = AAltCerceve;
    // Taken before the call, because Canli is a member and may be gone once the handler returns.
    std::weak_ptr<char> canli = Canli;
    h(g);
    // Only the arguments from here on, unless the control lives.
    if (g.Cancel) a->put_Cancel(TRUE);
    // Both conditions count: a handler that accepts the document but frees the control also gives
    // false, which stops the caller from raising further events.
    return !g.Cancel && !canli.expired();
  }

  void Konumla() {
    // BoundsChanged can come before the controller exists; DenetciGeldi calls this again when it
    // does.
    if (!Denetci) return;
    RECT r{0, 0, Kontrol->Width(), Kontrol->Height()};
    Denetci->put_Bounds(r);
  }

  ~TIc() {
    // Late answers of the runtime find every callback cut off.
    if (OrtamCagri) OrtamCagri->Kopar();
    if (DenetciCagri) DenetciCagri->Kopar();
    if (Gorunum) {
      // A callback that was not created has no token to remove; this is the case when creation
      // stopped before OlaylariBagla.
      if (BaslarCagri) Gorunum->remove_NavigationStarting(Baslar);
      if (CerceveCagri) Gorunum->remove_FrameNavigationStarting(Cerceve);
      if (BittiCagri) Gorunum->remove_NavigationCompleted(Bitti_);
      if (BaslikCagri) Gorunum->remove_DocumentTitleChanged(Baslik);
      if (KaynakCagri) Gorunum->remove_SourceChanged(Kaynak);
      if (PencereCagri) Gorunum->remove_NewWindowRequested(Pencere);
    }
    // Also cut off after removal, since the runtime may still hold references to these objects and
    // their work points to this TIc.
    if (BaslarCagri) BaslarCagri->Kopar();
    if (CerceveCagri) CerceveCagri->Kopar();
    if (BittiCagri) BittiCagri->Kopar();
    if (BaslikCagri) BaslikCagri->Kopar();
    if (KaynakCagri) KaynakCagri->Kopar();
    if (PencereCagri) PencereCagri->Kopar();
    Gorunum.Birak();
    // Close ends the browser view and its window in an orderly way; releasing the reference alone
    // would leave that to the moment the last reference goes.
    if (Denetci) Denetci->Close();
    Denetci.Birak();
  }
};

TEdgeBrowser::TEdgeBrowser(TComponent* AOwner) : TWinControl(AOwner), FIc(new TIc(this)) {}

TEdgeBrowser::~TEdgeBrowser() { FIc.reset(); }

// Starts the creation and returns; the outcome comes later through OnCreateWebViewCompleted.
// Failures found here are queued with SonraCevap, so the caller does not get its answer before
// this method has returned.
void TEdgeBrowser::CreateWebView() {
  TIc* ic = FIc.get();
  // A repeated call does nothing and produces no second answer, even when the first attempt
  // failed.
  if (ic->Istendi) return;
  ic->Istendi = true;
  if (!win32::OleHazir()) {
    ic->SonraCevap(CO_E_NOTINITIALIZED);
    return;
  }
  HRESULT hata = S_OK;
  TOrtamYaratFn yarat = OrtamYaraticisi(hata);
  if (!yarat) {
    ic->SonraCevap(hata);
    return;
  }
  // The raw pointer ic is valid for as long as the work can run, because the destructor of TIc
  // empties this callback.
  ic->OrtamCagri = TKom<TOrtamCagri>::Devral(
      new TOrtamCagri([ic](HRESULT hr, ICoreWebView2Environment* o) { return ic->OrtamGeldi(hr, o); }));
  HRESULT hr;
  try {
    // Held in a named variable because the c_str() pointer must stay valid during the call. An
    // empty folder is passed as null, which lets the runtime choose its default.
    const std::wstring klasor = W(UserDataFolder);
    hr = yarat(nullptr, klasor.empty() ? nullptr : klasor.c_str(), nullptr, ic->OrtamCagri.get());
  } catch (...) {
    hr = E_FAIL;
  }
  // Covers a request that was refused at once; an accepted one is answered from OrtamGeldi or
  // DenetciGeldi.
  if (FAILED(hr)) ic->SonraCevap(hr);
}

bool TEdgeBrowser::WebViewVar() const { return bool(FIc->Gorunum); }

bool TEdgeBrowser::Navigate(const std::u16string& AAdres) {
  // True says that the navigation was accepted, not that the page loaded; that result comes with
  // OnNavigationCompleted. Without a view the answer is false.
  return FIc->Gorunum && SUCCEEDED(FIc->Gorunum->Navigate(W(AAdres).c_str()));
}

bool TEdgeBrowser::Source(std::u16string& AAdres) {
  // Cleared first, so the caller does not keep an old address when the result is false.
  AAdres.clear();
  LPWSTR s = nullptr;
  if (!FIc->Gorunum || FAILED(FIc->Gorunum->get_Source(&s))) return false;
  AAdres = GorevMetni(s);
  return true;
}

void TEdgeBrowser::GoBack() {
  // Without a view these commands do nothing and report nothing, unlike Navigate, which returns
  // false.
  if (FIc->Gorunum) FIc->Gorunum->GoBack();
}
void TEdgeBrowser::GoForward() {
  if (FIc->Gorunum) FIc->Gorunum->GoForward();
}
void TEdgeBrowser::Refresh() {
  if (FIc->Gorunum) FIc->Gorunum->Reload();
}
void TEdgeBrowser::Stop() {
  if (FIc->Gorunum) FIc->Gorunum->Stop();
}

bool TEdgeBrowser::CanGoBack() {
  BOOL b = FALSE;
  // No view and a failed query both count as no; b is read after the call has succeeded.
  return FIc->Gorunum && SUCCEEDED(FIc->Gorunum->get_CanGoBack(&b)) && b;
}
bool TEdgeBrowser::CanGoForward() {
  BOOL b = FALSE;
  return FIc->Gorunum && SUCCEEDED(FIc->Gorunum->get_CanGoForward(&b)) && b;
}

double TEdgeBrowser::ZoomFactor() {
  double d = 1.0;
  // 1.0, the unscaled size, is the answer when there is no controller or the query fails.
  if (!FIc->Denetci || FAILED(FIc->Denetci->get_ZoomFactor(&d))) return 1.0;
  return d;
}

void TEdgeBrowser::SetZoomFactor(double AOran) {
  if (FIc->Denetci) FIc->Denetci->put_ZoomFactor(AOran);
}

void TEdgeBrowser::ExecuteScript(const std::u16string& AKod) {
  if (!FIc->Gorunum) return;
  // The script's result is ignored. The callback captures nothing of the control, so it needs no
  // Kopar and may finish after the control is gone.
  TKom<TBetikCagri> c = TKom<TBetikCagri>::Devral(new TBetikCagri([](HRESULT, LPCWSTR) { return S_OK; }));
  FIc->Gorunum->ExecuteScript(W(AKod).c_str(), c.get());
}

bool TEdgeBrowser::CanFocus() const { return Visible() && Parent() && HandleAllocated(); }

void TEdgeBrowser::SetFocus() {
  // With a controller the focus goes into the web content itself; before that the control's own
  // window takes it.
  if (FIc->Denetci)
    FIc->Denetci->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  else if (HWND h = reinterpret_cast<HWND>(Handle()))
    ::SetFocus(h);
}

void TEdgeBrowser::BoundsChanged() {
  TWinControl::BoundsChanged();
  FIc->Konumla();
}

void TEdgeBrowser::VisibleChanged() {
  TWinControl::VisibleChanged();
  // Passes the change on to the view, which has a visibility of its own; before creation there is
  // nothing to tell, and DenetciGeldi reads the state then.
  if (FIc->Denetci) FIc->Denetci->put_IsVisible(Visible());
}

}  // namespace zemin
