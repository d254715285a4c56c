// The few WebView2 COM interfaces this program uses, declared from the
// documented interface identifiers and method order (vtable slots after the
// three of IUnknown). Methods the program never calls keep their slot with a
// body that answers E_NOTIMPL, so that an implementation (the test loader)
// overrides only what it serves; the slot order is what matters to the ABI.
// Parameters of methods never called are given as plain pointers where the
// documented type is an interface pointer: the same size and passing.
#pragma once
#include <windows.h>

#include <objidl.h>
#include <oleauto.h>
#include <unknwn.h>

#include <cstdint>

namespace zemin::wv2 {

// Lays out the COM contracts through which a program starts WebView2, drives a page and hears back
// from it, plus a smart pointer for the references involved. The path runs through callbacks: the
// loader's function hands an environment to one completion handler, the environment hands a
// controller to the next, and the controller gives out the web view, on which navigation, script
// and event calls are made. Each add_ call fills a token, and the matching remove_ call takes that
// token back by value. TKom keeps the reference counts right between these steps.
struct EventRegistrationToken {
  int64_t value;
};

using COREWEBVIEW2_WEB_ERROR_STATUS = int32_t;  // a 32-bit enum
using COREWEBVIEW2_MOVE_FOCUS_REASON = int32_t;
constexpr COREWEBVIEW2_MOVE_FOCUS_REASON COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0;

// A use reads "ORM_YOK;", so it expands to a body followed by a lone semicolon, which is legal
// after a member function defined inside a class. An implementation that leaves a method out
// therefore still compiles, and its caller sees E_NOTIMPL at run time.
#define ORM_YOK \
  { return E_NOTIMPL; }
// STDMETHODCALLTYPE is __stdcall: on 32-bit x86 the callee pops the arguments, so a method
// declared without it would leave the stack wrong. A method that was not virtual would drop out of
// the vtable and move the later ones up.
#define ORM_METOT virtual HRESULT STDMETHODCALLTYPE

struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2NavigationCompletedEventArgs;
struct ICoreWebView2SourceChangedEventArgs;
struct ICoreWebView2NewWindowRequestedEventArgs;

// {4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d}
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
  // The text form maps onto the fields in order, and its last two groups run together as eight
  // bytes: b6b5-124fee6cc14d becomes 0xb6, 0xb5, 0x12 and so on to 0x4d. Being static, the member
  // adds nothing to the object's layout.
  static constexpr GUID Kimlik = {
      0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
  // Left pure because a handler is what the program itself implements: a class without Invoke
  // cannot be instantiated, where a stub would quietly drop the result. The environment is
  // borrowed for the call, so test errorCode first, and add a reference to keep the pointer, as
  // TKom::Ekle does.
  ORM_METOT Invoke(HRESULT errorCode, ICoreWebView2Environment* createdEnvironment) = 0;
};

// {6c4819f3-c9b7-4260-8127-c9f5bde7f68c}
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
  ORM_METOT Invoke(HRESULT errorCode, ICoreWebView2Controller* createdController) = 0;
};

