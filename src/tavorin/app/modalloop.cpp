// The modal loop: a nested message loop that unwinds when the program ends.
#include "app/modalloop.h"
#include "app.h"

namespace tavorin {

void RunModalLoop(HWND modalWindow, const std::function<bool()>& done) {
    win::TApplication& app = win::Application();
    HWND owner = nullptr;
    if (win::TWindow* main = app.MainWindow();
        main && main->HandleAllocated() && main->Handle() != modalWindow && ::IsWindowEnabled(main->Handle())) {
        owner = main->Handle();
        ::EnableWindow(owner, FALSE);
    }
    while (!done() && !app.Terminated()) {
        if (!app.HandleOneMessage() && !done() && !app.Terminated())
            ::WaitMessage();
    }
    if (owner && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
}

}  // namespace tavorin
