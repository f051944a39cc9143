// The playlist view: one row per file or folder with its size and shell type; accepts files dropped from the shell.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/listview.h"

namespace tavorin::win {

class TZorvoFileFolderListView;

// Called before a row is added; all three may be changed. An emptied name adds no row.
using TBeforeAddElementEvent = std::function<void(TZorvoFileFolderListView& sender,
                                                  std::wstring& elementName,
                                                  std::int64_t& elementSize,
                                                  std::wstring& elementType)>;

class TZorvoFileFolderListView : public TZorvoCustomListView {
  public:
    // The three columns, in this order; their captions may be changed with SetColumnCaption.
    static constexpr int ColumnName = 0;
    static constexpr int ColumnSize = 1;
    static constexpr int ColumnType = 2;
    // The size given to OnBeforeAddElement for a folder (and a file the directory search misses).
    static constexpr std::int64_t kNoSize = -1;

    explicit TZorvoFileFolderListView(TControl& parent);

    // Adds one row for an existing file or folder; raises EOSError with the system's text when the path is missing.
    void AddElement(const std::wstring& path);
    // AddElement for every line that is not blank, in order; stops at the first path that cannot be added.
    void AddElements(const std::wstring& text);

    TBeforeAddElementEvent OnBeforeAddElement;
    std::function<void(TZorvoFileFolderListView& sender)> OnAfterAddElement;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void DropFiles(HDROP drop);
    void FitColumns();
};

}  // namespace tavorin::win
