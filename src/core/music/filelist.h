// Expansion of a playlist of files and folders into the sorted files inside them, at any depth.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

inline constexpr std::uint32_t kFileAttributeDirectory = 0x10;
// What the system reports for a path that does not exist.
inline constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

struct TFileInfo {
    std::u16string Name;  // full path
    std::uint32_t Attributes = kInvalidFileAttributes;
    std::uint32_t SizeLow = 0;
    std::uint32_t SizeHigh = 0;
};

// The few file-system calls the expansion needs; the Windows side adds its attribute and collation rules.
class TFileSystem {
  public:
    virtual ~TFileSystem() = default;
    // The path separator placed between a folder and its entries.
    virtual char16_t Separator() const = 0;
    // kInvalidFileAttributes when the path does not exist.
    virtual std::uint32_t GetAttributes(const std::u16string& path) const = 0;
    // Calls found for every entry of the folder except "." and ".."; Name holds only the entry's name.
    virtual void Enumerate(const std::u16string& folder, const std::function<void(const TFileInfo&)>& found) const = 0;
    // Case-insensitive order of full paths: below, equal to or above zero.
    virtual int CompareNames(const std::u16string& a, const std::u16string& b) const = 0;
};

// A media-list line with nothing but blanks and tabs names nothing. On Windows the empty path reads as a folder
// (its attributes are all bits set) and its search walks the root of the current drive, so every reader of the
// list skips such lines.
bool IsBlankEntry(std::u16string_view line);

// Replaces list by every file inside its files and folders, hidden ones included, sorted by full path without
// duplicates; blank lines are skipped; entries sharing a bit with excludeMask are left out (folders, with
// kFileAttributeDirectory). processMessages, when set, keeps the user interface responsive during long walks.
void ExpandFileList(std::vector<std::u16string>& list,
                    std::uint32_t excludeMask,
                    const TFileSystem& files,
                    const std::function<void()>& processMessages = {});

}  // namespace tavorin
