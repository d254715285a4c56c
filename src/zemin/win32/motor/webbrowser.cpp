// Win32 backend: the IE browser control hosted through COM. A minimal OLE
// container (client site, in-place site and frame) holds the control's object in
// the control's window; an event sink hears DWebBrowserEvents2. Every interface
// reference is held by a move-only owner and released once; no exception leaves
// a COM method (a handler's goes to the application's exception hook).
#include <windows.h>

#include <exdisp.h>
#include <exdispid.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <ole2.h>

#include <atomic>
#include <string>

#include "zemin/isletim/istisna.h"
#include "zemin/arac/uygulama.h"
#include "zemin/motor/webbrowser.h"
#include "zemin/win32/motor/ole.h"
#include "zemin/win32/motor/webview2_com.h"

namespace zemin {

using wv2::TKom;

namespace {

// Turns a failed HRESULT into an EOleSysError that names the call. FAILED tests just the sign bit,
// so S_FALSE and other success codes pass without an exception.
void Dene(HRESULT AHr, const char16_t* AAd) {
  if (FAILED(AHr)) throw EOleSysError(std::u16string(AAd) + u" basarisiz", int32_t(AHr));
}

// Takes ownership of b: the text is copied and the BSTR freed, so the caller must not use it
// again. A null b gives an empty string; the length comes from SysStringLen, so embedded nulls
// survive.
std::u16string Bstr(BSTR b) {
  std::u16string r;
  if (b) {
    r.assign(reinterpret_cast<const char16_t*>(b), SysStringLen(b));
    SysFreeString(b);
  }
  return r;
}

// Reads a string out of an event argument or a property value without taking ownership; the
// VARIANT and its BSTR stay the caller's. A type not handled here gives an empty string.
std::u16string VarMetin(const VARIANT& v) {
  if (v.vt == VT_BSTR && v.bstrVal)
    return std::u16string(reinterpret_cast<const char16_t*>(v.bstrVal), SysStringLen(v.bstrVal));
  if (v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal && *v.pbstrVal)
    return std::u16string(reinterpret_cast<const char16_t*>(*v.pbstrVal), SysStringLen(*v.pbstrVal));
  // A VARIANT passed by reference is followed to its target. For a URL sent as VT_VARIANT |
  // VT_BYREF that points to a VT_BSTR, this call recurses once and the inner call returns at the
  // first test.
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return VarMetin(*v.pvarVal);
  return {};
}

// The same COM object: their IUnknown pointers are equal.
bool AyniNesne(IUnknown* a, IUnknown* b) {
  // Two null pointers do not count as the same object, so an event without a frame object is not
  // taken for the top-level one.
  if (!a || !b) return false;
  TKom<IUnknown> x, y;
  // COM promises a stable pointer just for IUnknown. The IDispatch and IWebBrowser2 pointers of
  // one object may differ, so comparing them directly could give a wrong answer.
  if (FAILED(a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(x.Al()))) ||
      FAILED(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(y.Al()))))
    return false;
  // The two references taken above are released by x and y on return; the comparison itself needs
  // no more than the addresses.
  return x.get() == y.get();
}

}  // namespace

