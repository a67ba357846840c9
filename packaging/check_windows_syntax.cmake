# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DQT_HEADERS=dir -P check_windows_syntax.cmake
# Keeps the Windows build compilable where no Windows machine builds it: compiles every source file
# of the programs (every folder but tests/, bench/ and fuzz/) with MinGW-w64 against Qt's headers
# in Windows mode, syntax only, and compiles each Windows resource script. This proves the syntax
# and the Win32 API calls; nothing is linked or run.
cmake_minimum_required(VERSION 3.25)

find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(MINGW_WINDRES x86_64-w64-mingw32-windres)
if(NOT MINGW_CXX OR NOT MINGW_WINDRES)
    message("SKIPPED: no MinGW-w64 (packages g++-mingw-w64-x86-64-posix and "
            "binutils-mingw-w64-x86-64, which tools/dev.sh installs)")
    return()
endif()
set(scratch ${BUILD_DIR}/packaging/windows-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

# What Qt's CMake files give every target on MinGW.
set(common_flags -std=c++17 -fsyntax-only -Wno-attributes
    -DUNICODE -D_UNICODE -DWIN32 -DWIN64 -DMINGW_HAS_SECURE_API=1
    -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NETWORK_LIB -DQT_NO_DEBUG
    -I${SOURCE_DIR})
foreach(module "" QtCore QtGui QtWidgets QtNetwork)
    list(APPEND common_flags -isystem ${QT_HEADERS}/${module})
endforeach()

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

# Every folder of the program's sources, including ones added later; not build trees.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources)
set(resource_scripts)
foreach(entry IN LISTS entries)
    set(path ${SOURCE_DIR}/${entry})
    if(NOT IS_DIRECTORY ${path} OR entry MATCHES "^(\\.|tests$|bench$|fuzz$)"
       OR EXISTS ${path}/CMakeCache.txt OR path STREQUAL BUILD_DIR)
        continue()
    endif()
    file(GLOB_RECURSE found ${path}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found ${path}/*.rc)
    list(APPEND resource_scripts ${found})
endforeach()
list(SORT sources)
if(NOT sources OR NOT resource_scripts)
    message(FATAL_ERROR "found no sources or no resource script under ${SOURCE_DIR}")
endif()

foreach(source IN LISTS sources)
    file(RELATIVE_PATH label ${SOURCE_DIR} ${source})
    string(MD5 key "${source}")
    compile(${label} ${MINGW_CXX} ${common_flags} ${flags_${key}} ${source})
endforeach()
foreach(script IN LISTS resource_scripts)
    file(RELATIVE_PATH label ${SOURCE_DIR} ${script})
    get_filename_component(dir ${script} DIRECTORY)
    get_filename_component(name ${script} NAME_WE)
    compile(${label} ${MINGW_WINDRES} --include-dir=${dir} -O coff -i ${script}
            -o ${scratch}/${name}.res)
endforeach()

list(LENGTH sources source_count)
list(LENGTH resource_scripts script_count)
if(failed)
    list(JOIN failed ", " failed)
    message(FATAL_ERROR "not compilable for Windows: ${failed}")
endif()
message("${source_count} source files and ${script_count} resource script(s) compile for Windows")
