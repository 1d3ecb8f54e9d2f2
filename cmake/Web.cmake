# The browser build's module and page: the game's libraries (Libraries.cmake, over WebLibraries.cmake)
# and the web entry point, linked by Emscripten with WebGL 2 as OpenGL ES 3.0. scripts/web.sh hands over
# the desktop build's staged tree, whose Game/ and Assets/ the page packs as they are.
set(GLOOPTOWN_DATA_STAGE "" CACHE PATH "The staged tree (Game/ beside Assets/) the page packs")
if(NOT EXISTS "${GLOOPTOWN_DATA_STAGE}/Assets/Levels/GameStates.txt")
    message(FATAL_ERROR "GLOOPTOWN_DATA_STAGE must name a staged tree; scripts/web.sh builds one")
endif()

# The page's data: the staged tree as it stands, without the desktop executable. Packing happens at
# link time, so the module is linked again whenever a staged file changes.
file(GLOB_RECURSE GLOOPTOWN_WEB_DATA CONFIGURE_DEPENDS
    ${GLOOPTOWN_DATA_STAGE}/Game/* ${GLOOPTOWN_DATA_STAGE}/Assets/*)
# SDL's audio resumes the page's audio context at the player's first key or click, through two helpers
# of Emscripten's own; their names start with "$", which no build tool passes on unharmed, so a file
# holds them.
set(GLOOPTOWN_WEB_LIBRARY_FUNCTIONS ${CMAKE_BINARY_DIR}/library-functions.txt)
file(WRITE ${GLOOPTOWN_WEB_LIBRARY_FUNCTIONS} "$autoResumeAudioContext\n$dynCall\n")
set(GLOOPTOWN_WEB_LINK_OPTIONS
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GLOOPTOWN_WEB_LIBRARY_FUNCTIONS}
    -sMINIFY_HTML=0 --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    # The packed data is kept in the browser's IndexedDB, so a second visit starts at once.
    --use-preload-cache
    "SHELL:--preload-file ${GLOOPTOWN_DATA_STAGE}/Game@/Game"
    "SHELL:--preload-file ${GLOOPTOWN_DATA_STAGE}/Assets@/Assets" "SHELL:--exclude-file */Game/glooptown")

add_executable(glooptown ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_compile_options(glooptown PRIVATE ${GLOOPTOWN_WARNINGS})
# The entry point hands the page's loop to SDL and ends it, so it sees SDL as the platform layer does.
target_link_libraries(glooptown PRIVATE glooptown_game glooptown_web_sdl2)
target_link_options(glooptown PRIVATE ${GLOOPTOWN_WEB_LINK_OPTIONS})
# Debian's emcc optimises the module's JavaScript with node modules that live in Debian's own folder.
set_target_properties(glooptown PROPERTIES SUFFIX .html
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${GLOOPTOWN_WEB_DATA}")

# What the page downloads, also written precompressed beside the originals (NAME.gz, NAME.br) for a
# server that sends them with Content-Encoding to a browser that takes them (web/serve.py does; README
# tells how to have another server do it). Each copy is written under a temporary name and moved into
# place, so a failed or interrupted build never leaves a cut-off copy; the server also skips a copy
# older than its original. gzip -9 and brotli -q 6: a higher brotli quality takes many times longer
# for a few kilobytes on 40 MB of textures and sound.
find_program(GLOOPTOWN_GZIP gzip REQUIRED)
find_program(GLOOPTOWN_BROTLI brotli REQUIRED)
set(GLOOPTOWN_WEB_COPIES "")
foreach(served glooptown.data glooptown.wasm glooptown.js)
    set(file ${CMAKE_BINARY_DIR}/${served})
    foreach(tool gzip brotli)
        if(tool STREQUAL gzip)
            set(command ${GLOOPTOWN_GZIP} -9 -n -c)
            set(copy ${file}.gz)
        else()
            set(command ${GLOOPTOWN_BROTLI} -q 6 -c)
            set(copy ${file}.br)
        endif()
        add_custom_command(OUTPUT ${copy}
            COMMAND sh -c "\"$@\" > \"$0.part\" && mv \"$0.part\" \"$0\"" ${copy} ${command} ${file}
            DEPENDS glooptown COMMENT "Compressing ${served} with ${tool}" VERBATIM)
        list(APPEND GLOOPTOWN_WEB_COPIES ${copy})
    endforeach()
endforeach()
add_custom_target(glooptown_web_copies ALL DEPENDS ${GLOOPTOWN_WEB_COPIES})
