// The dissolve: random order choice, the interruptible key sort, and the paced copy with redraws.
#include "gl/drawpixels.h"

#include "base/random.h"
#include "base/ticks.h"
#include "geo/dissolve.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"

namespace tavorin::win {

TDrawPixels::TDrawPixels(HDC dc, TGLBuffer& target, const TGLBuffer& source, TStopQuery onStopQuery)
    : FSource(source), FTarget(target), FDC(dc) {
    OnStopQuery = std::move(onStopQuery);
    FWidth = target.Width();
    FHeight = target.Height();
    FOrderKind = Random(kDissolveOrderCount);
    FLobes = 2 + Random(32);
    // The keys live only for the sort.
    FOrder = SortByKeys(DissolveKeys(FOrderKind, FWidth, FHeight, FLobes), *this);
}

void TDrawPixels::DrawTarget() {
    FTarget.Draw();
}

void TDrawPixels::SwapFrame() {
    ::SwapBuffers(FDC);
}

void TDrawPixels::Run(int duration) {
    const TGLMatrices matrices = GetMatrices();
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    struct Restore {
        const TGLMatrices& matrices;
        ~Restore() {
            glPopAttrib();
            SetMatrices(matrices);
            glFinish();
        }
    } restore{matrices};

    const std::size_t count = FOrder.size();
    const double slot = count ? static_cast<double>(duration) / static_cast<double>(count) : 0.0;
    TRGBByteArray& target = FTarget.Pixels();
    const TRGBByteArray& source = FSource.Pixels();
    const std::int64_t start = ::GetTickCount();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t index = static_cast<std::size_t>(FOrder[k]);
        // A source of another size (the window changed between the grabs) leaves the pixels it lacks alone.
        if (index < target.size() && index < source.size())
            target[index] = source[index];
        if (k % static_cast<std::size_t>(FWidth) != 0)
            continue;
        // Redraw only while ahead of schedule, so a slow display drops frames instead of stretching the time.
        if (static_cast<double>(IdleMilliseconds(start, ::GetTickCount())) < slot * static_cast<double>(k)) {
            DrawTarget();
            glFlush();
            SwapFrame();
        }
        PollStop();
        if (Aborted)
            return;
    }
    DrawTarget();
    glFinish();
    SwapFrame();
    PollStop();
}

}  // namespace tavorin::win
