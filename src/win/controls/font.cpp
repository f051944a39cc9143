// Font descriptions and their GDI fonts.
#include "controls/font.h"

namespace tavorin::win {

// Keeps a font description and makes its GDI font on the first call of Handle. A setter that finds
// a difference stores the value and calls Changed, which drops the cached font and then tells the
// owner through OnChange. Sizes are kept in points and turned into pixels by the font's own
// resolution, or by the screen's, read once per run, when that is 0.
int ScreenPixelsPerInch() {
    static const int ppi = [] {
        WindowDc dc(nullptr);
        int v = ::GetDeviceCaps(dc.get(), LOGPIXELSY);
        // A reading of 0 or less becomes 96, which keeps the divisor in AssignLogFont above zero.
        return v > 0 ? v : 96;
    }();
    return ppi;
}

// The resolution and the GDI font fall back to their defaults, so the copy measures by the screen
// and creates a font of its own.
TFont::TFont(const TFont& o)
    : name_(o.name_), size_(o.size_), charset_(o.charset_), pitch_(o.pitch_), style_(o.style_), color_(o.color_) {}

// The resolution is left out, so two fonts can be the same here and still differ in Height.
bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && size_ == o.size_ && charset_ == o.charset_ && pitch_ == o.pitch_ && style_ == o.style_ &&
           color_ == o.color_;
}

void TFont::Assign(const TFont& s) {
    if (&s == this || SameAs(s))
        return;
    name_ = s.name_;
    size_ = s.size_;
    charset_ = s.charset_;
    pitch_ = s.pitch_;
    style_ = s.style_;
    color_ = s.color_;
    Changed();
}

void TFont::AssignLogFont(const LOGFONTW& lf) {
    // Works on a copy so that Assign compares once and gives at most one notice. The colour
    // survives because LOGFONTW has none.
    TFont f(*this);
    f.name_ = lf.lfFaceName;
    int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // The copy's resolution is 0, so this object's own is used. A height of -16 at 96 pixels per
    // inch gives 16 * 72 / 96 = 12 points; a height of 0 gives 8.
    f.size_ = h > 0 ? ::MulDiv(h, 72, pixelsPerInch_ > 0 ? pixelsPerInch_ : ScreenPixelsPerInch()) : 8;
    f.charset_ = lf.lfCharSet;
    switch (lf.lfPitchAndFamily & 3) {
        case FIXED_PITCH:
            f.pitch_ = fpFixed;
            break;
        case VARIABLE_PITCH:
            f.pitch_ = fpVariable;
            break;
        default:
            f.pitch_ = fpDefault;
    }
    // Weights are reduced to two: 700 and above become bold, while 600 comes back as normal.
    f.style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) |
               (lf.lfUnderline ? fsUnderline : 0) | (lf.lfStrikeOut ? fsStrikeOut : 0);
    Assign(f);
}

void TFont::SetName(const std::wstring& name) {
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetSize(int points) {
    if (points == size_)
        return;
    size_ = points;
    Changed();
}

int TFont::Height() const {
    // 8 points at 96 pixels per inch is 10.67, which MulDiv rounds to 11, so the result is -11.
    return -::MulDiv(size_, pixelsPerInch_ > 0 ? pixelsPerInch_ : ScreenPixelsPerInch(), 72);
}

void TFont::SetPixelsPerInch(int ppi) {
    if (ppi == pixelsPerInch_)
        return;
    pixelsPerInch_ = ppi;
    // The pixel height depends on the resolution, so the cached font has to go although the
    // description is the same.
    Changed();
}

void TFont::SetCharset(BYTE charset) {
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

LOGFONTW TFont::LogFont() const {
    LOGFONTW lf{};
    lf.lfHeight = Height();
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
    lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // Names longer than 31 characters are cut to fit the field with its terminator.
    lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    return lf;
}

HFONT TFont::Handle() const {
    if (!handle_) {
        LOGFONTW lf = LogFont();
        handle_.reset(::CreateFontIndirectW(&lf));
    }
    return handle_.get();
}

void TFont::Changed() {
    // The old font lives until the owner has handed the new one to its window.
    UniqueFont old = std::move(handle_);
    // The cached font is already gone here, so a handler that calls Handle gets one built from the
    // new description.
    if (OnChange)
        OnChange(*this);
}

}  // namespace tavorin::win
