// The system's common controls, reached through a library loaded on first use: an idle clock shows none of them,
// and the library costs a resident megabyte as soon as it is loaded (Wine's decodes the tooltips' three large
// message icons when it starts).
#pragma once
#include <windows.h>
#include <commctrl.h>

namespace tavorin::win {

// InitCommonControlsEx of the loaded library; false when it cannot be loaded.
bool InitCommonControlClasses(DWORD classes);
// ImageList_Create, ImageList_Add and ImageList_Destroy; null, -1 and false when the library cannot be loaded.
HIMAGELIST CreateImageList(int width, int height, UINT flags, int initial, int grow);
int AddToImageList(HIMAGELIST list, HBITMAP image, HBITMAP mask);
bool DestroyImageList(HIMAGELIST list);

}  // namespace tavorin::win
