// Draws the pictures of the control kit as RGBA PNGs: the menu check mark (16 x 16, and at 150 % and 200 % for
// displays of 144 and 192 DPI: the same tick drawn at the larger size).
//   make_kit_pictures OUT_DIR
// The check mark is a rounded two-stroke tick in dark slate with a one-pixel light halo, so it reads on the menu
// colour as well as on the highlight of a selected item.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Point {
    double x, y;
};

// Distance from p to the segment a-b.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

double PolylineDistance(Point p, const std::vector<Point>& line) {
    double d = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        d = std::min(d, SegmentDistance(p, line[i], line[i + 1]));
    return d;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Coverage of the stroke (radius r) and of its halo (radius r + 1), 8 x 8 samples per pixel; all lengths times
// the scale.
void DrawCheckMark(const std::string& path, double scale) {
    const int kSize = static_cast<int>(std::lround(16 * scale));
    constexpr int kSamples = 8;
    std::vector<Point> tick = {{3.6, 8.4}, {6.6, 11.6}, {12.6, 4.4}};
    for (Point& p : tick)
        p = {p.x * scale, p.y * scale};
    const double kRadius = 1.25 * scale;
    std::vector<unsigned char> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int stroke = 0, halo = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
                    double d = PolylineDistance(p, tick);
                    stroke += d <= kRadius;
                    halo += d <= kRadius + scale;
                }
            }
            const double n = kSamples * kSamples;
            const double s = stroke / n, h = halo / n;
            // Dark slate over a half-transparent white halo, straight alpha.
            const double haloAlpha = 0.55 * h;
            const double a = s + haloAlpha * (1 - s);
            auto channel = [&](double ink, double light) {
                return a > 0 ? (ink * s + light * haloAlpha * (1 - s)) / a : 0.0;
            };
            unsigned char* px = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            px[0] = static_cast<unsigned char>(std::lround(channel(0x1E, 0xFF)));
            px[1] = static_cast<unsigned char>(std::lround(channel(0x2B, 0xFF)));
            px[2] = static_cast<unsigned char>(std::lround(channel(0x3C, 0xFF)));
            px[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    if (!WritePng(path, kSize, kSize, rgba)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_kit_pictures OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    DrawCheckMark(dir + "/zorvo-checkmark.png", 1.0);
    DrawCheckMark(dir + "/zorvo-checkmark-150.png", 1.5);
    DrawCheckMark(dir + "/zorvo-checkmark-200.png", 2.0);
    return 0;
}
