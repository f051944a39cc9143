// Tests of graphics and the picture container: recognising files, copies, change notification, rendering.
#include "pictures/picture.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/graphicfactory.h"
#include "pictures/graphicrender.h"
#include "pictures/pnggraphic.h"
#include "pictures/rastergraphic.h"
#include "picture_samples.h"

namespace tavorin {
namespace {

// The loader gets bytes and no file name, so the kind can come from the content alone.
TEST(GraphicFactory, FilesAreRecognisedByTheirContentAndKeptByteForByte) {
    for (const test::TGraphicSample& sample : test::GraphicSamples()) {
        SCOPED_TRACE(sample.Name);
        const auto graphic = LoadGraphicFromBytes(sample.Bytes);
        EXPECT_EQ(graphic->Kind(), sample.Kind);
        EXPECT_EQ(graphic->Width(), sample.Width);
        EXPECT_EQ(graphic->Height(), sample.Height);
        EXPECT_FALSE(graphic->IsEmpty());
        EXPECT_EQ(graphic->SaveToBytes(), sample.Bytes);
        EXPECT_EQ(PictureKindOf(graphic->Kind()), sample.BlockKind);
    }
    // A bare GIF signature and an empty buffer both have to throw rather than give back an empty
    // graphic.
    EXPECT_THROW(LoadGraphicFromBytes(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}), ECodecError);
    EXPECT_THROW(LoadGraphicFromBytes(std::vector<std::uint8_t>{}), ECodecError);
}

TEST(Picture, ChangesAreReportedAndFailedLoadsLeaveThePictureAsItWas) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TPicture&) { ++changes; };
    const auto png = test::ReadTestFile("pictures/pngsuite/basn6a08.png");
    picture.LoadFromBytes(png);
    EXPECT_EQ(changes, 1);
    // Forty bytes hold the 8-byte PNG signature, the 25-byte IHDR chunk and 7 bytes of the next
    // chunk, so the header is whole but the image data is missing. The count must stay at 1.
    EXPECT_THROW(picture.LoadFromBytes(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)), ECodecError);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 32);

    TPicture copy;
    copy.Assign(picture);
    ASSERT_NE(copy.Graphic(), picture.Graphic()) << "a copy, not a shared graphic";
    EXPECT_EQ(copy.Graphic()->SaveToBytes(), png);
    // Clearing after the copy was taken shows that the two are independent: the original drops to
    // width 0 while the copy keeps 32.
    picture.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(copy.Width(), 32);
}

TEST(GraphicRender, PixelsAreBlendedOverBlackAndTheTransparentColourStaysBlack) {
    TRGBAImage image = TRGBAImage::Create(2, 2);
    // The second pixel has alpha 128, so 200 becomes 200 * 128 / 255, about 100, and 100 and 50
    // become 50 and 25. Alpha 0 gives black, and the result is opaque throughout.
    const std::uint8_t pixels[] = {200, 100, 50, 255, 200, 100, 50, 128, 10, 20, 30, 0, 40, 50, 60, 255};
    image.Pixels.assign(std::begin(pixels), std::end(pixels));
    const TRGBAImage blended = RenderGraphic(*TPngGraphic::FromImage(image));
    const std::uint8_t expected[] = {200, 100, 50, 255, 100, 50, 25, 255, 0, 0, 0, 255, 40, 50, 60, 255};
    EXPECT_EQ(blended.Pixels, std::vector<std::uint8_t>(std::begin(expected), std::end(expected)));

    // The transparent colour of a bitmap is its bottom-left pixel's.
    auto bitmap = TBitmapGraphic::FromImage(blended, 24);
    EXPECT_EQ(bitmap->TransparentColor(), 0x000000u);
    TRGBAImage keyed = blended;
    // This is the bottom-left pixel, so it sets the key: 200, 100, 50 is C8, 64, 32 in hex, with
    // red in the high byte.
    keyed.At(0, 1)[0] = 200, keyed.At(0, 1)[1] = 100, keyed.At(0, 1)[2] = 50;
    bitmap = TBitmapGraphic::FromImage(keyed, 24);
    EXPECT_EQ(bitmap->TransparentColor(), 0xC86432u);
    bitmap->SetTransparent(true);
    const TRGBAImage shown = RenderGraphic(*bitmap);
    // The top-left pixel is also 200, 100, 50, so it vanishes with the key pixel; 40, 50, 60 at
    // the bottom right differs and stays.
    EXPECT_EQ(shown.At(0, 0)[0], 0) << "same colour as the key";
    EXPECT_EQ(shown.At(1, 1)[0], 40);

    EXPECT_THROW(RenderGraphic(TPngGraphic()), ECodecError);
}

// A PNG that let go of its pixels keeps its size and header and gives the same pixels again, also to a copy
// made meanwhile; one without bytes of its own keeps what it has.
TEST(PngGraphic, ReleasedPixelsAreDecodedAgainFromTheBytes) {
    // The alpha bytes come out as 46, 98, 150, 202, 254 and 50, so no pixel is opaque and colours
    // under partial alpha must survive the round trip.
    TRGBAImage image = TRGBAImage::Create(3, 2);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<std::uint8_t>(i * 13 + 7);
    const auto png = TPngGraphic::FromImage(image);
    const std::vector<std::uint8_t> bytes = png->SaveToBytes();
    png->ReleasePixels();
    EXPECT_EQ(png->Width(), 3);
    EXPECT_EQ(png->Height(), 2);
    EXPECT_TRUE(png->HasAlphaChannel());
    // The clone has to be made before Pixels() is called on the original, or it would no longer be
    // a copy of a graphic without its pixels.
    const auto copy = png->Clone();
    EXPECT_EQ(png->SaveToBytes(), bytes);
    ASSERT_NE(png->Pixels(), nullptr);
    EXPECT_EQ(png->Pixels()->Pixels, image.Pixels);
    EXPECT_EQ(copy->Pixels()->Pixels, image.Pixels);
    EXPECT_EQ(RenderGraphic(*copy).Pixels, RenderGraphic(*TPngGraphic::FromImage(image)).Pixels);

    TPngGraphic empty;
    empty.ReleasePixels();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Pixels()->Pixels.empty());
}

TEST(GraphicRender, MetafilesNeedThePlatformsRenderer) {
    // A frame of 254 hundredths of a millimetre is a tenth of an inch, or 9.6 pixels at 96 to the
    // inch, which agrees with the width of 10 expected below.
    const auto metafile = LoadGraphicFromBytes(test::MakeEmf(254, 254));
    SetMetafileRenderer(nullptr);
    EXPECT_THROW(RenderGraphic(*metafile), ECodecError);
    SetMetafileRenderer([](const TMetafileGraphic& m) { return TRGBAImage::Create(m.Width(), m.Height()); });
    EXPECT_EQ(RenderGraphic(*metafile).Width, 10);
    // The renderer is set for the whole process, not per graphic, so it is removed again to keep
    // this lambda out of later tests.
    SetMetafileRenderer(nullptr);
}

TEST(RasterGraphic, HasNoFileFormatOfItsOwn) {
    TRasterGraphic raster(TRGBAImage::Create(3, 1));
    EXPECT_EQ(raster.Kind(), TGraphicKind::Other);
    // The class refuses even the bytes it wrote itself; the general loader reads those same bytes
    // as a bitmap.
    EXPECT_THROW(raster.LoadFromBytes(raster.SaveToBytes()), ECodecError);
    EXPECT_EQ(LoadGraphicFromBytes(raster.SaveToBytes())->Kind(), TGraphicKind::Bitmap);
}

}  // namespace
}  // namespace tavorin
