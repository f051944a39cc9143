// List view of the kit: report view with grid lines and whole-row selection, owning its three image lists.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "controls/control.h"
#include "controls/pngimagelist.h"

namespace tavorin::win {

class TZorvoCustomListView : public TControl {
  public:
    explicit TZorvoCustomListView(TControl& parent);
    ~TZorvoCustomListView() override;

    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    // Widths in design units.
    void AddColumn(const std::wstring& caption, int width, TAlignment alignment = taLeftJustify);
    std::wstring ColumnCaption(int column) const;
    void SetColumnCaption(int column, const std::wstring& caption);
    TAlignment ColumnAlignment(int column) const;
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    // Adds a row: its caption, the texts of the further columns and its picture (-1 none); returns its index.
    int AddItem(const std::wstring& caption, const std::vector<std::wstring>& subItems = {}, int imageIndex = -1);
    void Clear();
    int ItemCount() const;
    std::wstring ItemText(int item, int column) const;
    void SetItemText(int item, int column, const std::wstring& text);
    // -1: none selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);

    // Columns with text in any row get the width of their widest text; empty columns keep theirs. Either way a
    // column is then at least as wide as its caption (CaptionWidth), so no header is cut.
    void AutoSizeColumns();
    // Pixels a column needs to show its caption whole in the header.
    int CaptionWidth(int column) const;

    // Owned image lists; each is attached to its slot while it holds a picture, else the slot is cleared.
    TSubPngImageList& SmallImages() { return smallImages_; }
    TSubPngImageList& LargeImages() { return largeImages_; }
    TSubPngImageList& StateImages() { return stateImages_; }

    std::function<void(TControl& sender)> OnSelectItem;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void ColorChanged() override;
    void FontChanged() override;
    void ScaleChanged(TDpi previous) override;
    bool AnswersCtlColor() const override { return false; }

  private:
    void AttachImages(TSubPngImageList& list, int slot);

    TSubPngImageList smallImages_{16, 16}, largeImages_{32, 32}, stateImages_{16, 16};
};

class TZorvoListView : public TZorvoCustomListView {
  public:
    using TZorvoCustomListView::TZorvoCustomListView;
};

}  // namespace tavorin::win
