// The saver's preview: a still picture of the garden inside the little monitor of the Screen Saver settings.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "handles.h"
#include "window.h"

namespace tavorin::quillabee {

// The picture as a child filling the host's client area. It ends itself (and posts WM_QUIT) when the host goes:
// Windows destroys it with its host, and a poll catches a host whose process ended without that.
class TPreviewWindow : public win::TWindow {
  public:
    explicit TPreviewWindow(HWND host);
    ~TPreviewWindow() override;
    // Throws when the window cannot be made (the host went away meanwhile).
    void Create();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Paint(HDC dc);

    HWND host_;
    int width_ = 0, height_ = 0;
    win::UniqueBitmap picture_;
};

// The window named by "/p <handle>" (also "-p", any case; the handle in decimal); false for other arguments.
// A handle that is no number, or too large for one, gives a null window.
bool PreviewSwitch(const std::vector<std::wstring>& params, HWND& host);

// Shows the picture as a child of the host, filling its client area, until the host goes away. Returns at once
// when the host is no window. Never shows a message: nobody could answer it in the settings dialog.
void RunPreview(HWND host);

}  // namespace tavorin::quillabee
