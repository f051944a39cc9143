// Folder expansion: a sorted array walked by index, so folders found during the walk are expanded too.
#include "music/filelist.h"

#include <algorithm>

namespace tavorin {
namespace {

class TSortedFiles {
  public:
    explicit TSortedFiles(const TFileSystem& files) : files_(files) { items_.reserve(32); }

    void Insert(TFileInfo info) {
        auto it = std::lower_bound(items_.begin(), items_.end(), info, [this](const TFileInfo& a, const TFileInfo& b) {
            return files_.CompareNames(a.Name, b.Name) < 0;
        });
        if (it != items_.end() && files_.CompareNames(it->Name, info.Name) == 0)
            return;
        if (items_.size() == items_.capacity()) {
            // Grow by half, as a long walk adds entries one at a time.
            const size_t pos = it - items_.begin();
            items_.reserve(items_.capacity() + items_.capacity() / 2);
            it = items_.begin() + pos;
        }
        items_.insert(it, std::move(info));
    }

    size_t Count() const { return items_.size(); }
    const TFileInfo& operator[](size_t i) const { return items_[i]; }

  private:
    const TFileSystem& files_;
    std::vector<TFileInfo> items_;
};

}  // namespace

bool IsBlankEntry(std::u16string_view line) {
    return line.find_first_not_of(u" \t") == std::u16string_view::npos;
}

void ExpandFileList(std::vector<std::u16string>& list,
                    std::uint32_t excludeMask,
                    const TFileSystem& files,
                    const std::function<void()>& processMessages) {
    TSortedFiles sorted(files);
    const char16_t sep = files.Separator();
    // The list is rebuilt from what was collected even when the walk fails half-way.
    auto rebuild = [&] {
        list.clear();
        for (size_t i = 0; i < sorted.Count(); ++i) {
            if ((sorted[i].Attributes & excludeMask) == 0)
                list.push_back(sorted[i].Name);
            if (processMessages)
                processMessages();
        }
    };
    try {
        for (const std::u16string& line : list) {
            if (IsBlankEntry(line))
                continue;
            TFileInfo info;
            info.Name = line;
            if (!info.Name.empty() && (info.Name.back() == u'\\' || info.Name.back() == sep))
                info.Name.pop_back();
            info.Attributes = files.GetAttributes(info.Name);
            sorted.Insert(std::move(info));
        }
        if (processMessages)
            processMessages();
        // Contents sort after their folder, so everything inserted here lies beyond index i and is walked later.
        for (size_t i = 0; i < sorted.Count(); ++i) {
            if ((sorted[i].Attributes & kFileAttributeDirectory) == 0)
                continue;
            const std::u16string folder = sorted[i].Name;
            files.Enumerate(folder, [&](const TFileInfo& found) {
                TFileInfo entry = found;
                entry.Name = folder + sep + found.Name;
                sorted.Insert(std::move(entry));
                if (processMessages)
                    processMessages();
            });
        }
    } catch (...) {
        rebuild();
        throw;
    }
    rebuild();
}

}  // namespace tavorin
