// The message form answerer of the main window's tests.
#include "dialoganswer.h"
#include <algorithm>
#include "controls/messageform.h"

namespace tavorin::test {

namespace {

// Stops at the first shown message form of the thread and keeps it.
BOOL CALLBACK FindMessageForm(HWND wnd, LPARAM lp) {
    wchar_t cls[64] = {};
    ::GetClassNameW(wnd, cls, 64);
    // The class name is matched as a prefix, since rfind from position 0 can only match at the
    // start. A hidden form is passed over and the enumeration goes on.
    if (::IsWindowVisible(wnd) && std::wstring(cls).rfind(L"TMessageForm", 0) == 0) {
        *reinterpret_cast<HWND*>(lp) = wnd;
        return FALSE;
    }
    return TRUE;
}

// A shown message form of this thread, or null.
HWND ShownMessageForm() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageForm, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring WindowText(HWND wnd) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(wnd, text, 1024);
    return text;
}

}  // namespace

// Looks every 50 ms, so a form is found even while the code under test waits inside it.
TDialogAnswer::TDialogAnswer(std::wstring button) : button_(std::move(button)) {
    timer_.SetInterval(50);
    timer_.OnTimer = [this](win::TTimer&) { Look(); };
    timer_.SetEnabled(true);
}

void TDialogAnswer::Look() {
    HWND form = ShownMessageForm();
    // An answered form can stay visible for further ticks; its kept handle stops its texts and
    // click from being repeated.
    if (!form || std::find(seen_.begin(), seen_.end(), form) != seen_.end())
        return;
    seen_.push_back(form);
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        texts.push_back(WindowText(child));
    // Read from the control as well, because WindowText cuts a text at 1023 characters.
    if (auto* message = dynamic_cast<win::TMessageForm*>(win::TWindow::FromHandle(form)))
        texts.push_back(message->Message().Caption());
    if (button_.empty())
        return;
    // The caption must match exactly, ampersand included, as in "&No". The click is posted, so
    // this timer handler returns before the form handles it.
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (WindowText(child) == button_)
            ::PostMessageW(child, BM_CLICK, 0, 0);
}

bool AnyTextContains(const std::vector<std::wstring>& texts, const std::wstring& part) {
    for (const auto& t : texts)
        if (t.find(part) != std::wstring::npos)
            return true;
    return false;
}

}  // namespace tavorin::test
