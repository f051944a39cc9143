// Window base: notifications reflected to the child's object, the error boundary, the HWND binding's life.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>
#include "app.h"
#include "kit_env.h"
#include "timer.h"
#include "window.h"

namespace tavorin::win::test {
namespace {

constexpr UINT kPing = WM_APP + 1;  // answered with kPong while the window works
constexpr LRESULT kPong = 99;
constexpr UINT kThrow = WM_APP + 2;

// A top-level window that records what reaches its own handler.
class Parent : public TWindow {
  public:
    Parent() {
        WindowClass cls;
        cls.name = L"TavorinKitTestParent";
        WindowParams p;
        p.caption = L"parent";
        p.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        p.x = p.y = 20;
        p.width = 320;
        p.height = 240;
        CreateHandle(cls, p);
    }
    using TWindow::DestroyHandle;

    std::vector<UINT> seen;  // notifications that arrived here rather than at a child
    int destroyedCalls = 0;
    bool boundAtDestroyed = true;
    bool aliveAtDestroyed = false;
    HWND handleSeenAlive = nullptr;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
            case WM_CREATE:
                handleSeenAlive = Handle();
                break;
            case WM_COMMAND:
            case WM_NOTIFY:
            case WM_DRAWITEM:
            case WM_MEASUREITEM:
                seen.push_back(msg);
                break;
            case kPing:
                return kPong;
            case kThrow:
                throw std::runtime_error("boom in handler");
        }
        return DefaultHandler(msg, wp, lp);
    }
    void HandleDestroyed() override {
        ++destroyedCalls;
        boundAtDestroyed = FromHandle(handleSeenAlive) != nullptr;
        aliveAtDestroyed = ::IsWindow(handleSeenAlive) != FALSE;
    }
};

// A system control wrapped by the kit, answering what its parent reflects to it.
class Control : public TWindow {
  public:
    explicit Control(HWND wnd) { AttachHandle(wnd); }

    struct Reflected {
        UINT msg;
        WPARAM wp;
        UINT code;  // notification code of WM_COMMAND / WM_NOTIFY
    };
    std::vector<Reflected> reflected;
    std::function<bool(UINT msg, LPARAM lp, LRESULT& result)> answer;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        UINT code = msg == WM_COMMAND ? HIWORD(wp) : msg == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lp)->code : 0;
        reflected.push_back({msg, wp, code});
        return answer ? answer(msg, lp, result) : false;
    }
};

HWND MakeChild(HWND parent, const wchar_t* cls, DWORD style, int id) {
    HWND wnd =
        ::CreateWindowExW(0, cls, L"child", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 60, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(wnd, nullptr);
    return wnd;
}

bool Any(const std::vector<Control::Reflected>& v, UINT msg) {
    for (const auto& r : v)
        if (r.msg == msg)
            return true;
    return false;
}

TEST(Reflection, ButtonClickReachesTheButtonsObjectNotTheParent) {
    Parent parent;
    Control button(MakeChild(parent.Handle(), L"BUTTON", BS_PUSHBUTTON, 101));
    button.answer = [](UINT, LPARAM, LRESULT& r) {
        r = 0;
        return true;
    };
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(button.reflected.size(), 1u);
    EXPECT_EQ(button.reflected[0].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(button.reflected[0].code, static_cast<UINT>(BN_CLICKED));
    EXPECT_EQ(LOWORD(button.reflected[0].wp), 101);
    EXPECT_TRUE(parent.seen.empty());
}

TEST(Reflection, UnansweredAndForeignNotificationsStayWithTheParent) {
    Parent parent;
    Control bound(MakeChild(parent.Handle(), L"BUTTON", BS_PUSHBUTTON, 101));  // declines: answer unset
    HWND foreign = MakeChild(parent.Handle(), L"BUTTON", BS_PUSHBUTTON, 102);  // no kit object
    ::SendMessageW(bound.Handle(), BM_CLICK, 0, 0);
    ::SendMessageW(foreign, BM_CLICK, 0, 0);
    EXPECT_EQ(bound.reflected.size(), 1u);
    EXPECT_EQ(parent.seen, (std::vector<UINT>{WM_COMMAND, WM_COMMAND}));
}

TEST(Reflection, NotifyResultGoesBackToTheSender) {
    // The trackbar asks its parent by NM_CUSTOMDRAW how to paint; the answer only reaches it through the
    // reflected result: CDRF_NOTIFYITEMDRAW makes it ask again for each part.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    Parent parent;
    Control bar(MakeChild(parent.Handle(), TRACKBAR_CLASSW, TBS_HORZ, 103));
    std::vector<DWORD> stages;
    bar.answer = [&](UINT msg, LPARAM lp, LRESULT& r) {
        if (msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lp)->code != NM_CUSTOMDRAW)
            return false;
        DWORD stage = reinterpret_cast<NMCUSTOMDRAW*>(lp)->dwDrawStage;
        stages.push_back(stage);
        r = stage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        return true;
    };
    ::RedrawWindow(bar.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), static_cast<DWORD>(CDDS_PREPAINT));
    EXPECT_NE(std::find(stages.begin(), stages.end(), static_cast<DWORD>(CDDS_ITEMPREPAINT)), stages.end());
    for (UINT m : parent.seen)
        EXPECT_NE(m, static_cast<UINT>(WM_NOTIFY));
}

