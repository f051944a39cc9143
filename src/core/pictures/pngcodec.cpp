// PNG decoding to RGBA (every colour type, bit depth and interlacing libpng reads) and PNG encoding on libpng.
#include "pictures/pngcodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include "base/errors.h"
#include "pictures/limits.h"

namespace tavorin {

namespace {

// Decodes PNG bytes to RGBA and encodes RGBA to PNG, with libpng driven through a TPngJob.
// DecodePng and EncodePng own the C++ objects and libpng's structs, RunDecode and RunEncode hold
// the setjmp point, and DecodeSteps and EncodeSteps make the calls that may jump. On an error
// OnError stores the text in the job and jumps, the Run function returns false, and the outer
// function destroys the structs before it throws ECodecError with that text.
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;

// Each entry takes five bytes, four letters and a zero, as libpng expects; the last zero is the
// literal's own terminator. The count below must follow the list, since libpng cannot find the end
// itself.
const png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = 18;

// libpng reports errors by longjmp. Every routine that libpng can leave that way keeps only trivial locals, and
// all state lives in this record behind a pointer, so the jump skips no destructor and loses no value.
struct TPngJob {
    // Decoding reads Input and fills Decoded through Rows; encoding reads Source and fills Output.
    // Message serves both.
    std::span<const std::uint8_t> Input;
    std::size_t Position = 0;
    char Message[160] = {};
    TDecodedPng* Decoded = nullptr;
    std::vector<png_bytep> Rows;
    const TRGBAImage* Source = nullptr;
    std::vector<std::uint8_t>* Output = nullptr;
};

void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
    // The array starts zeroed and at most 159 characters are copied, so a longer message is cut
    // but stays terminated.
    std::strncpy(job->Message, message ? message : "PNG error", sizeof(job->Message) - 1);
    // libpng does not allow its error handler to return, so the jump must be the last step.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadData(png_structp png, png_bytep out, std::size_t count) {
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    // Position never exceeds the input size, so this subtraction cannot wrap, while Position +
    // count could for a huge count.
    if (count > job->Input.size() - job->Position)
        png_error(png, "Unexpected end of PNG data");
    std::memcpy(out, job->Input.data() + job->Position, count);
    job->Position += count;
}

void WriteData(png_structp png, png_bytep data, std::size_t count) {
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    // The exception must not pass through libpng's C frames, and a jump out of the catch block
    // would skip the end of its handling. The flag carries the failure past the block, where
    // png_error may jump.
    bool failed = false;
    try {
        job->Output->insert(job->Output->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (failed)
        png_error(png, "Not enough memory for the PNG data");
}

void FlushData(png_structp) {}

// Deflate cannot inflate more than about 1032 bytes from one, so a header that promises far more raw data than
// the file could hold is damaged; refusing it early keeps a forged size from reaching the allocator.
bool PlausibleDataSize(const TPngHeader& header, std::size_t fileSize) {
    // Samples per pixel, indexed by colour type: 1 for grey and palette, 2 for grey with alpha, 3
    // for RGB, 4 for RGB with alpha. The zeros stand at types 1 and 5, which PNG does not define.
    static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(kChannels[header.ColorType]) * header.BitDepth;
    // Rows are padded to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.Width) * bitsPerPixel + 7) / 8;
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(header.Height) * rowBytes;
    // A 100-byte file may promise up to 100 * 1032 + 1024 = 104224 bytes, so a 200 x 200 RGBA
    // header, 160000 bytes, is refused.
    return rawBytes <= static_cast<std::uint64_t>(fileSize) * 1032 + 1024;
}

void DecodeSteps(png_structp png, png_infop info, TPngJob* job) {
    // The limits must be set before png_read_info, which checks the header against them.
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    // Only the header, palette, transparency and image data matter here. Every other chunk is skipped unread:
    // libpng would otherwise allocate what a text chunk's length claims, gigabytes for a damaged one.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // The call above covers only chunks libpng does not know; those it can interpret have to be
    // named.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    TPngHeader& header = job->Decoded->Header;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    header.Width = static_cast<std::int32_t>(width);
    header.Height = static_cast<std::int32_t>(height);
    header.BitDepth = static_cast<std::uint8_t>(bitDepth);
    header.ColorType = static_cast<std::uint8_t>(colorType);
    header.Interlaced = interlace != PNG_INTERLACE_NONE;
    // Two sides within their limits can still give too large an area. The product is taken in 64
    // bits, so it cannot wrap before the comparison.
    if (static_cast<std::int64_t>(width) * height > MaxPicturePixels())
        png_error(png, "Picture is too large");
    if (!PlausibleDataSize(header, job->Input.size()))
        png_error(png, "PNG data too short for the picture size");

    // From here on the transformations bring every colour type to four 8-bit samples. A 2-bit grey
    // picture with a transparency chunk is widened to 8 bits, gains alpha from the chunk and then
    // has its grey copied to red, green and blue.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // An opaque alpha byte is added only when neither an alpha channel nor a transparency chunk
    // supplies one.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Until this call info describes the file's own rows; afterwards png_get_rowbytes reports the
    // transformed size.
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart, so libpng would write past the
    // buffer if its rows were longer.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "Unexpected PNG row layout");

    TRGBAImage& image = job->Decoded->Image;
    bool outOfMemory = false;
    try {
        image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        job->Rows.resize(height);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory)
        png_error(png, "Not enough memory for the picture");
    image.Width = header.Width;
    image.Height = header.Height;
    // Pixels must not be resized after this loop, or the row pointers would dangle.
    for (png_uint_32 y = 0; y < height; ++y)
        job->Rows[y] = image.Pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, job->Rows.data());
}

bool RunDecode(png_structp png, png_infop info, TPngJob* job) {
    // The frame that called setjmp must still be active when libpng jumps, so the work is called
    // from here and not placed after a helper that has returned.
    if (setjmp(png_jmpbuf(png)))
        return false;
    DecodeSteps(png, info, job);
    return true;
}

void EncodeSteps(png_structp png, png_infop info, TPngJob* job) {
    const TRGBAImage& image = *job->Source;
    png_set_write_fn(png, job, WriteData, FlushData);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Without interlacing a single pass over the rows, top to bottom, writes the whole picture.
    for (std::int32_t y = 0; y < image.Height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.Row(y)));
    png_write_end(png, nullptr);
}

bool RunEncode(png_structp png, png_infop info, TPngJob* job) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    EncodeSteps(png, info, job);
    return true;
}

}  // namespace

