// The date/time bar: layout, the toggle between text and pickers, the picker change rule, the double-buffered
// painting; and the locale's date and time texts.
#include "clock/adjustdt.h"

#include <commctrl.h>

#include <cmath>
#include <vector>

#include "clock/clockface.h"
#include "controls/graphics.h"
#include "hgeneral.h"

namespace tavorin::win {

namespace {

using TFormatW = int(WINAPI*)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);
using TFormatA = int(WINAPI*)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int);

// The buffer is sized by a first call that asks for the length.
std::wstring FormatWide(TFormatW format, DWORD flags, const SYSTEMTIME& time) {
    // The null format string makes the locale's own pattern apply; DATE_LONGDATE is valid only
    // without an explicit pattern.
    const int length = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), length);
    // The count includes the terminating zero: "12:30" reports 6 and is cut to 5 characters. A
    // failed second call reports 0 and gives an empty text.
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return text;
}

// Same two-call scheme through the 8-bit interface; the result is in the ANSI code page and is
// then widened, again by measuring first.
std::wstring FormatAnsi(TFormatA format, DWORD flags, const SYSTEMTIME& time) {
    const int length = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    const int written = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), length);
    // A count of 1 is the terminator alone, so there is nothing to convert.
    if (written <= 1)
        return {};
    // Passing the length without the terminator keeps the zero out of the result, so no trimming
    // is needed afterwards.
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text.data(), written - 1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), written - 1, result.data(), wide);
    return result;
}

bool WideCalls() {
    // Before start-up has filled the program values (tests, early callers) the wide interface is assumed.
    return IsWindowsNT() || ProgramValues().ExeName.empty();
}

// Averages each channel with integer division: 160 and 255 give 207.
COLORREF Mix(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    // The pen is declared before the guard, so it outlives the selection; a pen must not be
    // deleted while a DC still holds it.
    UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, color));
    SelectGuard select(dc, pen.get());
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

// A rectangle's top and left edges in one colour, bottom and right in another (right and bottom exclusive).
void FrameEdges(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // LineTo leaves out its end point, which decides the corners. For {0, 0, 240, 56} the left
    // edge covers y 55 to 1 and the top covers x 0 to 238. The right edge then takes the top right
    // corner, and the bottom edge repaints the bottom left one in the second colour.
    Line(dc, r.left, r.bottom - 1, r.left, r.top, topLeft);
    Line(dc, r.left, r.top, r.right - 1, r.top, topLeft);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
    // Ending at left - 1 brings the pixel at left into the line.
    Line(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, bottomRight);
}

