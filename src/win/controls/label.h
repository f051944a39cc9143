// Label of the kit: a caption kept as lines that places itself beside the control it names.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "controls/control.h"
#include "controls/labelposition.h"

namespace tavorin::win {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TZorvoCustomLabel : public TControl {
  public:
    explicit TZorvoCustomLabel(TControl& parent);
    ~TZorvoCustomLabel() override;

    // The caption mirrors the lines: lines joined by CR LF, without a final line break.
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    const std::vector<std::wstring>& Lines() const { return lines_; }
    void SetLines(const std::vector<std::wstring>& lines);

    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);
    TZorvoLabPos LabelPosition() const { return labelPosition_; }
    void SetLabelPosition(TZorvoLabPos position);
    TZorvoLabAlignment LabelAlignment() const { return labelAlignment_; }
    void SetLabelAlignment(TZorvoLabAlignment alignment);
    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int spacing);
    // An aligned label has no focus control: with one, this stays alNone.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // With it, "&" marks the accelerator; without, the caption shows as it is.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);
    // The DrawText flags the caption is measured and drawn with.
    UINT TextFlags() const;

    // Places the label beside its focus control; nothing without one.
    void AdjustLabelPosition();

    // Runs OnClick, then focuses the focus control when it can take the focus.
    void Click() override;
    bool DialogChar(wchar_t key) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Notification(TControl* removed) override;
    void FontChanged() override;
    void BoundsChanged() override;
    void BiDiModeChanged() override { AdjustSize(); }

  private:
    void AdjustSize();
    void Paint(HDC dc);

    std::wstring caption_;
    std::vector<std::wstring> lines_;
    TControl* focusControl_ = nullptr;
    TZorvoLabPos labelPosition_ = elpTop;
    TZorvoLabAlignment labelAlignment_ = elaLeftorTop;
    int labelSpacing_ = 4;
    TAlign align_ = alNone;
    bool transparent_ = true;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    bool adjusting_ = false;
    bool pressed_ = false;
};

class TZorvoLabel : public TZorvoCustomLabel {
  public:
    using TZorvoCustomLabel::TZorvoCustomLabel;
};

}  // namespace tavorin::win