// {b96d755e-0319-4e92-a296-23436f46a1fc}
struct ICoreWebView2Environment : IUnknown {
  static constexpr GUID Kimlik = {
      0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
  // Works asynchronously: the returned HRESULT tells only whether the request was taken, and the
  // controller or a later failure comes through Invoke. The calling thread must keep pumping
  // messages, or the answer does not arrive.
  ORM_METOT CreateCoreWebView2Controller(
      HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) ORM_YOK;
  ORM_METOT CreateWebResourceResponse(IStream* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers,
                                      void** response) ORM_YOK;
  // The string is allocated for the caller, who frees it with CoTaskMemFree; the same goes for the
  // other LPWSTR* getters here.
  ORM_METOT get_BrowserVersionString(LPWSTR* versionInfo) ORM_YOK;
  ORM_METOT add_NewBrowserVersionAvailable(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_NewBrowserVersionAvailable(EventRegistrationToken token) ORM_YOK;
};

// {4d00c0d1-9434-4eb6-8078-8697a560334f}
struct ICoreWebView2Controller : IUnknown {
  static constexpr GUID Kimlik = {
      0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
  // The trailing numbers count vtable slots from zero, so the first method here is 3 and
  // get_CoreWebView2, the twenty-third, is 25. Inserting or removing a line shifts every slot
  // after it, and a call would then land in a different method with the wrong arguments.
  ORM_METOT get_IsVisible(BOOL* isVisible) ORM_YOK;      // 3
  ORM_METOT put_IsVisible(BOOL isVisible) ORM_YOK;       // 4
  ORM_METOT get_Bounds(RECT* bounds) ORM_YOK;            // 5
  // In client coordinates of the parent window. The view does not follow the parent's size by
  // itself, so set this again after a resize.
  ORM_METOT put_Bounds(RECT bounds) ORM_YOK;             // 6
  ORM_METOT get_ZoomFactor(double* zoomFactor) ORM_YOK;  // 7
  ORM_METOT put_ZoomFactor(double zoomFactor) ORM_YOK;   // 8
  ORM_METOT add_ZoomFactorChanged(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_ZoomFactorChanged(EventRegistrationToken token) ORM_YOK;  // 10
  ORM_METOT SetBoundsAndZoomFactor(RECT bounds, double zoomFactor) ORM_YOK;  // 11
  ORM_METOT MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) ORM_YOK;        // 12
  ORM_METOT add_MoveFocusRequested(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_MoveFocusRequested(EventRegistrationToken token) ORM_YOK;  // 14
  ORM_METOT add_GotFocus(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_GotFocus(EventRegistrationToken token) ORM_YOK;  // 16
  ORM_METOT add_LostFocus(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_LostFocus(EventRegistrationToken token) ORM_YOK;  // 18
  ORM_METOT add_AcceleratorKeyPressed(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_AcceleratorKeyPressed(EventRegistrationToken token) ORM_YOK;  // 20
  ORM_METOT get_ParentWindow(HWND* parentWindow) ORM_YOK;                        // 21
  ORM_METOT put_ParentWindow(HWND parentWindow) ORM_YOK;                         // 22
  ORM_METOT NotifyParentWindowPositionChanged() ORM_YOK;                         // 23
  ORM_METOT Close() ORM_YOK;                                                     // 24
  // Gives out the web view with a reference for the caller, which fits TKom::Al; there is no
  // separate creation step for it.
  ORM_METOT get_CoreWebView2(ICoreWebView2** coreWebView2) ORM_YOK;              // 25
};

// {9adbe429-f36d-432b-9ddc-f8881fbd76e3}
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};
  // Runs before the navigation goes ahead, and args offers no deferral, so a decision to cancel
  // must be made before Invoke returns.
  ORM_METOT Invoke(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};

// {5b495469-e119-438a-9b18-7604f25f2e49}
struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
  static constexpr GUID Kimlik = {
      0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
  ORM_METOT get_Uri(LPWSTR* uri) ORM_YOK;  // 3
  ORM_METOT get_IsUserInitiated(BOOL* isUserInitiated) ORM_YOK;
  ORM_METOT get_IsRedirected(BOOL* isRedirected) ORM_YOK;
  ORM_METOT get_RequestHeaders(void** requestHeaders) ORM_YOK;
  ORM_METOT get_Cancel(BOOL* cancel) ORM_YOK;
  ORM_METOT put_Cancel(BOOL cancel) ORM_YOK;                 // 8
  // Pairs this event with its completed event: both report the same number for one navigation,
  // which matters when a new load overtakes an old one.
  ORM_METOT get_NavigationId(UINT64* navigationId) ORM_YOK;  // 9
};

// {d33a35bf-1c49-4f98-93ab-006e0533fe1c}
struct ICoreWebView2NavigationCompletedEventHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0xd33a35bf, 0x1c49, 0x4f98, {0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c}};
  ORM_METOT Invoke(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) = 0;
};

// {30d68b7d-20d9-4752-a9ca-ec8448fbb5c1}
struct ICoreWebView2NavigationCompletedEventArgs : IUnknown {
  static constexpr GUID Kimlik = {
      0x30d68b7d, 0x20d9, 0x4752, {0xa9, 0xca, 0xec, 0x84, 0x48, 0xfb, 0xb5, 0xc1}};
  ORM_METOT get_IsSuccess(BOOL* isSuccess) ORM_YOK;                                     // 3
  ORM_METOT get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* webErrorStatus) ORM_YOK;  // 4
  ORM_METOT get_NavigationId(UINT64* navigationId) ORM_YOK;                             // 5
};

// {f5f2b923-953e-4042-9f95-f3a118e1afd4}
struct ICoreWebView2DocumentTitleChangedEventHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0xf5f2b923, 0x953e, 0x4042, {0x9f, 0x95, 0xf3, 0xa1, 0x18, 0xe1, 0xaf, 0xd4}};
  // args carries no data, so a handler asks sender for the new title through get_DocumentTitle.
  ORM_METOT Invoke(ICoreWebView2* sender, IUnknown* args) = 0;
};

// {3c067f9f-5388-4772-8b48-79f7ef1ab37c}
struct ICoreWebView2SourceChangedEventHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0x3c067f9f, 0x5388, 0x4772, {0x8b, 0x48, 0x79, 0xf7, 0xef, 0x1a, 0xb3, 0x7c}};
  ORM_METOT Invoke(ICoreWebView2* sender, ICoreWebView2SourceChangedEventArgs* args) = 0;
};

