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
  # GCC 12 takes some std::string concatenations with a short literal, once
  # inlined in an optimised build, for overlapping copies (GCC bug 105329): a
  # false -Wrestrict there stays a warning instead of failing the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
