// Path text helpers on Windows-style paths held as UTF-16.
#include "base/paths.h"

namespace tavorin {

// Works on the path text alone, without touching the file system, and returns new strings.
std::u16string ExcludeTrailingBackslash(std::u16string_view path) {
    if (!path.empty() && path.back() == u'\\')
        path.remove_suffix(1);
    return std::u16string(path);
}

std::u16string IncludeTrailingBackslash(std::u16string_view path) {
    std::u16string result(path);
    if (result.empty() || result.back() != u'\\')
        result += u'\\';
    return result;
}

std::u16string ExtractFileExt(std::u16string_view path) {
    // Looking for all three characters at once finds whichever comes last, so "C:\a.b\file" stops
    // at the backslash and yields no extension.
    const size_t last = path.find_last_of(u".\\:");
    if (last == std::u16string_view::npos || path[last] != u'.')
        return {};
    return std::u16string(path.substr(last));
}

}  // namespace tavorin
