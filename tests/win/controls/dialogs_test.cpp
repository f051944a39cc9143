// Message dialogs under a real modal loop: count-down answers, user answers, dialog keys, layout, placement.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "controls/formplacement.h"
#include "controls/fonts.h"
#include "controls/messageform.h"
#include "controls/msgdialogs.h"
#include "controls/screen.h"
#include "controls_env.h"
#include "win/kit_env.h"
#include "timer.h"

namespace tavorin::win::test {
namespace {

// Watches the message form while a dialog runs its loop: records every caption it is given (through a hook on
// the thread's sent messages, so the caption set just before closing is seen too) and may act on the form once.
class DialogWatch {
  public:
    // Build the watch before opening the dialog: the modal call blocks the test, so only the hook
    // and this timer, served by the dialog's own loop, can reach the form. The hook callback gets
    // no user pointer, hence current_ is set before the hook goes in, and only one watch may live
    // at a time.
    explicit DialogWatch(std::function<void(TMessageForm&)> act = nullptr) : act_(std::move(act)) {
        current_ = this;
        hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &DialogWatch::SentMessage, nullptr, ::GetCurrentThreadId());
        timer_.SetInterval(30);
        timer_.OnTimer = [this](TTimer&) { Act(); };
        timer_.SetEnabled(true);
    }
    ~DialogWatch() {
        ::UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    std::vector<std::wstring> captions;

  private:
    static LRESULT CALLBACK SentMessage(int code, WPARAM wp, LPARAM lp) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
        // The hook sees WM_SETTEXT before the window procedure does, and its lParam points at the
        // new text only during the call, so the text is copied into a string here.
        if (code == HC_ACTION && m->message == WM_SETTEXT && current_) {
            wchar_t cls[64] = {};
            ::GetClassNameW(m->hwnd, cls, 64);
            if (std::wstring(cls).rfind(L"TMessageForm", 0) == 0)
                current_->captions.push_back(reinterpret_cast<const wchar_t*>(m->lParam));
        }
        return ::CallNextHookEx(nullptr, code, wp, lp);
    }
    void Act() {
        auto* form = dynamic_cast<TMessageForm*>(FindShownForm(L"TMessageForm"));
        // Ticks before the form is visible change nothing, so the action waits for it. It is moved
        // out and act_ cleared before the call: a moved-from std::function has no defined content,
        // and a tick arriving while the action runs must not start it again.
        if (form && act_) {
            auto act = std::move(act_);
            act_ = nullptr;
            act(*form);
        }
    }
    static inline DialogWatch* current_ = nullptr;
    HHOOK hook_ = nullptr;
    TTimer timer_;
    std::function<void(TMessageForm&)> act_;
};

TEST(TimedDialog, LeftAloneItAnswersWithTheDefaultButtonAfterCountingDownToZero) {
    DialogWatch watch;
    DWORD start = ::GetTickCount();
    // Two seconds give three captions, 2, 1 and 0, so zero is shown before the default answer is
    // taken.
    TModalResult r = MessageDialogTimed(L"The computer turns off now.", mtWarning, {mbYes, mbNo}, mbYes, mbNo, 2, true);
    DWORD elapsed = ::GetTickCount() - start;
    EXPECT_EQ(r, mrYes);
    EXPECT_EQ(watch.captions, (std::vector<std::wstring>{L"Warning - 2", L"Warning - 1", L"Warning - 0"}));
    // The bound is 200 ms below the two seconds because GetTickCount moves in coarse steps.
    EXPECT_GE(elapsed, 1800u);
}

TEST(TimedDialog, AnsweredBeforeTheTimeOutItReturnsTheAnswer) {
    DialogWatch watch([](TMessageForm& form) {
        TControl* no = form.FindComponent(L"No");
        ASSERT_NE(no, nullptr);
        ::SendMessageW(no->Handle(), BM_CLICK, 0, 0);
    });
    // The default is Yes, so mrNo can only come from the click. The first timer tick acts long
    // before a second has passed, which leaves the starting caption as the only one recorded.
    TModalResult r = MessageDialogTimed(L"Log off?", mtWarning, {mbYes, mbNo}, mbYes, mbNo, 30, false);
    EXPECT_EQ(r, mrNo);
    EXPECT_EQ(watch.captions, std::vector<std::wstring>{L"Warning - 30"});
}

TEST(TimedDialog, WithoutTimeOutTheCaptionStaysAndKeysAnswer) {
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, WPARAM>> keys;  // posted to the focused control
        TModalResult expected;
    } cases[] = {
        {"EscapeClicksCancel", {{WM_KEYDOWN, VK_ESCAPE}}, mrCancel},
        {"EnterClicksTheFocusedDefault", {{WM_KEYDOWN, VK_RETURN}}, mrOk},
        {"AltAcceleratorOfRetry", {{WM_SYSCHAR, L'r'}}, mrRetry},
        {"PlainLetterOnAButton", {{WM_CHAR, L'R'}}, mrRetry},
    };
    for (const auto& c : cases) {
        DialogWatch watch([&](TMessageForm& form) {
            // Posted, not sent: a sent message goes straight to the window procedure and would
            // bypass the modal loop, where dialog keys are picked out.
            for (auto [msg, key] : c.keys)
                ::PostMessageW(::GetFocus(), msg, key, 0);
        });
        // A time-out of -1 means no count-down, so the loop ends only through the posted key.
        TModalResult r = MessageDialogTimed(L"Check the reminder.", mtInformation, {mbOK, mbCancel, mbRetry}, mbOK,
                                            mbCancel, -1, false);
        EXPECT_EQ(r, c.expected) << c.name;
        EXPECT_TRUE(watch.captions.empty()) << c.name;  // no count-down in the caption
    }
}

