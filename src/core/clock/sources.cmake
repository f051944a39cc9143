# Clock style: outlines (default, ready-made, detected, cropped, text file), the style model and its stream.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clockface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clockscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clockstyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outlinedetect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outlines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outlinetext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polypolygon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rgbamap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stylestream.cpp
)
