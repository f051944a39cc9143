// JPEG decoding to RGBA on libjpeg-turbo (grey, YCbCr, RGB, CMYK and YCCK pictures; 8-bit precision).
#include "pictures/jpegcodec.h"

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <climits>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/errors.h"
#include "pictures/limits.h"

namespace tavorin {

namespace {

// libjpeg reports errors through error_exit, which jumps back here. As with the PNG decoder, everything that
// libjpeg can leave by that jump keeps only trivial locals; the state lives in this record.
struct TJpegJob {
    jpeg_error_mgr Errors;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = {};
    std::span<const std::uint8_t> Input;
    TRGBAImage* Image = nullptr;
    std::vector<std::uint8_t> Row;
};

TJpegJob* JobOf(j_common_ptr info) {
    return static_cast<TJpegJob*>(info->client_data);
}

void OnErrorExit(j_common_ptr info) {
    TJpegJob* job = JobOf(info);
    (*info->err->format_message)(info, job->Message);
    std::longjmp(job->Jump, 1);
}

[[noreturn]] void Fail(j_decompress_ptr info, const char* message) {
    TJpegJob* job = JobOf(reinterpret_cast<j_common_ptr>(info));
    std::strncpy(job->Message, message, sizeof(job->Message) - 1);
    std::longjmp(job->Jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    // A file that stops early would be padded with grey by the library; treat it as the damage it is.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        OnErrorExit(info);
}

void ConvertCmykRow(const std::uint8_t* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 4) {
        // Adobe's files store the ink amounts inverted; plain CMYK stores them as they are.
        const unsigned k = inverted ? in[3] : 255u - in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned v = inverted ? in[c] : 255u - in[c];
            out[c] = static_cast<std::uint8_t>((v * k + 127) / 255);
        }
        out[3] = 255;
    }
}

void DecodeSteps(jpeg_decompress_struct* info, TJpegJob* job) {
    jpeg_create_decompress(info);
    jpeg_mem_src(info, job->Input.data(), static_cast<unsigned long>(job->Input.size()));
    jpeg_read_header(info, TRUE);
    const std::int64_t width = info->image_width, height = info->image_height;
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > MaxPicturePixels())
        Fail(info, "Picture is too large");
    // Multi-scan files keep whole-picture coefficient arrays; bound them by the same pixel limit (the library
    // refuses to go beyond its memory limit because it has no backing store).
    const std::int64_t memoryLimit = MaxPicturePixels() * 8 + (16 << 20);
    info->mem->max_memory_to_use = static_cast<long>(memoryLimit < LONG_MAX ? memoryLimit : LONG_MAX);
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    if (info->output_components != 4)
        Fail(info, "Unsupported JPEG colour space");

    bool outOfMemory = false;
    try {
        *job->Image = TRGBAImage();
        job->Image->Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        job->Row.resize(static_cast<std::size_t>(width) * 4);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory)
        Fail(info, "Not enough memory for the picture");
    job->Image->Width = static_cast<std::int32_t>(width);
    job->Image->Height = static_cast<std::int32_t>(height);
    while (info->output_scanline < info->output_height) {
        std::uint8_t* target = job->Image->Row(static_cast<std::int32_t>(info->output_scanline));
        JSAMPROW row = cmyk ? job->Row.data() : target;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            Fail(info, "JPEG data ends too early");
        if (cmyk)
            ConvertCmykRow(job->Row.data(), target, info->output_width, info->saw_Adobe_marker);
    }
    jpeg_finish_decompress(info);
}

bool RunDecode(jpeg_decompress_struct* info, TJpegJob* job) {
    if (setjmp(job->Jump))
        return false;
    DecodeSteps(info, job);
    return true;
}

}  // namespace

bool IsJpegSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

TRGBAImage DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        throw ECodecError("JPEG data is empty");
    TRGBAImage image;
    TJpegJob job;
    job.Input = bytes;
    job.Image = &image;
    // Zeroed, so destroying it is safe even when creating it failed.
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&job.Errors);
    info.client_data = &job;
    job.Errors.error_exit = OnErrorExit;
    job.Errors.emit_message = OnMessage;
    const bool ok = RunDecode(&info, &job);
    jpeg_destroy_decompress(&info);
    if (!ok)
        throw ECodecError(std::string(job.Message));
    return image;
}

}  // namespace tavorin
