// The world map window and its scroll box.
#include "timezones/worldmapform.h"
#include <algorithm>
#include <cstring>
#include "base/errors.h"
#include "controls/screen.h"
#include "controls/theme.h"
#include "hgeneral.h"
#include "pictures/picture.h"

namespace tavorin {

namespace {

// Shows a picture stored in the program's resources in a resizable modal window, where it can be
// scrolled or dragged. The form loads the picture once and hands it to the scroll box, which keeps
// it as a device-independent bitmap together with its size and one scroll offset per axis. Scroll
// bars, wheel and drag all end in ScrollTo, which clamps the offset, moves the pixels already on
// screen and has Paint fill the uncovered strip. Axis 0 is horizontal and axis 1 vertical
// throughout.
constexpr int kLineStep = 16;
// Non-null only while ShowWorldMap runs its modal loop; it points at a local variable of that
// function and owns nothing.
TWorldMapForm* g_openMap = nullptr;

// The span points straight into the loaded module, so there is nothing to free and it stays valid
// as long as the program runs. A failure at any step gives an empty span.
std::span<const std::uint8_t> ResourceBytes(const wchar_t* name, const wchar_t* type) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, name, type);
    HGLOBAL data = info ? ::LoadResource(module, info) : nullptr;
    const auto* bytes = data ? static_cast<const std::uint8_t*>(::LockResource(data)) : nullptr;
    if (!bytes)
        return {};
    return {bytes, ::SizeofResource(module, info)};
}

// The map picture from the program's resources; an empty picture when it is missing or damaged.
TRGBAImage LoadMapPicture() {
    const auto bytes = ResourceBytes(L"WORLDMAP", L"JPEG");
    if (bytes.empty())
        return {};
    // A decoding error counts as a missing picture, so the window still opens. Exceptions not
    // derived from EError pass through to the caller.
    try {
        TPicture picture;
        picture.LoadFromBytes(bytes);
        // The image is returned as a copy because the picture that holds it is destroyed on
        // return.
        if (picture.Graphic() && picture.Graphic()->Pixels())
            return *picture.Graphic()->Pixels();
    } catch (const EError&) {
    }
    return {};
}

}  // namespace

void LoadMoveCursor() {
    // Start-up installs the program's cursors; a map opened without it (tests) installs the move cursor once.
    if (win::Screen().Cursor(crMoveCursor) == ::LoadCursorW(nullptr, IDC_ARROW))
        win::InstallMoveCursor();
}

TMapScrollBox::TMapScrollBox(win::TControl& parent) {
    win::WindowClass cls;
    cls.name = L"TMapScrollBox";
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN);
}

TMapScrollBox::~TMapScrollBox() {
    // Destroying the window here, while this class is still whole, lets the last messages reach
    // its own HandleMessage; from the base destructor they would no longer get there.
    DestroyHandle();
}

// Replaces the picture and returns to the top-left corner. An empty image, or a bitmap that can't
// be created, leaves the size at 0 x 0, which Paint and MaxPosition treat as no picture.
void TMapScrollBox::SetPicture(const TRGBAImage& image) {
    bitmap_.reset();
    pictureWidth_ = pictureHeight_ = 0;
    if (!image.Empty()) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = image.Width;
        bi.bmiHeader.biHeight = -image.Height;  // top-down, as the decoded rows
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (bitmap_ && bits) {
            auto* out = static_cast<std::uint8_t*>(bits);
            const std::uint8_t* in = image.Pixels.data();
            // Swaps red and blue, since a 32-bit DIB stores blue first: the bytes 200, 100, 50, 0
            // become 50, 100, 200, 255. Rows of 32-bit pixels need no padding, so one flat loop
            // covers the whole picture.
            for (std::size_t i = 0, n = image.Pixels.size(); i < n; i += 4) {
                out[i] = in[i + 2];
                out[i + 1] = in[i + 1];
                out[i + 2] = in[i];
                out[i + 3] = 255;
            }
            // Set only once the bitmap exists, so a non-zero size implies pixels to draw.
            pictureWidth_ = image.Width;
            pictureHeight_ = image.Height;
        }
    }
    pos_[0] = pos_[1] = 0;
    UpdateScrollBars();
    Invalidate();
}

