// Timed run of the saver's frame rates under Wine: the camera swing, the scroll text, and the time to build the
// glyphs of the built-in script. Prints the numbers; asserts nothing.
// usage: saver_perf [width height [swing|text]] (the last picks one part, e.g. to profile it alone)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cwchar>
#include <memory>

#include "base/random.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"
#include "screensaver/bush.h"
#include "screensaver/demogl.h"
#include "screensaver/demoscript.h"
#include "screensaver/drawtext.h"
#include "screensaver/garden.h"

using namespace tavorin;
using namespace tavorin::win;

namespace {

// Measures how fast the saver draws and prints the figures, using the performance counter for its
// times. After the window and its context are set up, the camera swing runs first, then the glyphs
// of the built-in script are built three times and a short text is scrolled. The context must be
// current before the renderer is named or anything is drawn. The exit code is 1 if OpenGL cannot
// be started and 0 otherwise.
double Seconds(LARGE_INTEGER a, LARGE_INTEGER b) {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

// What a frame of the swing replays: vertices of the lit strips and of the smooth outlines.
void PrintBushCensus() {
    TBush bush;
    const TCompiledObj& mesh = bush.Mesh();
    std::size_t stripVertices = 0, lineVertices = 0, strips = 0, lines = 0;
    for (int i = 0; i < mesh.PartCount(); ++i) {
        const TCompiledPart& p = mesh.Part(i);
        if (p.Kind == kPartStrip) {
            ++strips;
            // A strip takes one vertex from each row in turn, so the shorter row sets its length:
            // rows of 5 and 7 points give 10 vertices.
            stripVertices += 2 * std::min(p.RowA.size(), p.RowB.size());
        } else if (IsOutlineKind(p.Kind)) {
            ++lines;
            // An outline uses both rows in full: 5 and 7 points give 12.
            lineVertices += p.RowA.size() + p.RowB.size();
        }
    }
    std::printf("a bush: %zu strips of %zu vertices, %zu outlines of %zu vertices\n", strips, stripVertices, lines,
                lineVertices);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // A width without a height is ignored and both defaults apply.
    const int width = argc > 2 ? _wtoi(argv[1]) : 1280;
    const int height = argc > 2 ? _wtoi(argv[2]) : 1024;
    // Only the exact word "text" turns the swing off, and only "swing" turns the text off; another
    // third argument leaves both on.
    const bool swing = argc <= 3 || std::wcscmp(argv[3], L"text") != 0;
    const bool text = argc <= 3 || std::wcscmp(argv[3], L"swing") != 0;
    if (!InitOpenGL())
        return 1;
    InitFlowers();
    RandSeed(7);
    TOpenGLViewer viewer;
    viewer.CreateWnd(nullptr, 0, 0, width, height);
    TGLRenderWindow& rc = *viewer.RenderContext();
    rc.MakeCurrent();
    std::printf("renderer %s, %dx%d\n", reinterpret_cast<const char*>(tavorin::win::glGetString(GL_RENDERER)),
                rc.Width(), rc.Height());

    if (swing) {
        ApplyGardenView(ComputeGardenView(rc.Width(), rc.Height()));
        PrintBushCensus();
        // Seeded again because the bush built for the census has used up random numbers; the
        // demo's own garden thus does not depend on it.
        RandSeed(7);
        TDemo1 demo(rc);
        demo.SwingSeconds = 8;
        // No flight, so the run is spent on the swing.
        demo.FlightSeconds = 0;
        LARGE_INTEGER swingStart{};
        bool swinging = false;
        demo.OnStopQuery = [&](bool&) {
            // The clock starts at the first poll that sees one finished frame, which leaves the
            // building of the garden out of the time. That frame is then subtracted: 241 frames in
            // 8 s count as 240 / 8 = 30 fps.
            if (!swinging && demo.SwingFrames == 1) {
                swinging = true;
                swingStart = Now();
            }
        };
        demo.Execute();
        const double s = Seconds(swingStart, Now());
        std::printf("camera swing: %d frames in %.2f s = %.1f fps\n", demo.SwingFrames - 1, s,
                    (demo.SwingFrames - 1) / s);
    }

    if (!text)
        return 0;
    // GDI substitutes another face when this one is not installed, so the figures depend on the
    // fonts of the system.
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, OUT_TT_PRECIS, 0, 0, 0, L"Zorvo_Script");
    const TDemoScript builtIn = ParseDemoScript(BuiltInScript());
    for (int round = 0; round < 3; ++round) {
        const LARGE_INTEGER t0 = Now();
        // Hides the flag of the same name inside the loop. The object is destroyed at the end of
        // each round, so the next one builds its glyphs anew.
        TRotateText text(rc.DC(), font, builtIn.Text);
        std::printf("glyphs of the built-in script (%zu characters): %.1f ms\n", text.GlyphCount(),
                    Seconds(t0, Now()) * 1000);
    }

    {
        const TDemoScript scroll = ParseDemoScript(
            u"ScrollText\rArial\r0\r\rThe quick brown fox\rjumps over the lazy dog\rand runs away\rinto the garden\r");
        // Built before the clock is read, so the glyphs do not weigh on the frame rate.
        TScrollText text(rc.DC(), font, scroll.Text);
        const LARGE_INTEGER t0 = Now();
        // Caps the run at about 8 seconds. The time is read again after Run, so the rate also
        // holds if the text ends sooner.
        text.OnStopQuery = [&](bool& stop) { stop = Seconds(t0, Now()) > 8; };
        text.Run(150);
        const double s = Seconds(t0, Now());
        std::printf("scroll text: %d frames in %.2f s = %.1f fps\n", text.Frames(), s, text.Frames() / s);
    }
    ::DeleteObject(font);
    return 0;
}
