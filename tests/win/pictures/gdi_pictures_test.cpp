// Pictures against GDI itself: our decoders against GDI's own bitmap and icon drawing, and every class drawn.
#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "bmp_samples.h"
#include "clock/outlinedetect.h"
#include "handles.h"
#include "ico_samples.h"
#include "picture_samples.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/gdicanvas.h"
#include "pictures/gdipictures.h"
#include "pictures/graphicrender.h"
#include "pictures/metafilegraphic.h"
#include "pictures/pictureman.h"
#include "pictures/pnggraphic.h"
#include "testdata.h"

namespace tavorin::win {
namespace {

// A 32-bit memory surface filled with one colour, read back as RGBA.
class TSurface {
  public:
    // The bitmap is made in the body because bits_ is declared after bitmap_: made in the
    // initialiser list, its pixel address would be overwritten when bits_ is then set to nullptr.
    TSurface(int width, int height, COLORREF fill)
        : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
        bitmap_ = CreateDibSection32(width, height, &bits_);
        // A new memory context holds a 1 x 1 monochrome bitmap, so the section must be selected
        // before the fill below can reach its pixels.
        select_.emplace(dc_.get(), bitmap_.get());
        UniqueBrush brush(::CreateSolidBrush(fill));
        const RECT all{0, 0, width, height};
        ::FillRect(dc_.get(), &all, brush.get());
    }
    HDC Dc() const { return dc_.get(); }
    TRGBAImage Pixels() const { return ImageFromDibSection(bits_, width_, height_); }

  private:
    int width_, height_;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    std::uint8_t* bits_ = nullptr;
    // Declared last and so destroyed first, while dc_ and bitmap_ still exist: GDI does not delete
    // a bitmap that is selected into a context.
    std::optional<SelectGuard> select_;
};

// The picture blended over a plain background, as it should look once drawn.
TRGBAImage Over(const TRGBAImage& image, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The colours are taken as not yet multiplied by alpha, four bytes to a pixel with alpha last.
    TRGBAImage out = image;
    const std::uint8_t background[3] = {r, g, b};
    for (std::size_t i = 0; i < out.Pixels.size(); i += 4) {
        const int a = out.Pixels[i + 3];
        // Adding 127 before dividing by 255 rounds to the nearest value. Colour 200 with alpha 128
        // over background 40 gives 25600 + 5080 = 30680, and 30807 / 255 is 120.
        for (int c = 0; c < 3; ++c)
            out.Pixels[i + c] =
                static_cast<std::uint8_t>((out.Pixels[i + c] * a + background[c] * (255 - a) + 127) / 255);
        out.Pixels[i + 3] = 255;
    }
    return out;
}

// Compares all four channels and reports the single largest difference, so a wrong picture gives
// one failure instead of thousands. The size checks come first because the loop uses one index for
// both images; when they fail they leave this function, but the calling test goes on.
void ExpectNear(const TRGBAImage& actual, const TRGBAImage& expected, int tolerance) {
    ASSERT_EQ(actual.Width, expected.Width);
    ASSERT_EQ(actual.Height, expected.Height);
    int worst = 0;
    std::size_t where = 0;
    for (std::size_t i = 0; i < actual.Pixels.size(); ++i) {
        const int d = std::abs(actual.Pixels[i] - expected.Pixels[i]);
        if (d > worst)
            worst = d, where = i;
    }
    // The byte index is turned back into a pixel: in a picture 10 wide, byte 94 belongs to pixel
    // 23, reported as 3,2.
    EXPECT_LE(worst, tolerance) << "at pixel " << where / 4 % actual.Width << "," << where / 4 / actual.Width;
}

class GdiPicturesTest : public testing::Test {
  protected:
    // Installed before each case, since loading and drawing below depend on it. TearDown takes the
    // metafile renderer out again, so it does not stay set for tests outside this fixture.
    void SetUp() override { InstallGdiPictureSupport(); }
    void TearDown() override { SetMetafileRenderer(nullptr); }
};

TEST_F(GdiPicturesTest, BitmapsDecodeToWhatGdiDrawsFromTheSameFile) {
    auto samples = test::BmpSamples();
    samples.push_back({"real 24-bit file", test::ReadTestFile("pictures/bmp/nightshot_iso_100.bmp"), {}});
    for (const test::TBmpSample& sample : samples) {
        SCOPED_TRACE(sample.Name);
        const TDecodedBmp ours = DecodeBmp(sample.Bytes);
        TSurface surface(ours.Image.Width, ours.Image.Height, RGB(0, 0, 0));
        // A BMP file starts with a 14-byte file header. The info header and any colour table
        // follow it directly, which is the layout BITMAPINFO expects.
        const auto* info = reinterpret_cast<const BITMAPINFO*>(sample.Bytes.data() + 14);
        // Bytes 10 to 13 of the file header hold the offset of the pixel data from the start of
        // the file.
        const std::uint32_t offBits = *reinterpret_cast<const std::uint32_t*>(sample.Bytes.data() + 10);
        // Source and target sizes are equal, so GDI converts the pixel format without scaling and
        // an exact comparison is possible. The result is a count of scan lines, with 0 for
        // failure.
        const int drawn =
            ::StretchDIBits(surface.Dc(), 0, 0, ours.Image.Width, ours.Image.Height, 0, 0, ours.Image.Width,
                            ours.Image.Height, sample.Bytes.data() + offBits, info, DIB_RGB_COLORS, SRCCOPY);
        ASSERT_GT(drawn, 0);
        // GDI copies the colours and leaves alpha alone; compare the colours.
        TRGBAImage colours = ours.Image;
        // ExpectNear compares alpha too, so it is set to the opaque value that the surface has to
        // read back.
        for (std::size_t i = 3; i < colours.Pixels.size(); i += 4)
            colours.Pixels[i] = 255;
        ExpectNear(surface.Pixels(), colours, 0);
    }
}

TEST_F(GdiPicturesTest, IconsDecodeToWhatTheSystemDrawsOfThem) {
    // Each inner list is one icon file. The last one holds three sizes, so the loader also has to
    // pick one; the surface takes its size from that pick.
    const std::vector<std::vector<test::TIconPicture>> icons = {
        {test::PalettedIconPicture(32)},
        {test::AlphaIconPicture(32)},
        {test::PngIconPicture(48)},
        {test::PalettedIconPicture(16), test::AlphaIconPicture(32), test::PngIconPicture(48)},
    };
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        TPicture picture;
        picture.LoadFromBytes(test::MakeIcon(icons[i]));
        const TGraphic& icon = *picture.Graphic();
        TSurface surface(icon.Width(), icon.Height(), RGB(40, 90, 160));
        THdcCanvas canvas(surface.Dc());
        canvas.DrawGraphic(icon, 0, 0);
        // Two levels of difference are allowed because the system may round its alpha blending
        // differently from Over.
        ExpectNear(surface.Pixels(), Over(*icon.Pixels(), 40, 90, 160), 2);
    }
}

