# Settings: the store's values and defaults, and the settings file format.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reminderio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settingsfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settingsstore.cpp
)
