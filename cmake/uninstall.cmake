# Removes exactly the files that MANIFEST lists (what the last install of this build wrote), below
# DESTDIR when it is set as it was for the install, then each folder that FOLDERS lists (the
# folders the installs made) that is left empty; other folders stay, since other packages may
# share them.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} does not exist; run the install first")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(listed IN LISTS files)
  set(file "$ENV{DESTDIR}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()

if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" folders)
  # A folder comes after the folders it holds.
  list(SORT folders)
  list(REVERSE folders)
  foreach(listed IN LISTS folders)
    set(folder "$ENV{DESTDIR}${listed}")
    file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT entries)
      message(STATUS "Removing the folder ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
endif()
