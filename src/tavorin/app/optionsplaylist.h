// The playlist view of the options dialog: one row per file or folder with its size and the shell's type name.
// It stands in for the music area's file-and-folder list view until that control exists.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "controls/listview.h"

namespace tavorin {

class TOptionsPlaylistView : public win::TZorvoListView {
  public:
    explicit TOptionsPlaylistView(win::TControl& parent);

    // One row for the path. A path that does not exist still gets its row (without size and type), so a
    // stored entry on a missing drive survives the dialog.
    void AddElement(const std::wstring& path);
    // AddElement for every non-blank line, in order.
    void AddElements(const std::wstring& text);
    // Row captions in order.
    std::vector<std::wstring> Entries() const;

    // May change the name, size (-1 for a folder) and type; an empty name adds nothing.
    std::function<void(std::wstring& name, std::int64_t& size, std::wstring& type)> OnBeforeAddElement;
    std::function<void(win::TControl& sender)> OnAfterAddElement;
};

}  // namespace tavorin
