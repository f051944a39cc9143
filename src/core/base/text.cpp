// Text conversions of the core: UTF-8/UTF-16, ASCII case folding, text-file decoding and line splitting.
#include "base/text.h"

namespace tavorin {

namespace {

// Converts between encodings one code point at a time, with the two Append helpers doing the
// output and kReplacement standing in for whatever cannot be decoded. DecodeText picks the decoder
// from the leading bytes and cuts the text at the first NUL. SameText and SplitLines work on text
// that is already UTF-16. Nothing here keeps state between calls.
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Expects a code point up to U+10FFFF that is no surrogate, which Utf16ToUtf8 ensures. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600: the upper ten bits give D83D and the lower ten DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // Testing i + 1 instead of size() - 1 avoids wrapping around on empty input.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const auto unit = static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
        if (unit == 0)
            break;
        out += unit;
    }
    return out;
}

// Without a NUL, find returns npos and substr keeps the whole view.
std::string_view UpToNul(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra ++i then skips the low
            // half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            // Only this one unit is replaced; the unit after it is examined in its own right.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which rules out overlong forms, encoded
        // surrogates and code points above U+10FFFF.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        }
        ++i;
        // Still 0 for bytes that cannot start a sequence: stray continuation bytes 80 to BF, C0,
        // C1 and F5 to FF.
        if (length == 0) {
            out += static_cast<char16_t>(kReplacement);
            continue;
        }
        // A broken sequence yields one replacement for the bytes taken so far; the offending byte starts anew.
        size_t taken = 1;
        // E2 82 41 stops at 41 with two bytes taken, giving one U+FFFD and then "A" on the next
        // round.
        while (taken < length && i < text.size()) {
            const auto next = static_cast<unsigned char>(text[i]);
            if (next < low || next > high)
                break;
            c = (c << 6) | (next & 0x3F);
            // The narrowed range applies to the second byte only; later ones may be anything from
            // 80 to BF.
            low = 0x80;
            high = 0xBF;
            ++taken;
            ++i;
        }
        AppendUtf16(out, taken == length ? c : kReplacement);
    }
    return out;
}

std::u16string Latin1ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // Going through unsigned char keeps E9 as U+00E9; a signed char would be sign-extended to
    // U+FFE9.
    for (const char b : bytes)
        out += static_cast<char16_t>(static_cast<unsigned char>(b));
    return out;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

std::u16string DecodeText(std::string_view bytes, const TAnsiDecoder& ansiDecoder) {
    if (StartsWith(bytes, "\xFF\xFE"))
        return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF"))
        return DecodeUtf16(bytes.substr(2), true);
    // Cutting at a zero byte is right for UTF-8, where only NUL contains one. UTF-16 has zero
    // bytes inside ordinary letters, so DecodeUtf16 tests whole units instead.
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return Utf8ToUtf16(UpToNul(bytes.substr(3)));
    // Cut before decoding so a code-page decoder never sees what follows the NUL.
    const std::string_view text = UpToNul(bytes);
    return ansiDecoder ? ansiDecoder(text) : Latin1ToUtf16(text);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        // Empty lines in between are kept: "a\n\nb" gives "a", "" and "b".
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // Takes CR LF as one line end; LF CR counts as two.
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

}  // namespace tavorin
