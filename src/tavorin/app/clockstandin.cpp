// Interim clock control and date/time bar.
#include "app/clockstandin.h"
#include <cmath>
#include "clock/region.h"
#include "clock/stylefile.h"
#include "handles.h"
#include "pictures/gdicanvas.h"

namespace tavorin {

namespace {

SYSTEMTIME ToSystemTime(TDateTime value) {
    SYSTEMTIME st{};
    int y, mo, d, h, mi, s, ms;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    // SYSTEMTIME counts the weekdays from Sunday as 0, so the one-based day is moved down by one:
    // 4 becomes 3.
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    st.wMilliseconds = static_cast<WORD>(ms);
    return st;
}

// A first call asks for the length the text needs.
template <typename Format>
std::wstring FormatText(Format format) {
    // The length includes the closing NUL: for "12:30" it is 6, the buffer gets 6 characters and
    // the last resize leaves 5. Zero means the format call failed and gives an empty text.
    const int length = format(nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length), L'\0');
    format(text.data(), length);
    text.resize(static_cast<size_t>(length - 1));
    return text;
}

// The point is the middle of the text, not its corner: a text 50 wide centred on 120 starts at 95.
void DrawCentred(HDC dc, const std::wstring& text, int x, int y) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::TextOutW(dc, x - size.cx / 2, y - size.cy / 2, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

std::wstring LongDateText(TDateTime value) {
    const SYSTEMTIME st = ToSystemTime(value);
    return FormatText([&](wchar_t* buffer, int size) {
        return ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, buffer, size);
    });
}

std::wstring TimeText(TDateTime value) {
    const SYSTEMTIME st = ToSystemTime(value);
    return FormatText(
        [&](wchar_t* buffer, int size) { return ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, size); });
}

std::wstring DateTimeText(TDateTime value) {
    return LongDateText(value) + L" \u25C8 " + TimeText(value);
}

// The order matters: the window must exist and the style be loaded before StyleChanged takes the
// size and outline from it. No handlers are set yet, so OnSkinChanged is not raised during
// construction.
TClockStandIn::TClockStandIn(win::TControl& parent) {
    win::WindowClass cls;
    cls.name = L"TTickingClock";
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS);
    win::LoadDefaultStyle(FStyle);
    FTimer.SetInterval(1000);
    FTimer.OnTimer = [this](win::TTimer&) { Tick(); };
    FDateTime = Now();
    StyleChanged();
    UpdateTimer();
}

TClockStandIn::~TClockStandIn() {
    // The ticker stops before the window goes, so that no tick repaints a clock that is being
    // taken down.
    FTimer.SetEnabled(false);
    DestroyHandle();
}

// Applies whatever FStyle now holds, so it has to run after each change of the style. The window
// gets its new size before its outline, and OnSkinChanged comes last, when the handler can already
// read the new bounds.
void TClockStandIn::StyleChanged() {
    SetBounds(Left(), Top(), FStyle.Width(), FStyle.Height());
    win::ApplyOutline(Handle(), FStyle.Outline());
    Invalidate();
    if (OnSkinChanged)
        OnSkinChanged(*this);
}

// Raises no event: OnUpdate comes only from Tick, so code that sets the time is not called back
// for it.
void TClockStandIn::SetDateTime(TDateTime value) {
    if (value == FDateTime)
        return;
    FDateTime = value;
    Invalidate();
}

void TClockStandIn::SetShowRainBow(bool on) {
    if (on == FShowRainBow)
        return;
    FShowRainBow = on;
    Invalidate();
    if (OnShowRainBowChanged)
        OnShowRainBowChanged(*this);
}

void TClockStandIn::GetRainbowState(int& phase, int& level) const {
    phase = FRainbowPhase;
    level = FRainbowLevel;
}

// Both values only colour the second hand in Paint, so an unchanged pair needs no repaint.
void TClockStandIn::SetRainbowState(int phase, int level) {
    if (phase == FRainbowPhase && level == FRainbowLevel)
        return;
    FRainbowPhase = phase;
    FRainbowLevel = level;
    Invalidate();
}

void TClockStandIn::SetEnabled(bool enabled) {
    // The base class goes first, because UpdateTimer reads the new state back through Enabled();
    // SetVisible keeps the same order.
    TControl::SetEnabled(enabled);
    UpdateTimer();
}

void TClockStandIn::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    UpdateTimer();
}

// The ticker runs exactly while the control is enabled and visible.
void TClockStandIn::UpdateTimer() {
    FTimer.SetEnabled(Enabled() && Visible());
}

// An OnUpdate handler may run a message loop of its own, for example for a dialog, and the next
// tick would then enter here again. FBusy drops such ticks; the time catches up on the first tick
// after the handler returns.
void TClockStandIn::Tick() {
    if (FBusy)
        return;
    FBusy = true;
    // The shown time has whole seconds.
    const TDateTime now = std::floor(Now() * 86400.0 + 0.5) / 86400.0;
    // Compared before SetDateTime overwrites the old value. The time is rounded to the nearest
    // second, so 10.6 seconds past midnight counts as 11, and two ticks that round to the same
    // second raise OnUpdate once.
    const bool changed = now != FDateTime;
    SetDateTime(now);
    try {
        if (changed && OnUpdate)
            OnUpdate(*this);
    } catch (...) {
        // Without this reset a throwing handler would leave the flag set and stop the clock for
        // good.
        FBusy = false;
        throw;
    }
    FBusy = false;
}

