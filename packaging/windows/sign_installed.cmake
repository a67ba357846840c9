# Run by CPack after it installed the files for a package, before it packs them: signs every
# program and DLL (CPACK_QUORVANE_SIGN is the command, less the file).
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${CPACK_QUORVANE_SIGN} ${binary} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not sign ${binary}")
    endif()
endforeach()
