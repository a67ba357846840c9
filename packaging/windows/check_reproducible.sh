#!/usr/bin/env bash
# The same programs and DLLs, byte for byte, in the zip, in the MSI and as the setup installs them
# (signed ones too): one SHA-256 for each file whichever package it came from, so an allow-list by
# hash needs one entry per file. The PE headers carry no link or strip time of their own.
source "$(dirname "$0")/wine_common.sh"
name=quorvane-$VERSION
work=$WORK_DIR/reproducible
prefix=$WORK_DIR/reproducible-prefix
rm -rf "$work"
mkdir -p "$work/zip" "$work/msi"
unzip -q "$PACKAGE_DIR/$name-win64.zip" -d "$work/zip"
(cd "$work/msi" && msiextract "$PACKAGE_DIR/$name-win64.msi" >/dev/null)
export WINEPREFIX=$prefix
new_prefix "$prefix"
record_netsh "$prefix"
"$WINE" "$PACKAGE_DIR/$name-setup.exe" /S || fail "the setup failed ($?)"
wineserver -w

# "SHA-256  path" for every program and DLL under $1, paths relative to it, sorted.
hashes() {
    (cd "$1" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) ! -name uninstall.exe -print0 |
        sort -z | xargs -0 sha256sum)
}
zip_hashes=$(hashes "$work/zip/$name-win64")
diff -u <(echo "$zip_hashes") <(hashes "$work/msi/Quorvane") || fail "the MSI's programs differ from the zip's"
diff -u <(echo "$zip_hashes") <(hashes "$prefix/drive_c/Program Files/Quorvane") ||
    fail "the setup's programs differ from the zip's"
count=$(wc -l <<<"$zip_hashes")
[ "$count" -gt 10 ] || fail "only $count programs and DLLs compared"
# The programs' own headers: no link time (--no-insert-timestamp), the strip time SOURCE_DATE_EPOCH.
for program in quorvane.exe quorvane-cli.exe quorvane-device-sim.exe; do
    stamp=$(x86_64-w64-mingw32-objdump -p "$work/zip/$name-win64/$program" | sed -n 's/^Time\/Date\t*//p')
    echo "$program: $(grep " \./$program\$" <<<"$zip_hashes" | cut -c1-64), header time $stamp"
done
echo "reproducible: $count programs and DLLs have one SHA-256 in the zip, the MSI and the setup"
