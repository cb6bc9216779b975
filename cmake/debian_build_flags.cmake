# The hardening flags of Debian's own packages, from dpkg-buildflags: fortified functions,
# stack protector, read-only relocations bound at start (relro, bindnow). Release builds are the
# package's builds, so they get them; the optimisation and debug flags stay the build type's.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(calvara_debian_flag var flag)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      "DEB_${flag}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${var} "${value}" PARENT_SCOPE)
endfunction()
calvara_debian_flag(cflags CFLAGS)
calvara_debian_flag(cxxflags CXXFLAGS)
calvara_debian_flag(cppflags CPPFLAGS)
calvara_debian_flag(ldflags LDFLAGS)
string(APPEND CMAKE_C_FLAGS_RELEASE " ${cflags} ${cppflags}")
string(APPEND CMAKE_CXX_FLAGS_RELEASE " ${cxxflags} ${cppflags}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS_RELEASE " ${ldflags}")
endforeach()
