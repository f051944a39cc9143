// Entry point of the clock-style editor.
#include <windows.h>
#include "app.h"
#include "clock/localclock.h"
#include "controls/kitmodules.h"
#include "gl/opengl.h"
#include "hgeneral.h"
#include "mainofeditor.h"
#include "pictures/gdipictures.h"

using namespace tavorin::win;

namespace {

// Stops the editor's theme however the program leaves its main block.
struct TEditorTheme {
    TEditorTheme() { StartEditorTheme(); }
    ~TEditorTheme() { StopEditorTheme(); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    InitProgramValues();
    InstallWindowsClock();  // a new zone reaches the face without a restart
    TApplication& app = Application();
    app.Initialize();
    app.SetTitle(L"Tavorin Maker");
    InstallGdiPictureSupport();
    TEditorTheme theme;
    if (!InitOpenGL()) {
        ::MessageBoxW(nullptr, kOpenGLLoadFailed, app.Title().c_str(), MB_OK | MB_ICONSTOP);
        return 1;
    }

    TSystemDialogs dialogs;
    int exitCode = 0;
    {
        TClockStyleForm editor(dialogs);
        app.SetMainWindow(&editor);
        editor.Show();
        exitCode = app.Run();
        app.SetMainWindow(nullptr);
    }
    CloseOpenGL();
    return exitCode;
}
