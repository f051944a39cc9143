# Geometry helpers shared by the clock outline and the dissolve orders.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lobewave.cpp
)
