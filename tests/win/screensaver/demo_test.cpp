// The demos and text effects in a real context: every demo, stopped early or run to its end, leaves the context
// as it found it (no display list, black clear colour, back buffers, matrices, the previous context current).
#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "base/random.h"
#include "gl/glmatrices.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"
#include "screensaver/demogl.h"
#include "screensaver/demoscript.h"
#include "screensaver/drawtext.h"
#include "screensaver/garden.h"

namespace tavorin::win {
namespace {

// Runs the demos and text effects in a real OpenGL window and checks that they hand the context
// back unchanged. The fixture makes the context current, resets the matrices and keeps a copy,
// against which ExpectCleanContext compares once a run is over. A stop is asked through
// OnStopQuery: Execute returns true when it was stopped and false when it reached its own end.
// OpenGL calls need a current context, so the checks must come before TearDown releases it.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
// Beyond the 65536 glyph lists of a text and the demo's own list.
constexpr GLuint kListsChecked = 65536 + 64;

int LiveLists() {
    int live = 0;
    // Starts at 1 because 0 is not a valid list name. Lists above kListsChecked would go
    // unnoticed.
    for (GLuint i = 1; i <= kListsChecked; ++i)
        live += glIsList(i) ? 1 : 0;
    return live;
}

// Stops once the given milliseconds have passed since the first poll; counts the polls.
struct TimedStop {
    explicit TimedStop(DWORD ms) : after(ms) {}
    void operator()(bool& stop) {
        ++polls;
        // A start of 0 means that no poll has come yet, so the time before the first poll does not
        // count.
        if (!start)
            start = ::GetTickCount();
        // The unsigned difference stays right when the tick count wraps round. With a limit of 0
        // the first poll already gives 0 >= 0 and stops.
        if (::GetTickCount() - start >= after)
            stop = true;
    }
    DWORD after;
    DWORD start = 0;
    int polls = 0;
};

class DemoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitOpenGL());
        InitFlowers();
    }
    void SetUp() override {
        // A fixed seed makes the random choices repeat from run to run.
        RandSeed(1234);
        viewer.CreateWnd(nullptr, 0, 0, kWidth, kHeight);
        ASSERT_NE(viewer.RenderContext(), nullptr);
        viewer.RenderContext()->MakeCurrent();
        // Reset before the copy is taken, so the comparison starts from known matrices. Both calls
        // work on the context made current above.
        ResetMatrices();
        before = GetMatrices();
    }
    // The viewer is a member and is destroyed after this, when its context is no longer current.
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }

    void ExpectCleanContext() {
        EXPECT_EQ(wglGetCurrentContext(), viewer.RenderContext()->RC()) << "the context current before is back";
        // Asked before the queries below, so an error they might raise is not blamed on the demo.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(LiveLists(), 0) << "display lists left behind";
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        // With no negative parts the sum is 0 only if red, green and blue are all 0. Alpha is left
        // out.
        EXPECT_EQ(clear[0] + clear[1] + clear[2], 0) << "clear colour back to black";
        GLint drawBuffer = 0, readBuffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        EXPECT_EQ(drawBuffer, GL_BACK);
        EXPECT_EQ(readBuffer, GL_BACK);
        const TGLMatrices after = GetMatrices();
        EXPECT_EQ(after.Projection, before.Projection);
        EXPECT_EQ(after.ModelView, before.ModelView);
    }

    TOpenGLViewer viewer;
    TGLMatrices before;
};

struct StopCase {
    const char* name;
    int demo;  // 1, 2, 3 (rotate) or 4 (scroll)
    DWORD stopAfterMs;
};

