# Another MSI of the files CPack staged for the MSI, with a version of its own (and, as every wixl
# build, a new ProductCode), for the upgrade tests:
#   cmake -DCPACK_CONFIG=build-windows/CPackConfig.cmake -DVERSION=1.0.1 -DOUTPUT_DIR=DIR \
#         -P rebuild_msi.cmake
# makes DIR/quorvane-1.0.1-win64.msi. Run after cpack, which leaves the staged files in place.
include(${CPACK_CONFIG})
get_filename_component(package_dir ${CPACK_CONFIG} DIRECTORY)
set(CPACK_TEMPORARY_DIRECTORY
    ${package_dir}/_CPack_Packages/${CPACK_TOPLEVEL_TAG}/External/${CPACK_PACKAGE_FILE_NAME})
if(NOT IS_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY})
    message(FATAL_ERROR "no staged files in ${CPACK_TEMPORARY_DIRECTORY}: run cpack first")
endif()
set(CPACK_PACKAGE_VERSION ${VERSION})
set(CPACK_PACKAGE_FILE_NAME quorvane-${VERSION}-win64)
set(CPACK_TOPLEVEL_DIRECTORY ${OUTPUT_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/msi.cmake)
