// Top-level form: caption, border kind, client size, placement, closing, modal showing, key preview and
// dialog keys.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "controls/control.h"
#include "controls/msgdlgkinds.h"
#include "inputevents.h"

namespace tavorin::win {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public TControl {
  public:
    struct Options {
        std::wstring caption;
        TBorderStyle border = TBorderStyle::bsSizeable;
        bool systemMenu = true;
        bool minimizeBox = true;
        bool maximizeBox = true;
        int clientWidth = 400;
        int clientHeight = 300;
        int left = CW_USEDEFAULT;  // default placement when CW_USEDEFAULT
        int top = CW_USEDEFAULT;
        DWORD extraExStyle = 0;
        UINT classStyle = CS_DBLCLKS;
        const wchar_t* className = L"TavorinForm";
        HICON icon = nullptr;
        // The drop-shadow class style on Windows XP and later (the class is then registered under its own name).
        bool dropShadow = false;
        // Tab, arrows, Enter (default button), Escape (cancel button) and plain-letter accelerators move through
        // the controls as in dialogs. Off for windows that want those keys themselves.
        bool dialogKeys = false;
        // Shows maximised (the client size is then the size it restores to).
        bool maximized = false;
        // The client size and the controls' bounds are design units scaled by the window's resolution, and
        // the form follows a move to a display of another resolution. Off: everything in pixels.
        bool scaleWithDpi = true;
    };

    // The program's own arrow (cursor number 2) is the form's cursor unless another was chosen before.
    void Create(const Options& options);

    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; the main window's close ends the message loop; a modal form's close ends
    // its modal loop with mrCancel.
    void Close();

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    // Design units (see TControl): the pixels are these scaled by the window's resolution.
    void SetClientSize(int width, int height);
    SIZE ClientSize() const;
    void SetPixelClientSize(int width, int height);

    // Shows the form and runs a message loop until a modal result is set; hides the form and returns the result.
    // Other windows of the program are disabled meanwhile.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }

    // With key preview the form sees key presses before the focused control; setting the key to 0 eats it.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    std::function<void(TForm& sender, WORD& key, TShiftState shift)> OnKeyDown;
    std::function<void(TForm& sender, wchar_t& key)> OnKeyPress;

    // The control focused when the form shows (else the first tab stop).
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
    std::function<void(TForm& sender, TCloseAction& action)> OnClose;

    bool PreTranslateMessage(MSG& msg) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Notification(TControl* removed) override;
    static DWORD StyleFor(const Options& o);
    static DWORD ExStyleFor(const Options& o);

  private:
    bool DispatchAccelerator(wchar_t key);
    void FocusFirstControl();
    // Asks the close handlers on behalf of the modal loop; false keeps the form open.
    bool CloseModal(TCloseAction& action);
    void ClickButton(bool cancel);

    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    bool keyPreview_ = false;
    bool dialogKeys_ = false;
    bool maximized_ = false;
    TControl* activeControl_ = nullptr;
    HWND lastFocus_ = nullptr;
    int helpContext_ = 0;
};

}  // namespace tavorin::win
