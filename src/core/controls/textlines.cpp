// Joining caption lines.
#include "controls/textlines.h"

namespace tavorin {

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += line + u"\r\n";
    // The lines' text always ends in CR LF when there is any; the caption drops it.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace tavorin
