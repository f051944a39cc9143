// Tests of the settings file on disk under Wine: real folders and files, the atomic replace, refused files set aside.
#include "settings/settingsio.h"
#include <windows.h>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "base/datetime.h"
#include "core/reminders/reminder_test_util.h"
#include "core/settings/settings_test_util.h"
#include "filestream.h"
#include "fileutils.h"
#include "hgeneral.h"
#include "strings.h"

namespace tavorin::win {
namespace {

using tavorin::testing::At;
using tavorin::testing::TFakeStyle;
using tavorin::testing::TRecordingWindow;

// True for a folder as well as a file, so a check that a name is free also rules out a folder
// standing there. Any failure to read the attributes counts as absent.
bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    TFileStream f(path, TFileMode::fmCreate);
    f.WriteBuffer(bytes.data(), bytes.size());
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. Failures are passed over
// silently: a file still held open stays behind, and so do the folders above it.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // The search lists the folder itself and its parent too. Following "." would recurse
            // without end, and following ".." would climb out and delete the neighbouring folders.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                ::DeleteFileW(child.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(path.c_str());
}

// Each test works in its own folder under the temporary folder, with the program's store pointed into it.
class SettingsIo : public ::testing::Test {
  protected:
    // The store is reset only after Root and Path are known, since it takes the settings path from
    // them. From then on the loads and saves of a test go to that folder and not to the user's own
    // file.
    void SetUp() override {
        InitProgramValues();
        InitDeleteLater();
        static int serial = 0;
        // The process id keeps test programs running at the same time apart, and the serial keeps
        // the tests of one process apart: the second test of process 1234 gets
        // tavorin_settings_1234_2.
        Root = TempDirSlash() + L"tavorin_settings_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
               std::to_wstring(++serial);
        ASSERT_TRUE(ForceDirectories(Root));
        // Only Root exists at this point; the Tavorin folder beneath it does not. A test that
        // writes the file by hand has to make that folder first, while the saving test relies on
        // its absence.
        Path = Root + L"\\Tavorin\\tavorin.cfg";
        tavorin::ResetSettings(Settings(), ToU16(ProgramDirSlash()), ToU16(Path));
        SetClockSource([] { return At(2029, 6, 1, 12); });
    }
    // Open handles would keep files from being deleted here, which is why the tests hold theirs in
    // an inner block.
    void TearDown() override {
        ResetClockSource();
        RemoveTree(Root);
    }

    // A store with one reminder of each kind and a non-default value or two.
    void FillStore() {
        TSettingsStore& s = Settings();
        // The text needs more than ASCII on purpose: an umlaut, and a character beyond U+FFFF that
        // takes two UTF-16 units.
        s.Reminders.Add(tavorin::testing::OneTime(At(2030, 1, 1, 9), u"Zähne \U0001F600"));
        s.Reminders.Add(tavorin::testing::EveryUnit(At(2029, 1, 1, 8), ruMonThruFri));
        // 26 January 2029 is the last Friday of its month, in keeping with roLast.
        s.Reminders.Add(tavorin::testing::WeekdayOfMonth(At(2029, 1, 26, 10), roLast, 5, 1));
        // Differs from the default of 3600000, so a test can tell a loaded value from a reset one.
        s.InactivityLimit = 120000;
        s.MediaList = u"C:\\Musik\\Bässe";
        s.ShowDateTimeBar = true;
    }

