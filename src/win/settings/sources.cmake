# The settings file on disk: place, load, save by atomic replace; and the choices kept in the registry.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settingsio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/userchoices.cpp
)
