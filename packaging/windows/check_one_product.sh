#!/usr/bin/env bash
# One product, whether from the setup or the MSI. With the setup's copy installed, msiexec /i
# refuses (its launch condition names the setup) and changes nothing; with the MSI's, setup.exe /S
# refuses with exit status 5 and changes nothing. Each time one Add/Remove Programs entry, and the
# firewall rules are deleted once, by the removal of the one copy there is.
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/one-product-prefix
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
msi=$PACKAGE_DIR/quorvane-$VERSION-win64.msi
[ -f "$setup" ] && [ -f "$msi" ] || fail "no $setup or $msi: build the target package first"
installer_prefix "$prefix"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
dir="$prefix/drive_c/Program Files/Quorvane"
msi_log=$WORK_DIR/one-product-msi.log
rm -f "$msi_log"

# The number of Add/Remove Programs entries named Quorvane.
entries() {
    entry_versions | wc -l
}

# The setup's copy first: the MSI refuses, naming the setup.
"$WINE" "$setup" /S || fail "the setup failed ($?)"
before=$(fingerprint "$dir")
rm -f "$NETSH_CALLS"
status=0
"$WINE" msiexec /i "$(winpath "$msi")" /qn /l*v "$(winpath "$msi_log")" || status=$?
[ "$status" != 0 ] || fail "msiexec /i installed beside the setup's copy"
# Windows logs the launch condition's message; Wine's msiexec stops there without it, so the
# message is read from the MSI's table.
msiinfo export "$msi" LaunchCondition | tr -d '\r' |
    grep -q $'^Installed OR NOT SETUPCOPY\tQuorvane is already installed by its setup' ||
    fail "the MSI's launch condition does not name the setup"
grep -q '^Property(S): SETUPCOPY = ' "$msi_log" || fail "the MSI did not find the setup's uninstall entry"
[ "$(fingerprint "$dir")" = "$before" ] || fail "msiexec /i changed the setup's files"
[ "$(entries)" = 1 ] || fail "$(entries) Add/Remove Programs entries after msiexec /i"
[ -z "$(netsh_calls)" ] || fail "msiexec /i gave firewall commands: $(netsh_calls)"
echo "MSI over the setup's copy: refused (msiexec exit status $status), nothing changed"
quiet_uninstall "$WORK_DIR/one-product-uninstall.cmd" || fail "the quiet uninstall failed ($?)"
diff -u <(expected_removal) <(netsh_calls) || fail "the setup's uninstall gave other firewall commands"

# The MSI's copy: the setup refuses.
"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i failed once the setup's copy was gone ($?)"
before=$(fingerprint "$dir")
rm -f "$NETSH_CALLS"
status=0
"$WINE" "$setup" /S || status=$?
[ "$status" = 5 ] || fail "setup.exe /S over the MSI's copy exited with $status, not 5"
[ "$(fingerprint "$dir")" = "$before" ] || fail "the setup changed the MSI's files"
[ "$(entries)" = 1 ] || fail "$(entries) Add/Remove Programs entries after the setup"
[ -z "$(netsh_calls)" ] || fail "the setup gave firewall commands: $(netsh_calls)"
echo "setup over the MSI's copy: refused (exit status 5), nothing changed"
"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x failed ($?)"
diff -u <(expected_removal) <(netsh_calls) || fail "msiexec /x gave other firewall commands"
[ ! -e "$dir" ] || fail "msiexec /x left files"
[ "$(entries)" = 0 ] || fail "an Add/Remove Programs entry is left"
echo "one product: each package refused the other's copy; the rules were deleted once, by its removal"
