// The run-time binding: names from the string resources, every entry point bound and cleared, missing libraries.
#include <gtest/gtest.h>
#include <float.h>

#include <cmath>

#include "gl/glresids.h"
#include "gl/opengl.h"
#include "win/plantedlibrary.h"

namespace tavorin::win {
namespace {

int BoundCount() {
    int n = 0;
#define TAVORIN_COUNT_BOUND(name) n += name != nullptr;
    TAVORIN_GL_FUNCTIONS(TAVORIN_COUNT_BOUND)
    TAVORIN_WGL_FUNCTIONS(TAVORIN_COUNT_BOUND)
    TAVORIN_GLU_FUNCTIONS(TAVORIN_COUNT_BOUND)
#undef TAVORIN_COUNT_BOUND
    return n;
}

int ListedCount() {
    int n = 0;
#define TAVORIN_COUNT_LISTED(name) ++n;
    TAVORIN_GL_FUNCTIONS(TAVORIN_COUNT_LISTED)
    TAVORIN_WGL_FUNCTIONS(TAVORIN_COUNT_LISTED)
    TAVORIN_GLU_FUNCTIONS(TAVORIN_COUNT_LISTED)
#undef TAVORIN_COUNT_LISTED
    return n;
}

class BindingTest : public ::testing::Test {
  protected:
    // Every test leaves the libraries loaded for the next one.
    void TearDown() override { ASSERT_TRUE(InitOpenGL()); }
};

TEST_F(BindingTest, LibraryNamesAreStringResourcesOfTheProgram) {
    wchar_t name[64] = L"";
    ASSERT_GT(::LoadStringW(::GetModuleHandleW(nullptr), IDS_OPENGL_LIBRARY, name, 64), 0);
    EXPECT_STREQ(name, L"OpenGL32.dll");
    ASSERT_GT(::LoadStringW(::GetModuleHandleW(nullptr), IDS_GLU_LIBRARY, name, 64), 0);
    EXPECT_STREQ(name, L"GLU32.dll");
}

TEST_F(BindingTest, BindsEveryEntryPointAndCloseClearsThem) {
    ASSERT_TRUE(InitOpenGL());
    EXPECT_TRUE(OpenGLLoaded());
    // Wine's libraries export all of OpenGL 1.1, the wgl functions and GLU 1.2.
    EXPECT_EQ(BoundCount(), ListedCount());
    EXPECT_NE(glVertexPointer, nullptr);
    EXPECT_NE(wglUseFontOutlinesW, nullptr);
    EXPECT_NE(gluUnProject, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(glClear),
              reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"OpenGL32.dll"), "glClear")));
    EXPECT_NO_THROW(StartOpenGL());

    CloseOpenGL();
    EXPECT_FALSE(OpenGLLoaded());
    EXPECT_EQ(BoundCount(), 0);
    EXPECT_EQ(::GetModuleHandleW(L"GLU32.dll"), nullptr);

    ASSERT_TRUE(InitOpenGL());
    EXPECT_EQ(BoundCount(), ListedCount());
}

TEST_F(BindingTest, AMissingLibraryLoadsNothing) {
    struct Case {
        const wchar_t* gl;
        const wchar_t* glu;
    };
    for (const Case& c : {Case{L"NoSuchOpenGL.dll", L"GLU32.dll"}, Case{L"OpenGL32.dll", L"NoSuchGLU.dll"},
                          Case{L"OpenGL32.dll", L""}}) {
        CloseOpenGL();
        EXPECT_FALSE(InitOpenGLFrom(c.gl, c.glu)) << c.gl << " " << c.glu;
        EXPECT_FALSE(OpenGLLoaded());
        EXPECT_EQ(BoundCount(), 0);
        // The library that did load was freed again.
        EXPECT_EQ(::GetModuleHandleW(L"GLU32.dll"), nullptr);
    }
}

// Files of the libraries' names in a folder searched before the system's (as beside the program) are not taken.
TEST_F(BindingTest, TheLibrariesComeFromTheSystemFolder) {
    CloseOpenGL();
    ASSERT_EQ(::GetModuleHandleW(L"GLU32.dll"), nullptr);
    test::PlantedLibrary plantedGlu(L"GLU32.dll");
    ASSERT_TRUE(plantedGlu.Planted());
    ASSERT_TRUE(InitOpenGL());
    EXPECT_TRUE(test::SamePath(test::ModulePath(::GetModuleHandleW(L"GLU32.dll")), test::SystemLibraryPath(L"GLU32.dll")))
        << test::ModulePath(::GetModuleHandleW(L"GLU32.dll"));
    EXPECT_NE(gluUnProject, nullptr);
    EXPECT_TRUE(
        test::SamePath(test::ModulePath(::GetModuleHandleW(L"OpenGL32.dll")), test::SystemLibraryPath(L"OpenGL32.dll")));
    CloseOpenGL();  // the planted file can go
}

TEST_F(BindingTest, LoadingSetsUpTheFloatingPointUnit) {
    CloseOpenGL();
    _control87(_RC_DOWN, _MCW_RC);
    volatile double one = 1, ten = 10;
    EXPECT_NE(one / ten, 0.1);  // rounded down now
    ASSERT_TRUE(InitOpenGL());
    const unsigned int cw = _control87(0, 0);
    EXPECT_EQ(cw & _MCW_RC, static_cast<unsigned int>(_RC_NEAR));
    EXPECT_EQ(cw & _MCW_EM, static_cast<unsigned int>(_MCW_EM));
    EXPECT_EQ(one / ten, 0.1);
    // Masked: a division by zero gives infinity instead of a trap.
    volatile double zero = 0;
    EXPECT_TRUE(std::isinf(one / zero));
}

}  // namespace
}  // namespace tavorin::win
