# Runs PROGRAM with ARGUMENTS (words separated by blanks) and writes its standard output to OUTPUT, gzipped when
# GZIP is set (manual pages as Debian installs them). Fails the build when the program fails.
separate_arguments(words UNIX_COMMAND "${ARGUMENTS}")
execute_process(COMMAND ${PROGRAM} ${words} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} failed (${status})")
endif()
if(GZIP)
  # -n: no name or time stamp in the file, so that it is the same at every build.
  execute_process(COMMAND ${GZIP} -9nf ${OUTPUT}.part RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${OUTPUT}.part failed (${status})")
  endif()
  file(RENAME ${OUTPUT}.part.gz ${OUTPUT})
else()
  file(RENAME ${OUTPUT}.part ${OUTPUT})
endif()
