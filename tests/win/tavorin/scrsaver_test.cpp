// The saver in this process: its guards, its end from inside the stop poll (as a reminder falling due ends it),
// the key and mouse handlers, the cursor count and the clock's lock, with the real scene running.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "base/errors.h"
#include "gl/opengl.h"
#include "hostilepump.h"
#include "monitors.h"
#include "power/autoshutdown.h"
#include "power/sharedat.h"
#include "screensaver/demoscript.h"
#include "screensaver/garden.h"
#include "screensaver/scrsaver.h"
#include "strings.h"

namespace tavorin {
namespace {

int CursorCount() {
    const int count = ::ShowCursor(TRUE);
    ::ShowCursor(FALSE);
    return count - 1;
}

// Steps run from thread timers, which the saver's stop poll dispatches while the scene runs. Their times count
// from the moment the saver is up (input watching back on); the watchdog's from the start.
struct Script {
    struct Step {
        DWORD atMs;
        std::function<void()> action;
        bool fromStart = false;
        bool done = false;
    };
    std::vector<Step> steps;
    DWORD start = 0;
    DWORD upAt = 0;
    UINT_PTR timer = 0;
};
Script* g_script = nullptr;

void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_script)
        return;
    const DWORD now = ::GetTickCount();
    if (!g_script->upAt && ScrSaveForm() && GetInputWatching())
        g_script->upAt = now;
    for (auto& step : g_script->steps) {
        const DWORD from = step.fromStart ? g_script->start : g_script->upAt;
        if (!step.done && from && now - from >= step.atMs) {
            step.done = true;
            step.action();
        }
    }
}

class ScrSaverTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(win::InitOpenGL());
        InitFlowers();
        win::Application().Initialize();
        StartShareDat();
        SetInputWatching(true);
    }
    static void TearDownTestSuite() { StopShareDat(); }

    void SetUp() override {
        locks.clear();
        reminderOpen = false;
        SetScrSaverHost({[this] { return reminderOpen; }, nullptr, [this](bool locked) { locks.push_back(locked); }});
        // A second must pass after the previous test's saver.
        if (LastSaverEnd())
            while (SaverRestartTooSoon(LastSaverEnd(), ::GetTickCount()))
                ::Sleep(50);
    }
    void TearDown() override {
        if (g_script && g_script->timer)
            ::KillTimer(nullptr, g_script->timer);
        g_script = nullptr;
        SetScrSaverHost({});
    }

    // Runs the saver with the steps; a watchdog ends it after 30 s so that a failing test cannot hang.
    void RunSaver(std::vector<Script::Step> steps) {
        script.steps = std::move(steps);
        script.steps.push_back({30000,
                                [this] {
                                    watchdogFired = true;
                                    EndScrSaver();
                                },
                                true});
        script.start = ::GetTickCount();
        script.upAt = 0;
        g_script = &script;
        script.timer = ::SetTimer(nullptr, 0, 20, &ScriptTimer);
        StartScrSaver();
        ::KillTimer(nullptr, script.timer);
        script.timer = 0;
    }

    Script script;
    std::vector<bool> locks;
    bool reminderOpen = false;
    bool watchdogFired = false;
};

TEST_F(ScrSaverTest, EndFromInsideThePollReleasesTheWindowAfterTheSceneAndShowsTheCursorOnce) {
    const int cursor = CursorCount();
    HWND saverWnd = nullptr;
    int cursorWhileRunning = 0;
    bool windowKeptAfterEnd = false;
    bool nestedStartIgnored = false;
    RunSaver({{800,
               [&] {
                   saverWnd = ScrSaveForm() ? ScrSaveForm()->Handle() : nullptr;
                   cursorWhileRunning = CursorCount();
                   StartScrSaver();  // a saver runs: ignored
                   nestedStartIgnored = locks.size() == 1;
               }},
              {1200, [&] {
                   // As the reminder display does when a reminder falls due.
                   EndScrSaver();
                   EndScrSaver();
                   windowKeptAfterEnd = ScrSaveForm() != nullptr && ::IsWindow(saverWnd);
               }}});
    EXPECT_FALSE(watchdogFired);
    ASSERT_NE(saverWnd, nullptr);
    EXPECT_EQ(cursorWhileRunning, cursor - 1);
    EXPECT_TRUE(nestedStartIgnored);
    EXPECT_TRUE(windowKeptAfterEnd) << "the window outlives the scene's last poll";
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_FALSE(::IsWindow(saverWnd));
    EXPECT_EQ(CursorCount(), cursor);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    ASSERT_TRUE(LastSaverEnd().has_value());

    // Within a second of that end another request is the same one again.
    StartScrSaver();
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_EQ(locks.size(), 2u);
    EXPECT_EQ(CursorCount(), cursor);
}

