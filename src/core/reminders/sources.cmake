# Reminders: record, recurrence, list, descriptions, clock-jump check.
target_sources(tavorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clockjump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/description.cpp
  ${CMAKE_CURRENT_LIST_DIR}/duetick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/missed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quicktimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recurrence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reminderlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reminderpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snooze.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wake.cpp
)
