# Build step of sigweave_add_marshallers(), run with cmake -P: writes one generated file.
#
# Takes SIGWEAVE (the program), MODE (header or body), LIST, OUTPUT, HEADER (the header a body
# includes first), PREFIX (empty for sigweave's own), and the switches NOSTDINC, SKIP_SOURCE and
# ALLOW_UNKNOWN_TYPES. The text goes to a temporary file beside OUTPUT that is renamed only after
# a successful run, so OUTPUT is always a complete file from a good run, or absent.
cmake_minimum_required(VERSION 3.20)

set(arguments "--${MODE}")
if(NOT PREFIX STREQUAL "")
  list(APPEND arguments "--prefix=${PREFIX}")
endif()
if(NOSTDINC)
  list(APPEND arguments --nostdinc)
endif()
if(SKIP_SOURCE)
  list(APPEND arguments --skip-source)
endif()

set(temporary "${OUTPUT}.tmp")
file(REMOVE "${temporary}")
execute_process(COMMAND "${SIGWEAVE}" ${arguments} "${LIST}"
                OUTPUT_VARIABLE text ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
if(NOT diagnostics STREQUAL "")
  string(STRIP "${diagnostics}" diagnostics)
  message("${diagnostics}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sigweave failed on '${LIST}' (${status}); '${OUTPUT}' is left as it was")
endif()
if(NOT ALLOW_UNKNOWN_TYPES AND diagnostics MATCHES "unknown type")
  message(FATAL_ERROR "'${LIST}' names a type that sigweave does not know; '${OUTPUT}' is left "
                      "as it was (ALLOW_UNKNOWN_TYPES drops such lines instead)")
endif()

if(MODE STREQUAL "body")
  string(PREPEND text "#include \"${HEADER}\"\n")
endif()
file(WRITE "${temporary}" "${text}")
file(RENAME "${temporary}" "${OUTPUT}")
