# Power: the shared block (header-only), the power actions and the automatic shut-down.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/autoshutdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/poweractions.cpp
)
