# 3-D geometry toolkit: points, matrices, meshes, colours, dissolve orders and blur.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compiledobj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dissolve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geomatrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/globj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobewave.cpp
)
