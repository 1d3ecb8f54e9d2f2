# The level picture tool: the game's own renderer on SDL's offscreen video driver, writing PNG files.
add_executable(glooptown_levelshot
    ${CMAKE_SOURCE_DIR}/tools/levelshot/main.cpp
    ${CMAKE_SOURCE_DIR}/tools/levelshot/LevelShot.cpp
    ${CMAKE_SOURCE_DIR}/tools/levelshot/PngFile.cpp)
target_compile_options(glooptown_levelshot PRIVATE ${GLOOPTOWN_WARNINGS})
# Its entry point starts SDL's offscreen driver itself, as the game's does its window.
target_link_libraries(glooptown_levelshot PRIVATE glooptown_core glooptown_assetkit PkgConfig::SDL2)
add_dependencies(glooptown_levelshot glooptown_stage)
