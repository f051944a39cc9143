// The options dialog's other zones: up to three zones shown beside the local time.
#include "app/options.h"

namespace tavorin {

void TOptionsDlg::CreateZonesGroup(win::TControl& page) {
    (void)page;
}

}  // namespace tavorin
