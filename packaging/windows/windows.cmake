# The Windows packages, all from the install rules: CPack makes the zip (ZIP), the setup (NSIS,
# with tools/quorvane.nsi as its template) and the MSI (External: msi.cmake runs wixl on the
# installed files). With QUORVANE_SIGN_PKCS12 every program and DLL is signed before packaging,
# then the setup, its uninstaller and the MSI. Also the tests that install the packages under Wine.
set(windows_dir ${CMAKE_CURRENT_LIST_DIR})
set(windows_out ${PROJECT_BINARY_DIR}/packaging)

# ---- What the programs load at run time, installed beside them ----

# Qt's plugins: the windows platform, Windows' own style, the icon format.
set(plugins
    Qt6::QWindowsIntegrationPlugin platforms
    Qt6::QWindowsVistaStylePlugin styles
    Qt6::QICOPlugin imageformats)
set(runtime_binaries $<TARGET_FILE:quorvane> $<TARGET_FILE:quorvane-cli>
                     $<TARGET_FILE:quorvane-device-sim>)
while(plugins)
    list(POP_FRONT plugins plugin folder)
    install(IMPORTED_RUNTIME_ARTIFACTS ${plugin} LIBRARY DESTINATION ${folder})
    list(APPEND runtime_binaries $<TARGET_FILE:${plugin}>)
