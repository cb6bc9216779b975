# calvara_layer(<target> <folder> [SOURCES <file>...] [DEPENDS <target>...] [PRIVATE <target>...])
#
# A static library of one folder of the tree (the .cpp files in it, or SOURCES), whose headers are
# seen only by the targets that link it: the folder is reached through a link of its own under
# the build tree (layers/<target>/<folder>), never through the source root. So a file that
# includes a header of a layer its target does not link fails to compile:
#
#   core/model/x.cpp: #include "core/timetable/checker.h"   →  No such file or directory
#
# (and an include with "..", which would walk past that, is refused by scripts/format.sh --check).
# DEPENDS are linked publicly (the layers below, whose headers this layer's headers include),
# PRIVATE privately. A folder with no .cpp files yet gives an interface library. Every layer is
# recorded with its folder and the layers it links, so tests/layers can hold each against every
# layer it does not link. A layer links only targets added before it (checked here), so the
# order in which the CMakeLists add them is the order of the arrows.
#
# The files ending in _wasm.cpp are the WebAssembly twins of platform pieces and those ending in
# _native.cpp the native ones: each build compiles its own (wasm/ builds the core's layers with
# this same function).
function(calvara_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;DEPENDS;PRIVATE")
  # Layers are added in the order of the arrows: one may link only what exists already, so an
  # arrow pointing up (or a cycle) stops the configuration instead of passing unseen.
  foreach(dep IN LISTS arg_DEPENDS arg_PRIVATE)
    if(NOT dep MATCHES "::|^/" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${target} links ${dep}, which is not added before it: an arrow "
        "against the order of the layers")
    endif()
  endforeach()
  set(source_dir ${PROJECT_SOURCE_DIR}/${folder})
  if(DEFINED CALVARA_LAYER_SOURCE_ROOT)
    set(source_dir ${CALVARA_LAYER_SOURCE_ROOT}/${folder})
  endif()
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${source_dir}/)
    set(sources ${arg_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    if(EMSCRIPTEN)
      list(FILTER sources EXCLUDE REGEX ".*_native\\.cpp$")
    else()
      list(FILTER sources EXCLUDE REGEX ".*_wasm\\.cpp$")
    endif()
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

  file(GLOB headers RELATIVE ${source_dir} CONFIGURE_DEPENDS ${source_dir}/*.h)
  list(SORT headers)
  list(TRANSFORM headers PREPEND ${folder}/)
  set_property(GLOBAL APPEND PROPERTY CALVARA_LAYERS ${target})
  set_property(GLOBAL PROPERTY CALVARA_LAYER_HEADERS_${target} ${headers})
  set_property(GLOBAL PROPERTY CALVARA_LAYER_DEPENDS_${target} ${arg_DEPENDS})
  set_property(GLOBAL PROPERTY CALVARA_LAYER_PRIVATE_${target} ${arg_PRIVATE})
endfunction()