class DemoStopTest : public DemoTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DemoStopTest, StopsAndCleansUp) {
    // Held by pointer because the type depends on the parameter and because the demo has to be
    // destroyed before the context is checked.
    std::unique_ptr<TDemo> demo;
    switch (GetParam().demo) {
        case 1:
            demo = std::make_unique<TDemo1>(*viewer.RenderContext());
            break;
        case 2:
            demo = std::make_unique<TDemo2>(*viewer.RenderContext());
            break;
        case 3:
            demo = std::make_unique<TDemo3>(*viewer.RenderContext(), BuiltInScript());
            break;
        default:
            demo = std::make_unique<TDemo3>(*viewer.RenderContext(), u"ScrollText\rArial\r0\rB\rA long line\rB\r");
            break;
    }
    // Shared because a std::function keeps its own copy of what it is given: a TimedStop passed
    // directly would count its polls in that copy, and the test would read 0.
    auto stop = std::make_shared<TimedStop>(GetParam().stopAfterMs);
    demo->OnStopQuery = [stop](bool& s) { (*stop)(s); };
    // The allowance grows with the case: a stop asked after 2500 ms must end the run within 17500
    // ms.
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(demo->Execute());
    EXPECT_GT(stop->polls, 0);
    // Stopped well before any demo's own end (the shortest runs for seconds past its growth).
    EXPECT_LT(::GetTickCount() - start, GetParam().stopAfterMs + 15000);
    // Destroyed first, so that what its destructor does to the context is checked too.
    demo.reset();
    ExpectCleanContext();
}

