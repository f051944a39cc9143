// Owner-drawn Unicode popup menu of the kit with its own font and item height.
#pragma once
#include <windows.h>
#include <functional>
#include "controls/control.h"
#include "controls/font.h"
#include "controls/menuitem.h"
#include "handles.h"

namespace tavorin::win {

class TZorvoPopupMenu {
  public:
    TZorvoPopupMenu();
    TZorvoPopupMenu(const TZorvoPopupMenu&) = delete;
    TZorvoPopupMenu& operator=(const TZorvoPopupMenu&) = delete;

    // The items are measured again at every showing, so changes of these take effect at the next one.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height) { itemHeight_ = height; }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode) { biDiMode_ = mode; }
    bool RightToLeft() const { return biDiMode_ != bdLeftToRight; }

    TZorvoMenuItem& Items() { return items_; }

    // The resolution the items are measured and drawn at: that of the monitor where the menu last opened (the
    // system's before the first showing).
    int Dpi() const;
    void SetDpi(int dpi) { dpi_ = dpi; }

    // Shows the menu at a screen point (its owner gets the menu's messages; the application window when null),
    // then runs the chosen item's OnClick. Returns that item, or null when the menu was dismissed.
    TZorvoMenuItem* Popup(int x, int y, HWND owner = nullptr);
    // The menu while it is shown, else null.
    HMENU Handle() const { return handle_.get(); }

    std::function<void(TZorvoPopupMenu& sender)> OnPopup;

  private:
    HMENU Build(TZorvoMenuItem& parent, UINT& nextCommand);
    static TZorvoMenuItem* FindCommand(TZorvoMenuItem& parent, UINT command);

    TZorvoMenuItem items_;
    TFont font_;
    int itemHeight_ = 32;
    int dpi_ = 0;
    TBiDiMode biDiMode_ = bdLeftToRight;
    UniqueMenu handle_;
};

}  // namespace tavorin::win
