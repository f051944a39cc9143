// Path text helpers on Windows-style paths held as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

// Removes one trailing backslash, if there is one.
std::u16string ExcludeTrailingBackslash(std::u16string_view path);
// Appends a backslash unless the text already ends in one (so "" becomes "\").
std::u16string IncludeTrailingBackslash(std::u16string_view path);
// The text from the last dot that comes after the last backslash or colon to the end, dot included;
// empty when there is no such dot.
std::u16string ExtractFileExt(std::u16string_view path);

}  // namespace tavorin
