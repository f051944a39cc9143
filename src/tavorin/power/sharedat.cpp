// The program's mapping of the shared block. Without a mapping the accessors read zero and write nothing.
#include "power/sharedat.h"
#include "handles.h"
#include "jorbek.h"
#include "power/idletime.h"
#include "power/shareblock.h"

namespace tavorin {
namespace {

win::UniqueKernelHandle g_mapping;
win::UniqueView g_view;

TShareView* Block() {
    return static_cast<TShareView*>(g_view.get());
}

}  // namespace

void StartShareDat() {
    HookKM();
    g_mapping.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize,
                                         reinterpret_cast<const wchar_t*>(kShareBlockName)));
    if (g_mapping)
        g_view.reset(::MapViewOfFile(g_mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
}

void StopShareDat() {
    g_view.reset();
    UnhookKM();
    g_mapping.reset();
}

void ResetLastInputTime() {
    if (TShareView* b = Block())
        WriteLastInputTime(*b, ::GetTickCount());
}

std::int64_t GetLastInputTime() {
    const TShareView* b = Block();
    return b ? ReadLastInputTime(*b) : 0;
}

void SetInputWatching(bool watching) {
    if (TShareView* b = Block())
        b->Watching = watching ? 1 : 0;
}

bool GetInputWatching() {
    const TShareView* b = Block();
    return b && b->Watching != 0;
}

std::int64_t GetInputIdleTime() {
    const TShareView* b = Block();
    return b ? InputIdleTime(*b, ::GetTickCount()) : 0;
}

void PublishAppWindow(HWND appWindow) {
    if (TShareView* b = Block())
        b->AppWindow = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(appWindow));
}

}  // namespace tavorin