// The container: one object serving the site interfaces, the frame and the sink.
class TIESitesi final : public IOleClientSite,
                        public IOleInPlaceSite,
                        public IOleInPlaceFrame,
                        public IDispatch {
 public:
  // FIc is a borrowed back pointer: the TIc owns a reference to this site, and the site holds none
  // in return.
  explicit TIESitesi(TWebBrowser::TIc* AIc) : FIc(AIc) {}
  // Cuts the site off from the control. The browser object may still hold references to the site
  // afterwards; with FIc null, GetWindow answers E_FAIL, GetWindowContext E_INVALIDARG, and Invoke
  // ignores the event.
  void Kopar() { FIc = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID r, void** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    // The object has several IUnknown bases. IUnknown is answered with the IOleClientSite one
    // every time, which keeps the identity rule that AyniNesne also relies on.
    if (IsEqualIID(r, IID_IUnknown) || IsEqualIID(r, IID_IOleClientSite))
      *p = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(r, IID_IOleWindow) || IsEqualIID(r, IID_IOleInPlaceSite))
      *p = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(r, IID_IOleInPlaceFrame) || IsEqualIID(r, IID_IOleInPlaceUIWindow))
      *p = static_cast<IOleInPlaceFrame*>(this);
    else if (IsEqualIID(r, IID_IDispatch) || IsEqualIID(r, DIID_DWebBrowserEvents2))
      *p = static_cast<IDispatch*>(this);
    else
      return E_NOINTERFACE;
    // One counter serves the whole object, whichever base the pointer handed out belongs to.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FSayac; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the member no longer exists after delete this.
    ULONG n = --FSayac;
    if (n == 0) delete this;
    return n;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** m) override {
    if (m) *m = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
    if (c) *c = nullptr;
    // The site offers no IOleContainer; the out pointer is nulled first so the caller does not
    // read a stale value.
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* h) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** f, IOleInPlaceUIWindow** d, LPRECT pos,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame: no toolbars, menus or accelerators of the control's.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE says that the frame did not use the keystroke, which leaves it to the control.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: the events of DWebBrowserEvents2.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    // Zero means that no type information is offered; events reach Invoke by their fixed DISPIDs,
    // so no lookup by name is needed either.
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** t) override {
    if (t) *t = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

 private:
  // Private, so the object cannot live on the stack or be deleted directly; Release is what ends
  // it.
  ~TIESitesi() = default;
  // Starts at 1, the reference of the code that creates the object, which Hazirla puts into Site.
  std::atomic<ULONG> FSayac{1};
  TWebBrowser::TIc* FIc;
};

// State of one hosted browser. Hazirla builds it on demand, Birak takes it down, and Nesne,
// Tarayici and Baglanti are different interfaces reached from the same created object.
struct TWebBrowser::TIc {
  explicit TIc(TWebBrowser* AKontrol) : Kontrol(AKontrol) {}
  TWebBrowser* Kontrol;
  // The wanted Silent setting, kept here so that it can be set before the browser exists; Hazirla
  // applies it.
  bool Sessiz = false;
  // Set at the first real attempt to create the browser and not reset, so a failed creation is not
  // repeated on later calls.
  bool Denendi = false;
  TKom<TIESitesi> Site;
  TKom<IOleObject> Nesne;
  TKom<IWebBrowser2> Tarayici;
  TKom<IConnectionPoint> Baglanti;
  // The cookie from Advise that Unadvise needs. It has meaning while Baglanti is set; when Advise
  // fails, Baglanti is released and the cookie is not used.
  DWORD Cerez = 0;

