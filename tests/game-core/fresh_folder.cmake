# Makes DIR an empty folder, with a copy of SETTINGS as settings.json when given.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
if(NOT "${SETTINGS}" STREQUAL "")
  file(COPY_FILE "${SETTINGS}" "${DIR}/settings.json")
endif()
