// Combo box of the kit (the forms give it the drop-down-list style and an item height of 18).
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "controls/control.h"

namespace tavorin::win {

enum TComboBoxStyle { csDropDown, csDropDownList };

class TZorvoComboBox : public TControl {
  public:
    explicit TZorvoComboBox(TControl& parent, TComboBoxStyle style = csDropDownList);
    ~TZorvoComboBox() override;

    void SetItems(const std::vector<std::wstring>& items);
    void AddItem(const std::wstring& item);
    int ItemCount() const;
    std::wstring Item(int index) const;
    // -1: nothing chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Height of the list's items (the edit part keeps its own).
    int ItemHeight() const;
    void SetItemHeight(int height);
    std::wstring Text() const;

    // The user chose another item.
    std::function<void(TControl& sender)> OnChange;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace tavorin::win
