# Lays out the Windows package (run with cmake -P by the package target):
#   PACKAGE/Setup.exe
#   PACKAGE/Files/Quorlen.exe, icon.ico, the content by bare name, maps/
# and zips PACKAGE's folder into ZIP_FILE. Skips both when nothing is newer.
set(inputs ${SETUP} ${GAME} ${ICON})
file(GLOB_RECURSE content LIST_DIRECTORIES false ${CONTENT}/*)
list(APPEND inputs ${content})
set(stamp ${PACKAGE}/../.package-stamp)
set(stale FALSE)
foreach(input ${inputs})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "Package input missing: ${input}")
  endif()
  if(NOT EXISTS ${stamp} OR ${input} IS_NEWER_THAN ${stamp})
    set(stale TRUE)
  endif()
endforeach()
if(NOT stale)
  return()
endif()

# Laid out afresh, so that nothing removed from the content lingers.
file(REMOVE_RECURSE ${PACKAGE})
file(MAKE_DIRECTORY ${PACKAGE}/Files)
file(COPY ${SETUP} DESTINATION ${PACKAGE})
file(COPY ${GAME} ${ICON} DESTINATION ${PACKAGE}/Files)
file(COPY ${CONTENT}/ DESTINATION ${PACKAGE}/Files)

if(ZIP_PROGRAM)
  get_filename_component(parent ${PACKAGE} DIRECTORY)
  get_filename_component(name ${PACKAGE} NAME)
  file(REMOVE ${ZIP_FILE})
  execute_process(COMMAND ${ZIP_PROGRAM} -q -r -X ${ZIP_FILE} ${name} WORKING_DIRECTORY ${parent}
                  RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "zip failed: ${zipped}")
  endif()
else()
  message(WARNING "zip not found: the package is laid out but not zipped")
endif()
file(TOUCH ${stamp})
