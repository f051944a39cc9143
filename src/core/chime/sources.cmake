# The hourly chime: which tick is a full hour's, and the quiet hours.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hourlychime.cpp
)
