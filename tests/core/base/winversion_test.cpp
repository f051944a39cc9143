// Tests of the Windows version classification from the values of the version query.
#include "base/winversion.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Checks by table how the fields of a version query become one enumerator, and which number and
// name belong to each enumerator. The classification rows lie on both sides of each distinction,
// so a loosened comparison turns up as a wrong enumerator. The second test pins the numeric order
// that comparisons between versions depend on.
TEST(WindowsVersion, Classification) {
    // The service text decides only between the two 4.10 results on platform 1; on platform 2 it
    // changes nothing. From 5.2 upwards platform 2 gives wvLater, and a failed query gives
    // wvUnknown even with the numbers of a known version.
    const struct {
        bool ok;
        std::uint32_t platform, major, minor;
        const char* csd;
        TWindowsVersion expected;
    } cases[] = {
        {true, 1, 4, 0, "", wvWin95},
        {true, 1, 4, 0, " C ", wvWin95},
        {true, 1, 4, 10, "", wvWin98},
        {true, 1, 4, 10, " A ", wvWin98SE},
        {true, 1, 4, 10, "A", wvWin98},    // 'A' must be the second character
        {true, 1, 4, 10, " a ", wvWin98},  // and upper case
        {true, 1, 4, 90, "", wvWinMe},
        {true, 1, 4, 3, "", wvUnknown},
        {true, 1, 5, 0, "", wvUnknown},
        {true, 2, 3, 51, "", wvWinNT4},
        {true, 2, 4, 0, "Service Pack 6", wvWinNT4},
        {true, 2, 5, 0, "", wvWin2000},
        {true, 2, 5, 1, "Service Pack 3", wvWinXP},
        {true, 2, 5, 2, "", wvLater},
        {true, 2, 6, 1, "", wvLater},
        {true, 2, 10, 0, "", wvLater},
        {true, 0, 3, 10, "", wvUnknown},  // Win32s
        {true, 3, 5, 1, "", wvUnknown},
        {false, 2, 5, 1, "", wvUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyWindowsVersion(c.ok, c.platform, c.major, c.minor, c.csd), c.expected)
            << c.ok << " " << c.platform << " " << c.major << "." << c.minor << " '" << c.csd << "'";
    }
}

TEST(WindowsVersion, OrderAndNames) {
    // Callers compare with < and >=, and files may store the number: both are fixed.
    const struct {
        TWindowsVersion version;
        int value;
        const char* name;
    } cases[] = {
        {wvUnknown, 0, "wvUnknown"}, {wvWin95, 1, "wvWin95"}, {wvWin98, 2, "wvWin98"},
        {wvWin98SE, 3, "wvWin98SE"}, {wvWinMe, 4, "wvWinMe"}, {wvWinNT4, 5, "wvWinNT4"},
        {wvWin2000, 6, "wvWin2000"}, {wvWinXP, 7, "wvWinXP"}, {wvLater, 8, "wvLater"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.version), c.value) << c.name;
        EXPECT_EQ(WindowsVersionName(c.version), c.name);
    }
    // 42 belongs to no enumerator, and the name is then empty instead of that of a neighbour.
    EXPECT_EQ(WindowsVersionName(static_cast<TWindowsVersion>(42)), "");
}

}  // namespace
}  // namespace tavorin