// The largest offset that still fills the view: a picture 1000 wide in a client of 582 gives 418.
// A picture smaller than the client gives 0 and can't be scrolled.
int TMapScrollBox::MaxPosition(int bar) const {
    const int picture = bar == 0 ? pictureWidth_ : pictureHeight_;
    const int client = bar == 0 ? ClientWidth() : ClientHeight();
    return std::max(0, picture - client);
}

void TMapScrollBox::ScrollTo(int bar, int position) {
    position = std::clamp(position, 0, MaxPosition(bar));
    // Old minus new, the direction in which the content moves: going from 100 to 116 gives -16, so
    // the pixels shift 16 to the left.
    const int delta = pos_[bar] - position;
    if (delta == 0)
        return;
    // Must be stored before the window is updated below, because Paint reads it to draw the
    // uncovered strip.
    pos_[bar] = position;
    ::SetScrollPos(Handle(), bar == 0 ? SB_HORZ : SB_VERT, position, TRUE);
    ::ScrollWindowEx(Handle(), bar == 0 ? delta : 0, bar == 0 ? 0 : delta, nullptr, nullptr, nullptr, nullptr,
                     SW_INVALIDATE | SW_ERASE);
    ::UpdateWindow(Handle());
}

void TMapScrollBox::UpdateScrollBars() {
    // Setting one bar can show or hide the other and so change the client size: twice settles it.
    for (int pass = 0; pass < 2; ++pass)
        for (int bar = 0; bar < 2; ++bar) {
            SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS};
            si.nMin = 0;
            // The range is inclusive, hence the -1. With a page of 582 and a maximum of 999 the
            // thumb stops at 999 - 582 + 1 = 418, the same limit as MaxPosition.
            si.nMax = (bar == 0 ? pictureWidth_ : pictureHeight_) - 1;
            si.nPage = static_cast<UINT>(bar == 0 ? ClientWidth() : ClientHeight());
            // A window that grows lowers the limit, so an offset near the far edge is pulled back
            // here.
            pos_[bar] = std::clamp(pos_[bar], 0, MaxPosition(bar));
            si.nPos = pos_[bar];
            ::SetScrollInfo(Handle(), bar == 0 ? SB_HORZ : SB_VERT, &si, TRUE);
        }
}

// Turns a scroll bar request into a target offset. The steps may overshoot either end, because
// ScrollTo clamps the result.
void TMapScrollBox::OnScroll(int bar, WORD request) {
    const int page = bar == 0 ? ClientWidth() : ClientHeight();
    int position = pos_[bar];
    switch (request) {
        case SB_LINEUP:
            position -= kLineStep;
            break;
        case SB_LINEDOWN:
            position += kLineStep;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = MaxPosition(bar);
            break;
        case SB_THUMBTRACK:  // tracking: the picture follows the thumb
        case SB_THUMBPOSITION: {
            // The message itself carries only 16 bits of the thumb position; asking the bar gives
            // the full 32-bit value.
            SCROLLINFO si{sizeof(si), SIF_TRACKPOS};
            ::GetScrollInfo(Handle(), bar == 0 ? SB_HORZ : SB_VERT, &si);
            position = si.nTrackPos;
            break;
        }
        // Other requests, such as the end of scrolling, move nothing.
        default:
            return;
    }
    ScrollTo(bar, position);
}

// Has to cover the whole client area, since WM_ERASEBKGND is answered without erasing.
void TMapScrollBox::Paint() {
    win::PaintDc paint(Handle());
    HDC dc = paint.get();
    RECT client;
    ::GetClientRect(Handle(), &client);
    if (bitmap_) {
        win::UniqueMemoryDc memory(::CreateCompatibleDC(dc));
        win::SelectGuard select(memory.get(), bitmap_.get());
        ::BitBlt(dc, -pos_[0], -pos_[1], pictureWidth_, pictureHeight_, memory.get(), 0, 0, SRCCOPY);
    }
    // Beside a picture smaller than the window: the box's own colour.
    HBRUSH brush = ::GetSysColorBrush(COLOR_BTNFACE);
    // A picture 400 wide in a client of 582 leaves the strip from 400 to 582. Without a picture
    // this rectangle starts at 0 and fills everything.
    RECT right{pictureWidth_ - pos_[0], 0, client.right, client.bottom};
    RECT below{0, pictureHeight_ - pos_[1], client.right, client.bottom};
    if (right.left < right.right)
        ::FillRect(dc, &right, brush);
    if (below.top < below.bottom)
        ::FillRect(dc, &below, brush);
}

