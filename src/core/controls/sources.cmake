# Portable arithmetic of the control kit: layouts, measuring, placement, value rules, texts.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/buttonlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyphchoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hintlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/intvalue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/labelposition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuitemlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messagelayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msgdlgkinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbertext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shortcut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textlines.cpp
)
