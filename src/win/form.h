// Top-level form: caption, border kind, client size, placement and closing.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "window.h"

namespace tavorin::win {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public TWindow {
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
    };

    void Create(const Options& options);

    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; the main window's close ends the message loop.
    void Close();

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    RECT BoundsRect() const;
    void SetBounds(int left, int top, int width, int height);
    void SetClientSize(int width, int height);
    SIZE ClientSize() const;

    std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
    std::function<void(TForm& sender, TCloseAction& action)> OnClose;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    static DWORD StyleFor(const Options& o);
    static DWORD ExStyleFor(const Options& o);
};

}  // namespace tavorin::win
