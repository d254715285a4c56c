// A WebView2 loader of our own for the tests under Wine: it exports the loader's
// entry point and serves the interfaces the way the runtime does. Creation and
// navigation answer later, from the message loop; what the runtime would do is
// chosen by the test through the Sahte* exports, and every call that reaches an
// object is written to a list the test reads.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "zemin/win32/motor/webview2_com.h"

using namespace zemin::wv2;

namespace {

// Calls from the shell are written to this list at once, while answers are queued through Sonra
// and arrive when the asking thread pumps its messages. Creation goes from the environment export
// to TOrtam, then TDenetci, then TGorunum, whose TOlay members hold the shell's event handlers.
// Queued work takes a reference on the objects it will touch and drops it after answering. The
// list has no lock, so the shell and the test must use one thread.
std::vector<std::wstring> gCagrilar;
// TNesne's constructor and destructor keep the count. Queued answers hold references too, so the
// loop must be drained before a remaining count can mean a leak.
std::atomic<long> gCanli{0};  // objects of ours not released yet
// Both are read when the queued answer runs, not when the call is made, so a change between the
// two still decides the outcome.
HRESULT gOrtamSonucu = S_OK, gDenetciSonucu = S_OK;
bool gHicBitmesin = false;
std::wstring gVeriKlasoru;

void Kayit(std::wstring s) { gCagrilar.push_back(std::move(s)); }

// Runs AIs later, from the message loop of the thread that asked.
HWND gPencere = nullptr;
// The message carries a pointer to a heap function in its LPARAM.
const UINT kIs = WM_APP + 7;
LRESULT CALLBACK Yordam(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kIs) {
    // The message owns the function: it runs once and is deleted with everything it captured.
    auto* is = reinterpret_cast<std::function<void()>*>(l);
    (*is)();
    delete is;
    return 0;
  }
  // Creating the window already sends messages here; without the default answer to WM_NCCREATE the
  // creation would fail.
  return DefWindowProcW(h, m, w, l);
}
// The first call makes the window, which ties it to that thread; later work runs on the same
// thread's loop, in the order it was posted.
void Sonra(std::function<void()> AIs) {
  if (!gPencere) {
    WNDCLASSW c{};
    c.lpfnWndProc = Yordam;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"SahteWebView2";
    RegisterClassW(&c);
    gPencere = CreateWindowW(L"SahteWebView2", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  PostMessageW(gPencere, kIs, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(AIs))));
}

// Follows the COM rule for returned strings: the receiver frees the copy with CoTaskMemFree. The
// extra element is the terminator, so "ab" takes three wide characters.
LPWSTR Gorev(const std::wstring& s) {
  auto* p = static_cast<wchar_t*>(CoTaskMemAlloc((s.size() + 1) * sizeof(wchar_t)));
  wcscpy(p, s.c_str());
  return p;
}

// The reference count of every object here.
template <class I>
struct TNesne : I {
  // An object starts with a count of 1 that belongs to whoever called new. A handler that keeps it
  // raises the count to 2, the creator's Release brings it back to 1, and the keeper's Release
  // deletes it.
  TNesne() { ++gCanli; }
  virtual ~TNesne() { --gCanli; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** p) override {
    // An object answers for IUnknown and the one interface it was made for; asking for another
    // gives E_NOINTERFACE and a null pointer.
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
    // The result is kept in a local because FSayac is gone after the delete.
    ULONG n = --FSayac;
    if (n == 0) delete this;
    return n;
  }
  std::atomic<ULONG> FSayac{1};
};

// The fields have no initial values, so both must be filled in before the event is raised.
struct TBittiArgs : TNesne<ICoreWebView2NavigationCompletedEventArgs> {
  BOOL Basarili;
  int32_t Durum;
  HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* b) override {
    *b = Basarili;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* d) override {
    *d = Durum;
    return S_OK;
  }
};

struct TPencereArgs : TNesne<ICoreWebView2NewWindowRequestedEventArgs> {
  std::wstring Uri;
  BOOL Handled = FALSE;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* u) override {
    *u = Gorev(Uri);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL h) override {
    Handled = h;
    return S_OK;
  }
};

