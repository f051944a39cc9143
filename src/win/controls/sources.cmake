# The control kit: control base, fonts and themes, buttons, labels, edits, lists, menus, hints and dialogs.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/automaticanswer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitbtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttondraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropshadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formplacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groupbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hintwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/intedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kitmodules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuitem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messageform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msgdialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagecontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picbtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictureglyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pngimagelist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popupmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speedbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spinbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spinedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/theme.cpp
)
target_link_libraries(tavorin_win PUBLIC uxtheme)
