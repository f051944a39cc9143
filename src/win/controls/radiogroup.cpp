// Radio groups: a group box holding kit radio buttons.
#include "controls/radiogroup.h"
#include <algorithm>

namespace tavorin::win {

// Keeps one child radio button per item text and a single index, itemIndex_, that says which one
// is checked. A click reaches the button as a reflected WM_COMMAND and goes with the button's
// index to ButtonClicked, which stores it and runs Click. SetItems replaces the buttons as a
// whole, then gives the new ones their check, enabled state, place and cursor. ArrangeButtons lays
// them out again when the columns, font or bounds change.
class TZorvoRadioGroup::TGroupButton : public TControl {
  public:
    TGroupButton(TZorvoRadioGroup& group, int index, const std::wstring& caption, bool first)
        : group_(group), index_(index) {
        SetParentColor(true);
        // WS_GROUP on the first button alone makes the rest one group for the arrow keys and for
        // the system's automatic unchecking.
        CreateChild(group, L"BUTTON", caption, WS_VISIBLE | BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0));
    }
    ~TGroupButton() override { DestroyHandle(); }
    void SetChecked(bool on) { ::SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_COMMAND && (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED)) {
            group_.ButtonClicked(index_);
            result = 0;
            return true;
        }
        return TControl::HandleReflected(msg, wp, lp, result);
    }

  private:
    TZorvoRadioGroup& group_;
    int index_;
};

TZorvoRadioGroup::TZorvoRadioGroup(TControl& parent) {
    SetParentColor(true);
    SetCursor(crArrow);
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

TZorvoRadioGroup::~TZorvoRadioGroup() {
    // Destroying the group's window would take the child windows with it, so the button objects go
    // first.
    buttons_.clear();
    DestroyHandle();
}

std::wstring TZorvoRadioGroup::Caption() const {
    return WindowText();
}

void TZorvoRadioGroup::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
    Invalidate();
}

void TZorvoRadioGroup::SetItems(const std::vector<std::wstring>& items) {
    buttons_.clear();
    items_ = items;
    for (std::size_t i = 0; i < items_.size(); ++i)
        buttons_.push_back(std::make_unique<TGroupButton>(*this, static_cast<int>(i), items_[i], i == 0));
    // An index still inside the new list is kept, though its text may differ; index 3 with three
    // new items becomes -1.
    if (itemIndex_ >= static_cast<int>(items_.size()))
        itemIndex_ = -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetChecked(static_cast<int>(i) == itemIndex_);
        buttons_[i]->SetEnabled(Enabled());
    }
    ArrangeButtons();
    ApplyCursorRadio();
}

void TZorvoRadioGroup::SetColumns(int columns) {
    // At least 1, because ArrangeButtons divides by it.
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_)
        return;
    columns_ = columns;
    ArrangeButtons();
}

void TZorvoRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetChecked(static_cast<int>(i) == index);
}

void TZorvoRadioGroup::SetCursorRadio(TCursor cursor) {
    if (cursor == cursorRadio_)
        return;
    cursorRadio_ = cursor;
    ApplyCursorRadio();
}

TControl* TZorvoRadioGroup::Button(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[index].get();
}

void TZorvoRadioGroup::ApplyCursorRadio() {
    for (TControl* c : ControlsInside(Handle()))
        c->SetCursor(cursorRadio_);
}

void TZorvoRadioGroup::ButtonClicked(int index) {
    // A click on the button already checked is no change, so Click does not run.
    if (index == itemIndex_)
        return;
    // Stored before Click, so a handler reads the new ItemIndex; SetItemIndex called from code
    // does not run Click.
    SetItemIndex(index);
    Click();
}

void TZorvoRadioGroup::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    for (auto& b : buttons_)
        b->SetEnabled(enabled);
}

void TZorvoRadioGroup::FontChanged() {
    TControl::FontChanged();
    ArrangeButtons();
}

void TZorvoRadioGroup::ArrangeButtons() {
    // With no buttons perColumn would be 0, and the row height is divided by it.
    if (buttons_.empty() || !HandleAllocated())
        return;
    WindowDc dc(Handle());
    SelectGuard font(dc.get(), Font().Handle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.get(), &tm);
    // Below the caption, inside the frame; the rows share the height evenly.
    const int count = static_cast<int>(buttons_.size());
    // Rounds up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so item 3 lands in column 1, row
    // 0.
    const int perColumn = (count + columns_ - 1) / columns_;
    // In pixels: the caption's height is measured in them.
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int top = tm.tmHeight + ScaleValue(2), left = ScaleValue(8);
    const int width = std::max(0, static_cast<int>(client.right - 2 * left) / columns_);
    const int rowHeight = std::max(1, static_cast<int>(client.bottom - top - ScaleValue(4)) / perColumn);
    for (int i = 0; i < count; ++i) {
        int column = i / perColumn, row = i % perColumn;
        buttons_[i]->SetPixelBounds(left + column * width, top + row * rowHeight, width, rowHeight);
    }
}

}  // namespace tavorin::win
