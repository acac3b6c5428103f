# sigweave_add_marshallers(): generates a target's marshallers from a signature list at build time.
#
#   sigweave_add_marshallers(<target> LIST <file> [PREFIX <prefix>] [NOSTDINC] [SKIP_SOURCE]
#                            [INCLUDE <header>...] [OUTPUT_NAME <base>] [OUTPUT_DIR <dir>]
#                            [ALLOW_UNKNOWN_TYPES])
#
# Writes <base>.h (sigweave --header) and <base>.c (sigweave --body, with #include "<base>.h"
# first) into OUTPUT_DIR, by default the current binary folder; <base> is by default the list's
# name without its extension, and must not be the name of one of the target's own sources. Each
# INCLUDE header becomes an #include line at the top of both. The .c joins the target's sources and
# the folder its include path; the target may have been made in another folder. The .c is compiled
# without GCC's and Clang's unused-parameter warning, since a marshaller does not read every
# parameter it is given; the target's other files keep their flags. sigweave reads a list of the
# source tree from the current source folder, as the call names it, and a list made in the build
# tree from the current binary folder, so the comment lines name no build machine path. Both files
# come from one step, run again when the list, the sigweave program or the step's script changes;
# a file is replaced only by a run that succeeded and only when its text changed, so a failed run
# leaves the previous files and an unchanged text rebuilds nothing. A keyword that names no type
# fails the build; with ALLOW_UNKNOWN_TYPES it is only a warning and its line is left out. PREFIX,
# NOSTDINC and SKIP_SOURCE are sigweave's --prefix, --nostdinc and --skip-source. With
# CMAKE_COLOR_DIAGNOSTICS on, sigweave's diagnostics are coloured as the compilers' are. Calls that
# name the same files share their step when their settings agree, and are refused otherwise; calls for
# targets of one folder that write other files under the same prefix are refused, since their
# include guards and marshaller names would be the same.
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
  set(name_origin "OUTPUT_NAME '${name}'")
  if(NOT DEFINED arg_OUTPUT_NAME)
    cmake_path(GET list STEM LAST_ONLY name)
    set(name_origin "OUTPUT_NAME '${name}', from the list's name")
  endif()
  set(dir "${arg_OUTPUT_DIR}")
  if(NOT DEFINED arg_OUTPUT_DIR)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  set(header "${dir}/${name}.h")
  set(body "${dir}/${name}.c")
  _sigweave_check_shadowing("${target}" "${name}" "${name_origin}" "${header}" "${body}")
  _sigweave_list_as_read("${list}" "${arg_LIST}" working_dir list_name)

  # A list value would split the command's argument; the script gets it back whole.
  string(REPLACE ";" "$<SEMICOLON>" includes "${arg_INCLUDE}")
  set(settings "-DLIST=${list_name}" "-DHEADER_NAME=${name}.h" "-DPREFIX=${arg_PREFIX}"
    "-DINCLUDES=${includes}" "-DNOSTDINC=${arg_NOSTDINC}" "-DSKIP_SOURCE=${arg_SKIP_SOURCE}"
    "-DALLOW_UNKNOWN_TYPES=${arg_ALLOW_UNKNOWN_TYPES}" "-DCOLOR=${CMAKE_COLOR_DIAGNOSTICS}")
  _sigweave_claim_step("${target}" "${header}" "${name_origin}" "${list};${working_dir};${settings}"
                       step)
  _sigweave_claim_prefix("${target}" "${arg_PREFIX}" "${header}" "${name_origin}")
  # The step's own record that it succeeded, in a folder of this one's that only the build uses.
  string(MD5 key "${header}")
  string(SUBSTRING "${key}" 0 8 key)
  string(MAKE_C_IDENTIFIER "${name}_${key}" step_name)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/sigweave/${step_name}.stamp")
  if(NOT step)
    file(MAKE_DIRECTORY "${dir}")
    _sigweave_add_generate_command("${header}" "${body}" "${stamp}" "${list}" "${working_dir}"
                                   ${settings})
  endif()
  target_sources(${target} PRIVATE "${header}" "${body}")
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${dir}>")
  set(quiet_unused "$<$<COMPILE_LANG_AND_ID:C,GNU,Clang,AppleClang>:-Wno-unused-parameter>")
  set_source_files_properties("${body}" TARGET_DIRECTORY ${target}
                              PROPERTIES COMPILE_OPTIONS "${quiet_unused}")
  _sigweave_reach_step("${target}" "${header}" "${body}" "${stamp}"
                       "sigweave_generate_${step_name}")
