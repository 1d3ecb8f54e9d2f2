# Installing the game the way Linux desktops expect it, under any prefix P
# (`cmake --install build --prefix P`, and the Debian package under /usr):
#   P/games/glooptown              the launcher, on the PATH of a Debian or Ubuntu player (a game's
#                                  command lives in the games folder, as Debian's rules for games ask)
#   P/lib/glooptown/Game/          the game with its shaders and built-in textures: its working folder
#   P/lib/glooptown/Assets         a link to P/share/glooptown/Assets, so the game finds "..\Assets"
#   P/share/glooptown/Assets/      the game's data
#   P/share/applications, P/share/metainfo, P/share/icons/hicolor: desktop entry, AppStream metainfo, icons
#   P/share/man/man6/glooptown.6.gz, P/share/doc/glooptown/: the manual page, copyright and changelog
# Only the targets and files named here are installed: the build tools (asset generator, data checker,
# level picture tool) never are.
include(GNUInstallDirs)

set(GLOOPTOWN_VERSION 1.0.0)
set(GLOOPTOWN_RELEASE_DATE 2026-12-21)
set(GLOOPTOWN_APP_ID com.zantstudio.glooptown)
set(GLOOPTOWN_INSTALL_GAMEDIR lib/glooptown)
set(GLOOPTOWN_INSTALL_BINDIR games)
set(GLOOPTOWN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/glooptown)

add_library(glooptown_launcher_lib STATIC ${CMAKE_SOURCE_DIR}/launcher/TraceFile.cpp
    ${CMAKE_SOURCE_DIR}/launcher/Launcher.cpp)
target_include_directories(glooptown_launcher_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(glooptown_launcher_lib PRIVATE ${GLOOPTOWN_WARNINGS})

# The launcher is built with or without the game: its tests run it as a desktop would start it. It finds
# the game by this path from its own folder, so the installed tree can move whole.
file(RELATIVE_PATH GLOOPTOWN_LAUNCHER_TO_GAME /${GLOOPTOWN_INSTALL_BINDIR} /${GLOOPTOWN_INSTALL_GAMEDIR}/Game/glooptown)
add_executable(glooptown_launcher ${CMAKE_SOURCE_DIR}/launcher/main.cpp)
target_compile_options(glooptown_launcher PRIVATE ${GLOOPTOWN_WARNINGS})
target_compile_definitions(glooptown_launcher PRIVATE
    GLOOPTOWN_GAME_FROM_LAUNCHER="${GLOOPTOWN_LAUNCHER_TO_GAME}")
target_link_libraries(glooptown_launcher PRIVATE glooptown_launcher_lib)
set(GLOOPTOWN_LAUNCHER_DIR ${CMAKE_BINARY_DIR}/launcher)
set_target_properties(glooptown_launcher PROPERTIES OUTPUT_NAME glooptown
    RUNTIME_OUTPUT_DIRECTORY ${GLOOPTOWN_LAUNCHER_DIR})

if(NOT GLOOPTOWN_GAME)
    return()
endif()

# The icons are drawn by the asset generator, beside the staged tree: they are not the game's data.
set(GLOOPTOWN_ICONS ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons.stamp
    COMMAND glooptown_assetgen --icons ${GLOOPTOWN_ICONS} ${GLOOPTOWN_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons.stamp
    DEPENDS glooptown_assetgen
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_target(glooptown_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons.stamp)

# The manual page and the changelog are installed compressed, as Debian's tools expect; -n keeps the
# file's name and time out of the archive, so the package is the same at every build.
set(GLOOPTOWN_DOCS ${CMAKE_BINARY_DIR}/packaging/docs)
add_custom_command(OUTPUT ${GLOOPTOWN_DOCS}/glooptown.6.gz ${GLOOPTOWN_DOCS}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOOPTOWN_DOCS}
    COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/packaging/glooptown.6' > '${GLOOPTOWN_DOCS}/glooptown.6.gz'"
    COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/packaging/changelog' > '${GLOOPTOWN_DOCS}/changelog.gz'"
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/glooptown.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the manual page and the changelog"
    VERBATIM)
add_custom_target(glooptown_docs ALL DEPENDS ${GLOOPTOWN_DOCS}/glooptown.6.gz ${GLOOPTOWN_DOCS}/changelog.gz)
install(FILES ${GLOOPTOWN_DOCS}/glooptown.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${GLOOPTOWN_DOCS}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glooptown)

configure_file(${CMAKE_SOURCE_DIR}/packaging/glooptown.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/${GLOOPTOWN_APP_ID}.metainfo.xml @ONLY)

install(TARGETS glooptown_launcher RUNTIME DESTINATION ${GLOOPTOWN_INSTALL_BINDIR})
install(TARGETS glooptown RUNTIME DESTINATION ${GLOOPTOWN_INSTALL_GAMEDIR}/Game)
install(DIRECTORY ${GLOOPTOWN_STAGE}/Game/ DESTINATION ${GLOOPTOWN_INSTALL_GAMEDIR}/Game
    FILES_MATCHING PATTERN "*.glsl" PATTERN "*.DDS")
install(DIRECTORY ${GLOOPTOWN_STAGE}/Assets DESTINATION ${GLOOPTOWN_INSTALL_DATADIR})
install(DIRECTORY ${GLOOPTOWN_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GLOOPTOWN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Made at install time, when the prefix is known: the link to the data and the desktop entry, whose
# Exec names the launcher by its full path so the menu starts it even when P/bin is not on the PATH.
file(RELATIVE_PATH GLOOPTOWN_ASSETS_LINK /${GLOOPTOWN_INSTALL_GAMEDIR} /${GLOOPTOWN_INSTALL_DATADIR}/Assets)
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GLOOPTOWN_INSTALL_GAMEDIR}/Assets\")
    message(STATUS \"Installing: \${link} -> ${GLOOPTOWN_ASSETS_LINK}\")
    if(IS_SYMLINK \"\${link}\")
        file(REMOVE \"\${link}\")
    endif()
    file(CREATE_LINK \"${GLOOPTOWN_ASSETS_LINK}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
    set(GLOOPTOWN_APP_ID ${GLOOPTOWN_APP_ID})
    set(GLOOPTOWN_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${GLOOPTOWN_INSTALL_BINDIR}/glooptown\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/glooptown.desktop.in\"
        \"${CMAKE_BINARY_DIR}/packaging/${GLOOPTOWN_APP_ID}.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GLOOPTOWN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