// {31e0e545-1dba-4266-8914-f63848a1f7d7}
struct ICoreWebView2SourceChangedEventArgs : IUnknown {
  static constexpr GUID Kimlik = {
      0x31e0e545, 0x1dba, 0x4266, {0x89, 0x14, 0xf6, 0x38, 0x48, 0xa1, 0xf7, 0xd7}};
  // False when the address changed inside the same document, for example by a move to a #fragment,
  // so the shown address can go stale without a new page.
  ORM_METOT get_IsNewDocument(BOOL* isNewDocument) ORM_YOK;  // 3
};

// {d4c185fe-c81c-4989-97af-2d3fa7ab5651}
struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};
  ORM_METOT Invoke(ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};

// {34acb11c-fc37-4418-9132-f9c21d1eafb9}. put_NewWindow comes before get_NewWindow,
// and put_Handled before get_Handled.
struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
  static constexpr GUID Kimlik = {
      0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
  ORM_METOT get_Uri(LPWSTR* uri) ORM_YOK;                        // 3
  // With get before put, as in the controller interface, slots 4 and 5 would change places, and a
  // call meant to read the window would run the setter.
  ORM_METOT put_NewWindow(ICoreWebView2* newWindow) ORM_YOK;     // 4
  ORM_METOT get_NewWindow(ICoreWebView2** newWindow) ORM_YOK;    // 5
  // If slots 6 and 7 were exchanged, put_Handled(TRUE) would land in the getter, which would take
  // 1 as the address to write to.
  ORM_METOT put_Handled(BOOL handled) ORM_YOK;                   // 6
  ORM_METOT get_Handled(BOOL* handled) ORM_YOK;                  // 7
  ORM_METOT get_IsUserInitiated(BOOL* isUserInitiated) ORM_YOK;  // 8
  ORM_METOT GetDeferral(void** deferral) ORM_YOK;                // 9
  ORM_METOT get_WindowFeatures(void** value) ORM_YOK;            // 10
};

// {49511172-cc67-4bca-9923-137112f4c4cc}
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
  static constexpr GUID Kimlik = {
      0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
  // The result is JSON text, so a script yielding the string Ab delivers four characters, the
  // quotes included. The text belongs to the caller and must be copied to outlive Invoke.
  ORM_METOT Invoke(HRESULT errorCode, LPCWSTR resultObjectAsJson) = 0;
};

