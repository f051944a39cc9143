// The caption of a list of lines, as the label's Caption mirrors its Lines (SplitLines in base/text.h is the way back).
#pragma once

#include <string>
#include <vector>

namespace tavorin {

// Each line followed by CR LF, less the final line break.
std::u16string JoinLines(const std::vector<std::u16string>& lines);

}  // namespace tavorin
