// The delete-later service against real files held open, and the batch it leaves running at the end.
#include <windows.h>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "fileutils.h"
#include "hgeneral.h"
#include "kit_env.h"
#include "strings.h"

namespace tavorin::win::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// The path between the first pair of double quotes of a batch line.
std::string Quoted(const std::string& line) {
    size_t open = line.find('"'), close = line.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : line.substr(open + 1, close - open - 1);
}

bool IsShortForm(const std::string& path) {
    size_t start = path.find('\\');
    if (start == std::string::npos)
        return false;
    while (start < path.size()) {
        size_t end = path.find('\\', start + 1);
        std::string part = path.substr(start + 1, (end == std::string::npos ? path.size() : end) - start - 1);
        size_t dot = part.find('.');
        std::string base = part.substr(0, dot), ext = dot == std::string::npos ? "" : part.substr(dot + 1);
        if (part.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos ||
            part.find(' ') != std::string::npos)
            return false;
        start = end == std::string::npos ? path.size() : end;
    }
    return true;
}

bool SamePath(const std::string& shortPath, const std::wstring& longPath) {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetLongPathNameW(AnsiToWide(shortPath).c_str(), buf, MAX_PATH);
    return n > 0 && n < MAX_PATH && ::lstrcmpiW(buf, longPath.c_str()) == 0;
}

class DeleteLater : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDeleteLater();
        batch_ = DeleteLaterBatchPath();
        ::DeleteFileW(batch_.c_str());
        folder_ = FreshFolder(L"tavorin delete later");
    }
    void TearDown() override {
        ReleaseAll();
        // A failed case must not leave entries behind for the next one.
        InitDeleteLater();
        ::DeleteFileW(batch_.c_str());
    }

    std::wstring MakeFile(const std::wstring& name) {
        std::wstring path = folder_ + L"\\" + name;
        WriteFileBytes(path, "settings");
        return path;
    }
    // Opened without FILE_SHARE_DELETE, as a program that still reads the file would hold it.
    void Hold(const std::wstring& path) {
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        held_.push_back(h);
    }
    void ReleaseAll() {
        for (HANDLE h : held_)
            ::CloseHandle(h);
        held_.clear();
    }

    std::wstring batch_, folder_;
    std::vector<HANDLE> held_;
};

TEST_F(DeleteLater, FreeFileGoesAtOnceWithoutABatch) {
    std::wstring file = MakeFile(L"free settings file.cfg");
    DeleteFileLater(file);
    EXPECT_FALSE(PathExists(file));
    EXPECT_EQ(DeleteLaterCount(), 0);
    EXPECT_FALSE(PathExists(batch_));
}

TEST_F(DeleteLater, HeldFilesGetNumberedEntriesWithQuotedShortPaths) {
    EXPECT_EQ(batch_, TempDirSlash() + L"$ZORVO_DELETE$.BAT");
    // A batch left by an earlier run is replaced, not extended.
    WriteFileBytes(batch_, "ECHO stale\r\n");
    const std::wstring files[] = {MakeFile(L"held settings file.cfg"), MakeFile(L"second held file.cfg")};
    for (const auto& f : files) {
        Hold(f);
        DeleteFileLater(f);
        EXPECT_TRUE(PathExists(f));
    }
    EXPECT_EQ(DeleteLaterCount(), 2);

    std::vector<std::string> lines = Lines(ReadFileBytes(batch_));
    ASSERT_EQ(lines.size(), 6u);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string label = "TRY" + std::to_string(n);
        const std::string path = Quoted(lines[3 * n - 2]);
        EXPECT_EQ(lines[3 * n - 3], ":" + label);
        EXPECT_EQ(lines[3 * n - 2], "DEL \"" + path + "\"");
        EXPECT_EQ(lines[3 * n - 1], "IF EXIST \"" + path + "\" GOTO " + label);
        EXPECT_TRUE(IsShortForm(path)) << path;
        EXPECT_TRUE(SamePath(path, files[n - 1])) << path;
    }
}

TEST_F(DeleteLater, BatchDeletesTheFilesAndItselfOnceTheyAreFree) {
    // "%TEMP%" would name the temporary folder if the batch expanded it.
    const std::wstring files[] = {MakeFile(L"held settings file.cfg"), MakeFile(L"%TEMP%.CFG")};
    for (const auto& f : files) {
        Hold(f);
        DeleteFileLater(f);
    }
    std::vector<std::string> lines = Lines(ReadFileBytes(batch_));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[4].find("%%TEMP%%.CFG\""), std::string::npos) << lines[4];

    FinishDeleteLater();
    EXPECT_EQ(DeleteLaterCount(), 0);
    // Started while the files are still held, the batch keeps retrying until they are free.
    PumpFor(300);
    for (const auto& f : files)
        EXPECT_TRUE(PathExists(f));
    ReleaseAll();
    // The batch runs on its own at idle priority; the bound only keeps a broken batch from hanging the run.
    bool gone = PumpUntil([&] { return !PathExists(files[0]) && !PathExists(files[1]) && !PathExists(batch_); });
    EXPECT_TRUE(gone) << "left: " << (PathExists(files[0]) ? "first file " : "")
                      << (PathExists(files[1]) ? "percent file " : "") << (PathExists(batch_) ? "batch" : "")
                      << "\nbatch:\n"
                      << ReadFileBytes(batch_);
}

}  // namespace
}  // namespace tavorin::win::test
