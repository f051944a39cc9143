// The 3-D text effects of the saver: glyph outlines as display lists, the scrolling text and the spinning block.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geo/globj.h"

namespace tavorin::win {

class TGlyphCache;

// The outlines of a text's characters in the current rendering context, one display list per character code
// (ListBase + code), built once per character however often it occurs.
class TDrawText : public T_GLObj {
  public:
    // How the outlines are read: the wide call, or (the Windows 9x family) the ANSI one, with the text first
    // passed through the ANSI code page so it holds only what that page can show.
    enum class TGlyphCalls { Wide, Ansi };
    // The kind the running Windows supports.
    static TGlyphCalls SystemGlyphCalls();

    // Builds the glyphs of every character of text in font; the context that will draw them must be current.
    // The text is bounded first (BoundDemoText), and every line ends with CR (one is appended to an open last
    // line). With a cache the glyphs are taken from it and built there when missing, and stay with it; without
    // one they are the text's own. Throws EError when the context has no room for the lists.
    TDrawText(HDC dc,
              HFONT font,
              std::u16string text,
              TGlyphCalls calls = SystemGlyphCalls(),
              TGlyphCache* cache = nullptr);
    ~TDrawText() override;
    TDrawText(const TDrawText&) = delete;
    TDrawText& operator=(const TDrawText&) = delete;

    // The effect, paced by milliseconds per counted character; returns at once for a text without lines.
    virtual void Run(double msPerChar) = 0;

    // Line widths from the glyphs' advances, the line count and the counted characters.
    void Measure();

    const std::u16string& Text() const { return FText; }
    std::int32_t CharCount() const { return FCharCount; }
    double MaxWidth() const { return FMaxWidth; }
    double LineCount() const { return FLineCount; }
    unsigned ListBase() const { return FListBase; }
    // The glyphs built for the text's font: with a cache of its own, only the characters the text uses.
    std::size_t GlyphCount() const;
    // Frames shown by the last Run.
    int Frames() const { return FFrames; }
    // The millisecond tick the effects are paced by; empty: the system's. Tests pass a clock of their own.
    std::function<std::uint32_t()> TickCount;

  protected:
    std::int64_t Now() const;
    // Milliseconds since a tick read by Now(), across the tick's wrap.
    double Elapsed(std::int64_t start) const;
    // Calls the lists of line k's characters (k from 1).
    void CallLine(std::size_t k) const;
    // True when the text is too small to show: MaxWidth or LineCount below 0.1.
    bool Empty() const { return FMaxWidth < 0.1 || FLineCount < 0.1; }
    void Swap();

    HDC FDC;
    std::vector<std::u16string> FLines;
    int FFrames = 0;

  private:
    std::u16string FText;
    std::int32_t FCharCount = 0;
    unsigned FListBase = 0;
    double FMaxWidth = 0;
    double FLineCount = 0;
    std::unique_ptr<TGlyphCache> FOwnGlyphs;  // without a cache given
    const std::unordered_map<char16_t, GLYPHMETRICSFLOAT>* FGlyphs = nullptr;
};

// The glyph outlines of one context for as long as it draws texts: each font's characters are built once,
// however many texts ask for them. A saver run shows text after text in the same fonts; building them again for
// each text cost the time of the outline calls, and under Wine memory those calls never give back.
class TGlyphCache {
  public:
    struct TFontGlyphs {
        unsigned ListBase = 0;  // 65536 lists, one per character code
        std::unordered_map<char16_t, GLYPHMETRICSFLOAT> Glyphs;
    };

    TGlyphCache() = default;
    // Clear: the context that built the lists must be current.
    ~TGlyphCache();
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    // The glyphs of font as calls reads them, with every character of text built (CR excepted). The context
    // must be current; throws EError when it has no room for a new font's lists.
    const TFontGlyphs& Build(HDC dc, HFONT font, TDrawText::TGlyphCalls calls, std::u16string_view text);
    // Deletes every font's lists; the context that built them must be current.
    void Clear();

    std::size_t FontCount() const { return FFonts.size(); }
    // Outline calls made so far, one per glyph built.
    int OutlineCalls() const { return FOutlineCalls; }

  private:
    // Keyed by the font's description and the calls.
    std::map<std::wstring, TFontGlyphs> FFonts;
    int FOutlineCalls = 0;
};

// Lines enter at the bottom, tilted back by 15 degrees, and scroll up into the distance over a blurred copy of
// the picture.
class TScrollText : public TDrawText {
  public:
    using TDrawText::TDrawText;
    void Run(double msPerChar) override;
    // One frame's text at scroll position p.
    void DrawScrollFrame(double p);
};

// The whole block spins in from the distance about a random axis, comes close, and stays for the hold time.
class TRotateText : public TDrawText {
  public:
    using TDrawText::TDrawText;
    void Run(double msPerChar) override;
    // Draws the lines one by one, polling the stop after each; stops drawing once aborted.
    void DrawTextBlock();

  private:
    void SetupRotateView();
};

// Projection and model-view identity, the scroll's light and frustum.
void SetupScrollView();
// A random colour of lightness 0.4 .. 1, white highlights, shininess 127.
void ApplyTextMaterial();

}  // namespace tavorin::win
