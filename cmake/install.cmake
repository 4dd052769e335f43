# Installation, uninstallation and the Debian package.
#
# The programs find their data files in <bin>/../share/dorb, so the folders are fixed here
# rather than taken from GNUInstallDirs, whose choices could break that relation.

get_property(dorb_programs GLOBAL PROPERTY DORB_PROGRAMS)

# Every program the project builds, and nothing else (make install, make package).
add_custom_target(programs DEPENDS ${dorb_programs})

foreach(program ${dorb_programs})
  install(TARGETS ${program} RUNTIME DESTINATION bin)
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1)
  if(EXISTS ${page})
    install(FILES ${page} DESTINATION share/man/man1)
  else()
    message(WARNING "No manual page man/${program}.1 for ${program}")
  endif()
endforeach()
install(FILES data/DORB.trk data/DORB.hlp DESTINATION share/dorb)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Removing the files listed in install_manifest.txt")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "DORB maintainers <dorb@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven handicapping of thoroughbred races")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "keyboard-driven handicapping of thoroughbred races\n"
  " DORB is a full-screen terminal program: key in a race card (track, date,\n"
  " conditions, every horse with its records and past performances) and it rates\n"
  " each runner and shows and logs the predicted order of finish. dorb-predict\n"
  " predicts saved race files without the screens.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
# The runtime libraries the programs link: read from the binaries by dpkg-shlibdeps
# (with file, which CPack needs to find them), so a change in linking (pugixml, a static C++
# runtime) keeps the list right by itself.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_COMMAND file)
if(DPKG_SHLIBDEPS AND FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # The C++ runtime is linked into every program but the one that links pugixml.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
  if(TARGET dorb-results)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libstdc++6, libgcc-s1, libpugixml1v5")
  endif()
endif()
include(CPack)
