// File streams on real files: create, read, append, size, and the error for files that cannot be opened.
#include <windows.h>
#include <string>
#include <gtest/gtest.h>
#include "base/errors.h"
#include "filestream.h"
#include "kit_env.h"
#include "strings.h"

namespace tavorin::win::test {
namespace {

// Runs file streams against real files in a folder set up for each test. The first test takes one
// file through create, append, read and resize, each step building on the bytes the last one left,
// with every stream in its own block so that it is destroyed before the file is opened again. The
// second collects opens that must throw and then checks that none of them created the file.
class FileStream : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = FreshFolder(L"tavorin file stream"); }
    std::wstring Path(const wchar_t* name) const { return folder_ + L"\\" + name; }
    std::wstring folder_;
};

TEST_F(FileStream, CreateReadAppendAndResize) {
    const std::wstring path = Path(L"stream file.bin");
    // At 24 bytes this is longer than the 11 written later, so a create that did not truncate
    // would leave a tail behind.
    WriteFileBytes(path, "old content that must go");
    {
        TFileStream f(path, TFileMode::fmCreate);  // truncates
        EXPECT_EQ(f.Size(), 0);
        f.WriteBuffer("hello", 5);
        EXPECT_EQ(f.Size(), 5);
        EXPECT_EQ(f.Position(), 5);
    }
    {
        TFileStream f(path, TFileMode::fmAppend);  // writes at the end
        EXPECT_EQ(f.Position(), 5);
        f.WriteBuffer(" world", 6);
    }
    EXPECT_EQ(ReadFileBytes(path), "hello world");
    EXPECT_EQ(ReadWholeFile(path), "hello world");
    {
        TFileStream f(path, TFileMode::fmOpenRead);
        char buf[32] = {};
        // Offset 6 of "hello world" leaves 5 bytes for a request of 32. ReadBuffer, unlike Read,
        // throws when it cannot deliver the full count.
        f.SetPosition(6);
        EXPECT_EQ(f.Read(buf, sizeof(buf)), 5u);  // a short read at the end, no error
        EXPECT_EQ(std::string(buf, 5), "world");
        EXPECT_THROW(f.ReadBuffer(buf, 1), tavorin::EStreamError);
    }
    {
        TFileStream f(path, TFileMode::fmOpenReadWrite);
        f.SetPosition(8);
        // Shrinking below the position of 8 pulls it back to the new end, so the "!" lands at
        // offset 5 and leaves no gap.
        f.SetSize(5);
        EXPECT_EQ(f.Size(), 5);
        EXPECT_EQ(f.Position(), 5);
        f.WriteBuffer("!", 1);
    }
    EXPECT_EQ(ReadFileBytes(path), "hello!");

    const std::wstring fresh = Path(L"appended new.bin");
    // The temporary stream is destroyed at the end of this statement, before the file is read
    // back.
    TFileStream(fresh, TFileMode::fmAppend).WriteBuffer("x", 1);  // append creates a missing file
    EXPECT_EQ(ReadFileBytes(fresh), "x");
}

TEST_F(FileStream, FilesThatCannotBeOpenedThrowWithTheirName) {
    struct Case {
        const char* name;
        std::wstring path;
        TFileMode mode;
    };
    const Case cases[] = {
        {"missing for reading", Path(L"missing.bin"), TFileMode::fmOpenRead},
        {"missing for writing", Path(L"missing.bin"), TFileMode::fmOpenReadWrite},
        {"missing folder", Path(L"no folder\\new.bin"), TFileMode::fmCreate},
        {"a folder", folder_, TFileMode::fmOpenRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TFileStream f(c.path, c.mode);
            ADD_FAILURE() << "opened";
        } catch (const tavorin::EStreamError& e) {
            EXPECT_NE(e.Message().find(ToU16(c.path)), std::u16string::npos) << e.what();
        }
    }
    // Opening for reading and writing must not create a missing file, unlike append.
    EXPECT_FALSE(PathExists(Path(L"missing.bin")));
    EXPECT_THROW(ReadWholeFile(Path(L"missing.bin")), tavorin::EStreamError);
    EXPECT_FALSE(FileExists(folder_));
    EXPECT_FALSE(FileExists(Path(L"missing.bin")));
}

}  // namespace
}  // namespace tavorin::win::test