  // The object is made once the control's window exists.
  IWebBrowser2* Hazirla() {
    // Without a window handle the answer is null, but Denendi stays false, so a later call can
    // still create the browser.
    if (Tarayici || Denendi || !Kontrol->HandleAllocated()) return Tarayici.get();
    // Set before the creation starts: activation calls back into this program, and a nested
    // Hazirla must not create a second object.
    Denendi = true;
    if (!win32::OleHazir()) return nullptr;
    CLSID sinif;
    if (FAILED(CLSIDFromProgID(L"Shell.Explorer.2", &sinif))) return nullptr;
    if (FAILED(CoCreateInstance(sinif, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(Nesne.Al()))))
      return nullptr;
    Site = TKom<TIESitesi>::Devral(new TIESitesi(this));
    // The site has to be known before DoVerb, because in-place activation asks it for the parent
    // window and the frame through GetWindow and GetWindowContext.
    Nesne->SetClientSite(static_cast<IOleClientSite*>(Site.get()));
    OleSetContainedObject(Nesne.get(), TRUE);
    RECT r = Alan();
    HWND h = reinterpret_cast<HWND>(Kontrol->Handle());
    // Activation puts the browser's window inside h with the size of r. If it fails, or
    // IWebBrowser2 is not offered, Birak undoes the steps above and the answer stays null from
    // then on.
    if (FAILED(Nesne->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(Site.get()), 0,
                             h, &r)) ||
        FAILED(Nesne->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(Tarayici.Al())))) {
      Birak();
      return nullptr;
    }
    // Applies a Silent value that was set while there was no browser to receive it.
    Tarayici->put_Silent(Sessiz ? VARIANT_TRUE : VARIANT_FALSE);
    TKom<IConnectionPointContainer> kap;
    // The event connection is optional: if a step of it fails, the browser is still returned and
    // works, but without events.
    if (SUCCEEDED(
            Tarayici->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(kap.Al()))) &&
        SUCCEEDED(kap->FindConnectionPoint(DIID_DWebBrowserEvents2, Baglanti.Al())))
      if (FAILED(Baglanti->Advise(static_cast<IDispatch*>(Site.get()), &Cerez))) Baglanti.Birak();
    return Tarayici.get();
  }

  // The area in the control's own client coordinates, hence the origin 0,0 and not the control's
  // position in its parent.
  RECT Alan() const { return RECT{0, 0, Kontrol->Width(), Kontrol->Height()}; }

  void Konumla() {
    // Before creation there is nothing to move; Hazirla takes the size current at that time from
    // Alan.
    if (!Nesne) return;
    TKom<IOleInPlaceObject> yer;
    if (SUCCEEDED(Nesne->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(yer.Al())))) {
      // The same rectangle serves as position and clip, so the browser fills the control and
      // nothing of it is cut away.
      RECT r = Alan();
      yer->SetObjectRects(&r, &r);
    }
  }

  // Takes the browser down in reverse order of its making. Each step checks its pointer, so it may
  // run on a half-built object and again from the destructor after a failed Hazirla.
  void Birak() {
    // First, because the steps below can make the browser fire events or ask the site for
    // something; by then the site must not reach the control.
    if (Site) Site->Kopar();
    if (Baglanti) Baglanti->Unadvise(Cerez);
    Baglanti.Birak();
    Tarayici.Birak();
    if (Nesne) {
      TKom<IOleInPlaceObject> yer;
      if (SUCCEEDED(Nesne->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(yer.Al()))))
        yer->InPlaceDeactivate();
      // The object is deactivated and closed while its site is still set, and the site is taken
      // away afterwards. OLECLOSE_NOSAVE drops its state without asking the site to save.
      Nesne->Close(OLECLOSE_NOSAVE);
      Nesne->SetClientSite(nullptr);
      OleSetContainedObject(Nesne.get(), FALSE);
    }
    Nesne.Birak();
    // Released last, so our own reference keeps the site alive for whatever the object calls while
    // it closes.
    Site.Birak();
  }
  ~TIc() { Birak(); }

  // For methods that cannot work without a browser: creates it if possible and throws when there
  // is none. AAd goes into the message, so the failing method can be told apart.
  IWebBrowser2* Gerekli(const char16_t* AAd) {
    IWebBrowser2* t = Hazirla();
    if (!t) throw EOleSysError(std::u16string(AAd) + u": denetim yok", int32_t(E_UNEXPECTED));
    return t;
  }
};

