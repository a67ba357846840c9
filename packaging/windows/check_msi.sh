#!/usr/bin/env bash
# The MSI under Wine: msiexec /i ... /qn into a fresh prefix installs the zip's files, a Start-menu
# entry, an Add/Remove Programs entry with the version and the firewall rules (netsh's commands
# recorded); the installed programs run; msiexec /x ... /qn removes every file, the folder, the
# entry and the rules.
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/msi-prefix
msi=$PACKAGE_DIR/quorvane-$VERSION-win64.msi
zip=$PACKAGE_DIR/quorvane-$VERSION-win64.zip
[ -f "$msi" ] && [ -f "$zip" ] || fail "no $msi or $zip: build the target package first"
installer_prefix "$prefix"
dir="$prefix/drive_c/Program Files/Quorvane"
# Per machine (ALLUSERS=1): Windows puts the entry into every user's Start menu; Wine's msiexec
# puts it into the installing user's.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the MSI is not per machine"
menu="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"

"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i failed ($?)"
wineserver -w

diff -u <(zip_files "$zip") <(installed_files "$dir") ||
    fail "the installed files differ from the zip's"
shown=$("$WINE" 'C:\Program Files\Quorvane\quorvane-cli.exe' --version | tr -d '\r')
[ "$shown" = "quorvane-cli $VERSION" ] || fail "the installed quorvane-cli says \"$shown\""
[ -f "$menu" ] || fail "no Start-menu entry"
# The entry's Start in folder is the property USERFOLDER, %USERPROFILE%, as the setup's. (Wine's
# msiexec takes only a folder of the Directory table there and leaves it empty.)
msiinfo export "$msi" Shortcut | tr -d '\r' | grep -q $'^QuorvaneShortcut\t.*\tUSERFOLDER\t' ||
    fail "the MSI's shortcut has no Start in folder"
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'USERFOLDER\t%USERPROFILE%' ||
    fail "the MSI's USERFOLDER is not %USERPROFILE%"

wineserver -w
entry=$(system_reg "$prefix" | awk '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\/ {
    key = $0; block = "" } key { block = block $0 "\n" } /^$/ { if (block ~ /"DisplayName"="Quorvane"/)
    print block; key = "" }')
[ -n "$entry" ] || fail "no Add/Remove Programs entry named Quorvane"
grep -q "^\"DisplayVersion\"=\"$VERSION\"" <<<"$entry" || fail "the entry lacks version $VERSION: $entry"
grep -qF '"InstallLocation"="C:\\Program Files\\Quorvane\\"' <<<"$entry" ||
    fail "the entry does not name the program folder (ARPINSTALLLOCATION): $entry"
# The help and about links, when the build names a web page (QUORVANE_HELP_URL).
url=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ARPHELPLINK\t//p')
[ -z "$url" ] || grep -qF "\"HelpLink\"=\"$url\"" <<<"$entry" || fail "the entry lacks the help link $url"
echo "Add/Remove Programs: $(head -n 1 <<<"$entry")"

diff -u <(expected_rules 'C:\Program Files\Quorvane') <(netsh_calls) ||
    fail "the MSI gave other firewall commands"
rm -f "$NETSH_CALLS"

"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x failed ($?)"
wineserver -w
[ ! -e "$dir" ] || fail "msiexec /x left $(cd "$dir" && find . | head -5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "msiexec /x left the Start-menu entry"
! system_reg "$prefix" | grep -q '^"DisplayName"="Quorvane"' || fail "msiexec /x left the Add/Remove Programs entry"
! system_reg "$prefix" | grep -q '^\[Software\\\\Quorvane\]' || fail "msiexec /x left HKLM\Software\Quorvane"
diff -u <(expected_removal) <(netsh_calls) || fail "msiexec /x gave other firewall commands"
echo "MSI: installed, ran and removed silently; nothing left"
