# The main clock window's arithmetic and texts.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fullscreenview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placement.cpp
)
