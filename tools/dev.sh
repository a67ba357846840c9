#!/usr/bin/env bash
# Quick start: installs what the build needs (Debian 12), builds, then runs the program or the tests.
#   tools/dev.sh run            build and start quorvane
#   tools/dev.sh test           build and run every test
#   tools/dev.sh test --sanitize   the same suite built with AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools
          qt6-translations-l10n libgtest-dev libbenchmark-dev xvfb xauth xdotool fonts-noto-cjk
          dpkg-dev file desktop-file-utils g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir"
}

command=${1:-}
install_missing
case "$command" in
run)
    build build
    exec build/bin/quorvane
    ;;
test)
    if [ "${2:-}" = "--sanitize" ]; then
        build build-asan -DQUORVANE_SANITIZE=ON
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ctest --test-dir build-asan --output-on-failure -j2
    else
        build build
        ctest --test-dir build --output-on-failure -j2
    fi
    ;;
*)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
