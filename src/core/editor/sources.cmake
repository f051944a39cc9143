# The style editor's portable parts: number entry, menu texts and swatch colours, the clock face picture.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clockface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editortext.cpp
)
