# Proves the boundaries of the three layers (Libraries.cmake).
#
# Built with everything: each layer linked whole with only the layers below it. A call upwards (the
# engine core reaching a behavior, the platform reaching the engine) is an undefined symbol there.
function(glooptown_layer_check name)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/cmake/layers/NothingAbove.cpp)
    set(archives)
    foreach(layer ${ARGN})
        list(APPEND archives $<TARGET_FILE:${layer}>)
        add_dependencies(${name} ${layer})
    endforeach()
    target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
        PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY)
endfunction()
glooptown_layer_check(glooptown_platform_layer glooptown_platform)
glooptown_layer_check(glooptown_engine_layer glooptown_engine glooptown_platform)

# Tests: a game source that includes SDL or SDL2_mixer does not compile (built on demand, like a source
# of the game library), and no source outside platform/ includes a platform header by any path.
foreach(probe GameSourceIncludingSdl GameSourceIncludingMixer)
    add_library(glooptown_probe_${probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/layers/${probe}.cpp)
    target_link_libraries(glooptown_probe_${probe} PRIVATE glooptown_game)
    add_test(NAME Layers.${probe}DoesNotCompile
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target glooptown_probe_${probe})
    # Two builds in one build tree at once trip over each other's ninja logs: the probes take turns.
    set_tests_properties(Layers.${probe}DoesNotCompile PROPERTIES
        PASS_REGULAR_EXPRESSION "SDL(_mixer)?\\.h: No such file|'SDL(_mixer)?\\.h' file not found"
        RESOURCE_LOCK glooptown_build_tree LABELS slow)
endforeach()
add_test(NAME Layers.PlatformHeadersStayInThePlatform
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/layers/PlatformHeaders.cmake)
set_tests_properties(Layers.PlatformHeadersStayInThePlatform PROPERTIES LABELS fast)
# The folders are the layers: no source includes a header of a folder above its own.
add_test(NAME Layers.NoFolderIncludesOneAbove
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/layers/FolderOrder.cmake)
set_tests_properties(Layers.NoFolderIncludesOneAbove PROPERTIES LABELS fast)