// The registered handlers of one event: token -> handler.
template <class H>
struct TOlay {
  std::vector<std::pair<int64_t, H*>> Liste;
  // Tokens start at 1 and are not reused after a removal, so a zero token matches no registration.
  int64_t Son = 0;
  HRESULT Ekle(H* h, EventRegistrationToken* t) {
    if (!h || !t) return E_POINTER;
    // The list has its own reference, so the caller may release the handler straight after
    // registering it. Cikar or the destructor gives it back.
    h->AddRef();
    Liste.push_back({++Son, h});
    t->value = Son;
    return S_OK;
  }
  HRESULT Cikar(EventRegistrationToken t) {
    for (auto it = Liste.begin(); it != Liste.end(); ++it)
      if (it->first == t.value) {
        it->second->Release();
        Liste.erase(it);
        return S_OK;
      }
    // Also the answer when the same token is removed twice.
    return E_INVALIDARG;
  }
  template <class... A>
  void Cagir(A... a) {
    // Walking a copy lets a handler add or remove registrations without breaking the loop; one
    // added meanwhile is first called at the next event.
    auto kopya = Liste;
    for (auto& [t, h] : kopya) {
      // Keeps a handler alive through its own Invoke even if it removes itself there.
      h->AddRef();
      h->Invoke(a...);
      h->Release();
    }
  }
  ~TOlay() {
    for (auto& [t, h] : Liste) h->Release();
  }
};

