# Power: the shared block (header-only), the power actions, the automatic shut-down and its
# countdown notice.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/autoshutdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/poweractions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shutdowncountdown.cpp
)
