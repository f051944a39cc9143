// Owner-drawn Unicode menu item of the kit: caption, shortcut, check, default, PNG icon and sub-items.
#pragma once
#include <windows.h>
#include "controls/windowdpi.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/shortcut.h"
#include "pictures/pnggraphic.h"
#include "window.h"

namespace tavorin::win {

class TZorvoPopupMenu;

class TZorvoMenuItem : public TOwnerDrawMenuItem {
  public:
    explicit TZorvoMenuItem(const std::wstring& caption = L"");
    ~TZorvoMenuItem() override;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption) { caption_ = caption; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    bool Checked() const { return checked_; }
    void SetChecked(bool on) { checked_ = on; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Drawn and measured bold; the system's default item.
    bool Default() const { return default_; }
    void SetDefault(bool on) { default_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool IsSeparator() const;

    // The item's icon, owned by it; empty at creation. Setting copies the picture.
    const TPngGraphic& PNG() const { return png_; }
    void SetPNG(const TPngGraphic& png);
    // Where the icon comes from for a resolution: asked again whenever the menu shows at another one.
    using TPictureLoader = std::function<TPngGraphic(int dpi)>;
    void SetPictureLoader(TPictureLoader loader);

    TZorvoMenuItem& Add(std::unique_ptr<TZorvoMenuItem> item);
    TZorvoMenuItem& Add(const std::wstring& caption);
    int Count() const { return static_cast<int>(items_.size()); }
    TZorvoMenuItem& Item(int index) const { return *items_[index]; }
    TZorvoMenuItem* Parent() const { return parent_; }
    // The popup menu the item belongs to, or null.
    TZorvoPopupMenu* Menu() const;

    std::function<void(TZorvoMenuItem& sender)> OnClick;
    void Click();

    // The item's size in its menu's font and item height.
    SIZE Measure() const;
    // Draws the item into the rectangle with the owner-draw state flags (ODS_SELECTED, ODS_DISABLED...).
    void Draw(HDC dc, const RECT& rect, UINT state) const;

    void MeasureMenuItem(MEASUREITEMSTRUCT& mis) override;
    void DrawMenuItem(const DRAWITEMSTRUCT& dis) override;

  private:
    friend class TZorvoPopupMenu;

    std::wstring caption_;
    TShortCut shortCut_ = scNone;
    bool checked_ = false;
    bool enabled_ = true;
    bool default_ = false;
    bool visible_ = true;
    // The icon for the resolution it was last measured or drawn at.
    const TPngGraphic& PictureFor(int dpi) const;

    mutable TPngGraphic png_;
    TPictureLoader loader_;
    mutable int pngDpi_ = 0;
    std::vector<std::unique_ptr<TZorvoMenuItem>> items_;
    TZorvoMenuItem* parent_ = nullptr;
    TZorvoPopupMenu* menu_ = nullptr;  // set on the root item only
    UINT command_ = 0;
};

// The check mark every item shares, from the program's resource "ZorvoMenuItemCheckMark" of type "PNG" (the one
// drawn for the resolution where there is one); empty when the program has none. Loaded for the system's
// resolution at start, for others when first shown there.
void LoadMenuCheckMark();
void FreeMenuCheckMark();
const TPngGraphic& MenuCheckMark(int dpi = SystemDpi());

}  // namespace tavorin::win
