// Window regions from outlines: applying an outline, the black-and-white outline bitmap, the union of children.
#include "clock/region.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavorin::win {

namespace {

// Turns outline polygons into GDI objects: window regions and a white-on-black bitmap. Both paths
// first pass through ToGdi, which drops polygons that cannot be drawn and splits the rest into the
// parallel point and count arrays GDI expects. The region path then normalises its rectangles in
// MergeBands before a window gets the region. CombineChildRegions stands apart and builds its
// region from live child windows instead of an outline.
struct TGdiOutline {
    std::vector<POINT> Points;
    std::vector<INT> Counts;
};

// Only polygons whose counts fit their vertices reach GDI, so damaged counts cannot make it read past the array.
TGdiOutline ToGdi(const tavorin::TPolyPolygonRgn& outline) {
    const tavorin::TPolyPolygonRgn drawable = tavorin::DrawableOutline(outline);
    TGdiOutline gdi;
    gdi.Counts.assign(drawable.Counts.begin(), drawable.Counts.end());
    gdi.Points.reserve(drawable.Points.size());
    for (const tavorin::TPoint& p : drawable.Points)
        gdi.Points.push_back({p.X, p.Y});
    return gdi;
}

// Polygon regions can come out with touching rectangles inside one band, which Wine's window manager refuses as a
// window region (SetWindowRgn fails for the nine-lobed outline at some sizes). Merging them gives the same area in
// the form every window call accepts; on regions that are merged already it changes nothing.
UniqueRegion MergeBands(UniqueRegion region) {
    const DWORD size = ::GetRegionData(region.get(), 0, nullptr);
    // A failed size query gives 0, so a region whose data cannot be read goes back unchanged.
    if (size < sizeof(RGNDATAHEADER))
        return region;
    std::vector<std::uint8_t> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (!::GetRegionData(region.get(), size, data))
        return region;
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    std::vector<RECT> merged;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        RECT* last = merged.empty() ? nullptr : &merged.back();
        // Region rectangles come sorted by band and then left to right, so comparing with the last
        // one kept is enough. For example {0,0,5,2} followed by {5,0,9,2} becomes {0,0,9,2}, while
        // a gap or a different top or bottom starts a new rectangle.
        if (last && last->top == r.top && last->bottom == r.bottom && last->right >= r.left) {
            last->right = std::max(last->right, r.right);
            continue;
        }
        merged.push_back(r);
    }
    // An equal count means nothing was merged or skipped, so the original region serves without a
    // rebuild.
    if (merged.size() == data->rdh.nCount)
        return region;
    std::vector<std::uint8_t> rebuilt(sizeof(RGNDATAHEADER) + merged.size() * sizeof(RECT));
    auto* out = reinterpret_cast<RGNDATA*>(rebuilt.data());
    // The header is copied for its size, type and bounding box; merging keeps the covered area, so
    // only the count and the byte size change.
    out->rdh = data->rdh;
    out->rdh.nCount = static_cast<DWORD>(merged.size());
    out->rdh.nRgnSize = static_cast<DWORD>(merged.size() * sizeof(RECT));
    std::memcpy(out->Buffer, merged.data(), merged.size() * sizeof(RECT));
    UniqueRegion result(::ExtCreateRegion(nullptr, static_cast<DWORD>(rebuilt.size()), out));
    return result ? std::move(result) : std::move(region);
}

}  // namespace

UniqueRegion CreateOutlineRegion(const tavorin::TPolyPolygonRgn& outline) {
    const TGdiOutline gdi = ToGdi(outline);
    if (gdi.Counts.empty())
        return UniqueRegion();
    UniqueRegion region(
        ::CreatePolyPolygonRgn(gdi.Points.data(), gdi.Counts.data(), static_cast<int>(gdi.Counts.size()), WINDING));
    if (!region)
        return region;
    return MergeBands(std::move(region));
}

void ApplyOutline(HWND window, const tavorin::TPolyPolygonRgn& outline) {
    UniqueRegion region = CreateOutlineRegion(outline);
    if (!window)
        return;
    // On success the system owns the region, so the handle is released here; deleting it would
    // pull it from under the window. On failure it is still ours and is freed on return.
    if (::SetWindowRgn(window, region.get(), TRUE))
        region.release();
}

UniqueBitmap OutlineToBitmap(const tavorin::TPolyPolygonRgn& outline, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes the bitmap bottom-up: the first row in memory is the lowest one on
    // screen. Rows are padded to four bytes, so a width of 5 takes 16 bytes, not 15.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return bitmap;
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    SelectGuard selectBitmap(dc.get(), bitmap.get());
    ::PatBlt(dc.get(), 0, 0, width, height, BLACKNESS);
    const TGdiOutline gdi = ToGdi(outline);
    if (!gdi.Counts.empty()) {
        // The pen draws the edges too, so the white area reaches pixels that a region leaves out:
        // a square from 0 to 10 also whitens column and row 10, where its region ends at 9.
        SelectGuard pen(dc.get(), ::GetStockObject(WHITE_PEN));
        SelectGuard brush(dc.get(), ::GetStockObject(WHITE_BRUSH));
        ::SetPolyFillMode(dc.get(), WINDING);
        ::PolyPolygon(dc.get(), gdi.Points.data(), gdi.Counts.data(), static_cast<int>(gdi.Counts.size()));
    }
    ::GdiFlush();
    return bitmap;
}

UniqueRegion CombineChildRegions(HWND form) {
    // CombineRgn needs an existing destination. Without visible children the result is this empty
    // region, not null.
    UniqueRegion result(::CreateRectRgn(0, 0, 0, 0));
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Tests the child's own style bit, so the result is the same while the form itself is
        // hidden.
        if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT bounds;
        ::GetWindowRect(child, &bounds);
        ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        // GetWindowRgn copies into a region that must already exist, in coordinates relative to
        // the child's window corner. A 10 by 10 region of a child at (30, 40) therefore has to
        // move to (30, 40)-(40, 50).
        UniqueRegion part(::CreateRectRgn(0, 0, 0, 0));
        if (::GetWindowRgn(child, part.get()) != ERROR)
            ::OffsetRgn(part.get(), bounds.left, bounds.top);
        else
            part.reset(::CreateRectRgnIndirect(&bounds));
        ::CombineRgn(result.get(), result.get(), part.get(), RGN_OR);
    }
    return result;
}

}  // namespace tavorin::win
