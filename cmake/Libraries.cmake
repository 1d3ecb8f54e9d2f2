# The game's code in three layers, each a library that sees only the layers below it, and each a set of
# whole folders (the folders are the architecture):
#   glooptown_platform  platform/: the thin layers over SDL2, OpenGL (libepoxy, or WebGL 2 in a browser)
#                       and SDL2_mixer, and their headless stand-ins. The only library that sees those
#                       headers: they are private to it, so a source of another layer that includes one
#                       does not compile.
#   glooptown_engine    math/, engine/, objects/, physics/, input/, graphics/, audio/: vectors and
#                       matrices, files and JSON, the trace, the object model, physics, input, graphics and
#                       audio. It knows no behavior, screen or game state of this game.
#   glooptown_game      behaviors/, ui/, game/, check/, editor/: the game's behaviors and menus, what ties
#                       the engine into this game (the main loop and its game states, the object manager
#                       with the built-in lantern, the level loader and the table of component names), the
#                       data checker, which the game itself asks about the data it loads, and on top,
#                       editor/: the author's tools (level list, editor, live reload, overlay), which reach
#                       the game through the object model and no behavior knows of.
# LayerChecks.cmake proves both boundaries.
set(GLOOPTOWN_PLATFORM_FOLDERS platform)
set(GLOOPTOWN_ENGINE_FOLDERS math engine objects physics input graphics audio)
set(GLOOPTOWN_GAME_FOLDERS behaviors ui game check editor)

function(glooptown_sources out)
    set(sources)
    foreach(folder ${ARGN})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

glooptown_sources(GLOOPTOWN_PLATFORM_SOURCES ${GLOOPTOWN_PLATFORM_FOLDERS})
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

glooptown_sources(GLOOPTOWN_ENGINE_SOURCES ${GLOOPTOWN_ENGINE_FOLDERS})
add_library(glooptown_engine STATIC ${GLOOPTOWN_ENGINE_SOURCES})
target_compile_options(glooptown_engine PRIVATE ${GLOOPTOWN_WARNINGS})
# The JSON reader of the engine hands RapidJSON values to the blocks it reads.
target_compile_definitions(glooptown_engine PUBLIC RAPIDJSON_HAS_STDSTRING=1)
target_link_libraries(glooptown_engine PUBLIC glooptown_platform ${GLOOPTOWN_JSON_LIBRARY})

glooptown_sources(GLOOPTOWN_GAME_SOURCES ${GLOOPTOWN_GAME_FOLDERS})
add_library(glooptown_game STATIC ${GLOOPTOWN_GAME_SOURCES})
target_compile_options(glooptown_game PRIVATE ${GLOOPTOWN_WARNINGS})
target_link_libraries(glooptown_game PUBLIC glooptown_engine)

# The whole game as one library, for the programs built on all of it (the tools, tests, benchmarks).
add_library(glooptown_core INTERFACE)
target_link_libraries(glooptown_core INTERFACE glooptown_game)
