# The flower garden's view, lights and butterfly drawing.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gardenview.cpp
)
