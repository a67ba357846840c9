#!/usr/bin/env bash
# The Windows programs built on Debian 12 (as root or with sudo) and tried under Wine:
#   1. installs what it needs from Debian (MinGW-w64, Wine, NSIS, msitools, osslsigncode, Xvfb, ...);
#   2. gets Qt for Windows into ${XDG_CACHE_HOME:-~/.cache}/quorvane/qt6-VERSION-mingw64 with
#      tools/windows-qt.sh (reused, unpacked from ../shared/windows/, or built from Debian's source);
#   3. builds the Linux quorvane-cli and device simulator into build/ (preset default), which the
#      Windows CLI is compared with, and quorvane-screenshots, which takes the user guide's
#      pictures of the window; then configures, cross-builds and packages with the CMake workflow
#      preset windows (build-windows/: the programs, the user guide, GoogleTest from Debian's
#      source, the tests; CPack's zip, setup and MSI);
#   4. runs the whole test suite under Wine (test preset windows) on a private X server, the checks
#      of the packages among them (label installer), in a network namespace whose loopback
#      interface holds the addresses the tests play devices on
#      (packaging/windows/with_device_addresses.sh; as root, else those tests skip); CTest's summary
#      is the last thing printed and its result is the exit status.
# Signing: with QUORVANE_SIGN_PKCS12 (and QUORVANE_SIGN_PASSWORD_FILE, QUORVANE_SIGN_TIMESTAMP_URL)
# in the environment every program, DLL and package is signed with that certificate.
#   tools/windows.sh                 all of the above
#   tools/windows.sh --test-signing  signs with a throw-away CA and certificate made here (CI), and
#                                    the tests check every signature against that CA
#   tools/windows.sh --help          this text
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
source "$root/tools/lib/install_missing.sh"
source "$root/tools/lib/usage.sh"

packages=(cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest
          g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis zip
          fonts-wine fonts-liberation xvfb xauth xdotool x11-apps imagemagick dpkg-dev xz-utils
          iproute2 msitools wixl osslsigncode openssl unzip bsdutils binutils
          asciidoctor libgtest-dev qt6-tools-dev qt6-l10n-tools fonts-noto-cjk)

step() { echo "== windows.sh: $*"; }
fail() {
    echo "windows.sh: $*" >&2
    exit 1
}

# Wine quietly, without offering to download Mono or Gecko (nothing here needs them).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" WINEARCH=win64
wine=$(command -v wine || true)

qt_stage() {
    tools/windows-qt.sh
    QUORVANE_WINDOWS_QT=$(tools/windows-qt.sh --print-prefix)
    export QUORVANE_WINDOWS_QT
}

build_stage() {
    # The Linux build the Windows CLI is compared with (tools/dev.sh test builds it too), and the
    # screenshot program that takes the user guide's pictures of the window: the Windows build
    # makes its guide with it (preset windows: QUORVANE_LINUX_BUILD_DIR is build/).
    step "the Linux quorvane-cli, device simulator and screenshot program"
    cmake --preset default >/dev/null
    cmake --build --preset default --target quorvane-cli quorvane-device-sim quorvane-screenshots

    step "Quorvane for Windows into build-windows/: configure, build, package (workflow preset windows)"
    rm -f "$out"/quorvane-*-win64.zip "$out"/quorvane-*-setup.exe "$out"/quorvane-*-win64.msi \
        "$out"/quorvane-*-win64.json
    local log=$out/workflow.log
    mkdir -p "$out"
    cmake --workflow --preset windows 2>&1 | tee "$log"
    grep -E '^CPack: - package: .*\.(zip|exe|msi) generated' "$log" || fail "CPack made no package"
    # The External generator's description of the MSI's files, not a package.
    rm -f "$out"/quorvane-*-win64.json
}

# Signing settings for the windows preset, in the environment it reads: the certificate given, a
# throw-away one with --test-signing, else none (an earlier configuration's is cleared).
signing_settings() {
    export QUORVANE_SIGN_PKCS12=${QUORVANE_SIGN_PKCS12:-}
    export QUORVANE_SIGN_PASSWORD_FILE=${QUORVANE_SIGN_PASSWORD_FILE:-}
    export QUORVANE_SIGN_TIMESTAMP_URL=${QUORVANE_SIGN_TIMESTAMP_URL:-}
    export QUORVANE_TEST_CA=
    [ "$test_signing" = 1 ] || return 0
    step "a throw-away CA and code-signing certificate in build-windows/test-signing/"
    local dir=$out/test-signing
    rm -rf "$dir"
    mkdir -p "$dir"
    openssl rand -hex 16 >"$dir/password.txt"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 7 \
        -subj "/CN=Quorvane test CA" -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -keyout "$dir/signer.key" -out "$dir/signer.csr" \
        -subj "/CN=Quorvane test signer" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
        >"$dir/signer.ext"
    openssl x509 -req -in "$dir/signer.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
        -days 7 -extfile "$dir/signer.ext" -out "$dir/signer.pem" 2>/dev/null
    openssl pkcs12 -export -inkey "$dir/signer.key" -in "$dir/signer.pem" -certfile "$dir/ca.pem" \
        -passout "file:$dir/password.txt" -out "$dir/signer.p12"
    QUORVANE_SIGN_PKCS12=$dir/signer.p12 QUORVANE_SIGN_PASSWORD_FILE=$dir/password.txt
    QUORVANE_SIGN_TIMESTAMP_URL= QUORVANE_TEST_CA=$dir/ca.pem
}

# On the private X server: a Wine prefix for the suite, then CTest.
test_stage() {
    export WINEPREFIX=$out/wine
    # The prefix's Wine server is started here, in the suite's network: one left running elsewhere
    # would make the tests' sockets there.
    wineserver -k 2>/dev/null || true
    if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ]; then
        step "a Wine prefix for the tests"
        WORK_DIR=$out bash -c 'source "$0"; new_prefix "$1"' \
            "$root/packaging/windows/wine_common.sh" "$WINEPREFIX"
    fi
    # Wine's server and services kept running for the whole suite: started cold, the first test
    # program can take longer than CTest's 5 s for listing a GoogleTest binary's tests.
    wineserver -p
    "$wine" cmd /c exit
    step "the test suites under Wine"
    local status=0
    ctest --preset windows || status=$?
    wineserver -k 2>/dev/null || true
    exit "$status"
}

test_signing=0
case "${1:-}" in
"") ;;
--test-signing) test_signing=1 ;;
# How the script runs its own test stage on the X server (not for use by hand).
--on-xvfb) test_stage ;;
--help | -h)
    usage
    exit 0
    ;;
*)
    echo "windows.sh: unknown argument '$1'" >&2
    usage >&2
    exit 2
    ;;
esac
[ $# -le 1 ] || { echo "windows.sh: too many arguments" >&2; exit 2; }

install_missing "${packages[@]}"
wine=$(command -v wine)
qt_stage
signing_settings
build_stage
exec xvfb-run -a -s "-screen 0 1280x1024x24" packaging/windows/with_device_addresses.sh "$0" --on-xvfb
