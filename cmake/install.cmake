# Installation, uninstallation and the Debian package.
#
# The programs find their data files in <bin>/../share/dorb, so the folders are fixed here
# rather than taken from GNUInstallDirs, whose choices could break that relation.

get_property(dorb_programs GLOBAL PROPERTY DORB_PROGRAMS)

# Compressed as Debian keeps them: gzip -9n, without a name or time stamp, so that the same
# page always gives the same bytes.
find_program(GZIP gzip REQUIRED)
function(dorb_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
set(dorb_installed_pages)
foreach(program ${dorb_programs})
  install(TARGETS ${program} RUNTIME DESTINATION bin)
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1)
  if(EXISTS ${page})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1.gz)
    dorb_gzip(${page} ${compressed})
    list(APPEND dorb_installed_pages ${compressed})
    install(FILES ${compressed} DESTINATION share/man/man1)
  else()
    message(WARNING "No manual page man/${program}.1 for ${program}")
  endif()
endforeach()
install(FILES data/DORB.trk data/DORB.hlp DESTINATION share/dorb)

# Files only the Debian package holds (make install leaves them out): its copyright, its
# changelog and the lintian override for the static dorb.
set(DORB_PACKAGE_CONTACT "Seed e76a51c7 maintainers <maintainers@users.noreply.c-seed-e76a51c7.example>"
  CACHE STRING "The Debian package's maintainer: the name and address its commits are made under")
set(debian_source ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian)
set(debian_build ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(${debian_source}/copyright ${debian_build}/copyright @ONLY)
configure_file(${debian_source}/changelog ${debian_build}/changelog @ONLY)
configure_file(${debian_source}/lintian-overrides ${debian_build}/lintian/dorb COPYONLY)
# A native package: the project is its own upstream, so its changelog is changelog.gz.
dorb_gzip(${debian_build}/changelog ${debian_build}/changelog.gz)
install(FILES ${debian_build}/copyright ${debian_build}/changelog.gz
  DESTINATION share/doc/dorb COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_build}/lintian/dorb
  DESTINATION share/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

# Built with everything, so that an install after any build finds them.
add_custom_target(compressed_files ALL DEPENDS ${dorb_installed_pages} ${debian_build}/changelog.gz)

# Every program the project builds with the files make install and make package take, and
# nothing else.
add_custom_target(programs DEPENDS ${dorb_programs} compressed_files)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Removing the files listed in install_manifest.txt")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DORB_PACKAGE_CONTACT}")
# CPack puts the summary on the first line itself; the description is the rest.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven handicapping of thoroughbred races")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "DORB rates every runner of a thoroughbred race on speed, class, proven class,\n"
  "in-the-money record, experience, activity and running style, and shows and\n"
  "logs the predicted order of finish. The full-screen terminal program dorb\n"
  "takes a race card keyed in or imported and lets you scratch and change\n"
  "horses before it predicts; dorb-import turns a past-performance card file\n"
  "into race files, dorb-predict predicts them without the screens,\n"
  "dorb-results records the official results from XML result charts, and\n"
  "dorb-backtest measures the method's hits and returns on races with results.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# One package of both components: what make install writes and the Debian files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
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
