# Time zones: the registry's zone record, its normalisation, the list order and the match of the current zone.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zoneinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/otherzones.cpp
)
