# The flower garden's view, lights and butterfly drawing.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gardenview.cpp
)
# The saver's demos and 3-D text effects.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/demogl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawtext.cpp
)
