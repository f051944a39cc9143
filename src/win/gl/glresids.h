// String resource numbers of the OpenGL library names, shared by resources/opengl.rc and the binding.
#pragma once

#define IDS_OPENGL_LIBRARY 59648
#define IDS_GLU_LIBRARY 59649
