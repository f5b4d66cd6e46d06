# The same sources give the same bytes wherever and whenever they are built:
# the checkout's path is mapped out of debug information and __FILE__ (every
# build folder the scripts make lies inside it), and MinGW's linker leaves the
# PE header's time stamp at zero instead of the time of the link.
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" build_inside_source)
if(NOT build_inside_source)
  add_compile_options("-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
endif()
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
# Qt's resource compiler records each file's modification time (the
# checkout's) in the program; its first format has no such field.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)
