// Loading and unloading the OpenGL and GLU libraries and binding their entry points by name.
#include "gl/opengl.h"

#include <float.h>

#include "base/errors.h"
#include "gl/glresids.h"
#include "shell.h"
#include "strings.h"

namespace tavorin::win {

namespace {

// Either both handles are set or both are null once a call returns: InitOpenGLFrom undoes a
// half-loaded pair before reporting failure.
HMODULE gOpenGL = nullptr;
HMODULE gGLU = nullptr;

template <typename F>
void Bind(F& entry, HMODULE library, const char* name) {
    // GetProcAddress gives null for a name the library does not export, and that null is stored as
    // it is.
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

void ClearEntries() {
#define TAVORIN_CLEAR_GL_ENTRY(name) name = nullptr;
    TAVORIN_GL_FUNCTIONS(TAVORIN_CLEAR_GL_ENTRY)
    TAVORIN_WGL_FUNCTIONS(TAVORIN_CLEAR_GL_ENTRY)
    TAVORIN_GLU_FUNCTIONS(TAVORIN_CLEAR_GL_ENTRY)
#undef TAVORIN_CLEAR_GL_ENTRY
}

std::wstring ResourceString(UINT id) {
    wchar_t buffer[MAX_PATH] = L"";
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, buffer, MAX_PATH);
    // A missing string has length 0 and yields an empty name, which LoadNamed turns into null, so
    // InitOpenGLFrom reports failure.
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// From the system folder by full path: a file of the library's name beside the program is never taken.
HMODULE LoadNamed(const std::wstring& name) {
    // An empty name would otherwise mean "this program" to some loaders.
    return name.empty() ? nullptr : LoadSystemLibrary(name.c_str());
}

}  // namespace

void SetFloatingPointControl() {
#if defined(__i386__)
    // The second argument is the mask of fields to change; the other bits of the control word keep
    // their values.
    _control87(_MCW_EM | _RC_NEAR | _PC_64, _MCW_EM | _MCW_RC | _MCW_PC);
#else
    // SSE has no precision control.
    _control87(_MCW_EM | _RC_NEAR, _MCW_EM | _MCW_RC);
#endif
}

bool OpenGLLoaded() {
    return gOpenGL && gGLU;
}

bool InitOpenGLFrom(const std::wstring& glLibrary, const std::wstring& gluLibrary) {
    if (OpenGLLoaded())
        return true;
    SetFloatingPointControl();
    CloseOpenGL();
    gOpenGL = LoadNamed(glLibrary);
    gGLU = LoadNamed(gluLibrary);
    if (!gOpenGL || !gGLU) {
        // One of the two may have loaded; closing here frees it, so a later attempt starts from
        // nothing.
        CloseOpenGL();
        return false;
    }
#define TAVORIN_BIND_GL_ENTRY(name) Bind(name, gOpenGL, #name);
    TAVORIN_GL_FUNCTIONS(TAVORIN_BIND_GL_ENTRY)
    TAVORIN_WGL_FUNCTIONS(TAVORIN_BIND_GL_ENTRY)
#undef TAVORIN_BIND_GL_ENTRY
#define TAVORIN_BIND_GLU_ENTRY(name) Bind(name, gGLU, #name);
    TAVORIN_GLU_FUNCTIONS(TAVORIN_BIND_GLU_ENTRY)
#undef TAVORIN_BIND_GLU_ENTRY
    return true;
}

bool InitOpenGL() {
    if (OpenGLLoaded())
        return true;
    return InitOpenGLFrom(ResourceString(IDS_OPENGL_LIBRARY), ResourceString(IDS_GLU_LIBRARY));
}

void StartOpenGL() {
    if (!InitOpenGL())
        throw EError(ToU16(kOpenGLLoadFailed));
}

void CloseOpenGL() {
    // The pointers lead into the libraries' code, so they are cleared before that code can be
    // unmapped. No entry point may be called from here until the next successful InitOpenGLFrom.
    ClearEntries();
    if (gGLU)
        ::FreeLibrary(gGLU);
    if (gOpenGL)
        ::FreeLibrary(gOpenGL);
    gGLU = nullptr;
    gOpenGL = nullptr;
}

}  // namespace tavorin::win