endwhile()
# The DLLs they load, found by objdump in Qt's folder and the MinGW runtime's (libstdc++,
# libgcc_s, libwinpthread).
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_runtime_dir ${libgcc} DIRECTORY)
install(CODE "
    set(RUNTIME_BINARIES \"${runtime_binaries}\")
    set(RUNTIME_DIRECTORIES \"${qt_bin_dir};${gcc_runtime_dir};/usr/${QUORVANE_MINGW_TRIPLET}/lib\")
    set(RUNTIME_DESTINATION \"${CMAKE_INSTALL_BINDIR}\")
    set(RUNTIME_STRIP \"${CMAKE_STRIP}\")
    include(\"${windows_dir}/install_runtime.cmake\")")

# The same DLLs and plugins (and the offscreen platform the tests use) beside every program and
# test of the build tree, so that they run there under Wine: after every executable is linked.
function(QuorvaneExecutables out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        QuorvaneExecutables(more ${subdir})
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
QuorvaneExecutables(executables ${PROJECT_SOURCE_DIR})
list(REMOVE_ITEM executables netsh-recorder running-check)
set(build_binaries "")
foreach(target IN LISTS executables)
    list(APPEND build_binaries $<TARGET_FILE:${target}>)
endforeach()
set(build_plugins
    $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>=platforms
    $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>=platforms
    $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>=styles
    $<TARGET_FILE:Qt6::QICOPlugin>=imageformats)
string(JOIN "|" build_binaries ${build_binaries})
string(JOIN "|" build_plugins ${build_plugins})
add_custom_target(windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} "-DRUNTIME_BINARIES=${build_binaries}"
            "-DRUNTIME_PLUGINS=${build_plugins}"
            "-DRUNTIME_DIRECTORIES=${qt_bin_dir}|${gcc_runtime_dir}|/usr/${QUORVANE_MINGW_TRIPLET}/lib"
            -DRUNTIME_DESTINATION=. -DCMAKE_INSTALL_PREFIX=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
            -DCMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM=${CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM}
            -DCMAKE_GET_RUNTIME_DEPENDENCIES_TOOL=${CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL}
            -DCMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND=${CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND}
            -P ${windows_dir}/install_runtime.cmake
    COMMENT "Qt's and the MinGW runtime's DLLs beside the programs and tests"
    VERBATIM)
add_dependencies(windows_runtime ${executables})

# Qt's own Chinese texts (buttons of message boxes, file dialogs): the Windows Qt has no
# catalogues, the host Qt's are the same version. Qt looks for them in translations/ beside a
# deployed program.
find_file(QUORVANE_QTBASE_ZH_TW_QM qtbase_zh_TW.qm
          PATHS ${QT_HOST_PATH}/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVANE_QTBASE_ZH_TW_QM)
    message(FATAL_ERROR "qtbase_zh_TW.qm not found under ${QT_HOST_PATH}/share/qt6/translations "
                        "(Debian: qt6-translations-l10n)")
endif()
install(FILES ${QUORVANE_QTBASE_ZH_TW_QM} DESTINATION translations)
# The same beside the programs and tests in the build, so that the suite and the screenshots under
# Wine show Qt's buttons as the installed program does (確定, not OK).
file(COPY ${QUORVANE_QTBASE_ZH_TW_QM} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)

# ---- Signing ----

set(QUORVANE_SIGN_PKCS12 "" CACHE FILEPATH
    "PKCS#12 file (certificate and key) to sign the Windows programs and packages with")
set(QUORVANE_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the PKCS#12 file's password")
set(QUORVANE_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server, optional")
set(sign_command "")
if(QUORVANE_SIGN_PKCS12)
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    # sign.sh takes - for an empty setting: an empty element would vanish from the command.
    set(password_file -)
    set(timestamp_url -)
    if(QUORVANE_SIGN_PASSWORD_FILE)
        set(password_file ${QUORVANE_SIGN_PASSWORD_FILE})
    endif()
    if(QUORVANE_SIGN_TIMESTAMP_URL)
        set(timestamp_url ${QUORVANE_SIGN_TIMESTAMP_URL})
    endif()
    set(sign_command ${windows_dir}/sign.sh ${OSSLSIGNCODE} ${QUORVANE_SIGN_PKCS12}
                     ${password_file} ${timestamp_url})
endif()

# ---- CPack ----

# The time written into the PE headers of what CPack strips (binutils' strip writes the current
# time unless SOURCE_DATE_EPOCH is set): the environment's SOURCE_DATE_EPOCH, else the last
# commit's time, else 0. So the same sources give the same bytes in the zip, the setup and the MSI.
set(QUORVANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(QUORVANE_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE QUORVANE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(NOT QUORVANE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(QUORVANE_SOURCE_DATE_EPOCH 0)
endif()

# The setup's template: CPack looks for NSIS.template.in in CPACK_MODULE_PATH.
configure_file(${PROJECT_SOURCE_DIR}/tools/quorvane.nsi ${windows_out}/cpack/NSIS.template.in
               COPYONLY)
configure_file(${windows_dir}/cpack_options.cmake.in ${windows_out}/cpack_options.cmake @ONLY)

set(CPACK_GENERATOR ZIP NSIS External)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_QUORVANE_FILE_VERSION ${PROJECT_VERSION}.${QUORVANE_BUILD_NUMBER})
set(CPACK_PACKAGE_VENDOR "Quorvane maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configures 4G LTE SMS alarm devices over the local network")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvane)
set(CPACK_PACKAGE_FILE_NAME quorvane-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${windows_out}/cpack_options.cmake)
set(CPACK_MODULE_PATH ${windows_out}/cpack)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLE makensis)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${windows_dir}/msi.cmake)
# Read by the setup's template and by msi.cmake.
set(CPACK_QUORVANE_ICON ${PROJECT_SOURCE_DIR}/resources/icons/quorvane.ico)
set(CPACK_QUORVANE_WXS ${windows_dir}/quorvane.wxs.in)
# The MSI's UpgradeCode, the same for every version: Windows Installer finds the installed Quorvane
# by it, and so does the setup. Never change it.
set(CPACK_QUORVANE_UPGRADE_CODE 6F3B44AE-EB41-470C-B11E-DF89AC27D1EE)
# The web page the Add/Remove Programs entry links to for help and about (setup and MSI alike);
# none when empty.
set(QUORVANE_HELP_URL "" CACHE STRING "Web page for help and about in Windows' Add/Remove Programs")
set(CPACK_QUORVANE_HELP_URL ${QUORVANE_HELP_URL})
set(CPACK_QUORVANE_RUNNING_CHECK ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/running-check.exe)
string(REPLACE ";" " " CPACK_QUORVANE_SIGN_COMMAND "${sign_command}")
set(CPACK_QUORVANE_SIGN ${sign_command})
set(CPACK_QUORVANE_SIGNED_CACHE ${windows_out}/signed)
if(sign_command)
    set(CPACK_PRE_BUILD_SCRIPTS ${windows_dir}/sign_installed.cmake)
endif()
include(CPack)


# The MSI's check for a running Quorvane (msi.cmake puts it into the Binary table).
add_executable(running-check ${windows_dir}/running_check.cpp)
set_target_properties(running-check PROPERTIES AUTOMOC OFF)
target_link_libraries(running-check PRIVATE platform)
target_link_options(running-check PRIVATE -municode -static -mwindows)

# Stands in for netsh.exe in the installers' Wine prefixes and records what they ask of it.
add_executable(netsh-recorder ${windows_dir}/netsh_recorder.cpp)
set_target_properties(netsh-recorder PROPERTIES AUTOMOC OFF)
target_link_options(netsh-recorder PRIVATE -municode -static)

if(CMAKE_CROSSCOMPILING_EMULATOR)
    # The Linux programs the Windows CLI is compared with (tools/windows.sh builds them there).
    set(QUORVANE_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
        "Linux build folder holding bin/quorvane-cli and bin/quorvane-device-sim")
    set(QUORVANE_TEST_CA "" CACHE FILEPATH "CA certificate the signatures are checked against")
    set(env
        "WINE=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "PACKAGE_DIR=${PROJECT_BINARY_DIR}"
        "VERSION=${PROJECT_VERSION}"
        "WORK_DIR=${windows_out}/tests"
        "NETSH_RECORDER=$<TARGET_FILE:netsh-recorder>"
        "SIGNED=$<BOOL:${QUORVANE_SIGN_PKCS12}>"
        "CA_FILE=${QUORVANE_TEST_CA}"
        "RUNNING_CHECK=$<TARGET_FILE:running-check>")
    set(screenshots ${PROJECT_BINARY_DIR}/screenshots)
    set(linux_bin ${QUORVANE_LINUX_BUILD_DIR}/bin)
    add_test(NAME windows_setup COMMAND ${windows_dir}/check_setup.sh)
    add_test(NAME windows_msi COMMAND ${windows_dir}/check_msi.sh)
    add_test(NAME windows_setup_cycles COMMAND ${windows_dir}/check_setup_cycles.sh)
    add_test(NAME windows_one_product COMMAND ${windows_dir}/check_one_product.sh)
    add_test(NAME windows_upgrades COMMAND ${windows_dir}/check_upgrades.sh)
    add_test(NAME windows_reproducible COMMAND ${windows_dir}/check_reproducible.sh)
    # On an X server of its own: no other test's window takes the keyboard or covers the picture.
    find_program(XVFB_RUN xvfb-run)
    add_test(NAME windows_setup_languages
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     ${windows_dir}/check_setup_languages.sh ${screenshots})
    # The window on an X server of its own, as the languages test's.
    add_test(NAME windows_running
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${windows_dir}/check_running.sh)
    add_test(NAME windows_signatures COMMAND ${windows_dir}/check_signatures.sh)
    add_test(NAME windows_cli_parity
             COMMAND ${windows_dir}/check_cli.sh parity $<TARGET_FILE:quorvane-cli>
                     ${linux_bin}/quorvane-cli ${linux_bin}/quorvane-device-sim)
    add_test(NAME windows_console_text
             COMMAND ${windows_dir}/check_cli.sh console $<TARGET_FILE:quorvane-cli>)
    add_test(NAME windows_adapter_name
             COMMAND ${windows_dir}/check_cli.sh adapter $<TARGET_FILE:quorvane-cli>)
    add_test(NAME windows_screenshots
             COMMAND ${windows_dir}/check_screenshots.sh $<TARGET_FILE:quorvane-screenshots>
                     ${screenshots}/window)
    set_tests_properties(windows_setup windows_msi windows_setup_cycles windows_one_product
                         windows_upgrades windows_reproducible windows_running
                         windows_setup_languages windows_signatures
        PROPERTIES LABELS "windows;installer")
    set_tests_properties(windows_cli_parity windows_console_text windows_adapter_name
        PROPERTIES LABELS "windows;cli")
    # Its windows open on the suite's Wine desktop, as the tests on the windows platform do.
    set_tests_properties(windows_screenshots PROPERTIES LABELS "windows;screenshots"
        RESOURCE_LOCK wine_desktop)
    set_tests_properties(windows_setup windows_msi windows_setup_cycles windows_one_product
                         windows_upgrades windows_reproducible windows_running
                         windows_setup_languages windows_signatures windows_cli_parity
                         windows_console_text windows_adapter_name windows_screenshots
        PROPERTIES ENVIRONMENT "${env}" SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
