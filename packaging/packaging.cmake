# The packages. On Linux the Debian package (cpack --preset default, or the target package), the
# files it adds to the installed programs (manual pages, copyright, changelog) and its test
# (package_contents: check_package.sh); on Windows packaging/windows/windows.cmake instead. Included
# last from the top-level CMakeLists.txt, so every program's target exists here. The package
# version is the project version.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/windows.cmake)
    return()
endif()
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(QUORVANE_MAINTAINER
    "Quorvane maintainers <maintainers@users.noreply.c-seed-4f9b4004.example>")
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

# Manual pages, compressed the way Debian ships them: gzip -9, without name or time stamp.
set(man_pages quorvane quorvane-device-sim)
if(TARGET quorvane-cli)
    list(APPEND man_pages quorvane-cli)
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_docs)
foreach(page IN LISTS man_pages)
    set(out ${packaging_out}/man/${page}.1)
    add_custom_command(OUTPUT ${out}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${packaging_dir}/man/${page}.1 ${out}
        COMMAND ${GZIP_PROGRAM} -9nf ${out}
        DEPENDS ${packaging_dir}/man/${page}.1
        COMMENT "Compressing manual page ${page}(1)"
        VERBATIM)
    list(APPEND compressed_docs ${out}.gz)
    install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The changelog's newest entry carries the project version.
configure_file(${packaging_dir}/changelog.in ${packaging_out}/changelog @ONLY)
add_custom_command(OUTPUT ${packaging_out}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nfk ${packaging_out}/changelog
    DEPENDS ${packaging_out}/changelog
    VERBATIM)
list(APPEND compressed_docs ${packaging_out}/changelog.gz)
add_custom_target(packaging_docs ALL DEPENDS ${compressed_docs})

install(FILES ${packaging_out}/changelog.gz ${packaging_dir}/copyright DESTINATION ${doc_dir})

# The package holds everything the install rules put in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configures 4G LTE SMS alarm devices over the local network")
set(cli_paragraph)
if(TARGET quorvane-cli)
    set(cli_paragraph "
quorvane-cli configures devices from the command line: one or many in a row,
each with the settings of a settings file.
")
endif()
# The long description goes to the DEB generator directly: CPack escapes a description file's
# apostrophes for XML.
configure_file(${packaging_dir}/description.txt.in ${packaging_out}/description.txt @ONLY)
file(READ ${packaging_out}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Chinese texts (message-box buttons, file dialogs) and a Traditional Chinese font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# Builds the package into a scratch folder and checks its control fields, its file list and that
# the programs it holds run.
add_test(NAME package_contents
    COMMAND ${packaging_dir}/check_package.sh ${CMAKE_CPACK_COMMAND}
            ${PROJECT_BINARY_DIR}/CPackConfig.cmake ${packaging_out}/package-check
            ${PROJECT_VERSION} $<TARGET_EXISTS:quorvane-cli>)
# It looks at what the build makes, not at how it runs, so the sanitizer build leaves it out
# (label no_sanitize).
set_tests_properties(package_contents PROPERTIES
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    LABELS no_sanitize)