HRESULT STDMETHODCALLTYPE TIESitesi::GetWindow(HWND* h) {
  if (!h) return E_POINTER;
  *h = FIc ? reinterpret_cast<HWND>(FIc->Kontrol->Handle()) : nullptr;
  // After Kopar, or when the control gives no handle, the out value is null and the call fails, so
  // the browser does not take a null parent for a valid one.
  return *h ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TIESitesi::GetWindowContext(IOleInPlaceFrame** f, IOleInPlaceUIWindow** d,
                                                      LPRECT pos, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (!f || !d || !pos || !clip || !info || !FIc) return E_INVALIDARG;
  *f = static_cast<IOleInPlaceFrame*>(this);
  // The frame pointer is an out parameter that the caller releases, so it needs a reference of its
  // own. No separate document window is reported; d becomes null.
  AddRef();
  *d = nullptr;
  *pos = *clip = FIc->Alan();
  info->fMDIApp = FALSE;
  info->hwndFrame = reinterpret_cast<HWND>(FIc->Kontrol->Handle());
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

// Arguments come last to first in rgvarg.
HRESULT STDMETHODCALLTYPE TIESitesi::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*,
                                            EXCEPINFO*, UINT*) {
  // Once the site is cut off, late events are accepted and dropped.
  if (!FIc || !p) return S_OK;
  try {
    TWebBrowser* k = FIc->Kontrol;
    // Maps the documented position to the reversed array: with cArgs 7, arg(0) is rgvarg[6] and
    // arg(6) is rgvarg[0]. The caller must check cArgs first, since the unsigned subtraction would
    // wrap for a missing argument.
    auto arg = [p](UINT i) -> VARIANT& { return p->rgvarg[p->cArgs - 1 - i]; };
    switch (id) {
      case DISPID_STATUSTEXTCHANGE:
        // The handler is copied into h before the call here and in the other cases, so it stays
        // valid while it runs even if it replaces itself on the control.
        if (p->cArgs >= 1)
          if (auto h = k->OnStatusTextChange) h(VarMetin(arg(0)));
        break;
      case DISPID_TITLECHANGE:
        if (p->cArgs >= 1)
          if (auto h = k->OnTitleChange) h(VarMetin(arg(0)));
        break;
      case DISPID_NAVIGATECOMPLETE2:
        if (p->cArgs >= 2)
          if (auto h = k->OnNavigateComplete2) h(VarMetin(arg(1)));
        break;
      case DISPID_DOWNLOADBEGIN:
        if (auto h = k->OnDownloadBegin) h();
        break;
      case DISPID_DOWNLOADCOMPLETE:
        if (auto h = k->OnDownloadComplete) h();
        break;
      case DISPID_DOCUMENTCOMPLETE:
        if (p->cArgs >= 2) {
          // The event comes for frames as well as for the whole page. pDisp is the browser that
          // finished; when it is the hosted one, ust is true.
          IUnknown* cerceve = arg(0).vt == VT_DISPATCH ? arg(0).pdispVal : nullptr;
          bool ust = AyniNesne(cerceve, FIc->Tarayici.get());
          if (auto h = k->OnDocumentComplete) h(ust, VarMetin(arg(1)));
        }
        break;
      case DISPID_BEFORENAVIGATE2:
        // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
        if (p->cArgs >= 7 && arg(6).vt == (VT_BOOL | VT_BYREF)) {
          IUnknown* cerceve = arg(0).vt == VT_DISPATCH ? arg(0).pdispVal : nullptr;
          // Fetched before the handler runs, so that afterwards the answer can be written without
          // going through the control.
          VARIANT_BOOL* iptal = arg(6).pboolVal;
          TIEGezinme g{VarMetin(arg(1)), AyniNesne(cerceve, FIc->Tarayici.get()), false};
          if (auto h = k->OnBeforeNavigate2) h(g);
          // Written just when the handler cancels; otherwise the value the browser passed in is
          // left as it was.
          if (g.Cancel) *iptal = VARIANT_TRUE;
        }
        break;
      case DISPID_NEWWINDOW3:
        // (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl)
        if (p->cArgs >= 5 && arg(0).vt == (VT_DISPATCH | VT_BYREF) && arg(1).vt == (VT_BOOL | VT_BYREF)) {
          IDispatch** hedef = arg(0).ppdispVal;
          VARIANT_BOOL* iptal = arg(1).pboolVal;
          TIEYeniPencere a{VarMetin(arg(4)), nullptr, false};
          // Cancelled first: a handler that fails leaves no window of the control's own.
          *iptal = VARIANT_TRUE;
          // Becomes true after the handler has returned normally. If it stays false, the break
          // below leaves the new window cancelled.
          bool bitti = false;
          Korumali([&] {
            if (auto h = k->OnNewWindow3) h(a);
            bitti = true;
          });
          // Only the arguments from here on: the handler may have freed the control.
          if (!bitti) break;
          if (a.Hedef) {
            auto* d = static_cast<IDispatch*>(a.Hedef.get());
            // The reference is for the browser, which receives the pointer through ppDisp; a.Hedef
            // gives up its own at the end of this block. The cast needs a pointer stored as
            // IDispatch*, as Otomasyon stores it.
            d->AddRef();
            *hedef = d;
          }
          *iptal = a.Cancel ? VARIANT_TRUE : VARIANT_FALSE;
        }
        break;
      default:
        break;
    }
  } catch (...) {
    // Nothing crosses back into the control; the shell hears of it as of a toolkit event's.
    Application().HandleException();
  }
  return S_OK;
}

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner), FIc(new TIc(this)) {}
// Closes the browser in the destructor's body, while the other members and the TWinControl base
// still exist.
TWebBrowser::~TWebBrowser() { FIc.reset(); }