TEST_F(GdiPicturesTest, EveryClassDrawsAtItsPlace) {
    for (const test::TGraphicSample& sample : test::GraphicSamples()) {
        if (sample.Kind == TGraphicKind::Metafile)
            continue;  // an empty drawing; metafiles have a test of their own
        SCOPED_TRACE(sample.Name);
        TPictureMan man;
        man.Picture().LoadFromBytes(sample.Bytes);
        // The margin is on the left and top alone, so the picture's last pixel falls on the
        // surface's last pixel.
        TSurface surface(sample.Width + 10, sample.Height + 7, RGB(200, 200, 200));
        THdcCanvas canvas(surface.Dc());
        const HGDIOBJ paletteBefore = ::GetCurrentObject(surface.Dc(), OBJ_PAL);
        man.Draw(canvas, 10, 7);
        EXPECT_EQ(::GetCurrentObject(surface.Dc(), OBJ_PAL), paletteBefore) << "the palette is put back";
        const TRGBAImage shown = surface.Pixels();
        const TRGBAImage expected = Over(*man.Picture().Graphic()->Pixels(), 200, 200, 200);
        // The pixel diagonally before the corner at 10,7 must still have the fill colour.
        EXPECT_EQ(shown.At(9, 6)[0], 200) << "nothing drawn before the corner";
        // Samples the first pixel, the last and one inside. For a 32 x 32 picture these are 0,0,
        // then 31,31, then 16,10.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{sample.Width - 1, sample.Height - 1},
                                   std::pair{sample.Width / 2, sample.Height / 3}}) {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(shown.At(10 + x, 7 + y)[c], expected.At(x, y)[c], 2) << x << "," << y;
        }
    }
}

TEST_F(GdiPicturesTest, TransparentBitmapsLeaveTheirBottomLeftColourOut) {
    TRGBAImage image = TRGBAImage::Create(3, 2);
    for (std::size_t i = 0; i < image.Pixels.size(); i += 4)
        image.Pixels[i] = 10, image.Pixels[i + 1] = 20, image.Pixels[i + 2] = 30, image.Pixels[i + 3] = 255;
    // One pixel becomes 250,20,30. The bottom left one at 0,1 keeps 10,20,30, which makes that the
    // colour to leave out.
    image.At(1, 0)[0] = 250;
    TPictureMan man;
    man.SetTransparent(true);
    man.Picture().SetGraphic(TBitmapGraphic::FromImage(image, 24));
    TSurface surface(3, 2, RGB(0, 255, 0));
    THdcCanvas canvas(surface.Dc());
    man.Draw(canvas, 0, 0);
    const TRGBAImage shown = surface.Pixels();
    // Green tells the two apart: 255 comes from the surface, while a drawn key pixel would give
    // 20.
    EXPECT_EQ(shown.At(0, 1)[1], 255) << "the key colour shows the background";
    EXPECT_EQ(shown.At(1, 0)[0], 250);
    EXPECT_EQ(shown.At(1, 0)[1], 20);
}

