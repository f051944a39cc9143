// The common controls' library, loaded once on first use and kept.
#include "controls/commoncontrols.h"

namespace tavorin::win {

namespace {

// By name, not by path: the program's manifest redirects the name to the version 6 controls (a full path would
// load the old ones), and the library search was limited to the system folder at start.
HMODULE Library() {
    static const HMODULE library = ::LoadLibraryW(L"comctl32.dll");
    return library;
}

template <typename Fn>
Fn Entry(const char* name) {
    const HMODULE library = Library();
    return library ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library, name))) : nullptr;
}

}  // namespace

bool InitCommonControlClasses(DWORD classes) {
    static const auto init = Entry<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("InitCommonControlsEx");
    INITCOMMONCONTROLSEX icc{sizeof icc, classes};
    return init && init(&icc);
}

HIMAGELIST CreateImageList(int width, int height, UINT flags, int initial, int grow) {
    static const auto create = Entry<HIMAGELIST(WINAPI*)(int, int, UINT, int, int)>("ImageList_Create");
    return create ? create(width, height, flags, initial, grow) : nullptr;
}

int AddToImageList(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    static const auto add = Entry<int(WINAPI*)(HIMAGELIST, HBITMAP, HBITMAP)>("ImageList_Add");
    return add ? add(list, image, mask) : -1;
}

bool DestroyImageList(HIMAGELIST list) {
    static const auto destroy = Entry<BOOL(WINAPI*)(HIMAGELIST)>("ImageList_Destroy");
    return destroy && destroy(list);
}

}  // namespace tavorin::win
