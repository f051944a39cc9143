// The folder expansion's file-system calls on Windows: attributes, directory search, locale collation.
#pragma once

#include "music/filelist.h"

namespace tavorin::win {

class TWinFileSystem : public TFileSystem {
  public:
    char16_t Separator() const override { return u'\\'; }
    std::uint32_t GetAttributes(const std::u16string& path) const override;
    void Enumerate(const std::u16string& folder, const std::function<void(const TFileInfo&)>& found) const override;
    // Case-insensitive and in the user's locale, as names are sorted for the user.
    int CompareNames(const std::u16string& a, const std::u16string& b) const override;
};

// The expansion the player and the list view use: the system's file rules and, when asked, pumped messages.
void ExpandFileList(std::vector<std::wstring>& list, std::uint32_t excludeMask, bool processMessages);

}  // namespace tavorin::win