// Looks up the ProgID and creates nothing, so true says that the class is registered, not that
// Hazirla will succeed.
bool TWebBrowser::KayitliMi() {
  CLSID sinif;
  win32::OleHazir();
  return SUCCEEDED(CLSIDFromProgID(L"Shell.Explorer.2", &sinif));
}

void TWebBrowser::SetSilent(bool ASessiz) {
  FIc->Sessiz = ASessiz;
  // Does not create the browser: without one the value waits in Sessiz.
  if (FIc->Tarayici) FIc->Tarayici->put_Silent(ASessiz ? VARIANT_TRUE : VARIANT_FALSE);
}

void TWebBrowser::Navigate(const std::u16string& AAdres) {
  IWebBrowser2* t = FIc->Gerekli(u"Navigate");
  BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(AAdres.data()), UINT(AAdres.size()));
  if (!b) throw EOleSysError(u"Navigate: bellek yok", int32_t(E_OUTOFMEMORY));
  // One empty VARIANT stands for flags, target frame, post data and headers, which asks for the
  // defaults.
  VARIANT bos;
  VariantInit(&bos);
  HRESULT hr = t->Navigate(b, &bos, &bos, &bos, &bos);
  // Freed before Dene, which may throw.
  SysFreeString(b);
  Dene(hr, u"Navigate");
}

// These four share one pattern: Gerekli creates the browser if needed or throws, then Dene throws
// if the command itself fails.
void TWebBrowser::GoBack() { Dene(FIc->Gerekli(u"GoBack")->GoBack(), u"GoBack"); }
void TWebBrowser::GoForward() { Dene(FIc->Gerekli(u"GoForward")->GoForward(), u"GoForward"); }
void TWebBrowser::Refresh() { Dene(FIc->Gerekli(u"Refresh")->Refresh(), u"Refresh"); }
void TWebBrowser::Stop() { Dene(FIc->Gerekli(u"Stop")->Stop(), u"Stop"); }

bool TWebBrowser::Busy() {
  VARIANT_BOOL b = VARIANT_FALSE;
  Dene(FIc->Gerekli(u"Busy")->get_Busy(&b), u"Busy");
  // VARIANT_TRUE is -1, not 1, so the value is compared with VARIANT_FALSE.
  return b != VARIANT_FALSE;
}

int32_t TWebBrowser::ReadyState() {
  READYSTATE r = READYSTATE_UNINITIALIZED;
  Dene(FIc->Gerekli(u"ReadyState")->get_ReadyState(&r), u"ReadyState");
  return int32_t(r);
}

std::u16string TWebBrowser::LocationURL() {
  BSTR b = nullptr;
  Dene(FIc->Gerekli(u"LocationURL")->get_LocationURL(&b), u"LocationURL");
  // Bstr frees the string that the getter allocated; LocationName works the same way.
  return Bstr(b);
}