void TClockStandIn::Paint(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    win::THdcCanvas canvas(dc);
    FStyle.Picture().Draw(canvas, 0, 0);
    // The hands as plain lines until the face renderer draws them.
    int h, m, s, ms;
    DecodeTime(FDateTime, h, m, s, ms);
    const double cx = FStyle.CenterX(), cy = FStyle.CenterY(), len = FStyle.NeedleSize();
    // The position is a fraction of a full turn, clockwise from twelve. Sine gives x, and cosine
    // is subtracted because y grows downwards: 0.25 turns points right, to three o'clock.
    auto hand = [&](double turns, double length, int width, COLORREF color) {
        const double a = turns * 2 * 3.14159265358979;
        win::UniqueGdiObject pen(::CreatePen(PS_SOLID, width, color));
        // The old pen must be selected back before this one is deleted at the end of the lambda,
        // as GDI does not delete a selected object.
        HGDIOBJ old = ::SelectObject(dc, pen.get());
        ::MoveToEx(dc, static_cast<int>(cx), static_cast<int>(cy), nullptr);
        ::LineTo(dc, static_cast<int>(cx + std::sin(a) * length), static_cast<int>(cy - std::cos(a) * length));
        ::SelectObject(dc, old);
    };
    // The minutes move the hour hand on between the hours: 15:30 gives (3 + 0.5) / 12, about 0.29
    // turns or 105 degrees.
    hand(((h % 12) + m / 60.0) / 12.0, len * 0.6, 6, RGB(40, 40, 40));
    hand((m + s / 60.0) / 60.0, len * 0.9, 4, RGB(40, 40, 40));
    // Drawn last, so it lies over the other hands. With the rainbow on, level 200 and phase 55
    // give RGB(100, 0, 200).
    hand(s / 60.0, len, 1, FShowRainBow ? RGB(FRainbowLevel / 2, 0, 255 - FRainbowPhase) : RGB(200, 0, 0));
}

void TClockStandIn::Mouse(UINT msg, WPARAM wp, LPARAM lp) {
    // The coordinates are signed: during a captured drag the pointer can be left of or above the
    // control, and 0xFFFB must read as -5, not 65531.
    const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    const win::TShiftState shift = win::ShiftStateFromMouseKeys(wp);
    win::TMouseButton button = win::TMouseButton::mbLeft;
    if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP)
        button = win::TMouseButton::mbRight;
    else if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP)
        button = win::TMouseButton::mbMiddle;
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Only the left button captures the mouse, so a left drag keeps sending moves after
            // the pointer leaves the clock.
            if (msg == WM_LBUTTONDOWN)
                ::SetCapture(Handle());
            if (OnMouseDown)
                OnMouseDown(*this, button, shift, x, y);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            // Released only if this control still holds the capture, and before the handler, which
            // may then set a capture of its own.
            if (msg == WM_LBUTTONUP && ::GetCapture() == Handle())
                ::ReleaseCapture();
            if (OnMouseUp)
                OnMouseUp(*this, button, shift, x, y);
            break;
        case WM_MOUSEMOVE:
            if (OnMouseMove)
                OnMouseMove(*this, shift, x, y);
            break;
    }
}

LRESULT TClockStandIn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(Handle(), &ps);
            Paint(dc);
            ::EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE:
            Mouse(msg, wp, lp);
            // The default handling of the right button's release asks for the context menu.
            if (msg == WM_RBUTTONUP)
                break;
            return 0;
        case WM_CONTEXTMENU: {
            bool handled = false;
            // Screen coordinates, unlike those in Mouse. A menu asked for by keyboard arrives as
            // -1, -1 and is passed on unchanged, so the handler has to choose a place itself.
            POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (OnContextPopup)
                OnContextPopup(*this, at, handled);
            if (handled)
                return 0;
            break;
        }
    }
    return TControl::HandleMessage(msg, wp, lp);
}

TDateTimeBarStandIn::TDateTimeBarStandIn(win::TControl& parent) {
    SetParentColor(true);
    win::WindowClass cls;
    cls.name = L"TAdjustDateTime";
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetBounds(0, 0, 240, 56);
    FAdjustBtn = std::make_unique<win::TZorvoSpeedButton>(*this);
    // The button ends at 238 and so keeps 2 units from the right edge of the 240 wide bar.
    FAdjustBtn->SetBounds(212, 2, 26, 26);
    FAdjustBtn->SetHint(L"Adjust Date/Time");
    FAdjustBtn->SetShowHint(true);
    FAdjustBtn->SetGroupIndex(1);
    FAdjustBtn->SetAllowAllUp(true);
    FAdjustBtn->SetCaption(L"\u2026");
    // The bar does not adjust anything itself; it repaints and leaves the reaction to the
    // OnAdjustBtnChange handler.
    FAdjustBtn->OnClick = [this](win::TControl&) {
        Invalidate();
        if (OnAdjustBtnChange)
            OnAdjustBtnChange(*this);
    };
    FDateTime = Now();
}

TDateTimeBarStandIn::~TDateTimeBarStandIn() {
    // The button goes before the window it was created in.
    FAdjustBtn.reset();
    DestroyHandle();
}

void TDateTimeBarStandIn::SetDateTime(TDateTime value) {
    if (value == FDateTime)
        return;
    FDateTime = value;
    Invalidate();
}

void TDateTimeBarStandIn::Paint(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    ::SetBkMode(dc, TRANSPARENT);
    // A stock font must not be deleted; it is enough to select the old one back.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const int w = r.right, h = r.bottom;
    // The two lines sit in the upper and lower half: at a height of 56 the time is centred on 14
    // and the date on 41.
    DrawCentred(dc, TimeText(FDateTime), w / 2, h / 4);
    DrawCentred(dc, LongDateText(FDateTime), w / 2, h - h / 4 - 1);
    ::SelectObject(dc, old);
}

LRESULT TDateTimeBarStandIn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(Handle(), &ps);
        Paint(dc);
        ::EndPaint(Handle(), &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND)
        return 1;
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin
