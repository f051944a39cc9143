// PNG image lists: each picture becomes a 32-bit entry with its straight alpha, as the version 6 list keeps it.
#include "controls/pngimagelist.h"
#include <algorithm>
#include "pictures/gdipictures.h"

namespace tavorin::win {

// Keeps copies of the pictures in images_ and builds the system image list from them afresh on
// each change, then runs OnChange. A handle taken before a change is therefore no longer the
// current one.
TSubPngImageList::TSubPngImageList(int width, int height) : width_(width), height_(height) {
    Rebuild();
}

// A new size drops all pictures, so they must be added again; the same size keeps them.
void TSubPngImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_.clear();
    Rebuild();
    if (OnChange)
        OnChange(*this);
}

void TSubPngImageList::Add(const TPngGraphic& png) {
    images_.push_back(png);
    Rebuild();
    if (OnChange)
        OnChange(*this);
}

void TSubPngImageList::Clear() {
    if (images_.empty())
        return;
    images_.clear();
    Rebuild();
    if (OnChange)
        OnChange(*this);
}

void TSubPngImageList::Rebuild() {
    handle_.reset(CreateImageList(width_, height_, ILC_COLOR32, static_cast<int>(images_.size()), 4));
    for (const TPngGraphic& png : images_) {
        std::uint8_t* bits = nullptr;
        UniqueBitmap bmp = CreateDibSection32(width_, height_, &bits);
        if (!bmp || !bits)
            continue;
        std::fill(bits, bits + static_cast<std::size_t>(width_) * height_ * 4, 0);
        if (const TRGBAImage* image = png.Pixels(); image && !image->Empty()) {
            const int dx = (width_ - image->Width) / 2, dy = (height_ - image->Height) / 2;
            for (int y = 0; y < height_; ++y) {
                const int sy = y - dy;
                if (sy < 0 || sy >= image->Height)
                    continue;
                for (int x = 0; x < width_; ++x) {
                    const int sx = x - dx;
                    if (sx < 0 || sx >= image->Width)
                        continue;
                    const std::uint8_t* s = image->At(sx, sy);
                    std::uint8_t* d = bits + (static_cast<std::size_t>(y) * width_ + x) * 4;
                    d[0] = s[2];
                    d[1] = s[1];
                    d[2] = s[0];
                    d[3] = s[3];
                }
            }
        }
        AddToImageList(handle_.get(), bmp.get(), nullptr);
    }
}

}  // namespace tavorin::win
