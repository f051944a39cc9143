// The reminder window: one window for reminders due together, the written page and picture, the rainbow and the
// music for exactly as long as the window, the automatic close and the clean-up.
#include <gtest/gtest.h>
#include "base/text.h"
#include "controls/fonts.h"
#include "hgeneral.h"
#include "win/kit_env.h"
#include "music/mciplayer.h"
#include "reminders/rmdhost.h"
#include "reminders/rmdshow.h"
#include "reminders_env.h"
#include "settings/settingsstore.h"
#include "strings.h"

namespace tavorin {
namespace {

using test::Due;

using test::At;
using win::test::PathExists;
using win::test::ReadFileBytes;

std::wstring PagePath() {
    return win::TempDirSlash() + L"remind.html";
}
std::wstring PicturePath() {
    return win::TempDirSlash() + L"remindbackgr.jpg";
}

class ReminderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings().AutoCloseReminder = false;
        Settings().RmdPlaySound = false;
    }
    void TearDown() override {
        CloseReminderWindow();
        Settings().AutoCloseReminder = false;
    }
    test::RecordingHost host;
};

TEST_F(ReminderWindowTest, TwoDueTogetherShareOneWindowAndThePageShowsTheSecond) {
    ShowReminder(Due(At(2030, 5, 6, 7, 8, 9), u"first line\r\nsecond  line\r\nthe end."));
    ShowReminder(Due(At(2030, 5, 6, 7, 8, 9), u"<b>&"));
    ASSERT_TRUE(ReminderWindowOpen());
    EXPECT_EQ(test::CountWindows(L"Remind"), 1);
    TShowRmdForm* form = ReminderWindow();
    EXPECT_EQ(form->ShownCount(), 2);
    EXPECT_EQ(form->WebBrowserTemplate1->NavigatedUrl(), PagePath() + L"#remind2");
    EXPECT_NE(::GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    const std::string page = ReadFileBytes(PagePath());
    ASSERT_GE(page.size(), 3u);
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    const std::string first =
        "<h1><a name=\"remind1\">2030&#45;05&#45;06 07&#58;08&#58;09</a></h1>\r\n"
        "<p>first line</p>\r\n<p>second&nbsp; line</p>\r\n<p>the end&#46;</p>\r\n\r\n";
    const std::string second = "<h1><a name=\"remind2\">2030&#45;05&#45;06 07&#58;08&#58;09</a></h1>\r\n"
                               "<p>&#60;b&#62;&#38;</p>\r\n\r\n";
    const std::string body = "bgcolor=\"#FFFFC0\" background=\"remindbackgr.jpg\">\r\n";
    // Each entry of the text ends its own line, and the placeholder's line ends after them.
    EXPECT_NE(page.find(body + first + second + "\r\n</body>\r\n\r\n</html>\r\n"), std::string::npos) << page;
    EXPECT_EQ(page.rfind("<html>\r\n", 0), 0u);
    EXPECT_EQ(page.find("<!--Place your text here-->"), std::string::npos);
    // The page's faces are the program font's.
    const std::string face = win::WideToUtf8(win::ProgramFont().Name());
    EXPECT_NE(page.find("font-family: " + face + ";"), std::string::npos) << page;
    if (face != "Arial Unicode MS")
        EXPECT_EQ(page.find("Arial Unicode MS"), std::string::npos);

    const std::string picture = ReadFileBytes(PicturePath());
    ASSERT_GT(picture.size(), 2u);
    EXPECT_EQ(picture.substr(0, 2), "\xFF\xD8") << "the JPEG is written out unchanged";
}

// A page that cannot be written (a folder stands where the file goes): one message for the failure, and the
// reminder is shown all the same, so the clock can drop it instead of raising again every second.
TEST_F(ReminderWindowTest, AFailedPageWriteIsSaidOnceAndTheReminderCountsAsShown) {
    ::DeleteFileW(PagePath().c_str());
    ASSERT_TRUE(::CreateDirectoryW(PagePath().c_str(), nullptr));
    std::vector<std::wstring> said;
    auto saved = ReminderPageErrorReport();
    ReminderPageErrorReport() = [&](const std::wstring& text) { said.push_back(text); };
    // Whatever fails below, the page's place and the report are given back for the other cases.
    struct TRestore {
        std::function<void(const std::wstring&)> report;
        ~TRestore() {
            CloseReminderWindow();
            ReminderPageErrorReport() = report;
            ::RemoveDirectoryW(PagePath().c_str());
        }
    } restore{saved};
    EXPECT_NO_THROW(ShowReminder(Due(At(2030, 5, 6, 7, 8, 9), u"first")));
    ASSERT_TRUE(ReminderWindowOpen());
    EXPECT_EQ(ReminderWindow()->ShownCount(), 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind(L"The reminder page could not be written:", 0), 0u) << win::WideToUtf8(said[0]);
    EXPECT_NO_THROW(ShowReminder(Due(At(2030, 5, 6, 7, 8, 10), u"second")));
    EXPECT_EQ(said.size(), 2u) << "one message for each failed write";
    EXPECT_EQ(ReminderWindow()->ShownCount(), 2);
}

TEST_F(ReminderWindowTest, RainbowRunsExactlyWhileOpenAndClosingDeletesTheFiles) {
    ShowReminder(Due(At(2030, 1, 1, 9), u"x"));
    EXPECT_TRUE(host.Rainbow());
    EXPECT_TRUE(PathExists(PagePath()));
    EXPECT_TRUE(PathExists(PicturePath()));
    CloseReminderWindow();
    EXPECT_FALSE(ReminderWindowOpen());
    EXPECT_FALSE(host.Rainbow());
    EXPECT_EQ(test::CountWindows(L"Remind"), 0);
    EXPECT_FALSE(PathExists(PagePath()));
    EXPECT_FALSE(PathExists(PicturePath()));

    // A new window counts its anchors from 1 again.
    ShowReminder(Due(At(2030, 1, 1, 9), u"y"));
    EXPECT_EQ(ReminderWindow()->ShownCount(), 1);
    EXPECT_EQ(ReminderWindow()->WebBrowserTemplate1->NavigatedUrl(), PagePath() + L"#remind1");
}

TEST_F(ReminderWindowTest, TheUserClosingItIsTheSameEnd) {
    ShowReminder(Due(At(2030, 1, 1, 9), u"x"));
    HWND w = ReminderWindow()->Handle();
    ::SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(w));
    EXPECT_FALSE(ReminderWindowOpen());
    EXPECT_FALSE(host.Rainbow());
    EXPECT_FALSE(PathExists(PagePath()));
    win::test::PumpFor(100);  // the closed window is freed once its messages have returned
}

