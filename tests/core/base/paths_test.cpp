// Tests of trailing-backslash handling and of the file extension rule.
#include "base/paths.h"

#include <string>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

std::string Narrow(std::u16string_view s) {
    return std::string(s.begin(), s.end());
}

TEST(Paths, TrailingBackslash) {
    const struct {
        std::u16string path, without, with;
    } cases[] = {
        {u"C:\\Tavorin", u"C:\\Tavorin", u"C:\\Tavorin\\"},
        {u"C:\\Tavorin\\", u"C:\\Tavorin", u"C:\\Tavorin\\"},
        {u"C:\\Tavorin\\\\", u"C:\\Tavorin\\", u"C:\\Tavorin\\\\"},  // only one is removed
        {u"", u"", u"\\"},
        {u"\\", u"", u"\\"},
        {u"C:/x/", u"C:/x/", u"C:/x/\\"},  // forward slashes are not backslashes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExcludeTrailingBackslash(c.path), c.without) << Narrow(c.path);
        EXPECT_EQ(IncludeTrailingBackslash(c.path), c.with) << Narrow(c.path);
    }
}

TEST(Paths, ExtensionRule) {
    const struct {
        std::u16string path, ext;
    } cases[] = {
        {u"x.ClockStyle", u".ClockStyle"},
        {u"C:\\a.b\\c", u""},  // the dot belongs to a folder
        {u"C:file", u""},
        {u"dir.x\\f.y", u".y"},
        {u"a:b.c", u".c"},
        {u"a.b.c", u".c"},
        {u"trailing.", u"."},
        {u".hidden", u".hidden"},
        {u"", u""},
        {u"noext", u""},
        {u"C:\\dir\\", u""},
        {u"x.y:z", u""},  // a colon after the dot
        {u"d/e.f", u".f"},
        {u"C:\\My Styles\\Night sky.clockstyle", u".clockstyle"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << Narrow(c.path);
}

}  // namespace
}  // namespace tavorin
