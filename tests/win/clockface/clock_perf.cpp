// Timed run of the idle clock's frame under Wine: the default style in a shown window, one paint a second of
// clock time as the ticker asks for it (background, shadows, lit hands, the read-back and the copy to the
// window). Prints wall and process CPU time a frame; asserts nothing. Compare two builds side by side.
// With --steps it pauses after each step of the set-up instead ("STEP name" on standard output, then 4 s), so
// that bench/clock-heap.sh can read the process's heap at each. With --rainbow the rainbow shows and every paint is
// a step of it, with a new second every 64 steps, as while a reminder window is open.
// usage: clock_perf [frames] [--steps] [--rainbow]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "app/mainwindow.h"
#include "clock/clock.h"
#include "gl/opengl.h"
#include "win/pump.h"

using namespace tavorin;
using namespace tavorin::win;

namespace {

double CpuSeconds() {
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / 1e7;
}

double WallSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool gSteps = false;

void Step(const char* name) {
    if (!gSteps)
        return;
    std::printf("STEP %s\n", name);
    std::fflush(stdout);
    ::Sleep(4000);
}

// Handles what is queued (bounded), then goes on.
void Pump() {
    test::PumpMessagesUntil([] { return true; }, 1000);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int frames = 300;
    bool rainbow = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rainbow") == 0)
            rainbow = true;
        else if (std::wcscmp(argv[i], L"--steps") == 0)
            gSteps = true;
        else
            frames = std::max(1, _wtoi(argv[i]));
    }
    Step("start");
    if (!InitOpenGL()) {
        std::fprintf(stderr, "no OpenGL\n");
        return 1;
    }
    // A child of a plain top-level window, as in the program: Wine needs the frame read back and copied.
    HWND parent = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                    301, 301, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    Pump();
    Step("top-level window");
    TClock clock;
    Step("clock made");
    clock.CreateWnd(parent, 0, 0);
    Step("context made");
    ::ShowWindow(clock.Handle(), SW_SHOWNOACTIVATE);
    Pump();
    // 10:08:00 and on, a second a frame, as the idle clock shows it.
    const TDateTime start = 45000 + (10 * 3600 + 8 * 60) / 86400.0;
    for (int i = 0; i < 20; ++i) {
        clock.SetDateTime(start + i / 86400.0);
        ::UpdateWindow(clock.Handle());
        if (i == 0)
            Step("first frame");
    }
    Pump();
    Step("20 frames");
    const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
    int phase = 0, level = 0;
    clock.SetShowRainBow(rainbow);
    for (int i = 0; i < frames; ++i) {
        if (rainbow) {
            clock.SetDateTime(start + (20 + i / kRainbowStepsPerSecond) / 86400.0);
            StepRainbow(phase, level);
            clock.SetRainbowState(phase, level);
        } else {
            clock.SetDateTime(start + (20 + i) / 86400.0);
        }
        ::UpdateWindow(clock.Handle());
        Pump();
    }
    const double wall = WallSeconds() - wall0, cpu = CpuSeconds() - cpu0;
    std::printf("clock %s: %d paints, %.3f ms wall, %.3f ms CPU a paint\n", rainbow ? "rainbow step" : "frame", frames,
                1000 * wall / frames, 1000 * cpu / frames);
    return 0;
}
