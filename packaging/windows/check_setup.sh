#!/usr/bin/env bash
# The setup under Wine: installs silently into a fresh prefix, checks what it put in place (the
# zip's files and an uninstaller, the Start-menu entry starting in the user's folder, the
# Add/Remove Programs entry with version and size, the firewall rules netsh was given), runs the
# installed programs, installs again over it (the rules are replaced, not added twice), then
# uninstalls and checks that nothing it made is left.
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/setup-prefix
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
zip=$PACKAGE_DIR/quorvane-$VERSION-win64.zip
[ -f "$setup" ] && [ -f "$zip" ] || fail "no $setup or $zip: build the target package first"
installer_prefix "$prefix"
dir="$prefix/drive_c/Program Files/Quorvane"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"

"$WINE" "$setup" /S
wineserver -w

# Exactly the zip's files, and the uninstaller (and its copy for the quiet uninstall string).
diff -u <(zip_files "$zip") \
    <(cd "$dir" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the zip's"
[ -f "$dir/uninstall.exe" ] || fail "no uninstall.exe"
# The user guide beside the programs, where Help → User Guide (F1) looks for it.
for page in user-guide.html user-guide.zh_TW.html; do
    grep -q '<img src="data:image/png;base64,' "$dir/$page" || fail "no $page with its pictures"
done
[ -f "$prefix/drive_c/ProgramData/Quorvane/uninstall.exe" ] || fail "no uninstall.exe in ProgramData"
check_signed "$dir/uninstall.exe"

shown=$("$WINE" 'C:\Program Files\Quorvane\quorvane-cli.exe' --version | tr -d '\r')
[ "$shown" = "quorvane-cli $VERSION" ] || fail "the installed quorvane-cli says \"$shown\""
# Started from a Linux shell a Wine program has no console, so --help would go to a message box; a
# refused option is answered on standard error.
refused=$("$WINE" 'C:\Program Files\Quorvane\quorvane-device-sim.exe' --port 0 2>&1 | tr -d '\r') || true
[[ $refused == *"--port takes a whole number"* ]] ||
    fail "the installed device simulator does not start: $refused"

[ -f "$menu" ] || fail "no Start-menu entry"
# The entry's Start in folder is the user's own (stored as UTF-16 in the link).
strings -el "$menu" | grep -qx '%USERPROFILE%' || fail "the Start-menu entry does not start in %USERPROFILE%: $(strings -el "$menu" | tr '\n' ' ')"

wineserver -w
key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Quorvane'
entry=$(system_reg "$prefix" | sed -n "/^\[$key\]/,/^\$/p")
grep -q "^\"DisplayVersion\"=\"$VERSION\"" <<<"$entry" || fail "Add/Remove Programs lacks version $VERSION: $entry"
size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)/\1/p' <<<"$entry")
[ -n "$size" ] && [ $((16#$size)) -gt 1000 ] || fail "no EstimatedSize in KB: $entry"
# The language chosen (a silent install: the default, English) is kept for the uninstaller, which
# would otherwise ask again.
grep -q '^"InstallerLanguage"="1033"' <<<"$entry" || fail "the entry does not keep the installer's language: $entry"
echo "Add/Remove Programs: version $VERSION, $((16#$size)) KB"

windir='C:\Program Files\Quorvane'
diff -u <(expected_rules "$windir") <(netsh_calls) || fail "the setup gave other firewall commands"
echo "firewall: $(netsh_calls | grep -c ' add rule ') rules added, each after deleting its name"

# Again over the installed one: the same commands, so each rule is replaced, not duplicated.
rm -f "$NETSH_CALLS"
"$WINE" "$setup" /S
wineserver -w
diff -u <(expected_rules "$windir") <(netsh_calls) || fail "installing again gave other commands"

rm -f "$NETSH_CALLS"
"$WINE" 'C:\Program Files\Quorvane\uninstall.exe' /S
wineserver -w
[ ! -e "$dir" ] || fail "the uninstaller left $(cd "$dir" && find . | head -5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
[ ! -e "$prefix/drive_c/ProgramData/Quorvane" ] || fail "the uninstaller left its copy in ProgramData"
! system_reg "$prefix" | grep -q "^\[$key\]" || fail "the uninstaller left the Add/Remove Programs entry"
diff -u <(expected_removal) <(netsh_calls) || fail "the uninstaller gave other firewall commands"
echo "setup: installed, ran, installed again and uninstalled; nothing left"
