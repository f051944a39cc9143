// The web-browser host: one site object answers the control as client site, in-place site and frame.
#include "web/webbrowser.h"
#include <ole2.h>
#include "base/text.h"
#include "filestream.h"
#include "hgeneral.h"
#include "reminders/reminderpage.h"
#include "strings.h"

namespace tavorin::win {

// Hosts the system's web-browser control inside a kit window and writes the page it shows. The
// constructor makes the window, then CreateBrowser creates the control, gives it a TBrowserSite
// and activates it in place; the site answers the control's questions about window and area by
// asking its owner. Page content goes from the template and text through Render to a file, and a
// separate Navigate call displays it. DestroyBrowser undoes the set-up and cuts the site from its
// owner, since the control may hold the site longer.
class TBrowserSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
  public:
    explicit TBrowserSite(TWebBrowserTemplate* owner) : owner_(owner) {}
    void Detach() { owner_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // Each interface has its own base subobject, so the cast picks the right pointer. IUnknown
        // must give the same pointer every time, and IOleWindow, a base of two interfaces here, is
        // settled on the in-place site.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** mk) override {
        if (mk)
            *mk = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
        if (c)
            *c = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the in-place site and the frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) override {
        if (!wnd)
            return E_POINTER;
        *wnd = owner_ ? owner_->Handle() : nullptr;
        return *wnd ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return owner_ ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** doc,
                                               LPRECT pos,
                                               LPRECT clip,
                                               LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !doc || !pos || !clip || !info)
            return E_POINTER;
        *frame = this;
        // The control receives this pointer as its own reference and releases it later.
        AddRef();
        *doc = nullptr;
        // Position and clip are both the whole client area in the owner's coordinates, such as 0,
        // 0, 300, 200 for a client area of 300 by 200; they stay empty after Detach.
        RECT r{};
        if (owner_)
            ::GetClientRect(owner_->Handle(), &r);
        *pos = r;
        *clip = r;
        info->fMDIApp = FALSE;
        info->hwndFrame = owner_ ? ::GetAncestor(owner_->Handle(), GA_ROOT) : nullptr;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override {
        // The control proposes a rectangle and expects the container to send one back, so the
        // proposal is returned unchanged as position and clip.
        if (owner_ && owner_->oleObject_ && rect) {
            IOleInPlaceObject* inPlace = nullptr;
            if (SUCCEEDED(owner_->oleObject_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
                inPlace->SetObjectRects(rect, rect);
                inPlace->Release();
            }
        }
        return S_OK;
    }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or status line of our own.
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  private:
    ~TBrowserSite() = default;
    // Not owned; null once Detach has run, so uses check it first.
    TWebBrowserTemplate* owner_;
    // The creator's reference, given up in DestroyBrowser.
    ULONG refs_ = 1;
};

TWebBrowserTemplate::TWebBrowserTemplate(TControl& parent) {
    template_ = {L"<!--Place your text here-->"};
    documentPath_ = TempDirSlash() + L"temp.html";
    WindowClass cls;
    cls.name = L"TWebBrowserTemplate";
    cls.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // The window must exist before CreateBrowser, which passes its handle and client area to the
    // control.
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP);
    CreateBrowser();
    Navigate(L"about:blank");
}

// The window is destroyed here, not left to the base destructor, while messages still reach this
// class's overrides. The WM_DESTROY it causes calls DestroyBrowser again, which finds nothing left
// to do.
TWebBrowserTemplate::~TWebBrowserTemplate() {
    DestroyBrowser();
    DestroyHandle();
}

void TWebBrowserTemplate::CreateBrowser() {
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, meaning OLE was already initialised on this thread, also counts as success and
    // needs its own OleUninitialize.
    oleStarted_ = SUCCEEDED(hr);
    if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&oleObject_))) ||
        !oleObject_) {
        oleObject_ = nullptr;
        return;
    }
    site_ = new TBrowserSite(this);
    oleObject_->SetClientSite(static_cast<IOleClientSite*>(site_));
    ::OleSetContainedObject(oleObject_, TRUE);
    RECT r{};
    ::GetClientRect(Handle(), &r);
    // The client site has to be set before activation, because the control asks it for window and
    // rectangle during this call. If activation or the IWebBrowser2 query fails, everything is
    // taken down again and the object stays without a browser.
    if (FAILED(oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(site_), 0,
                                  Handle(), &r)) ||
        FAILED(oleObject_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)))) {
        browser_ = nullptr;
        DestroyBrowser();
    }
}

