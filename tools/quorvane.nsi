; The Windows setup. CPack's NSIS generator configures this file (as NSIS.template.in, copied by
; packaging/windows/windows.cmake) and runs makensis on it: the @...@ values are CPack's. The files
; are what the install rules put in place; the uninstaller deletes that same list.
; /S installs (or uninstalls) silently; /D=FOLDER, last on the command line, picks the folder.
; An earlier copy is removed first by its own uninstaller, run in place (_?=) and waited for. The
; quiet uninstall string runs a second copy of the uninstaller, kept outside the program folder, in
; place: it returns once the folder, the entry and the rules are gone (an uninstaller cannot delete
; its own file while it runs, so that copy stays until the next setup or uninstall).
; A 64-bit installer: the programs are 64-bit, and Wine without its 32-bit half runs only these.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"

; The release version (MAJOR.MINOR.PATCH) and the file version (with the build number). The
; upgrade tests make setups of other versions with makensis -DVERSION=... -DFILE_VERSION=...
; -DOUTFILE=...
!ifndef VERSION
    !define VERSION "@CPACK_PACKAGE_VERSION@"
    !define FILE_VERSION "@CPACK_QUORVANE_FILE_VERSION@"
!endif
!ifndef OUTFILE
    !define OUTFILE "@CPACK_TOPLEVEL_DIRECTORY@/@CPACK_OUTPUT_FILE_NAME@"
!endif
!define INST_DIR "@CPACK_TEMPORARY_DIRECTORY@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvane"
; The firewall rules, one per program, found again by name: an existing rule of that name is
; replaced, and the uninstaller removes them by name.
!define PORT 5135
!define RULE "Quorvane"
!define CLI_RULE "Quorvane command line"
; Exit status of a setup that found an earlier copy it could not remove (nothing installed).
!define EARLIER_NOT_REMOVED 3
; Exit status of a setup or uninstaller that found Quorvane running and changed nothing.
!define QUORVANE_RUNNING 4
; Exit status of a setup that found Quorvane installed from its MSI and changed nothing.
!define MSI_INSTALLED 5
; The MSI's UpgradeCode (packaging/windows/windows.cmake): how the setup finds an installed MSI.
!define MSI_UPGRADE_CODE "{@CPACK_QUORVANE_UPGRADE_CODE@}"
; Exit status of a setup older than the installed copy (nothing changed).
!define NEWER_INSTALLED 6
; The uninstaller the quiet uninstall string runs (in ProgramData, with SetShellVarContext all).
!define QUIET_UNINSTALLER_DIR "$APPDATA\Quorvane"

Name "Quorvane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quorvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quorvane ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Quorvane"
VIAddVersionKey /LANG=1033 "CompanyName" "Quorvane maintainers"
VIAddVersionKey /LANG=1033 "FileDescription" "Quorvane setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Quorvane maintainers"

; Signed when the build signs: the setup once made, its uninstaller as makensis writes it in.
!if "@CPACK_QUORVANE_SIGN_COMMAND@" != ""
    !finalize '@CPACK_QUORVANE_SIGN_COMMAND@ "%1"'
    !uninstfinalize '@CPACK_QUORVANE_SIGN_COMMAND@ "%1"'
!endif

