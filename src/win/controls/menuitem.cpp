// Menu items: measuring and drawing in the popup's font with icon and check columns.
#include "controls/menuitem.h"
#include "controls/graphics.h"
#include "controls/menuitemlayout.h"
#include "controls/windowdpi.h"
#include "controls/popupmenu.h"
#include "pictures/gdicanvas.h"
#include "strings.h"
#include <map>

namespace tavorin::win {
namespace {

// The check mark for each picture scale asked for so far (100, 150, 200 %).
std::map<int, TPngGraphic>& CheckMarks() {
    static std::map<int, TPngGraphic> marks;
    return marks;
}

TPngGraphic LoadCheckMark(int percent) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    // The mark drawn for the resolution where the program carries one.
    HRSRC res = nullptr;
    if (percent != 100)
        res = ::FindResourceW(module, (L"ZorvoMenuItemCheckMark_" + std::to_wstring(percent)).c_str(), L"PNG");
    if (!res)
        res = ::FindResourceW(module, L"ZorvoMenuItemCheckMark", L"PNG");
    HGLOBAL data = res ? ::LoadResource(module, res) : nullptr;
    const void* bytes = data ? ::LockResource(data) : nullptr;
    TPngGraphic mark;
    if (bytes)
        mark.LoadFromBytes(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes),
                                                         ::SizeofResource(module, res)));
    return mark;
}

// The picture centred in a column, halving toward zero.
void DrawCentred(HDC dc, const TIntRect& column, const TPngGraphic& png) {
    if (png.IsEmpty())
        return;
    TIntPoint p = CentreIn(column, {png.Width(), png.Height()});
    THdcCanvas canvas(dc);
    canvas.DrawGraphic(png, p.X, p.Y);
}

