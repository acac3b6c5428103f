# Part of the install, before it writes anything: adds to RECORD each folder that the install is
# about to make, that is each of DESTINATIONS (below CMAKE_INSTALL_PREFIX unless absolute) and the
# folders above it that do not exist yet, below DESTDIR when it is set. Folders an earlier install
# made stay in the record, so that `uninstall` may remove them once they are empty.
set(folders "")
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" folders)
endif()
foreach(destination IN LISTS DESTINATIONS)
  set(folder "${destination}")
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  cmake_path(NORMAL_PATH folder)
  while(NOT EXISTS "$ENV{DESTDIR}${folder}")
    list(APPEND folders "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(JOIN folders "\n" text)
file(WRITE "${RECORD}" "${text}\n")