    // The store holds its own copy of the path in SettingsFile. A test that changes Path has to
    // change that as well, or the save goes to the old place.
    std::wstring Root, Path;
    // Window.Calls logs what a load asks of the window, each entry ended by a semicolon; an empty
    // log means the window was left alone.
    TRecordingWindow Window;
    TFakeStyle Style;
};

TEST_F(SettingsIo, SettingsFileLiesInTheRoamingApplicationData) {
    const std::wstring path = SettingsFilePath();
    ASSERT_FALSE(path.empty());
    const std::wstring tail = L"\\Tavorin\\tavorin.cfg";
    // Stops the test before the subtraction below: with a path shorter than the tail the unsigned
    // difference would wrap round and substr would throw.
    ASSERT_GT(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
    const std::wstring appData = path.substr(0, path.size() - tail.size());
    EXPECT_NE(appData.find(L"Roaming"), std::wstring::npos) << WideToUtf8(appData);
    DWORD attr = ::GetFileAttributesW(appData.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so it must be ruled
    // out before that bit is tested.
    EXPECT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY));

    // Without arguments the reset picks the real paths of the user and the program. No save may
    // follow in this test, or it would write the user's own settings; the next SetUp points the
    // store away again.
    ResetSettings();
    EXPECT_EQ(ToWide(Settings().SettingsFile), path);
    EXPECT_EQ(ToWide(Settings().MediaList), ProgramDirSlash() + L"Media");
}

TEST_F(SettingsIo, MissingFileChangesNothing) {
    // A value other than the default, so that a load which reset the store for want of a file
    // would be noticed.
    Settings().InactivityLimit = 120000;
    EXPECT_TRUE(LoadSettings(Window, Style.Streaming()));
    EXPECT_EQ(Settings().InactivityLimit, 120000);
    EXPECT_EQ(Window.Calls, "");

    // A folder in the file's place counts as no file.
    ASSERT_TRUE(ForceDirectories(Path));
    EXPECT_TRUE(LoadSettings(Window, Style.Streaming()));
    EXPECT_EQ(Window.Calls, "");
}

TEST_F(SettingsIo, SaveCreatesTheFolderAndLoadReadsItBack) {
    FillStore();
    Window.Left = 33;
    Window.Top = 44;
    ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
    EXPECT_TRUE(FileExists(Path));
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));

    // Clears the store between saving and loading, so what is checked below can only come from the
    // file. The second window is there for the same reason: its 33 and 44 were not set by the
    // test.
    tavorin::ResetSettings(Settings(), u"C:\\", ToU16(Path));
    TRecordingWindow loaded;
    EXPECT_TRUE(LoadSettings(loaded, Style.Streaming()));
    EXPECT_EQ(Settings().Reminders.Count(), 3);
    EXPECT_EQ(Settings().InactivityLimit, 120000);
    EXPECT_EQ(Settings().MediaList, u"C:\\Musik\\Bässe");
    EXPECT_EQ(loaded.Left, 33);
    EXPECT_EQ(loaded.Top, 44);
    // Fixes the order as well as the calls: the position comes first, and keeping the window
    // inside comes last, after the bar and the arrangement.
    EXPECT_EQ(loaded.Calls, "position;bar shown;arrange;keep inside;");
}

TEST_F(SettingsIo, SaveReplacesTheOldFileAndIgnoresALeftoverTemporaryFile) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    WriteFile(Path, "old contents");
    // The leftover must neither block the new save nor end up in the result; afterwards the
    // temporary name is free again.
    WriteFile(SettingsTempPath(Path), "half of a save that was killed");
    FillStore();
    ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
    const std::string bytes = ReadWholeFile(Path);
    EXPECT_EQ(bytes.substr(0, 11), "Tavorin 5.9");
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));
}

TEST_F(SettingsIo, FailedSavesLeaveTheOldFileWholeAndNoTemporaryFile) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    WriteFile(Path, "old contents");
    FillStore();

    // The clock cannot produce its style: nothing may be written.
    TStyleStreaming failing = Style.Streaming();
    // The exception must end inside SaveSettings and come out as false. The old file then shows
    // that nothing was replaced before the style was known.
    failing.SaveStyle = [](tavorin::TMemoryStream&) { throw tavorin::EError("no style"); };
    EXPECT_FALSE(SaveSettings(Window, failing));
    EXPECT_EQ(ReadWholeFile(Path), "old contents");
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));

    // The temporary file cannot be made: a folder of its name stands there, and is left alone.
    ASSERT_TRUE(ForceDirectories(SettingsTempPath(Path)));
    // With a file inside, the test can tell an untouched folder from one that was emptied or
    // removed and made again.
    WriteFile(SettingsTempPath(Path) + L"\\inside.txt", "not ours");
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    EXPECT_EQ(ReadWholeFile(Path), "old contents");
    EXPECT_EQ(ReadWholeFile(SettingsTempPath(Path) + L"\\inside.txt"), "not ours");
    // The foreign folder must not be queued for later deletion either.
    EXPECT_EQ(DeleteLaterCount(), 0);
    // Frees the temporary name, so that the next save fails at the replace and not already at
    // making its temporary file.
    RemoveTree(SettingsTempPath(Path));

    // The old file is held open by someone who allows no deleting: the replace fails, the temporary file goes.
    {
        // Sharing for reading but not for deleting makes Windows refuse to replace the file while
        // this handle is open. The temporary file beside it can still be written, so the save gets
        // as far as the replace.
        UniqueFile holder(
            ::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
        EXPECT_FALSE(Exists(SettingsTempPath(Path)));
    }
    EXPECT_EQ(ReadWholeFile(Path), "old contents");

    // A folder stands in the file's place: the replace fails and the folder stays.
    ::DeleteFileW(Path.c_str());
    ASSERT_TRUE(ForceDirectories(Path));
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));
    DWORD attr = ::GetFileAttributesW(Path.c_str());
    EXPECT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY));
}

