# Pictures on GDI: drawing every graphic class, metafile rendering, picture files and the clipboard.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gdicanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdipictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picturefile.cpp
)
# AlphaBlend and TransparentBlt.
target_link_libraries(tavorin_win PUBLIC msimg32)
