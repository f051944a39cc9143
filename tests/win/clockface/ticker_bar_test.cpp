// The ticker on real timers (with the clock source held still or moved by the test) and the date/time bar on a
// real form with real date-time pickers; the locale texts against the system's own formatting.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "clock/adjustdt.h"
#include "clock/tickingclock.h"
#include "form.h"
#include "gl/opengl.h"
#include "win/pickerinput.h"
#include "win/pump.h"

namespace tavorin::win {
namespace {

// A clock source the test moves by hand.
class TickerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        // The lambda reads the fixture's field at each call, so a test moves time by changing it.
        // It holds a pointer to the fixture, which is why TearDown must reset the source before
        // the fixture is gone.
        SetClockSource([this] { return now; });
    }
    void TearDown() override {
        ResetClockSource();
        wglMakeCurrent(nullptr, nullptr);
    }
    // Days with the time as a fraction: noon of day 45000. Adding 1.0 / 86400 moves it by one
    // second.
    TDateTime now = 45000.5;
};

TEST_F(TickerTest, ATickFiresOnlyWhenTheShownTimeChanged) {
    TTickingClock clock;
    clock.SetInterval(100000);  // ticks by hand only
    int updates = 0;
    clock.OnUpdate = [&](TTickingClock&) { ++updates; };
    // The clock already holds the source's time after construction, which is why the first Tick
    // below finds nothing new.
    EXPECT_EQ(clock.DateTime(), now);
    clock.Tick();
    EXPECT_EQ(updates, 0) << "the same time again";
    now += 1.0 / 86400;
    clock.Tick();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(clock.DateTime(), now);
    clock.Tick();
    EXPECT_EQ(updates, 1);
}

TEST_F(TickerTest, ATickInsideOnUpdateIsSkipped) {
    TTickingClock clock;
    clock.SetInterval(100000);
    int updates = 0;
    // The handler moves the time before it ticks again, so the inner Tick would find a change and
    // call the handler without end if it were not skipped.
    clock.OnUpdate = [&](TTickingClock& sender) {
        ++updates;
        now += 1.0 / 86400;
        sender.Tick();  // as a modal loop inside the handler would let the timer do
    };
    now += 1.0 / 86400;
    clock.Tick();
    EXPECT_EQ(updates, 1);
    // The second added inside the handler is still unshown, because the inner Tick was dropped.
    // This one picks it up and the count goes from 1 to 2.
    clock.Tick();
    EXPECT_EQ(updates, 2) << "the guard is released after the handler";
}

TEST_F(TickerTest, RunsExactlyWhileEnabledAndVisible) {
    TTickingClock clock;
    EXPECT_EQ(clock.Interval(), 1000u);
    clock.SetInterval(20);
    clock.CreateWnd(nullptr, 10, 10);
    int updates = 0;
    // Each update moves the source on by a second, so the next timer tick finds a changed time
    // again and the updates keep coming.
    clock.OnUpdate = [&](TTickingClock&) {
        ++updates;
        now += 1.0 / 86400;
    };
    // Ticks are waited for, not counted in a fixed time: a frame may take longer than the period.
    const auto ticks = [&] { return test::PumpMessagesUntil([&] { return updates > 2; }, 30000); };
    // The handler moves the time only after an update, so the first step has to come from here;
    // without it no tick would ever fire.
    now += 1.0 / 86400;
    EXPECT_TRUE(ticks());

    clock.SetEnabled(false);
    EXPECT_FALSE(clock.Ticking());
    // The last handler call left the source one second ahead, so a single stray tick would count.
    // At a 20 ms interval, 300 ms leaves room for about 15 of them.
    updates = 0;
    test::PumpMessagesFor(300);
    EXPECT_EQ(updates, 0) << "disabled";
    clock.SetEnabled(true);
    EXPECT_TRUE(clock.Ticking());
    EXPECT_TRUE(ticks()) << "enabled again";

    clock.SetVisible(false);
    updates = 0;
    test::PumpMessagesFor(300);
    EXPECT_EQ(updates, 0) << "hidden";
    clock.SetVisible(true);
    EXPECT_TRUE(ticks()) << "shown again";

    // The host may also use the system calls directly.
    ::EnableWindow(clock.Handle(), FALSE);
    // EnableWindow sends its message to the window before it returns, so the state can be read at
    // once without pumping. The same goes for ShowWindow below.
    EXPECT_FALSE(clock.Ticking());
    ::EnableWindow(clock.Handle(), TRUE);
    EXPECT_TRUE(clock.Ticking());
    ::ShowWindow(clock.Handle(), SW_HIDE);
    EXPECT_FALSE(clock.Ticking());
}

