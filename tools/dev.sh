#!/usr/bin/env bash
# Quick start on Debian 12 or 13: each verb first installs the Debian packages it needs that are
# missing (and says so), then builds with the CMake presets (CMakePresets.json).
#   tools/dev.sh deps           only install the Debian packages that run and test need
#   tools/dev.sh run            build and start quorvane, with its user guide for F1 (build/)
#   tools/dev.sh test           build and run every test (build/)
#   tools/dev.sh test --sanitize   the same suite built with AddressSanitizer + UBSan (build-asan/),
#                                  less the checks that do not depend on the build (label no_sanitize)
#   tools/dev.sh fuzz           build the libFuzzer targets with clang and run each briefly
#   tools/dev.sh windows-syntax compile every source for Windows with MinGW-w64, syntax only: a
#                               quick look without Qt for Windows or Wine (tools/windows.sh builds
#                               and runs it all)
#   tools/dev.sh --help         this text
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/install_missing.sh
source tools/lib/usage.sh

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools
          qt6-translations-l10n libgtest-dev libbenchmark-dev xvfb xauth xdotool fonts-noto-cjk
          dpkg-dev file desktop-file-utils iproute2 poppler-utils asciidoctor)
# The fuzz targets: clang, then the libFuzzer runtime of the clang installed (clang 14 on Debian
# 12, 19 on Debian 13).
fuzz_packages=(clang cmake ninja-build)
# The Windows syntax check: MinGW-w64's compiler and resource compiler.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)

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
# Only test takes an option (--sanitize).
if [ $# -gt 1 ] && ! { [ "$command" = test ] && [ "$2" = --sanitize ] && [ $# -eq 2 ]; }; then
    echo "tools/dev.sh: unknown arguments after $command: ${*:2}" >&2
    usage >&2
    exit 2
fi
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
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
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
--help | -h)
    usage
    ;;
*)
    [ -z "$command" ] || echo "tools/dev.sh: unknown command '$command'" >&2
    usage >&2
    exit 2
    ;;
esac
