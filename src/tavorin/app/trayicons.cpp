// The clock's own resources: the tray icons from icon files, the menu pictures, and the task bar's windows.
#include "app/trayicons.h"
#include <cstdlib>
#include "app/buttonpictures.h"
#include "controls/windowdpi.h"

namespace tavorin {

namespace {

// Loads icons and pictures from the program's resources and finds the task bar's windows.
// LoadTrayIcons fills the two icon handles, TrayIcon lends them out, and FreeTrayIcons destroys
// them, so a borrower must neither destroy one nor use it afterwards. NotifyIcon goes to the
// replacement call when one is set and to the system otherwise.
HICON g_iconActive = nullptr;
HICON g_iconInactive = nullptr;
TNotifyIconCall g_notifyIcon = nullptr;

// An icon of the program's "ICONFILE" resources: the bytes of an icon file, of which the entry closest to the
// small icon size is used.
HICON LoadIconFile(const wchar_t* name) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(module, name, L"ICONFILE");
    HGLOBAL data = res ? ::LoadResource(module, res) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(data ? ::LockResource(data) : nullptr);
    const DWORD size = res ? ::SizeofResource(module, res) : 0;
    // The header takes 6 bytes, and the count is read from its last two.
    if (!bytes || size < 6)
        return nullptr;
    const int count = bytes[4] | (bytes[5] << 8);
    // Each directory entry takes 16 bytes, so three entries need 6 + 48 = 54. This check keeps the
    // reads in the loop inside the resource.
    if (size < 6u + 16u * static_cast<DWORD>(count))
        return nullptr;
    const int want = ::GetSystemMetrics(SM_CXSMICON);
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        // A width of 256 does not fit in a byte, and the icon format stores it as 0.
        const int width = bytes[6 + 16 * i] ? bytes[6 + 16 * i] : 256;
        const int distance = std::abs(width - want);
        // Only a strictly smaller distance replaces the choice, so the earlier entry wins a tie:
        // for a wanted 20, widths 16, 24 and 32 lie 4, 4 and 12 away, and 16 is used.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return nullptr;
    const BYTE* entry = bytes + 6 + 16 * best;
    // The length and offset are little-endian. The top byte is cast first, because shifting it as
    // an int could reach the sign bit.
    const DWORD length = entry[8] | (entry[9] << 8) | (entry[10] << 16) | (static_cast<DWORD>(entry[11]) << 24);
    const DWORD offset = entry[12] | (entry[13] << 8) | (entry[14] << 16) | (static_cast<DWORD>(entry[15]) << 24);
    // Written as a subtraction because offset + length could wrap around. With size 1000, offset
    // 900 and length 200, only 100 bytes remain and the entry is refused.
    if (offset > size || length > size - offset)
        return nullptr;
    const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
    return ::CreateIconFromResourceEx(const_cast<BYTE*>(bytes + offset), length, TRUE, 0x00030000, width, height,
                                      LR_DEFAULTCOLOR);
}

}  // namespace

TPngGraphic LoadPngResource(const wchar_t* name, int dpi) {
    TPngGraphic png;
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(module, PictureResourceForDpi(name, dpi > 0 ? dpi : win::SystemDpi()).c_str(), L"PNG");
    HGLOBAL data = res ? ::LoadResource(module, res) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data ? ::LockResource(data) : nullptr);
    if (bytes)
        png.LoadFromBytes(std::span<const std::uint8_t>(bytes, ::SizeofResource(module, res)));
    return png;
}

void SetNotifyIconCall(TNotifyIconCall call) {
    g_notifyIcon = call;
}

BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) {
    return g_notifyIcon ? g_notifyIcon(message, data) : ::Shell_NotifyIconW(message, data);
}

UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

HWND TrayClockWindow() {
    HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    // Each step needs the window found before it: with a null parent, FindWindowExW would search
    // the desktop's children instead.
    HWND notify = tray ? ::FindWindowExW(tray, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
    return notify ? ::FindWindowExW(notify, nullptr, L"TrayClockWClass", nullptr) : nullptr;
}

void RedrawTaskBar() {
    if (HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr))
        ::RedrawWindow(tray, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void LoadTrayIcons() {
    g_iconActive = LoadIconFile(L"CLOCKACTIVE");
    g_iconInactive = LoadIconFile(L"CLOCKINACTIVE");
}

void FreeTrayIcons() {
    if (g_iconActive)
        ::DestroyIcon(g_iconActive);
    if (g_iconInactive)
        ::DestroyIcon(g_iconInactive);
    // Cleared so that a second call destroys nothing and TrayIcon returns null rather than a dead
    // handle.
    g_iconActive = g_iconInactive = nullptr;
}

HICON TrayIcon(bool minimized) {
    return minimized ? g_iconInactive : g_iconActive;
}

}  // namespace tavorin