TEST(Reflection, OwnerDrawMessagesReachTheControlsObject) {
    Parent parent;
    Control button(MakeChild(parent.Handle(), L"BUTTON", BS_OWNERDRAW, 104));
    button.answer = [](UINT msg, LPARAM, LRESULT& r) {
        r = TRUE;
        return msg == WM_DRAWITEM;
    };
    ::RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(Any(button.reflected, WM_DRAWITEM));

    // A variable-height list measures each item as it is added; the height comes from the reflected answer.
    Control list(MakeChild(parent.Handle(), L"LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 105));
    list.answer = [](UINT msg, LPARAM lp, LRESULT& r) {
        if (msg != WM_MEASUREITEM)
            return false;
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 37;
        r = TRUE;
        return true;
    };
    ::SendMessageW(list.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    EXPECT_TRUE(Any(list.reflected, WM_MEASUREITEM));
    EXPECT_EQ(::SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), 37);
    for (UINT m : parent.seen) {
        EXPECT_NE(m, static_cast<UINT>(WM_DRAWITEM));
        EXPECT_NE(m, static_cast<UINT>(WM_MEASUREITEM));
    }
}

// Every place where kit code runs on behalf of the system must hand errors to the application's handler
// and let the program go on.
struct ThrowSite {
    const char* name;
    const char* text;  // what OnException must receive
    std::function<void(Parent&)> provoke;
};

void PrintTo(const ThrowSite& site, std::ostream* os) {
    *os << site.name;
}

class ErrorBoundary : public ::testing::TestWithParam<ThrowSite> {};

TEST_P(ErrorBoundary, ErrorReachesTheHandlerAndTheProgramGoesOn) {
    Parent parent;
    CaughtErrors errors;
    GetParam().provoke(parent);
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{GetParam().text});
    EXPECT_EQ(::SendMessageW(parent.Handle(), kPing, 0, 0), kPong);
}

const ThrowSite kThrowSites[] = {
    {"SentMessage", "boom in handler", [](Parent& p) { EXPECT_EQ(::SendMessageW(p.Handle(), kThrow, 0, 0), 0); }},
    {"PostedMessage", "boom in handler",
     [](Parent& p) {
         ::PostMessageW(p.Handle(), kThrow, 0, 0);
         Application().ProcessMessages();
     }},
    {"ReflectedNotification", "boom in control",
     [](Parent& p) {
         Control button(MakeChild(p.Handle(), L"BUTTON", BS_PUSHBUTTON, 106));
         button.answer = [](UINT, LPARAM, LRESULT&) -> bool { throw std::runtime_error("boom in control"); };
         ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
     }},
    {"OnMessage", "boom in OnMessage",
     [](Parent& p) {
         Application().OnMessage = [](MSG& m, bool&) {
             if (m.message == kPing)
                 throw std::runtime_error("boom in OnMessage");
         };
         ::PostMessageW(p.Handle(), kPing, 0, 0);
         Application().ProcessMessages();
         Application().OnMessage = nullptr;
     }},
    {"Timer", "boom in timer",
     [](Parent&) {
         TTimer timer;
         timer.SetInterval(10);
         int ticks = 0;
         timer.OnTimer = [&](TTimer&) {
             if (++ticks == 1)
                 throw std::runtime_error("boom in timer");
         };
         timer.SetEnabled(true);
         // The timer keeps running after its handler failed.
         EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
     }},
};

INSTANTIATE_TEST_SUITE_P(Window, ErrorBoundary, ::testing::ValuesIn(kThrowSites), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(WindowBinding, ClearedWhileTheWindowIsBeingDestroyed) {
    Parent parent;
    HWND wnd = parent.Handle();
    ASSERT_EQ(TWindow::FromHandle(wnd), &parent);
    ::DestroyWindow(wnd);
    EXPECT_EQ(parent.destroyedCalls, 1);
    // At the last message the window still exists, yet no longer leads to the object.
    EXPECT_TRUE(parent.aliveAtDestroyed);
    EXPECT_FALSE(parent.boundAtDestroyed);
    EXPECT_FALSE(parent.HandleAllocated());
    EXPECT_EQ(TWindow::FromHandle(wnd), nullptr);
}

TEST(WindowBinding, ObjectMayDieBeforeOrAfterItsWindow) {
    // Object first: its window goes with it, whether the kit created it or wrapped a system control.
    {
        auto parent = std::make_unique<Parent>();
        auto button = std::make_unique<Control>(MakeChild(parent->Handle(), L"BUTTON", BS_PUSHBUTTON, 107));
        HWND parentWnd = parent->Handle(), buttonWnd = button->Handle();
        button.reset();
        EXPECT_FALSE(::IsWindow(buttonWnd));
        EXPECT_EQ(::SendMessageW(parentWnd, kPing, 0, 0), kPong);
        parent.reset();
        EXPECT_FALSE(::IsWindow(parentWnd));
    }
    // Window first: destroying the parent takes the wrapped child along; both objects outlive their windows.
    {
        Parent parent;
        Control button(MakeChild(parent.Handle(), L"BUTTON", BS_PUSHBUTTON, 108));
        HWND buttonWnd = button.Handle();
        parent.DestroyHandle();
        EXPECT_FALSE(::IsWindow(buttonWnd));
        EXPECT_FALSE(button.HandleAllocated());
        EXPECT_EQ(TWindow::FromHandle(buttonWnd), nullptr);
        EXPECT_EQ(parent.destroyedCalls, 1);
    }
}

}  // namespace
}  // namespace tavorin::win::test
