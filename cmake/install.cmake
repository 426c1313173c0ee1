# What `cmake --install` puts where, and the Debian package `cpack -G DEB` builds.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/documents.cmake)

set(TAVRIM_PROGRAMS)
foreach(program tavrim-cli tavrim)
  if(TARGET ${program})
    list(APPEND TAVRIM_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${TAVRIM_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${TAVRIM_DOCUMENTS_DIR}/tavrim-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TAVRIM_DOCUMENTS_DIR}/tavrim-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tavrim-cli)
if(TARGET tavrim)
  install(FILES ${TAVRIM_DOCUMENTS_DIR}/tavrim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/tavrim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/tavrim.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/tavrim-128.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME tavrim.png)
endif()

# The documents keep their places relative to the README, so its links work.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.json" PATTERN "*.png" PATTERN "*.gif" PATTERN "*.svg"
        PATTERN "man" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/python/tavrim_sweep.py DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrim/python)

set(CPACK_PACKAGE_NAME tavrim)
set(CPACK_PACKAGE_VENDOR "Tavrim")
set(CPACK_PACKAGE_CONTACT "Tavrim developers <tavrim@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "the Star of nine triangles, in the plane and on spheres")
# One string: set() joins several with ";", which would start lines of the
# package's Description. CPack indents the lines after the first.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Computes and draws the Star: nine interlocking triangles in a unit circle whose four free\n"
    "parameters are found by a nested root search, in the plane and on spheres. A command-line\n"
    "program (tavrim-cli) and a window (tavrim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries the programs link decide the Depends; the window's
# monospaced font is a plain file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET tavrim)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3, python3-numpy")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
include(CPack)
