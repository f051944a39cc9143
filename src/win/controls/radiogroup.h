// Radio group of the kit: one radio button per item, in columns, each showing the group's radio cursor.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoRadioGroup : public TControl {
  public:
    explicit TZorvoRadioGroup(TControl& parent);
    ~TZorvoRadioGroup() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    const std::vector<std::wstring>& Items() const { return items_; }
    void SetItems(const std::vector<std::wstring>& items);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // -1: none checked.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TCursor CursorRadio() const { return cursorRadio_; }
    void SetCursorRadio(TCursor cursor);

    // The radio button of an item (null outside the items).
    TControl* Button(int index) const;

  protected:
    void FontChanged() override;
    void BoundsChanged() override { ArrangeButtons(); }
    void SetEnabled(bool enabled) override;

  private:
    class TGroupButton;
    friend class TGroupButton;
    void ButtonClicked(int index);
    void ArrangeButtons();
    void ApplyCursorRadio();

    std::vector<std::wstring> items_;
    std::vector<std::unique_ptr<TGroupButton>> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
    TCursor cursorRadio_ = crHandPoint;
};

}  // namespace tavorin::win
