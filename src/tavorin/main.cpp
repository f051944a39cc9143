// Entry point of the clock: program values, the application window and the main window's loop.
#include <windows.h>
#include "app.h"
#include "fileutils.h"
#include "hgeneral.h"
#include "mainform.h"

using namespace tavorin::win;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    InitProgramValues();
    InitDeleteLater();

    TApplication& app = Application();
    app.SetTitle(L"Tavorin");
    app.Initialize();
    // No task-bar button and no entry in the task switcher.
    ::SetWindowLongPtrW(app.Handle(), GWL_EXSTYLE,
                        ::GetWindowLongPtrW(app.Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);

    int exitCode = 0;
    {
        tavorin::TMainForm mainForm;
        app.SetMainWindow(&mainForm);
        mainForm.Show();
        exitCode = app.Run();
        app.SetMainWindow(nullptr);
    }
    FinishDeleteLater();
    return exitCode;
}
