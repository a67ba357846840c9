#!/usr/bin/env bash
# check_screenshots.sh SCREENSHOTS_EXE FOLDER: quorvane-screenshots on the windows platform under
# Wine (Wine's fonts, Windows' own style) saves every state of the window in both languages into
# FOLDER, for a person to look at; it finds each control by its object name.
source "$(dirname "$0")/wine_common.sh"
exe=$1 folder=$2
[ -n "${DISPLAY:-}" ] || { echo "SKIPPED: no X display for the windows platform"; exit 77; }
rm -rf "$folder"
mkdir -p "$folder"
export WINEPREFIX=${WINEPREFIX:-$WORK_DIR/cli-prefix}
[ -d "$WINEPREFIX" ] || new_prefix "$WINEPREFIX"
QUORVANE_SCREENSHOT_DIR=$(winpath "$folder") "$WINE" "$exe" -platform windows ||
    fail "quorvane-screenshots failed"
for language in english chinese; do
    ls "$folder/$language-"*.png >/dev/null 2>&1 || fail "no $language screenshots in $folder"
done
echo "screenshots: $(ls "$folder" | wc -l) pictures in $folder"
