// The browser host: the page written from the template, its events, the message filter and the system control.
#include <gtest/gtest.h>
#include "controls_like_form.h"
#include "hgeneral.h"
#include "win/kit_env.h"
#include "web/webbrowser.h"

namespace tavorin::win {
namespace {

using test::ReadFileBytes;

// Checks the browser host inside a bare form: its starting values, the page file it writes, the
// messages its filter drops and the child window of the system control. Template and text are set
// before Render, and the file is then read back byte by byte. The last test skips itself where the
// system control is absent; the others do not ask for it.
TEST(WebBrowserTemplate, StartsWithThePlaceholderAndTheTemporaryPage) {
    test::HostForm form;
    TWebBrowserTemplate browser(form);
    EXPECT_EQ(browser.Template(), std::vector<std::wstring>{L"<!--Place your text here-->"});
    EXPECT_TRUE(browser.Text().empty());
    EXPECT_EQ(browser.DocumentPath(), TempDirSlash() + L"temp.html");
    EXPECT_TRUE(browser.AllowRightClick());
    EXPECT_TRUE(browser.AllowF5());
    EXPECT_EQ(browser.NavigatedUrl(), L"about:blank");
    EXPECT_EQ(TWebBrowserTemplate::kNavigationFlags, 0x2 | 0x4 | 0x8);
}

TEST(WebBrowserTemplate, RenderWritesUtf8WithoutMarkReplacingTheFirstPlaceholder) {
    test::HostForm form;
    TWebBrowserTemplate browser(form);
    int templateEvents = 0, textEvents = 0;
    browser.OnTemplateChanged = [&](TControl&) { ++templateEvents; };
    browser.OnTextChanged = [&](TControl&) { ++textEvents; };
    browser.SetDocumentPath(test::FreshFolder(L"wbt") + L"\\page.html");
    // Two placeholders in different case: the first matches although it is in capitals, and the
    // second must stay in the page as plain text.
    browser.SetTemplate({L"<b>", L"<!--PLACE YOUR TEXT HERE-->", L"<!--Place your text here-->"});
    browser.SetText({L"\u00e9t\u00e9"});
    browser.AddText(L"\U0001F600");
    EXPECT_EQ(templateEvents, 1);
    // SetText and AddText raise one event each.
    EXPECT_EQ(textEvents, 2);
    browser.Render();
    // Each text line brings its own CRLF and the placeholder's line end stays, hence the empty
    // line after the emoji. The accented letter takes two bytes and U+1F600 takes four.
    EXPECT_EQ(ReadFileBytes(browser.DocumentPath()),
              "<b>\r\n\xC3\xA9t\xC3\xA9\r\n\xF0\x9F\x98\x80\r\n\r\n<!--Place your text here-->\r\n");

    // A second render truncates the file.
    browser.SetText({});
    browser.SetTemplate({L"x"});
    browser.Render();
    EXPECT_EQ(ReadFileBytes(browser.DocumentPath()), "x\r\n");
}

TEST(WebBrowserTemplate, RenderIntoAMissingFolderRaises) {
    test::HostForm form;
    TWebBrowserTemplate browser(form);
    browser.SetDocumentPath(TempDirSlash() + L"no such folder\\page.html");
    // Setting the path stands outside the check, so the exception has to come from Render.
    EXPECT_ANY_THROW(browser.Render());
}

TEST(WebBrowserTemplate, DropsRightClicksAndF5InsideOnlyWhenNotAllowed) {
    test::HostForm form;
    TWebBrowserTemplate browser(form);
    MSG right{browser.Handle(), WM_RBUTTONDOWN, 0, 0};
    MSG f5{browser.Handle(), WM_KEYDOWN, VK_F5, 0};
    MSG f4{browser.Handle(), WM_KEYDOWN, VK_F4, 0};
    // Addressed to the form that holds the browser, so it tests that the filter goes by the target
    // window and not just by the message.
    MSG outside{form.Handle(), WM_RBUTTONDOWN, 0, 0};
    EXPECT_FALSE(browser.FilterMessage(right));
    EXPECT_FALSE(browser.FilterMessage(f5));
    browser.SetAllowRightClick(false);
    browser.SetAllowF5(false);
    // True means the message is swallowed. F4 still passes, so the F5 switch does not block other
    // keys.
    EXPECT_TRUE(browser.FilterMessage(right));
    EXPECT_TRUE(browser.FilterMessage(f5));
    EXPECT_FALSE(browser.FilterMessage(f4));
    EXPECT_FALSE(browser.FilterMessage(outside));
}

TEST(WebBrowserTemplate, HostsTheSystemControlWhenPresent) {
    test::HostForm form;
    TWebBrowserTemplate browser(form);
    if (!browser.HasBrowser())
        GTEST_SKIP() << "this system has no web-browser control";
    // The control lives in a child window of the host, sized to it.
    browser.SetBounds(0, 0, 300, 200);
    HWND inner = ::GetWindow(browser.Handle(), GW_CHILD);
    ASSERT_NE(inner, nullptr);
    RECT r{};
    ::GetWindowRect(inner, &r);
    // Differences of screen coordinates, so the form's position on the screen does not matter.
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    browser.Navigate(L"about:blank#x");
    EXPECT_EQ(browser.NavigatedUrl(), L"about:blank#x");
}

}  // namespace
}  // namespace tavorin::win
