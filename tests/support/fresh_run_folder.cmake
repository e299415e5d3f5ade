# Makes DIR an empty folder, with a copy of SETTINGS as settings.json when
# given and a copy of FONT as Font1.ttf when it exists.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
if(NOT "${SETTINGS}" STREQUAL "")
  file(COPY_FILE "${SETTINGS}" "${DIR}/settings.json")
endif()
if(EXISTS "${FONT}")
  file(COPY_FILE "${FONT}" "${DIR}/Font1.ttf")
endif()
