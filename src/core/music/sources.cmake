# Music: the playlist run against a device interface and the folder expansion.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filelist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portablefs.cpp
)
