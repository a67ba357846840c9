# Run by CPack after it installed the files for a package, before it packs them: signs every
# program and DLL (CPACK_QUORVANE_SIGN is the command, less the file). A file is signed once for
# all three packages: the signed copy is kept under CPACK_QUORVANE_SIGNED_CACHE, by the SHA-256 of
# the unsigned file and of the certificate, and the next package takes that copy. Signed again, a
# file would differ (a time stamp), and the zip, the setup and the MSI would hold three versions.
list(GET CPACK_QUORVANE_SIGN 2 certificate)
file(SHA256 ${certificate} certificate_hash)
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll")
file(MAKE_DIRECTORY ${CPACK_QUORVANE_SIGNED_CACHE})
foreach(binary IN LISTS binaries)
    file(SHA256 ${binary} unsigned_hash)
    string(SHA256 key "${unsigned_hash} ${certificate_hash}")
    set(signed ${CPACK_QUORVANE_SIGNED_CACHE}/${key})
    if(NOT EXISTS ${signed})
        execute_process(COMMAND ${CPACK_QUORVANE_SIGN} ${binary} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "could not sign ${binary}")
        endif()
        file(COPY_FILE ${binary} ${signed}.part)
        file(RENAME ${signed}.part ${signed})
    endif()
    file(COPY_FILE ${signed} ${binary})
endforeach()