bool IsPngSignature(std::span<const std::uint8_t> bytes) {
    // The length is tested first because png_sig_cmp reads all eight bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

TDecodedPng DecodePng(std::span<const std::uint8_t> bytes) {
    if (!IsPngSignature(bytes))
        throw ECodecError("Not a PNG picture");
    TDecodedPng decoded;
    TPngJob job;
    job.Input = bytes;
    job.Decoded = &decoded;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since it is not created without png; only a struct that
    // exists is destroyed.
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        throw ECodecError("Cannot start the PNG decoder");
    }
    png_set_read_fn(png, &job, ReadData);
    const bool ok = RunDecode(png, info, &job);
    // Runs on success and failure alike, before the throw, because C++ unwinding does not release
    // libpng's structs.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        throw ECodecError(std::string(job.Message));
    return decoded;
}

std::vector<std::uint8_t> EncodePng(const TRGBAImage& image) {
    // EncodeSteps hands out row pointers without checking them, so a pixel buffer shorter than the
    // size claims would be read past its end.
    if (image.Empty() || image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        throw ECodecError("Cannot encode an empty picture as PNG");
    std::vector<std::uint8_t> output;
    TPngJob job;
    job.Source = &image;
    job.Output = &output;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(png ? &png : nullptr, nullptr);
        throw ECodecError("Cannot start the PNG encoder");
    }
    const bool ok = RunEncode(png, info, &job);
    png_destroy_write_struct(&png, &info);
    if (!ok)
        throw ECodecError(std::string(job.Message));
    return output;
}

}  // namespace tavorin
