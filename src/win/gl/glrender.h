// One OpenGL rendering context on one window's device context, with save-and-restore of the current pair.
#pragma once
#include <windows.h>
#include <vector>

namespace tavorin::win {

class TGLRender {
  public:
    virtual ~TGLRender() = default;
    virtual void SwapBuffers() = 0;
};

class TGLRenderWindow : public TGLRender {
  public:
    // Chooses the pixel format (once per window), creates the context and leaves it current and cleared.
    // A null window stands for the desktop: its size is taken from the desktop window. With presentTo, every
    // swap also copies the frame onto that window with GDI (wnd is then a hidden stand-in of the same size).
    explicit TGLRenderWindow(HWND wnd, HWND presentTo = nullptr);
    ~TGLRenderWindow() override;
    TGLRenderWindow(const TGLRenderWindow&) = delete;
    TGLRenderWindow& operator=(const TGLRenderWindow&) = delete;

    void MakeCurrent();
    // Saves the thread's current pair (restoring an earlier saved one first) and makes this one current.
    void Activate();
    // Makes the saved pair current again (none when none was saved) and forgets it.
    void Deactivate();
    // Forgets the saved pair and leaves this context current: a paint that found none current keeps its own,
    // since binding a context again costs the driver work on every frame.
    void StayCurrent();
    // The present window's DC to copy the frames onto while it is set (a paint's own); otherwise each copy
    // takes one of its own.
    void SetPresentDC(HDC dc) { FPresentDC = dc; }
    // MakeCurrent, glFinish, swap.
    void SwapBuffers() override;
    // Shows a picture made without drawing on the present window, as a swap's copy would (only where frames are
    // copied: PresentWindow() differs from Window()): Width() x Height() pixels, BGRA, rows bottom-up.
    void PresentPixels(const DWORD* pixels);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    HDC DC() const { return FDC; }
    HGLRC RC() const { return FRC; }
    HWND Window() const { return FWnd; }
    // The window the frames are seen on.
    HWND PresentWindow() const { return FPresentTo ? FPresentTo : FWnd; }

  private:
    void CopyFrameToPresentWindow();
    void CopyPixelsToPresentWindow(const DWORD* pixels);

    HDC FSavedDC = nullptr;
    HGLRC FSavedRC = nullptr;
    HPALETTE FPalette = nullptr;
    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    HPALETTE FOldPalette = nullptr;
    HWND FWnd = nullptr;
    HWND FPresentTo = nullptr;
    HDC FPresentDC = nullptr;
    // Kept between frames: the copy's buffer is the same size each time.
    std::vector<DWORD> FFrame;
};

// The 40-byte descriptor asked for: draw to window, OpenGL, double buffer, swap copy; RGBA, 32 colour and depth bits.
PIXELFORMATDESCRIPTOR RequestedPixelFormat();
// Entries of the logical palette a format needs: 2^colour bits entries from its shifts and bit counts. Empty for
// formats of more than 8 colour bits, which never need a palette and would not fit one.
std::vector<PALETTEENTRY> PaletteEntriesFor(const PIXELFORMATDESCRIPTOR& format);

}  // namespace tavorin::win
