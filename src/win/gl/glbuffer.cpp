// Grabbing and drawing back frame-buffer rectangles in window pixels.
#include "gl/glbuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/rounding.h"
#include "geo/blur.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"

namespace tavorin::win {

namespace {

// Reads a rectangle of the frame buffer into memory and later paints it back at the same window
// position. The other capture methods work out a rectangle and hand it to Capture, which records
// position, size, colour and optional depth; Draw then works from those fields. Both run in the
// current OpenGL context under a pixel projection, and a scoped object puts the caller's matrices
// back. Window coordinates computed in floating point are rounded and clamped to the int range
// before they become edges.
int RoundToInt(double v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(RoundHalfEven(v), lo, hi));
}

struct TMatricesRestore {
    TGLMatrices saved = GetMatrices();
    ~TMatricesRestore() { SetMatrices(saved); }
};

}  // namespace

void TGLBuffer::Capture(int left, int bottom, int right, int top, bool withDepth) {
    glFinish();
    TMatricesRestore restore;
    SetPixelProjection();
    // Both edges are inclusive, so left 10 and right 12 give a width of 3. The 64-bit subtraction
    // cannot overflow for edges clamped to the ends of the int range.
    const std::int64_t w = static_cast<std::int64_t>(right) - left + 1;
    const std::int64_t h = static_cast<std::int64_t>(top) - bottom + 1;
    FLeft = left;
    FBottom = bottom;
    FHasDepth = withDepth;
    if (w <= 0 || h <= 0) {
        FWidth = FHeight = 0;
        FPixels.clear();
        FDepth.clear();
        return;
    }
    FWidth = static_cast<int>(w);
    FHeight = static_cast<int>(h);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    FPixels.assign(count, TRGBByte{});
    // With the default alignment of 4, an RGB row 3 pixels wide would take 12 bytes instead of 9
    // and no longer match the tightly packed array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, FWidth, FHeight, GL_RGB, GL_UNSIGNED_BYTE, FPixels.data());
    if (withDepth) {
        FDepth.assign(count, 0.0f);
        glReadPixels(left, bottom, FWidth, FHeight, GL_DEPTH_COMPONENT, GL_FLOAT, FDepth.data());
    } else {
        FDepth.clear();
    }
}

void TGLBuffer::CaptureAround(const TPoint3D& point, double radius, bool withDepth) {
    const TPoint3D w = ProjectPoint(point);
    Capture(RoundToInt(w.x - radius), RoundToInt(w.y - radius), RoundToInt(w.x + radius), RoundToInt(w.y + radius),
            withDepth);
}

void TGLBuffer::CaptureViewport(bool withDepth) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    Capture(vp[0], vp[1], vp[0] + vp[2] - 1, vp[1] + vp[3] - 1, withDepth);
}

void TGLBuffer::Draw() {
    if (FWidth == 0 || FHeight == 0)
        return;
    TMatricesRestore restore;
    // The current raster position belongs to the current-values group.
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    SetPixelProjection();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (FLeft >= vp[0] && FBottom >= vp[1] && FLeft < vp[0] + vp[2] && FBottom < vp[1] + vp[3]) {
        // UnprojectPoint reads the current matrices, so the pixel projection has to be set by now.
        const TPoint3D p = UnprojectPoint({static_cast<double>(FLeft), static_cast<double>(FBottom), 0.1});
        glRasterPos3d(p.x, p.y, p.z);
    } else {
        // A raster position outside the viewport is invalid and would draw nothing: start from the viewport's
        // corner and move by an empty bitmap, which may leave the viewport.
        const TPoint3D p = UnprojectPoint({static_cast<double>(vp[0]), static_cast<double>(vp[1]), 0.1});
        glRasterPos3d(p.x, p.y, p.z);
        glBitmap(0, 0, 0, 0, static_cast<GLfloat>(FLeft - vp[0]), static_cast<GLfloat>(FBottom - vp[1]), nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (FHasDepth && FDepth.size() == FPixels.size()) {
        // Depth values are written only while the depth test is enabled; GL_ALWAYS lets each one
        // replace what is there. This pass also paints the current raster colour, which the colour
        // pass below covers, so depth has to go first.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDrawPixels(FWidth, FHeight, GL_DEPTH_COMPONENT, GL_FLOAT, FDepth.data());
    }
    glDisable(GL_DEPTH_TEST);
    glDrawPixels(FWidth, FHeight, GL_RGB, GL_UNSIGNED_BYTE, FPixels.data());
    glPopAttrib();
}

void TGLBuffer::Blur() {
    tavorin::Blur(FPixels, FWidth, FHeight);
}

}  // namespace tavorin::win