// Held for a moment (a scanner reading the file as it changed), the old file is replaced once it is let go: the
// save is not lost.
TEST_F(SettingsIo, AFileHeldForAMomentIsReplacedOnceLetGo) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    WriteFile(Path, "old contents");
    FillStore();
    UniqueFile holder(::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    std::thread release([&holder] {
        ::Sleep(300);
        holder.reset();
    });
    const bool saved = SaveSettings(Window, Style.Streaming());
    release.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadWholeFile(Path).substr(0, 11), "Tavorin 5.9");
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));
}

// Held for longer than the save waits: the save is owed, and tried again (once, without waiting) until it succeeds,
// not only at the next change or the exit.
TEST_F(SettingsIo, ASaveThatAHoldDefeatedIsOwedUntilATryAgainSucceeds) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    WriteFile(Path, "old contents");
    FillStore();
    {
        UniqueFile holder(
            ::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
        EXPECT_TRUE(SettingsSavePending());
        EXPECT_FALSE(SaveSettingsIfPending(Window, Style.Streaming(), 60000)) << "tried again too soon";
        const DWORD start = ::GetTickCount();
        EXPECT_FALSE(SaveSettingsIfPending(Window, Style.Streaming(), 0)) << "saved over a held file";
        EXPECT_LT(::GetTickCount() - start, 500u) << "the try again waited for the file";
        EXPECT_TRUE(SettingsSavePending());
    }
    EXPECT_EQ(ReadWholeFile(Path), "old contents");
    EXPECT_TRUE(SaveSettingsIfPending(Window, Style.Streaming(), 0));
    EXPECT_FALSE(SettingsSavePending());
    EXPECT_EQ(ReadWholeFile(Path).substr(0, 11), "Tavorin 5.9");
    EXPECT_FALSE(SaveSettingsIfPending(Window, Style.Streaming(), 0)) << "nothing owed, nothing written";
}

TEST_F(SettingsIo, SavingIntoAnUnreachableFolderLeavesNoFile) {
    // The application-data folder is a file here, so no folder can be made beneath it.
    WriteFile(Root + L"\\AppData", "a file, not a folder");
    // Path and the store's SettingsFile are changed together, so the save and the checks speak of
    // the same place.
    Path = Root + L"\\AppData\\Tavorin\\tavorin.cfg";
    Settings().SettingsFile = ToU16(Path);
    FillStore();
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    EXPECT_FALSE(Exists(Root + L"\\AppData\\Tavorin"));
    EXPECT_EQ(ReadWholeFile(Root + L"\\AppData"), "a file, not a folder");

    // Without any application-data folder there is no place at all.
    Settings().SettingsFile.clear();
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
}

