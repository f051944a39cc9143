// Draws the flower garden once, as the saver's own drawing shows it, and writes it shrunk to a 24-bit bitmap for
// the launcher's preview. Runs under Wine with a display (tools/make-saver-preview.sh).
// usage: garden_preview_picture OUTPUT.bmp [WIDTH HEIGHT]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "base/random.h"
#include "geo/rgbbuffer.h"
#include "gl/gldraw.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"
#include "pictures/bmpcodec.h"
#include "pictures/boxscale.h"
#include "screensaver/bush.h"
#include "screensaver/garden.h"
#include "screensaver/gardenview.h"

namespace tavorin::win {
namespace {

// Drawn four times the picture's size, so every stem and petal is averaged into it rather than sampled.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The scene of the README's garden: one grown bush of a fixed seed and two butterflies.
void DrawScene() {
    SetupGardenView();
    RandSeed(2024);
    FastMode = false;
    TBush bush;
    Draw(bush.Mesh(), false, false, 0, 0.0001);
    TButterfly yellow(true);
    DrawButterfly(yellow, 3, {-2.5, 1.5, 3}, {0.6, 0, 0.8});
    TButterfly pink(false);
    DrawButterfly(pink, 2, {2.8, -1.5, 2}, {-0.4, 0, 0.9});
    glFinish();
}

TRGBAImage ReadBackBuffer() {
    TRGBByteArray rgb(static_cast<std::size_t>(kWidth) * kHeight);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    TRGBAImage image = TRGBAImage::Create(kWidth, kHeight);
    // OpenGL's rows run from the bottom.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const TRGBByte& from = rgb[static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x];
            std::uint8_t* to = image.At(x, y);
            to[0] = from.r;
            to[1] = from.g;
            to[2] = from.b;
            to[3] = 255;
        }
    return image;
}

// Draws the garden and writes it at width x height; an exit code as the program's.
int WritePicture(const wchar_t* path, int width, int height) {
    if (!InitOpenGL()) {
        std::fprintf(stderr, "no OpenGL\n");
        return 1;
    }
    InitFlowers();
    TOpenGLViewer viewer;
    viewer.CreateWnd(nullptr, 0, 0, kWidth, kHeight);
    viewer.RenderContext()->MakeCurrent();
    DrawScene();
    const std::vector<std::uint8_t> bytes = EncodeBmp(ScaleBox(ReadBackBuffer(), width, height), 24);
    wglMakeCurrent(nullptr, nullptr);
    FILE* file = _wfopen(path, L"wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "cannot write the picture\n");
        if (file)
            std::fclose(file);
        return 1;
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tavorin::win

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: garden_preview_picture OUTPUT.bmp [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc == 4 ? _wtoi(argv[2]) : 200;
    const int height = argc == 4 ? _wtoi(argv[3]) : 150;
    try {
        return tavorin::win::WritePicture(argv[1], width, height);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