// Records the cursor and both offsets at the start of the drag. The capture keeps mouse messages
// coming when the cursor leaves the box.
void TMapScrollBox::BeginDrag() {
    dragging_ = true;
    ::GetCursorPos(&dragCursor_);
    dragPos_[0] = pos_[0];
    dragPos_[1] = pos_[1];
    ::SetCapture(Handle());
}

// Works from the starting point rather than from the last move, so clamping at an edge adds up no
// error. Starting at offset 50 with the cursor at 300, a move to 280 gives 50 + 300 - 280 = 70.
void TMapScrollBox::DragTo() {
    POINT p;
    ::GetCursorPos(&p);
    // The picture follows the hand: moving right shows more of the west.
    ScrollTo(0, dragPos_[0] + dragCursor_.x - p.x);
    ScrollTo(1, dragPos_[1] + dragCursor_.y - p.y);
}

LRESULT TMapScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            UpdateScrollBars();
            // ScrollTo repaints nothing when the offset is unchanged, so the strips beside the
            // picture need this full repaint.
            Invalidate();
            break;
        case WM_HSCROLL:
            OnScroll(0, LOWORD(wp));
            return 0;
        case WM_VSCROLL:
            OnScroll(1, LOWORD(wp));
            return 0;
        case WM_MOUSEWHEEL:
            // One notch of 120 moves 120 * 3 * 16 / 120 = 48 pixels. Multiplying first keeps the
            // small deltas of fine wheels: 40 still gives 16.
            ScrollTo(1, pos_[1] - GET_WHEEL_DELTA_WPARAM(wp) * 3 * kLineStep / WHEEL_DELTA);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus();
            BeginDrag();
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_)
                DragTo();
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (dragging_) {
                // Cleared before the release, which itself sends WM_CAPTURECHANGED to this window.
                dragging_ = false;
                ::ReleaseCapture();
            }
            break;
        // Another window took the capture, so the button release may never arrive here; the drag
        // ends now.
        case WM_CAPTURECHANGED:
            dragging_ = false;
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

TWorldMapForm::TWorldMapForm() {
    Options o;
    o.caption = L"Time Zones";
    o.border = win::TBorderStyle::bsSizeable;
    o.clientWidth = 582;
    o.clientHeight = 358;
    o.className = L"TWorldMapForm";
    o.dropShadow = true;
    o.maximized = true;
    Create(o);
    FSScrollBox1 = std::make_unique<TMapScrollBox>(*this);
    FSScrollBox1->SetName(L"FSScrollBox1");
    // The map is shown pixel for pixel and scrolled in pixels.
    FSScrollBox1->SetScalesWithDpi(false);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    FSScrollBox1->SetPixelBounds(0, 0, client.right, client.bottom);
    LoadMoveCursor();
    FSScrollBox1->SetCursor(crMoveCursor);
    FSScrollBox1->SetPicture(LoadMapPicture());
    win::TZorvoTheme(*this).Loaded();
    SetActiveControl(FSScrollBox1.get());
    SetKeyPreview(true);
    // Key 27 is Escape.
    OnKeyPress = [this](win::TForm&, wchar_t& key) {
        if (key == 27) {
            key = 0;
            Close();
        }
    };
}

void ShowWorldMap() {
    // The modal loop still dispatches messages, so a second request can arrive while the map is
    // open; it is ignored.
    if (g_openMap)
        return;
    TWorldMapForm map;
    // Set after construction, so a constructor that throws leaves the pointer null.
    g_openMap = &map;
    try {
        map.ShowModal();
    } catch (...) {
        // Without this the pointer would outlive the local form and block each later call.
        g_openMap = nullptr;
        throw;
    }
    g_openMap = nullptr;
}

// The box pointer is still null while the constructor creates the window, so a WM_SIZE arriving
// then must be let through untouched.
LRESULT TWorldMapForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The scroll box fills the client area.
    if (msg == WM_SIZE && FSScrollBox1)
        FSScrollBox1->SetPixelBounds(0, 0, LOWORD(lp), HIWORD(lp));
    return TForm::HandleMessage(msg, wp, lp);
}

TWorldMapForm* OpenWorldMap() {
    return g_openMap;
}

}  // namespace tavorin
