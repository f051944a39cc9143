// Start-up order of the clock: program values, the request message, the single-instance check, the modules,
// the main window, and the end in reverse.
#include "app/startup.h"
#include <exception>
#include "app.h"
#include "app/mainform.h"
#include "app/oneinst.h"
#include "app/tavorinmessage.h"
#include "app/trayicons.h"
#include "clock/cursors.h"
#include "clock/localclock.h"
#include "controls/kitmodules.h"
#include "fileutils.h"
#include "hgeneral.h"
#include "gl/opengl.h"
#include "pictures/gdipictures.h"
#include "power/sharedat.h"
#include "power/shutdownroutines.h"
#include "reminders/clockjump.h"
#include "screensaver/garden.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsio.h"

namespace tavorin {

namespace {

void StartPicturesAndCursors() {
    win::InstallGdiPictureSupport();
    win::InstallCursors();
    win::InstallMoveCursor();
}

// Local time from Windows itself, so a new zone or daylight saving reaches the running clock.
void StartLocalClock() {
    win::InstallWindowsClock();
}

void StartClockJumpCheck() {
    SetTickSource([] { return static_cast<std::uint32_t>(::GetTickCount()); });
    ResetClockJumpReference();
}

// The modules in start order; they stop in the reverse order. Modules that arrive later take their place in
// this order:
//   local clock; fonts and message dialogs; Windows version and power capabilities;
//   pending deletions;
//   pictures, cursors and picture buttons; OpenGL binding (its failure ends the start); clock defaults;
//   menus, themes and hints; settings store with its defaults; flower scene;
//   input hooks and the shared block;
//   screen-saver texts; reminder window and options dialog references; clock-jump reference point; tray icons.
constexpr TModule kModules[] = {
    {"local clock", &StartLocalClock, &ResetClockSource},
    {"fonts and message dialogs", &win::StartKitFonts, nullptr},
    {"power capabilities", &DetectPowerCapabilities, &FreePowerLibrary},
    {"pending deletions", &win::InitDeleteLater, &win::FinishDeleteLater},
    {"pictures, cursors and picture buttons", &StartPicturesAndCursors, &win::FreeCursors},
    {"OpenGL binding", &win::StartOpenGL, &win::CloseOpenGL},
    {"menus, themes and hints", &win::StartMenusThemesHints, &win::StopMenusThemesHints},
    {"settings store", &win::ResetSettings, nullptr},
    {"flower scene", &InitFlowers, nullptr},
    {"input hooks and shared block", &StartShareDat, &StopShareDat},
    {"screen-saver texts", &LoadScrTexts, &FreeScrTexts},
    {"clock-jump reference point", &StartClockJumpCheck, nullptr},
    {"tray icons", &LoadTrayIcons, &FreeTrayIcons},
};

int RunMainProgram() {
    win::TApplication& app = win::Application();
    app.SetTitle(L"Tavorin");
    app.Initialize();
    // No task-bar button and no entry in the task switcher.
    ::SetWindowLongPtrW(app.Handle(), GWL_EXSTYLE, ::GetWindowLongPtrW(app.Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    TMainForm mainForm;
    app.SetMainWindow(&mainForm);
    mainForm.Show();
    int exitCode = app.Run();
    app.SetMainWindow(nullptr);
    return exitCode;
}

// A start that failed before the message loop: the reason, then the end.
void ShowStartError(std::exception_ptr error) {
    std::wstring text = win::TApplication::ExceptionText(error);
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | MB_ICONSTOP);
}

}  // namespace

std::span<const TModule> ClockModules() {
    return kModules;
}

size_t StartModules(std::span<const TModule> modules) {
    size_t started = 0;
    try {
        for (; started < modules.size(); ++started)
            modules[started].start();
    } catch (...) {
        StopModules(modules, started);
        throw;
    }
    return started;
}

void StopModules(std::span<const TModule> modules, size_t started) {
    while (started > 0) {
        const TModule& m = modules[--started];
        if (m.stop)
            m.stop();
    }
}

int RunTavorin() {
    win::InitProgramValues();
    RegisterTavorinMessage();
    CheckOtherInstance();
    OwnsInstance = DispatchCommandLine(win::CommandParams());
    if (!OwnsInstance)
        return OtherInstanceStayed ? 1 : 0;  // before any window, hook or settings file

    int exitCode = 1;
    size_t started = 0;
    try {
        started = StartModules(kModules);
        exitCode = RunMainProgram();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        StopModules(kModules, started);
        started = 0;
        ReleaseInstance();
        ShowStartError(error);
        return 1;
    }
    StopModules(kModules, started);
    ReleaseInstance();
    return exitCode;
}

}  // namespace tavorin
