// Picture files and the clipboard: loading any recognised picture file, copying pictures and bitmaps out.
#include "pictures/picturefile.h"
#include <cstring>
#include <span>
#include "filestream.h"
#include "handles.h"
#include "pictures/gdipictures.h"
#include "pictures/graphicrender.h"
#include "pictures/metafilegraphic.h"

namespace tavorin::win {

namespace {

// Loads picture files and puts pictures or bitmaps on the Windows clipboard. Both copy functions
// prepare their data completely, as a metafile handle or a packed 24-bit bitmap, before PutData
// opens the clipboard, so it is held only briefly. PutData takes over the handle it is given:
// after success the system owns it, after failure PutData frees it. The scope class closes the
// clipboard on every way out, but only if it was opened.
class TClipboardScope {
  public:
    explicit TClipboardScope(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~TClipboardScope() {
        if (open_)
            ::CloseClipboard();
    }
    TClipboardScope(const TClipboardScope&) = delete;
    TClipboardScope& operator=(const TClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

  private:
    bool open_;
};

// A packed device-independent bitmap (header then rows) in movable global memory, as CF_DIB wants it.
HGLOBAL PackedDib(const BITMAPINFOHEADER& header, const void* bits, std::size_t size) {
    // The clipboard requires movable memory. A null result passes through PutData, which reports
    // false.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + size);
    if (!memory)
        return nullptr;
    auto* target = static_cast<std::uint8_t*>(::GlobalLock(memory));
    std::memcpy(target, &header, sizeof(header));
    std::memcpy(target + sizeof(header), bits, size);
    ::GlobalUnlock(memory);
    return memory;
}

bool PutData(HWND owner, UINT format, HANDLE data) {
    if (!data)
        return false;
    TClipboardScope clipboard(owner);
    // The order matters: the clipboard must be open to be emptied, and emptying makes the owner
    // window its owner before data is set. Once SetClipboardData succeeds, the handle must not be
    // freed here.
    if (!clipboard.IsOpen() || !::EmptyClipboard() || !::SetClipboardData(format, data)) {
        // A metafile handle is not global memory, so each format has its own way of being freed.
        if (format == CF_ENHMETAFILE)
            ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
        else
            ::GlobalFree(data);
        return false;
    }
    return true;
}

}  // namespace

void LoadPictureFromFile(tavorin::TPicture& picture, const std::wstring& path) {
    // The whole file is read first, so a read error is thrown before the picture is touched.
    const std::string bytes = ReadWholeFile(path);
    picture.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool CopyPictureToClipboard(const tavorin::TPicture& picture, HWND owner) {
    const TGraphic* graphic = picture.Graphic();
    if (!graphic || graphic->IsEmpty())
        return false;
    // release() gives up the handle so that PutData alone is responsible for it.
    if (graphic->Kind() == TGraphicKind::Metafile)
        return PutData(owner, CF_ENHMETAFILE, EnhMetafileOf(static_cast<const TMetafileGraphic&>(*graphic)).release());
    const TRGBAImage image = RenderGraphic(*graphic);
    // DIB rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    const std::size_t stride = (static_cast<std::size_t>(image.Width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(stride * image.Height, 0);
    for (std::int32_t y = 0; y < image.Height; ++y) {
        // A positive biHeight means bottom-up rows, so the top row is written last in memory: with
        // height 3, y 0 goes to row 2.
        std::uint8_t* out = rows.data() + stride * (image.Height - 1 - y);
        const std::uint8_t* in = image.Row(y);
        for (std::int32_t x = 0; x < image.Width; ++x, in += 4, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = image.Width;
    header.biHeight = image.Height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rows.size());
    return PutData(owner, CF_DIB, PackedDib(header, rows.data(), rows.size()));
}

bool CopyBitmapToClipboard(HBITMAP bitmap, HWND owner) {
    BITMAP info{};
    // Refuses a null handle, one that is not a bitmap, and empty sizes. The bitmap must not be
    // selected into a device context, as GetDIBits requires.
    if (!bitmap || !::GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const std::size_t stride = (static_cast<std::size_t>(info.bmWidth) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(stride * info.bmHeight);
    header.biSizeImage = static_cast<DWORD>(rows.size());
    WindowDc screen(nullptr);
    // GetDIBits gets its own copy of the header, so whatever it writes there cannot alter the one
    // sent to the clipboard.
    BITMAPINFO query{};
    query.bmiHeader = header;
    if (!::GetDIBits(screen.get(), bitmap, 0, info.bmHeight, rows.data(), &query, DIB_RGB_COLORS))
        return false;
    return PutData(owner, CF_DIB, PackedDib(header, rows.data(), rows.size()));
}

}  // namespace tavorin::win
