# Clock display on Windows: window regions, style and outline files, the built-in default style, the clock face,
# the ticker, the date/time bar and the program's cursors.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/adjustdt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filereplace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localclock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outlinefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stylefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickingclock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zonesline.cpp
)
