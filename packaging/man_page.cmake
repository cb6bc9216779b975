# Writes the gzipped manual page of a program from its own --help and --version (help2man) and
# the sections of an include file; for calvara-cli, the help of each command listed under
# "Comandos:" as well. Run at build time:
#   cmake -DPROGRAM=BIN -DINCLUDE=FILE.h2m -DCHANGELOG=changelog -DOUTPUT=NAME.1.gz
#         [-DCOMMANDS=ON] -P man_page.cmake
cmake_minimum_required(VERSION 3.25)

# The page is dated by the package's latest release, so a rebuild gives the same bytes.
execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Timestamp
  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})

file(READ ${INCLUDE} include)
if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\nComandos:\n(  [^\n]*\n)+" listed "${help}")
  string(REGEX MATCHALL "\n  [a-z]+ " names "${listed}")
  string(APPEND include "\n[COMANDOS]\n")
  foreach(name ${names})
    string(STRIP "${name}" name)
    execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE text
      COMMAND_ERROR_IS_FATAL ANY)
    # Kept as written, in roff's no-fill mode.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(APPEND include ".SS ${name}\n.nf\n${text}.fi\n")
  endforeach()
endif()
file(WRITE ${OUTPUT}.h2m "${include}")

execute_process(COMMAND help2man --no-info --locale=C.UTF-8 --section=1 --include=${OUTPUT}.h2m
    --output=${OUTPUT}.1 ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${OUTPUT}.1 OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
