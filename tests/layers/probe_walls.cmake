# cmake -DCOMPILER=… -DINCLUDES=a|b -DFOUND=h1;h2 -DMISSING=h3;h4 -DWORK=dir -P probe_walls.cmake
# Compiles one include of each header with the include folders given: each of FOUND must
# compile, each of MISSING must fail for want of the file. Every breach is listed.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
file(MAKE_DIRECTORY ${WORK})
set(breaches)
foreach(kind seen unseen)
  if(kind STREQUAL "seen")
    set(headers ${FOUND})
  else()
    set(headers ${MISSING})
  endif()
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(probe ${WORK}/${name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    execute_process(
      COMMAND ${COMPILER} -std=c++20 -fsyntax-only -fPIC ${includes} ${probe}
      RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    # The header itself missing, not one it includes.
    string(REPLACE "." "\\." pattern "${header}")
    string(REGEX MATCH "[\"' ]${pattern}'?:? (No such file or directory|file not found)" absent
      "${errors}")
    if(kind STREQUAL "seen" AND NOT result EQUAL 0)
      list(APPEND breaches "not seen although linked: ${header}\n${errors}")
    elseif(kind STREQUAL "unseen" AND NOT absent)
      list(APPEND breaches "seen although not linked: ${header}\n${errors}")
    endif()
  endforeach()
endforeach()
if(breaches)
  string(JOIN "\n" text ${breaches})
  message(FATAL_ERROR "${text}")
endif()
