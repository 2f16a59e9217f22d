# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB"
   AND NOT (CPACK_VORRAKS_DEB_PREFIX STREQUAL "/usr" AND CPACK_VORRAKS_DEB_BINDIR STREQUAL "games"))
  message(WARNING
    "This build installs the game to ${CPACK_VORRAKS_DEB_PREFIX}/${CPACK_VORRAKS_DEB_BINDIR}, but a Debian "
    "package's game belongs in /usr/games and its manual page names the paths of the build: "
    "make the .deb with `cmake --workflow --preset package` (or configure with "
    "-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games).")
endif()

# The debug-symbols package is made from the program as it was built: CPack takes the symbols
# out and strips it itself (CPACK_DEBIAN_DEBUGINFO_PACKAGE), so nothing may strip it before.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_STRIP_FILES OFF)
endif()
