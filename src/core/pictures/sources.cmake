# Pictures: codecs on libpng and libjpeg-turbo, bitmaps, icons, metafile headers, graphics and the picture holder.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmapgraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmpcodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boxscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphicfactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphicrender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icocodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icongraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegcodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeggraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/limits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafilegraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafileheader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictureman.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pnggraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pngcodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rastergraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rgbaimage.cpp
)
