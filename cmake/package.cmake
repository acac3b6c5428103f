# The names other builds reach the tools by: Sigweave:: aliases in a source build, and the install
# rules with the CMake package (imported Sigweave:: targets) and the pkg-config file.
add_executable(Sigweave::sigweave ALIAS sigweave)
add_executable(Sigweave::typetree ALIAS typetree)

if(NOT SIGWEAVE_INSTALL)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(sigweave_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Sigweave)
set(sigweave_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# Runs first: notes the folders the install makes, for `uninstall`.
install(CODE "set(RECORD \"${PROJECT_BINARY_DIR}/install_folders.txt\")
  set(DESTINATIONS \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;${CMAKE_INSTALL_DOCDIR};\
${sigweave_package_dir};${sigweave_pc_dir}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_folders.cmake\")")
install(TARGETS sigweave typetree EXPORT SigweaveTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/man/sigweave.1 ${PROJECT_BINARY_DIR}/man/typetree.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT SigweaveTargets NAMESPACE Sigweave:: DESTINATION ${sigweave_package_dir})
# The oldest CMake that runs sigweave_add_marshallers, which the package checks for first.
set(SIGWEAVE_HELPER_CMAKE_VERSION 3.20)
configure_package_config_file(cmake/SigweaveConfig.cmake.in SigweaveConfig.cmake
                              INSTALL_DESTINATION ${sigweave_package_dir})
# The tools run on the build machine, so a consumer's target architecture does not matter.
write_basic_package_version_file(SigweaveConfigVersion.cmake COMPATIBILITY SameMajorVersion
                                 ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SigweaveConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/SigweaveConfigVersion.cmake
              cmake/SigweaveMarshallers.cmake cmake/SigweaveGenerate.cmake
        DESTINATION ${sigweave_package_dir})

# pkg-config: the prefix is found from the file's own folder, so the installed tree can move; an
# absolute libdir puts the file in a place of its own, whatever the prefix, so it names the prefix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(SIGWEAVE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  set(to_prefix /prefix)
  cmake_path(RELATIVE_PATH to_prefix BASE_DIRECTORY /prefix/${sigweave_pc_dir})
  set(SIGWEAVE_PC_PREFIX "\${pcfiledir}/${to_prefix}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(SIGWEAVE_PC_BINDIR "${CMAKE_INSTALL_BINDIR}")
else()
  set(SIGWEAVE_PC_BINDIR "\${prefix}/${CMAKE_INSTALL_BINDIR}")
endif()
configure_file(cmake/sigweave.pc.in sigweave.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/sigweave.pc DESTINATION ${sigweave_pc_dir})

# `uninstall` removes what the last `cmake --install` of this build folder wrote, as its manifest
# lists it, and the folders the installs made, once empty; only a top-level build has it, since a
# parent's manifest lists the parent's files too.
if(PROJECT_IS_TOP_LEVEL)
  add_custom_target(uninstall
    COMMAND "${CMAKE_COMMAND}" "-DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt"
            "-DFOLDERS=${PROJECT_BINARY_DIR}/install_folders.txt"
            -P "${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake"
    COMMENT "Removing the files of the last install" VERBATIM)
endif()