endfunction()

# Fails configuration with the message its arguments make, joined as they are, named after the
# function.
function(_sigweave_refuse)
  set(why "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND why "${ARGV${i}}")
  endforeach()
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

# sigweave refuses a prefix that is no C identifier; the check here names the call at configure.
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

# Refuses outputs named like a source of the target: the generated .c would compile to the same
# object file as a source s.c at the top of the source folder, which is then never compiled, and
# #include "s.h" would mean two files.
function(_sigweave_check_shadowing target name name_origin header body)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_dir}" NORMALIZE)
    cmake_path(GET source FILENAME file)
    if(NOT source STREQUAL header AND NOT source STREQUAL body
       AND (file STREQUAL "${name}.c" OR file STREQUAL "${name}.h"))
      _sigweave_refuse("the generated ${name}.h and ${name}.c would shadow '${source}', a source "
                       "of '${target}' (${name_origin}); give the call another OUTPUT_NAME, "
                       "such as ${name}-marshal")
    endif()
  endforeach()
endfunction()

# Sets `working_dir_var` to the folder sigweave runs in and `name_var` to the name it reads the
# list by, which the comment lines repeat: a list in the build tree by its path from the current
# binary folder, so that every build folder writes the same bytes; any other list from the current
# source folder, by its path below it or else as the call names it.
function(_sigweave_list_as_read list as_called working_dir_var name_var)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${list}" NORMALIZE in_build_tree)
  cmake_path(IS_PREFIX CMAKE_CURRENT_SOURCE_DIR "${list}" NORMALIZE in_source_folder)
  if(in_build_tree)
    set(working_dir "${CMAKE_CURRENT_BINARY_DIR}")
    cmake_path(RELATIVE_PATH list BASE_DIRECTORY "${working_dir}" OUTPUT_VARIABLE name)
  elseif(in_source_folder)
    set(working_dir "${CMAKE_CURRENT_SOURCE_DIR}")
    cmake_path(RELATIVE_PATH list BASE_DIRECTORY "${working_dir}" OUTPUT_VARIABLE name)
  else()
    set(working_dir "${CMAKE_CURRENT_SOURCE_DIR}")
    set(name "${as_called}")
  endif()
  set(${working_dir_var} "${working_dir}" PARENT_SCOPE)
  set(${name_var} "${name}" PARENT_SCOPE)
endfunction()

# Records `value` under the global `name`, with this call (for `target`, `name_origin`) as the
# one that set it, unless an earlier call did. Sets `earlier_var` to the earlier call's value and
# `earlier_call_var` to how it is named, both empty when this call is the first.
function(_sigweave_claim name value target name_origin earlier_var earlier_call_var)
  get_property(known GLOBAL PROPERTY _sigweave_${name}_value SET)
  if(NOT known)
    set_property(GLOBAL PROPERTY _sigweave_${name}_value "${value}")
    set_property(GLOBAL PROPERTY _sigweave_${name}_call
                 "the call for '${target}' in ${CMAKE_CURRENT_LIST_FILE} (${name_origin})")
    set(${earlier_var} "" PARENT_SCOPE)
    set(${earlier_call_var} "" PARENT_SCOPE)
    return()
  endif()
  get_property(earlier GLOBAL PROPERTY _sigweave_${name}_value)
  get_property(earlier_call GLOBAL PROPERTY _sigweave_${name}_call)
  set(${earlier_var} "${earlier}" PARENT_SCOPE)
  set(${earlier_call_var} "${earlier_call}" PARENT_SCOPE)
