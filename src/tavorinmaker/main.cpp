// Entry point of the clock-style editor.
#include <windows.h>
#include "app.h"
#include "clock/localclock.h"
#include "controls/kitmodules.h"
#include "gl/opengl.h"
#include "hgeneral.h"
#include "mainofeditor.h"
#include "pictures/gdipictures.h"
#include "shell.h"

using namespace tavorin::win;

namespace {

// Stops the editor's theme however the program leaves its main block.
struct TEditorTheme {
    TEditorTheme() { StartEditorTheme(); }
    ~TEditorTheme() { StopEditorTheme(); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LimitLibrarySearchToSystemFolder();
    InitProgramValues();
    InstallWindowsClock();  // a new zone reaches the face without a restart
    TApplication& app = Application();
    app.SetTitle(L"Tavorin Maker");
    // A failure outside the message loop (a window the system refuses to create, among others) is shown by
    // the application's error handler and ends the editor; an exception leaving wWinMain would terminate it.
    try {
        app.Initialize();
    } catch (...) {
        app.HandleException(std::current_exception());
        return 1;
    }
    InstallGdiPictureSupport();
    TEditorTheme theme;
    if (!InitOpenGL()) {
        ::MessageBoxW(nullptr, kOpenGLLoadFailed, app.Title().c_str(), MB_OK | MB_ICONSTOP);
        return 1;
    }

    TSystemDialogs dialogs;
    int exitCode = 0;
    try {
        TClockStyleForm editor(dialogs);
        app.SetMainWindow(&editor);
        editor.Show();
        exitCode = app.Run();
        app.SetMainWindow(nullptr);
    } catch (...) {
        app.SetMainWindow(nullptr);
        app.HandleException(std::current_exception());
        exitCode = 1;
    }
    CloseOpenGL();
    return exitCode;
}
