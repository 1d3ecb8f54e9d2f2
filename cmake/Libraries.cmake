# The game's code in three layers, each a library that sees only the layers below it:
#   glooptown_platform  platform/: the thin layers over SDL2, OpenGL (libepoxy, or WebGL 2 in a browser)
#                       and SDL2_mixer, and their headless stand-ins. The only library that sees those
#                       headers: they are private to it, so a source of another layer that includes one
#                       does not compile.
#   glooptown_engine    the engine core: files and JSON, the trace, the object model, physics, input,
#                       graphics and audio. It knows no behavior, screen or game state of this game.
#   glooptown_game      the game: its behaviors and menus, and what ties the engine into this game (the
#                       main loop and its game states, the object manager with the built-in lantern, the
#                       level loader and the table of component names).
# LayerChecks.cmake proves both boundaries.
set(GLOOPTOWN_GAME_FILES_IN_ENGINE_FOLDERS
    ${CMAKE_SOURCE_DIR}/engine/Engine.cpp
    ${CMAKE_SOURCE_DIR}/engine/GSM.cpp
    ${CMAKE_SOURCE_DIR}/engine/GSParser.cpp
    ${CMAKE_SOURCE_DIR}/engine/GameState.cpp
    ${CMAKE_SOURCE_DIR}/objects/ComponentFactory.cpp
    ${CMAKE_SOURCE_DIR}/objects/LevelLoader.cpp)
# The object manager, in files by job (objects/FactoryState.h).
file(GLOB GLOOPTOWN_OBJECT_MANAGER_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/objects/Factory*.cpp)
list(APPEND GLOOPTOWN_GAME_FILES_IN_ENGINE_FOLDERS ${GLOOPTOWN_OBJECT_MANAGER_FILES})

function(glooptown_sources out)
    set(sources)
    foreach(folder ${ARGN})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

glooptown_sources(GLOOPTOWN_PLATFORM_SOURCES platform)
if(NOT EMSCRIPTEN)
    # The browser's own platform sources.
    list(FILTER GLOOPTOWN_PLATFORM_SOURCES EXCLUDE REGEX "/platform/Web[^/]*\\.cpp$")
endif()
add_library(glooptown_platform STATIC ${GLOOPTOWN_PLATFORM_SOURCES})
target_include_directories(glooptown_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(glooptown_platform PRIVATE ${GLOOPTOWN_WARNINGS})
# GLOOPTOWN_PLATFORM_LIBRARIES and GLOOPTOWN_JSON_LIBRARY: SDL2, SDL2_mixer and GL, and RapidJSON, as the
# build (desktop or browser) provides them.
target_link_libraries(glooptown_platform PRIVATE ${GLOOPTOWN_PLATFORM_LIBRARIES})

glooptown_sources(GLOOPTOWN_ENGINE_SOURCES engine objects physics input graphics audio)
list(REMOVE_ITEM GLOOPTOWN_ENGINE_SOURCES ${GLOOPTOWN_GAME_FILES_IN_ENGINE_FOLDERS})
add_library(glooptown_engine STATIC ${GLOOPTOWN_ENGINE_SOURCES})
target_compile_options(glooptown_engine PRIVATE ${GLOOPTOWN_WARNINGS})
# The JSON reader of the engine hands RapidJSON values to the blocks it reads.
target_compile_definitions(glooptown_engine PUBLIC RAPIDJSON_HAS_STDSTRING=1)
target_link_libraries(glooptown_engine PUBLIC glooptown_platform ${GLOOPTOWN_JSON_LIBRARY})

glooptown_sources(GLOOPTOWN_GAME_SOURCES behaviors ui)
add_library(glooptown_game STATIC ${GLOOPTOWN_GAME_SOURCES} ${GLOOPTOWN_GAME_FILES_IN_ENGINE_FOLDERS})
target_compile_options(glooptown_game PRIVATE ${GLOOPTOWN_WARNINGS})
target_link_libraries(glooptown_game PUBLIC glooptown_engine)

# The whole game as one library, for the programs built on all of it (the tools, tests, benchmarks).
add_library(glooptown_core INTERFACE)
target_link_libraries(glooptown_core INTERFACE glooptown_game)
