// Program values of this and of a started helper process, and starting programs by path.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "hgeneral.h"
#include "kit_env.h"
#include "plantedlibrary.h"
#include "shell.h"
#include "strings.h"

namespace tavorin::win::test {
namespace {

// Checks the program-path values of this process and of a helper started as a separate process,
// then starting programs by path, loading system libraries and quoting paths. The helper fixture
// copies an executable into a folder with blanks in its name; a test starts the copy, either with
// CreateProcessW or through one of the starter functions, and the helper leaves its values in a
// text file there. ExpectHelperValues reads that file and compares it with the copy's own path and
// the expected parameters. One test waits for the helper process, the other for the file to
// appear.
bool EndsWithOneBackslash(const std::wstring& s) {
    return s.size() >= 2 && s.back() == L'\\' && s[s.size() - 2] != L'\\';
}

bool IsFolder(const std::wstring& path) {
    DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ProgramValues, FoldersWithAndWithoutTheTrailingBackslash) {
    wchar_t module[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    // The returned length excludes the terminating zero, so the string is built from exactly n
    // characters.
    EXPECT_EQ(ExeName(), std::wstring(module, n));

    struct Pair {
        const char* name;
        // The references avoid copies; if an accessor returned by value, the brace initialisation
        // would keep the temporary alive as long as the array.
        const std::wstring& without;
        const std::wstring& with;
    };
    const Pair pairs[] = {
        {"ProgramDir", ProgramDir(), ProgramDirSlash()},
        {"TempDir", TempDir(), TempDirSlash()},
        {"SystemDir", SystemDir(), SystemDirSlash()},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // Must stop the test here when empty, because back() on an empty string is undefined.
        ASSERT_FALSE(p.without.empty());
        EXPECT_NE(p.without.back(), L'\\');
        // "C:\Temp\" passes, while "C:\Temp\\" fails because the character before the last is a
        // backslash too.
        EXPECT_TRUE(EndsWithOneBackslash(p.with)) << WideToUtf8(p.with);
        EXPECT_EQ(p.with, p.without + L"\\");
        EXPECT_TRUE(IsFolder(p.with)) << WideToUtf8(p.with);
    }
    // The executable sits directly in ProgramDir.
    ASSERT_EQ(ExeName().compare(0, ProgramDirSlash().size(), ProgramDirSlash()), 0);
    // The search starts just behind the folder prefix: for C:\bin\t.exe that is index 7, the "t".
    // A further backslash would mean a folder in between.
    EXPECT_EQ(ExeName().find(L'\\', ProgramDirSlash().size()), std::wstring::npos);
    EXPECT_TRUE(PathExists(SystemDirSlash() + L"kernel32.dll"));
    EXPECT_TRUE(IsWindowsNT());
}

// The helper program copied into a folder whose name, like its own, holds blanks.
class StartedHelper : public ::testing::Test {
  protected:
    // FreshFolder deletes plain files left in the folder, among them the values.txt of the
    // previous case, which would otherwise end the wait for that file too early.
    void SetUp() override {
        folder_ = FreshFolder(L"tavorin kit params");
        exe_ = folder_ + L"\\param helper.exe";
        // FALSE lets the copy overwrite a helper that is still there from an earlier run.
        ASSERT_TRUE(::CopyFileW((ProgramDirSlash() + L"win_kit_param_helper.exe").c_str(), exe_.c_str(), FALSE));
    }
    void TearDown() override {
        // A started helper may still be ending: its image cannot be deleted (nor replaced) until it has.
        EXPECT_TRUE(PumpUntil([&] { return ::DeleteFileW(exe_.c_str()) || !PathExists(exe_); }));
    }

    std::wstring ValuesFile() const { return folder_ + L"\\values.txt"; }

    // Lines the helper wrote: ExeName, ProgramDir, ProgramDirSlash, CommandParams.
    std::vector<std::string> Values() const {
        // A line counts only once its newline is read: "a\nb\n" gives two lines, "a\nb" only one.
        // A missing file reads as empty text and gives none.
        std::vector<std::string> lines;
        std::string text = ReadFileBytes(ValuesFile()), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }

    void ExpectHelperValues(const std::string& commandParams) const {
        std::vector<std::string> v = Values();
        // An assert, since the checks below index up to v[3].
        ASSERT_EQ(v.size(), 4u);
        // Compared without case, as Windows paths are; the slash form and the parameters below
        // must match exactly.
        EXPECT_EQ(::lstrcmpiW(Utf8ToWide(v[0]).c_str(), exe_.c_str()), 0) << v[0];
        EXPECT_EQ(::lstrcmpiW(Utf8ToWide(v[1]).c_str(), folder_.c_str()), 0) << v[1];
        EXPECT_EQ(v[2], v[1] + "\\");
        EXPECT_EQ(v[3], commandParams);
    }

    std::wstring folder_, exe_;
};

struct ParamsCase {
    const char* name;
    const wchar_t* commandTail;  // what follows the quoted program path on the command line
    // The expected result: the tail split at blanks and tabs outside quotes, quotes dropped, the
    // pieces joined by one blank.
    const char* commandParams;
};

// googletest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ParamsCase& c, std::ostream* os) {
    *os << c.name;
}

class HelperCommandParams : public StartedHelper, public ::testing::WithParamInterface<ParamsCase> {};

TEST_P(HelperCommandParams, AreTheParametersJoinedWithSingleBlanks) {
    // The path is quoted because it holds blanks; otherwise its second half would count as
    // parameters. The string is not const because CreateProcessW may write into the command line
    // it is given.
    std::wstring cmd = L"\"" + exe_ + L"\" " + GetParam().commandTail;
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(::CreateProcessW(exe_.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // code starts at 1 so that a failed exit code query cannot pass for success. The handles are
    // closed before the asserts, which leave the function when they fail.
    DWORD wait = ::WaitForSingleObject(pi.hProcess, 20000), code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ASSERT_EQ(wait, WAIT_OBJECT_0);
    ASSERT_EQ(code, 0u);
    ExpectHelperValues(GetParam().commandParams);
}

// "C:\My  Styles\Big Clock.clockstyle" without quotes is three pieces, so its double blank shrinks
// to one. In the quoted case the empty pair adds neither text nor a blank, and the three blanks
// before /x become one.
INSTANTIATE_TEST_SUITE_P(ProgramValues,
                         HelperCommandParams,
                         ::testing::Values(ParamsCase{"None", L"", ""},
                                           ParamsCase{"UnquotedPathWithBlanks", L"C:\\My  Styles\\Big Clock.clockstyle",
                                                      "C:\\My Styles\\Big Clock.clockstyle"},
                                           ParamsCase{"QuotedRunsAndEmptyPair",
                                                      L"\"\" \"C:\\Quoted Dir\\a b.ClockStyle\"   /x",
                                                      "C:\\Quoted Dir\\a b.ClockStyle /x"},
                                           ParamsCase{"TabsSeparate", L"/SCRSAVE\t/second", "/SCRSAVE /second"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    std::function<void(const std::wstring& exe, const std::wstring& params)> start;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartingPrograms : public StartedHelper, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingPrograms, PathWithBlanksStartsTheProgramWithItsParameters) {
    // Two blanks between the words show that the helper received separate parameters: it must
    // report "alpha beta".
    GetParam().start(exe_, L"alpha  beta");
    // The starters hand back no process: wait for its output, with a bound so a failure cannot hang the run.
    ASSERT_TRUE(PumpUntil([&] { return PathExists(ValuesFile()); })) << "the program did not run";
    ExpectHelperValues("alpha beta");
}

// Every starter gets the same unquoted path with blanks; the second case quotes it first, so
// RunProgram has to accept both forms.
INSTANTIATE_TEST_SUITE_P(
    Shell,
    StartingPrograms,
    ::testing::Values(
        StartCase{"RunProgram", [](const std::wstring& exe, const std::wstring& p) { RunProgram(exe, p); }},
        StartCase{"RunProgramQuotedPath",
                  [](const std::wstring& exe, const std::wstring& p) { RunProgram(QuotePath(exe), p); }},
        StartCase{"ShellOpen",
                  [](const std::wstring& exe, const std::wstring& p) { ShellOpen(exe, p, SW_SHOWNORMAL); }},
        StartCase{"ShellOpenVerb", [](const std::wstring& exe,
                                      const std::wstring& p) { ShellOpenVerb(L"open", exe, p, SW_SHOWNORMAL); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shell, FailedRunProgramIsSilent) {
    // Each returns normally and shows nothing (a message box would stall the run here).
    RunProgram(L"C:\\no such folder\\missing program.exe", L"x");
    RunProgram(L"\"C:\\no such folder\\missing program.exe\"", L"");
    RunProgram(L"", L"");
    RunProgram(L"\"", L"");
    // This path exists but is a folder, so the start fails for another reason than a missing file.
    RunProgram(SystemDir(), L"");
}

// A library of a system name lying in a folder searched before the system's (here the DLL folder, as beside the
// program) is loaded by a plain load of that name; the system library load takes the system folder's.
TEST(Shell, SystemLibraryComesFromTheSystemFolder) {
    test::PlantedLibrary planted(L"msacm32.dll");
    ASSERT_TRUE(planted.Planted());
    HMODULE library = LoadSystemLibrary(L"msacm32.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(test::SamePath(test::ModulePath(library), SystemDirSlash() + L"msacm32.dll"))
        << WideToUtf8(test::ModulePath(library));
    EXPECT_EQ(LoadSystemLibrary(L"no such library.dll"), nullptr);
    ::FreeLibrary(library);
}

TEST(Shell, QuoteAndUnquote) {
    struct Case {
        const wchar_t* text;
        const wchar_t* quoted;
        const wchar_t* unquoted;
    };
    // Quoting leaves text that is already enclosed unchanged, and unquoting takes off one pair. A
    // quote only at the front does not enclose: "C:\open gets a full pair around it and is left
    // alone by unquoting.
    const Case cases[] = {
        {L"C:\\a b\\c.exe", L"\"C:\\a b\\c.exe\"", L"C:\\a b\\c.exe"},
        {L"\"C:\\a b\\c.exe\"", L"\"C:\\a b\\c.exe\"", L"C:\\a b\\c.exe"},
        {L"\"", L"\"\"\"", L"\""},  // one character is never enclosed
        {L"\"\"", L"\"\"", L""},
        {L"", L"\"\"", L""},
        {L"\"C:\\open", L"\"\"C:\\open\"", L"\"C:\\open"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotePath(c.text), c.quoted) << WideToUtf8(c.text);
        EXPECT_EQ(UnquotePath(c.text), c.unquoted) << WideToUtf8(c.text);
    }
}

}  // namespace
}  // namespace tavorin::win::test
