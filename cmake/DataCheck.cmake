# The data checker: a program over the engine library, run by the build over the staged tree.
add_library(glooptown_datacheck_lib STATIC ${CMAKE_SOURCE_DIR}/tools/datacheck/DataCheck.cpp)
target_compile_options(glooptown_datacheck_lib PRIVATE ${GLOOPTOWN_WARNINGS})
target_link_libraries(glooptown_datacheck_lib PUBLIC glooptown_core)

add_executable(glooptown_datacheck ${CMAKE_SOURCE_DIR}/tools/datacheck/main.cpp)
target_compile_options(glooptown_datacheck PRIVATE ${GLOOPTOWN_WARNINGS})
target_link_libraries(glooptown_datacheck PRIVATE glooptown_datacheck_lib)
