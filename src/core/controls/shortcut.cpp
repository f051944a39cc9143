// Shortcut texts and accelerators.
#include "controls/shortcut.h"

namespace tavorin {
namespace {

std::u16string KeyName(std::uint8_t key) {
    // For digits and capital letters the virtual-key code equals the character code, so the code
    // itself is the text.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::u16string(1, static_cast<char16_t>(key));
    if (key >= 0x70 && key <= 0x7B) {  // F1..F12
        std::u16string s = u"F";
        // Gives 1 for 0x70 and 12 for 0x7B; the tens digit is written just from 10 on.
        int n = key - 0x70 + 1;
        if (n >= 10)
            s += static_cast<char16_t>(u'0' + n / 10);
        s += static_cast<char16_t>(u'0' + n % 10);
        return s;
    }
    switch (key) {
        case 0x08:
            return u"BkSp";
        case 0x09:
            return u"Tab";
        case 0x0D:
            return u"Enter";
        case 0x1B:
            return u"Esc";
        case 0x20:
            return u"Space";
        case 0x21:
            return u"PgUp";
        case 0x22:
            return u"PgDn";
        case 0x23:
            return u"End";
        case 0x24:
            return u"Home";
        case 0x25:
            return u"Left";
        case 0x26:
            return u"Up";
        case 0x27:
            return u"Right";
        case 0x28:
            return u"Down";
        case 0x2D:
            return u"Ins";
        case 0x2E:
            return u"Del";
        default:
            return {};
    }
}

}  // namespace

std::u16string ShortCutToText(TShortCut shortCut) {
    std::u16string name = KeyName(static_cast<std::uint8_t>(shortCut & 0xFF));
    // A key without a name drops the modifiers too, so that a bare scCtrl gives no text instead of
    // "Ctrl+".
    if (name.empty())
        return {};
    std::u16string text;
    // The order of these tests fixes the order in the text: 0x6053, which is S with scShift and
    // scCtrl, gives "Shift+Ctrl+S".
    if (shortCut & scShift)
        text += u"Shift+";
    if (shortCut & scCtrl)
        text += u"Ctrl+";
    if (shortCut & scAlt)
        text += u"Alt+";
    return text + name;
}

std::optional<char16_t> AcceleratorChar(std::u16string_view caption) {
    // Stops one short of the end because the next character is read, so a trailing "&" marks
    // nothing. Written as i + 1 < size since size - 1 would wrap for an empty caption.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // Both signs of a pair are passed over; otherwise the second would be taken for an
        // accelerator sign. "A&&B&C" gives C.
        if (caption[i + 1] == u'&') {
            ++i;  // a literal "&"
            continue;
        }
        return caption[i + 1];
    }
    return std::nullopt;
}

std::u16string HintWithShortCut(std::u16string_view hint, std::u16string_view shortCutText) {
    std::u16string text(hint);
    if (!shortCutText.empty())
        text += u" (" + std::u16string(shortCutText) + u")";
    return text;
}

}  // namespace tavorin
