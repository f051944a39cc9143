// Glyph outlines through wglUseFontOutlinesW (or A), the scroll and the rotation, each restoring the state it found.
#include "screensaver/drawtext.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/random.h"
#include "base/ticks.h"
#include "geo/colors.h"
#include "geo/material.h"
#include "gl/glbuffer.h"
#include "gl/gldraw.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "hgeneral.h"
#include "screensaver/demoscript.h"

namespace tavorin::win {

namespace {

// One list name for each value a char16_t can take, so FListBase + c stays in the reserved range
// for any character. The range is only names; outlines are built just for characters in use.
constexpr GLsizei kGlyphLists = 65536;
constexpr double kPi = 3.14159265358979323846;

// Matrices saved and all attributes pushed for the effect's life, restored on every path.
class TEffectState {
  public:
    // The attribute stack does not hold matrix contents, hence the separate copy, taken before an
    // effect loads its own view.
    TEffectState() : FMatrices(GetMatrices()) { glPushAttrib(GL_ALL_ATTRIB_BITS); }
    ~TEffectState() {
        glPopAttrib();
        SetMatrices(FMatrices);
    }
    TEffectState(const TEffectState&) = delete;
    TEffectState& operator=(const TEffectState&) = delete;

  private:
    TGLMatrices FMatrices;
};

// The text as the ANSI code page gives it back: characters the page lacks become its default character.
std::u16string ThroughAnsiCodePage(const std::u16string& text) {
    // Windows treats a conversion of zero characters as a failure, so empty text leaves early. The
    // calls below pass explicit lengths, so neither result carries a terminating null.
    if (text.empty())
        return text;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return text;
    std::string ansi(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, length, ansi.data(), bytes, nullptr, nullptr);
    const int units = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
    if (units <= 0)
        return text;
    std::u16string back(static_cast<std::size_t>(units), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, reinterpret_cast<wchar_t*>(back.data()), units);
    return back;
}

// The character's code in the ANSI code page, for the ANSI outline call; 0 when it takes more than one byte.
unsigned AnsiCode(char16_t c) {
    const wchar_t wide = static_cast<wchar_t>(c);
    char bytes[4] = {};
    const int n = ::WideCharToMultiByte(CP_ACP, 0, &wide, 1, bytes, sizeof(bytes), nullptr, nullptr);
    // The cast through unsigned char keeps upper codes positive: byte 0xE4 gives 228, not a
    // sign-extended huge number. On 0 the constructor builds no outline.
    return n == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

}  // namespace

std::int64_t TDrawText::Now() const {
    return TickCount ? TickCount() : ::GetTickCount();
}

double TDrawText::Elapsed(std::int64_t start) const {
    return static_cast<double>(IdleMilliseconds(start, static_cast<std::uint32_t>(Now())));
}

TDrawText::TGlyphCalls TDrawText::SystemGlyphCalls() {
    static const TGlyphCalls calls = QueryWindowsVersion() < wvWinNT4 ? TGlyphCalls::Ansi : TGlyphCalls::Wide;
    return calls;
}

TDrawText::TDrawText(HDC dc, HFONT font, std::u16string text, TGlyphCalls calls, TGlyphCache* cache)
    : FDC(dc),
      FText(TerminateTextLines(BoundDemoText(calls == TGlyphCalls::Ansi ? ThroughAnsiCodePage(text) : text))) {
    if (!cache) {
        FOwnGlyphs = std::make_unique<TGlyphCache>();
        cache = FOwnGlyphs.get();
    }
    const TGlyphCache::TFontGlyphs& glyphs = cache->Build(dc, font, calls, FText);
    FListBase = glyphs.ListBase;
    FGlyphs = &glyphs.Glyphs;
    std::u16string line;
    for (const char16_t c : FText) {
        if (c == u'\r') {
            FLines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    Measure();
}

// The lists of a cache of its own go with it.
TDrawText::~TDrawText() = default;

std::size_t TDrawText::GlyphCount() const {
    return FGlyphs->size();
}

TGlyphCache::~TGlyphCache() {
    Clear();
}

void TGlyphCache::Clear() {
    for (const auto& [key, font] : FFonts)
        glDeleteLists(font.ListBase, kGlyphLists);
    FFonts.clear();
}

const TGlyphCache::TFontGlyphs& TGlyphCache::Build(HDC dc,
                                                   HFONT font,
                                                   TDrawText::TGlyphCalls calls,
                                                   std::u16string_view text) {
    LOGFONTW description{};
    if (font)
        ::GetObjectW(font, sizeof(description), &description);
    std::wstring key(reinterpret_cast<const wchar_t*>(&description), sizeof(description) / sizeof(wchar_t));
    key += calls == TDrawText::TGlyphCalls::Ansi ? L'A' : L'W';
    auto found = FFonts.find(key);
    if (found == FFonts.end()) {
        const GLuint base = glGenLists(kGlyphLists);
        if (base == 0)
            throw EError("No room for the glyph lists of the text");
        found = FFonts.emplace(std::move(key), TFontGlyphs{base, {}}).first;
    }
    TFontGlyphs& glyphs = found->second;
    // The outlines are read through a memory device context holding the font, made only when one is missing.
    HDC memDC = nullptr;
    HGDIOBJ oldFont = nullptr;
    for (const char16_t c : text) {
        if (c == u'\r' || glyphs.Glyphs.contains(c))
            continue;
        if (!memDC) {
            // Without it nothing is recorded, so a later text tries again.
            if (!(memDC = ::CreateCompatibleDC(dc)))
                break;
            oldFont = ::SelectObject(memDC, font);
        }
        GLYPHMETRICSFLOAT& metrics = glyphs.Glyphs[c];  // zeroed: an outline that fails measures nothing
        ++FOutlineCalls;
        if (calls == TDrawText::TGlyphCalls::Wide) {
            wglUseFontOutlinesW(memDC, c, 1, glyphs.ListBase + c, 0, 0.1f, WGL_FONT_POLYGONS, &metrics);
        } else if (const unsigned code = AnsiCode(c)) {
            // The list keeps the character's own number, so drawing the text finds it as with the wide call.
            wglUseFontOutlinesA(memDC, code, 1, glyphs.ListBase + c, 0, 0.1f, WGL_FONT_POLYGONS, &metrics);
        }
    }
    if (memDC) {
        ::SelectObject(memDC, oldFont);
        ::DeleteDC(memDC);
    }
    return glyphs;
}

void TDrawText::Measure() {
    const TTextMeasure m = MeasureText(FText, [this](char16_t c) {
        const auto it = FGlyphs->find(c);
        return it == FGlyphs->end() ? 0.0 : static_cast<double>(it->second.gmfCellIncX);
    });
    FMaxWidth = m.MaxWidth;
    FLineCount = m.LineCount;
    FCharCount = m.CharCount;
}

void TDrawText::CallLine(std::size_t k) const {
    const std::u16string& line = FLines[k - 1];
    if (line.empty())
        return;
    // OpenGL adds the base to each 16-bit code: with base 1, the letter A (65) calls list 66. The
    // advances pile up in the current matrix, so callers wrap each line in a push and pop.
    glListBase(FListBase);
    glCallLists(static_cast<GLsizei>(line.size()), GL_UNSIGNED_SHORT, line.data());
}

void TDrawText::Swap() {
    ::SwapBuffers(FDC);
    ++FFrames;
}

void SetupScrollView() {
    ResetMatrices();
    const GLfloat ambient[] = {0.15f, 0.15f, 0.15f, 0.15f}, diffuse[] = {0.85f, 0.85f, 0.85f, 0.85f},
                  specular[] = {1, 1, 1, 1}, position[] = {0, 3, 10, 1};
    // Set while the matrices are identity, because OpenGL transforms a light's position by the
    // model-view matrix current at this call.
    SetSingleLight(ambient, diffuse, specular, position);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At the near distance of 2 the view is exactly 1 wide, the width to which DrawScrollFrame
    // scales the widest line.
    glFrustum(-0.5, 0.5, -0.5, 0.5, 2, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ApplyTextMaterial() {
    TGLMaterial material = BlankMaterial;
    TGLColor4 color;
    RandomColor(color, 1.0, 0.4);
    material.Ambient = color;
    material.Diffuse = color;
    material.Specular = {1, 1, 1, 1};
    material.Shininess = 127;
    ApplyMaterial(material);
}

void TScrollText::Run(double msPerChar) {
    FFrames = 0;
    if (Empty())
        return;
    const double duration = msPerChar * CharCount();
    const double length = MaxWidth() + LineCount() + 1;
    TEffectState state;
    TGLBuffer background;
    // The picture must be captured before the loop's first clear and drawing replace it.
    background.CaptureViewport(false);
    background.Blur();
    SetupScrollView();
    ApplyTextMaterial();
    double p = 0;
    const std::int64_t start = Now();
    while (p < length) {
        PollStop();
        if (Aborted)
            break;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        background.Draw();
        DrawScrollFrame(p);
        glFlush();
        Swap();
        p = NextScrollPosition(p, Elapsed(start), duration, length);
    }
    glFlush();
}

void TScrollText::DrawScrollFrame(double p) {
    // Transforms act on the text in reverse order: raise by p, scale to width 1, tilt back, then
    // move to the view's lower left corner. MaxWidth must not be 0; Run ensures that through
    // Empty.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-0.5, -0.5, -2);
    glRotated(-15, 1, 0, 0);
    const double scale = 1 / MaxWidth();
    glScaled(scale, scale, scale);
    glTranslated(0, p, 0);
    const double farthest = (MaxWidth() + 1) / std::cos(15 * kPi / 180);
    for (std::size_t k = 1; k <= FLines.size(); ++k) {
        const double y = p - static_cast<double>(k);
        if (y < -1 || y > farthest)
            continue;
        glPushMatrix();
        glTranslated(0, -static_cast<double>(k), 0);
        CallLine(k);
        glPopMatrix();
    }
}

void TRotateText::SetupRotateView() {
    ResetMatrices();
    const GLfloat ambient[] = {0.15f, 0.15f, 0.15f, 0}, diffuse[] = {0.85f, 0.85f, 0.85f, 0}, specular[] = {1, 1, 1, 0},
                  position[] = {-100, 100, 300, 1};
    SetSingleLight(ambient, diffuse, specular, position);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 3, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Puts z = 0 on the near plane, where the view is 1 wide; the movements in Run therefore use
    // negative z to stay behind it.
    glTranslated(0, 0, -3);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void TRotateText::DrawTextBlock() {
    // The larger dimension fills the view: width 8 with 4 lines scales by 1/8 to 1 by 0.5.
    // Centring then puts the four baselines at 1, 0, -1 and -2 before scaling. The divisor must
    // not be 0, which Run checks through Empty.
    const double scale = 1 / std::max(MaxWidth(), LineCount());
    glScaled(scale, scale, scale);
    glTranslated(-MaxWidth() / 2, LineCount() / 2, 0);
    // Line by line with a stop poll after each: one frame of a large block takes long to draw, and a key must end
    // the saver within a poll however long the text is.
    for (std::size_t k = 1; k <= FLines.size(); ++k) {
        glPushMatrix();
        glTranslated(0, -static_cast<double>(k), 0);
        CallLine(k);
        glPopMatrix();
        PollStop();
        if (Aborted)
            break;
    }
    glFlush();
}

void TRotateText::Run(double msPerChar) {
    FFrames = 0;
    if (Empty())
        return;
    const double hold = msPerChar * CharCount();
    TGLBuffer background;
    background.CaptureViewport(false);
    TEffectState state;
    SetupRotateView();
    ApplyTextMaterial();
    const double theta = RandomReal() * kPi;
    const double phi = RandomReal() * 2 * kPi;
    const double ax = std::sin(theta) * std::cos(phi), ay = std::sin(theta) * std::sin(phi), az = std::cos(theta);

    // A movement of duration ms; place(u) puts the block for u in 0..1. False when stopped.
    const auto move = [&](double duration, const auto& place) {
        const std::int64_t start = Now();
        double raw = 0;
        do {
            raw = Elapsed(start) / duration;
            const double u = std::min(raw, 1.0);
            glClear(GL_DEPTH_BUFFER_BIT);
            background.Draw();
            glPushMatrix();
            place(u);
            DrawTextBlock();
            glPopMatrix();
            if (Aborted)
                return false;  // stopped while drawing: the half-drawn frame is not shown
            glFlush();
            Swap();
            PollStop();
            if (Aborted)
                return false;
        } while (raw < 1);
        return true;
    };
    const bool done = move(10000,
                           [&](double u) {
                               glTranslated(0, 0, 8 * u - 9);
                               glRotated(360 * u, ax, ay, az);
                           }) &&
                      move(5000, [](double u) { glTranslated(0, 0, u - 1.001); });
    // The hold counts from the end of the approach: the settled frame below is part of it, however long a large
    // block takes to draw and blur.
    const std::int64_t approachEnd = Now();
    if (done) {
        glClear(GL_DEPTH_BUFFER_BIT);
        background.Draw();
        glPushMatrix();
        DrawTextBlock();
        glPopMatrix();
        if (!Aborted) {
            background.CaptureViewport(false);
            background.Blur();
            do {
                background.Draw();
                Swap();
                PollStop();
            } while (!Aborted && Elapsed(approachEnd) < hold);
        }
    }
    glFinish();
}

}  // namespace tavorin::win
