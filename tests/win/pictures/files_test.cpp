// Picture files and the clipboard under Wine: loading by content from Unicode paths, copying pictures out.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "clock/region.h"
#include "handles.h"
#include "picture_samples.h"
#include "pictures/gdipictures.h"
#include "pictures/graphicrender.h"
#include "pictures/picturefile.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Checks pictures on their way in from files and out to the clipboard. The file test writes each
// sample under a Unicode path, loads it and compares class and bytes. The clipboard tests copy a
// picture or bitmap out, then read the DIB back through ReadClipboardDib and check single bytes of
// its rows. They use the system's one clipboard, so it must be closed again before the next copy.
std::wstring TempFolder() {
    wchar_t buffer[MAX_PATH];
    ::GetTempPathW(MAX_PATH, buffer);
    return buffer;
}

// The file is opened without sharing and closed when the handle leaves scope, so the caller can
// load it right afterwards.
void WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

TEST(PictureFile, LoadsEveryClassByContentFromUnicodePaths) {
    const std::wstring folder = TempFolder() + L"Bilder \u00e4\u00f6 \u6642\u8a08\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    for (const test::TGraphicSample& sample : test::GraphicSamples()) {
        SCOPED_TRACE(sample.Name);
        // The extension does not decide the class.
        const std::wstring path = folder + L"picture \u263a.dat";
        WriteFile(path, sample.Bytes);
        TPicture picture;
        LoadPictureFromFile(picture, path);
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->Kind(), sample.Kind);
        // Saving has to give back the very bytes that were loaded.
        EXPECT_EQ(picture.Graphic()->SaveToBytes(), sample.Bytes);
        ::DeleteFileW(path.c_str());
    }
    TPicture picture;
    EXPECT_THROW(LoadPictureFromFile(picture, folder + L"missing.png"), EStreamError);
    ::RemoveDirectoryW(folder.c_str());
}

// A copy of the clipboard's data, still usable after the clipboard is closed.
struct TClipboardDib {
    BITMAPINFOHEADER Header{};
    std::vector<std::uint8_t> Rows;
};

bool ReadClipboardDib(TClipboardDib& dib) {
    if (!::OpenClipboard(nullptr))
        return false;
    // The clipboard keeps ownership of this handle, so it is locked and copied but not freed.
    HANDLE data = ::GetClipboardData(CF_DIB);
    bool ok = false;
    if (data) {
        const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(data));
        std::memcpy(&dib.Header, bytes, sizeof(dib.Header));
        // Everything after the header counts as rows; GlobalSize may round up, so there can be
        // spare bytes at the end.
        const std::size_t size = ::GlobalSize(data) - dib.Header.biSize;
        dib.Rows.assign(bytes + dib.Header.biSize, bytes + dib.Header.biSize + size);
        ::GlobalUnlock(data);
        ok = true;
    }
    ::CloseClipboard();
    return ok;
}

TEST(Clipboard, PicturesGoOutAsBitmapsOfWhatTheyShowAndMetafilesAsMetafiles) {
    // Comes before the pictures are loaded and drawn.
    InstallGdiPictureSupport();
    TPicture picture;
    picture.LoadFromBytes(test::ReadTestFile("pictures/pngsuite/basn6a08.png"));
    ASSERT_TRUE(CopyPictureToClipboard(picture, nullptr));
    TClipboardDib dib;
    ASSERT_TRUE(ReadClipboardDib(dib));
    EXPECT_EQ(dib.Header.biWidth, 32);
    EXPECT_EQ(dib.Header.biHeight, 32);
    EXPECT_EQ(dib.Header.biBitCount, 24);
    // Bottom-up rows of blue, green, red: the first stored pixel is the picture's bottom-left, over black.
    const TRGBAImage shown = RenderGraphic(*picture.Graphic());
    // Row 31 is the bottom one of 32. Blue is stored first but is component 2 of the RGBA pixel,
    // hence the crossed indexes.
    EXPECT_EQ(dib.Rows[0], shown.At(0, 31)[2]);
    EXPECT_EQ(dib.Rows[2], shown.At(0, 31)[0]);

    picture.LoadFromBytes(test::MakeEmf(2540, 2540));
    ASSERT_TRUE(CopyPictureToClipboard(picture, nullptr));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
    ::CloseClipboard();

    picture.Clear();
    EXPECT_FALSE(CopyPictureToClipboard(picture, nullptr));
    // Leaves no renderer set for later tests.
    SetMetafileRenderer(nullptr);
}

TEST(Clipboard, OutlineBitmapGoesOutBlackWithTheShapeWhite) {
    // One polygon of 4 points, spanning x 2 to 8 and y 2 to 6.
    const TPolyPolygonRgn square{{4}, {{2, 2}, {8, 2}, {8, 6}, {2, 6}}};
    UniqueBitmap bitmap = OutlineToBitmap(square, 10, 8);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(CopyBitmapToClipboard(bitmap.get(), nullptr));
    TClipboardDib dib;
    ASSERT_TRUE(ReadClipboardDib(dib));
    EXPECT_EQ(dib.Header.biWidth, 10);
    EXPECT_EQ(dib.Header.biHeight, 8);
    const std::size_t stride = 32;  // 10 pixels of 3 bytes, padded
    // Reads the blue byte, turning y over because rows are stored bottom-up: (5, 4) is at 3 * 32 +
    // 15 = 111.
    auto at = [&](int x, int y) { return dib.Rows[(7 - y) * stride + 3 * x]; };
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(5, 4), 255);
    EXPECT_EQ(at(9, 7), 0);
}

}  // namespace
}  // namespace tavorin::win