!define MUI_ICON "@CPACK_QUORVANE_ICON@"
!define MUI_UNICON "@CPACK_QUORVANE_ICON@"
!define MUI_ABORTWARNING
; The language asked first (Windows' display language chosen), kept for the uninstaller.
!define MUI_LANGDLL_ALWAYSSHOW
!define MUI_LANGDLL_WINDOWTITLE "Installer Language / 安裝程式語言"
!define MUI_LANGDLL_INFO "Please select a language.$\r$\n請選擇語言。"
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvane.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "TradChinese"

LangString WelcomeText ${LANG_ENGLISH} "Setup will install Quorvane ${VERSION} for every user of \
this PC, with an entry in the Start menu.$\r$\n$\r$\nSo that Quorvane hears the devices, Setup \
also adds two rules to Windows Defender Firewall: Quorvane and quorvane-cli may receive on UDP \
port ${PORT} from this PC's local subnet, on domain, private and public networks. Uninstalling \
removes them.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_TRADCHINESE} "安裝程式將為本機所有使用者安裝 Quorvane ${VERSION}，\
並在開始功能表中加入捷徑。$\r$\n$\r$\n為了讓 Quorvane 收到設備的通告封包，安裝程式也會在 Windows \
Defender 防火牆中加入兩條防火牆規則，允許 Quorvane 和 quorvane-cli 在網域網路、私人網路和公用網路上\
接收本機子網路送往 UDP 連接埠 ${PORT} 的資料。解除安裝時會移除這兩條規則。$\r$\n$\r$\n$_CLICK"
LangString FirewallAdding ${LANG_ENGLISH} "Allowing Quorvane through Windows Defender Firewall \
(UDP port ${PORT}, local subnet)..."
LangString FirewallAdding ${LANG_TRADCHINESE} "正在設定 Windows Defender 防火牆，允許 Quorvane 通過\
（UDP 連接埠 ${PORT}，本機子網路）…"
LangString FirewallFailed ${LANG_ENGLISH} "Windows Defender Firewall did not take the rule \
(netsh exit status $0). Quorvane will show how to allow it while it waits for a device."
LangString FirewallFailed ${LANG_TRADCHINESE} "Windows Defender 防火牆沒有加入規則（netsh 結束代碼 \
$0）。Quorvane 等待設備時會說明如何允許它通過。"
LangString FirewallRemoving ${LANG_ENGLISH} "Removing Quorvane's Windows Defender Firewall rules..."
LangString FirewallRemoving ${LANG_TRADCHINESE} "正在移除 Quorvane 的 Windows Defender 防火牆規則…"

LangString RemovingEarlier ${LANG_ENGLISH} "Removing the Quorvane installed before..."
LangString RemovingEarlier ${LANG_TRADCHINESE} "正在移除先前安裝的 Quorvane…"
LangString EarlierNotRemoved ${LANG_ENGLISH} "The Quorvane installed before could not be removed \
(uninstaller exit status $0). Nothing was installed."
LangString EarlierNotRemoved ${LANG_TRADCHINESE} "無法移除先前安裝的 Quorvane（解除安裝程式結束代碼 \
$0），因此沒有安裝任何檔案。"

LangString CloseQuorvane ${LANG_ENGLISH} "Quorvane is running. Close Quorvane (and quorvane-cli \
and quorvane-device-sim), then choose Retry. Cancel changes nothing."
LangString CloseQuorvane ${LANG_TRADCHINESE} "Quorvane 正在執行。請先關閉 Quorvane（包括 quorvane-cli \
和 quorvane-device-sim），然後按「重試」。按「取消」則不變更任何內容。"

LangString MsiInstalled ${LANG_ENGLISH} "Quorvane is already installed from its Windows Installer \
package (quorvane-VERSION-win64.msi). Uninstall that one first (Settings, Apps: Quorvane), or \
install this version with its MSI. Nothing was changed."
LangString MsiInstalled ${LANG_TRADCHINESE} "Quorvane 已經以 Windows Installer 套件\
（quorvane-VERSION-win64.msi）安裝。請先解除安裝該套件（設定 > 應用程式：Quorvane），或改用 MSI \
安裝此版本。未變更任何內容。"

LangString NewerInstalled ${LANG_ENGLISH} "Quorvane $R0, newer than this setup's ${VERSION}, is \
already installed. Nothing was changed."
LangString NewerInstalled ${LANG_TRADCHINESE} "已安裝較新版本的 Quorvane $R0（此安裝程式為 ${VERSION}），\
未變更任何內容。"

; A running Quorvane program holds a mutex of this name in its session and in the global namespace
; (platform/running_mark.h). There but not ours to open (another user's) counts as running.
!macro IsHeld NAME
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${NAME}") p.r1 ?e'
    Pop $2
    ${If} $1 <> 0
        System::Call 'kernel32::CloseHandle(p r1)'
        StrCpy $0 1
    ${ElseIf} $2 = 5
        StrCpy $0 1
    ${EndIf}
!macroend
; Before anything changes: while Quorvane runs, asks to close it (Retry) or stops (Cancel, and
; silently at once) with exit status QUORVANE_RUNNING.
!macro CheckRunning UN
Function ${UN}CheckRunning
    ${Do}
        StrCpy $0 0
        !insertmacro IsHeld "Quorvane.Running"
        !insertmacro IsHeld "Global\Quorvane.Running"
        ${If} $0 = 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseQuorvane)" /SD IDCANCEL IDRETRY again
        SetErrorLevel ${QUORVANE_RUNNING}
        Quit
        again:
    ${Loop}
FunctionEnd
!macroend
!insertmacro CheckRunning ""
!insertmacro CheckRunning "un."

; netsh's command lines, the same on install and uninstall.
!macro DeleteRule NAME
    nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${NAME}"'
    Pop $0
!macroend
!macro AddRule NAME PROGRAM
    nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall add rule name="${NAME}" dir=in \
action=allow program="$INSTDIR\${PROGRAM}" protocol=UDP localport=${PORT} remoteip=LocalSubnet \
profile=domain,private,public enable=yes'
    Pop $0
    ${If} $0 != 0
        DetailPrint "$(FirewallFailed)"
    ${EndIf}
!macroend

Function .onInit
    SetRegView 64
    ${IfNot} ${Silent}
        !insertmacro MUI_LANGDLL_DISPLAY
    ${EndIf}
    Call CheckRunning
    ; One product: a Quorvane installed from the MSI is not installed over or beside.
    System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 = 0
        MessageBox MB_OK|MB_ICONSTOP "$(MsiInstalled)" /SD IDOK
        SetErrorLevel ${MSI_INSTALLED}
        Quit
    ${EndIf}
    ; The same or an older version is replaced in place; a newer one is kept.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $R0 != ""
        ${VersionCompare} $R0 "${VERSION}" $0
        ${If} $0 = 1
            MessageBox MB_OK|MB_ICONSTOP "$(NewerInstalled)" /SD IDOK
            SetErrorLevel ${NEWER_INSTALLED}
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MUI_UNGETLANGUAGE
    Call un.CheckRunning
FunctionEnd

; A copy installed by this setup (any version) is removed by its own uninstaller first, in place and
; waited for, so that no file of it is left and its files are not replaced under it.
Function RemoveEarlierCopy
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R1 "${QUIET_UNINSTALLER_DIR}\uninstall.exe"
    ${IfNot} ${FileExists} $R1
        StrCpy $R1 "$R0\uninstall.exe"
    ${EndIf}
    ${If} $R0 == ""
    ${OrIfNot} ${FileExists} $R1
        Return
    ${EndIf}
    DetailPrint "$(RemovingEarlier)"
    ; /UPGRADE: the firewall rules stay, this setup replaces them.
    ExecWait '"$R1" /S /UPGRADE _?=$R0' $0
    ${If} $0 != 0
        MessageBox MB_OK|MB_ICONSTOP "$(EarlierNotRemoved)" /SD IDOK
        SetErrorLevel ${EARLIER_NOT_REMOVED}
        Quit
    ${EndIf}
    ; What an uninstaller run in place cannot delete: its own file.
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
FunctionEnd

Section "Quorvane"
    SetShellVarContext all
    Call RemoveEarlierCopy
    SetOutPath "$INSTDIR"
    File /r "${INST_DIR}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The quiet uninstall string's copy, written anew. Where it cannot be (the earlier one still
    ; held), the string runs the program folder's copy in place instead: it waits just the same,
    ; and only leaves its own file behind.
    StrCpy $R2 "${QUIET_UNINSTALLER_DIR}\uninstall.exe"
    CreateDirectory "${QUIET_UNINSTALLER_DIR}"
    ClearErrors
    Delete $R2
    ${IfNot} ${Errors}
        WriteUninstaller $R2
    ${EndIf}
    ${If} ${Errors}
    ${OrIfNot} ${FileExists} $R2
        StrCpy $R2 "$INSTDIR\uninstall.exe"
    ${EndIf}

    ; Started from the Start menu the program works in the user's own folder (a Start in folder
    ; with an environment variable, expanded per user), never in the install folder, which a
    ; standard user cannot write. Documents itself may be moved (OneDrive), and a missing Start in
    ; folder stops the program from starting.
    StrCpy $OUTDIR "%USERPROFILE%"
    CreateShortcut "$SMPROGRAMS\Quorvane.lnk" "$INSTDIR\quorvane.exe"

    DetailPrint "$(FirewallAdding)"
    !insertmacro DeleteRule "${RULE}"
    !insertmacro AddRule "${RULE}" "quorvane.exe"
    !insertmacro DeleteRule "${CLI_RULE}"
    !insertmacro AddRule "${CLI_RULE}" "quorvane-cli.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quorvane"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quorvane maintainers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvane.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    ; In place (_?=, which must come last) the uninstaller returns when it is done; started without
    ; it, it runs a copy of itself from the temporary folder and returns at once. Run in place from
    ; the program folder it could not remove its own file, hence the copy outside it.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$R2" /S _?=$INSTDIR'
    !if "@CPACK_QUORVANE_HELP_URL@" != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "@CPACK_QUORVANE_HELP_URL@"
        WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "@CPACK_QUORVANE_HELP_URL@"
    !endif
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; The language for the uninstaller (MUI's own macro skips it after a silent install).
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallerLanguage" $LANGUAGE
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    ; Run by a setup that installs over this copy (/UPGRADE) the rules stay: the setup replaces them.
    ${un.GetParameters} $R9
    ClearErrors
    ${un.GetOptions} $R9 "/UPGRADE" $R8
    ${If} ${Errors}
        DetailPrint "$(FirewallRemoving)"
        !insertmacro DeleteRule "${RULE}"
        !insertmacro DeleteRule "${CLI_RULE}"
    ${EndIf}
    Delete "$SMPROGRAMS\Quorvane.lnk"
@CPACK_NSIS_DELETE_FILES@
@CPACK_NSIS_DELETE_DIRECTORIES@
    ; Either file fails to go only while it is the one running (in place): the setup that ran it
    ; deletes the one in the program folder, the next setup or uninstall the other.
    Delete "$INSTDIR\uninstall.exe"
    Delete "${QUIET_UNINSTALLER_DIR}\uninstall.exe"
    RMDir "${QUIET_UNINSTALLER_DIR}"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
