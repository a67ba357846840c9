#!/usr/bin/env bash
# Quick start on Debian 12: each verb first installs the Debian packages it needs that are missing
# (and says so), then builds with the CMake presets (CMakePresets.json).
#   tools/dev.sh deps           only install the Debian packages that run and test need
#   tools/dev.sh run            build and start quorvane, with its user guide for F1 (build/)
#   tools/dev.sh test           build and run every test (build/)
#   tools/dev.sh test --sanitize   the same suite built with AddressSanitizer + UBSan (build-asan/),
#                                  less the checks that do not depend on the build (label no_sanitize)
#   tools/dev.sh fuzz           build the libFuzzer targets with clang and run each briefly
#   tools/dev.sh windows-syntax compile every source for Windows with MinGW-w64, syntax only: a
#                               quick look without Qt for Windows or Wine (tools/windows.sh builds
#                               and runs it all)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools
          qt6-translations-l10n libgtest-dev libbenchmark-dev xvfb xauth xdotool fonts-noto-cjk
          dpkg-dev file desktop-file-utils iproute2 poppler-utils asciidoctor)
# The fuzz targets: clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev cmake ninja-build)
# The Windows syntax check: MinGW-w64's compiler and resource compiler.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)

install_missing() { # install_missing PACKAGE...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "tools/dev.sh: installing the missing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() { # configure PRESET
    cmake --preset "$1" >/dev/null
}

build() { # build PRESET [cmake --build options...]
    configure "$1"
    cmake --build --preset "$@"
}

# Each target runs this many inputs: enough to find a crash the seeds lead to, short enough for CI.
fuzz_runs=100000

command=${1:-}
case "$command" in
deps)
    install_missing "${packages[@]}"
    echo "tools/dev.sh: the Debian packages that run and test need are installed"
    ;;
run)
    install_missing "${packages[@]}"
    echo "Building quorvane and its user guide only (tools/dev.sh test builds the tests too)"
    build default --target quorvane user_guide
    exec build/bin/quorvane
    ;;
fuzz)
    install_missing "${fuzz_packages[@]}"
    build fuzz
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
        build sanitize
        # The sanitizers' options are in the test preset; it leaves out the package check, which
        # does not depend on them (the plain build runs it).
        ctest --preset sanitize
    else
        build default
        ctest --preset default
    fi
    ;;
windows-syntax)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    # The check reads each file's flags from the build, and its generated headers.
    build default
    cmake --build --preset default --target windows_syntax
    ;;
*)
    # The comment at the top of this file, without its # marks.
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
    exit 2
    ;;
esac
