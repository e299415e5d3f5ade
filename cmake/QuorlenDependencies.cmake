# What the build takes from the system outside its packages' CMake and
# pkg-config files: the header-only stb and tinyobjloader, the DejaVu fonts,
# Mesa's software driver and Wine. Each is a cache variable found once here; a machine that keeps one
# elsewhere sets it on the command line.
#
# The Windows cross build can't search the host's folders (its find root is the
# mingw-w64 sysroot), so the host build passes it the header folders it found.

find_path(QUORLEN_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb DOC "Folder holding the stb headers")
find_path(QUORLEN_TINYOBJLOADER_INCLUDE_DIR tiny_obj_loader.h DOC "Folder holding tiny_obj_loader.h")
foreach(dir QUORLEN_STB_INCLUDE_DIR QUORLEN_TINYOBJLOADER_INCLUDE_DIR)
  if(NOT ${dir})
    message(FATAL_ERROR "${dir} not found: run scripts/install-deps (libstb-dev, libtinyobjloader-dev)")
  endif()
endforeach()

if(CMAKE_CROSSCOMPILING)
  # The host's /usr/include can't be on the cross compiler's path: take just
  # the one header into a folder of its own.
  configure_file(${QUORLEN_TINYOBJLOADER_INCLUDE_DIR}/tiny_obj_loader.h
                 ${CMAKE_BINARY_DIR}/third_party/tiny_obj_loader.h COPYONLY)
  set(QUORLEN_TINYOBJLOADER_INCLUDE_DIR ${CMAKE_BINARY_DIR}/third_party)
  return()
endif()

set(dejavu_dirs /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF)
find_file(QUORLEN_DEFAULT_FONT DejaVuSans.ttf PATHS ${dejavu_dirs}
          DOC "TrueType font baked into the engine's default font")
find_file(QUORLEN_ASSET_FONT DejaVuSans-Bold.ttf PATHS ${dejavu_dirs}
          DOC "TrueType font copied to Font1.ttf and used for the pictures' lettering")
foreach(font QUORLEN_DEFAULT_FONT QUORLEN_ASSET_FONT)
  if(NOT ${font})
    message(FATAL_ERROR "${font} not found: run scripts/install-deps (fonts-dejavu-core)")
  endif()
endforeach()

# Mesa's software driver, which tests that draw keep loaded (see tests/).
find_file(QUORLEN_MESA_DRIVER swrast_dri.so PATHS /usr/lib/x86_64-linux-gnu/dri /usr/lib64/dri /usr/lib/dri
          DOC "Mesa's software rendering driver")

# Debian keeps the 64-bit Wine loader outside PATH.
find_program(WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINE64 NAMES wine64)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINESERVER NAMES wineserver)
