# The target windows_syntax (`cmake --build build --target windows_syntax`, or
# `tools/dev.sh windows-syntax`): compiles every source file for Windows with MinGW-w64, syntax
# only, against this machine's Qt headers. Not part of the build or of the tests: the Windows build
# in CI (tools/windows.sh) compiles, links and runs everything; this is for a quick look without
# Qt for Windows or Wine.

# Qt's header folder, the one that holds QtCore/; the check takes the module folders from there.
get_target_property(qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS qt_core_includes)
    if(EXISTS ${dir}/QtCore/qglobal.h)
        set(qt_headers ${dir})
    endif()
endforeach()
# GoogleTest's header folder, the one that holds gtest/, for the tests' sources.
find_path(GTEST_HEADERS gtest/gtest.h)
add_custom_target(windows_syntax
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DQT_HEADERS=${qt_headers} -DGTEST_HEADERS=${GTEST_HEADERS}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_syntax.cmake
    USES_TERMINAL
    VERBATIM)
