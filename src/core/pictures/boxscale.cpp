// Pictures resized by a box filter, and the place a picture takes in a box when it keeps its shape.
#include "pictures/boxscale.h"

#include <algorithm>
#include <vector>

#include "base/errors.h"

namespace tavorin {

namespace {

// One source pixel's share of a target pixel along one axis.
struct TTap {
    std::int32_t Source;
    std::uint32_t Weight;
};

// Target pixel i covers [i * source, (i + 1) * source) and source pixel j covers [j * target, (j + 1) * target)
// in units of 1 / (source * target) of the axis, so the overlaps are whole numbers and the weights of each target
// pixel add up to the source length.
std::vector<std::vector<TTap>> Taps(std::int32_t source, std::int32_t target) {
    std::vector<std::vector<TTap>> taps(static_cast<std::size_t>(target));
    for (std::int64_t i = 0; i < target; ++i) {
        const std::int64_t from = i * source, to = from + source;
        for (std::int64_t j = from / target; j < source && j * target < to; ++j) {
            const std::int64_t overlap = std::min(to, (j + 1) * target) - std::max(from, j * target);
            if (overlap > 0)
                taps[static_cast<std::size_t>(i)].push_back(
                    {static_cast<std::int32_t>(j), static_cast<std::uint32_t>(overlap)});
        }
    }
    return taps;
}

std::uint8_t RoundedQuotient(std::uint64_t sum, std::uint64_t divisor) {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum + divisor / 2) / divisor));
}

}  // namespace

TFitRect FitKeepingAspect(std::int32_t pictureWidth, std::int32_t pictureHeight, std::int32_t boxWidth,
                          std::int32_t boxHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {};
    const std::int64_t pw = pictureWidth, ph = pictureHeight;
    std::int64_t w = boxWidth, h = (boxWidth * ph * 2 + pw) / (pw * 2);
    if (h > boxHeight) {
        h = boxHeight;
        w = (boxHeight * pw * 2 + ph) / (ph * 2);
    }
    w = std::clamp<std::int64_t>(w, 1, boxWidth);
    h = std::clamp<std::int64_t>(h, 1, boxHeight);
    return {static_cast<std::int32_t>((boxWidth - w) / 2), static_cast<std::int32_t>((boxHeight - h) / 2),
            static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

TRGBAImage ScaleBox(const TRGBAImage& picture, std::int32_t width, std::int32_t height) {
    TRGBAImage result = TRGBAImage::Create(width, height);
    if (picture.Empty() || picture.Pixels.size() < static_cast<std::size_t>(picture.Width) * picture.Height * 4)
        throw ECodecError("The picture has no pixels");
    const auto columns = Taps(picture.Width, width);
    const auto rows = Taps(picture.Height, height);
    // Per target column of the current target row: alpha-weighted red, green, blue, and the alpha sum. A term is at
    // most 255 * 255 * weightX * weightY and the weights of a pixel add up to picture.Width * picture.Height, so
    // the sums stay below 2^44.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    const std::uint64_t area = static_cast<std::uint64_t>(picture.Width) * static_cast<std::uint64_t>(picture.Height);
    for (std::int32_t y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const TTap& row : rows[static_cast<std::size_t>(y)]) {
            const std::uint8_t* source = picture.Row(row.Source);
            for (std::int32_t x = 0; x < width; ++x) {
                std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 4];
                for (const TTap& column : columns[static_cast<std::size_t>(x)]) {
                    const std::uint8_t* p = source + static_cast<std::size_t>(column.Source) * 4;
                    const std::uint64_t w = static_cast<std::uint64_t>(column.Weight) * row.Weight * p[3];
                    s[0] += w * p[0];
                    s[1] += w * p[1];
                    s[2] += w * p[2];
                    s[3] += w;
                }
            }
        }
        std::uint8_t* target = result.Row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 4];
            std::uint8_t* p = target + static_cast<std::size_t>(x) * 4;
            if (s[3] != 0)
                for (int c = 0; c < 3; ++c)
                    p[c] = RoundedQuotient(s[c], s[3]);
            p[3] = RoundedQuotient(s[3], area);
        }
    }
    return result;
}

}  // namespace tavorin