// A shown host form: IsWindowVisible is true for a child only when its parents are visible too, so
// the picker checks depend on it. In the tests the bar is declared after the form and is therefore
// destroyed first.
class BarForm : public TForm {
  public:
    BarForm() {
        TForm::Options o;
        o.left = 100;
        o.top = 100;
        o.clientWidth = 300;
        o.clientHeight = 100;
        Create(o);
        ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    }
    ~BarForm() override { DestroyHandle(); }
};

TDateTime DateAt(int year, int month, int day, int hour, int minute, int second) {
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, 0));
}

using test::UserSets;

RECT BoundsOf(TControl& c) {
    return c.BoundsRect();
}

TEST(AdjustDateTime, LaysOutPickersAndButtonAndShowsThePickersOnlyWhileAdjusting) {
    BarForm form;
    TAdjustDateTime bar(form);
    EXPECT_EQ(bar.Width(), 240);
    EXPECT_EQ(bar.Height(), 56);
    EXPECT_EQ(bar.AdjustButton().Name(), L"SubAdjustBtn");
    EXPECT_EQ(bar.AdjustButton().Hint(), L"Adjust Date/Time");
    // Right and bottom are exclusive. In the 240 x 56 bar the button is 26 pixels square, two
    // pixels from the top and right edges; the time picker ends where the button begins, and the
    // date picker spans the width below.
    const RECT time = BoundsOf(bar.TimePicker()), date = BoundsOf(bar.DatePicker()),
               button = BoundsOf(bar.AdjustButton());
    EXPECT_EQ(time.left, 28);
    EXPECT_EQ(time.top, 2);
    EXPECT_EQ(time.right, 212);
    EXPECT_EQ(time.bottom, 28);
    EXPECT_EQ(date.left, 2);
    EXPECT_EQ(date.top, 29);
    EXPECT_EQ(date.right, 238);
    EXPECT_EQ(date.bottom, 54);
    EXPECT_EQ(button.left, 212);
    EXPECT_EQ(button.top, 2);
    EXPECT_EQ(button.right, 238);
    EXPECT_EQ(button.bottom, 28);
    EXPECT_FALSE(::IsWindowVisible(bar.TimePicker().Handle()));
    EXPECT_FALSE(::IsWindowVisible(bar.DatePicker().Handle()));

    // The bar grows by 61 x 5 pixels and the edges follow: the button's right goes from 238 to
    // 299, the date picker's bottom from 54 to 59.
    bar.SetBounds(0, 0, 301, 61);
    EXPECT_EQ(BoundsOf(bar.AdjustButton()).right, 299);
    EXPECT_EQ(BoundsOf(bar.DatePicker()).bottom, 59);
    bar.SetBounds(0, 0, 240, 56);

    int toggles = 0;
    bar.OnAdjustBtnChange = [&](TAdjustDateTime&) { ++toggles; };
    bar.SetDateTime(DateAt(2024, 3, 5, 13, 45, 7));
    // A real click on the button.
    const LPARAM middle = MAKELPARAM(13, 13);
    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONUP, 0, middle);
    // Both mouse messages are sent, not posted, so the toggle has been handled by now. The point
    // (13, 13) is the middle of the 26-pixel button, in its own client coordinates.
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(bar.Adjusting());
    EXPECT_TRUE(::IsWindowVisible(bar.TimePicker().Handle()));
    EXPECT_TRUE(::IsWindowVisible(bar.DatePicker().Handle()));
    EXPECT_DOUBLE_EQ(bar.DatePicker().DateTime(), DateAt(2024, 3, 5, 13, 45, 7)) << "pickers start at DateTime";

    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONUP, 0, middle);
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(bar.Adjusting()) << "all up is allowed";
    EXPECT_FALSE(::IsWindowVisible(bar.TimePicker().Handle()));
}

