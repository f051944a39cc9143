// Run-time binding of OpenGL 1.1, the wgl functions and GLU 1.2 from "OpenGL32.dll" and "GLU32.dll".
#pragma once
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <string>

#include "gl/glnames.h"

namespace tavorin::win {

// One pointer per exported function, named like it and typed from the system headers. Inside namespace
// tavorin::win they hide the system's import declarations, so nothing links against the import libraries.
#define TAVORIN_DECLARE_GL_ENTRY(name) inline decltype(&::name) name = nullptr;
TAVORIN_GL_FUNCTIONS(TAVORIN_DECLARE_GL_ENTRY)
TAVORIN_WGL_FUNCTIONS(TAVORIN_DECLARE_GL_ENTRY)
TAVORIN_GLU_FUNCTIONS(TAVORIN_DECLARE_GL_ENTRY)
#undef TAVORIN_DECLARE_GL_ENTRY

// The message that stops start-up when the libraries cannot be loaded.
inline constexpr wchar_t kOpenGLLoadFailed[] = L"Failed to load OpenGL Library";

// True at once when both libraries are loaded; otherwise sets up the floating-point unit, loads the libraries
// named by the program's string resources from the system folder and binds every entry point (missing ones
// stay null).
bool InitOpenGL();
// The same with explicit library names (files of the system folder).
bool InitOpenGLFrom(const std::wstring& glLibrary, const std::wstring& gluLibrary);
// InitOpenGL, or an EError with kOpenGLLoadFailed: the start-up step of the programs.
void StartOpenGL();
// Frees both libraries and clears every entry point.
void CloseOpenGL();
bool OpenGLLoaded();

// All floating-point exceptions masked, round to nearest, and 64-bit precision where the unit has it (x87).
void SetFloatingPointControl();

}  // namespace tavorin::win
