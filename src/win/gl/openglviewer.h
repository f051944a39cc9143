// TOpenGLViewer: a window control that owns a rendering context, recreated with every change of size.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>

#include "gl/glrender.h"
#include "inputevents.h"
#include "window.h"

namespace tavorin::win {

class TOpenGLViewer : public TWindow {
  public:
    TOpenGLViewer() = default;
    ~TOpenGLViewer() override;

    // Creates the window, a child of parent (a popup when parent is null), then its context.
    void CreateWnd(HWND parent, int left = 0, int top = 0, int width = 200, int height = 200);
    // Creates the window as a popup owned by owner at screen coordinates, which never takes activation (keys
    // stay with the owner). Wine draws the contexts of child windows off screen; a popup shows on every system.
    void CreateOwnedPopup(HWND owner, int left, int top, int width, int height);
    // Frees the context, creates a new one on the window and fires OnCreateContext with it.
    void RecreateContext();
    // True where a child window's context is kept off screen (Wine): a child viewer then renders into a hidden
    // popup of its size, and every swap copies the frame onto the viewer with GDI.
    static bool CopiesChildFrames();
    // Null before the window exists. Owners may Activate, draw and swap on their own schedule.
    TGLRenderWindow* RenderContext() const { return FRenderContext.get(); }

    void SetBounds(int left, int top, int width, int height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);

    // Set up projection, lights and display lists here: every recreation starts from an empty context.
    std::function<void(TGLRenderWindow& sender)> OnCreateContext;
    std::function<void(TOpenGLViewer& sender, TMouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
    std::function<void(TOpenGLViewer& sender, TShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(TOpenGLViewer& sender, TMouseButton button, TShiftState shift, int x, int y)> OnMouseUp;
    std::function<void(TOpenGLViewer& sender)> OnClick;
    // Setting key to 0 swallows it.
    std::function<void(TOpenGLViewer& sender, WORD& key, TShiftState shift)> OnKeyDown;
    std::function<void(TOpenGLViewer& sender, WORD& key, TShiftState shift)> OnKeyUp;
    std::function<void(TOpenGLViewer& sender, wchar_t& key)> OnKeyPress;

  protected:
    virtual const wchar_t* WindowClassName() const { return L"TOpenGLViewer"; }
    // After the window and its first context exist (descendants apply window regions and the like here).
    virtual void HandleCreated() {}
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void HandleDestroyed() override;

    // True while no paint is in progress.
    bool FPaintGuard = true;

  private:
    void ReleaseContext();
    bool HandleMouse(UINT msg, WPARAM wp, LPARAM lp);
    bool HandleKey(UINT msg, WPARAM& wp);

    std::unique_ptr<TGLRenderWindow> FRenderContext;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 200;
    int FHeight = 200;
    bool FEnabled = true;
    bool FVisible = true;
    bool FTabStop = false;
    bool FMouseDownInside = false;
    bool FOwnedPopup = false;
    // The hidden window the context draws on when child frames are copied; null otherwise.
    HWND FSurface = nullptr;
};

}  // namespace tavorin::win
