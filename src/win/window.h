// Base of every window object: binds an HWND to its object and routes its messages.
#pragma once
#include <windows.h>
#include <string>

namespace tavorin::win {

struct WindowClass {
    const wchar_t* name = nullptr;
    UINT style = 0;
    HCURSOR cursor = nullptr;  // arrow when null
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

struct WindowParams {
    std::wstring caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    HWND parent = nullptr;
    UINT_PTR id = 0;  // child windows only
};

// An owner-drawn menu item of the kit: the window that owns a menu hands it WM_MEASUREITEM and WM_DRAWITEM when
// the item's data is the item itself (only living items are recognised).
class TOwnerDrawMenuItem {
public:
    TOwnerDrawMenuItem();
    virtual ~TOwnerDrawMenuItem();
    TOwnerDrawMenuItem(const TOwnerDrawMenuItem&) = delete;
    TOwnerDrawMenuItem& operator=(const TOwnerDrawMenuItem&) = delete;
    static TOwnerDrawMenuItem* FromItemData(ULONG_PTR data);
    virtual void MeasureMenuItem(MEASUREITEMSTRUCT& mis) = 0;
    virtual void DrawMenuItem(const DRAWITEMSTRUCT& dis) = 0;
};

class TWindow {
public:
    TWindow() = default;
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    // The window's text (caption, edit contents); empty without a window.
    std::wstring WindowText() const;
    // The object behind a window of this kit, or null for foreign windows.
    static TWindow* FromHandle(HWND wnd);

    // Called by the message loop for messages bound to this top-level window or its children;
    // true when the message was consumed (dialog keys, accelerators).
    virtual bool PreTranslateMessage(MSG& msg) { return false; }

protected:
    // Registers the class once per process and creates the window.
    void CreateHandle(const WindowClass& cls, const WindowParams& params);
    // Wraps an existing window of a system class (button, edit...) and subclasses it.
    void AttachHandle(HWND wnd);
    void DestroyHandle();

    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // Notifications the parent received about this control (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
    // WM_MEASUREITEM); return true when handled.
    virtual bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) { return false; }
    // The window is gone; the object may still live.
    virtual void HandleDestroyed() {}
    LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);

private:
    static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK SubclassWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT Dispatch(TWindow* self, HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    static bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void Detach();

    HWND hwnd_ = nullptr;
    WNDPROC originalProc_ = nullptr;  // set for subclassed system controls
};

}  // namespace tavorin::win
