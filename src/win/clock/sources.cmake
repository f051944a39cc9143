# Clock style on Windows: window regions from outlines, style and outline files, the built-in default style.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filereplace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outlinefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stylefile.cpp
)