// An enhanced metafile of a red rectangle on the left half of a 2 x 1 inch frame.
std::vector<std::uint8_t> RecordEmf() {
    WindowDc screen(nullptr);
    // 5080 hundredths are 50.8 mm, or 2 inches, and 2540 are 1 inch.
    const RECT frame{0, 0, 5080, 2540};  // hundredths of a millimetre
    HDC dc = ::CreateEnhMetaFileW(screen.get(), nullptr, &frame, nullptr);
    // The same 2 x 1 inches in pixels of the recording context: at 96 pixels to the inch 192 x 96,
    // so the red part is 96 wide.
    const int pxWidth = ::GetDeviceCaps(dc, LOGPIXELSX) * 2, pxHeight = ::GetDeviceCaps(dc, LOGPIXELSY);
    UniqueBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
    const RECT left{0, 0, pxWidth / 2, pxHeight};
    ::FillRect(dc, &left, red.get());
    // Closing ends the recording and also frees dc, so there is no separate delete.
    UniqueEnhMetafile metafile(::CloseEnhMetaFile(dc));
    // Called without a buffer, GetEnhMetaFileBits returns the size needed; the second call fills
    // the vector.
    std::vector<std::uint8_t> bytes(::GetEnhMetaFileBits(metafile.get(), 0, nullptr));
    ::GetEnhMetaFileBits(metafile.get(), static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

TEST_F(GdiPicturesTest, MetafilesArePlayedIntoTheirSizeAndRenderedForThePortableCode) {
    TPictureMan man;
    man.Picture().LoadFromBytes(RecordEmf());
    ASSERT_EQ(man.Picture().Graphic()->Kind(), TGraphicKind::Metafile);
    // Two inches by one at 96 pixels to the inch.
    EXPECT_EQ(man.Width(), 192);
    EXPECT_EQ(man.Height(), 96);
    TSurface surface(200, 100, RGB(255, 255, 255));
    THdcCanvas canvas(surface.Dc());
    man.Draw(canvas, 4, 2);
    const TRGBAImage shown = surface.Pixels();
    // Drawn at 4,2, the picture covers x from 4 to 195 and its red half ends at 99, so 40 lies
    // inside it and 150 beyond it.
    EXPECT_EQ(shown.At(40, 50)[1], 0) << "red inside the left half";
    EXPECT_EQ(shown.At(40, 50)[0], 255);
    EXPECT_EQ(shown.At(150, 50)[1], 255) << "the right half is not drawn on";

    // The rendered image has no offset: x 10 is in the red half and 180 in the half nothing was
    // drawn on.
    const TRGBAImage rendered = RenderGraphic(*man.Picture().Graphic());
    EXPECT_EQ(rendered.At(10, 10)[0], 255);
    EXPECT_EQ(rendered.At(180, 10)[0], 0) << "rendered on black";
    // A metafile picture block is written as the metafile's bytes, and an outline can be found in it.
    TPolyPolygonRgn outline;
    DetectOutline(*man.Picture().Graphic(), 127, outline);
    // The one red rectangle must come out as a single polygon.
    EXPECT_EQ(outline.Counts.size(), 1u);
}

TEST_F(GdiPicturesTest, PlaceableWindowsMetafilesAreConvertedAndDrawn) {
    // A Windows metafile of a blue rectangle, in units of 1/1440 inch, with the placeable header in front.
    HDC dc = ::CreateMetaFileW(nullptr);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, 1440, 720, nullptr);
    // Without a pen GDI draws a rectangle one unit short on the right and bottom, so 1441 x 721
    // below fills the 1440 x 720 window.
    UniqueBrush blue(::CreateSolidBrush(RGB(0, 0, 255)));
    ::SelectObject(dc, blue.get());
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::Rectangle(dc, 0, 0, 1441, 721);
    HMETAFILE metafile = ::CloseMetaFile(dc);
    std::vector<std::uint8_t> wmf(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(wmf.size()), wmf.data());
    ::DeleteMetaFile(metafile);
    // Only the 22 bytes of the placeable header are kept from the sample; the metafile just
    // recorded takes the place of what followed them.
    std::vector<std::uint8_t> bytes = test::MakePlaceableWmf(1440, 720, 1440);
    bytes.resize(22);
    bytes.insert(bytes.end(), wmf.begin(), wmf.end());

    TPictureMan man;
    man.Picture().LoadFromBytes(bytes);
    // 1440 units at 1440 to the inch are one inch, or 96 pixels, and 720 units are 48.
    EXPECT_EQ(man.Width(), 96);
    EXPECT_EQ(man.Height(), 48);
    TSurface surface(100, 50, RGB(255, 255, 255));
    THdcCanvas canvas(surface.Dc());
    man.Draw(canvas, 0, 0);
    const TRGBAImage shown = surface.Pixels();
    EXPECT_EQ(shown.At(48, 24)[2], 255);
    EXPECT_EQ(shown.At(48, 24)[0], 0);
    EXPECT_EQ(shown.At(98, 49)[0], 255) << "outside the picture";
}

}  // namespace
}  // namespace tavorin::win