std::u16string TWebBrowser::LocationName() {
  BSTR b = nullptr;
  Dene(FIc->Gerekli(u"LocationName")->get_LocationName(&b), u"LocationName");
  return Bstr(b);
}

// Asks without throwing: no browser, a failed call and a successful call with a null document all
// give false. The question itself may create the browser.
bool TWebBrowser::DocumentVar() {
  IWebBrowser2* t = FIc->Hazirla();
  if (!t) return false;
  TKom<IDispatch> d;
  return SUCCEEDED(t->get_Document(d.Al())) && d;
}

// Reads the title by name through IDispatch, so it needs no interface of a particular document
// type. A document without such a property ends in an exception.
std::u16string TWebBrowser::DocumentTitle() {
  TKom<IDispatch> d;
  Dene(FIc->Gerekli(u"Document")->get_Document(d.Al()), u"Document");
  if (!d) throw EOleSysError(u"Document yok", int32_t(E_UNEXPECTED));
  OLECHAR ad[] = L"title";
  LPOLESTR adlar[] = {ad};
  DISPID kimlik = 0;
  Dene(d->GetIDsOfNames(IID_NULL, adlar, 1, LOCALE_USER_DEFAULT, &kimlik), u"title");
  DISPPARAMS bos{nullptr, nullptr, 0, 0};
  VARIANT v;
  VariantInit(&v);
  HRESULT hr =
      d->Invoke(kimlik, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &bos, &v, nullptr, nullptr);
  // The text is copied out before VariantClear frees it, and the result is checked after that, so
  // a throw leaks nothing.
  std::u16string r = SUCCEEDED(hr) ? VarMetin(v) : std::u16string();
  VariantClear(&v);
  Dene(hr, u"title");
  return r;
}

// Reports the outcome as an HRESULT instead of throwing; without a browser it is E_UNEXPECTED.
// AGirdi may be null, and then no input argument is passed.
int32_t TWebBrowser::ExecWB(int32_t AKomut, int32_t ASecenek, const int32_t* AGirdi) {
  IWebBrowser2* t = FIc->Hazirla();
  if (!t) return int32_t(E_UNEXPECTED);
  VARIANT giris, cikis;
  VariantInit(&giris);
  VariantInit(&cikis);
  if (AGirdi) {
    giris.vt = VT_I4;
    giris.lVal = *AGirdi;
  }
  HRESULT hr;
  try {
    hr = t->ExecWB(OLECMDID(AKomut), OLECMDEXECOPT(ASecenek), AGirdi ? &giris : nullptr, &cikis);
  } catch (...) {
    hr = E_FAIL;
  }
  // The output value is discarded, but it may own memory. The input holds at most a plain integer
  // and needs no clearing.
  VariantClear(&cikis);
  return int32_t(hr);
}

TIEOtomasyon TWebBrowser::Otomasyon() {
  IWebBrowser2* t = FIc->Hazirla();
  if (!t) return nullptr;
  IDispatch* d = nullptr;
  if (FAILED(t->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d))) || !d) return nullptr;
  // The reference taken by QueryInterface goes to the returned owner, whose deleter releases it.
  // The result can therefore outlive this control's own pointers.
  return TIEOtomasyon(d, [](void* p) { static_cast<IDispatch*>(p)->Release(); });
}

bool TWebBrowser::CanFocus() const { return Visible() && HandleAllocated(); }

void TWebBrowser::SetFocus() {
  // The leading colons pick the Win32 function; without them the name would find this member.
  if (HWND h = reinterpret_cast<HWND>(Handle())) ::SetFocus(h);
}

void TWebBrowser::BoundsChanged() {
  TWinControl::BoundsChanged();
  // After the base call, so that the browser follows the control's new width and height.
  FIc->Konumla();
}

// Milliseconds since the system started; the 64-bit count does not wrap after about 49.7 days as
// the 32-bit one does.
uint64_t TikSayisi() { return GetTickCount64(); }

}  // namespace zemin
