// Picture files and the clipboard: loading any recognised picture file, copying pictures and bitmaps out.
#pragma once
#include <windows.h>
#include <string>
#include "pictures/picture.h"

namespace tavorin::win {

// Reads the file (Unicode path) and loads it into the picture; throws EStreamError or ECodecError, leaving the
// picture as it was.
void LoadPictureFromFile(tavorin::TPicture& picture, const std::wstring& path);

// Puts the picture on the clipboard: a metafile as an enhanced metafile, anything else as a 24-bit device-independent
// bitmap of what it shows on black. Returns false when the clipboard is busy or the picture is empty.
bool CopyPictureToClipboard(const tavorin::TPicture& picture, HWND owner);

// Puts a copy of the bitmap on the clipboard as a device-independent bitmap; the caller keeps the bitmap.
bool CopyBitmapToClipboard(HBITMAP bitmap, HWND owner);

}  // namespace tavorin::win
