// Popup menus: the menu is built for each showing from the item tree, owner-drawn, and tracked for a command.
#include "controls/popupmenu.h"
#include "app.h"
#include "controls/fonts.h"
#include "controls/windowdpi.h"
#include "monitors.h"

namespace tavorin::win {

TZorvoPopupMenu::TZorvoPopupMenu() {
    font_.Assign(ProgramFont());
    items_.menu_ = this;
}

HMENU TZorvoPopupMenu::Build(TZorvoMenuItem& parent, UINT& nextCommand) {
    HMENU menu = ::CreatePopupMenu();
    UINT position = 0;
    for (int i = 0; i < parent.Count(); ++i) {
        TZorvoMenuItem& item = parent.Item(i);
        if (!item.Visible())
            continue;
        item.command_ = nextCommand++;
        MENUITEMINFOW mii{sizeof(mii)};
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
        mii.fType = MFT_OWNERDRAW | (item.IsSeparator() ? MFT_SEPARATOR : 0) | (RightToLeft() ? MFT_RIGHTORDER : 0);
        mii.fState = (item.Checked() ? MFS_CHECKED : 0) | (item.Enabled() ? 0 : MFS_DISABLED) |
                     (item.Default() ? MFS_DEFAULT : 0);
        mii.wID = item.command_;
        mii.dwItemData = reinterpret_cast<ULONG_PTR>(static_cast<TOwnerDrawMenuItem*>(&item));
        // The text is not drawn by the system; it gives keyboard access by the accelerator letter.
        mii.dwTypeData = const_cast<wchar_t*>(item.Caption().c_str());
        if (item.Count() > 0) {
            mii.fMask |= MIIM_SUBMENU;
            mii.hSubMenu = Build(item, nextCommand);
        }
        ::InsertMenuItemW(menu, position++, TRUE, &mii);
    }
    return menu;
}

TZorvoMenuItem* TZorvoPopupMenu::FindCommand(TZorvoMenuItem& parent, UINT command) {
    for (int i = 0; i < parent.Count(); ++i) {
        TZorvoMenuItem& item = parent.Item(i);
        if (item.Visible() && item.command_ == command && item.Count() == 0)
            return &item;
        if (TZorvoMenuItem* found = FindCommand(item, command))
            return found;
    }
    return nullptr;
}

int TZorvoPopupMenu::Dpi() const {
    return dpi_ > 0 ? dpi_ : SystemDpi();
}

TZorvoMenuItem* TZorvoPopupMenu::Popup(int x, int y, HWND owner) {
    if (OnPopup)
        OnPopup(*this);
    // Drawn for the monitor it opens on, which may have another resolution than the one the program started on.
    dpi_ = DpiAtPoint({x, y});
    UINT nextCommand = 1;
    handle_.reset(Build(items_, nextCommand));
    if (!owner)
        owner = Application().Handle();
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (RightToLeft() ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    UINT command = static_cast<UINT>(::TrackPopupMenuEx(handle_.get(), flags, x, y, owner, nullptr));
    handle_.reset();
    // Lets a menu opened from the notification area close when the user clicks elsewhere.
    ::PostMessageW(owner, WM_NULL, 0, 0);
    TZorvoMenuItem* chosen = command ? FindCommand(items_, command) : nullptr;
    if (chosen && chosen->Enabled())
        chosen->Click();
    return chosen;
}

}  // namespace tavorin::win