// x and y are the middle of the text, measured with the font currently selected into dc, so the
// caller selects the font first.
void CenteredText(HDC dc, const std::wstring& text, int x, int y) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::TextOutW(dc, x - size.cx / 2, y - size.cy / 2, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

std::wstring LongDateText(TDateTime value) {
    const SYSTEMTIME st = ToSystemTime(value);
    return WideCalls() ? FormatWide(::GetDateFormatW, DATE_LONGDATE, st) : FormatAnsi(::GetDateFormatA, DATE_LONGDATE, st);
}

std::wstring TimeText(TDateTime value) {
    const SYSTEMTIME st = ToSystemTime(value);
    return WideCalls() ? FormatWide(::GetTimeFormatW, 0, st) : FormatAnsi(::GetTimeFormatA, 0, st);
}

std::wstring DateTimeText(TDateTime value) {
    // The separator follows the same test as the format calls, so the diamond appears only with
    // the wide interface.
    return LongDateText(value) + (WideCalls() ? L" \u25C8 " : L" ; ") + TimeText(value);
}

namespace {

bool FontHasGlyph(HFONT font, wchar_t ch) {
    HDC dc = ::GetDC(nullptr);
    if (!dc)
        return false;
    HGDIOBJ old = ::SelectObject(dc, font);
    // Starts as the value that marks a missing glyph, so an index left unwritten also reads as "no
    // glyph".
    WORD index = 0xFFFF;
    const DWORD done = ::GetGlyphIndicesW(dc, &ch, 1, &index, GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return done != GDI_ERROR && index != 0xFFFF;
}

}  // namespace

std::wstring DateTimeText(TDateTime value, HFONT font) {
    // Without the wide calls the plain overload already uses " ; ", so the font is not examined at
    // all.
    if (!WideCalls() || FontHasGlyph(font, L'\u25C8'))
        return DateTimeText(value);
    return LongDateText(value) + L" ; " + TimeText(value);
}

// --- TAdjustBtn ---

TAdjustBtn::TAdjustBtn(TControl& parent) : TZorvoSpeedButton(parent) {
    SetName(L"SubAdjustBtn");
    // A group of its own that may have no button down turns the speed button into a toggle.
    SetGroupIndex(1);
    SetAllowAllUp(true);
    SetHint(L"Adjust Date/Time");
    SetShowHint(true);
}

// --- TAdjustDateTime ---

TAdjustDateTime::TAdjustDateTime(TControl& parent) {
    SetParentColor(true);
    SetParentFont(true);
    WindowClass cls;
    cls.name = L"TAdjustDateTime";
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
    // Made after the bar's window, which is its parent. Layout calls that come earlier find no
    // button and return.
    FAdjustBtn = std::make_unique<TAdjustBtn>(*this);
    FAdjustBtn->OnClick = [this](TControl&) { AdjustBtnClick(); };
    FDateTime = Now();
    SetBounds(0, 0, 240, 56);
    ArrangeChildren();
}

TAdjustDateTime::~TAdjustDateTime() {
    // The children go before the bar's own window; left to the member destructors, they would go
    // only after DestroyHandle.
    FTimePicker.reset();
    FDatePicker.reset();
    FAdjustBtn.reset();
    DestroyHandle();
}

void TAdjustDateTime::MakePickers() {
    // Both pickers are made together, so testing one answers for both.
    if (FTimePicker)
        return;
    FTimePicker = std::make_unique<TDateTimePicker>(*this, dtkTime);
    FDatePicker = std::make_unique<TDateTimePicker>(*this, dtkDate, dfLong);
    // The pickers show only while the adjust button is down.
    FTimePicker->SetVisible(false);
    FDatePicker->SetVisible(false);
    // Replays a value that SetDateTimeAll received before there were pickers to take it.
    if (FPickersValue) {
        FTimePicker->SetDateTime(*FPickersValue);
        FDatePicker->SetDateTime(*FPickersValue);
    }
    ArrangeChildren();
}

TDateTimePicker& TAdjustDateTime::TimePicker() {
    MakePickers();
    return *FTimePicker;
}

TDateTimePicker& TAdjustDateTime::DatePicker() {
    MakePickers();
    return *FDatePicker;
}

void TAdjustDateTime::SetDateTime(TDateTime value) {
    // Only the text follows; the pickers keep their values until SetDateTimeAll or the next press
    // of the button.
    FDateTime = value;
    Invalidate();
}

void TAdjustDateTime::SetDateTimeAll(TDateTime value) {
    FPickersValue = value;
    if (FTimePicker) {
        FTimePicker->SetDateTime(value);
        FDatePicker->SetDateTime(value);
    }
    SetDateTime(value);
}

bool TAdjustDateTime::Adjusting() const {
    return FAdjustBtn->Down();
}

void TAdjustDateTime::ArrangeChildren() {
    if (!FAdjustBtn)
        return;
    const TAdjustLayout layout = AdjustLayout(Width(), Height());
    const auto place = [](TControl& c, const TIntRect& r) { c.SetBounds(r.Left, r.Top, r.Width(), r.Height()); };
    place(*FAdjustBtn, layout.Button);
    if (!FTimePicker)
        return;
    place(*FTimePicker, layout.TimePicker);
    place(*FDatePicker, layout.DatePicker);
    // Tab order: time picker first, then the date picker.
    ::SetWindowPos(FTimePicker->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(FDatePicker->Handle(), FTimePicker->Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TAdjustDateTime::BoundsChanged() {
    ArrangeChildren();
    TControl::BoundsChanged();
}

void TAdjustDateTime::AdjustBtnClick() {
    const bool down = FAdjustBtn->Down();
    // Also needed on release, since the lines below dereference both pickers in either state.
    MakePickers();
    if (down) {
        FTimePicker->SetDateTime(FDateTime);
        FDatePicker->SetDateTime(FDateTime);
        // Attached only after both pickers are filled, so filling the first cannot reach
        // PickerChange and combine its time with the old date of the second.
        FTimePicker->OnChange = [this](TControl&) { PickerChange(); };
        FDatePicker->OnChange = [this](TControl&) { PickerChange(); };
    } else {
        FTimePicker->OnChange = nullptr;
        FDatePicker->OnChange = nullptr;
    }
    FTimePicker->SetVisible(down);
    FDatePicker->SetVisible(down);
    Invalidate();
    // The host is told last, when the pickers and their handlers already match the button.
    if (OnAdjustBtnChange)
        OnAdjustBtnChange(*this);
}

void TAdjustDateTime::PickerChange() {
    // A change in either picker rebuilds the whole value from both.
    FDateTime = PickerDateTime(FDatePicker->DateTime(), FTimePicker->DateTime());
    Invalidate();
    if (OnUserChange)
        OnUserChange(*this);
}

void TAdjustDateTime::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0)
        return;
    // Drawn off screen and copied in one go, so the text never flickers on the per-second repaint.
    UniqueMemoryDc dc(::CreateCompatibleDC(target));
    // Made compatible with the target, not the memory DC: a fresh memory DC holds a monochrome
    // bitmap, and the copy would lose its colours.
    UniqueBitmap bitmap(::CreateCompatibleBitmap(target, w, h));
    SelectGuard selectBitmap(dc.get(), bitmap.get());
    FillSolid(dc.get(), client, ColorToRGB(Color()));

    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Two nested one-pixel frames, dark at the top left and light at the bottom right, make the
    // bar look sunken.
    FrameEdges(dc.get(), client, Mix(shadow, face), highlight);
    const RECT inner{1, 1, w - 1, h - 1};
    FrameEdges(dc.get(), inner, shadow, Mix(highlight, face));

    // With the button down the pickers take the place of the text, so only the background and
    // frame are drawn.
    if (!FAdjustBtn->Down()) {
        // A shadow line above a highlight line forms an etched groove. At 240 x 56 they lie at y
        // 28 and 29 and run from x 28 to 210.
        Line(dc.get(), h / 2, h / 2, w - h / 2 - 1, h / 2, shadow);
        Line(dc.get(), h / 2, h / 2 + 1, w - h / 2 - 1, h / 2 + 1, highlight);
        SelectGuard selectFont(dc.get(), Font().Handle());
        ::SetBkMode(dc.get(), TRANSPARENT);
        ::SetTextColor(dc.get(), ColorToRGB(Font().Color()));
        // The texts are centred in the halves above and below the groove: at height 56, around y
        // 14 and 41.
        CenteredText(dc.get(), TimeText(FDateTime), w / 2, h / 4);
        CenteredText(dc.get(), LongDateText(FDateTime), w / 2, h - h / 4 - 1);
    }
    ::BitBlt(target, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
}

LRESULT TAdjustDateTime::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Claims the erasing as done; Paint covers the whole client area, and a separate erase
            // would bring back the flicker.
            return 1;
        case WM_PAINT: {
            PaintDc paint(Handle());
            Paint(paint.get());
            return 0;
        }
        case WM_SIZE: {
            // The base class handles the new size first, because ArrangeChildren reads Width() and
            // Height().
            const LRESULT result = TControl::HandleMessage(msg, wp, lp);
            ArrangeChildren();
            return result;
        }
        default:
            return TControl::HandleMessage(msg, wp, lp);
    }
}

}  // namespace tavorin::win
