// Bitmap button of the kit: an owner-drawn push button with four pictures, themed or classic.
#pragma once
#include <windows.h>
#include <string>
#include "controls/button.h"
#include "controls/buttondraw.h"
#include "controls/pictureglyph.h"

namespace tavorin::win {

class TZorvoBitBtn : public TButton, public IPictureGlyphOwner {
  public:
    explicit TZorvoBitBtn(TControl& parent);
    ~TZorvoBitBtn() override;

    const TPicture& GlyphUp() const { return glyph_.Holder(bsUp).Picture(); }
    void SetGlyphUp(const TPicture& p) { glyph_.Holder(bsUp).Assign(p); }
    const TPicture& GlyphDisable() const { return glyph_.Holder(bsDisabled).Picture(); }
    void SetGlyphDisable(const TPicture& p) { glyph_.Holder(bsDisabled).Assign(p); }
    const TPicture& GlyphDown() const { return glyph_.Holder(bsDown).Picture(); }
    void SetGlyphDown(const TPicture& p) { glyph_.Holder(bsDown).Assign(p); }
    // Kept for the forms that set it; this button never shows the exclusive picture.
    const TPicture& GlyphExclusive() const { return glyph_.Holder(bsExclusive).Picture(); }
    void SetGlyphExclusive(const TPicture& p) { glyph_.Holder(bsExclusive).Assign(p); }
    // Themed drawing moves the content by a pixel while pressed only with this; classic drawing always does.
    bool GlyphMoving() const { return glyphMoving_; }
    void SetGlyphMoving(bool on);

    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    TPictureGlyph& PictureGlyph() override { return glyph_; }
    bool MouseInControl() const { return mouseInControl_; }

    // Draws the button for an owner-draw notice; EAbortPaint from it is swallowed by the notice's handler.
    void DrawItem(const DRAWITEMSTRUCT& dis);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void SetLooksDefault(bool on) override;
    void FontChanged() override { Invalidate(); }
    // On a monitor of another resolution the pictures drawn for it are taken.
    void ScaleChanged(TDpi) override {
        if (PictureGlyph().Reload)
            PictureGlyph().Reload(Dpi().Value());
        Invalidate();
    }

  private:
    TPictureGlyph glyph_;
    bool glyphMoving_ = true;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool wordWrap_ = false;
    bool mouseInControl_ = false;
};

}  // namespace tavorin::win
