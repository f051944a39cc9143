// Tests of the delete-later batch text: exact lines, '%' doubling and refused paths.
#include "base/deletebatch.h"

#include <string>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Compares the generated batch text character by character. An entry is a label with the caller's
// number, a DEL, and a jump back to the label while the file still exists, so deletion is retried
// until it succeeds. The self line is a single DEL. Both put the path in quotes, and both return
// empty text for a path that cannot be quoted.
TEST(DeleteBatch, EntryLines) {
    EXPECT_EQ(DeleteBatchEntry(1, "C:\\USERS\\BOB\\TEMP\\TAVORIN.CFG"),
              ":TRY1\r\n"
              "DEL \"C:\\USERS\\BOB\\TEMP\\TAVORIN.CFG\"\r\n"
              "IF EXIST \"C:\\USERS\\BOB\\TEMP\\TAVORIN.CFG\" GOTO TRY1\r\n");
    EXPECT_EQ(DeleteBatchEntry(12, "A B.TXT"), ":TRY12\r\nDEL \"A B.TXT\"\r\nIF EXIST \"A B.TXT\" GOTO TRY12\r\n");
    EXPECT_EQ(DeleteBatchSelfLine("C:\\TEMP\\$ZORVO_DELETE$.BAT"), "DEL \"C:\\TEMP\\$ZORVO_DELETE$.BAT\"\r\n");
}

// A batch file expands percent signs even inside quotes; doubled, they come out as one literal
// sign.
TEST(DeleteBatch, PercentSignsAreDoubled) {
    EXPECT_EQ(DeleteBatchEntry(2, "C:\\%TEMP%\\A%1.TXT"),
              ":TRY2\r\nDEL \"C:\\%%TEMP%%\\A%%1.TXT\"\r\nIF EXIST \"C:\\%%TEMP%%\\A%%1.TXT\" GOTO TRY2\r\n");
    EXPECT_EQ(DeleteBatchSelfLine("C:\\%X%.BAT"), "DEL \"C:\\%%X%%.BAT\"\r\n");
}

TEST(DeleteBatch, PathsThatCouldChangeTheBatchAreRefused) {
    using namespace std::string_literals;
    // A quote would end the quoting and a line break would start a new command. The s suffix keeps
    // the text after the NUL, which a plain literal would lose.
    const std::string cases[] = {
        "C:\\A\" & FORMAT C: & \".TXT",
        "C:\\A.TXT\r\nDEL C:\\*",
        "C:\\A.TXT\nX",
        "C:\\A.TXT\rX",
        "C:\\A\0B.TXT"s,
        "C:\\A\x1A.TXT",
        "",
    };
    for (const auto& path : cases) {
        EXPECT_EQ(DeleteBatchEntry(1, path), "") << path;
        EXPECT_EQ(DeleteBatchSelfLine(path), "") << path;
        std::string quoted = "untouched";
        EXPECT_FALSE(QuoteBatchPath(path, quoted));
        EXPECT_EQ(quoted, "untouched");
    }
}

TEST(DeleteBatch, ShellCharactersInsideQuotesAreKept) {
    // Inside double quotes cmd takes these literally, and 8.3 names may contain them.
    EXPECT_EQ(DeleteBatchSelfLine("C:\\A&B^C(1)!~2.TXT"), "DEL \"C:\\A&B^C(1)!~2.TXT\"\r\n");
}

}  // namespace
}  // namespace tavorin
