// The demo loop and the three demos. Each demo leaves at once when its poll reports stop and frees what it made
// through owners whose destructors run on every path, errors included.
#include "screensaver/demogl.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/random.h"
#include "base/rounding.h"
#include "base/ticks.h"
#include "geo/point3d.h"
#include "gl/drawpixels.h"
#include "gl/glbuffer.h"
#include "gl/gldraw.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "screensaver/bush.h"
#include "screensaver/butterfly.h"
#include "screensaver/demoscript.h"
#include "screensaver/drawtext.h"
#include "screensaver/garden.h"
#include "screensaver/gardenview.h"

namespace tavorin::win {

namespace {

constexpr double kDepthOffset = 0.0001;

std::int64_t Now() {
    return ::GetTickCount();
}

double ElapsedMs(std::int64_t start) {
    return static_cast<double>(IdleMilliseconds(start, ::GetTickCount()));
}

// 0.5 to 1.7 ms a part, rounded to the whole milliseconds the mesh drawing paces by.
int GrowthDelay() {
    // A random 0.25 gives 0.8 and so 1 ms; 0.9 gives 1.58 and so 2 ms.
    return static_cast<int>(RoundHalfEven(0.5 + 1.2 * RandomReal()));
}

// Corners are inclusive: left 10 and width 4 give right 13. A buffer of no width gets a right edge
// below its left one, which Fly takes as nothing to copy.
TRectI BufferRect(const TGLBuffer& b) {
    return {b.Left(), b.Bottom(), b.Left() + b.Width() - 1, b.Bottom() + b.Height() - 1};
}

}  // namespace

// Works in the current draw buffer and does not swap; the caller decides when the result is shown.
void BlurScreen() {
    TGLBuffer buffer;
    buffer.CaptureViewport(false);
    buffer.Blur();
    buffer.Draw();
}

TDemo::TDemo(TGLRenderWindow& renderWindow) : RenderWindow(renderWindow) {}

// Stopped itself goes to the handler, so the answer outlives this call and Execute can return it.
// The caller's flag is only ever raised here, so a stop it already had is kept.
void TDemo::QueryStop(bool& stop) {
    if (OnStopQuery)
        OnStopQuery(Stopped);
    stop = stop || Stopped;
}

bool TDemo::StopNow() {
    bool stop = false;
    QueryStop(stop);
    return stop;
}

// Returns true when the demo was stopped, which ends the demo loop. The matrices are read after
// Activate and put back before Deactivate, because both need this context current; the destructor
// does so on errors too.
bool TDemo::Execute() {
    RenderWindow.Activate();
    const TGLMatrices saved = GetMatrices();
    struct TRestore {
        TDemo& demo;
        const TGLMatrices& matrices;
        ~TRestore() {
            SetMatrices(matrices);
            demo.RenderWindow.Deactivate();
        }
    } restore{*this, saved};
    Run();
    return Stopped;
}

// Draws a new bush part by part and hands it over, or returns null when the growth was aborted or
// a stop is due. Callers must then leave at once.
std::unique_ptr<TBush> TDemo::GrowBush() {
    SetupGardenView();
    RenderWindow.SwapBuffers();
    auto bush = std::make_unique<TBush>();
    TCompiledObj& mesh = bush->Mesh();
    mesh.OnStopQuery = [this](bool& stop) { QueryStop(stop); };
    Draw(mesh, true, true, GrowthDelay(), kDepthOffset);
    // The bush outlives the growth, and later draws of the same mesh should not go on calling into
    // this demo.
    mesh.OnStopQuery = nullptr;
    if (mesh.Aborted || StopNow())
        return nullptr;
    return bush;
}

// ---- TDemo1 ----

namespace {

// One butterfly with its path from Q by S to R, the scene pixels it covers, and the area of the
// window to refresh this frame.
struct TFlight {
    explicit TFlight(bool kind) : Butterfly(kind) {}
    TButterfly Butterfly;
    TGLBuffer Background;
    TPoint3D Q, S, R;
    std::size_t Step = 0;
    int Phase = 0;
    TRectI Dirty;
};

double HorizontalDistance(const TPoint3D& a, const TPoint3D& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Draws points until one is far enough away, so minDistance must stay well within the extent of
// RandomAirPoint or the loop does not end. The horizontal test ignores height.
TPoint3D AirPointAwayFrom(const TPoint3D& from, double minDistance, bool horizontal) {
    for (;;) {
        const TPoint3D p = RandomAirPoint();
        if ((horizontal ? HorizontalDistance(p, from) : PointDistance(p, from)) > minDistance)
            return p;
    }
}

// Wing positions up to 6 and back to 2; the wrap to 1 closes the cycle without showing a position
// twice in a row.
constexpr std::array<int, 10> kFlapCycle = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2};

}  // namespace

void TDemo1::Run() {
    GLuint list = 0;
    struct TCleanUp {
        // A reference, so the clean-up sees the list made later; it stays 0 when the demo leaves
        // before that.
        GLuint& list;
        ~TCleanUp() {
            if (list)
                glDeleteLists(list, 1);
            glReadBuffer(GL_BACK);
            glDrawBuffer(GL_BACK);
            glFinish();
        }
    } cleanUp{list};

    std::unique_ptr<TBush> bush = GrowBush();
    if (!bush)
        return;
    list = glGenLists(1);
    if (list) {
        glNewList(list, GL_COMPILE);
        // The clear is recorded with the mesh, so one glCallList replays a whole frame.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw(bush->Mesh(), false, false, 0, kDepthOffset);
        glEndList();
    }
    glMatrixMode(GL_MODELVIEW);
    // Each frame starts again from this saved view; otherwise the camera's moves would add up from
    // frame to frame.
    std::array<GLdouble, 16> view{};
    glGetDoublev(GL_MODELVIEW_MATRIX, view.data());

    SwingFrames = 0;
    const std::int64_t swingStart = Now();
    for (;;) {
        // Position follows the clock, not the frame count: with SwingSeconds at 10, 2500 ms gives
        // 0.25. A slow machine shows fewer frames in the same time. The end is tested after
        // drawing, so a frame at 1 or beyond is still shown.
        const double raw = ElapsedMs(swingStart) / (SwingSeconds * 1000);
        const TCameraPose pose = CameraSwing(raw, SceneDepth);
        glLoadMatrixd(view.data());
        glTranslated(0, 0, -pose.Distance);
        glRotated(pose.Angle, 0, 1, 0);
        if (list)
            glCallList(list);
        glFinish();
        RenderWindow.SwapBuffers();
        ++SwingFrames;
        if (StopNow())
            return;
        if (raw >= 1)
            break;
    }

    // A swap leaves the back buffer's contents undefined, so the final pose is drawn afresh before
    // it is blurred.
    const TCameraPose last = CameraSwing(1, SceneDepth);
    glLoadMatrixd(view.data());
    glTranslated(0, 0, -last.Distance);
    glRotated(last.Angle, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(bush->Mesh(), false, false, 0, kDepthOffset);
    glFinish();
    bush.reset();
    BlurScreen();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // Copied rather than swapped, so the back buffer keeps the blurred scene that Fly draws over.
    // The corners are inclusive: an 800 by 600 viewport at the origin ends at 799, 599.
    CopyBackToFront(vp[0], vp[1], vp[0] + vp[2] - 1, vp[1] + vp[3] - 1);
    if (StopNow())
        return;
    Fly();
}

// Animates both butterflies over the still scene in the back buffer, repairing and copying only
// the areas they touch, until FlightSeconds have passed or a stop is due.
void TDemo1::Fly() {
    std::array<std::unique_ptr<TFlight>, 2> flights{std::make_unique<TFlight>(true), std::make_unique<TFlight>(false)};
    for (auto& f : flights) {
        f->Q = RandomAirPoint();
        f->S = AirPointAwayFrom(f->Q, 0.01, true);
        f->R = AirPointAwayFrom(f->S, 0.01, true);
        f->Butterfly.SetPath(f->Q, f->S, f->R);
        // Random starting phases let the two flap out of step.
        f->Phase = Random(10);
    }
    const std::int64_t start = Now();
    // 16 to 24 ms a frame, chosen once for the whole flight.
    const double frameTime = 16 + Random(9);
    std::int64_t frames = 0;
    while (ElapsedMs(start) < FlightSeconds * 1000) {
        for (auto& f : flights) {
            // At the end of a path the points move up: A, B, C becomes B, C and a new D, so the
            // next path shares two points with the last.
            if (f->Step >= f->Butterfly.PathPos().size()) {
                f->Q = f->S;
                f->S = f->R;
                f->R = AirPointAwayFrom(f->S, 0.5, false);
                f->Butterfly.SetPath(f->Q, f->S, f->R);
                f->Step = 0;
            }
        }
        // Restoring, capturing and drawing are separate passes over both butterflies. Where they
        // overlap, capturing after one was drawn would save its wings as background and leave a
        // smear.
        for (auto& f : flights) {
            f->Background.Draw();
            f->Dirty = BufferRect(f->Background);
        }
        for (auto& f : flights) {
            if (f->Butterfly.PathPos().empty())
                continue;
            const double radius = RoundHalfEven(PixelsPerUnit * f->Butterfly.Radius()) + 1.0;
            f->Background.CaptureAround(f->Butterfly.PathPos()[f->Step], radius, true);
            // Old and new areas together, so one copy both erases and redraws: columns 100 to 139
            // and 104 to 143 become 100 to 143.
            f->Dirty = UnionRects(f->Dirty, BufferRect(f->Background));
        }
        for (auto& f : flights) {
            if (!f->Butterfly.PathPos().empty())
                DrawButterfly(f->Butterfly, kFlapCycle[f->Phase], f->Butterfly.PathPos()[f->Step],
                              f->Butterfly.PathDir()[f->Step]);
            f->Phase = (f->Phase + 1) % 10;
            ++f->Step;
        }
        glFinish();
        ++frames;
        // Polls at least once a frame, even when late. Deadlines count from the start, so at 20 ms
        // frame 3 is due at 60 ms and a late frame does not delay those after it.
        do {
            if (StopNow())
                return;
        } while (ElapsedMs(start) < frames * frameTime);
        for (auto& f : flights)
            if (f->Dirty.Right >= f->Dirty.Left && f->Dirty.Bottom >= f->Dirty.Top)
                CopyBackToFront(f->Dirty.Left, f->Dirty.Top, f->Dirty.Right, f->Dirty.Bottom);
        glFinish();
    }
}

// ---- TDemo2 ----

void TDemo2::Run() {
    struct TCleanUp {
        ~TCleanUp() {
            // The clear colour is context state and would otherwise tint the next demo's
            // background.
            glClearColor(0, 0, 0, 0);
            glFinish();
        }
    } cleanUp;
    TGLBuffer oldPicture, newPicture;
    {
        std::unique_ptr<TBush> bush = GrowBush();
        if (!bush)
            return;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw(bush->Mesh(), false, false, 0, kDepthOffset);
        glFinish();
        BlurScreen();
        // Captured before the swap, after which the back buffer can no longer be relied on.
        oldPicture.CaptureViewport(false);
        RenderWindow.SwapBuffers();
    }
    const std::int64_t start = Now();
    bool coloured = true;
    for (;;) {
        if (coloured) {
            // Separate declarations fix the order of the random draws; as call arguments their
            // order would be unspecified.
            const double b = RandomReal(), g = RandomReal(), r = RandomReal();
            glClearColor(static_cast<GLclampf>(r), static_cast<GLclampf>(g), static_cast<GLclampf>(b), 0);
        } else {
            glClearColor(0, 0, 0, 0);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        {
            TBush bush;
            Draw(bush.Mesh(), false, false, 0, kDepthOffset);
            BlurScreen();
            glFinish();
        }
        if (StopNow())
            return;
        newPicture.CaptureViewport(false);
        {
            // The inner block ends the dissolve before the two pictures change places below.
            TDrawPixels dissolve(RenderWindow.DC(), oldPicture, newPicture, [this](bool& stop) { QueryStop(stop); });
            if (StopNow())
                return;
            dissolve.Run(static_cast<int>(3072 + 2048 * RandomReal()));
        }
        if (StopNow())
            return;
        coloured = !coloured;
        // The picture now on screen becomes the start of the next dissolve, and the other buffer
        // is reused for the next capture.
        std::swap(oldPicture, newPicture);
        // Tested only after a full dissolve, so the demo can run somewhat past Seconds.
        if (ElapsedMs(start) >= Seconds * 1000)
            return;
    }
}

// ---- TDemo3 ----

TDemo3::TDemo3(TGLRenderWindow& renderWindow, std::u16string script) : TDemo(renderWindow), Script(std::move(script)) {}

TDemo3::~TDemo3() {
    if (FFont)
        ::DeleteObject(FFont);
}

void TDemo3::Run() {
    struct TCleanUp {
        ~TCleanUp() { glFinish(); }
    } cleanUp;
    {
        std::unique_ptr<TBush> bush = GrowBush();
        if (!bush)
            return;
        glDrawBuffer(GL_BACK);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw(bush->Mesh(), false, false, 0, kDepthOffset);
        glFinish();
    }
    if (StopNow())
        return;
    const TDemoScript script = ParseDemoScript(Script);
    LOGFONTW lf{};
    // A negative height asks for the character height rather than the cell height.
    lf.lfHeight = -11;
    lf.lfWeight = script.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = script.Italic;
    lf.lfUnderline = script.Underline;
    lf.lfCharSet = static_cast<BYTE>(script.Charset);
    lf.lfOutPrecision = OUT_TT_PRECIS;
    // Longer names than the field holds are cut; the system substitutes a face it lacks.
    const std::size_t n = std::min<std::size_t>(script.FontName.size(), LF_FACESIZE - 1);
    // At most 31 characters are copied, and the zeroed structure supplies the terminator.
    for (std::size_t i = 0; i < n; ++i)
        lf.lfFaceName[i] = static_cast<wchar_t>(script.FontName[i]);
    // A font from an earlier run is released before its handle is overwritten.
    if (FFont)
        ::DeleteObject(FFont);
    FFont = ::CreateFontIndirectW(&lf);

    std::unique_ptr<TDrawText> text;
    if (script.Scroll)
        text = std::make_unique<TScrollText>(RenderWindow.DC(), FFont, script.Text, TDrawText::SystemGlyphCalls(),
                                             Glyphs);
    else
        text = std::make_unique<TRotateText>(RenderWindow.DC(), FFont, script.Text, TDrawText::SystemGlyphCalls(),
                                             Glyphs);
    text->OnStopQuery = [this](bool& stop) { QueryStop(stop); };
    text->Run(100 + 100 * RandomReal());
    TextFrames = text->Frames();
}

// ---- the loop ----

void RunDemoLoop(TGLRenderWindow& renderWindow,
                 bool fastMode,
                 const std::vector<std::u16string>& scripts,
                 TStopQuery stopQuery) {
    // Shared by the text demos of all rounds; declared before its releaser, so it still exists
    // when that clears it.
    TGlyphCache glyphs;
    // The lists go in the loop's context, whatever is current when it ends (an error included).
    struct TReleaseGlyphs {
        TGLRenderWindow& renderWindow;
        TGlyphCache& glyphs;
        ~TReleaseGlyphs() {
            renderWindow.Activate();
            glyphs.Clear();
            renderWindow.Deactivate();
        }
    } release{renderWindow, glyphs};
    for (;;) {
        FastMode = fastMode;
        std::unique_ptr<TDemo> demo;
        switch (Random(3)) {
            case 0:
                demo = std::make_unique<TDemo1>(renderWindow);
                break;
            case 1:
                demo = std::make_unique<TDemo2>(renderWindow);
                break;
            default: {
                std::u16string script =
                    scripts.empty()
                        ? BuiltInScript()
                        : scripts[static_cast<std::size_t>(Random(static_cast<std::int32_t>(scripts.size())))];
                auto text = std::make_unique<TDemo3>(renderWindow, std::move(script));
                // Set while the pointer still has the concrete type; only then does it become a
                // plain TDemo.
                text->Glyphs = &glyphs;
                demo = std::move(text);
                break;
            }
        }
        // Copied, not moved, because each later round needs the query again.
        demo->OnStopQuery = stopQuery;
        if (demo->Execute())
            return;
    }
}

}  // namespace tavorin::win
