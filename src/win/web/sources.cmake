# The web-browser host and its page template.
target_sources(tavorin_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/webbrowser.cpp
)
target_link_libraries(tavorin_win PUBLIC oleaut32 uuid)
