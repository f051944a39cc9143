// Which of a button's four pictures shows in a state.
#pragma once

#include <array>

namespace tavorin {

// The order of the pictures in a button's glyph.
enum TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3 };

// The state's own picture when it has one; else, for the exclusive state, the down picture when there is one;
// else the up picture.
TButtonState ChooseGlyph(TButtonState state, const std::array<bool, 4>& empty);

}  // namespace tavorin
