; The Windows setup. CPack's NSIS generator configures this file (as NSIS.template.in, copied by
; packaging/windows/windows.cmake) and runs makensis on it: the @...@ values are CPack's. The files
; are what the install rules put in place; the uninstaller deletes that same list.
; /S installs (or uninstalls) silently; /D=FOLDER, last on the command line, picks the folder.
; A 64-bit installer: the programs are 64-bit, and Wine without its 32-bit half runs only these.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define VERSION "@CPACK_PACKAGE_VERSION@"
!define INST_DIR "@CPACK_TEMPORARY_DIRECTORY@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvane"
; The firewall rules, one per program, found again by name: an existing rule of that name is
; replaced, and the uninstaller removes them by name.
!define PORT 5135
!define RULE "Quorvane"
!define CLI_RULE "Quorvane command line"

Name "Quorvane ${VERSION}"
OutFile "@CPACK_TOPLEVEL_DIRECTORY@/@CPACK_OUTPUT_FILE_NAME@"
InstallDir "$PROGRAMFILES64\Quorvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quorvane ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Quorvane"
VIAddVersionKey /LANG=1033 "FileDescription" "Quorvane setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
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
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Quorvane"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${INST_DIR}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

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
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    !insertmacro MUI_LANGDLL_SAVELANGUAGE
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    DetailPrint "$(FirewallRemoving)"
    !insertmacro DeleteRule "${RULE}"
    !insertmacro DeleteRule "${CLI_RULE}"
    Delete "$SMPROGRAMS\Quorvane.lnk"
@CPACK_NSIS_DELETE_FILES@
    Delete "$INSTDIR\uninstall.exe"
@CPACK_NSIS_DELETE_DIRECTORIES@
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