INSTANTIATE_TEST_SUITE_P(Demos,
                         DemoStopTest,
                         ::testing::Values(StopCase{"GardenAtOnce", 1, 0},
                                           StopCase{"GardenInTheSwing", 1, 2500},
                                           StopCase{"DissolveAtOnce", 2, 0},
                                           StopCase{"DissolveWhileDissolving", 2, 3000},
                                           StopCase{"RotateAtOnce", 3, 0},
                                           StopCase{"RotateWhileSpinning", 3, 3000},
                                           StopCase{"ScrollWhileScrolling", 4, 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoTest, GardenRunsToItsEndAndIsNotStopped) {
    TDemo1 demo(*viewer.RenderContext());
    // Half a second for each phase keeps a complete run short.
    demo.SwingSeconds = 0.5;
    demo.FlightSeconds = 0.5;
    int polls = 0;
    // Counts but leaves the flag alone, so the demo is polled without being stopped.
    demo.OnStopQuery = [&](bool&) { ++polls; };
    EXPECT_FALSE(demo.Execute());
    EXPECT_GT(demo.SwingFrames, 1);
    ExpectCleanContext();
}

TEST_F(DemoTest, DissolveRunsOneRoundWhenItsTimeIsUp) {
    TDemo2 demo(*viewer.RenderContext());
    // The time is up from the start, yet the run counts as finished by itself, not as stopped.
    demo.Seconds = 0;
    EXPECT_FALSE(demo.Execute());
    ExpectCleanContext();
}

TEST_F(DemoTest, ScrollOfAShortTextRunsToItsEnd) {
    TDemo3 demo(*viewer.RenderContext(), u"scrolltext\rArial\r0\r\rAb\r");
    EXPECT_FALSE(demo.Execute());
    EXPECT_GT(demo.TextFrames, 1);
    ExpectCleanContext();
}

TEST_F(DemoTest, AnEmptyScriptEndsAfterTheBush) {
    TDemo3 demo(*viewer.RenderContext(), u"");
    EXPECT_FALSE(demo.Execute());
    EXPECT_EQ(demo.TextFrames, 0);
    ExpectCleanContext();
}

TEST_F(DemoTest, AnErrorInTheDemoStillRestoresTheContext) {
    TDemo3 demo(*viewer.RenderContext(), BuiltInScript());
    // Thrown from inside the demo's own loop. The demo object is still alive when the context is
    // checked, so the restoring has to happen as the exception leaves Execute.
    demo.OnStopQuery = [](bool&) { throw EError("stop poll failed"); };
    EXPECT_THROW(demo.Execute(), EError);
    ExpectCleanContext();
}

TEST_F(DemoTest, GlyphsAreBuiltOncePerUsedCharacter) {
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    ASSERT_NE(font, nullptr);
    {
        TScrollText text(viewer.RenderContext()->DC(), font, u"abba\rb a");
        // A closing line end is added when the text lacks one.
        EXPECT_EQ(text.Text(), u"abba\rb a\r");
        EXPECT_EQ(text.GlyphCount(), 3u);  // a, b and the blank
        // Blanks and line ends are not counted: four from "abba" and two from "b a".
        EXPECT_EQ(text.CharCount(), 6);
        EXPECT_EQ(text.LineCount(), 2);
        EXPECT_GT(text.MaxWidth(), 1.0);
        // A glyph's list name is the base plus the character's code.
        EXPECT_TRUE(glIsList(text.ListBase() + u'a'));
    }
    // The text object has left its scope, and its lists must have gone with it.
    EXPECT_EQ(LiveLists(), 0);
    ::DeleteObject(font);
}

// A saver run shows text after text: one cache builds each font's glyph once for all of them, keeps it after the
// text that built it is gone, measures as the text's own glyphs do, and deletes every font's lists when cleared.
TEST_F(DemoTest, TextsSharingACacheBuildEachFontsGlyphsOnce) {
    auto arial = [](int weight) {
        return ::CreateFontW(-11, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    };
    HFONT font = arial(FW_NORMAL);
    HFONT sameAgain = arial(FW_NORMAL);
    HFONT bold = arial(FW_BOLD);
    ASSERT_TRUE(font && sameAgain && bold);
    HDC dc = viewer.RenderContext()->DC();
    std::vector<GLuint> bases;
    {
        TGlyphCache cache;
        {
            TScrollText first(dc, font, u"abba", TDrawText::TGlyphCalls::Wide, &cache);
            EXPECT_EQ(cache.OutlineCalls(), 2);
            bases.push_back(first.ListBase());
        }
        EXPECT_TRUE(glIsList(bases[0] + u'b')) << "the glyphs went with the first text";
        {
            // Another handle of the same font finds its glyphs; only the new character is built.
            TScrollText second(dc, sameAgain, u"cab", TDrawText::TGlyphCalls::Wide, &cache);
            EXPECT_EQ(cache.OutlineCalls(), 3);
            EXPECT_EQ(second.ListBase(), bases[0]);
            EXPECT_EQ(second.GlyphCount(), 3u);
            TScrollText own(dc, font, u"cab", TDrawText::TGlyphCalls::Wide);
            EXPECT_GT(second.MaxWidth(), 1.0);
            EXPECT_DOUBLE_EQ(second.MaxWidth(), own.MaxWidth());
        }
        {
            // Another weight and the other calls are other glyphs.
            TScrollText heavy(dc, bold, u"a", TDrawText::TGlyphCalls::Wide, &cache);
            TScrollText ansi(dc, font, u"a", TDrawText::TGlyphCalls::Ansi, &cache);
            EXPECT_EQ(cache.FontCount(), 3u);
            EXPECT_EQ(cache.OutlineCalls(), 5);
            bases.push_back(heavy.ListBase());
            bases.push_back(ansi.ListBase());
        }
    }
    for (const GLuint base : bases)
        EXPECT_FALSE(glIsList(base + u'a')) << "lists left at " << base;
    EXPECT_EQ(LiveLists(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (HFONT f : {font, sameAgain, bold})
        ::DeleteObject(f);
}

TEST_F(DemoTest, TheAnsiGlyphCallsKeepTheCodePagesCharactersAndLoseTheOthers) {
    // The expected strings hold only for this page, which has é but no Cyrillic.
    if (::GetACP() != 1252)
        GTEST_SKIP() << "written for the Western code page";
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    ASSERT_NE(font, nullptr);
    HDC dc = viewer.RenderContext()->DC();
    {
        // The same glyphs either way for characters of the page, é among them (one byte, 0xE9).
        TScrollText wide(dc, font, u"ab\u00e9", TDrawText::TGlyphCalls::Wide);
        TScrollText ansi(dc, font, u"ab\u00e9", TDrawText::TGlyphCalls::Ansi);
        EXPECT_EQ(ansi.Text(), u"ab\u00e9\r");
        EXPECT_GT(ansi.MaxWidth(), 1.0);
        // Equal widths show that the one-byte calls measured the same glyphs as the wide ones.
        EXPECT_DOUBLE_EQ(ansi.MaxWidth(), wide.MaxWidth());
    }
    {
        // Cyrillic is not on the page: it comes back as the page's default character.
        TScrollText ansi(dc, font, u"a\u0416", TDrawText::TGlyphCalls::Ansi);
        // The stored text changes as well, so the glyph is looked up and built under the question
        // mark.
        EXPECT_EQ(ansi.Text(), u"a?\r");
        EXPECT_TRUE(glIsList(ansi.ListBase() + u'?'));
    }
    EXPECT_EQ(LiveLists(), 0);
    ::DeleteObject(font);
}

// A script of megabytes: the block takes only what the screen can show, and a stop asked while the first frame
// is being drawn ends the run before that frame is shown, not after a whole frame of every line.
TEST_F(DemoTest, ALongRotateTextIsBoundedAndStopsWhileItIsDrawn) {
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    ASSERT_NE(font, nullptr);
    std::u16string line;
    // The sentence with its blank has 45 characters, so seven rounds give a line of 315. Three
    // thousand such lines, each with its line end, make 948000 characters.
    while (line.size() < 300)
        line += u"The quick brown fox jumps over the lazy dog. ";
    std::u16string script;
    for (int i = 0; i < 3000; ++i)
        script += line + u'\r';
    {
        TRotateText text(viewer.RenderContext()->DC(), font, script);
        EXPECT_EQ(text.LineCount(), static_cast<double>(kMaxDemoTextLines));
        // The extra column is for the line end of each row.
        EXPECT_LE(text.Text().size(), kMaxDemoTextLines * (kMaxDemoTextColumns + 1));
        int polls = 0;
        // Asks for a stop at the first poll. A count still at 1 afterwards shows that the run did
        // not go on polling.
        text.OnStopQuery = [&](bool& stop) { stop = ++polls >= 1; };
        text.Run(150);
        EXPECT_EQ(polls, 1);
        EXPECT_EQ(text.Frames(), 0) << "the frame being drawn when the stop came was finished and shown";
    }
    ::DeleteObject(font);
    ExpectCleanContext();
}

// The rotation's hold counts from the end of the approach, so the settled block's own drawing is part of it. On
// a clock that moves a second at every poll (a frame of the block polls once a line), a hold no longer than
// drawing that block adds no frame, and a longer one does.
TEST_F(DemoTest, TheRotationsHoldCountsFromTheEndOfTheApproach) {
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    ASSERT_NE(font, nullptr);
    std::u16string block;
    for (int line = 0; line < 20; ++line)
        block += u"A\r";
    const auto framesWith = [&](double msPerChar) {
        TRotateText text(viewer.RenderContext()->DC(), font, block);
        std::uint32_t tick = 0;
        text.TickCount = [&] { return tick; };
        text.OnStopQuery = [&](bool&) { tick += 1000; };
        text.Run(msPerChar);
        return text.Frames();
    };
    const int none = framesWith(0);
    EXPECT_EQ(framesWith(1000), none) << "a hold of 20 s, as long as drawing the settled block, added frames";
    EXPECT_GT(framesWith(2000), none) << "a hold of 40 s held nothing";
    ::DeleteObject(font);
    ExpectCleanContext();
}

TEST_F(DemoTest, AScrollOfBlanksHasNoCountedCharactersAndEndsWithoutDividingByZero) {
    HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    {
        TScrollText text(viewer.RenderContext()->DC(), font, u"      \r");
        EXPECT_EQ(text.CharCount(), 0);
        // The bound on the frames comes from the text's own size. No stop callback is set, so Run
        // has to end by itself.
        const double length = text.MaxWidth() + text.LineCount() + 1;
        text.Run(150);
        EXPECT_LE(text.Frames(), static_cast<int>(length) + 2);
        EXPECT_GE(text.Frames(), 1);
    }
    ::DeleteObject(font);
    ExpectCleanContext();
}

TEST(DemoLoop, PlaysDemosUntilOneIsStopped) {
    ASSERT_TRUE(InitOpenGL());
    TOpenGLViewer viewer;
    viewer.CreateWnd(nullptr, 0, 0, kWidth, kHeight);
    int polls = 0;
    RunDemoLoop(*viewer.RenderContext(), true, {}, [&](bool& stop) { stop = ++polls > 50; });
    EXPECT_GT(polls, 50);
    EXPECT_TRUE(FastMode);
    EXPECT_EQ(LiveLists(), 0) << "the loop's glyphs or a demo's lists left behind";
}

}  // namespace
}  // namespace tavorin::win
