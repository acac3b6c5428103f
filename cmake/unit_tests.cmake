# Builds the given *_test.cpp files of a folder into one GoogleTest binary registered with CTest
# under the label "unit"; does nothing when the tree is built without its tests. Each FIXTURES
# entry NAME=FILE names a file in the folder of the tests, whose path they get as the string
# macro NAME; a file anywhere else is refused, so that the tests keep their fixtures beside them.
function(add_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;FIXTURES")
  if(NOT SIGWEAVE_TESTS)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main
                        sigweave_build_flags)
  foreach(fixture IN LISTS arg_FIXTURES)
    if(NOT fixture MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=([^/]+)$")
      message(FATAL_ERROR "add_unit_tests: fixture '${fixture}' is not NAME=FILE")
    endif()
    set(path "${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_2}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "add_unit_tests: fixture '${fixture}' names no file beside the tests")
    endif()
    target_compile_definitions(${name} PRIVATE "${CMAKE_MATCH_1}=\"${path}\"")
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS unit)
endfunction()
