# What the browser build's platform layer and engine are built on: SDL2 and SDL2_mixer, compiled from
# Debian's source packages as part of the build, and RapidJSON's headers. WebGL 2 is Emscripten's own. SDL's own configure tries a few hundred compiles one after the other, and every compile of
# emcc costs a second, so SDL is built here with the ready-made configuration it ships for Emscripten
# (SDL_config.h picks SDL_config_emscripten.h); threads are off, as the page has one. The mixer gets
# its WAVE, Ogg Vorbis (stb_vorbis) and FLAC (dr_flac) decoders, all of them in its source.
set(GLOOPTOWN_RAPIDJSON_INCLUDE "" CACHE PATH "A folder holding only RapidJSON's headers (rapidjson/)")
set(GLOOPTOWN_SDL2_SOURCE "" CACHE PATH "SDL2's source folder (from Debian's libsdl2 source package)")
set(GLOOPTOWN_SDL2_MIXER_SOURCE "" CACHE PATH "SDL2_mixer's source folder (libsdl2-mixer source package)")
foreach(header ${GLOOPTOWN_SDL2_SOURCE}/include/SDL_config_emscripten.h
        ${GLOOPTOWN_SDL2_MIXER_SOURCE}/include/SDL_mixer.h ${GLOOPTOWN_RAPIDJSON_INCLUDE}/rapidjson/document.h)
    if(NOT EXISTS ${header})
        message(FATAL_ERROR "${header} is missing; scripts/web.sh fetches SDL2, SDL2_mixer and RapidJSON")
    endif()
endforeach()

# The folders of SDL's subsystems and of the Emscripten drivers its configuration names; sources of
# parts the configuration leaves out compile to nothing.
set(sdl_folders . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten libm loadso/dlopen
    locale locale/emscripten misc misc/emscripten power power/emscripten sensor sensor/dummy stdlib
    thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)
set(sdl_sources)
foreach(folder ${sdl_folders})
    file(GLOB folder_sources ${GLOOPTOWN_SDL2_SOURCE}/src/${folder}/*.c)
    list(APPEND sdl_sources ${folder_sources})
endforeach()
add_library(glooptown_web_sdl2 STATIC ${sdl_sources})
target_include_directories(glooptown_web_sdl2 SYSTEM PUBLIC ${GLOOPTOWN_SDL2_SOURCE}/include)
target_include_directories(glooptown_web_sdl2 PRIVATE ${GLOOPTOWN_SDL2_SOURCE}/src
    ${GLOOPTOWN_SDL2_SOURCE}/src/video/khronos)
# The game draws with GL itself and never asks SDL to render.
target_compile_definitions(glooptown_web_sdl2 PRIVATE SDL_RENDER_DISABLED=1 GL_GLEXT_PROTOTYPES)
target_compile_options(glooptown_web_sdl2 PRIVATE -w)

file(GLOB mixer_sources ${GLOOPTOWN_SDL2_MIXER_SOURCE}/src/*.c ${GLOOPTOWN_SDL2_MIXER_SOURCE}/src/codecs/*.c)
add_library(glooptown_web_sdl2_mixer STATIC ${mixer_sources})
target_include_directories(glooptown_web_sdl2_mixer SYSTEM PUBLIC ${GLOOPTOWN_SDL2_MIXER_SOURCE}/include)
target_include_directories(glooptown_web_sdl2_mixer PRIVATE ${GLOOPTOWN_SDL2_MIXER_SOURCE}/src
    ${GLOOPTOWN_SDL2_MIXER_SOURCE}/src/codecs)
target_compile_definitions(glooptown_web_sdl2_mixer PRIVATE BUILD_SDL MUSIC_WAV MUSIC_OGG OGG_USE_STB
    MUSIC_FLAC_DRFLAC)
target_compile_options(glooptown_web_sdl2_mixer PRIVATE -w)
target_link_libraries(glooptown_web_sdl2_mixer PUBLIC glooptown_web_sdl2)

# RapidJSON is headers only; the system include folder would let the host's C library shadow the web's,
# so its headers come from a folder of their own.
add_library(glooptown_web_rapidjson INTERFACE)
target_include_directories(glooptown_web_rapidjson SYSTEM INTERFACE ${GLOOPTOWN_RAPIDJSON_INCLUDE})

set(GLOOPTOWN_PLATFORM_LIBRARIES glooptown_web_sdl2_mixer glooptown_web_sdl2)
set(GLOOPTOWN_JSON_LIBRARY glooptown_web_rapidjson)
