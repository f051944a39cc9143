// The main clock window: borderless, placed by its own coordinates.
#include "mainform.h"

namespace tavorin {

TMainForm::TMainForm() {
    Options o;
    o.caption = L"Clock";
    o.border = win::TBorderStyle::bsNone;
    o.clientWidth = 301;
    o.clientHeight = 357;
    o.left = 100;
    o.top = 100;
    o.className = L"TMainForm";
    Create(o);
}

}  // namespace tavorin
