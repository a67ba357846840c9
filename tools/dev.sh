#!/usr/bin/env bash
# Quick start: installs what the build needs (Debian 12), builds, then runs the program or the tests.
#   tools/dev.sh run            build and start quorvane
#   tools/dev.sh test           build and run every test
#   tools/dev.sh test --sanitize   the same suite built with AddressSanitizer + UBSan, less the
#                                  checks that do not depend on the build (label no_sanitize)
#   tools/dev.sh fuzz           build the libFuzzer targets with clang and run each briefly
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools
          qt6-translations-l10n libgtest-dev libbenchmark-dev xvfb xauth xdotool fonts-noto-cjk
          dpkg-dev file desktop-file-utils g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          iproute2)
# The fuzz targets: clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev cmake ninja-build)

install_missing() { # install_missing PACKAGE...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() { # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() { # build DIR [cmake options...]
    configure "$@"
    cmake --build "$1"
}

# Each target runs this many inputs: enough to find a crash the seeds lead to, short enough for CI.
fuzz_runs=100000

command=${1:-}
case "$command" in
run)
    install_missing "${packages[@]}"
    echo "Building quorvane only (tools/dev.sh test builds the tests too)"
    configure build
    cmake --build build --target quorvane
    exec build/bin/quorvane
    ;;
fuzz)
    install_missing "${fuzz_packages[@]}"
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON
    # New inputs go to a scratch corpus in the build folder, and a crashing input to build-fuzz/ too;
    # the seeds in fuzz/ stay as they are.
    for source in fuzz/fuzz_*.cpp; do
        target=$(basename "$source" .cpp)
        seeds=()
        [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
        dict=()
        [ -f "fuzz/$target.dict" ] && dict+=("-dict=fuzz/$target.dict")
        mkdir -p "build-fuzz/corpus/$target"
        echo "Fuzzing $target ($fuzz_runs runs)"
        "build-fuzz/bin/$target" -runs=$fuzz_runs -seed=1 -artifact_prefix=build-fuzz/ "${dict[@]}" \
            "build-fuzz/corpus/$target" "${seeds[@]}" 2>"build-fuzz/$target.log" ||
            { tail -n 40 "build-fuzz/$target.log"; exit 1; }
        tail -n 1 "build-fuzz/$target.log"
    done
    ;;
test)
    install_missing "${packages[@]}"
    if [ "${2:-}" = "--sanitize" ]; then
        build build-asan -DQUORVANE_SANITIZE=ON
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        # The Windows check and the package check do not depend on the sanitizers; the plain
        # build runs them.
        ctest --test-dir build-asan --output-on-failure -j2 -LE no_sanitize
    else
        build build
        ctest --test-dir build --output-on-failure -j2
    fi
    ;;
*)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
