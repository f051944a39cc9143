// The player with real MCI under Wine: files play one after another, unplayable ones drop out, StopAll is quiet.
#include "music/mciplayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "kit_env.h"
#include "strings.h"
#include "wavfile.h"

namespace tavorin::win::test {
namespace {

using Names = std::vector<std::wstring>;

// Plays short generated tones through the real MCI and checks how the player walks its list,
// reports errors and closes its device. The fixture records the player's events: notice codes,
// changes of the current file, and counts of starts and sent commands. The end of a file arrives
// as a window message, so playback moves on only while a test pumps messages. Other tests open
// files directly, load playlist text, or use a derived player that refuses the close command.
class MCIPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshFolder(L"mci_" + Utf8ToWide(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        player_.Create(nullptr);
        player_.SetShufflePlay(false);
        // The event itself carries no code, so this stores the one last seen by the message hook
        // below; it relies on the hook seeing the message before the player handles it.
        player_.OnNotify = [this](TMCIPlayer&) { notices_.push_back(lastNotice_); };
        player_.OnCurrentFileChanged = [this](TMCIPlayer& p) { files_.push_back(p.CurrentFile()); };
        player_.OnAfterStartPlaying = [this](TMCIPlayer&) { ++starts_; };
        player_.OnBeforeSendCommand = [this](TMCIPlayer&) { ++before_; };
        player_.OnAfterSendCommand = [this](TMCIPlayer&) { ++after_; };
        // The notice code is taken from the queue of the application window hook.
        Application().OnMessage = [this](MSG& msg, bool&) {
            if (msg.message == MM_MCINOTIFY)
                lastNotice_ = static_cast<int>(msg.wParam);
        };
    }
    // The application outlives the fixture, and the hook captures this, so it must be removed
    // before the fixture is destroyed.
    void TearDown() override { Application().OnMessage = nullptr; }

    std::wstring Wav(const std::wstring& name, int ms) {
        const std::wstring path = dir_ + L"\\" + name;
        WriteToneWav(path, ms);
        return path;
    }

    std::wstring dir_;
    TMCIPlayer player_;
    std::vector<int> notices_;
    Names files_;
    // -1 is none of the MCI notice codes and means that no notice has come yet.
    int lastNotice_ = -1;
    int starts_ = 0, before_ = 0, after_ = 0;
};

TEST_F(MCIPlayerTest, PlaysFilesInTurnAndDropsUnplayableOnes) {
    const std::wstring one = Wav(L"1 one.wav", 400);
    const std::wstring text = dir_ + L"\\2 text.wav";
    WriteFileBytes(text, "this is not a sound");
    const std::wstring missing = dir_ + L"\\3 missing.wav";
    const std::wstring two = Wav(L"4 two.wav", 400);
    // Without repeat the current file becomes empty after the last one, which the second wait
    // below depends on.
    player_.SetRepeatPlay(false);
    player_.SetPlayList({one, text, missing, two});

    player_.PlayAll();
    EXPECT_EQ(player_.CurrentFile(), one);
    EXPECT_TRUE(player_.IsOpen());
    // Only files that really play raise the start event, so the second start belongs to the fourth
    // path; the two in between fail on opening.
    ASSERT_TRUE(PumpUntil([&] { return starts_ == 2; }, 15000)) << "the first file never ended";
    EXPECT_EQ(player_.CurrentFile(), two);
    ASSERT_TRUE(PumpUntil([&] { return player_.CurrentFile().empty(); }, 15000)) << "the second file never ended";

    // Each unplayable file shows up as its name and then an empty entry when it fails. The first
    // file passes straight on to the next name, and the last empty entry is the end of the list.
    EXPECT_EQ(files_, (Names{one, text, L"", missing, L"", two, L""}));
    // One notice per file that played to its end; the files that failed to open send none.
    EXPECT_EQ(notices_, (std::vector<int>{MCI_NOTIFY_SUCCESSFUL, MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(player_.PlayQueue(), (Names{one, two}));
    EXPECT_TRUE(player_.IsOpen()) << "without repeat the last device stays open";
    EXPECT_EQ(before_, after_);
    EXPECT_GT(before_, 0);
}

TEST_F(MCIPlayerTest, StopAllSilencesNotices) {
    const std::wstring one = Wav(L"one.wav", 1500);
    player_.SetPlayList({one});
    player_.PlayAll();
    ASSERT_EQ(player_.CurrentFile(), one);
    // The tone lasts 1500 ms, so this stops it well before its end.
    PumpFor(200);
    player_.StopAll();
    const int startsAtStop = starts_;
    const size_t filesAtStop = files_.size();
    // Longer than the rest of the tone, so a notice of a normal end or the start of another file
    // would show up in this time.
    PumpFor(2500);
    EXPECT_EQ(starts_, startsAtStop);
    EXPECT_EQ(files_.size(), filesAtStop);
    EXPECT_TRUE(player_.CurrentFile().empty());
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_EQ(player_.DeviceID(), 0);
    // Notices with other codes, such as an aborted playback, are allowed; only a successful end
    // would mean that the file played on.
    for (int code : notices_)
        EXPECT_NE(code, MCI_NOTIFY_SUCCESSFUL);
}

TEST_F(MCIPlayerTest, OpenErrorsCarryTheSystemText) {
    const std::wstring text = dir_ + L"\\text.wav";
    WriteFileBytes(text, "this is not a sound");
    struct Case {
        std::wstring path;
    } cases[] = {{dir_ + L"\\missing.wav"}, {text}};
    // One path does not exist and the other is no sound file; both must raise the text belonging
    // to the stored open error and leave nothing open.
    for (const Case& c : cases) {
        const int afterBefore = after_;
        try {
            player_.Open(c.path);
            ADD_FAILURE() << "opened " << WideToUtf8(c.path);
        } catch (const EMCIDeviceError& e) {
            EXPECT_EQ(ToWide(e.Message()), MCIErrorText(player_.OpenError()));
            EXPECT_NE(ToWide(e.Message()), L"Unknown error code");
        }
        EXPECT_NE(player_.OpenError(), 0u);
        EXPECT_EQ(player_.LastError(), player_.OpenError());
        EXPECT_FALSE(player_.IsOpen());
        EXPECT_GT(after_, afterBefore) << "the after event follows a failed command too";
    }
    // A code without a system text gets the fixed fallback, which the check above rules out for
    // real open errors.
    EXPECT_EQ(MCIErrorText(0xFFFF), L"Unknown error code");
    try {
        player_.Length();
        ADD_FAILURE() << "length without a device";
    } catch (const EMCIDeviceError& e) {
        EXPECT_EQ(ToWide(e.Message()), L"No MCI device open");
    }
}

TEST_F(MCIPlayerTest, OpenReadsTheDevice) {
    const std::wstring one = Wav(L"one.wav", 1000);
    // The second round opens while the device of the first is still open, so it also covers
    // replacing an open device.
    for (TMCIDeviceTypes type : {dtAutoSelect, dtWaveAudio}) {
        player_.SetDeviceType(type);
        player_.Open(one);
        EXPECT_TRUE(player_.IsOpen());
        EXPECT_NE(player_.DeviceID(), 0);
        EXPECT_EQ(player_.OpenError(), 0u);
        EXPECT_TRUE(player_.CanPlay());
        EXPECT_FALSE(player_.HasVideo());
        // Counted in milliseconds, matching the 1000 ms tone.
        EXPECT_EQ(player_.Length(), 1000);
        EXPECT_EQ(player_.StepSize(), 100);
        EXPECT_EQ(player_.Position(), 0);
    }
    EXPECT_EQ(player_.Close(), 0u);
    EXPECT_FALSE(player_.IsOpen());
}

// A notice that arrives with nothing open is ignored, not an error that would end the program.
TEST_F(MCIPlayerTest, NoticeWithNoDeviceOpenIsHarmless) {
    CaughtErrors errors;
    ::PostMessageW(player_.Handle(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
    ::PostMessageW(player_.Handle(), MM_MCINOTIFY, MCI_NOTIFY_FAILURE, 0);
    PumpFor(200);
    // Both notices still reach the event; they just start no file and raise no error.
    EXPECT_EQ(notices_.size(), 2u);
    EXPECT_TRUE(errors.Texts().empty());
    EXPECT_TRUE(player_.CurrentFile().empty());
}

TEST_F(MCIPlayerTest, LoadPlayListTextExpandsFoldersOnce) {
    // FreshFolder deletes only files directly in dir_, so this subfolder and its files can survive
    // from an earlier run.
    const std::wstring sub = dir_ + L"\\Sub";
    ::CreateDirectoryW(sub.c_str(), nullptr);
    ::SetFileAttributesW((sub + L"\\c.wav").c_str(), FILE_ATTRIBUTE_NORMAL);  // left hidden by a broken run
    const std::wstring a = Wav(L"a.wav", 100);
    const std::wstring b = Wav(L"Sub\\b.wav", 100);
    const std::wstring hidden = Wav(L"Sub\\c.wav", 100);
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    std::wstring upper = a;
    for (auto& ch : upper)
        ch = static_cast<wchar_t>(::towupper(ch));
    // Names a, then its whole folder, then a again in capitals, then a missing file. The folder
    // adds only the two files in Sub, since a is already listed; the capital form counts as the
    // same file, and the missing one adds nothing.
    player_.LoadPlayListText(a + L"\r\n" + dir_ + L"\\\r\n" + upper + L"\r\n" + dir_ + L"\\none.wav\r\n");
    EXPECT_EQ(player_.PlayList(), (Names{a, b, hidden}));
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A player whose close command can be made to fail, as a busy or wedged device refuses it.
class TCloseRefusingPlayer : public TMCIPlayer {
  public:
    bool RefuseClose = false;
    MCIERROR SendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params) override {
        // Returns before the command reaches MCI, so the device really stays open while the player
        // is told that closing failed.
        if (RefuseClose && command == MCI_CLOSE)
            return MCIERR_DEVICE_LOCKED;
        return TMCIPlayer::SendCommand(device, command, flags, params);
    }
};

// An open over a device that will not close opens nothing and keeps the old id, so the device can still be
// closed later instead of being lost.
TEST(MCIPlayerClose, OpenOverADeviceThatWillNotCloseFails) {
    const std::wstring dir = FreshFolder(L"mci_close_refused");
    const std::wstring one = dir + L"\\one.wav", two = dir + L"\\two.wav";
    WriteToneWav(one, 500);
    WriteToneWav(two, 500);
    TCloseRefusingPlayer player;
    player.Create(nullptr);
    player.Open(one);
    // Kept so the device can be queried after the player has given up its id.
    const MCIDEVICEID first = player.DeviceID();
    ASSERT_NE(first, 0u);

    player.RefuseClose = true;
    try {
        player.Open(two);
        ADD_FAILURE() << "opened over a device that did not close";
    } catch (const EMCIDeviceError& e) {
        EXPECT_EQ(ToWide(e.Message()), MCIErrorText(MCIERR_DEVICE_LOCKED));
    }
    // Losing the id here would leave the device open with no means to close it.
    EXPECT_EQ(player.DeviceID(), first);
    EXPECT_TRUE(player.IsOpen());
    EXPECT_EQ(player.OpenError(), static_cast<MCIERROR>(MCIERR_DEVICE_LOCKED));

    player.RefuseClose = false;
    EXPECT_EQ(player.Close(), 0u);
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    // Asks MCI directly, past the player: a non-zero result means the id is no longer valid, so
    // the device is really closed and not just forgotten.
    EXPECT_NE(::mciSendCommandW(first, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)),
              0u)
        << "the first device is still open";
    player.Open(two);
    EXPECT_TRUE(player.IsOpen());
}

// On Windows the empty path reads as a folder and its search lists the root of the current drive: blank and
// whitespace-only lines of the playlist must add nothing, whatever folder is current.
TEST_F(MCIPlayerTest, BlankPlaylistLinesSearchNothing) {
    const std::wstring a = Wav(L"a.wav", 100);
    wchar_t before[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryW(dir_.c_str()));
    player_.LoadPlayListText(L"\r\n" + a + L"\r\n \r\n\t\r\n\r\n");
    // The list is taken and the current folder put back before the check, because that folder is
    // shared by the whole process and by later tests.
    const Names list = player_.PlayList();
    ::SetCurrentDirectoryW(before);
    EXPECT_EQ(list, (Names{a}));
}

}  // namespace
}  // namespace tavorin::win::test
