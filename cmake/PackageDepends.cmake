# Run by cpack before it builds the Debian package: works out the package's dependencies from the
# shared libraries the two programs link. CPack's own search does the same but first runs `file` on
# every file of the package, and the game's hundreds of data files made that most of the packaging
# time; only the programs link anything.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(GLOOPTOWN_SHLIBDEPS dpkg-shlibdeps REQUIRED)
# dpkg-shlibdeps must run beside a debian/control file.
set(work "${CPACK_GLOOPTOWN_BINARY_DIR}/packaging/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
execute_process(COMMAND ${GLOOPTOWN_SHLIBDEPS} -O ${CPACK_GLOOPTOWN_PROGRAMS}
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE depends
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT depends MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps could not work out the dependencies of ${CPACK_GLOOPTOWN_PROGRAMS}:\n${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