TEST_F(ReminderWindowTest, AutoCloseAfterThirtyTicksRestartedByANewReminder) {
    Settings().AutoCloseReminder = true;
    ShowReminder(Due(At(2030, 1, 1, 9), u"first"));
    TShowRmdForm* form = ReminderWindow();
    for (int i = 0; i < 20; ++i)
        form->Timer1Timer();
    EXPECT_EQ(form->AutoCloseTicks(), 20);
    ShowReminder(Due(At(2030, 1, 1, 9), u"second"));
    EXPECT_EQ(form->AutoCloseTicks(), 0);
    for (int i = 0; i < kAutoCloseSeconds - 1; ++i)
        form->Timer1Timer();
    EXPECT_TRUE(ReminderWindowOpen());
    form->Timer1Timer();
    EXPECT_FALSE(ReminderWindowOpen());
    EXPECT_FALSE(host.Rainbow());
    EXPECT_FALSE(PathExists(PagePath()));
    win::test::PumpFor(100);
}

TEST_F(ReminderWindowTest, WithoutAutoCloseNothingIsCounted) {
    ShowReminder(Due(At(2030, 1, 1, 9), u"stay"));
    TShowRmdForm* form = ReminderWindow();
    for (int i = 0; i < kAutoCloseSeconds + 5; ++i)
        form->Timer1Timer();
    EXPECT_EQ(form->AutoCloseTicks(), 0);
    EXPECT_TRUE(ReminderWindowOpen());
}

TEST_F(ReminderWindowTest, TheTimerTicksEverySecond) {
    Settings().AutoCloseReminder = true;
    ShowReminder(Due(At(2030, 1, 1, 9), u"tick"));
    TShowRmdForm* form = ReminderWindow();
    EXPECT_TRUE(win::test::PumpUntil([&] { return form->AutoCloseTicks() >= 1; }, 5000));
}

