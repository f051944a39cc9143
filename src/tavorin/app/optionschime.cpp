// The options dialog's hourly chime and its quiet hours.
#include "app/options.h"

namespace tavorin {

void TOptionsDlg::CreateChimeGroup(win::TControl& page) {
    (void)page;
}

}  // namespace tavorin
