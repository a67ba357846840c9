#!/usr/bin/env bash
# check_package.sh CPACK CPACK_CONFIG SCRATCH_DIR VERSION HAS_CLI
#   Builds the Debian package into SCRATCH_DIR and checks it: the control fields, the exact file
#   list with owners and modes, the desktop entry, and that every program unpacked from it finds
#   its libraries, runs from PATH and, started without a UTF-8 locale, writes nothing on standard
#   error. HAS_CLI is 1 when the build has quorvane-cli. Exits with 77 (skip) where there is no dpkg.
# check_package.sh --deb PACKAGE SCRATCH_DIR
#   The same checks of a package made elsewhere (CI checks the one built on Debian 12 on Debian
#   13), with quorvane-cli; the version is the package's own.
# check_package.sh --help
#   this text
set -euo pipefail
source "$(dirname "$0")/../tools/lib/usage.sh"
case "${1:-}" in
--help | -h)
    usage
    exit 0
    ;;
--deb)
    [ $# -eq 3 ] || { usage >&2; exit 2; }
    deb=$(realpath "$2") scratch=$3 has_cli=1
    version=$(dpkg-deb -f "$deb" Version)
    ;;
*)
    [ $# -eq 5 ] || { usage >&2; exit 2; }
    cpack=$1 config=$2 scratch=$3 version=$4 has_cli=$5
    ;;
esac

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v dpkg-deb >/dev/null || { echo "no dpkg-deb: not a Debian system"; exit 77; }
for tool in dpkg-shlibdeps file desktop-file-validate; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/dev.sh installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
if [ -z "${deb:-}" ]; then
    if ! "$cpack" --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log"
        fail "cpack failed"
    fi
    deb=$scratch/quorvane_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "no $(basename "$deb") in $scratch: $(ls "$scratch")"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = net ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6widgets6 libqt6network6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
for recommended in qt6-translations-l10n fonts-noto-cjk; do
    [[ $(field Recommends) == *"$recommended"* ]] || fail "Recommends lacks $recommended"
done
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no long part: $description"
if grep -E '&[a-z]+;' <<<"$description"; then
    fail "Description carries XML entities"
fi

# The file list: exactly these files, owned by root, programs executable and the rest not.
programs=(quorvane quorvane-device-sim)
[ "$has_cli" = 1 ] && programs+=(quorvane-cli)
expected=(
    ./usr/share/applications/quorvane.desktop
    ./usr/share/icons/hicolor/scalable/apps/quorvane.svg
    ./usr/share/doc/quorvane/copyright
    ./usr/share/doc/quorvane/changelog.gz
    ./usr/share/doc/quorvane/user-guide.html
    ./usr/share/doc/quorvane/user-guide.zh_TW.html
)
for size in 16 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png")
done
for program in "${programs[@]}"; do
    expected+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz")
done

listing=$(dpkg-deb -c "$deb")
# Columns: mode owner/group size date time path.
actual=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    diff <(echo "$wanted") <(echo "$actual") | sed 's/^</missing:   /; s/^>/unexpected:/' | grep -v '^---\|^[0-9]' >&2 || true
    fail "the package's files differ from the list in $(basename "$0")"
fi
while read -r mode owner _ _ _ path; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case "$mode:$path" in
    d*) want=drwxr-xr-x ;;
    *:./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <<<"$listing"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

validation=$(desktop-file-validate "$root/usr/share/applications/quorvane.desktop" 2>&1) ||
    fail "desktop-file-validate: $validation"
if grep -E 'error:|warning:' <<<"$validation"; then
    fail "the desktop entry has warnings"
fi

# The user guide's pages are whole: each in its language, with its pictures inside the page.
for page in user-guide.html user-guide.zh_TW.html; do
    html=$root/usr/share/doc/quorvane/$page
    [ "$(grep -c '<img src="data:image/png;base64,' "$html")" -ge 6 ] ||
        fail "$page does not hold the window's pictures"
    if grep -E '(src|href)="(https?:)?//' "$html"; then
        fail "$page loads something from the internet"
    fi
done
grep -q '<html lang="zh-TW"' "$root/usr/share/doc/quorvane/user-guide.zh_TW.html" ||
    fail "user-guide.zh_TW.html is not marked as Traditional Chinese"

# Every program finds its libraries on the system, not in the build tree.
for program in "${programs[@]}"; do
    binary=$root/usr/bin/$program
    if ldd "$binary" | grep 'not found'; then
        fail "$program: libraries not found"
    fi
    if readelf -d "$binary" | grep -E 'RPATH|RUNPATH'; then
        fail "$program carries a library search path"
    fi
done

export PATH=$root/usr/bin:$PATH
export QT_QPA_PLATFORM=offscreen
run() { # run PROGRAM ARGS...: prints what it printed; fails unless it exits with 0 and prints
    local output
    output=$("$@" 2>&1) || fail "'$*' exited with $?: $output"
    [ -n "$output" ] || fail "'$*' printed nothing"
    echo "$output"
}
[ "$(command -v quorvane-device-sim)" = "$root/usr/bin/quorvane-device-sim" ] ||
    fail "quorvane-device-sim is not taken from the package"
help=$(run quorvane-device-sim --help)
grep -q -- --host <<<"$help" || fail "quorvane-device-sim --help names no --host: $help"
if [ "$has_cli" = 1 ]; then
    help=$(run quorvane-cli --help)
    grep -q send <<<"$help" || fail "quorvane-cli --help names no send command: $help"
    reported=$(run quorvane-cli --version)
    [ "$reported" = "quorvane-cli $version" ] ||
        fail "quorvane-cli --version says '$reported', not the package's version $version"
fi

# Without a UTF-8 locale (env -i, LANG=C): the same output, and nothing on standard error.
quiet() { # quiet PROGRAM ARGS...: prints its standard output; fails on any standard error
    local errors=$scratch/stderr.txt output
    output=$(env -i "LANG=${QUIET_LANG:-}" "$root/usr/bin/$1" "${@:2}" 2>"$errors") ||
        fail "'env -i $*' exited with $?"
    [ ! -s "$errors" ] || fail "'env -i $*' wrote on standard error: $(cat "$errors")"
    echo "$output"
}
for QUIET_LANG in "" C; do
    quiet quorvane-device-sim --help >/dev/null
    if [ "$has_cli" = 1 ]; then
        reported=$(quiet quorvane-cli --version)
        [ "$reported" = "quorvane-cli $version" ] ||
            fail "under env -i quorvane-cli --version says '$reported'"
    fi
done

# The window has no --help: it must start and still be up after a few seconds, and, started without
# a UTF-8 locale, say nothing of it (the offscreen platform has messages of its own).
status=0
mkdir -p -m 700 "$scratch/runtime"
env -i LANG=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
    timeout 3 "$root/usr/bin/quorvane" >"$scratch/quorvane.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    cat "$scratch/quorvane.log"
    fail "quorvane ended with status $status within 3 s instead of staying up"
fi
if grep -i locale "$scratch/quorvane.log"; then
    fail "quorvane wrote of the locale under env -i LANG=C"
fi
echo "package $(basename "$deb"): $(wc -l <<<"$actual") files, all programs run"
