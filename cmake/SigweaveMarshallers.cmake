# sigweave_add_marshallers(): generates a target's marshallers from a signature list at build time.
#
#   sigweave_add_marshallers(<target> LIST <file> [PREFIX <prefix>] [NOSTDINC] [SKIP_SOURCE]
#                            [OUTPUT_NAME <base>] [OUTPUT_DIR <dir>] [ALLOW_UNKNOWN_TYPES])
#
# Writes <base>.h (sigweave --header) and <base>.c (sigweave --body, with #include "<base>.h"
# first) into OUTPUT_DIR, by default the current binary folder; <base> is by default the list's
# name without its extension. The .c joins the target's sources and the folder its include path.
# Both files are made again when the list or the sigweave program changes, and a file is replaced
# only by a run that succeeded, so a failed run leaves the previous one. A keyword that names no
# type fails the build; with ALLOW_UNKNOWN_TYPES it is only a warning and its line is left out.
# PREFIX, NOSTDINC and SKIP_SOURCE are sigweave's --prefix, --nostdinc and --skip-source.
include_guard(GLOBAL)

function(sigweave_add_marshallers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NOSTDINC;SKIP_SOURCE;ALLOW_UNKNOWN_TYPES"
                        "LIST;PREFIX;OUTPUT_NAME;OUTPUT_DIR" "")
  _sigweave_check_arguments("${target}")
  cmake_path(ABSOLUTE_PATH arg_LIST BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
             OUTPUT_VARIABLE list)
  _sigweave_check_list("${list}")
  if(NOT DEFINED arg_OUTPUT_NAME)
    cmake_path(GET list STEM LAST_ONLY arg_OUTPUT_NAME)
  endif()
  if(NOT DEFINED arg_OUTPUT_DIR)
    set(arg_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  cmake_path(ABSOLUTE_PATH arg_OUTPUT_DIR BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
             OUTPUT_VARIABLE dir)
  file(MAKE_DIRECTORY "${dir}")

  set(header "${dir}/${arg_OUTPUT_NAME}.h")
  set(body "${dir}/${arg_OUTPUT_NAME}.c")
  _sigweave_add_generate_command(header "${header}" "${list}" "")
  _sigweave_add_generate_command(body "${body}" "${list}" "${arg_OUTPUT_NAME}.h")
  target_sources(${target} PRIVATE "${header}" "${body}")
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${dir}>")
endfunction()

# Fails configuration with a message naming the function for a call it cannot honour.
function(_sigweave_check_arguments target)
  set(fn sigweave_add_marshallers)
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${fn}: there is no target named '${target}'")
  endif()
  if(NOT TARGET Sigweave::sigweave)
    message(FATAL_ERROR "${fn}: the program Sigweave::sigweave is not known; call "
                        "find_package(Sigweave) or add the sigweave source tree first")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${fn}: unknown argument(s): ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "${fn}: ${arg_KEYWORDS_MISSING_VALUES} given without a value")
  endif()
  if(NOT DEFINED arg_LIST)
    message(FATAL_ERROR "${fn}: called without LIST <signature list>")
  endif()
  # sigweave writes any prefix as given; only an identifier makes names a C compiler accepts.
  if(DEFINED arg_PREFIX AND NOT arg_PREFIX MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${fn}: PREFIX '${arg_PREFIX}' is not a C identifier (letters, digits "
                        "and underscores, not starting with a digit)")
  endif()
endfunction()

# A list made by another rule of the build need not exist yet; any other list must.
function(_sigweave_check_list list)
  get_source_file_property(generated "${list}" GENERATED)
  if(NOT generated AND NOT EXISTS "${list}")
    message(FATAL_ERROR "sigweave_add_marshallers: the signature list '${list}' does not exist")
  endif()
endfunction()

# Adds the rule that writes `output` in `mode` (header or body); a body includes `header` first.
# Reads the options of the caller's call.
function(_sigweave_add_generate_command mode output list header)
  cmake_path(GET output FILENAME name)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SigweaveGenerate.cmake")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}"
            "-DSIGWEAVE=$<TARGET_FILE:Sigweave::sigweave>"
            "-DMODE=${mode}"
            "-DLIST=${list}"
            "-DOUTPUT=${output}"
            "-DHEADER=${header}"
            "-DPREFIX=${arg_PREFIX}"
            "-DNOSTDINC=${arg_NOSTDINC}"
            "-DSKIP_SOURCE=${arg_SKIP_SOURCE}"
            "-DALLOW_UNKNOWN_TYPES=${arg_ALLOW_UNKNOWN_TYPES}"
            -P "${script}"
    DEPENDS "${list}" Sigweave::sigweave "${script}"
    COMMENT "Generating ${name} from the signature list ${list}"
    VERBATIM)
endfunction()
