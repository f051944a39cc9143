# Options dialog: the page values that need no window (playlist entries, tip text, inactivity fields).
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/optionsvalues.cpp
)
