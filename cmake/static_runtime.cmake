# Links the C++ runtime into the programs, where the toolchain can, so that starting one costs no
# symbol lookups into libstdc++; for a short list that lookup is most of the run.
include(CheckLinkerFlag)

option(SIGWEAVE_STATIC_CXX_RUNTIME
       "Link libstdc++ and libgcc statically into sigweave and typetree, where the linker accepts it" ON)

if(SIGWEAVE_STATIC_CXX_RUNTIME)
  check_linker_flag(CXX -static-libstdc++ SIGWEAVE_LINKER_HAS_STATIC_LIBSTDCXX)
  check_linker_flag(CXX -static-libgcc SIGWEAVE_LINKER_HAS_STATIC_LIBGCC)
endif()

# Applies the option to the executable `target`, and, when the tree builds its tests, adds one that
# its dynamic section names no shared C++ runtime (on ELF systems, where readelf can tell).
function(link_cxx_runtime_statically target)
  if(NOT SIGWEAVE_STATIC_CXX_RUNTIME OR NOT SIGWEAVE_LINKER_HAS_STATIC_LIBSTDCXX)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++)
  if(SIGWEAVE_LINKER_HAS_STATIC_LIBGCC)
    target_link_options(${target} PRIVATE -static-libgcc)
  endif()
  if(SIGWEAVE_TESTS AND CMAKE_READELF)
    add_test(NAME ${target}_links_cxx_runtime_statically
             COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${target}>
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_static_runtime.cmake)
    set_tests_properties(${target}_links_cxx_runtime_statically PROPERTIES LABELS compile)
  endif()
endfunction()
