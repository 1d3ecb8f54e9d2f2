# The data checker program: the checks themselves are part of the game library (check/), which the game
# also asks about the data it loads; the build runs the program over the staged tree.
add_executable(glooptown_datacheck ${CMAKE_SOURCE_DIR}/tools/datacheck/main.cpp)
target_compile_options(glooptown_datacheck PRIVATE ${GLOOPTOWN_WARNINGS})
target_link_libraries(glooptown_datacheck PRIVATE glooptown_core)

# Every build checks the staged tree once the data is staged and the art and sound are written; any
# problem fails the build, so broken data never ships.
set(GLOOPTOWN_DATACHECK_STAMP ${CMAKE_BINARY_DIR}/datacheck.stamp)
set(GLOOPTOWN_DATACHECK_ENV)
if(GLOOPTOWN_SANITIZE)
    # The checker reads JSON as the game does: RapidJSON's own stack arithmetic is its one known report.
    set(GLOOPTOWN_DATACHECK_ENV ${CMAKE_COMMAND} -E env
        UBSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/ubsan.supp)
endif()
add_custom_command(OUTPUT ${GLOOPTOWN_DATACHECK_STAMP}
    COMMAND ${GLOOPTOWN_DATACHECK_ENV} $<TARGET_FILE:glooptown_datacheck> ${GLOOPTOWN_STAGE}/Game
    COMMAND ${CMAKE_COMMAND} -E touch ${GLOOPTOWN_DATACHECK_STAMP}
    DEPENDS glooptown_datacheck ${GLOOPTOWN_STAGED_FILES} ${CMAKE_BINARY_DIR}/tools/assets.stamp
    COMMENT "Checking the staged game data"
    VERBATIM)
add_custom_target(glooptown_datacheck_run ALL DEPENDS ${GLOOPTOWN_DATACHECK_STAMP})
add_dependencies(glooptown_datacheck_run glooptown_stage)
