// Arithmetic and texts of the main clock window.
#include "app/mainwindow.h"

#include <cstdlib>

namespace tavorin {

namespace {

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

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::u16string PercentEncode(std::u16string_view text) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    for (unsigned char c : ToUtf8(text)) {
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
    if (std::abs(position + size - areaEnd) <= distance)
        return areaEnd - size;
    return position;
}

void StepRainbow(int& phase, int& level) {
    phase = (phase + 255) % 256;
    if (phase % 3 == 0)
        level = (level + 1) % 512;
}

std::u16string MailLink(std::u16string_view address, std::u16string_view subject, std::u16string_view body) {
    std::u16string link = u"mailto:";
    link += address;
    link += u"?subject=";
    link += PercentEncode(subject);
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
