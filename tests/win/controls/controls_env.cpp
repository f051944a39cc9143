// Start-up of the kit's shared fonts for the control tests, and their helpers.
#include "controls_env.h"
#include <gtest/gtest.h>
#include "controls/fonts.h"
#include "controls/menuitem.h"

namespace tavorin::win::test {
namespace {

// Static initialisation registers an environment with GoogleTest, which sets up the shared fonts
// and the menu check mark before the first test runs. The helpers then work on real windows: a
// pixel is read only after a forced, immediate repaint, and a form is looked up by walking the
// top-level windows of the calling thread.
class ControlsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        InitProgramFonts();
        LoadMenuCheckMark();
    }
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);

}  // namespace

TestForm::TestForm(int clientWidth, int clientHeight, bool dialogKeys) {
    Options o;
    o.caption = L"kit test";
    o.border = TBorderStyle::bsDialog;
    o.clientWidth = clientWidth;
    o.clientHeight = clientHeight;
    o.left = 100;
    o.top = 100;
    o.className = L"TavorinKitTestForm";
    o.dialogKeys = dialogKeys;
    Create(o);
}

COLORREF ClientPixel(HWND wnd, int x, int y) {
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = ::GetDC(wnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(wnd, dc);
    return c;
}

namespace {

struct FindContext {
    std::wstring prefix;
    TForm* found = nullptr;
};

BOOL CALLBACK MatchShownForm(HWND w, LPARAM lp) {
    auto* c = reinterpret_cast<FindContext*>(lp);
    wchar_t cls[128] = {};
    ::GetClassNameW(w, cls, 128);
    // The match is anchored at position 0, so a class name may carry a suffix. A visible match
    // that is no TForm leaves found null and the enumeration goes on.
    if (::IsWindowVisible(w) && std::wstring(cls).rfind(c->prefix, 0) == 0)
        c->found = dynamic_cast<TForm*>(TWindow::FromHandle(w));
    return c->found ? FALSE : TRUE;
}

}  // namespace

TForm* FindShownForm(const std::wstring& classPrefix) {
    FindContext ctx{classPrefix};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchShownForm, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

}  // namespace tavorin::win::test
