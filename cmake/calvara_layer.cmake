# calvara_layer(<target> <folder> [SOURCES <file>...] [DEPENDS <target>...] [PRIVATE <target>...])
#
# A static library of one folder of the tree (the .cpp files in it, or SOURCES), whose headers are
# seen only by the targets that link it: the folder is reached through a link of its own under
# the build tree (layers/<target>/<folder>), never through the source root. So a file that
# includes a header of a layer its target does not link fails to compile:
#
#   core/model/x.cpp: #include "core/timetable/checker.h"   →  No such file or directory
#
# DEPENDS are linked publicly (the layers below, whose headers this layer's headers include),
# PRIVATE privately. A folder with no .cpp files yet gives an interface library.
function(calvara_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;DEPENDS;PRIVATE")
  set(source_dir ${PROJECT_SOURCE_DIR}/${folder})
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${source_dir}/)
    set(sources ${arg_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    # The WebAssembly twins of platform pieces are built by wasm/ only.
    list(FILTER sources EXCLUDE REGEX ".*_wasm\\.cpp$")
  endif()

  set(include_root ${CMAKE_BINARY_DIR}/layers/${target})
  get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT IS_SYMLINK ${include_root}/${folder})
    file(CREATE_LINK ${source_dir} ${include_root}/${folder} SYMBOLIC)
  endif()

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${include_root})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE calvara_warnings ${arg_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_root})
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
  endif()
  if(folder MATCHES "^core/")
    set_property(GLOBAL APPEND PROPERTY CALVARA_CORE_LAYER_SOURCES ${sources})
  endif()
endfunction()
