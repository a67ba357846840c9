# Installs the DLLs that the programs and plugins load, as objdump lists them
# (file(GET_RUNTIME_DEPENDENCIES)), found in the given folders, and what those load in turn. Windows
# reports DLL names in lower case, which CMake cannot find on a case-sensitive disk (Qt6Core.dll):
# such names are looked up here without regard to case. Run at install time (install(CODE) in
# windows.cmake), and at build time (cmake -P) to put the DLLs and plugins beside the programs and
# tests in the build tree, where they run under Wine.
# In: RUNTIME_BINARIES, RUNTIME_DIRECTORIES, RUNTIME_DESTINATION, RUNTIME_STRIP (strip program);
# at build time also RUNTIME_PLUGINS (FILE=FOLDER entries, copied with the DLLs they load) and
# CMAKE_INSTALL_PREFIX. Lists given on a command line are separated by |.
foreach(list RUNTIME_BINARIES RUNTIME_PLUGINS RUNTIME_DIRECTORIES)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()
set(found "")
set(executables ${RUNTIME_BINARIES})
foreach(entry IN LISTS RUNTIME_PLUGINS)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 plugin)
    list(GET entry 1 folder)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}" TYPE SHARED_LIBRARY
         MESSAGE_NEVER FILES "${plugin}")
    list(APPEND executables "${plugin}")
endforeach()
set(libraries "")
# Every file of the folders, by lower-case name.
set(candidates "")
foreach(dir IN LISTS RUNTIME_DIRECTORIES)
    file(GLOB dlls "${dir}/*.dll")
    list(APPEND candidates ${dlls})
endforeach()
while(executables OR libraries)
    set(args "")
    if(executables)
        list(APPEND args EXECUTABLES ${executables})
    endif()
    if(libraries)
        list(APPEND args LIBRARIES ${libraries})
    endif()
    file(GET_RUNTIME_DEPENDENCIES ${args}
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved
        DIRECTORIES ${RUNTIME_DIRECTORIES}
        # The DLLs this build brings all begin with Qt6 or lib; every other name is Windows' own
        # (KERNEL32, WS2_32, api-ms-win-*, ...).
        PRE_INCLUDE_REGEXES "^qt6.*\\.dll$" "^lib.*\\.dll$"
        PRE_EXCLUDE_REGEXES ".*"
        CONFLICTING_DEPENDENCIES_PREFIX conflict)
    set(executables "")
    set(libraries "")
    list(APPEND found ${resolved})
    # In the build tree a DLL copied before is found beside the programs too: the folders' copy is
    # the one.
    foreach(name IN LISTS conflict_FILENAMES)
        foreach(path IN LISTS conflict_${name})
            get_filename_component(folder "${path}" DIRECTORY)
            list(FIND RUNTIME_DIRECTORIES "${folder}" index)
            if(NOT index EQUAL -1)
                list(APPEND found "${path}")
                break()
            endif()
        endforeach()
    endforeach()
    foreach(name IN LISTS unresolved)
        set(match "")
        foreach(candidate IN LISTS candidates)
            get_filename_component(candidate_name "${candidate}" NAME)
            string(TOLOWER "${candidate_name}" candidate_name)
            if(candidate_name STREQUAL name)
                set(match "${candidate}")
                break()
            endif()
        endforeach()
        if(NOT match)
            message(FATAL_ERROR "${name} is not in any of ${RUNTIME_DIRECTORIES}")
        endif()
        list(FIND found "${match}" index)
        if(index EQUAL -1)
            list(APPEND found "${match}")
            list(APPEND libraries "${match}")
        endif()
    endforeach()
endwhile()
list(REMOVE_DUPLICATES found)
list(SORT found)
foreach(dll IN LISTS found)
    if(RUNTIME_PLUGINS)
        set(quiet MESSAGE_NEVER)
    endif()
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${RUNTIME_DESTINATION}" TYPE SHARED_LIBRARY
         ${quiet} FILES "${dll}")
    get_filename_component(name "${dll}" NAME)
    if(CMAKE_INSTALL_DO_STRIP)
        # Debian's libstdc++-6.dll alone carries 20 MB of debugging information.
        execute_process(COMMAND "${RUNTIME_STRIP}" --strip-unneeded
                                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${RUNTIME_DESTINATION}/${name}")
    endif()
endforeach()
