// Test pictures.
#include "kit_pictures.h"

namespace tavorin::win::test {

// Fills an image pixel by pixel with one colour and alpha and turns it into a PNG graphic, which
// the second function hands on to a new picture.
std::unique_ptr<TPngGraphic> SolidPng(int width, int height, COLORREF color, std::uint8_t alpha) {
    TRGBAImage image = TRGBAImage::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            // Bytes go in as red, green, blue, alpha, whereas a COLORREF keeps red lowest.
            p[0] = GetRValue(color);
            p[1] = GetGValue(color);
            p[2] = GetBValue(color);
            p[3] = alpha;
        }
    return TPngGraphic::FromImage(image);
}

std::unique_ptr<TPicture> SolidPicture(int width, int height, COLORREF color) {
    auto picture = std::make_unique<TPicture>();
    picture->SetGraphic(SolidPng(width, height, color));
    return picture;
}

}  // namespace tavorin::win::test
