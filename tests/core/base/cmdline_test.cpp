// Tests of command-line splitting and of joining the parameters back into one text.
#include "base/cmdline.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

TEST(CommandLine, Splitting) {
    const struct {
        std::u16string line;
        std::vector<std::u16string> params;
    } cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"prog", {u"prog"}},
        {u"prog /RESTART", {u"prog", u"/RESTART"}},
        {u"\"C:\\Program Files\\T.exe\" a", {u"C:\\Program Files\\T.exe", u"a"}},
        {u"prog \"a b\"c", {u"prog", u"a bc"}},  // quotes may sit inside a parameter
        {u"prog a\"b c\"d", {u"prog", u"ab cd"}},
        {u"prog \"unterminated run", {u"prog", u"unterminated run"}},
        {u"prog \"\"x", {u"prog", u"x"}},          // a pair of quotes before a parameter is skipped
        {u"prog \"\" x", {u"prog", u"x"}},         // ... also when it stands alone
        {u"prog \"\"\"a b\"", {u"prog", u"a b"}},  // pair skipped, then a quoted run
        {u"prog x\"\"y", {u"prog", u"xy"}},        // inside a parameter it is an empty run
        {u"prog\ta\x01"
         u"b\x1F"
         u"c d",
         {u"prog", u"a", u"b", u"c", u"d"}},       // codes 1..32 separate
        {u"prog \u00A0x", {u"prog", u"\u00A0x"}},  // no-break space is not a blank
        {u"  prog   a    b  ", {u"prog", u"a", u"b"}},
        {std::u16string(u"prog a") + u'\0' + u"b", {u"prog", u"a"}},  // NUL ends the line
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.params) << Narrow(c.line);
}

TEST(CommandLine, JoiningParameters) {
    const struct {
        std::u16string line;
        std::u16string joined;
    } cases[] = {
        {u"prog", u""},
        {u"", u""},
        {u"prog /SCRSAVE", u"/SCRSAVE"},
        // An unquoted path with blanks comes back whole; a run of blanks shrinks to one.
        {u"prog C:\\My   Styles\\Night sky.clockstyle", u"C:\\My Styles\\Night sky.clockstyle"},
        {u"prog \"C:\\My   Styles\\x.ClockStyle\"", u"C:\\My   Styles\\x.ClockStyle"},
        {u"prog /FIRSTTIME /x", u"/FIRSTTIME /x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinCommandParams(SplitCommandLine(c.line)), c.joined) << Narrow(c.line);
}

}  // namespace
}  // namespace tavorin
