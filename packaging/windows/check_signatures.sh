#!/usr/bin/env bash
# Every program and DLL in the zip and in the MSI, the setup and the MSI carry an Authenticode
# signature that verifies against the CA in CA_FILE (the setup's uninstaller: check_setup.sh).
source "$(dirname "$0")/wine_common.sh"
[ "${SIGNED:-0}" = 1 ] || { echo "SKIPPED: the build signs nothing (QUORVANE_SIGN_PKCS12 not set)"; exit 77; }
name=quorvane-$VERSION
dir=$WORK_DIR/signatures
rm -rf "$dir"
mkdir -p "$dir/zip" "$dir/msi"
unzip -q "$PACKAGE_DIR/$name-win64.zip" -d "$dir/zip"
(cd "$dir/msi" && msiextract "$PACKAGE_DIR/$name-win64.msi" >/dev/null)
count=0
while IFS= read -r -d '' file; do
    check_signed "$file"
    count=$((count + 1))
done < <(find "$dir" "$PACKAGE_DIR/$name-setup.exe" "$PACKAGE_DIR/$name-win64.msi" \
    -type f \( -iname '*.exe' -o -iname '*.dll' -o -iname '*.msi' \) -print0)
[ "$count" -gt 20 ] || fail "only $count files to check"
echo "signatures: $count files verify against $(basename "$CA_FILE")"
