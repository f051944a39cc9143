// Speed button of the kit: a tool button with a down state and groups, four pictures, its own drawing.
#pragma once
#include <windows.h>
#include <string>
#include "controls/buttondraw.h"
#include "controls/control.h"
#include "controls/pictureglyph.h"

namespace tavorin::win {

class TZorvoSpeedButton : public TControl, public IPictureGlyphOwner {
  public:
    explicit TZorvoSpeedButton(TControl& parent);
    ~TZorvoSpeedButton() override;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    // The pictures of the up, disabled, down and exclusive states; setting copies the picture.
    const TPicture& GlyphUp() const { return glyph_.Holder(bsUp).Picture(); }
    void SetGlyphUp(const TPicture& p) { glyph_.Holder(bsUp).Assign(p); }
    const TPicture& GlyphDisable() const { return glyph_.Holder(bsDisabled).Picture(); }
    void SetGlyphDisable(const TPicture& p) { glyph_.Holder(bsDisabled).Assign(p); }
    const TPicture& GlyphDown() const { return glyph_.Holder(bsDown).Picture(); }
    void SetGlyphDown(const TPicture& p) { glyph_.Holder(bsDown).Assign(p); }
    const TPicture& GlyphExclusive() const { return glyph_.Holder(bsExclusive).Picture(); }
    void SetGlyphExclusive(const TPicture& p) { glyph_.Holder(bsExclusive).Assign(p); }
    // Shift glyph and caption one pixel right and down while pressed.
    bool GlyphMoving() const { return glyphMoving_; }
    void SetGlyphMoving(bool on);

    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Grouped buttons (same GroupIndex, same parent) stay down one at a time.
    bool Down() const { return down_; }
    void SetDown(bool on);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }

    TPictureGlyph& PictureGlyph() override { return glyph_; }
    TButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }

    bool DialogChar(wchar_t key) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasColor() const override { return true; }
    // On a monitor of another resolution the pictures drawn for it are taken.
    void ScaleChanged(TDpi) override {
        if (PictureGlyph().Reload)
            PictureGlyph().Reload(Dpi().Value());
        Invalidate();
    }

  private:
    void Paint(HDC dc);
    void UpdateExclusive();
    void Release(bool inside);

    TPictureGlyph glyph_;
    std::wstring caption_;
    bool glyphMoving_ = true;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool flat_ = false;
    bool transparent_ = true;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool dragging_ = false;
    bool mouseInControl_ = false;
    TButtonState state_ = bsUp;
};

}  // namespace tavorin::win
