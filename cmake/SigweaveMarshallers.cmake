# sigweave_add_marshallers(): generates a target's marshallers from a signature list at build time.
#
#   sigweave_add_marshallers(<target> LIST <file> [PREFIX <prefix>] [NOSTDINC] [SKIP_SOURCE]
#                            [INCLUDE <header>...] [OUTPUT_NAME <base>] [OUTPUT_DIR <dir>]
#                            [ALLOW_UNKNOWN_TYPES])
#
# Writes <base>.h (sigweave --header) and <base>.c (sigweave --body, with #include "<base>.h"
# first) into OUTPUT_DIR, by default the current binary folder; <base> is by default the list's
# name without its extension. Each INCLUDE header becomes an #include line at the top of both.
# The .c joins the target's sources and the folder its include path. sigweave runs in the current
# source folder on the list as the call names it, so the comment lines name no build machine
# path. Both files come from one step, run again when the list or the sigweave program changes;
# a file is replaced only by a run that succeeded and only when its text changed, so a failed run
# leaves the previous files and an unchanged text rebuilds nothing. A keyword that names no type
# fails the build; with ALLOW_UNKNOWN_TYPES it is only a warning and its line is left out.
# PREFIX, NOSTDINC and SKIP_SOURCE are sigweave's --prefix, --nostdinc and --skip-source.
include_guard(GLOBAL)

function(sigweave_add_marshallers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NOSTDINC;SKIP_SOURCE;ALLOW_UNKNOWN_TYPES"
                        "LIST;PREFIX;OUTPUT_NAME;OUTPUT_DIR" "INCLUDE")
  _sigweave_check_call("${target}" "${arg_UNPARSED_ARGUMENTS}" "${arg_KEYWORDS_MISSING_VALUES}")
  if(NOT DEFINED arg_LIST)
    _sigweave_refuse("called without LIST <signature list>")
  endif()
  _sigweave_check_prefix("${arg_PREFIX}")
  cmake_path(ABSOLUTE_PATH arg_LIST BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
             OUTPUT_VARIABLE list)
  _sigweave_check_list("${list}")
  set(name "${arg_OUTPUT_NAME}")
  if(NOT DEFINED arg_OUTPUT_NAME)
    cmake_path(GET list STEM LAST_ONLY name)
  endif()
  set(dir "${arg_OUTPUT_DIR}")
  if(NOT DEFINED arg_OUTPUT_DIR)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  file(MAKE_DIRECTORY "${dir}")

  # A list value would split the command's argument; the script gets it back whole.
  string(REPLACE ";" "$<SEMICOLON>" includes "${arg_INCLUDE}")
  _sigweave_add_generate_command("${dir}/${name}.h" "${dir}/${name}.c" "${list}"
    "-DLIST=${arg_LIST}" "-DHEADER_NAME=${name}.h" "-DPREFIX=${arg_PREFIX}"
    "-DINCLUDES=${includes}" "-DNOSTDINC=${arg_NOSTDINC}" "-DSKIP_SOURCE=${arg_SKIP_SOURCE}"
    "-DALLOW_UNKNOWN_TYPES=${arg_ALLOW_UNKNOWN_TYPES}")
  target_sources(${target} PRIVATE "${dir}/${name}.h" "${dir}/${name}.c")
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${dir}>")
endfunction()

# Fails configuration with `why`, named after the function.
function(_sigweave_refuse why)
  message(FATAL_ERROR "sigweave_add_marshallers: ${why}")
endfunction()

# Refuses a call on a missing target, before the tool is known, or with arguments it cannot read.
function(_sigweave_check_call target unparsed missing_values)
  if(NOT TARGET "${target}")
    _sigweave_refuse("there is no target named '${target}'")
  endif()
  if(NOT TARGET Sigweave::sigweave)
    _sigweave_refuse("the program Sigweave::sigweave is not known; call find_package(Sigweave) "
                     "or add the sigweave source tree first")
  endif()
  if(unparsed)
    _sigweave_refuse("unknown argument(s): ${unparsed}")
  endif()
  if(missing_values)
    _sigweave_refuse("${missing_values} given without a value")
  endif()
endfunction()

# sigweave writes any prefix as given; only an identifier makes names a C compiler accepts.
function(_sigweave_check_prefix prefix)
  if(NOT prefix STREQUAL "" AND NOT prefix MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    _sigweave_refuse("PREFIX '${prefix}' is not a C identifier (letters, digits and "
                     "underscores, not starting with a digit)")
  endif()
endfunction()

# A list made by another rule of the build need not exist yet; any other list must.
function(_sigweave_check_list list)
  get_source_file_property(generated "${list}" GENERATED)
  if(NOT generated AND NOT EXISTS "${list}")
    _sigweave_refuse("the signature list '${list}' does not exist")
  endif()
endfunction()

# Adds the one step that writes `header` and `body` from `list`, passing `settings` (-D
# arguments) to the script.
function(_sigweave_add_generate_command header body list)
  cmake_path(GET header FILENAME header_file)
  cmake_path(GET body FILENAME body_file)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SigweaveGenerate.cmake")
  add_custom_command(
    OUTPUT "${header}" "${body}"
    COMMAND "${CMAKE_COMMAND}" "-DSIGWEAVE=$<TARGET_FILE:Sigweave::sigweave>"
            "-DHEADER=${header}" "-DBODY=${body}" ${ARGN} -P "${script}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    DEPENDS "${list}" Sigweave::sigweave "${script}"
    COMMENT "Generating ${header_file} and ${body_file} from the signature list ${list}"
    VERBATIM)
endfunction()
