// Draws the built-in clock face (301 x 301 RGBA PNG) that fits the nine-lobed default window outline.
//   make_default_clock OUT.png NUMERAL_FONT.ttf LABEL_FONT.ttf
// A brass bezel sculpted along the nine lobes with a blue stud on each, a recessed navy sunburst dial with a
// minute track, gold hour marks and cream numerals. Light falls from the upper left, as on the clock's hands.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 301;
constexpr double kPi = std::numbers::pi;
constexpr double kCentre = kSize / 2.0;  // pixel centres sit at x + 0.5
constexpr double kHalf = kSize * 0.5;    // the outline's half size
constexpr double kDialRadius = 121.0;
constexpr double kChamfer = 2.6;
constexpr double kTrackOuter = 117.0;
constexpr double kTrackInner = 109.5;
constexpr double kHourTickInner = 102.5;
constexpr double kNumeralRadius = 88.0;
constexpr int kSamples = 4;  // per axis, per pixel

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
};

Color Mix(const Color& x, const Color& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Source over destination, straight alpha.
Color Over(const Color& dst, const Color& src) {
    const double a = src.a + dst.a * (1 - src.a);
    if (a <= 0)
        return {};
    auto ch = [&](double s, double d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double Smooth(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// The same wave the program's outline uses.
double LobeWave(double t) {
    t -= 2 * kPi * std::floor(t / (2 * kPi));
    const double s = std::fabs(std::sin(t));
    return (t >= kPi / 2 && t <= 3 * kPi / 2) ? 1 - s / 2 : s / 2;
}

// Radius of the window outline at screen angle a (y downwards).
double OutlineRadius(double a) {
    const double t = a - kPi / 2;
    return (std::fabs(LobeWave(9 * t)) + 6) / 7 * kHalf;
}

struct Vec3 {
    double x, y, z;
};

Vec3 Normalize(Vec3 v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

const Vec3 kLight = Normalize({-1, -1, 1.3});
const Vec3 kHalfway = Normalize({kLight.x, kLight.y, kLight.z + 1});

// Lambert plus a tight highlight for a surface normal.
void Shade(Vec3 n, double& diffuse, double& specular, double shininess) {
    diffuse = std::max(0.0, Dot(n, kLight));
    specular = std::pow(std::max(0.0, Dot(n, kHalfway)), shininess);
}

Color Brass(Vec3 n, double grain) {
    double diffuse, specular;
    Shade(n, diffuse, specular, 36);
    const Color dark{0.30, 0.20, 0.07, 1}, mid{0.74, 0.56, 0.24, 1}, light{0.99, 0.90, 0.62, 1};
    const double level = Clamp01(0.18 + 0.82 * diffuse + grain);
    Color c = level < 0.6 ? Mix(dark, mid, level / 0.6) : Mix(mid, light, (level - 0.6) / 0.4);
    return Mix(c, {1, 0.98, 0.9, 1}, Clamp01(specular * 0.85));
}

// Distance from p to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double t = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    const double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// One sample of the face at (x, y) relative to the centre, y downwards.
Color Sample(double x, double y) {
    const double r = std::sqrt(x * x + y * y);
    const double a = std::atan2(y, x);
    const double outer = OutlineRadius(a);
    if (r > outer)
        return {};
    const double rx = r > 0 ? x / r : 0, ry = r > 0 ? y / r : 0;

    Color c;
    if (r >= kDialRadius) {
        // The bezel: a dome across its width, so each lobe swells like a petal.
        // The dome starts behind a narrow chamfer that slopes down into the dial.
        const double width = outer - kDialRadius - kChamfer;
        const double u = Clamp01((r - kDialRadius - kChamfer) / width);
        const double slope = r < kDialRadius + kChamfer ? -1.6 : 5.5 * kPi * std::cos(kPi * u) / width;
        Vec3 n = Normalize({-slope * rx, -slope * ry, 1});
        const double grain = 0.025 * std::sin(r * 5.3) + 0.015 * std::sin(a * 140);
        c = Brass(n, grain);
        // A crisp dark rim where the window is cut, and the step down into the dial.
        c = Mix(c, {0.16, 0.10, 0.03, 1}, Smooth(outer - 2.2, outer - 0.2, r) * 0.85);
        c = Mix(c, {0.12, 0.08, 0.02, 1}, (1 - Smooth(kDialRadius, kDialRadius + 0.9, r)) * 0.8);
        // A blue glass stud on the crest of each lobe.
        for (int k = 0; k < 9; ++k) {
            const double peak = kPi / 9 + 2 * kPi * k / 9 + kPi / 2;
            const double sr = (kDialRadius + kHalf) / 2 + 1.5;
            const double sx = std::cos(peak) * sr, sy = std::sin(peak) * sr;
            const double dx = x - sx, dy = y - sy, d = std::sqrt(dx * dx + dy * dy);
            const double radius = 4.6;
            if (d < radius + 1.2) {
                // Setting ring of dark brass, then the domed stone.
                const Color ring{0.25, 0.17, 0.05, 1};
                c = Mix(c, ring, (1 - Smooth(radius + 0.2, radius + 1.2, d)) * 0.9);
                if (d < radius) {
                    const double z = std::sqrt(std::max(0.0, radius * radius - d * d));
                    double diffuse, specular;
                    Shade(Normalize({dx, dy, z}), diffuse, specular, 60);
                    Color stone = Mix({0.02, 0.05, 0.22, 1}, {0.20, 0.42, 0.95, 1}, Clamp01(diffuse * 0.9));
                    stone = Mix(stone, {1, 1, 1, 1}, Clamp01(specular * 1.1));
                    c = Mix(c, stone, 1 - Smooth(radius - 0.8, radius, d));
                }
            }
        }
        return c;
    }

    // The dial: navy with a sunburst that catches the light, lighter towards the middle.
    const double sun = 0.5 + 0.5 * std::cos(2 * (a - (-3 * kPi / 4)));
    const double rays = 0.035 * std::sin(a * 120);
    const double fall = r / kDialRadius;
    Color dial = Mix({0.10, 0.20, 0.44, 1}, {0.03, 0.07, 0.20, 1}, Clamp01(fall * fall));
    dial = Mix(dial, {0.22, 0.36, 0.66, 1}, Clamp01(sun * 0.35 + rays));
    // Fine rings engraved around the centre.
    if (r < 38)
        dial = Mix(dial, {0.02, 0.05, 0.15, 1},
                   (0.5 + 0.5 * std::sin(r * 2 * kPi / 2.2)) * 0.25 * (1 - Smooth(33, 38, r)));
    c = dial;

    // Minute track.
    const Color cream{0.95, 0.92, 0.82, 1};
    auto line = [&](double distance, double halfWidth, const Color& ink, double strength) {
        c = Mix(c, ink, (1 - Smooth(halfWidth - 0.5, halfWidth + 0.5, distance)) * strength);
    };
    line(std::fabs(r - kTrackOuter), 0.55, cream, 0.9);
    line(std::fabs(r - kTrackInner), 0.45, cream, 0.7);
    for (int m = 0; m < 60; ++m) {
        const double angle = m * 2 * kPi / 60 - kPi / 2;
        const double cx = std::cos(angle), cy = std::sin(angle);
        if (m % 5 == 0) {
            // Hour marks: raised gold batons with a shadow to their lower right.
            const double inner = m == 0 ? kHourTickInner - 3 : kHourTickInner;
            const double halfWidth = m % 15 == 0 ? 2.3 : 1.7;
            const double sd =
                SegmentDistance(x - 1.2, y - 1.2, cx * inner, cy * inner, cx * kTrackOuter, cy * kTrackOuter);
            line(sd, halfWidth, {0, 0, 0.02, 1}, 0.45);
            const double d = SegmentDistance(x, y, cx * inner, cy * inner, cx * kTrackOuter, cy * kTrackOuter);
            const double across = (x * -cy + y * cx);
            const double offset = across - (cx * 0 + cy * 0);
            const double tilt = Clamp01(0.5 - offset / (2 * halfWidth));
            Color gold = Mix({0.70, 0.50, 0.18, 1}, {1.0, 0.90, 0.60, 1}, tilt);
            line(d, halfWidth, gold, 1);
        } else {
            line(SegmentDistance(x, y, cx * kTrackInner, cy * kTrackInner, cx * kTrackOuter, cy * kTrackOuter), 0.5,
                 cream, 0.85);
        }
    }

    // The bezel shades the dial's upper-left edge.
    const double sx = x - 3.2, sy = y - 3.2;
    const double shifted = std::sqrt(sx * sx + sy * sy);
    c = Mix(c, {0, 0, 0.02, 1}, Smooth(kDialRadius - 7, kDialRadius - 0.5, shifted) * 0.7);
    return c;
}

struct Layer {
    std::vector<double> cover = std::vector<double>(kSize * kSize, 0.0);
    double& At(int x, int y) { return cover[y * kSize + x]; }
};

// Draws text centred at (cx, cy) into a coverage layer.
void DrawText(FT_Face face,
              int pixelHeight,
              const std::string& text,
              double cx,
              double cy,
              double tracking,
              Layer& layer) {
    FT_Set_Pixel_Sizes(face, 0, pixelHeight);
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        FT_Load_Char(face, static_cast<unsigned char>(text[i]), FT_LOAD_DEFAULT);
        width += face->glyph->advance.x / 64.0 + (i + 1 < text.size() ? tracking : 0);
    }
    const double ascent = face->size->metrics.ascender / 64.0;
    const double capHeight = pixelHeight * 0.70;
    double penX = cx - width / 2;
    const double baseline = cy + capHeight / 2;
    (void)ascent;
    for (char ch : text) {
        FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        const int left = static_cast<int>(std::lround(penX)) + g->bitmap_left;
        const int top = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= kSize || py >= kSize)
                    continue;
                const double v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0;
                layer.At(px, py) = std::max(layer.At(px, py), v);
            }
        penX += g->advance.x / 64.0 + tracking;
    }
}

bool WritePng(const char* path, const std::vector<unsigned char>& rgba) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSize; ++y)
        png_write_row(png, const_cast<unsigned char*>(rgba.data() + y * kSize * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUT.png NUMERAL_FONT.ttf LABEL_FONT.ttf\n", argv[0]);
        return 2;
    }
    std::vector<Color> face(kSize * kSize);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            Color sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples - kCentre;
                    const double y = py + (sy + 0.5) / kSamples - kCentre;
                    const Color s = Sample(x, y);
                    // Premultiplied sums, so transparent samples do not darken the edge.
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            const double n = kSamples * kSamples;
            face[py * kSize + px] = sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : Color{};
        }

    FT_Library library;
    FT_Face numeralFont, labelFont;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[2], 0, &numeralFont) ||
        FT_New_Face(library, argv[3], 0, &labelFont)) {
        std::fprintf(stderr, "cannot load the fonts\n");
        return 1;
    }
    Layer numerals, label;
    for (int h = 1; h <= 12; ++h) {
        const double angle = h * 2 * kPi / 12 - kPi / 2;
        DrawText(numeralFont, 21, std::to_string(h), kCentre + std::cos(angle) * kNumeralRadius,
                 kCentre + std::sin(angle) * kNumeralRadius, 0, numerals);
    }
    DrawText(labelFont, 10, "TAVORIN", kCentre, kCentre - 44, 1.6, label);

    // Numerals in cream with a soft shadow to the lower right; the label in gold.
    std::vector<unsigned char> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color c = face[y * kSize + x];
            if (c.a > 0) {
                const double shadow = (x >= 1 && y >= 1) ? numerals.At(x - 1, y - 1) : 0;
                c = Over(c, {0, 0, 0.03, shadow * 0.6});
                c = Over(c, {0.96, 0.93, 0.84, numerals.At(x, y)});
                c = Over(c, {0.93, 0.78, 0.42, label.At(x, y)});
            }
            unsigned char* p = rgba.data() + (y * kSize + x) * 4;
            p[0] = static_cast<unsigned char>(std::lround(Clamp01(c.r) * 255));
            p[1] = static_cast<unsigned char>(std::lround(Clamp01(c.g) * 255));
            p[2] = static_cast<unsigned char>(std::lround(Clamp01(c.b) * 255));
            p[3] = static_cast<unsigned char>(std::lround(Clamp01(c.a) * 255));
            if (p[3] == 0)
                p[0] = p[1] = p[2] = 0;
        }
    FT_Done_Face(numeralFont);
    FT_Done_Face(labelFont);
    FT_Done_FreeType(library);
    if (!WritePng(argv[1], rgba)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
