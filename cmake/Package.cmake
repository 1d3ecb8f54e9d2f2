# `cpack -G DEB` (from the build folder): a Debian package of the same install under /usr. Its
# dependencies are worked out by dpkg-shlibdeps from the shared libraries the programs link
# (PackageDepends.cmake, run by cpack).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glooptown)
set(CPACK_PACKAGE_VERSION ${GLOOPTOWN_VERSION})
set(CPACK_PACKAGE_VENDOR "Zant Studio")
set(GLOOPTOWN_PACKAGE_MAINTAINER "Zant Studio <glooptown@zantstudio.com>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GLOOPTOWN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle-platformer: kick the Gloops onto switches and pads")
set(CPACK_PACKAGE_DESCRIPTION "Vozer walks, jumps and kicks the Gloops onto switches and pads to open doors,
light lanterns, ride platforms and reach each level's exit before the time bar
runs out. Eight one-screen levels in two worlds, each teaching one idea, with
three medals to earn in every level.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageDepends.cmake)
set(CPACK_GLOOPTOWN_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_GLOOPTOWN_PROGRAMS ${GLOOPTOWN_STAGE}/Game/glooptown ${GLOOPTOWN_LAUNCHER_DIR}/glooptown)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debug information stays in the build tree; the player gets the small programs.
set(CPACK_STRIP_FILES ON)
include(CPack)
