// TOpenGLViewer and TOpenGLWnd: context per window and per size, window styles, the paint guard, LockWndUpdate.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gl/opengl.h"
#include "gl/openglwnd.h"

namespace tavorin::win {
namespace {

class ViewerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
};

TEST_F(ViewerTest, CreatesTheContextWithTheWindowAndANewOneOnEveryResize) {
    struct Seen {
        TGLRenderWindow* sender;
        int width, height;
        bool current;
        bool oldListAlive;
    };
    std::vector<Seen> seen;
    GLuint list = 0;
    TOpenGLViewer viewer;
    viewer.OnCreateContext = [&](TGLRenderWindow& sender) {
        seen.push_back({&sender, sender.Width(), sender.Height(), wglGetCurrentContext() == sender.RC(),
                        list != 0 && glIsList(list)});
        // Something that lives only in this context.
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glEndList();
    };
    viewer.CreateWnd(nullptr, 0, 0, 100, 80);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sender, viewer.RenderContext());
    EXPECT_EQ(seen[0].width, 100);
    EXPECT_EQ(seen[0].height, 80);
    EXPECT_TRUE(seen[0].current);

    viewer.SetBounds(0, 0, 120, 90);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].sender, viewer.RenderContext());
    EXPECT_EQ(seen[1].width, 120);
    EXPECT_EQ(seen[1].height, 90);
    EXPECT_TRUE(seen[1].current);
    // A fresh context: the list made in the first one is not there.
    EXPECT_FALSE(seen[1].oldListAlive);

    viewer.SetBounds(10, 10, 120, 90);  // moving alone is no resize
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ViewerTest, RegistersTheRedrawClassStylesClipsAndNeverErases) {
    TOpenGLViewer viewer;
    viewer.CreateWnd(nullptr, 0, 0, 40, 40);
    EXPECT_EQ(::GetClassLongPtrW(viewer.Handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(::GetClassLongPtrW(viewer.Handle(), GCLP_HBRBACKGROUND), 0u);
    const LONG_PTR style = ::GetWindowLongPtrW(viewer.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_EQ(::SendMessageW(viewer.Handle(), WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(viewer.Width(), 40);
}

TEST_F(ViewerTest, ReportsMouseEventsAndClicks) {
    TOpenGLViewer viewer;
    std::vector<std::string> events;
    viewer.OnMouseDown = [&](TOpenGLViewer&, TMouseButton b, TShiftState s, int x, int y) {
        events.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(s) + " " +
                         std::to_string(x) + "," + std::to_string(y));
    };
    viewer.OnMouseUp = [&](TOpenGLViewer&, TMouseButton b, TShiftState, int x, int y) {
        events.push_back("up " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) + "," +
                         std::to_string(y));
    };
    viewer.OnClick = [&](TOpenGLViewer&) { events.push_back("click"); };
    viewer.CreateWnd(nullptr, 0, 0, 40, 40);
    ::SendMessageW(viewer.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
    ::SendMessageW(viewer.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
    ::SendMessageW(viewer.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2));
    ::SendMessageW(viewer.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(1, 2));
    // Released outside: no click.
    ::SendMessageW(viewer.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    ::SendMessageW(viewer.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 6));
    const std::vector<std::string> expected = {"down 0 9 5,6", "click",        "up 0 7,8", "down 1 16 1,2",
                                               "up 1 1,2",     "down 0 8 5,6", "up 0 50,6"};
    EXPECT_EQ(events, expected);
}

// Counts frames and lets a test act from inside RenderScene.
class TProbeWnd : public TOpenGLWnd {
  public:
    int Renders = 0;
    std::function<void()> Inside;
    void RenderScene() override {
        ++Renders;
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (Inside)
            Inside();
    }
};

class OpenGLWndTest : public ViewerTest {
  protected:
    void SetUp() override {
        wnd.CreateWnd(nullptr, 0, 0, 48, 48);
        other.CreateWnd(nullptr, 60, 0, 16, 16);
        ::ValidateRect(wnd.Handle(), nullptr);
    }
    bool Invalid() { return ::GetUpdateRect(wnd.Handle(), nullptr, FALSE) != 0; }
    void Paint() {
        ::InvalidateRect(wnd.Handle(), nullptr, FALSE);
        ::UpdateWindow(wnd.Handle());
    }
    TProbeWnd wnd;
    TOpenGLViewer other;
};

TEST_F(OpenGLWndTest, PaintsThroughRenderSceneAndLeavesTheOtherContextCurrent) {
    other.RenderContext()->MakeCurrent();
    Paint();
    EXPECT_EQ(wnd.Renders, 1);
    EXPECT_FALSE(Invalid());
    EXPECT_EQ(wglGetCurrentContext(), other.RenderContext()->RC());
    // The frame went to the screen: swap-copy leaves it in both buffers.
    wnd.RenderContext()->MakeCurrent();
    glReadBuffer(GL_BACK);
    GLubyte rgb[3] = {};
    glReadPixels(10, 10, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[0], 0);
}

TEST_F(OpenGLWndTest, APaintThatFoundNoContextCurrentLeavesItsOwnCurrent) {
    // Binding the context again for every frame costs the driver work each second; nothing else needs none.
    wglMakeCurrent(nullptr, nullptr);
    Paint();
    EXPECT_EQ(wnd.Renders, 1);
    EXPECT_EQ(wglGetCurrentContext(), wnd.RenderContext()->RC());
    Paint();
    EXPECT_EQ(wnd.Renders, 2);
    EXPECT_EQ(wglGetCurrentContext(), wnd.RenderContext()->RC());
}

TEST_F(OpenGLWndTest, APaintEnteredDuringAPaintReturnsAtOnceAndIsMadeUpOnce) {
    LRESULT innerResult = -1;
    int pumpedPaints = 0;
    wnd.Inside = [&] {
        ::InvalidateRect(wnd.Handle(), nullptr, FALSE);
        innerResult = ::SendMessageW(wnd.Handle(), WM_PAINT, 0, 0);
        // A message loop run from inside the scene must not spin on WM_PAINT (Windows hands a nested loop the
        // paint of a window that is still invalid; Wine holds it back until the running paint ends).
        ::InvalidateRect(wnd.Handle(), nullptr, FALSE);
        MSG msg;
        for (int i = 0; i < 50 && ::PeekMessageW(&msg, wnd.Handle(), 0, 0, PM_REMOVE); ++i) {
            pumpedPaints += msg.message == WM_PAINT;
            ::DispatchMessageW(&msg);
        }
    };
    Paint();
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(wnd.Renders, 1);
    EXPECT_LE(pumpedPaints, 1);
    // The paints that were turned away come back as one more frame.
    wnd.Inside = nullptr;
    EXPECT_TRUE(Invalid());
    ::UpdateWindow(wnd.Handle());
    EXPECT_EQ(wnd.Renders, 2);
    EXPECT_FALSE(Invalid());
}

TEST_F(OpenGLWndTest, LockWndUpdateValidatesWithoutDrawingAndUnlockingRepaintsOnce) {
    wnd.SetLockWndUpdate(true);
    EXPECT_FALSE(Invalid());  // locking itself does not invalidate
    Paint();
    EXPECT_EQ(wnd.Renders, 0);
    EXPECT_FALSE(Invalid());

    wnd.SetLockWndUpdate(false);
    EXPECT_TRUE(Invalid());
    ::UpdateWindow(wnd.Handle());
    EXPECT_EQ(wnd.Renders, 1);
    EXPECT_FALSE(Invalid());
    wnd.SetLockWndUpdate(false);  // unchanged: nothing to repaint
    EXPECT_FALSE(Invalid());
}

TEST_F(OpenGLWndTest, TheDefaultSceneClearsTheFrame) {
    TOpenGLWnd plain;
    plain.CreateWnd(nullptr, 0, 60, 32, 32);
    plain.OnCreateContext = nullptr;
    plain.RenderContext()->MakeCurrent();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 1, 1);
    wglMakeCurrent(nullptr, nullptr);
    ::InvalidateRect(plain.Handle(), nullptr, FALSE);
    ::UpdateWindow(plain.Handle());
    plain.RenderContext()->MakeCurrent();
    GLubyte rgb[3] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(5, 5, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[2], 255);
}

}  // namespace
}  // namespace tavorin::win
