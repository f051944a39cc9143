// The program's mapping of the shared block. Without a mapping the accessors read zero and write nothing.
#include "power/sharedat.h"
#include "handles.h"
#include "jorbek.h"
#include "oserror.h"
#include "power/idletime.h"
#include "power/shareblock.h"

namespace tavorin {
namespace {

win::UniqueKernelHandle g_mapping;
win::UniqueView g_view;

TShareView* Block() {
    return static_cast<TShareView*>(g_view.get());
}

void ShowReport(const std::wstring& text) {
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace

std::function<void(const std::wstring& text)>& ShareBlockReport() {
    static std::function<void(const std::wstring&)> report = ShowReport;
    return report;
}

void StartShareDat() {
    HookKM();
    g_mapping.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize,
                                         reinterpret_cast<const wchar_t*>(kShareBlockName)));
    if (g_mapping)
        g_view.reset(::MapViewOfFile(g_mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (g_view)
        return;
    // Said once here rather than on every tick: without the block no input is recorded, so the idle time is
    // unknown and everything that waits for it stays still.
    const DWORD error = ::GetLastError();
    g_mapping.reset();
    if (ShareBlockReport())
        ShareBlockReport()(L"Tavorin cannot open its shared memory block:\r\n" + win::SystemErrorText(error) +
                           L"\r\n\r\nThe automatic shut-down stays off while this copy runs, and later starts "
                           L"cannot find it.");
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

bool ShareBlockMapped() {
    return Block() != nullptr;
}

std::int64_t GetLastInputTime() {
    const TShareView* b = Block();
    return b ? ReadLastInputTime(*b) : 0;
}

std::optional<std::int64_t> RecordedLastInputTime() {
    const TShareView* b = Block();
    if (!b)
        return std::nullopt;
    return ReadLastInputTime(*b);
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
