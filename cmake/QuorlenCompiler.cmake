# Language level and warnings, shared by the project and its two mingw-w64
# cross builds (windows/ and installer/). With QUORLEN_WERROR (as CI builds)
# any warning in the project's own code fails the build; third-party headers
# come in as system headers, outside its reach.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
option(QUORLEN_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(QUORLEN_WERROR)
  add_compile_options(-Werror)
endif()
