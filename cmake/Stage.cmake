# Copies the game's data and the working directory's files into the staged tree.
file(GLOB_RECURSE GLOOPTOWN_DATA_FILES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/Assets/*.json ${CMAKE_SOURCE_DIR}/Assets/*.txt)
file(GLOB GLOOPTOWN_WORKDIR_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Game/*.glsl)

set(GLOOPTOWN_STAGED_FILES)
foreach(source ${GLOOPTOWN_DATA_FILES})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    set(target ${GLOOPTOWN_STAGE}/${relative})
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
        DEPENDS ${source} VERBATIM)
    list(APPEND GLOOPTOWN_STAGED_FILES ${target})
endforeach()
foreach(source ${GLOOPTOWN_WORKDIR_FILES})
    get_filename_component(name ${source} NAME)
    set(target ${GLOOPTOWN_STAGE}/Game/${name})
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
        DEPENDS ${source} VERBATIM)
    list(APPEND GLOOPTOWN_STAGED_FILES ${target})
endforeach()

add_custom_target(glooptown_stage ALL DEPENDS ${GLOOPTOWN_STAGED_FILES})
