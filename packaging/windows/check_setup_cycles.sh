#!/usr/bin/env bash
# Uninstall then install back to back, as an IT script does, ten times: the quiet uninstall string
# from the Add/Remove Programs entry, run as Windows runs it, returns only once the folder is gone,
# and the setup that follows leaves a complete install (every file of the zip, the entry with its
# version, a working quorvane-cli) each time. Nothing waits for Wine's processes in between.
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/cycles-prefix
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
zip=$PACKAGE_DIR/quorvane-$VERSION-win64.zip
[ -f "$setup" ] && [ -f "$zip" ] || fail "no $setup or $zip: build the target package first"
installer_prefix "$prefix"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
dir="$prefix/drive_c/Program Files/Quorvane"
key="$uninstall_key\\Quorvane"
expected_files=$({ zip_files "$zip"; echo uninstall.exe; } | sort)

check_installed() {
    diff -u <(echo "$expected_files") <(installed_files "$dir") ||
        fail "$1: the installed files differ from the zip's and uninstall.exe"
    [ "$(registry_value "$key" DisplayVersion)" = "$VERSION" ] ||
        fail "$1: Add/Remove Programs does not show version $VERSION"
    local shown
    shown=$("$WINE" 'C:\Program Files\Quorvane\quorvane-cli.exe' --version | tr -d '\r')
    [ "$shown" = "quorvane-cli $VERSION" ] || fail "$1: the installed quorvane-cli says \"$shown\""
}

"$WINE" "$setup" /S || fail "the first setup failed ($?)"
check_installed "first install"
quiet=$(registry_value "$key" QuietUninstallString)
[ "$quiet" = '"C:\ProgramData\Quorvane\uninstall.exe" /S _?=C:\Program Files\Quorvane' ] ||
    fail "unexpected QuietUninstallString: $quiet"

for round in 1 2 3 4 5 6 7 8 9 10; do
    start=$(date +%s%N)
    quiet_uninstall "$WORK_DIR/quiet-uninstall.cmd" ||
        fail "round $round: the quiet uninstall failed ($?)"
    [ ! -e "$dir" ] ||
        fail "round $round: the quiet uninstall returned with $(cd "$dir" && find . -type f | wc -l) files left"
    [ -z "$(registry_value "$key" DisplayVersion)" ] ||
        fail "round $round: the quiet uninstall returned with the Add/Remove Programs entry left"
    "$WINE" "$setup" /S || fail "round $round: the setup failed ($?)"
    check_installed "round $round"
    [ "$(registry_value "$key" QuietUninstallString)" = "$quiet" ] ||
        fail "round $round: the QuietUninstallString changed: $(registry_value "$key" QuietUninstallString)"
    echo "round $round: uninstalled and installed again in $((($(date +%s%N) - start) / 1000000)) ms"
done
echo "setup: ten quiet uninstalls each finished before returning; each install after it complete"
