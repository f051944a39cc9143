// Tests of the JPEG decoder on libjpeg-turbo's sample files and on grey and CMYK files made here.
#include "pictures/jpegcodec.h"

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "testdata.h"

namespace tavorin {
namespace {

using test::ReadTestFile;

// The reference picture the samples were compressed from (binary PPM, 8 bits).
TRGBAImage ReadPpm(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    // Skips leading white space and stops on the white space after the token, without consuming
    // it.
    auto token = [&]() {
        while (at < bytes.size() && std::isspace(bytes[at]))
            ++at;
        std::string t;
        while (at < bytes.size() && !std::isspace(bytes[at]))
            t += static_cast<char>(bytes[at++]);
        return t;
    };
    EXPECT_EQ(token(), "P6");
    // The two declarators are initialised from left to right, so the width is read before the
    // height, as the file stores them.
    const int width = std::stoi(token()), height = std::stoi(token());
    EXPECT_EQ(token(), "255");
    // Exactly one separator follows the maximum value. Skipping a run of white space here could
    // swallow pixel bytes that happen to have such values.
    ++at;
    TRGBAImage image = TRGBAImage::Create(width, height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        for (int c = 0; c < 3; ++c)
            image.Pixels[4 * i + c] = bytes[at + 3 * i + c];
        image.Pixels[4 * i + 3] = 255;
    }
    return image;
}

// Averages over all bytes, alpha included. Where both pictures are opaque, alpha adds nothing to
// the sum but still counts in the divisor: a difference of 4 in each colour gives 3. The second
// picture must have at least as many bytes as the first.
double MeanDifference(const TRGBAImage& a, const TRGBAImage& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i)
        sum += std::abs(a.Pixels[i] - b.Pixels[i]);
    return sum / a.Pixels.size();
}

TEST(JpegSamples, BaselineIntegerAndArithmeticFilesDecodeCloseToTheirSource) {
    const TRGBAImage reference = ReadPpm(ReadTestFile("pictures/jpeg/testorig.ppm"));
    for (const char* name : {"testorig.jpg", "testimgint.jpg", "testimgari.jpg"}) {
        SCOPED_TRACE(name);
        const TRGBAImage image = DecodeJpeg(ReadTestFile(std::string("pictures/jpeg/") + name));
        // The sizes are asserted, not just expected, because the comparison below indexes both
        // pictures by the first one's length.
        ASSERT_EQ(image.Width, 227);
        ASSERT_EQ(image.Height, 149);
        // JPEG loses detail, so only closeness can be asked for. With equal alpha, a mean of 4
        // over four channels allows about 5.3 for each colour.
        EXPECT_LT(MeanDifference(image, reference), 4.0);
        for (std::size_t i = 3; i < image.Pixels.size(); i += 4)
            ASSERT_EQ(image.Pixels[i], 255);
    }
}

TEST(JpegSamples, TwelveBitAndDamagedFilesFailWithTheCodecError) {
    EXPECT_THROW(DecodeJpeg(ReadTestFile("pictures/jpeg/testorig12.jpg")), ECodecError);
    const auto bytes = ReadTestFile("pictures/jpeg/testorig.jpg");
    // A file cut short is an error, not a picture padded with grey.
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{100}, bytes.size() / 2, bytes.size() - 2}) {
        SCOPED_TRACE(cut);
        // The cuts run from no data, through the two-byte start marker alone, to a file that lacks
        // just its last two bytes, where a JPEG keeps its end marker.
        EXPECT_THROW(DecodeJpeg(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut)), ECodecError);
    }
    EXPECT_THROW(DecodeJpeg(ReadTestFile("pictures/pngsuite/basn2c08.png")), ECodecError);
}

// Compresses a small picture with libjpeg in the given colour space (errors abort the test program).
std::vector<std::uint8_t> Compress(J_COLOR_SPACE space,
                                   int components,
                                   const std::vector<std::uint8_t>& samples,
                                   int width,
                                   int height,
                                   bool adobe) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, since creation itself
    // can report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself, and the caller has to
    // free it.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so the input description has to be filled in first.
    jpeg_set_defaults(&info);
    // The file keeps the colour space of the samples, so they are stored without conversion and
    // the tests know the values in the file.
    jpeg_set_colorspace(&info, space);
    // The highest quality keeps the loss near rounding error, which lets the tests use a tolerance
    // of 3.
    jpeg_set_quality(&info, 100, TRUE);
    // Has to follow jpeg_set_colorspace, which sets this flag itself and would overwrite the value
    // wanted here.
    info.write_Adobe_marker = adobe;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The interface takes non-const rows although the compressor only reads them.
        // next_scanline advances with each written row, so it serves as loop counter and row
        // index.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last data and sets out and size to their final values; they can't be
    // used before this.
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer, so it is freed
    // separately, after the copy.
    std::free(out);
    return bytes;
}

TEST(JpegDecode, GreyPicturesBecomeEqualRedGreenAndBlue) {
    std::vector<std::uint8_t> grey(16 * 16);
    // A horizontal ramp: each row runs from 0 to 240 in steps of 16, so swapped or shifted columns
    // would exceed the tolerance.
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<std::uint8_t>((i % 16) * 16);
    const TRGBAImage image = DecodeJpeg(Compress(JCS_GRAYSCALE, 1, grey, 16, 16, false));
    ASSERT_EQ(image.Width, 16);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const std::uint8_t* p = image.Pixels.data() + 4 * i;
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_NEAR(p[0], grey[i], 3);
        EXPECT_EQ(p[3], 255);
    }
}

TEST(JpegDecode, CmykInksAreTurnedIntoRgbPlainOrAdobeInverted) {
    // Cyan ink only, at full strength, gives red 0 with green and blue untouched.
    struct TCase {
        bool Adobe;
        std::uint8_t Cyan, Key;  // as stored in the file
        std::uint8_t Red, Green;
    };
    const TCase cases[] = {
        {false, 255, 0, 0, 255},    // plain: 255 is full ink
        {true, 0, 255, 0, 255},     // Adobe: stored inverted, 0 is full ink
        {false, 0, 128, 127, 127},  // half black
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Adobe << " " << int(c.Cyan) << " " << int(c.Key));
        // Magenta and yellow are set to no ink, which is 0 in a plain file and 255 in an inverted
        // one. Blue therefore has to equal green. In the last case key 128 leaves 255 - 128 = 127
        // in every channel.
        std::vector<std::uint8_t> cmyk;
        for (int i = 0; i < 8 * 8; ++i)
            cmyk.insert(cmyk.end(), {c.Cyan, static_cast<std::uint8_t>(c.Adobe ? 255 : 0),
                                     static_cast<std::uint8_t>(c.Adobe ? 255 : 0), c.Key});
        const TRGBAImage image = DecodeJpeg(Compress(JCS_CMYK, 4, cmyk, 8, 8, c.Adobe));
        // The picture is one flat colour, so its first pixel stands for the rest.
        EXPECT_NEAR(image.Pixels[0], c.Red, 3);
        EXPECT_NEAR(image.Pixels[1], c.Green, 3);
        EXPECT_NEAR(image.Pixels[2], c.Green, 3);
    }
}

}  // namespace
}  // namespace tavorin
