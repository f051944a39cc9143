// Start-up of the reminder tests and their helpers.
#include "reminders_env.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include "base/text.h"
#include "controls/fonts.h"
#include "reminders/rmdhost.h"

namespace tavorin::test {
namespace {

class RemindersEnvironment : public ::testing::Environment {
  public:
    // Runs once, before the first test of the program, so dialogs and windows find the fonts
    // ready.
    void SetUp() override { win::InitProgramFonts(); }
};

// Registered while globals are initialised, before the tests run. GoogleTest takes ownership of
// the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new RemindersEnvironment);

struct CountContext {
    std::wstring caption;
    int count = 0;
};

BOOL CALLBACK CountWindow(HWND w, LPARAM lp) {
    auto* c = reinterpret_cast<CountContext*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    // Holds 63 characters and the end mark; a longer title is cut and cannot match its full
    // caption.
    wchar_t text[64] = {};
    ::GetWindowTextW(w, text, 64);
    if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(w) && c->caption == text)
        ++c->count;
    // TRUE keeps the enumeration going, so all matches are counted.
    return TRUE;
}

}  // namespace

std::u16string IsoText(TDateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    // The milliseconds are decoded but not printed.
    DecodeTime(t, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return Utf8ToUtf16(buf);
}

TDateTime At(int year, int month, int day, int hour, int minute, int second) {
    // Whole days plus the time as a fraction of a day.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

RecordingHost::RecordingHost() {
    TReminderHost host;
    // The lambda keeps this, so the host must be removed before the object goes; the destructor
    // does that.
    host.SetRainbow = [this](bool on) {
        rainbow_ = on;
        switches_.push_back(on);
    };
    host.DateTimeText = IsoText;
    SetReminderHost(host);
}

RecordingHost::~RecordingHost() {
    SetReminderHost({});
}

int CountWindows(const std::wstring& caption) {
    CountContext c{caption};
    ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&c));
    return c.count;
}

}  // namespace tavorin::test