TEST_F(SettingsIo, ARefusedFileIsSetAsideAndTheDefaultsRestored) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    FillStore();
    ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
    std::string previous = ReadWholeFile(Path);
    // The signature "Tavorin 5.9" takes up bytes 0 to 10, so byte 10 is the final 9 and the file
    // now begins with "Tavorin 5.8". The rest stays as saved, so the signature alone causes the
    // refusal.
    previous[10] = '8';  // the previous version's signature
    WriteFile(Path, previous);
    WriteFile(SettingsBadPath(Path), "an older refused file");

    EXPECT_FALSE(LoadSettings(Window, Style.Streaming()));
    EXPECT_FALSE(Exists(Path));
    EXPECT_EQ(ReadWholeFile(SettingsBadPath(Path)), previous) << "kept for recovery, replacing the older one";
    EXPECT_EQ(Settings().Reminders.Count(), 0);
    EXPECT_EQ(Settings().InactivityLimit, 3600000);
    // The reset restores the default values but must keep the path, or the next save would go
    // elsewhere.
    EXPECT_EQ(Settings().SettingsFile, ToU16(Path));
    // No position or bar call appears: nothing from the refused file reached the window.
    EXPECT_EQ(Window.Calls, "keep inside;");

    // A style the clock refuses counts the same.
    FillStore();
    ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
    // Set only after the save, so the file on disk is well formed and the refusal comes from the
    // style alone.
    Style.Refuse = true;
    EXPECT_FALSE(LoadSettings(Window, Style.Streaming()));
    EXPECT_FALSE(Exists(Path));
    EXPECT_TRUE(Exists(SettingsBadPath(Path)));
}

// A refused file is explained once, naming where it went; an accepted or missing file says nothing.
TEST_F(SettingsIo, ARefusedFileIsExplainedOnceNamingWhereItWent) {
    std::vector<std::wstring> said;
    auto saved = SettingsRefusalReport();
    // The handler keeps a reference to the local list, so the former one has to be put back before
    // the test returns.
    SettingsRefusalReport() = [&](const std::wstring& text) { said.push_back(text); };
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));

    EXPECT_TRUE(LoadSettingsOrSayWhy(Window, Style.Streaming()));  // no file
    ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
    EXPECT_TRUE(LoadSettingsOrSayWhy(Window, Style.Streaming()));
    EXPECT_TRUE(said.empty());

    WriteFile(Path, "not a settings file at all");
    EXPECT_FALSE(LoadSettingsOrSayWhy(Window, Style.Streaming()));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(SettingsBadPath(Path)), std::wstring::npos) << WideToUtf8(said[0]);
    EXPECT_EQ(said[0], RefusedSettingsText(Path, true));

    // Held open, it cannot be moved: the message names the file itself, to be deleted.
    WriteFile(Path, "not a settings file either");
    {
        // Reading and writing are shared but deleting is not: the load can still open and refuse
        // the file, yet Windows lets nobody rename or delete it until the handle closes.
        UniqueFile holder(::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(LoadSettingsOrSayWhy(Window, Style.Streaming()));
    }
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], RefusedSettingsText(Path, false));
    EXPECT_NE(said[1].find(Path + L"\r\nand will delete it"), std::wstring::npos) << WideToUtf8(said[1]);
    SettingsRefusalReport() = saved;
    ::DeleteFileW(DeleteLaterBatchPath().c_str());
}