// The reminder window's player with a playlist of two files, noting each file it starts. The playlist keeps files
// that exist; these cannot play, which is all the same to the window.
struct TRecordedPlayer {
    explicit TRecordedPlayer(const wchar_t* folder) : dir(win::test::FreshFolder(folder)) {
        player.Create(nullptr);
        TReminderHost withPlayer = ReminderHost();
        withPlayer.Player = &player;
        SetReminderHost(withPlayer);
        win::test::WriteFileBytes(dir + L"\\a.wav", "not a sound");
        win::test::WriteFileBytes(dir + L"\\b.wav", "not a sound");
        Settings().MediaList = win::ToU16(dir + L"\\a.wav\r\n" + dir + L"\\b.wav");
        player.OnCurrentFileChanged = [this](win::TMCIPlayer& p) {
            if (!p.CurrentFile().empty())
                started.push_back(p.CurrentFile());
        };
    }
    ~TRecordedPlayer() { Settings().MediaList.clear(); }

    win::TMCIPlayer player;
    const std::wstring dir;
    std::vector<std::wstring> started;
};

TEST_F(ReminderWindowTest, MusicPlaysThroughThePlayerOnlyWhenWanted) {
    TRecordedPlayer music(L"rmdmusic");
    win::TMCIPlayer& player = music.player;
    const std::wstring& dir = music.dir;
    std::vector<std::wstring>& started = music.started;

    ShowReminder(Due(At(2030, 1, 1, 9), u"quiet"));
    EXPECT_TRUE(started.empty());
    CloseReminderWindow();

    Settings().RmdPlaySound = true;
    ShowReminder(Due(At(2030, 1, 1, 9), u"loud"));
    ASSERT_FALSE(started.empty()) << "the playlist started";
    EXPECT_EQ(started.front().substr(0, dir.size()), dir);
    // A second reminder in the open window does not restart the playlist.
    const std::size_t before = started.size();
    ShowReminder(Due(At(2030, 1, 1, 9), u"again"));
    EXPECT_EQ(started.size(), before);
    CloseReminderWindow();
    EXPECT_FALSE(player.AutoNext()) << "closing stops the playlist";
    EXPECT_TRUE(player.CurrentFile().empty());
    EXPECT_FALSE(player.IsOpen());
}

// Reminders missed while the clock was not running: one window, one page under one heading with how often and the
// last time, the heading shown, the rainbow but no music; a reminder that then falls due starts the music.
TEST_F(ReminderWindowTest, MissedRemindersShareOnePageUnderTheirHeadingWithoutMusic) {
    TRecordedPlayer music(L"rmdmissedmusic");
    const std::vector<std::wstring>& started = music.started;
    Settings().RmdPlaySound = true;

    const std::vector<TMissedReminder> missed{{Due(At(2030, 5, 6, 9), u"dentist"), 1, At(2030, 5, 6, 9)},
                                              {Due(At(2030, 5, 1, 7, 30), u"pills"), 6, At(2030, 5, 7, 7, 30)},
                                              {Due(At(2030, 5, 7, 8), u"call"), 1, At(2030, 5, 7, 8)}};
    ShowMissedReminders(missed);
    ASSERT_TRUE(ReminderWindowOpen());
    EXPECT_EQ(test::CountWindows(L"Remind"), 1);
    TShowRmdForm* form = ReminderWindow();
    EXPECT_EQ(form->ShownCount(), 3);
    EXPECT_EQ(form->WebBrowserTemplate1->NavigatedUrl(), PagePath() + L"#missed1") << "the heading is shown";
    EXPECT_TRUE(host.Rainbow());
    EXPECT_TRUE(started.empty()) << "music for missed reminders alone";
    const std::string page = ReadFileBytes(PagePath());
    const std::size_t heading = page.find("<h1><a name=\"missed1\">Missed while Tavorin was not running</a></h1>");
    const std::size_t pills =
        page.find("<h1><a name=\"remind2\">6 times&#44; the last on 2030&#45;05&#45;07 07&#58;30&#58;00</a></h1>\r\n"
                  "<p>pills</p>");
    EXPECT_NE(heading, std::string::npos) << page;
    EXPECT_NE(pills, std::string::npos) << page;
    EXPECT_LT(heading, pills);
    EXPECT_NE(page.find("<h1><a name=\"remind1\">2030&#45;05&#45;06 09&#58;00&#58;00</a></h1>\r\n<p>dentist</p>"),
              std::string::npos)
        << page;

    ShowReminder(Due(At(2030, 5, 7, 9, 10), u"due now"));
    EXPECT_EQ(test::CountWindows(L"Remind"), 1);
    EXPECT_EQ(form->WebBrowserTemplate1->NavigatedUrl(), PagePath() + L"#remind4");
    EXPECT_FALSE(started.empty()) << "a reminder falling due starts the music";
    CloseReminderWindow();
}

}  // namespace
}  // namespace tavorin