TEST_F(ScrSaverTest, DoesNotStartWhileAReminderWindowIsOpen) {
    reminderOpen = true;
    const DWORD start = ::GetTickCount();
    StartScrSaver();
    EXPECT_LT(::GetTickCount() - start, 1000u);
    EXPECT_TRUE(locks.empty());
    EXPECT_FALSE(ScrSaverRunning());
}

TEST_F(ScrSaverTest, AKeyInTheFirstHalfSecondEndsItThroughTheKeyHandler) {
    const int cursor = CursorCount();
    DWORD keyAt = 0;
    RunSaver({{100, [&] {
                   keyAt = ::GetTickCount();
                   ::PostMessageW(ScrSaveForm()->Handle(), WM_KEYDOWN, VK_SPACE, 0);
               }}});
    EXPECT_FALSE(watchdogFired);
    EXPECT_NE(keyAt, 0u);
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_EQ(CursorCount(), cursor);
}

TEST_F(ScrSaverTest, TheFirstMouseMoveOnlyRecordsAndTheSamePlaceIsIgnored) {
    POINT p{200, 200};
    ::SetCursorPos(p.x, p.y);
    bool runningAfterMoves = false;
    RunSaver({{100, [&] { ::PostMessageW(ScrSaveForm()->OpenGLViewer1.Handle(), WM_MOUSEMOVE, 0, 0); }},
              {200, [&] { ::PostMessageW(ScrSaveForm()->OpenGLViewer1.Handle(), WM_MOUSEMOVE, 0, 0); }},
              {1500, [&] { runningAfterMoves = ScrSaveForm() && !ScrSaveForm()->Finished(); }},
              {1600, [&] {
                   // One pixel: below what the hooks record, so only the handler can end the saver.
                   ::SetCursorPos(p.x + 1, p.y);
                   ::PostMessageW(ScrSaveForm()->OpenGLViewer1.Handle(), WM_MOUSEMOVE, 0, 0);
               }}});
    EXPECT_TRUE(runningAfterMoves);
    EXPECT_FALSE(watchdogFired);
    EXPECT_FALSE(ScrSaverRunning());
}

