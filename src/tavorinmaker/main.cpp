// Entry point of the clock-style editor.
#include <windows.h>
#include "app.h"
#include "form.h"
#include "hgeneral.h"

using namespace tavorin::win;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    InitProgramValues();
    TApplication& app = Application();
    app.SetTitle(L"Tavorin Maker");
    app.Initialize();

    TForm editor;
    TForm::Options o;
    o.caption = L"Radid Azare";
    o.border = TBorderStyle::bsSingle;
    o.maximizeBox = false;
    o.clientWidth = 301;
    o.clientHeight = 301;
    o.className = L"TClockStyleForm";
    editor.Create(o);
    app.SetMainWindow(&editor);
    editor.Show();
    int exitCode = app.Run();
    app.SetMainWindow(nullptr);
    return exitCode;
}