// {76eceacb-0462-4d94-ac83-423a6793775e}
struct ICoreWebView2 : IUnknown {
  static constexpr GUID Kimlik = {
      0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
  ORM_METOT get_Settings(void** settings) ORM_YOK;  // 3
  ORM_METOT get_Source(LPWSTR* uri) ORM_YOK;        // 4
  // Only starts the load: success here does not mean the page arrived, which the
  // NavigationCompleted event reports.
  ORM_METOT Navigate(LPCWSTR uri) ORM_YOK;          // 5
  ORM_METOT NavigateToString(LPCWSTR htmlContent) ORM_YOK;
  // Typed, unlike its void* neighbours, so the compiler checks the handler passed in. Store the
  // token if the handler is to be unhooked later, since remove_NavigationStarting needs it.
  ORM_METOT add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* eventHandler,
                                   EventRegistrationToken* token) ORM_YOK;  // 7
  ORM_METOT remove_NavigationStarting(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_ContentLoading(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_ContentLoading(EventRegistrationToken token) ORM_YOK;  // 10
  ORM_METOT add_SourceChanged(ICoreWebView2SourceChangedEventHandler* eventHandler,
                              EventRegistrationToken* token) ORM_YOK;  // 11
  ORM_METOT remove_SourceChanged(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_HistoryChanged(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_HistoryChanged(EventRegistrationToken token) ORM_YOK;  // 14
  ORM_METOT add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* eventHandler,
                                    EventRegistrationToken* token) ORM_YOK;  // 15
  ORM_METOT remove_NavigationCompleted(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_FrameNavigationStarting(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_FrameNavigationStarting(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_FrameNavigationCompleted(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_FrameNavigationCompleted(EventRegistrationToken token) ORM_YOK;  // 20
  ORM_METOT add_ScriptDialogOpening(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_ScriptDialogOpening(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_PermissionRequested(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_PermissionRequested(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_ProcessFailed(void* eventHandler, EventRegistrationToken* token) ORM_YOK;  // 25
  ORM_METOT remove_ProcessFailed(EventRegistrationToken token) ORM_YOK;
  ORM_METOT AddScriptToExecuteOnDocumentCreated(LPCWSTR javaScript, void* handler) ORM_YOK;
  ORM_METOT RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) ORM_YOK;
  ORM_METOT ExecuteScript(LPCWSTR javaScript,
                          ICoreWebView2ExecuteScriptCompletedHandler* handler) ORM_YOK;  // 29
  ORM_METOT CapturePreview(int32_t imageFormat, IStream* imageStream, void* handler) ORM_YOK;
  ORM_METOT Reload() ORM_YOK;  // 31
  ORM_METOT PostWebMessageAsJson(LPCWSTR webMessageAsJson) ORM_YOK;
  ORM_METOT PostWebMessageAsString(LPCWSTR webMessageAsString) ORM_YOK;
  ORM_METOT add_WebMessageReceived(void* handler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_WebMessageReceived(EventRegistrationToken token) ORM_YOK;  // 35
  ORM_METOT CallDevToolsProtocolMethod(LPCWSTR methodName, LPCWSTR parametersAsJson, void* handler) ORM_YOK;
  ORM_METOT get_BrowserProcessId(UINT32* value) ORM_YOK;
  ORM_METOT get_CanGoBack(BOOL* canGoBack) ORM_YOK;        // 38
  ORM_METOT get_CanGoForward(BOOL* canGoForward) ORM_YOK;  // 39
  ORM_METOT GoBack() ORM_YOK;                              // 40
  ORM_METOT GoForward() ORM_YOK;                           // 41
  ORM_METOT GetDevToolsProtocolEventReceiver(LPCWSTR eventName, void** receiver) ORM_YOK;
  ORM_METOT Stop() ORM_YOK;  // 43
  ORM_METOT add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* eventHandler,
                                   EventRegistrationToken* token) ORM_YOK;  // 44
  ORM_METOT remove_NewWindowRequested(EventRegistrationToken token) ORM_YOK;
  ORM_METOT add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler* eventHandler,
                                     EventRegistrationToken* token) ORM_YOK;  // 46
  ORM_METOT remove_DocumentTitleChanged(EventRegistrationToken token) ORM_YOK;
  ORM_METOT get_DocumentTitle(LPWSTR* title) ORM_YOK;  // 48
  ORM_METOT AddHostObjectToScript(LPCWSTR name, VARIANT* object) ORM_YOK;
  ORM_METOT RemoveHostObjectFromScript(LPCWSTR name) ORM_YOK;  // 50
  ORM_METOT OpenDevToolsWindow() ORM_YOK;
  ORM_METOT add_ContainsFullScreenElementChanged(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  ORM_METOT remove_ContainsFullScreenElementChanged(EventRegistrationToken token) ORM_YOK;
  ORM_METOT get_ContainsFullScreenElement(BOOL* containsFullScreenElement) ORM_YOK;
  ORM_METOT add_WebResourceRequested(void* eventHandler, EventRegistrationToken* token) ORM_YOK;  // 55
  ORM_METOT remove_WebResourceRequested(EventRegistrationToken token) ORM_YOK;
  ORM_METOT AddWebResourceRequestedFilter(LPCWSTR uri, int32_t resourceContext) ORM_YOK;
  ORM_METOT RemoveWebResourceRequestedFilter(LPCWSTR uri, int32_t resourceContext) ORM_YOK;
  ORM_METOT add_WindowCloseRequested(void* eventHandler, EventRegistrationToken* token) ORM_YOK;
  // Slots 3 to 60 make 58 methods. WebView2 extends this interface through further ones with their
  // own identifiers, so nothing may be appended here.
  ORM_METOT remove_WindowCloseRequested(EventRegistrationToken token) ORM_YOK;  // 60
};

#undef ORM_YOK
#undef ORM_METOT

// The loader's entry point, exported undecorated by "WebView2Loader.dll". The
// options are not used here and go as none.
using TOrtamYaratFn = HRESULT(STDAPICALLTYPE*)(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder, IUnknown* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);
// Narrow characters, as GetProcAddress takes export names in that form; the spelling must match
// the export letter for letter.
inline constexpr char kOrtamYaratAdi[] = "CreateCoreWebView2EnvironmentWithOptions";

// One reference to an interface, released exactly once; moved, never copied.
template <class I>
class TKom {
 public:
  TKom() = default;
  // Takes over a reference the caller already holds (an out parameter's).
  static TKom Devral(I* p) {
    TKom k;
    k.FP = p;
    // Returning leaves the count unchanged, since k is either built in place or moved from and
    // left null. Devral on a borrowed pointer would release once too often; Ekle on an owned one
    // would leave a reference behind.
    return k;
  }
  // Adds a reference of its own (a parameter borrowed from a call).
  static TKom Ekle(I* p) {
    // With an object at count 1 this makes 2, and the later release brings it back to 1. Null is
    // let through and gives an empty TKom.
    if (p) p->AddRef();
    return Devral(p);
  }
  // The source must end up null, or both destructors would release the one reference.
  TKom(TKom&& o) noexcept : FP(o.FP) { o.FP = nullptr; }
  TKom& operator=(TKom&& o) noexcept {
    // Moving onto itself without this test would release the reference and end up empty, as Birak
    // clears the very pointer read next.
    if (this != &o) {
      Birak();
      FP = o.FP;
      o.FP = nullptr;
    }
    return *this;
  }
  TKom(const TKom&) = delete;
  TKom& operator=(const TKom&) = delete;
  ~TKom() { Birak(); }

  void Birak() {
    I* p = FP;
    FP = nullptr;  // cleared first: a release may reach back here
    if (p) p->Release();
  }
  I** Al() {  // for an out parameter
    // Dropping the old reference first prevents a leak, since the callee overwrites the pointer
    // without looking at it. Al therefore empties the TKom even if the call that follows fails and
    // writes nothing.
    Birak();
    return &FP;
  }
  // Lends the pointer without adding a reference, so it holds good only while this TKom, or
  // another owner, keeps one.
  I* get() const { return FP; }
  I* operator->() const { return FP; }
  explicit operator bool() const { return FP != nullptr; }

 private:
  I* FP = nullptr;
};

}  // namespace zemin::wv2