TEST_F(SettingsIo, ARefusedFileThatCannotBeMovedIsDeletedLater) {
    ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
    WriteFile(Path, "not a settings file at all");
    {
        UniqueFile holder(::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(LoadSettings(Window, Style.Streaming()));
    }
    EXPECT_FALSE(Exists(SettingsBadPath(Path)));
    // Exactly one entry leaves no room for any carried over from an earlier test, which is why
    // SetUp calls InitDeleteLater.
    EXPECT_EQ(DeleteLaterCount(), 1);
    const std::string batch = ReadWholeFile(DeleteLaterBatchPath());
    EXPECT_NE(batch.find("DEL \""), std::string::npos) << batch;
    ::DeleteFileW(DeleteLaterBatchPath().c_str());
}

// A saved file with the filled store, held with share mode 0 as a backup tool may hold it at logon: no one else can
// open it until it is let go. The store is back at its defaults and what the load says is kept.
class HeldSettingsFile : public SettingsIo {
  protected:
    void SetUp() override {
        SettingsIo::SetUp();
        ASSERT_TRUE(ForceDirectories(Root + L"\\Tavorin"));
        FillStore();
        ASSERT_TRUE(SaveSettings(Window, Style.Streaming()));
        Before = ReadWholeFile(Path);
        tavorin::ResetSettings(Settings(), u"C:\\", ToU16(Path));
        SavedReport = SettingsRefusalReport();
        SettingsRefusalReport() = [this](const std::wstring& text) { Said.push_back(text); };
        Holder.reset(::CreateFileW(Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(Holder);
    }
    void TearDown() override {
        Holder.reset();
        SettingsRefusalReport() = SavedReport;
        SettingsIo::TearDown();
    }

    std::string Before;
    std::vector<std::wstring> Said;
    std::function<void(const std::wstring&)> SavedReport;
    UniqueFile Holder;
};

// Let go a second after the load started, the file is read after all: nothing is set aside, said or lost.
TEST_F(HeldSettingsFile, HeldForAMomentItIsReadOnceLetGo) {
    std::thread release([this] {
        ::Sleep(1000);
        Holder.reset();
    });
    const bool loaded = LoadSettingsOrSayWhy(Window, Style.Streaming());
    release.join();

    EXPECT_TRUE(loaded);
    EXPECT_TRUE(Said.empty()) << WideToUtf8(Said.front());
    EXPECT_EQ(Settings().Reminders.Count(), 3) << "the reminders were not read";
    EXPECT_EQ(Settings().InactivityLimit, 120000);
    EXPECT_FALSE(SettingsFileHeldBack());
    EXPECT_FALSE(Exists(SettingsBadPath(Path)));
    EXPECT_EQ(ReadWholeFile(Path), Before);
}

// Held for longer than the load waits: the defaults are used, it is said once, and no save writes over the file or
// sets it aside; a later load that can read it brings everything back.
TEST_F(HeldSettingsFile, HeldThroughTheLoadItIsNeitherSetAsideNorWrittenOver) {
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(LoadSettingsOrSayWhy(Window, Style.Streaming())) << "the clock runs on with the defaults";
    const DWORD waited = ::GetTickCount() - start;
    std::printf("gave up after %.1f s\n", waited / 1000.0);
    EXPECT_GE(waited, 4000u) << "not tried again for a few seconds";
    EXPECT_TRUE(SettingsFileHeldBack());
    EXPECT_EQ(Settings().Reminders.Count(), 0);
    EXPECT_EQ(Settings().InactivityLimit, 3600000);
    EXPECT_EQ(Window.Calls, "keep inside;");
    // What the user then changes is not saved over the file, held or let go.
    Settings().InactivityLimit = 60000;
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    Holder.reset();
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    ASSERT_EQ(Said.size(), 1u);
    EXPECT_EQ(Said[0], UnreadableSettingsText(Path, ERROR_SHARING_VIOLATION)) << WideToUtf8(Said[0]);
    EXPECT_NE(Said[0].find(Path), std::wstring::npos);
    EXPECT_EQ(ReadWholeFile(Path), Before) << "the file was written over";
    EXPECT_FALSE(Exists(SettingsBadPath(Path)));
    EXPECT_FALSE(Exists(SettingsTempPath(Path)));
    EXPECT_EQ(DeleteLaterCount(), 0) << "the file was queued for deletion";

    EXPECT_TRUE(LoadSettings(Window, Style.Streaming()));
    EXPECT_FALSE(SettingsFileHeldBack());
    EXPECT_EQ(Settings().Reminders.Count(), 3);
    EXPECT_TRUE(SaveSettings(Window, Style.Streaming()));
}

// The application data out of reach (a redirected folder offline: the folders above the file's are gone too) is
// not a first start: the defaults are used without being saved where the user's file may be once it is back.
TEST_F(SettingsIo, AnApplicationDataFolderOutOfReachIsNotAFirstStart) {
    const std::wstring offline = Root + L"\\offline\\Tavorin\\tavorin.cfg";
    tavorin::ResetSettings(Settings(), ToU16(ProgramDirSlash()), ToU16(offline));
    std::vector<std::wstring> said;
    const auto savedReport = SettingsRefusalReport();
    SettingsRefusalReport() = [&said](const std::wstring& text) { said.push_back(text); };
    EXPECT_TRUE(LoadSettingsOrSayWhy(Window, Style.Streaming()));
    SettingsRefusalReport() = savedReport;
    EXPECT_TRUE(SettingsFileHeldBack()) << "read as a first start";
    EXPECT_EQ(said.size(), 1u);
    // The folder comes back before the end: nothing is written there.
    ASSERT_TRUE(ForceDirectories(Root + L"\\offline\\Tavorin"));
    EXPECT_FALSE(SaveSettings(Window, Style.Streaming()));
    EXPECT_FALSE(Exists(offline));
}

}  // namespace
}  // namespace tavorin::win