// With a second monitor beside the primary (a set the test gives), the scene runs on the primary and the other
// monitor is black and topmost; a move of the mouse over it ends the saver like one over the scene, and the cover
// goes with the saver.
TEST_F(ScrSaverTest, AnotherMonitorIsBlackAndAMoveOverItEndsTheSaver) {
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    const TScreenRect second{w, 0, w + 800, 600};
    win::SetMonitorSource([&] {
        return std::vector<TMonitor>{{u"\\\\.\\DISPLAY1", {0, 0, w, h}, {0, 0, w, h}, true},
                                     {u"\\\\.\\DISPLAY2", second, second, false}};
    });
    ::SetCursorPos(200, 200);
    HWND cover = nullptr;
    RECT coverRect{};
    bool topmost = false, shown = false, runningAfterFirstMove = false;
    RunSaver({{100,
               [&] {
                   ASSERT_EQ(ScrSaveForm()->Covers().size(), 1u);
                   cover = ScrSaveForm()->Covers().front().get();
                   ::GetWindowRect(cover, &coverRect);
                   topmost = (::GetWindowLongW(cover, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                   shown = ::IsWindowVisible(cover) != FALSE;
                   ::PostMessageW(cover, WM_MOUSEMOVE, 0, 0);  // where the saver appeared under the cursor
               }},
              {1000, [&] { runningAfterFirstMove = ScrSaveForm() && !ScrSaveForm()->Finished(); }},
              {1100, [&] {
                   ::SetCursorPos(201, 200);  // below what the hooks record: only the cover's handler sees it
                   ::PostMessageW(cover, WM_MOUSEMOVE, 0, 0);
               }}});
    win::SetMonitorSource({});
    EXPECT_EQ((TScreenRect{coverRect.left, coverRect.top, coverRect.right, coverRect.bottom}), second);
    EXPECT_TRUE(topmost);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(runningAfterFirstMove);
    EXPECT_FALSE(watchdogFired) << "the move over the other monitor did not end the saver";
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_FALSE(::IsWindow(cover)) << "the cover outlived the saver";
}

TEST_F(ScrSaverTest, OneMonitorGetsNoCover) {
    std::size_t covers = 99;
    RunSaver({{100, [&] {
                   covers = ScrSaveForm()->Covers().size();
                   EndScrSaver();
               }}});
    EXPECT_EQ(covers, 0u);
}

// An end-of-logon query handled in the saver's poll ends the saver and asks its question at once: the question
// must not sit behind the full-screen topmost window, so the end hides it before the scene has returned.
TEST_F(ScrSaverTest, AQuestionRaisedDuringTheSaverIsNotBehindIt) {
    class Host : public TSessionQueryHost {
      public:
        void EndScrSaver() override { tavorin::EndScrSaver(); }
        void PlanRemindersFromNow() override {}
        void ResetLastInputTime() override {}
        bool ShowWarning() override { return true; }
        bool RemindersPending() override { return true; }
        bool AskQuestion(TSessionQuery) override {
            TScrSaveForm* saver = ScrSaveForm();
            asked = true;
            saverShown = saver && ::IsWindowVisible(saver->Handle());
            viewerShown = saver && ::IsWindowVisible(saver->OpenGLViewer1.Handle());
            return true;
        }
        bool asked = false, saverShown = true, viewerShown = true;
    } host;
    bool shownBefore = false;
    RunSaver({{800, [&] {
                   shownBefore = ::IsWindowVisible(ScrSaveForm()->Handle());
                   AnswerQueryEndSession(host);
               }}});
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(shownBefore);
    ASSERT_TRUE(host.asked);
    EXPECT_FALSE(host.saverShown) << "the question opened behind the saver";
    EXPECT_FALSE(host.viewerShown);
    EXPECT_FALSE(ScrSaverRunning());
}

// A start that fails on its way up (here the clock cannot be locked) handles the messages its showing queued
// while input watching is still off, as a start that succeeds does, and then leaves nothing behind.
TEST_F(ScrSaverTest, AStartThatFailsHandlesWhatItQueuedBeforeWatchingIsBackOn) {
    SetScrSaverHost({[] { return false; }, nullptr, [this](bool locked) {
                         locks.push_back(locked);
                         if (locked)
                             throw EError("the clock cannot be locked");
                     }});
    const int cursor = CursorCount();
    bool watchingMeanwhile = true;
    {
        test::THostilePump queued([&] { watchingMeanwhile = GetInputWatching(); });
        EXPECT_THROW(StartScrSaver(), EError);
        EXPECT_TRUE(queued.Fired()) << "the failed start left its messages for later";
    }
    EXPECT_FALSE(watchingMeanwhile) << "handled after watching was back on";
    EXPECT_TRUE(GetInputWatching());
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_EQ(::FindWindowW(L"TScrSaveForm", nullptr), nullptr);
    EXPECT_EQ(CursorCount(), cursor);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST(ScrTexts, FileScriptsOrTheBuiltInOneForAMissingFile) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"scrtext test.txt";
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary);
        out << "\xEF\xBB\xBF"
               "ScrollText // effect\r\nArial\r\n;;\r\nRotateText\t \r\n// end\r\n\r\n";
    }
    LoadScrTextsFrom(path);
    EXPECT_EQ(ScrTexts(), (std::vector<std::u16string>{u"ScrollText\rArial\r", u"RotateText\r"}));
    ::DeleteFileW(path.c_str());
    LoadScrTextsFrom(path);
    EXPECT_EQ(ScrTexts(), (std::vector<std::u16string>{BuiltInScript()}));
    // A folder of that name cannot be read as a file: treated as missing.
    ::CreateDirectoryW(path.c_str(), nullptr);
    LoadScrTextsFrom(path);
    EXPECT_EQ(ScrTexts(), (std::vector<std::u16string>{BuiltInScript()}));
    ::RemoveDirectoryW(path.c_str());
}

}  // namespace
}  // namespace tavorin
