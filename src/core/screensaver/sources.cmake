# Flower garden: view numbers, flowers, leaves, stamens, branches, bushes and butterflies as meshes.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/branch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/butterfly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cuppedflowers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demoscript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filament.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flowerkinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/garden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leaf.cpp
)
