// Folder expansion calls on std::filesystem.
#include "music/portablefs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tavorin {
namespace {

namespace fs = std::filesystem;

// Answers the folder expansion's questions about paths by turning std::filesystem results into
// Windows-style attribute bits. GetAttributes, for one path, and Enumerate, for a folder's
// entries, both take a status that follows links and pass it to AttributesOf, so a file gets the
// same bits either way. Status and listing errors arrive through error codes: a failed lookup
// gives kInvalidFileAttributes, and a failed listing ends early.
constexpr std::uint32_t kHidden = 0x2;
constexpr std::uint32_t kArchive = 0x20;

std::uint32_t AttributesOf(const fs::path& path, const fs::file_status& status) {
    std::uint32_t attrs = fs::is_directory(status) ? kFileAttributeDirectory : kArchive;
    const std::u16string name = path.filename().u16string();
    // The length test keeps a lone "." from counting as hidden, while ".cache" does.
    if (name.size() > 1 && name[0] == u'.')
        attrs |= kHidden;
    return attrs;
}

char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

char16_t TPortableFileSystem::Separator() const {
    return static_cast<char16_t>(fs::path::preferred_separator);
}

std::uint32_t TPortableFileSystem::GetAttributes(const std::u16string& path) const {
    std::error_code ec;
    const fs::path p(path);
    const fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status))
        return kInvalidFileAttributes;
    return AttributesOf(p, status);
}

void TPortableFileSystem::Enumerate(const std::u16string& folder,
                                    const std::function<void(const TFileInfo&)>& found) const {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    // A folder that cannot be opened sets ec, so found is not called at all; an error while
    // advancing ends the loop after the entries already reported.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code statusError;
        const fs::file_status status = entry.status(statusError);
        if (statusError)
            continue;
        // The status describes the link's target while is_symlink looks at the entry itself, so
        // links to files are still reported.
        if (entry.is_symlink(statusError) && fs::is_directory(status))
            continue;
        TFileInfo info;
        info.Name = entry.path().filename().u16string();
        info.Attributes = AttributesOf(entry.path(), status);
        if (fs::is_regular_file(status)) {
            const std::uintmax_t size = entry.file_size(statusError);
            if (!statusError) {
                // The 64-bit size is split into two halves: 5 GiB (0x140000000) gives SizeHigh 1
                // and SizeLow 0x40000000.
                info.SizeLow = static_cast<std::uint32_t>(size & 0xFFFFFFFFu);
                info.SizeHigh = static_cast<std::uint32_t>(static_cast<std::uint64_t>(size) >> 32);
            }
        }
        found(info);
    }
}

int TPortableFileSystem::CompareNames(const std::u16string& a, const std::u16string& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With an equal common part the shorter name sorts first, so "song" comes before "song1".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace tavorin
