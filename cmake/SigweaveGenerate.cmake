# Build step of sigweave_add_marshallers(), run with cmake -P: writes a header and its body.
#
# Takes SIGWEAVE (the program), LIST (the list as the call named it, read from the working
# folder), HEADER and BODY (the files to write), HEADER_NAME (what the body includes), PREFIX
# (empty for sigweave's own), INCLUDES (headers that open both files), and the switches NOSTDINC,
# SKIP_SOURCE and ALLOW_UNKNOWN_TYPES. Both runs must succeed before either file is touched, and
# a file whose new text is the old one is left as it is, so that nothing that includes it rebuilds.
cmake_minimum_required(VERSION 3.20)

set(options "")
if(NOT PREFIX STREQUAL "")
  list(APPEND options "--prefix=${PREFIX}")
endif()
if(NOSTDINC)
  list(APPEND options --nostdinc)
endif()
if(SKIP_SOURCE)
  list(APPEND options --skip-source)
endif()
set(outputs "'${HEADER_NAME}' and its body are")

# Runs sigweave in `mode` (header or body); sets `text_var` to its output and `diagnostics_var`
# to its standard error. A failed run ends the step, leaving both files as they were.
function(run_sigweave mode text_var diagnostics_var)
  execute_process(COMMAND "${SIGWEAVE}" "--${mode}" ${options} "${LIST}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
  string(STRIP "${diagnostics}" diagnostics)
  if(NOT status EQUAL 0)
    message("${diagnostics}")
    message(FATAL_ERROR "sigweave failed on '${LIST}' (${status}); ${outputs} left as they were")
  endif()
  set(${text_var} "${text}" PARENT_SCOPE)
  set(${diagnostics_var} "${diagnostics}" PARENT_SCOPE)
endfunction()

# Fails on a keyword that names no type, with the place of the first one, which starts sigweave's
# warning "FILE:LINE:COLUMN: warning: unknown type: KEYWORD".
function(refuse_unknown_types diagnostics)
  if(ALLOW_UNKNOWN_TYPES OR NOT diagnostics MATCHES "(^|\n)([^\n]*:[0-9]+:[0-9]+): warning: unknown type: ")
    return()
  endif()
  set(where " (at ${CMAKE_MATCH_2})")
  message(FATAL_ERROR "'${LIST}' names a type that sigweave does not know${where}; ${outputs} "
                      "left as they were (ALLOW_UNKNOWN_TYPES drops such lines instead)")
endfunction()

# Writes `text` to `output` through a temporary file of this run's own, unless `output` holds it
# already: the same step may run in several build rules at once.
function(replace_if_changed output text)
  string(RANDOM LENGTH 12 suffix)
  set(temporary "${output}.${suffix}.tmp")
  file(WRITE "${temporary}" "${text}")
  if(EXISTS "${output}")
    file(SHA256 "${temporary}" new)
    file(SHA256 "${output}" old)
    if(new STREQUAL old)
      file(REMOVE "${temporary}")
      return()
    endif()
  endif()
  file(RENAME "${temporary}" "${output}")
endfunction()

set(lead "")
foreach(name IN LISTS INCLUDES)
  string(APPEND lead "#include \"${name}\"\n")
endforeach()

run_sigweave(header header_text diagnostics)
if(NOT diagnostics STREQUAL "")
  message("${diagnostics}")
endif()
refuse_unknown_types("${diagnostics}")
# The body run reads the same list, so its diagnostics would only repeat the header run's.
run_sigweave(body body_text body_diagnostics)

replace_if_changed("${HEADER}" "${lead}${header_text}")
replace_if_changed("${BODY}" "${lead}#include \"${HEADER_NAME}\"\n${body_text}")