UINT AlignFlag(TTextAlignment a) {
    return a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace

void LoadMenuCheckMark() {
    MenuCheckMark(SystemDpi());
}

void FreeMenuCheckMark() {
    CheckMarks().clear();
}

const TPngGraphic& MenuCheckMark(int dpi) {
    const int percent = PictureScalePercent(dpi);
    auto found = CheckMarks().find(percent);
    if (found == CheckMarks().end())
        found = CheckMarks().emplace(percent, LoadCheckMark(percent)).first;
    return found->second;
}

TZorvoMenuItem::TZorvoMenuItem(const std::wstring& caption) : caption_(caption) {}

TZorvoMenuItem::~TZorvoMenuItem() = default;

bool TZorvoMenuItem::IsSeparator() const {
    return IsMenuSeparator(ToU16(caption_));
}

void TZorvoMenuItem::SetPNG(const TPngGraphic& png) {
    // The menu builds and measures its items at every showing, so the next one shows the new icon.
    png_ = png;
}

TZorvoMenuItem& TZorvoMenuItem::Add(std::unique_ptr<TZorvoMenuItem> item) {
    // Menu climbs these parent links, so the link is set before the item is moved into the list;
    // after the move the pointer is empty.
    item->parent_ = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

TZorvoMenuItem& TZorvoMenuItem::Add(const std::wstring& caption) {
    return Add(std::make_unique<TZorvoMenuItem>(caption));
}

TZorvoPopupMenu* TZorvoMenuItem::Menu() const {
    // Only the root's menu_ is read, so a submenu item finds the same popup as its ancestors. The
    // result is null while the root belongs to no menu, and callers must allow for that.
    const TZorvoMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

void TZorvoMenuItem::Click() {
    if (OnClick)
        OnClick(*this);
}

// The resolution of the monitor the menu opened on.
static int MenuDpi(const TZorvoPopupMenu* menu) {
    return menu ? menu->Dpi() : SystemDpi();
}

void TZorvoMenuItem::SetPictureLoader(TPictureLoader loader) {
    loader_ = std::move(loader);
    pngDpi_ = 0;
}

const TPngGraphic& TZorvoMenuItem::PictureFor(int dpi) const {
    if (loader_ && pngDpi_ != dpi) {
        png_ = loader_(dpi);
        pngDpi_ = dpi;
    }
    return png_;
}

SIZE TZorvoMenuItem::Measure() const {
    TZorvoPopupMenu* menu = Menu();
    const int dpi = MenuDpi(menu);
    const int itemHeight = ScaleForDpi(menu ? menu->ItemHeight() : 32, dpi);
    if (IsSeparator()) {
        TIntSize s = MenuItemSize(true, itemHeight, 0, dpi);
        return SIZE{s.Width, s.Height};
    }
    TFont font(menu ? menu->Font() : TFont());
    font.SetPixelsPerInch(dpi);
    if (default_)
        font.SetStyle(font.Style() | fsBold);
    std::wstring text = ToWide(MenuItemMeasureText(ToU16(caption_), ShortCutToText(shortCut_)));
    WindowDc dc(nullptr);
    SelectGuard guard(dc.get(), font.Handle());
    SIZE t = MeasureText(dc.get(), text, DT_SINGLELINE | DT_EXPANDTABS);
    TIntSize s = MenuItemSize(false, itemHeight, t.cx, dpi);
    return SIZE{s.Width, s.Height};
}

void TZorvoMenuItem::Draw(HDC dc, const RECT& rect, UINT state) const {
    TZorvoPopupMenu* menu = Menu();
    const int dpi = MenuDpi(menu);
    const int itemHeight = ScaleForDpi(menu ? menu->ItemHeight() : 32, dpi);
    const bool rtl = menu && menu->RightToLeft();
    TMenuItemColumns cols = SplitMenuItem(ToIntRect(rect), itemHeight, rtl, dpi);

    TColor iconColor = clInactiveCaption, textColor = clMenuText, background = clMenu;
    if (state & (ODS_DISABLED | ODS_GRAYED)) {
        textColor = clGrayText;
    } else if (state & ODS_SELECTED) {
        iconColor = clActiveCaption;
        textColor = clHighlightText;
        background = VisualStylesActive() ? clMenuHighlight : clHighlight;
    }
    FillSolid(dc, ToRECT(cols.Icon), ColorToRGB(iconColor));
    FillSolid(dc, ToRECT(cols.Text), ColorToRGB(background));
    FillSolid(dc, ToRECT(cols.Check), ColorToRGB(background));

    if (IsSeparator()) {
        for (const TIntRect& part : {cols.Text, cols.Check}) {
            RECT line{part.Left, part.Top + ScaleForDpi(1, dpi), part.Right, part.Top + ScaleForDpi(3, dpi)};
            ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        }
        return;
    }

    TFont font(menu ? menu->Font() : TFont());
    font.SetPixelsPerInch(dpi);
    if (default_)
        font.SetStyle(font.Style() | fsBold);
    SelectGuard guard(dc, font.Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(textColor));
    RECT textRect = ToRECT(cols.Text);
    textRect.left += ScaleForDpi(kMenuTextInset, dpi);
    textRect.right -= ScaleForDpi(kMenuTextInset, dpi);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | (rtl ? DT_RTLREADING : 0) |
                 ((state & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    DrawTextIn(dc, caption_, textRect, flags | AlignFlag(FlipForRightToLeft(taLeftJustify, rtl)));
    std::wstring shortCut = ToWide(ShortCutToText(shortCut_));
    if (!shortCut.empty())
        DrawTextIn(dc, shortCut, textRect, flags | AlignFlag(FlipForRightToLeft(taRightJustify, rtl)));

    if (checked_)
        DrawCentred(dc, cols.Check, MenuCheckMark(dpi));
    DrawCentred(dc, cols.Icon, PictureFor(dpi));
}

void TZorvoMenuItem::MeasureMenuItem(MEASUREITEMSTRUCT& mis) {
    SIZE s = Measure();
    // The system takes unsigned sizes; a separator's -2 width becomes the smallest one.
    mis.itemWidth = s.cx > 0 ? static_cast<UINT>(s.cx) : 0;
    mis.itemHeight = static_cast<UINT>(s.cy);
}

void TZorvoMenuItem::DrawMenuItem(const DRAWITEMSTRUCT& dis) {
    Draw(dis.hDC, dis.rcItem, dis.itemState);
}

}  // namespace tavorin::win
