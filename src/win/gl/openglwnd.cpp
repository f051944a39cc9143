// Painting through the context: activate, render, flush, swap, deactivate; never twice at once.
#include "gl/openglwnd.h"

#include "gl/opengl.h"
#include "handles.h"

namespace tavorin::win {

void TOpenGLWnd::SetLockWndUpdate(bool value) {
    if (value == FLockWndUpdate)
        return;
    FLockWndUpdate = value;
    if (!value && HandleAllocated())
        ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TOpenGLWnd::RenderScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (TGLRenderWindow* rc = RenderContext())
        rc->SwapBuffers();
}

LRESULT TOpenGLWnd::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT)
        return Paint();
    return TOpenGLViewer::HandleMessage(msg, wp, lp);
}

LRESULT TOpenGLWnd::Paint() {
    if (!FPaintGuard) {
        // Re-entered from a message loop inside RenderScene. Left invalid, the window would make every
        // message loop spin on WM_PAINT; so validate now and repaint once when the running paint is done.
        ::ValidateRect(Handle(), nullptr);
        FRepaintPending = true;
        return 1;
    }
    FPaintGuard = false;
    struct GuardRestore {
        TOpenGLWnd* self;
        ~GuardRestore() { self->FPaintGuard = true; }
    } restore{this};
    {
        PaintDc paint(Handle());
        TGLRenderWindow* rc = RenderContext();
        if (!FLockWndUpdate && rc && rc->PresentWindow() == Handle()) {
            rc->SetPresentDC(paint.get());
            const bool presented = PresentWithoutRendering(*rc);
            rc->SetPresentDC(nullptr);
            if (presented)
                rc = nullptr;
        }
        if (!FLockWndUpdate && rc) {
            // Kept apart from Activate's own saved pair: RenderScene may pump a resize that replaces rc.
            HDC previousDC = wglGetCurrentDC();
            HGLRC previousRC = wglGetCurrentContext();
            rc->Activate();
            // The copy a hidden surface's frame needs goes through this paint's DC rather than one of its own.
            if (rc->PresentWindow() == Handle())
                rc->SetPresentDC(paint.get());
            try {
                RenderScene();
            } catch (...) {
                if (RenderContext() == rc) {
                    rc->SetPresentDC(nullptr);
                    rc->Deactivate();
                } else {
                    wglMakeCurrent(previousDC, previousRC);
                }
                throw;
            }
            if (RenderContext() == rc) {
                glFlush();
                rc->SwapBuffers();
                rc->SetPresentDC(nullptr);
                if (previousRC)
                    rc->Deactivate();
                else
                    rc->StayCurrent();
            } else {
                wglMakeCurrent(previousDC, previousRC);
            }
        }
    }
    if (FRepaintPending) {
        FRepaintPending = false;
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }
    return 0;
}

}  // namespace tavorin::win
