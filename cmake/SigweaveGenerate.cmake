# Build step of sigweave_add_marshallers(), run with cmake -P: writes a header and its body.
#
# Takes SIGWEAVE (the program), LIST (the list as sigweave is to name it, read from the working
# folder), HEADER and BODY (the files to write), STAMP (written after a success, removed after a
# failure), HEADER_NAME (what the body includes), PREFIX (empty for sigweave's own), INCLUDES
# (headers that open both files), and the switches NOSTDINC, SKIP_SOURCE, ALLOW_UNKNOWN_TYPES and
# COLOR (the build's CMAKE_COLOR_DIAGNOSTICS: sigweave colours its diagnostics for the build tool,
# which shows them where the user runs the build).
# Both runs must succeed before either file is touched, and a file whose new text is the old one
# is left as it is, so that nothing that includes it rebuilds. What it reports names the list by
# its absolute path, since the build tool runs elsewhere. A failure ends the script after its
# report, with status 0 and no stamp, which the build step's next command turns into a failure.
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
get_filename_component(list_path "${LIST}" ABSOLUTE)
if(COLOR)
  set(ENV{CLICOLOR_FORCE} 1)
endif()
# A coloured place starts with the escapes that make it bold; what the step reads of the
# diagnostics it reads without any colour.
string(ASCII 27 escape)
set(bold "${escape}[01m${escape}[K")

# Prints sigweave's diagnostics with each line about the list naming it by `list_path`.
function(report diagnostics)
  string(REPLACE "\n${LIST}:" "\n${list_path}:" diagnostics "\n${diagnostics}")
  string(REPLACE "\n${bold}${LIST}:" "\n${bold}${list_path}:" diagnostics "${diagnostics}")
  string(SUBSTRING "${diagnostics}" 1 -1 diagnostics)
  message("${diagnostics}")
endfunction()

# Ends a failed step, leaving both files as they were and no stamp.
macro(fail_step)
  file(REMOVE "${STAMP}")
  return()
endmacro()

# Runs sigweave in `mode` (header or body); sets `text_var` to its output, `diagnostics_var` to
# its standard error and `failed_var` to whether it failed, after reporting why.
function(run_sigweave mode text_var diagnostics_var failed_var)
  execute_process(COMMAND "${SIGWEAVE}" "--${mode}" ${options} "${LIST}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
  string(STRIP "${diagnostics}" diagnostics)
  set(${failed_var} FALSE PARENT_SCOPE)
  if(NOT status EQUAL 0)
    report("${diagnostics}")
    if(NOT status MATCHES "^[0-9]+$")
      # sigweave ended abnormally, so its own lines may not say so.
      message("${list_path}: error: sigweave ended abnormally (${status})")
    endif()
    set(${failed_var} TRUE PARENT_SCOPE)
  endif()
  set(${text_var} "${text}" PARENT_SCOPE)
  set(${diagnostics_var} "${diagnostics}" PARENT_SCOPE)
endfunction()

# Sets `refused_var` to whether the list has a keyword that names no type, which sigweave
# reports as the line "FILE:LINE:COLUMN: warning: unknown type: KEYWORD": an error line at the
# first one's place follows sigweave's own lines.
function(refuse_unknown_types diagnostics refused_var)
  set(${refused_var} FALSE PARENT_SCOPE)
  string(REGEX REPLACE "${escape}\\[[0-9;]*m${escape}\\[K" "" diagnostics "${diagnostics}")
  if(ALLOW_UNKNOWN_TYPES
     OR NOT diagnostics MATCHES "(^|\n)[^\n]*:([0-9]+:[0-9]+): warning: unknown type: ")
    return()
  endif()
  message("${list_path}:${CMAKE_MATCH_2}: error: the build takes no keyword that names no type "
          "(ALLOW_UNKNOWN_TYPES of sigweave_add_marshallers drops such lines instead)")
  set(${refused_var} TRUE PARENT_SCOPE)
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

run_sigweave(header header_text diagnostics failed)
if(failed)
  fail_step()
endif()
if(NOT diagnostics STREQUAL "")
  report("${diagnostics}")
endif()
refuse_unknown_types("${diagnostics}" failed)
if(failed)
  fail_step()
endif()
# The body run reads the same list, so its diagnostics would only repeat the header run's.
run_sigweave(body body_text body_diagnostics failed)
if(failed)
  fail_step()
endif()

replace_if_changed("${HEADER}" "${lead}${header_text}")
replace_if_changed("${BODY}" "${lead}#include \"${HEADER_NAME}\"\n${body_text}")
file(WRITE "${STAMP}" "")
