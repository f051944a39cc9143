// The control base: window creation as a child, parent font and colour, cursors, colours of system controls.
#include "controls/control.h"
#include <algorithm>
#include <stdexcept>
#include "controls/graphics.h"
#include "controls/windowdpi.h"
#include "form.h"

namespace tavorin::win {

// Keeps font, colour, scale and cursor beside a system window and passes changes down the window
// tree. Creation has a fixed order: the window, then InitDpi for its resolution, then AdoptParent
// for the font. Bounds are not stored; they are read from the window in pixels and, for child
// windows, converted to design units and back. Free notifications live in two mirrored lists,
// watchers_ and watching_, so either control may be destroyed first.
TControl::TControl() {
    font_.OnChange = [this](TFont&) { FontPropertyChanged(); };
}

// A font set on the control itself ends ParentFont; children that follow this one get the new font.
void TControl::FontPropertyChanged() {
    // The flag is up while a parent's font or a new resolution is being applied, so neither of
    // these ends ParentFont.
    if (!fontFromParent_)
        parentFont_ = false;
    FontChanged();
    if (!HandleAllocated())
        return;
    // ControlsInside also returns deeper descendants. Just the direct children are told here; each
    // passes the change on through its own font's OnChange.
    for (TControl* c : ControlsInside(Handle()))
        if (c->ParentHandle() == Handle() && c->parentFont_)
            c->FontChangedFromParent(font_);
}

TControl::~TControl() {
    // Walks a copy, since a Notification may call RemoveFreeNotification and change the list. Each
    // link is cut before its watcher is called.
    for (TControl* w : std::vector<TControl*>(watchers_)) {
        std::erase(w->watching_, this);
        w->Notification(this);
    }
    // The controls this one was watching must forget it, or they would later notify a destroyed
    // object.
    for (TControl* w : watching_)
        std::erase(w->watchers_, this);
    // Derived overrides are out of reach by now; classes that need them during destruction call
    // DestroyHandle in their own destructors.
    DestroyHandle();
}

void TControl::FreeNotification(TControl* watcher) {
    // Repeated registration is ignored, so a watcher is notified once.
    if (!watcher || watcher == this || std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end())
        return;
    watchers_.push_back(watcher);
    watcher->watching_.push_back(this);
}

void TControl::RemoveFreeNotification(TControl* watcher) {
    if (!watcher)
        return;
    std::erase(watchers_, watcher);
    std::erase(watcher->watching_, this);
}

void TControl::CreateChild(TControl& parent, const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex) {
    static UINT_PTR nextId = 1000;  // above the dialog manager's IDOK and IDCANCEL
    HWND wnd = ::CreateWindowExW(ex, cls, text.c_str(), style | WS_CHILD, 0, 0, 0, 0, parent.Handle(),
                                 reinterpret_cast<HMENU>(nextId++), ::GetModuleHandleW(nullptr), nullptr);
    if (!wnd)
        throw std::runtime_error("CreateWindowEx of a control failed");
    AttachHandle(wnd);
    // Needs the attached window, whose resolution it reads. The font follows, already at the right
    // scale.
    InitDpi(parent.scaled_);
    AdoptParent(parent);
}

void TControl::CreateCustomChild(TControl& parent, const WindowClass& cls, DWORD style, DWORD ex) {
    static UINT_PTR nextId = 30000;
    // A control of the kit's own class shows the program's arrow unless it chose a cursor of its own.
    if (cursor_ == crDefault)
        cursor_ = crArrow;
    WindowParams p;
    p.style = style | WS_CHILD;
    p.exStyle = ex;
    p.x = p.y = p.width = p.height = 0;
    p.parent = parent.Handle();
    p.id = nextId++;
    CreateHandle(cls, p);
    InitDpi(parent.scaled_);
    AdoptParent(parent);
}

void TControl::InitDpi(bool scaled) {
    dpi_ = HandleAllocated() ? DpiForWindow(Handle()) : SystemDpi();
    scaled_ = scaled;
    UpdateFontDpi();
}

void TControl::UpdateFontDpi() {
    // The resolution is no choice of the font's: ParentFont stays as it was.
    bool was = fontFromParent_;
    fontFromParent_ = true;
    font_.SetPixelsPerInch(scaled_ ? dpi_ : 0);
    fontFromParent_ = was;
}

void TControl::Rescale(int newDpi, bool scaled) {
    if (!HandleAllocated())
        return;
    struct Item {
        TControl* control;
        RECT design;
        bool child;
        TDpi previous;
    };
    // Design bounds at the old scale, parents before their children (the system's enumeration order).
    std::vector<Item> items;
    // BoundsRect converts with the current scale, so all bounds are read before any dpi_ or
    // scaled_ changes. Going from 96 to 144, a child at pixel 100 is noted as 100 and placed at
    // 150 below.
    items.push_back({this, BoundsRect(), ParentHandle() != nullptr, Dpi()});
    for (TControl* c : ControlsInside(Handle()))
        items.push_back({c, c->BoundsRect(), c->ParentHandle() != nullptr, c->Dpi()});
    for (Item& i : items) {
        // Zero or less means each window is asked for its own resolution.
        i.control->dpi_ = newDpi > 0 ? newDpi : DpiForWindow(i.control->Handle());
        i.control->scaled_ = scaled;
    }
    for (Item& i : items)
        if (i.child)
            i.control->SetBounds(i.design.left, i.design.top, i.design.right - i.design.left,
                                 i.design.bottom - i.design.top);
    // Fonts last: labels measure themselves and follow their controls, which are all in place now.
    for (Item& i : items)
        i.control->UpdateFontDpi();
    // Compares effective scales: a control that did not scale before and does not now stays at 96
    // and is not told.
    for (Item& i : items)
        if (i.control->Dpi() != i.previous)
            i.control->ScaleChanged(i.previous);
}

void TControl::SetScalesWithDpi(bool on) {
    if (on != scaled_)
        Rescale(dpi_, on);
}

void TControl::AdoptParent(TControl& parent) {
    // A new system window knows nothing of font_, so a control with its own font must send it once
    // as well.
    if (parentFont_)
        FontChangedFromParent(parent.Font());
    else
        FontChanged();
}

void TControl::FontChangedFromParent(const TFont& font) {
    fontFromParent_ = true;
    font_.Assign(font);
    fontFromParent_ = false;
}

void TControl::SetParentFont(bool on) {
    // Turning this off keeps the present font. Turning it on without a kit parent takes effect
    // when the control gets one.
    parentFont_ = on;
    if (on)
        if (TControl* p = Parent())
            FontChangedFromParent(p->Font());
}

void TControl::FontChanged() {
    if (HandleAllocated()) {
        ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
        Invalidate();
    }
}

TColor TControl::Color() const {
    // Climbs until a control has its own colour; with no kit parent, color_ answers.
    if (parentColor_)
        if (TControl* p = Parent())
            return p->Color();
    return color_;
}

void TControl::SetColor(TColor color) {
    // Setting the same colour still matters while ParentColor is on, because it ends the
    // following.
    if (color == color_ && !parentColor_)
        return;
    color_ = color;
    parentColor_ = false;
    ParentColorChanged();
}

void TControl::SetParentColor(bool on) {
    if (on == parentColor_)
        return;
    parentColor_ = on;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    ColorChanged();
    if (!HandleAllocated())
        return;
    // Colours are looked up, not copied, so followers at any depth just need telling that the
    // answer may differ.
    for (TControl* c : ControlsInside(Handle()))
        if (c->parentColor_)
            c->ColorChanged();
}

HBRUSH TControl::ColorBrush() {
    COLORREF c = ColorToRGB(Color());
    if (!brush_ || c != brushColor_) {
        brush_.reset(::CreateSolidBrush(c));
        brushColor_ = c;
    }
    return brush_.get();
}

RECT TControl::BoundsRect() const {
    RECT r = PixelBoundsRect();
    if (ParentHandle()) {
        const TDpi d = Dpi();
        r = {d.Unscale(r.left), d.Unscale(r.top), d.Unscale(r.right), d.Unscale(r.bottom)};
    }
    return r;
}

RECT TControl::PixelBoundsRect() const {
    RECT r{};
    if (!HandleAllocated())
        return r;
    ::GetWindowRect(Handle(), &r);
    // Both corners are mapped in one call, which lets the system keep left and right in order for
    // mirrored windows.
    if (HWND parent = ParentHandle(); parent && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int TControl::Width() const {
    RECT r = BoundsRect();
    return r.right - r.left;
}

int TControl::Height() const {
    RECT r = BoundsRect();
    return r.bottom - r.top;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (!ParentHandle()) {
        SetPixelBounds(left, top, width, height);
        return;
    }
    // Edges are scaled, so controls that touch at 96 pixels per inch still touch.
    const TDpi d = Dpi();
    // At 144 pixels per inch, left 3 and width 3 end at 9, exactly where a neighbour with left 6
    // starts, however 4.5 is rounded.
    const int x = d.Scale(left), y = d.Scale(top);
    SetPixelBounds(x, y, d.Scale(left + width) - x, d.Scale(top + height) - y);
}

void TControl::SetPixelBounds(int left, int top, int width, int height) {
    ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::ClientWidth() const {
    RECT r{};
    ::GetClientRect(Handle(), &r);
    return Dpi().Unscale(r.right);
}

int TControl::ClientHeight() const {
    RECT r{};
    ::GetClientRect(Handle(), &r);
    return Dpi().Unscale(r.bottom);
}

HWND TControl::ParentHandle() const {
    // GetParent returns the owner for a top-level window, so the WS_CHILD test keeps owners from
    // passing as parents.
    if (!HandleAllocated() || !(::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD))
        return nullptr;
    return ::GetParent(Handle());
}

TControl* TControl::Parent() const {
    return dynamic_cast<TControl*>(FromHandle(ParentHandle()));
}

void TControl::SetParent(TControl& parent) {
    if (parent.Handle() == ParentHandle())
        return;
    ::SetParent(Handle(), parent.Handle());
    if (parentFont_)
        FontChangedFromParent(parent.Font());
    ColorChanged();
}

bool TControl::Enabled() const {
    return ::IsWindowEnabled(Handle()) != FALSE;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == Enabled())
        return;
    ::EnableWindow(Handle(), enabled);
    Invalidate();
}

bool TControl::Visible() const {
    // Reads the control's own style bit; IsWindowVisible would also answer false when a parent is
    // hidden.
    return (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
    if (visible == Visible())
        return;
    ::ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::TabStop() const {
    return (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_TABSTOP) != 0;
}

void TControl::SetTabStop(bool on) {
    LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
    ::SetWindowLongPtrW(Handle(), GWL_STYLE, on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

bool TControl::Focused() const {
    // Without the first test, a missing window's null handle could equal a null GetFocus.
    return HandleAllocated() && ::GetFocus() == Handle();
}

bool TControl::CanFocus() const {
    if (!HandleAllocated())
        return false;
    // Stops after the first window that is not a child, so the owner of a top-level window is not
    // tested.
    for (HWND w = Handle(); w; w = (::GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
        if (!::IsWindowVisible(w) || !::IsWindowEnabled(w))
            return false;
    return true;
}

void TControl::SetFocus() {
    ::SetFocus(Handle());
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    if (mode == biDiMode_)
        return;
    biDiMode_ = mode;
    BiDiModeChanged();
    Invalidate();
}

void TControl::Click() {
    if (OnClick)
        OnClick(*this);
}

void TControl::Invalidate() {
    if (HandleAllocated())
        ::InvalidateRect(Handle(), nullptr, TRUE);
}

TForm* TControl::ParentForm() const {
    if (!HandleAllocated())
        return nullptr;
    return dynamic_cast<TForm*>(FromHandle(::GetAncestor(Handle(), GA_ROOT)));
}

namespace {

BOOL CALLBACK CollectControl(HWND w, LPARAM lp) {
    if (auto* c = dynamic_cast<TControl*>(TWindow::FromHandle(w)))
        reinterpret_cast<std::vector<TControl*>*>(lp)->push_back(c);
    return TRUE;
}

}  // namespace

std::vector<TControl*> TControl::ControlsInside(HWND root) {
    std::vector<TControl*> found;
    // EnumChildWindows with a null root would list the top-level windows instead.
    if (root)
        ::EnumChildWindows(root, &CollectControl, reinterpret_cast<LPARAM>(&found));
    return found;
}

LRESULT TControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SETCURSOR:
            // Windows pass WM_SETCURSOR up to their parents, so the handle test stops this cursor
            // from being forced on child windows. TRUE ends the processing.
            if (reinterpret_cast<HWND>(wp) == Handle() && LOWORD(lp) == HTCLIENT && cursor_ != crDefault) {
                ::SetCursor(Screen().Cursor(cursor_));
                return TRUE;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // A kit control colours itself.
            if (auto* child = dynamic_cast<TControl*>(FromHandle(reinterpret_cast<HWND>(lp)))) {
                LRESULT brush = 0;
                if (child->CtlColor(reinterpret_cast<HDC>(wp), brush))
                    return brush;
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            // The default handling comes first because it sends WM_SIZE and WM_MOVE; BoundsChanged
            // runs after both.
            LRESULT r = DefaultHandler(msg, wp, lp);
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            // Both flags set means neither a move nor a resize, as with a mere change of stacking
            // order.
            if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                BoundsChanged();
            return r;
        }
    }
    return DefaultHandler(msg, wp, lp);
}

LRESULT TControl::EraseWithColor(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    ::FillRect(dc, &r, ColorBrush());
    return 1;
}

bool TControl::CtlColor(HDC dc, LRESULT& brush) {
    if (!AnswersCtlColor())
        return false;
    ::SetTextColor(dc, ColorToRGB(font_.Color()));
    ::SetBkColor(dc, ColorToRGB(Color()));
    // The system uses the brush after this returns and does not delete it, so brush_ keeps it
    // alive.
    brush = reinterpret_cast<LRESULT>(ColorBrush());
    return true;
}

}  // namespace tavorin::win
