# Runs lupdate over the window's and provisioning's sources into a copy of each catalogue and fails
# when the copy differs: a text added, changed or removed in the code without updating the
# catalogue (cmake --build BUILD --target update_translations does that).
#   -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -DTS_FILES=a.ts;b.ts
if(NOT TS_FILES)
    message(FATAL_ERROR "no catalogue given")
endif()
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    # English is the source text: its catalogue holds the plural forms only.
    set(plurals_only)
    if(name MATCHES "_en\\.ts$")
        set(plurals_only -pluralonly)
    endif()
    execute_process(
        COMMAND ${LUPDATE} -silent -I ${SOURCE_DIR} -locations none -no-obsolete ${plurals_only}
                ${SOURCE_DIR}/ui ${SOURCE_DIR}/provisioning -ts ${copy}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${copy} RESULT_VARIABLE differs)
    if(differs)
        execute_process(COMMAND diff -u ${ts} ${copy})
        message(FATAL_ERROR "${name} is not current: run the update_translations target")
    endif()
endforeach()
