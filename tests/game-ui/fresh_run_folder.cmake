# Makes DIR an empty folder holding the game's font and, when given, a copy of
# SETTINGS as settings.json.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(COPY_FILE "${FONT}" "${DIR}/Font1.ttf")
if(NOT "${SETTINGS}" STREQUAL "")
  file(COPY_FILE "${SETTINGS}" "${DIR}/settings.json")
endif()