TEST(MessageForm, LaidOutInTheProgramFontWithNamedButtons) {
    std::wstring paragraph =
        L"This is a long paragraph of the message that has to wrap, because it is much wider "
        L"than half of the screen when it stands on one line.";
    // The default and cancel buttons are passed apart from the set: No is at index 1 and Cancel at
    // index 2, which is what the loop below compares against.
    auto form =
        CreateMessageForm(paragraph + L"\r\n\r\n" + paragraph, mtConfirmation, {mbYes, mbNo, mbCancel}, mbNo, mbCancel);
    EXPECT_EQ(form->Caption(), L"Confirm");
    EXPECT_TRUE(form->Font().SameAs(ProgramFont()));
    ASSERT_EQ(form->Buttons().size(), 3u);
    const wchar_t* names[] = {L"Yes", L"No", L"Cancel"};
    const wchar_t* captions[] = {L"&Yes", L"&No", L"Cancel"};
    const TModalResult results[] = {mrYes, mrNo, mrCancel};
    for (int i = 0; i < 3; ++i) {
        const auto& b = *form->Buttons()[i];
        EXPECT_EQ(b.Name(), names[i]);
        EXPECT_EQ(b.Caption(), captions[i]);
        EXPECT_EQ(b.ModalResult(), results[i]);
        EXPECT_EQ(b.Default(), i == 1);
        EXPECT_EQ(b.Cancel(), i == 2);
        EXPECT_TRUE(b.Font().SameAs(ProgramFont()));
    }
    EXPECT_EQ(form->ActiveControl(), form->FindComponent(L"No"));

    // The text wraps at half the screen, stands after the icon and above one centred row of buttons.
    TControl* message = form->FindComponent(L"Message");
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->Width(), Screen().Width() / 2);
    EXPECT_GT(message->Width(), Screen().Width() / 4);
    // The font height is negative, as Windows gives character heights, hence the minus. Two
    // paragraphs of at least two lines each and the blank line between them make five lines, so
    // the text must be taller than four character heights.
    EXPECT_GT(message->Height(), 4 * -ProgramFont().Height());
    EXPECT_GE(message->Left(), 32);
    const auto& buttons = form->Buttons();
    int rowLeft = buttons.front()->Left(), rowRight = buttons.back()->Left() + buttons.back()->Width();
    // Halving an odd remainder leaves one side a pixel wider, so the margins may differ by 1.
    EXPECT_NEAR(rowLeft, form->ClientWidth() - rowRight, 1);
    for (const auto& b : buttons) {
        EXPECT_EQ(b->Top(), buttons.front()->Top());
        EXPECT_GT(b->Top(), message->Top() + message->Height());
    }
    RECT r = form->BoundsRect();
    EXPECT_NEAR((r.left + r.right) / 2, Screen().Width() / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, Screen().Height() / 2, 1);
}

TEST(ModalForm, DisablesTheOtherWindowsWhileItRunsAndClosingCancels) {
    TestForm other;
    other.Show();
    TestForm dialog;
    bool otherDisabled = false;
    TTimer timer;
    timer.SetInterval(50);
    timer.OnTimer = [&](TTimer& t) {
        // Switched off first so that it fires once; the state of the other window has to be read
        // here, while the loop still runs, because it is enabled again afterwards.
        t.SetEnabled(false);
        otherDisabled = !::IsWindowEnabled(other.Handle());
        dialog.Close();
    };
    timer.SetEnabled(true);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(otherDisabled);
    EXPECT_TRUE(::IsWindowEnabled(other.Handle()));
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));
    // A refused close keeps the loop going until a result is accepted.
    int queries = 0;
    dialog.OnCloseQuery = [&](TForm&, bool& canClose) { canClose = ++queries >= 2; };
    // Unlike the first handler this one leaves the timer running. The first tick's result is
    // refused (1 >= 2 is false), so a second tick must set it again before the query accepts it.
    timer.OnTimer = [&](TTimer&) { dialog.SetModalResult(mrRetry); };
    timer.SetEnabled(true);
    EXPECT_EQ(dialog.ShowModal(), mrRetry);
    EXPECT_EQ(queries, 2);
}

TEST(FormPlacement, CentredOnTheCursorAndKeptOnTheScreen) {
    TestForm form(300, 200);
    ::SetCursorPos(Screen().Width() / 2, Screen().Height() / 2);
    CentreOnCursor(form);
    RECT r = form.BoundsRect();
    EXPECT_NEAR((r.left + r.right) / 2, Screen().Width() / 2, 1);
    ::SetCursorPos(2, Screen().Height() - 2);
    CentreOnCursor(form);
    r = form.BoundsRect();
    // Centred on a cursor 2 pixels from the left and bottom edges, the form would hang over both.
    // It is pushed back to left 0, and its bottom stops one pixel short of the screen height.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, Screen().Height() - 1);
}

}  // namespace
}  // namespace tavorin::win::test
