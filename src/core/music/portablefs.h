// The file-system calls of the folder expansion on the standard library, for hosts without the Windows API.
#pragma once

#include "music/filelist.h"

namespace tavorin {

// Attributes are mapped to the Windows bits (folder, hidden dot-files, archive); names compare ignoring the case
// of ASCII letters. Folder links met inside a folder are skipped so that a link cycle cannot recurse.
class TPortableFileSystem : public TFileSystem {
  public:
    char16_t Separator() const override;
    std::uint32_t GetAttributes(const std::u16string& path) const override;
    void Enumerate(const std::u16string& folder, const std::function<void(const TFileInfo&)>& found) const override;
    int CompareNames(const std::u16string& a, const std::u16string& b) const override;
};

}  // namespace tavorin
