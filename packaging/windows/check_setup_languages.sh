#!/usr/bin/env bash
# check_setup_languages.sh SCREENSHOT_FOLDER: the setup on an English and on a Taiwanese display
# language (Wine takes it from LANG). The language question comes first with Windows' language
# chosen; accepted, the welcome page is in that language (its title says so). Both are saved as
# pictures in SCREENSHOT_FOLDER, for a person to look at.
source "$(dirname "$0")/wine_common.sh"
folder=$1
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
[ -f "$setup" ] || fail "no $setup: build the target package first"
[ -n "${DISPLAY:-}" ] || { echo "SKIPPED: no X display to show the setup on"; exit 77; }
export WINEPREFIX=$WORK_DIR/languages-prefix
mkdir -p "$WORK_DIR" "$folder"
new_prefix "$WINEPREFIX"

# Saves window $1 as $2 once Wine has painted it: until then the picture is one colour.
shoot() {
    local X Y WIDTH HEIGHT SCREEN WINDOW colours=1 tries=0
    eval "$(xdotool getwindowgeometry --shell "$1")"
    while [ "$colours" -le 2 ]; do
        [ $((tries += 1)) -le 300 ] || fail "window $1 stays blank"
        import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" "$2"
        colours=$(identify -format %k "$2")
    done
}

for case in "en_US.UTF-8:english:Quorvane $VERSION Setup" "zh_TW.UTF-8:chinese:Quorvane $VERSION 安裝"; do
    IFS=: read -r locale tag title <<<"$case"
    LANG=$locale LC_ALL=$locale "$WINE" "$setup" &
    pid=$!
    question=$(timeout 60 xdotool search --sync --onlyvisible --name '^Installer Language' | head -n 1) ||
        fail "$locale: no language question"
    shoot "$question" "$folder/setup-$tag-language.png"
    xdotool windowfocus --sync "$question" key Return
    welcome=$(timeout 60 xdotool search --sync --onlyvisible --name "^Quorvane $VERSION " | head -n 1) ||
        fail "$locale: no welcome page"
    shown=$(xdotool getwindowname "$welcome")
    [ "$shown" = "$title" ] || fail "$locale: the welcome page is titled \"$shown\", not \"$title\""
    shoot "$welcome" "$folder/setup-$tag-welcome.png"
    echo "$locale: the welcome page is titled \"$shown\""
    kill "$pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w
    wait "$pid" 2>/dev/null || true
done
