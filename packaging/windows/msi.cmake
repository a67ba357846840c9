# CPack's External generator runs this after installing the files into CPACK_TEMPORARY_DIRECTORY:
# wixl-heat lists them, wixl makes quorvane-VERSION-win64.msi of them and quorvane.wxs.in, and the
# MSI is signed when the build signs.
find_program(WIXL wixl REQUIRED)
find_program(WIXL_HEAT wixl-heat REQUIRED)
set(work ${CPACK_TOPLEVEL_DIRECTORY}/msi)
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(staged ${CPACK_TEMPORARY_DIRECTORY})

# The file list, sorted, for wixl-heat: one path a line.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staged} ${staged}/*)
list(SORT files)
list(TRANSFORM files PREPEND "${staged}/")
list(JOIN files "\n" file_lines)
file(WRITE ${work}/files.txt "${file_lines}\n")
execute_process(COMMAND ${WIXL_HEAT} --prefix ${staged}/ --var var.SourceDir
                        --directory-ref INSTALLDIR --component-group QuorvaneFiles --win64
                INPUT_FILE ${work}/files.txt OUTPUT_FILE ${work}/files.wxs RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl-heat failed")
endif()

# Delete-then-add for each program's rule on install, delete on removal: the same command lines as
# the setup's. wixl 0.101 runs a program named by a property (NETSH, set first), not one in a
# directory, and places actions by sequence number only: after InstallFiles (4000), and before
# RemoveFiles (3500).
set(FIREWALL_ACTIONS
    "    <CustomAction Id=\"SetNetsh\" Property=\"NETSH\" Value=\"[System64Folder]netsh.exe\"/>\n")
set(FIREWALL_SEQUENCE "      <Custom Action=\"SetNetsh\" Sequence=\"1450\"/>\n")
set(install_sequence 4001)
set(remove_sequence 3401)
# XML attributes: " as &quot; (CMake lists cannot carry the ; of an entity, hence the escape last).
function(XmlAttribute out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
foreach(rule "Quorvane|quorvane.exe" "Quorvane command line|quorvane-cli.exe")
    string(REPLACE "|" ";" rule "${rule}")
    list(GET rule 0 name)
    list(GET rule 1 program)
    string(MAKE_C_IDENTIFIER ${program} id)
    XmlAttribute(delete "advfirewall firewall delete rule name=\"${name}\"")
    XmlAttribute(add "advfirewall firewall add rule name=\"${name}\" dir=in action=allow program=\"[INSTALLDIR]${program}\" protocol=UDP localport=5135 remoteip=LocalSubnet profile=domain,private,public enable=yes")
    # Removed by the removal of the last copy only: an upgrade's removal of the older one leaves
    # them (the newer one replaces them).
    XmlAttribute(removal "REMOVE=\"ALL\" AND NOT UPGRADINGPRODUCTCODE")
    foreach(action "FirewallDelete_${id}|${delete}|NOT REMOVE|install_sequence"
                   "FirewallAdd_${id}|${add}|NOT REMOVE|install_sequence"
                   "FirewallRemove_${id}|${delete}|${removal}|remove_sequence")
        string(REPLACE ";" "\\;" action "${action}")
        string(REPLACE "|" ";" action "${action}")
        list(GET action 0 action_id)
        list(GET action 1 command)
        list(GET action 2 condition)
        list(GET action 3 counter)
        string(APPEND FIREWALL_ACTIONS
            "    <CustomAction Id=\"${action_id}\" Property=\"NETSH\" ExeCommand=\"${command}\" "
            "Execute=\"deferred\" Impersonate=\"no\" Return=\"ignore\"/>\n")
        string(APPEND FIREWALL_SEQUENCE
            "      <Custom Action=\"${action_id}\" Sequence=\"${${counter}}\">${condition}</Custom>\n")
        math(EXPR ${counter} "${${counter}} + 1")
    endforeach()
endforeach()
# The help and about links of the Add/Remove Programs entry, when the build names a web page.
set(HELP_LINKS "")
if(CPACK_QUORVANE_HELP_URL)
    XmlAttribute(url "${CPACK_QUORVANE_HELP_URL}")
    set(HELP_LINKS "    <Property Id=\"ARPHELPLINK\" Value=\"${url}\"/>\n"
                   "    <Property Id=\"ARPURLINFOABOUT\" Value=\"${url}\"/>\n")
    string(JOIN "" HELP_LINKS ${HELP_LINKS})
endif()
configure_file(${CPACK_QUORVANE_WXS} ${work}/quorvane.wxs @ONLY)
configure_file(${CPACK_QUORVANE_ICON} ${work}/quorvane.ico COPYONLY)
configure_file(${CPACK_QUORVANE_RUNNING_CHECK} ${work}/running-check.exe COPYONLY)
if(CPACK_QUORVANE_SIGN)
    execute_process(COMMAND ${CPACK_QUORVANE_SIGN} ${work}/running-check.exe RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not sign running-check.exe")
    endif()
endif()

# wixl finds files by names relative to the folder it runs in, not by absolute ones.
file(RELATIVE_PATH staged_relative ${work} ${staged})
execute_process(COMMAND ${WIXL} --arch x64 -D SourceDir=${staged_relative} -D Win64=yes -o ${msi}
                        ${work}/quorvane.wxs ${work}/files.wxs
                WORKING_DIRECTORY ${work} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl failed")
endif()

# What wixl 0.101 cannot write, added to its tables:
# - the check for a running Quorvane (running-check.exe in the Binary table, given the UI level),
#   before anything is installed or removed: a custom action of type 2, which wixl does not make;
# - a rebuild of the same version replaces the installed one (Windows Installer compares
#   MAJOR.MINOR.PATCH; wixl's MajorUpgrade has no AllowSameVersionUpgrades): the upgrade row's
#   maximum version is included (msidbUpgradeAttributesInclusiveMaximum 0x200, with
#   MigrateFeatures 1), written anew since libmsi has no UPDATE.
find_program(MSIBUILD msibuild REQUIRED)
execute_process(COMMAND ${MSIBUILD} ${msi}
    -q "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('CheckRunning', 2, 'RunningCheck', '[UILevel]')"
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('CheckRunning', '', 1390)"
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{${CPACK_QUORVANE_UPGRADE_CODE}}', '${CPACK_PACKAGE_VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "msibuild could not add the running check and the same-version upgrade")
endif()
if(CPACK_QUORVANE_SIGN)
    execute_process(COMMAND ${CPACK_QUORVANE_SIGN} ${msi} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not sign ${msi}")
    endif()
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
