// TOpenGLWnd: a viewer that paints itself on WM_PAINT through RenderScene, guarded against re-entry.
#pragma once

#include "gl/openglviewer.h"

namespace tavorin::win {

class TOpenGLWnd : public TOpenGLViewer {
  public:
    bool LockWndUpdate() const { return FLockWndUpdate; }
    // While true, paints validate the window without drawing; setting it back to false repaints once.
    void SetLockWndUpdate(bool value);

  protected:
    const wchar_t* WindowClassName() const override { return L"TOpenGLWnd"; }
    // Draws one frame into the back buffer, with the context current. The default clears and swaps.
    virtual void RenderScene();
    // A paint answered without drawing: true when the window put its picture on the paint's DC through the
    // context (PresentPixels) on its own; then no frame is drawn and the context is not made current.
    virtual bool PresentWithoutRendering(TGLRenderWindow& /*context*/) { return false; }
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    LRESULT Paint();

    bool FLockWndUpdate = false;
    // A paint arrived while one was running; it is answered by one repaint afterwards.
    bool FRepaintPending = false;
};

}  // namespace tavorin::win
