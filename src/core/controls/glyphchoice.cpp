// Picture fallbacks of button states.
#include "controls/glyphchoice.h"

namespace tavorin {

TButtonState ChooseGlyph(TButtonState state, const std::array<bool, 4>& empty) {
    if (!empty[state])
        return state;
    if (state == bsExclusive && !empty[bsDown])
        return bsDown;
    return bsUp;
}

}  // namespace tavorin
