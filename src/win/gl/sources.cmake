# OpenGL binding, rendering contexts, the viewer controls and the GL side of the geometry toolkit.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drawpixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glbuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gldraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glmatrices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glrender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opengl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openglviewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openglwnd.cpp
)
