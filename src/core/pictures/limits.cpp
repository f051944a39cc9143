// Size bounds every picture decoder checks before it allocates pixels.
#include "pictures/limits.h"

#include <atomic>

#include "base/errors.h"

namespace tavorin {

namespace {

// Holds one process-wide pixel bound, atomic so that it can be changed while other threads decode.
std::atomic<std::int64_t> gMaxPixels{static_cast<std::int64_t>(kMaxPictureSide) * kMaxPictureSide};

}  // namespace

std::int64_t MaxPicturePixels() {
    return gMaxPixels.load();
}

void SetMaxPicturePixels(std::int64_t pixels) {
    // Zero or less becomes 1, so a 1 x 1 picture still passes.
    gMaxPixels.store(pixels > 0 ? pixels : 1);
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1)
        throw ECodecError("Picture has no pixels");
    // The sides are tested first, which keeps the product from overflowing.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > MaxPicturePixels())
        throw ECodecError("Picture is too large");
}

}  // namespace tavorin
