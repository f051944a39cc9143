// Arithmetic and texts of the main clock window.
#include "app/mainwindow.h"

#include <cstdlib>

#include "base/text.h"

namespace tavorin {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::u16string PercentEncode(std::u16string_view text) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    // Works on UTF-8 bytes, not on characters: é becomes the bytes C3 A9 and so %C3%A9. The
    // unsigned type keeps c >> 4 within 0..15, a valid index into kHex.
    for (unsigned char c : Utf16ToUtf8(text)) {
        if (Unreserved(c)) {
            out += static_cast<char16_t>(c);
        } else {
            out += u'%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

int SnapToEdges(int position, int size, int areaStart, int areaEnd, int distance) {
    if (std::abs(position - areaStart) <= distance)
        return areaStart;
    // With size 300, area end 1920 and distance 8, position 1615 puts the far edge at 1915, so the
    // window moves to 1620.
    if (std::abs(position + size - areaEnd) <= distance)
        return areaEnd - size;
    return position;
}

void StepRainbow(int& phase, int& level) {
    // Adding 255 modulo 256 steps back by one without a negative remainder: 0 becomes 255.
    phase = (phase + 255) % 256;
    // Both 0 and 255 are multiples of 3, so the level steps twice in a row at the wrap.
    if (phase % 3 == 0)
        level = (level + 1) % 512;
}

std::u16string MailLink(std::u16string_view address, std::u16string_view subject, std::u16string_view body) {
    std::u16string link = u"mailto:";
    link += address;
    link += u"?subject=";
    link += PercentEncode(subject);
    // An empty body leaves the field out altogether.
    if (!body.empty()) {
        link += u"&body=";
        link += PercentEncode(body);
    }
    return link;
}

std::u16string ErrorReportQuestion(std::u16string_view title) {
    std::u16string text(title);
    text += u" has encountered a problem and needs to close. ";
    text += u"We are sorry for the inconvenience.\r";
    text += u"Do you want to send error report?";
    return text;
}

}  // namespace tavorin
