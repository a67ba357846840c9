# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DQT_HEADERS=dir [-DGTEST_HEADERS=dir]
#       -P check_windows_syntax.cmake
# (the target windows_syntax, see windows_syntax.cmake; tools/dev.sh windows-syntax)
# A quick look at the Windows build without Qt for Windows or Wine: compiles every source file of
# the programs and of the tests (every folder but bench/ and fuzz/) with MinGW-w64 against this
# machine's Qt headers in Windows mode, syntax only, and compiles the Windows resource script CMake
# configured. This proves the syntax and the Win32 API calls, the Windows-only tests' too; nothing
# is linked or run (tools/windows.sh does that). The tests see GoogleTest's headers, which are the
# same on every system.
cmake_minimum_required(VERSION 3.25)

find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(MINGW_WINDRES x86_64-w64-mingw32-windres)
if(NOT MINGW_CXX OR NOT MINGW_WINDRES)
    message(FATAL_ERROR "no MinGW-w64 (packages g++-mingw-w64-x86-64-posix and "
                        "binutils-mingw-w64-x86-64, which tools/dev.sh windows-syntax installs)")
endif()
set(scratch ${BUILD_DIR}/packaging/windows-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

# What Qt's CMake files give every target on MinGW.
set(common_flags -std=c++17 -fsyntax-only -Wno-attributes
    -DUNICODE -D_UNICODE -DWIN32 -DWIN64 -DMINGW_HAS_SECURE_API=1
    -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NETWORK_LIB -DQT_TESTLIB_LIB -DQT_NO_DEBUG
    -I${SOURCE_DIR})
foreach(module "" QtCore QtGui QtWidgets QtNetwork QtTest)
    list(APPEND common_flags -isystem ${QT_HEADERS}/${module})
endforeach()
# GoogleTest's headers alone, without the rest of this system's include folder (Linux headers).
if(NOT GTEST_HEADERS OR NOT EXISTS ${GTEST_HEADERS}/gtest/gtest.h)
    message(FATAL_ERROR "no GoogleTest headers (package libgtest-dev, which tools/dev.sh installs)")
endif()
file(MAKE_DIRECTORY ${scratch}/gtest-include)
file(CREATE_LINK ${GTEST_HEADERS}/gtest ${scratch}/gtest-include/gtest SYMBOLIC)
list(APPEND common_flags -isystem ${scratch}/gtest-include)

# The definitions the build gives each file it compiles, and its include folders inside the
# project; the system's are Linux headers.
if(EXISTS ${BUILD_DIR}/compile_commands.json)
    file(READ ${BUILD_DIR}/compile_commands.json database)
    string(JSON count LENGTH "${database}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON file GET "${database}" ${i} file)
        string(JSON command GET "${database}" ${i} command)
        separate_arguments(arguments UNIX_COMMAND "${command}")
        set(flags)
        set(take_next OFF)
        foreach(argument IN LISTS arguments)
            if(take_next)
                if(argument MATCHES "^(${SOURCE_DIR}|${BUILD_DIR})/")
                    list(APPEND flags -isystem ${argument})
                endif()
                set(take_next OFF)
            elseif(argument MATCHES "^-D."
                   OR argument MATCHES "^-I(${SOURCE_DIR}|${BUILD_DIR})(/|$)")
                list(APPEND flags ${argument})
            elseif(argument STREQUAL "-isystem")
                set(take_next ON)
            endif()
        endforeach()
        string(MD5 key "${file}")
        if(NOT DEFINED flags_${key})
            set(flags_${key} ${flags})
        endif()
    endforeach()
endif()

set(failed)
function(compile label)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message("${label}:\n${output}")
        set(failed ${failed} ${label} PARENT_SCOPE)
    endif()
endfunction()

# The headers must really be in Windows mode, or every file below would pass for the wrong reason.
file(WRITE ${scratch}/probe.cpp
     "#include <QtGlobal>\n#ifndef Q_OS_WIN\n#error Qt is not in Windows mode\n#endif\n"
     "#include <windows.h>\n")
compile(probe.cpp ${MINGW_CXX} ${common_flags} ${scratch}/probe.cpp)
if(failed)
    message(FATAL_ERROR "MinGW-w64 does not compile a Windows probe against Qt's headers")
endif()

# Every folder of the sources, including ones added later; not build trees (build*/, as git
# ignores them, or any folder holding a CMakeCache.txt).
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources)
foreach(entry IN LISTS entries)
    set(path ${SOURCE_DIR}/${entry})
    if(NOT IS_DIRECTORY ${path} OR entry MATCHES "^(\\.|bench$|fuzz$|build)"
       OR EXISTS ${path}/CMakeCache.txt OR path STREQUAL BUILD_DIR)
        continue()
    endif()
    file(GLOB_RECURSE found ${path}/*.cpp)
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
# The resource scripts as CMake configured them, with the project's version.
file(GLOB resource_scripts ${BUILD_DIR}/generated/*.rc)
if(NOT sources OR NOT resource_scripts)
    message(FATAL_ERROR "found no sources under ${SOURCE_DIR} or no resource script in "
                        "${BUILD_DIR}/generated")
endif()

# The sources compile side by side, as many at a time as there are processors (one
# execute_process runs its commands together); one that fails is compiled again alone, so that its
# messages are not mixed with others'.
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
list(LENGTH sources count)
set(index 0)
while(index LESS count)
    set(batch)
    set(commands)
    foreach(slot RANGE 1 ${jobs})
        if(index LESS count)
            list(GET sources ${index} source)
            string(MD5 key "${source}")
            list(APPEND batch ${source})
            list(APPEND commands COMMAND ${MINGW_CXX} ${common_flags} ${flags_${key}} ${source})
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    execute_process(${commands} RESULTS_VARIABLE results OUTPUT_QUIET ERROR_QUIET)
    foreach(source result IN ZIP_LISTS batch results)
        if(NOT result EQUAL 0)
            file(RELATIVE_PATH label ${SOURCE_DIR} ${source})
            string(MD5 key "${source}")
            compile(${label} ${MINGW_CXX} ${common_flags} ${flags_${key}} ${source})
        endif()
    endforeach()
endwhile()
# A script finds what it names beside it (the manifest) or under resources/ (the icon).
foreach(script IN LISTS resource_scripts)
    file(RELATIVE_PATH label ${BUILD_DIR} ${script})
    get_filename_component(dir ${script} DIRECTORY)
    get_filename_component(name ${script} NAME_WE)
    compile(${label} ${MINGW_WINDRES} --include-dir=${dir} --include-dir=${SOURCE_DIR}/resources
            -O coff -i ${script} -o ${scratch}/${name}.res)
endforeach()

list(LENGTH sources source_count)
list(LENGTH resource_scripts script_count)
if(failed)
    list(JOIN failed ", " failed)
    message(FATAL_ERROR "not compilable for Windows: ${failed}")
endif()
message("${source_count} source files and ${script_count} resource script(s) compile for Windows")
