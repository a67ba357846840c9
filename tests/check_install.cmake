# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=...
#       [-DPROGRAM=name] -P check_install.cmake
# Installs the build into a scratch prefix and checks that every file lands where Linux desktops
# look for it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    ${DATADIR}/doc/quorvane/user-guide.html
    ${DATADIR}/doc/quorvane/user-guide.zh_TW.html
    ${DATADIR}/applications/quorvane.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/quorvane.svg)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/quorvane.png)
endforeach()
if(PROGRAM)
    list(APPEND expected ${BINDIR}/${PROGRAM})
endif()
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The desktop entry starts the installed program and names the installed icon.
file(STRINGS "${PREFIX}/${DATADIR}/applications/quorvane.desktop" entry)
foreach(line "Exec=quorvane" "Icon=quorvane" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "quorvane.desktop lacks ${line}")
    endif()
endforeach()
