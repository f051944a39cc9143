// Move-only owners for Win32 handles, so every handle is released on every path.
#pragma once
#include <windows.h>
#include <utility>

namespace tavorin::win {

// Traits: static HandleT Invalid(); static void Close(HandleT).
template <typename Traits>
class UniqueHandle {
public:
    using HandleT = decltype(Traits::Invalid());

    UniqueHandle() = default;
    // Takes ownership: the caller must not close h afterwards, nor give it to a second owner.
    explicit UniqueHandle(HandleT h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    // The source is left holding Invalid(), so its destructor closes nothing.
    UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o)
            reset(o.release());
        return *this;
    }

    HandleT get() const { return h_; }
    // Compares with the trait's own Invalid() and not with null: a UniqueFile holding
    // INVALID_HANDLE_VALUE is false although that value is non-zero.
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    // Hands the handle over without closing it; from then on the caller has to close it.
    HandleT release() { return std::exchange(h_, Traits::Invalid()); }
    // The new value is stored before the old one is closed, so code that Close re-enters, such as
    // a window procedure during DestroyWindow, does not find the dying handle here. Do not pass
    // the handle already held: it would be closed and kept.
    void reset(HandleT h = Traits::Invalid()) {
        HandleT old = std::exchange(h_, h);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }

private:
    HandleT h_ = Traits::Invalid();
};

struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
// CreateFileW reports failure as INVALID_HANDLE_VALUE, while calls such as CreateEventW return
// null, hence two traits with the same Close.
struct FileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
// DestroyWindow works only on the thread that created the window, so the owner must be reset or
// destroyed there.
struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { ::DestroyWindow(h); }
};
// An object still selected into a DC must not be deleted. Declare the SelectGuard after the
// object's owner, so that it ends first.
struct GdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
// After a successful SetWindowRgn the system owns the region; call release() then instead of
// letting this close it.
struct RegionTraits {
    static HRGN Invalid() { return nullptr; }
    static void Close(HRGN h) { ::DeleteObject(h); }
};
struct BitmapTraits {
    static HBITMAP Invalid() { return nullptr; }
    static void Close(HBITMAP h) { ::DeleteObject(h); }
};
struct FontTraits {
    static HFONT Invalid() { return nullptr; }
    static void Close(HFONT h) { ::DeleteObject(h); }
};
struct BrushTraits {
    static HBRUSH Invalid() { return nullptr; }
    static void Close(HBRUSH h) { ::DeleteObject(h); }
};
// For DCs from CreateCompatibleDC or CreateDC. One from GetDC needs ReleaseDC and belongs in
// WindowDc.
struct MemoryDcTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC h) { ::DeleteDC(h); }
};
// Each FreeLibrary must match a LoadLibrary; a handle from GetModuleHandleW adds no reference and
// must not be owned here.
struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};
struct HookTraits {
    static HHOOK Invalid() { return nullptr; }
    static void Close(HHOOK h) { ::UnhookWindowsHookEx(h); }
};
// The pointer has to be the base address that MapViewOfFile returned, not one advanced into the
// view.
struct ViewTraits {
    static void* Invalid() { return nullptr; }
    static void Close(void* p) { ::UnmapViewOfFile(p); }
};
// A menu assigned to a window is destroyed with that window, so release it once it is attached.
struct MenuTraits {
    static HMENU Invalid() { return nullptr; }
    static void Close(HMENU h) { ::DestroyMenu(h); }
};
// Shared icons, such as those from LoadIcon, must not be destroyed and so do not belong here.
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { ::DestroyIcon(h); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueGdiObject = UniqueHandle<GdiObjectTraits>;
using UniqueRegion = UniqueHandle<RegionTraits>;
using UniqueBitmap = UniqueHandle<BitmapTraits>;
using UniqueFont = UniqueHandle<FontTraits>;
using UniqueBrush = UniqueHandle<BrushTraits>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
using UniqueView = UniqueHandle<ViewTraits>;
using UniqueMenu = UniqueHandle<MenuTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;

// A window's client DC, released with the window it came from.
class WindowDc {
public:
    // A null wnd gives the DC of the whole screen. ReleaseDC has to run on the thread that called
    // GetDC.
    explicit WindowDc(HWND wnd) : wnd_(wnd), dc_(::GetDC(wnd)) {}
    ~WindowDc() {
        if (dc_)
            ::ReleaseDC(wnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// BeginPaint/EndPaint pair for a WM_PAINT handler.
class PaintDc {
public:
    // BeginPaint also validates the update region, so constructing this is enough to stop further
    // WM_PAINT messages even if nothing is drawn.
    explicit PaintDc(HWND wnd) : wnd_(wnd) { dc_ = ::BeginPaint(wnd, &ps_); }
    ~PaintDc() { ::EndPaint(wnd_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return ps_; }

private:
    HWND wnd_;
    HDC dc_;
    PAINTSTRUCT ps_{};
};

// Selects a GDI object into a DC and selects the previous one back on scope exit.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
    ~SelectGuard() {
        // Null and HGDI_ERROR both mean that nothing was selected, so there is nothing to put
        // back.
        if (old_ && old_ != HGDI_ERROR)
            ::SelectObject(dc_, old_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owner of a COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        // Without this test a self-move would release the interface in reset() and leave the
        // pointer null.
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out parameters that return an already counted pointer, as QueryInterface does; no AddRef
    // is made here. The held interface is released first, since the callee overwrites the pointer
    // without looking at it.
    T** put() {
        reset();
        return &p_;
    }
    // The member is nulled before Release runs, so a destructor that leads back here finds it
    // empty and does not release twice.
    void reset() {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace tavorin::win