// The enumeration passes the counter's address through as the LPARAM. Returning TRUE keeps it
// going, so one match does not end the count.
BOOL CALLBACK CountPicker(HWND child, LPARAM counter) {
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (std::wstring(name) == L"SysDateTimePick32")
        ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Counts real child windows by class name, without asking the bar for its pickers, so the count
// itself cannot bring one into being.
int PickerWindows(HWND bar) {
    int count = 0;
    ::EnumChildWindows(bar, &CountPicker, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The idle bar holds no pickers (they bring the common controls' library into the clock); the first press makes
// them, laid out, at the bar's time, with their change events connected.
TEST(AdjustDateTime, MakesItsPickersAtTheFirstPress) {
    BarForm form;
    TAdjustDateTime bar(form);
    // Size and time are both set while no picker exists, so the checks after the press show that
    // new pickers take up the bar's current state: 61 - 2 gives the bottom edge of 59.
    bar.SetBounds(0, 0, 301, 61);
    bar.SetDateTime(DateAt(2024, 3, 5, 13, 45, 7));
    EXPECT_EQ(PickerWindows(bar.Handle()), 0);
    int changes = 0;
    bar.OnUserChange = [&](TAdjustDateTime&) { ++changes; };
    const LPARAM middle = MAKELPARAM(13, 13);
    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(bar.AdjustButton().Handle(), WM_LBUTTONUP, 0, middle);
    ASSERT_TRUE(bar.Adjusting());
    EXPECT_EQ(PickerWindows(bar.Handle()), 2);
    EXPECT_TRUE(::IsWindowVisible(bar.TimePicker().Handle()));
    EXPECT_EQ(BoundsOf(bar.DatePicker()).bottom, 59) << "laid out for the bar's size when made";
    EXPECT_DOUBLE_EQ(bar.TimePicker().DateTime(), DateAt(2024, 3, 5, 13, 45, 7));
    UserSets(bar.DatePicker(), DateAt(2025, 12, 24, 6, 0, 0));
    EXPECT_EQ(changes, 1);
}

TEST(AdjustDateTime, APickerChangeKeepsThePartOfTheOtherPicker) {
    BarForm form;
    TAdjustDateTime bar(form);
    int changes = 0;
    bar.OnUserChange = [&](TAdjustDateTime&) { ++changes; };
    bar.SetDateTime(DateAt(2024, 3, 5, 13, 45, 7));
    // A press made in code takes two steps: the button is put down first, then Click reports it,
    // so that the bar finds the button down. The assertion below makes sure the bar is adjusting
    // before a picker is used.
    bar.AdjustButton().SetDown(true);
    bar.AdjustButton().Click();
    ASSERT_TRUE(bar.Adjusting());

    // The picker reports 06:00 along with its new date, but the bar takes only the date and stays
    // at 13:45:07.
    UserSets(bar.DatePicker(), DateAt(2025, 12, 24, 6, 0, 0));
    EXPECT_EQ(changes, 1);
    // A tolerance of 1e-8 day is a little under a millisecond: enough for rounding when date and
    // time are recombined, far too small to hide a wrong second.
    EXPECT_NEAR(bar.DateTime(), DateAt(2025, 12, 24, 13, 45, 7), 1e-8) << "a date change keeps the time";

    // The reverse case: 1 January 2001 comes along with 08:30:15 and must be dropped in favour of
    // the date set above.
    UserSets(bar.TimePicker(), DateAt(2001, 1, 1, 8, 30, 15));
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(bar.DateTime(), DateAt(2025, 12, 24, 8, 30, 15), 1e-8) << "a time change keeps the date";
}

TEST(AdjustDateTime, SetDateTimeAllSetsBothPickers) {
    BarForm form;
    TAdjustDateTime bar(form);
    // The button is never pressed here: the pickers must take the value even while the bar is not
    // adjusting.
    bar.SetDateTimeAll(DateAt(2030, 7, 1, 23, 59, 58));
    EXPECT_NEAR(bar.TimePicker().DateTime(), DateAt(2030, 7, 1, 23, 59, 58), 1e-8);
    EXPECT_NEAR(bar.DatePicker().DateTime(), DateAt(2030, 7, 1, 23, 59, 58), 1e-8);
    EXPECT_EQ(bar.DateTime(), DateAt(2030, 7, 1, 23, 59, 58));
}

// Repaints the bar and its children at once, then reads the pixel back from the window's DC. The
// point must be visible on the display, which is why the calling test makes its form topmost.
COLORREF BarPixel(TAdjustDateTime& bar, int x, int y) {
    ::RedrawWindow(bar.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = ::GetDC(bar.Handle());
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(bar.Handle(), dc);
    return c;
}

TEST(AdjustDateTime, PaintsTheEtchedLineAndTheTextsOnlyWhileShowingText) {
    BarForm form;
    ::SetWindowPos(form.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TAdjustDateTime bar(form);
    test::PumpMessagesFor(100);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The etched line is two rows at half the bar's height of 56: shadow on row 28, highlight
    // right below it.
    EXPECT_EQ(BarPixel(bar, 120, 28), shadow);
    EXPECT_EQ(BarPixel(bar, 120, 29), highlight);
    // The time text sits around (120, 14): some pixel there is not the face colour.
    const auto hasInk = [&](int top, int bottom) {
        // BarPixel also repaints the bar, so the scan below reads a fresh frame without redrawing
        // for each pixel. The scan stops at the first pixel that differs.
        const COLORREF face = BarPixel(bar, 5, 28);
        HDC dc = ::GetDC(bar.Handle());
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            for (int x = 60; x < 180 && !ink; ++x)
                ink = ::GetPixel(dc, x, y) != face;
        ::ReleaseDC(bar.Handle(), dc);
        return ink;
    };
    EXPECT_TRUE(hasInk(6, 22));
    // The same band 28 rows further down, in the lower half of the bar, where the second text is
    // drawn.
    EXPECT_TRUE(hasInk(34, 50));

    bar.AdjustButton().SetDown(true);
    bar.AdjustButton().Click();
    ::ShowWindow(bar.TimePicker().Handle(), SW_HIDE);  // to see what the bar itself paints beneath
    ::ShowWindow(bar.DatePicker().Handle(), SW_HIDE);
    EXPECT_NE(BarPixel(bar, 120, 28), shadow) << "no line while adjusting";
    EXPECT_FALSE(hasInk(6, 22));
}

TEST(DateTexts, UseTheUsersLocaleAndJoinWithTheDiamond) {
    const TDateTime value = DateAt(2024, 3, 5, 13, 45, 7);
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    // Days count from Sunday as 0, so 2 is Tuesday, the weekday of 5 March 2024.
    st.wDayOfWeek = 2;
    st.wHour = 13;
    st.wMinute = 45;
    st.wSecond = 7;
    wchar_t date[200], time[200];
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, date, 200);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, 200);
    // The expected texts come from the system at run time, so the comparison holds under whatever
    // locale the user has set.
    EXPECT_EQ(LongDateText(value), date);
    EXPECT_EQ(TimeText(value), time);
    EXPECT_NE(LongDateText(value).find(L"2024"), std::wstring::npos);
    EXPECT_EQ(DateTimeText(value), std::wstring(date) + L" \u25C8 " + time);
    EXPECT_EQ(FromSystemTime(ToSystemTime(value)), value);
}

}  // namespace
}  // namespace tavorin::win

namespace tavorin::win {
namespace {

// Kernel and user time summed over all threads of the process, so the difference of two readings
// can exceed the wall time between them.
double ProcessCpuSeconds() {
    FILETIME creation, exit, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto value = [](const FILETIME& t) {
        // FILETIME counts units of 100 ns in two 32-bit halves. The high half is widened before
        // the shift, as a 32-bit value cannot be shifted by 32; 15,000,000 units then give 1.5
        // seconds.
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return value(kernel) + value(user);
}

// A measurement, not a check: run with --gtest_also_run_disabled_tests to see the CPU share of a shown clock that
// ticks once a second (TAVORIN_TICK_SECONDS overrides the 60 seconds).
TEST(TickerCost, DISABLED_ReportsTheCpuTimeOfAClockTickingForAMinute) {
    ASSERT_TRUE(InitOpenGL());
    TTickingClock clock;
    clock.CreateWnd(nullptr, 30, 30);
    int updates = 0;
    clock.OnUpdate = [&](TTickingClock&) { ++updates; };
    test::PumpMessagesFor(1500);  // the first frames and the context are not the ticking's cost
    // TAVORIN_TICK_NO_FRAMES set: ticks without frames, to tell the ticker's share from the rendering's.
    clock.SetLockWndUpdate(std::getenv("TAVORIN_TICK_NO_FRAMES") != nullptr);
    const char* env = std::getenv("TAVORIN_TICK_SECONDS");
    const DWORD seconds = env ? static_cast<DWORD>(std::atoi(env)) : 60;
    // Read after the warm-up, so only the difference up to the end of the loop is reported.
    const double before = ProcessCpuSeconds();
    const DWORD start = ::GetTickCount();
    MSG msg;
    // The unsigned subtraction stays right even when the tick count wraps to zero. The loop
    // condition keeps elapsed below the total, so the remaining wait never goes negative.
    for (DWORD elapsed = 0; elapsed < seconds * 1000; elapsed = ::GetTickCount() - start) {
        // Asleep until a message or the end: the loop itself must not cost what it measures.
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, seconds * 1000 - elapsed, QS_ALLINPUT) == WAIT_OBJECT_0)
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
    }
    // Divided by the seconds, this gives the share of one core: 0.6 s of CPU over 60 s prints as 1
    // %.
    const double cpu = ProcessCpuSeconds() - before;
    std::printf("ticking %lu s: %d updates, %.3f s CPU, %.4f %% of a core\n", static_cast<unsigned long>(seconds), updates,
                cpu, cpu / seconds * 100);
}

}  // namespace
}  // namespace tavorin::win
