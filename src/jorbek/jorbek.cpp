// The input hook library: maps the shared block in every process it is loaded into, installs and removes the
// system-wide keyboard and mouse hooks, and records the last input into the block.
// Plain data only: no objects with constructors, no allocation, no exceptions across the boundary.
#include <windows.h>

#include "power/shareblock.h"

namespace {

using tavorin::TShareView;

// Per-process state; zero before the process attach.
HINSTANCE g_module;
HANDLE g_mapping;
TShareView* g_view;
bool g_created;

const wchar_t* BlockName() {
    return reinterpret_cast<const wchar_t*>(tavorin::kShareBlockName);
}

std::uint32_t HandleBits(void* handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(handle));
}

HHOOK HookOf(std::uint32_t bits) {
    return reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(bits));
}

std::uint32_t ReadTick() {
    return ::GetTickCount();
}

void MapShareBlock() {
    g_mapping = nullptr;
    g_view = nullptr;
    // The call reports an existing block only through the last error.
    ::SetLastError(ERROR_SUCCESS);
    HANDLE mapping =
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, tavorin::kShareBlockSize, BlockName());
    if (!mapping)
        return;
    g_created = ::GetLastError() != ERROR_ALREADY_EXISTS;
    void* view = ::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!view) {
        // Without a view the hooks only pass events on; nothing else holds the handle.
        ::CloseHandle(mapping);
        return;
    }
    g_mapping = mapping;
    g_view = static_cast<TShareView*>(view);
    tavorin::AttachShareBlock(*g_view, g_created);
}

void UnmapShareBlock() {
    if (g_view) {
        bool last = tavorin::DetachShareBlock(*g_view);
        ::UnmapViewOfFile(const_cast<tavorin::TShareBlock*>(g_view));
        // A holder that is not the last keeps its handle until its process ends, so the block and its
        // contents (the running clock's window among them) survive while any process still uses it.
        if (last) {
            ::CloseHandle(g_mapping);
            g_mapping = nullptr;
        }
    }
    g_view = nullptr;
}

}  // namespace

extern "C" {

// The hook procedures run inside every process that receives input: they touch only the block and the tick.
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    TShareView* block = g_view;
    if (!block)
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    tavorin::RecordKeyboardInput(*block, code, wParam, ReadTick);
    return ::CallNextHookEx(HookOf(block->KeyboardHook), code, wParam, lParam);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    TShareView* block = g_view;
    if (!block)
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    if (const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam))
        tavorin::RecordMouseInput(*block, code, info->pt.x, info->pt.y, ReadTick);
    return ::CallNextHookEx(HookOf(block->MouseHook), code, wParam, lParam);
}

__declspec(dllexport) void HookKM() {
    TShareView* block = g_view;
    if (!block)
        return;
    // A handle already set stays: a failed removal or a running clock must not lead to a second hook.
    if (block->KeyboardHook == 0)
        block->KeyboardHook = HandleBits(::SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, g_module, 0));
    if (block->MouseHook == 0)
        block->MouseHook = HandleBits(::SetWindowsHookExA(WH_MOUSE, MouseHookProc, g_module, 0));
    tavorin::WriteLastInputTime(*block, ReadTick());
}

__declspec(dllexport) void UnhookKM() {
    TShareView* block = g_view;
    if (!block)
        return;
    if (block->KeyboardHook != 0 && ::UnhookWindowsHookEx(HookOf(block->KeyboardHook)))
        block->KeyboardHook = 0;
    if (block->MouseHook != 0 && ::UnhookWindowsHookEx(HookOf(block->MouseHook)))
        block->MouseHook = 0;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            g_module = module;
            MapShareBlock();
            break;
        case DLL_PROCESS_DETACH:
            UnmapShareBlock();
            break;
        default:
            break;
    }
    return TRUE;
}

}  // extern "C"
