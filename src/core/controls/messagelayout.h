// Layout of the message form: dialog units from the font, then the icon, the text and one row of buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/kitgeometry.h"

namespace tavorin {

constexpr std::int32_t kMessageIconSize = 32;

struct TMessageLayoutInput {
    std::int32_t LettersWidth = 0;  // the 52 letters A..Z a..z measured in the form's font
    std::int32_t CharHeight = 0;    // the font's character height
    TIntSize Text;                  // the message, word-wrapped in MessageTextWidthLimit
    std::int32_t WidestButtonCaption = 0;
    std::int32_t ButtonCount = 0;
    bool HasIcon = true;
    bool RightToLeft = false;
    std::int32_t IconSize = kMessageIconSize;  // the system's icon size at the form's resolution
};

struct TMessageLayout {
    std::int32_t UnitWidth = 0, UnitHeight = 0;
    std::int32_t HorzMargin = 0, VertMargin = 0, HorzSpacing = 0, VertSpacing = 0;
    std::int32_t ButtonWidth = 0, ButtonHeight = 0, ButtonSpacing = 0;
    TIntSize Client;
    TIntRect Icon;  // empty without an icon
    TIntRect Text;
    std::vector<TIntRect> Buttons;  // left to right
};

// The message is wrapped in half the screen's width.
std::int32_t MessageTextWidthLimit(std::int32_t screenWidth);

TMessageLayout LayoutMessage(const TMessageLayoutInput& in);

}  // namespace tavorin
