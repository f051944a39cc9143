// The stop poll shared by meshes, dissolves and text effects.
#include "geo/globj.h"

namespace tavorin {

void T_GLObj::PollStop() {
    if (OnStopQuery)
        OnStopQuery(Aborted);
    if (Aborted) {
        OnStopQuery = nullptr;
        OnProgress = nullptr;
    }
}

}  // namespace tavorin
