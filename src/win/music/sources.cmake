# Music: the MCI playlist player and the Windows side of the folder expansion.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filefolderlistview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mciplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/winfilesystem.cpp
)