endfunction()

# Records that this call writes `header` and its body with `settings`, which include the folder
# sigweave runs in. Sets `shared_var` to true when an earlier call has the same step, which this
# one then shares; refuses an earlier call's files with other settings.
function(_sigweave_claim_step target header name_origin settings shared_var)
  string(MD5 key "${header}")
  _sigweave_claim("step_${key}" "${settings}" "${target}" "${name_origin}" earlier earlier_call)
  set(${shared_var} FALSE PARENT_SCOPE)
  if(earlier_call STREQUAL "")
    return()
  endif()
  if(NOT earlier STREQUAL settings)
    _sigweave_refuse("this call for '${target}' (${name_origin}) and ${earlier_call} both write "
                     "${header} and its body, with other settings or from another folder; give "
                     "one of them an OUTPUT_NAME of its own")
  endif()
  set(${shared_var} TRUE PARENT_SCOPE)
endfunction()

# Refuses a call for a target of a folder where an earlier call for a target of that folder writes
# other files under the same prefix: a file that includes both headers would see only the first
# (their include guards are one), and a signature in both lists would be defined twice.
function(_sigweave_claim_prefix target prefix header name_origin)
  if(prefix STREQUAL "")
    set(prefix y_cclosure_user_marshal)
  endif()
  get_target_property(target_dir ${target} SOURCE_DIR)
  string(MD5 key "${target_dir};${prefix}")
  _sigweave_claim("prefix_${key}" "${header}" "${target}" "${name_origin}" earlier earlier_call)
  if(NOT earlier_call STREQUAL "" AND NOT earlier STREQUAL header)
    _sigweave_refuse("this call for '${target}' (${name_origin}) and ${earlier_call} both use the "
                     "prefix ${prefix} for targets of the folder ${target_dir}; their include "
                     "guards and marshaller names would collide, so give one of them a PREFIX "
                     "of its own")
  endif()
endfunction()

# Makes the target wait for the step. Under Make, a step's rule runs for the targets of its folder
# that list its stamp as a source; a target made in another folder sees no rule there, so it
# waits for a target of this folder that runs the step, and learns that its sources are generated.
function(_sigweave_reach_step target header body stamp step_target)
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    target_sources(${target} PRIVATE "${stamp}")
    return()
  endif()
  if(NOT TARGET ${step_target})
    add_custom_target(${step_target} DEPENDS "${stamp}")
  endif()
  add_dependencies(${target} ${step_target})
  set_source_files_properties("${header}" "${body}" TARGET_DIRECTORY ${target}
                              PROPERTIES GENERATED TRUE)
endfunction()

# Adds the one step that writes `header` and `body` from `list`, running sigweave in
# `working_dir` and passing `settings` (-D arguments) to the script. The step's output is its
# stamp, written by every run that succeeds, so that Make, like Ninja, runs it once after its
# inputs changed even when the files keep their text and their time. The script ends a failed
# run with what sigweave and the step have to say, leaving the stamp out, and the step's second
# command fails on the missing stamp, printing nothing: a script can fail only by printing an
# error of CMake's own before CMake 3.29.
function(_sigweave_add_generate_command header body stamp list working_dir)
  cmake_path(GET header FILENAME header_file)
  cmake_path(GET body FILENAME body_file)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SigweaveGenerate.cmake")
  add_custom_command(
    OUTPUT "${stamp}"
    BYPRODUCTS "${header}" "${body}"
    COMMAND "${CMAKE_COMMAND}" "-DSIGWEAVE=$<TARGET_FILE:Sigweave::sigweave>"
            "-DHEADER=${header}" "-DBODY=${body}" "-DSTAMP=${stamp}" ${ARGN} -P "${script}"
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${stamp}" "${stamp}"
    WORKING_DIRECTORY "${working_dir}"
    DEPENDS "${list}" Sigweave::sigweave "${script}"
    COMMENT "Generating ${header_file} and ${body_file} from the signature list ${list}"
    VERBATIM)
endfunction()