struct TGorunum : TNesne<ICoreWebView2> {
  std::wstring Kaynak, Baslik;
  // Set by the controller's Close; a navigation still queued then raises no events.
  bool Kapali = false;
  TOlay<ICoreWebView2NavigationStartingEventHandler> Baslar;
  TOlay<ICoreWebView2NavigationCompletedEventHandler> Bitti;
  TOlay<ICoreWebView2DocumentTitleChangedEventHandler> BaslikOlay;
  TOlay<ICoreWebView2SourceChangedEventHandler> KaynakOlay;
  TOlay<ICoreWebView2NewWindowRequestedEventHandler> Pencere;

  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* u) override {
    *u = Gorev(Kaynak);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR u) override {
    std::wstring adres = u ? u : L"";
    Kayit(L"Navigate " + adres);
    // The view must outlive the queued work even if the shell drops it first; the Release at the
    // end of the lambda pairs with this.
    AddRef();
    Sonra([this, adres] {
      if (!Kapali) {
        Baslar.Cagir(static_cast<ICoreWebView2*>(this), nullptr);
        // Set before the event so that a handler calling get_Source reads the new address. The
        // title below follows the same order.
        Kaynak = adres;
        KaynakOlay.Cagir(static_cast<ICoreWebView2*>(this), nullptr);
        bool hata = adres.find(L"hata") != std::wstring::npos;
        if (!hata) {
          Baslik = L"Baslik " + adres;
          BaslikOlay.Cagir(static_cast<ICoreWebView2*>(this), nullptr);
        }
        auto* a = new TBittiArgs;
        a->Basarili = !hata;
        a->Durum = hata ? 13 : 0;  // HOST_NAME_NOT_RESOLVED
        Bitti.Cagir(static_cast<ICoreWebView2*>(this),
                    static_cast<ICoreWebView2NavigationCompletedEventArgs*>(a));
        a->Release();
      }
      // May be the last reference, so nothing may touch the view after it.
      Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* h,
                                                   EventRegistrationToken* t) override {
    return Baslar.Ekle(h, t);
  }
  HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken t) override {
    return Baslar.Cikar(t);
  }
  HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler* h,
                                              EventRegistrationToken* t) override {
    return KaynakOlay.Ekle(h, t);
  }
  HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken t) override {
    return KaynakOlay.Cikar(t);
  }
  HRESULT STDMETHODCALLTYPE add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* h,
                                                    EventRegistrationToken* t) override {
    return Bitti.Ekle(h, t);
  }
  HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken t) override {
    return Bitti.Cikar(t);
  }
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* h,
                                                   EventRegistrationToken* t) override {
    return Pencere.Ekle(h, t);
  }
  HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken t) override {
    return Pencere.Cikar(t);
  }
  HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler* h,
                                                     EventRegistrationToken* t) override {
    return BaslikOlay.Ekle(h, t);
  }
  HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken t) override {
    return BaslikOlay.Cikar(t);
  }
  HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* t) override {
    *t = Gorev(Baslik);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR js,
                                          ICoreWebView2ExecuteScriptCompletedHandler* h) override {
    Kayit(std::wstring(L"ExecuteScript ") + js);
    // The handler is optional. When given, it gets the JSON text null whatever the script was.
    if (h) {
      h->AddRef();
      Sonra([h] {
        h->Invoke(S_OK, L"null");
        h->Release();
      });
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reload() override {
    Kayit(L"Reload");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stop() override {
    Kayit(L"Stop");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* b) override {
    *b = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* b) override {
    *b = FALSE;
    return S_OK;
  }
};

// Borrowed, without a reference. Closing an older view leaves it alone, since Close compares
// before clearing.
TGorunum* gSonGorunum = nullptr;

struct TDenetci : TNesne<ICoreWebView2Controller> {
  // The controller owns the view's first reference; a shell that took its own through
  // get_CoreWebView2 can keep the view longer.
  TGorunum* Gorunum = new TGorunum;
  double Zoom = 1.0;
  ~TDenetci() override { Gorunum->Release(); }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL v) override {
    Kayit(std::wstring(L"put_IsVisible ") + (v ? L"1" : L"0"));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT r) override {
    Kayit(L"put_Bounds " + std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
          std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* z) override {
    *z = Zoom;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double z) override {
    Zoom = z;
    // Written as a rounded percentage: 0.29 * 100 is slightly under 29 in a double, and without
    // the added half it would be listed as 28.
    Kayit(L"put_ZoomFactor " + std::to_wstring(int(z * 100 + 0.5)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override {
    Kayit(L"MoveFocus");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    Kayit(L"Close");
    Gorunum->Kapali = true;
    if (gSonGorunum == Gorunum) gSonGorunum = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** g) override {
    Gorunum->AddRef();
    *g = Gorunum;
    return S_OK;
  }
};

struct TOrtam : TNesne<ICoreWebView2Environment> {
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND ebeveyn, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* h) override {
    // The list tells whether the parent was a real window at the moment of the call.
    Kayit(std::wstring(L"CreateCoreWebView2Controller ") + (IsWindow(ebeveyn) ? L"pencere" : L"gecersiz"));
    if (!h) return E_POINTER;
    h->AddRef();
    // The environment and the handler both stay alive until the answer, even if the shell releases
    // them right after asking.
    AddRef();
    Sonra([this, h] {
      if (SUCCEEDED(gDenetciSonucu)) {
        auto* d = new TDenetci;
        gSonGorunum = d->Gorunum;
        h->Invoke(S_OK, d);
        // Drops the creator's reference; a controller the handler did not keep is destroyed here.
        d->Release();
      } else {
        h->Invoke(gDenetciSonucu, nullptr);
      }
      h->Release();
      Release();
    });
    return S_OK;
  }
};

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR userDataFolder, IUnknown*,
                                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* h) {
  gVeriKlasoru = userDataFolder ? userDataFolder : L"";
  Kayit(L"CreateCoreWebView2EnvironmentWithOptions " + gVeriKlasoru);
  if (!h) return E_POINTER;
  // The call still succeeds and is listed, but the handler is neither kept nor invoked.
  if (gHicBitmesin) return S_OK;  // the runtime never answers
  h->AddRef();
  Sonra([h] {
    if (SUCCEEDED(gOrtamSonucu)) {
      auto* o = new TOrtam;
      h->Invoke(S_OK, o);
      o->Release();
    } else {
      h->Invoke(gOrtamSonucu, nullptr);
    }
    h->Release();
  });
  return S_OK;
}

// The test's side.
__declspec(dllexport) void SahteAyarla(HRESULT AOrtam, HRESULT ADenetci, BOOL AHicBitmesin) {
  gOrtamSonucu = AOrtam;
  gDenetciSonucu = ADenetci;
  gHicBitmesin = AHicBitmesin;
  // Only the list starts afresh; answers already queued and the count of live objects are
  // untouched.
  gCagrilar.clear();
}

// The calls since the last SahteAyarla, one a line.
__declspec(dllexport) int SahteCagrilar(wchar_t* ABuf, int AUzunluk) {
  std::wstring r;
  for (const auto& c : gCagrilar) r += c + L"\r\n";
  // Copies at most AUzunluk - 1 characters and terminates them, so a short buffer gets a cut text.
  if (ABuf && AUzunluk > 0) lstrcpynW(ABuf, r.c_str(), AUzunluk);
  // The full length without the terminator, even when the buffer was short or null. Reload and
  // Stop give 8 + 6 = 14, which needs a buffer of 15.
  return int(r.size());
}

__declspec(dllexport) long SahteCanliNesne() { return gCanli; }

// The last web view asks for a new window; gives Handled as the shell left it (-1: no web view).
__declspec(dllexport) int SahteYeniPencere(LPCWSTR AUri) {
  if (!gSonGorunum) return -1;
  auto* a = new TPencereArgs;
  a->Uri = AUri;
  // Handlers run before this returns, which is why Handled can be read right after it.
  gSonGorunum->Pencere.Cagir(static_cast<ICoreWebView2*>(gSonGorunum),
                             static_cast<ICoreWebView2NewWindowRequestedEventArgs*>(a));
  int h = a->Handled ? 1 : 0;
  a->Release();
  return h;
}

}  // extern "C"