// The control is stopped, closed and parted from its site before its last reference here goes, and
// OLE ends last, after the interfaces are released. Each pointer is cleared, so a second call, or
// one after a half-finished CreateBrowser, does only what is left.
void TWebBrowserTemplate::DestroyBrowser() {
    if (browser_) {
        browser_->Stop();
        browser_->Release();
        browser_ = nullptr;
    }
    if (oleObject_) {
        oleObject_->Close(OLECLOSE_NOSAVE);
        oleObject_->SetClientSite(nullptr);
        oleObject_->Release();
        oleObject_ = nullptr;
    }
    if (site_) {
        site_->Detach();
        site_->Release();
        site_ = nullptr;
    }
    if (oleStarted_) {
        ::OleUninitialize();
        oleStarted_ = false;
    }
}

void TWebBrowserTemplate::SetTemplate(const std::vector<std::wstring>& lines) {
    template_ = lines;
    if (OnTemplateChanged)
        OnTemplateChanged(*this);
}

void TWebBrowserTemplate::SetText(const std::vector<std::wstring>& lines) {
    text_ = lines;
    if (OnTextChanged)
        OnTextChanged(*this);
}

void TWebBrowserTemplate::AddText(const std::wstring& fragment) {
    // Only stored: the file and the shown page change with the next Render and Navigate.
    text_.push_back(fragment);
    if (OnTextChanged)
        OnTextChanged(*this);
}

void TWebBrowserTemplate::Render() {
    std::vector<std::u16string> tpl, text;
    for (const auto& l : template_)
        tpl.push_back(ToU16(l));
    for (const auto& l : text_)
        text.push_back(ToU16(l));
    const std::string bytes = Utf16ToUtf8(RenderTemplate(tpl, text));
    TFileStream file(documentPath_, TFileMode::fmCreate);
    file.WriteBuffer(bytes.data(), bytes.size());
}

void TWebBrowserTemplate::Navigate(const std::wstring& url) {
    navigatedUrl_ = url;
    if (!browser_)
        return;
    BSTR address = ::SysAllocString(url.c_str());
    VARIANT flags;
    ::VariantInit(&flags);
    // The flags travel as a 32-bit integer; the empty variants leave target frame, post data and
    // headers unspecified. None of them owns memory, so only the string is freed.
    flags.vt = VT_I4;
    flags.lVal = kNavigationFlags;
    VARIANT empty;
    ::VariantInit(&empty);
    browser_->Navigate(address, &flags, &empty, &empty, &empty);
    ::SysFreeString(address);
}

bool TWebBrowserTemplate::FilterMessage(const MSG& msg) const {
    // The control's own child windows receive the mouse and keys, so messages for them count as
    // well; others pass.
    if (!HandleAllocated() || (msg.hwnd != Handle() && !::IsChild(Handle(), msg.hwnd)))
        return false;
    switch (msg.message) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_CONTEXTMENU:
            return !allowRightClick_;
        case WM_KEYDOWN:
        case WM_KEYUP:
            return !allowF5_ && msg.wParam == VK_F5;
    }
    return false;
}

LRESULT TWebBrowserTemplate::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The window can also be destroyed from outside, with its parent; the control is closed while
    // its window still exists.
    if (msg == WM_DESTROY)
        DestroyBrowser();
    return TControl::HandleMessage(msg, wp, lp);
}

void TWebBrowserTemplate::BoundsChanged() {
    // There is no control during window creation, nor after CreateBrowser failed.
    if (!oleObject_)
        return;
    RECT r{};
    ::GetClientRect(Handle(), &r);
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(oleObject_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
        inPlace->SetObjectRects(&r, &r);
        inPlace->Release();
    }
}

}  // namespace tavorin::win
