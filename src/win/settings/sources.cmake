# The settings file on disk: place, load, save by atomic replace.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settingsio.cpp
)
