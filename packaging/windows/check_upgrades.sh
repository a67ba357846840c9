#!/usr/bin/env bash
# Upgrades by version, with packages made here from the build's staged files: the MSI of this
# version and a rebuild of it (same version, another ProductCode), and an MSI and a setup of the
# next patch version. A same-version rebuild and a newer version each replace the installed MSI
# (one Add/Remove Programs entry, with the new version, every file, the rules kept: no removal
# command), an older one is refused; the setup of the newer version replaces the older setup's copy
# in place, and the older setup then refuses (exit status 6).
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/upgrades-prefix
builds=$WORK_DIR/upgrade-builds
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
msi=$PACKAGE_DIR/quorvane-$VERSION-win64.msi
zip=$PACKAGE_DIR/quorvane-$VERSION-win64.zip
[ -f "$setup" ] && [ -f "$msi" ] && [ -f "$zip" ] || fail "no $setup, $msi or $zip: build the target package first"
IFS=. read -r major minor patch <<<"$VERSION"
newer=$major.$minor.$((patch + 1))
rm -rf "$builds"
mkdir -p "$builds/same" "$builds/newer"
cmake -DCPACK_CONFIG="$PACKAGE_DIR/CPackConfig.cmake" -DVERSION="$VERSION" -DOUTPUT_DIR="$builds/same" \
    -P "$(dirname "$0")/rebuild_msi.cmake" >"$builds/same.log" 2>&1 || { cat "$builds/same.log"; fail "could not rebuild the MSI"; }
cmake -DCPACK_CONFIG="$PACKAGE_DIR/CPackConfig.cmake" -DVERSION="$newer" -DOUTPUT_DIR="$builds/newer" \
    -P "$(dirname "$0")/rebuild_msi.cmake" >"$builds/newer.log" 2>&1 || { cat "$builds/newer.log"; fail "could not make the newer MSI"; }
makensis -V2 -DVERSION="$newer" -DFILE_VERSION="$newer.0" -DOUTFILE="$builds/newer/quorvane-$newer-setup.exe" \
    "$PACKAGE_DIR/_CPack_Packages/win64/NSIS/project.nsi" >"$builds/setup.log" 2>&1 ||
    { cat "$builds/setup.log"; fail "could not make the newer setup"; }
same_msi=$builds/same/quorvane-$VERSION-win64.msi
newer_msi=$builds/newer/quorvane-$newer-win64.msi
newer_setup=$builds/newer/quorvane-$newer-setup.exe
product_code() {
    msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}
[ "$(product_code "$msi")" != "$(product_code "$same_msi")" ] || fail "the rebuild has the same ProductCode"

removal_conditions=$(msiinfo export "$msi" InstallExecuteSequence | tr -d '\r' |
    awk -F '\t' '$1 ~ /^FirewallRemove_/ { print $2 }' | sort -u)
[ "$removal_conditions" = 'REMOVE="ALL" AND NOT UPGRADINGPRODUCTCODE' ] ||
    fail "the MSI's rule removal runs on: $removal_conditions"

installer_prefix "$prefix"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
dir="$prefix/drive_c/Program Files/Quorvane"
expected_files=$(zip_files "$zip")

# Installs MSI $1 and checks: one entry, version $2, every file, only the rules' replacement.
msi_replaces() {
    rm -f "$NETSH_CALLS"
    "$WINE" msiexec /i "$(winpath "$1")" /qn || fail "msiexec /i $(basename "$1") failed ($?)"
    [ "$(entry_versions)" = "$2" ] || fail "after $(basename "$1"): entries \"$(entry_versions | tr '\n' ' ')\", not one $2"
    diff -u <(echo "$expected_files") <(installed_files "$dir") ||
        fail "after $(basename "$1"): the installed files differ from the zip's"
    # On Windows the older copy's removal keeps the rules (its removal actions are conditioned NOT
    # UPGRADINGPRODUCTCODE, checked below); Wine's RemoveExistingProducts does not set that
    # property, so there the removal's two deletes come first.
    local calls
    calls=$(netsh_calls)
    [ "$calls" = "$(expected_rules 'C:\Program Files\Quorvane')" ] ||
        [ "$calls" = "$(expected_removal; expected_rules 'C:\Program Files\Quorvane')" ] ||
        fail "after $(basename "$1"): other firewall commands than the rules' replacement: $calls"
}

msi_replaces "$msi" "$VERSION"
msi_replaces "$same_msi" "$VERSION"
echo "MSI: a rebuild of $VERSION replaced the installed $VERSION"
msi_replaces "$newer_msi" "$newer"
echo "MSI: $newer replaced $VERSION"
rm -f "$NETSH_CALLS"
status=0
"$WINE" msiexec /i "$(winpath "$msi")" /qn || status=$?
[ "$status" != 0 ] || fail "the older MSI installed over $newer"
[ "$(entry_versions)" = "$newer" ] || fail "the older MSI changed the entries: $(entry_versions | tr '\n' ' ')"
[ -z "$(netsh_calls)" ] || fail "the older MSI gave firewall commands"
echo "MSI: $VERSION refused over $newer (msiexec exit status $status)"
"$WINE" msiexec /x "$(winpath "$newer_msi")" /qn || fail "msiexec /x failed ($?)"
[ -z "$(entry_versions)" ] && [ ! -e "$dir" ] || fail "msiexec /x left the entry or files"

"$WINE" "$setup" /S || fail "the setup failed ($?)"
rm -f "$NETSH_CALLS"
"$WINE" "$newer_setup" /S || fail "the newer setup failed ($?)"
[ "$(entry_versions)" = "$newer" ] || fail "after the newer setup: entries $(entry_versions | tr '\n' ' ')"
diff -u <({ echo "$expected_files"; echo uninstall.exe; } | sort) <(installed_files "$dir") ||
    fail "after the newer setup: the installed files differ from the zip's"
diff -u <(expected_rules 'C:\Program Files\Quorvane') <(netsh_calls) ||
    fail "the newer setup gave other firewall commands than the rules' replacement"
status=0
"$WINE" "$setup" /S || status=$?
[ "$status" = 6 ] || fail "the older setup over $newer exited with $status, not 6"
[ "$(entry_versions)" = "$newer" ] || fail "the older setup changed the entry"
echo "setup: $newer replaced $VERSION in place; $VERSION then refused (exit status 6)"
