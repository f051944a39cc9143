// Number entry and menu texts of the style editor.
#include "editor/editortext.h"

#include <cmath>
#include <limits>

#include "base/errors.h"

namespace tavorin {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

[[noreturn]] void NotAnInteger(std::u16string_view text) {
    throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid integer value");
}

int DigitValue(char16_t c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    // The base check refuses the letters in decimal: "a" has the value 10, which is not below 10,
    // so the result is -1.
    return v < base ? v : -1;
}

std::uint8_t ChannelByte(float channel) {
    const double scaled = std::nearbyint(static_cast<double>(channel) * 255.0);  // the default mode is half-even
    // Written as a negated comparison so that NaN also ends here; converting NaN to an integer is
    // undefined.
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255 : static_cast<std::uint8_t>(scaled);
}

}  // namespace

std::int32_t StrToInt(std::u16string_view text) {
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    // The prefix is looked for after the sign, so "-$10" reads as -16. A bare "$" leaves no digits
    // and is refused just below; a bare "0x" is too short for a prefix, stays decimal and fails at
    // the "x".
    if (i < end && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (end - i > 2 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == end)
        NotAnInteger(text);
    // The limit is 2147483648 for negative numbers and 2147483647 for the others. Hexadecimal
    // follows the same limits, so "$FFFFFFFF" throws and does not wrap to -1.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < end; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            NotAnInteger(text);
        value = value * base + digit;
        // Checked after each digit, which keeps the 64-bit value far from overflow however long
        // the text is.
        if (value > limit)
            NotAnInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::u16string NumberCaption(std::u16string_view label, std::int64_t value) {
    const std::string digits = std::to_string(value);
    std::u16string caption(label);
    caption.append(digits.begin(), digits.end());
    return caption;
}

std::uint32_t SwatchColorRef(const TGLColor4& color) {
    // Red goes to the lowest byte: a colour of (1, 0.5, 0) gives 0x000080FF, as 127.5 rounds to
    // the even 128.
    return static_cast<std::uint32_t>(ChannelByte(color[0])) | (static_cast<std::uint32_t>(ChannelByte(color[1])) << 8) |
           (static_cast<std::uint32_t>(ChannelByte(color[2])) << 16);
}

TGLColor4 HandColorFromColorRef(std::uint32_t colorRef) {
    // Dividing by 255 lets SwatchColorRef recover the same three bytes.
    return {static_cast<float>(colorRef & 0xFF) / 255.0f, static_cast<float>((colorRef >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colorRef >> 16) & 0xFF) / 255.0f, 1.0f};
}

}  // namespace tavorin
