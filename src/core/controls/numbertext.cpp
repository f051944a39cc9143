// Integer parsing and formatting without the C locale, so both builds give the same text.
#include "controls/numbertext.h"

#include <limits>

namespace tavorin {
namespace {

// Digits of the magnitude; unsigned, so the smallest value has one too.
std::u16string Digits(std::int64_t value) {
    // Negating in unsigned arithmetic avoids signed overflow: the smallest value, -2^63, gives
    // 2^63, which int64 itself cannot hold.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::u16string digits;
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::u16string_view text) {
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == end)
        return std::nullopt;
    // The negative limit is one larger, so that -9223372036854775808 still parses.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (; i < end; ++i) {
        char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        std::uint64_t digit = c - u'0';
        // Tested before multiplying, so the product cannot wrap. For a positive number,
        // 922337203685477580 followed by 7 passes, while a following 8 fails because (limit - 8) /
        // 10 is one less.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return static_cast<std::int64_t>(0 - magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::u16string FormatInt64(std::int64_t value) {
    return (value < 0 ? u"-" : u"") + Digits(value);
}

std::u16string FormatThousands(std::int64_t value, std::u16string_view separator) {
    std::u16string digits = Digits(value), text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator stands where the digits still to come are a multiple of three: 1234567 gets
        // one at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return (value < 0 ? u"-" : u"") + text;
}

}  // namespace tavorin
