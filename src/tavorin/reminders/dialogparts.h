// Parts the reminder editor and the quick timer's box make alike: their OK and Cancel buttons, and the labels left
// of the fields they name.
#pragma once
#include <memory>
#include <string>
#include "controls/bitbtn.h"
#include "controls/label.h"

namespace tavorin {

inline std::unique_ptr<win::TZorvoBitBtn> MakeDialogButton(win::TControl& parent, const std::wstring& caption,
                                                           const std::wstring& hint, int left, int top) {
    auto b = std::make_unique<win::TZorvoBitBtn>(parent);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetBounds(left, top, 84, 26);
    return b;
}

// A label left of its field, whose accelerator moves the focus there.
inline std::unique_ptr<win::TZorvoLabel> MakeFieldLabel(win::TControl& parent, const std::wstring& caption,
                                                        win::TControl& partner) {
    auto l = std::make_unique<win::TZorvoLabel>(parent);
    l->SetCaption(caption);
    l->SetLabelPosition(elpLeft);
    l->SetFocusControl(&partner);
    return l;
}

}  // namespace tavorin
