// Garden view and lights in a real context, a grown bush and butterflies drawn into it (with a screenshot).
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/random.h"
#include "geo/rgbbuffer.h"
#include "gl/glmatrices.h"
#include "gl/gldraw.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"
#include "screensaver/bush.h"
#include "screensaver/garden.h"
#include "screensaver/gardenview.h"

namespace tavorin::win {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

TRGBByteArray ReadBackBuffer() {
    TRGBByteArray pixels(static_cast<std::size_t>(kWidth) * kHeight);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int CountChanged(const TRGBByteArray& a, const TRGBByteArray& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        changed += a[i] == b[i] ? 0 : 1;
    return changed;
}

// Writes rows bottom-up as OpenGL reads them into a PNG named in $TAVORIN_SCREENSHOTS, when that is set.
void SaveScreenshot(const TRGBByteArray& pixels, const char* name) {
    const char* folder = std::getenv("TAVORIN_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    // A Unix path reaches this Windows program unchanged; Wine shows the host's root as drive Z:.
    std::string path = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        FAIL() << "PNG writing failed";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = kHeight - 1; y >= 0; --y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<std::size_t>(y) * kWidth]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class GardenViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        viewer.CreateWnd(nullptr, 0, 0, kWidth, kHeight);
        ASSERT_NE(viewer.RenderContext(), nullptr);
        viewer.RenderContext()->MakeCurrent();
        // Something to clear away.
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GeoTransform = IdentityMatrix();
        FlowerMaterial = BlankMaterial;
    }
    void TearDown() override {
        FastMode = true;
        wglMakeCurrent(nullptr, nullptr);
    }
    TOpenGLViewer viewer;
};

TEST_F(GardenViewTest, SetsThePerspectiveTheCameraAndTheLightsAndClearsToBlack) {
    SetupGardenView();
    EXPECT_EQ(PixelsPerUnit, 100);
    EXPECT_NEAR(SceneDepth, 5.2129, 1e-4);
    EXPECT_NEAR(EyeDistance, 20.1411, 1e-4);
    const TGLMatrices m = GetMatrices();
    // Frustum of 8 x 6 units at the near plane 14.9282.
    EXPECT_NEAR(m.Projection[0], 2 * 14.9282 / 8, 1e-4);
    EXPECT_NEAR(m.Projection[5], 2 * 14.9282 / 6, 1e-4);
    EXPECT_EQ(m.Projection[11], -1);
    EXPECT_NEAR(m.ModelView[14], -20.1411, 1e-4);
    EXPECT_EQ(m.MatrixMode, GL_MODELVIEW);
    // The light was placed with identity matrices: it sits 1000 units behind the eye, not behind the scene.
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_EQ(position[2], 1000);
    EXPECT_EQ(position[3], 1);
    GLfloat diffuse[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 0.9f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    GLint twoSided = 0, localViewer = 0, shade = 0;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(twoSided, GL_TRUE);
    EXPECT_EQ(localViewer, GL_TRUE);
    EXPECT_EQ(shade, GL_SMOOTH);
    const TRGBByteArray back = ReadBackBuffer();
    EXPECT_EQ(CountChanged(back, TRGBByteArray(back.size())), 0);
    glReadBuffer(GL_FRONT);
    TRGBByte front{1, 1, 1};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, &front);
    EXPECT_EQ(front, (TRGBByte{0, 0, 0}));
}

TEST_F(GardenViewTest, GrownBushCoversAPlausibleAreaAndButterfliesLandWhereTheyArePut) {
    SetupGardenView();
    const TRGBByteArray cleared = ReadBackBuffer();
    RandSeed(2024);
    FastMode = false;
    TBush bush;
    Draw(bush.Mesh(), false, false, 0, 0.0001);
    const TRGBByteArray withBush = ReadBackBuffer();
    // Stems, leaves and flowers: more than a sliver, far less than the whole picture.
    const int changed = CountChanged(cleared, withBush);
    EXPECT_GT(changed, kWidth * kHeight / 50);
    EXPECT_LT(changed, kWidth * kHeight * 3 / 4);
    // The bush rises from its root in the middle fifth of the bottom edge of the box (which, being at the depth of
    // the scene's centre, shows a little above the picture's bottom): its lowest pixels are low and central.
    int lowest = -1;
    long lowestX = 0, lowestCount = 0;
    for (int y = 0; y < kHeight && lowest < 0; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            if (!(withBush[i] == cleared[i])) {
                lowest = y;
                lowestX += x;
                ++lowestCount;
            }
        }
    ASSERT_GE(lowest, 0);
    EXPECT_LT(lowest, kHeight / 4);
    EXPECT_GT(lowestX / lowestCount, kWidth / 3);
    EXPECT_LT(lowestX / lowestCount, kWidth * 2 / 3);

    // A butterfly in front of the bush, at the left edge of the middle: its pixels are around its projection.
    TButterfly butterfly(true);
    const TPoint3D at{-2.5, 1.5, 3};
    const TGLMatrices before = GetMatrices();
    DrawButterfly(butterfly, 3, at, {0.6, 0, 0.8});
    EXPECT_EQ(GetMatrices().ModelView, before.ModelView);
    const TRGBByteArray withButterfly = ReadBackBuffer();
    const TPoint3D w = ProjectPoint(at);
    const int cx = static_cast<int>(w.x), cy = static_cast<int>(w.y);
    const int reach = static_cast<int>(butterfly.Radius() * PixelsPerUnit * 1.5) + 2;
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            if (withButterfly[i] == withBush[i])
                continue;
            (std::abs(x - cx) <= reach && std::abs(y - cy) <= reach ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);

    TButterfly pink(false);
    DrawButterfly(pink, 2, {2.8, -1.5, 2}, {-0.4, 0, 0.9});
    SaveScreenshot(ReadBackBuffer(), "garden_bush.png");
}

}  // namespace
}  // namespace tavorin::win
