#!/usr/bin/env bash
# The Windows programs built on Debian 12 (as root or with sudo) and tried under Wine:
#   1. installs what it needs from Debian (MinGW-w64, Wine, NSIS, msitools, osslsigncode, Xvfb, ...);
#   2. gets Qt for Windows into ${XDG_CACHE_HOME:-~/.cache}/quorvane/qt6-VERSION-mingw64: reused when
#      there, else unpacked from ../shared/windows/ when that holds the host Qt's version, else built
#      from Debian's qt6-base source package (same version as the host Qt; about 15 minutes on two
#      idle cores);
#   3. builds the Linux quorvane-cli and device simulator into build/ (the Windows CLI is compared
#      with them) and quorvane-screenshots (it takes the user guide's pictures of the window), then
#      configures and cross-builds the programs, the user guide and the tests into build-windows/;
#   4. packages: CPack makes build-windows/quorvane-VERSION-win64.zip, quorvane-VERSION-setup.exe
#      and quorvane-VERSION-win64.msi from the install rules;
#   5. runs the whole test suite under Wine with CTest on a private X server, the checks of the
#      packages among them (label installer), in a network namespace whose loopback interface holds
#      the addresses the tests play devices on (packaging/windows/with_device_addresses.sh; as root,
#      else those tests skip); CTest's summary is the last thing printed and its result is the exit
#      status.
# Signing: with QUORVANE_SIGN_PKCS12 (and QUORVANE_SIGN_PASSWORD_FILE, QUORVANE_SIGN_TIMESTAMP_URL)
# in the environment every program, DLL and package is signed with that certificate.
# --test-signing signs with a throw-away CA and certificate made here (CI), and the tests check
# every signature against that CA.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
toolchain=$root/cmake/mingw-w64.cmake

packages=(cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest
          g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis zip
          fonts-wine fonts-liberation xvfb xauth xdotool x11-apps imagemagick dpkg-dev xz-utils
          iproute2 msitools wixl osslsigncode openssl unzip bsdutils binutils
          asciidoctor libgtest-dev qt6-tools-dev qt6-l10n-tools fonts-noto-cjk)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

step() { echo "== windows.sh: $*"; }
fail() {
    echo "windows.sh: $*" >&2
    exit 1
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    step "installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Wine quietly, without offering to download Mono or Gecko (nothing here needs them).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" WINEARCH=win64
wine=$(command -v wine || true)

qt_stage() {
    install_missing
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    qt_upstream=${qt_version%%+*}
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvane
    qt=$cache/qt6-$qt_upstream-mingw64
    seed=$root/../shared/windows/qt6-$qt_upstream-mingw64.tar.xz
    mkdir -p "$cache"
    if [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        step "Qt $qt_upstream for Windows: reusing $qt"
    elif [ -f "$seed" ]; then
        step "Qt $qt_upstream for Windows: unpacking $seed"
        local tmp
        tmp=$(mktemp -d "$cache/unpack.XXXXXX")
        tar -xJf "$seed" -C "$tmp"
        grep -q "PACKAGE_VERSION \"$qt_upstream\"" \
            "$tmp"/qt6-mingw/lib/cmake/Qt6Core/Qt6CoreConfigVersionImpl.cmake ||
            fail "$seed does not hold Qt $qt_upstream"
        mv "$tmp/qt6-mingw" "$qt"
        rm -rf "$tmp"
    else
        build_qt
    fi
}

# Debian's qt6-base source, the host Qt's exact version, cross-built with only what the programs
# use. Installed into a scratch folder first, so that an interrupted build leaves no cache behind.
build_qt() {
    step "Qt $qt_upstream for Windows: building from Debian's qt6-base $qt_version (about 15 minutes)"
    if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        # apt-get source needs the source index of the same archive as the binary one.
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${sudo[@]}" tee /etc/apt/sources.list.d/quorvane-deb-src.sources >/dev/null
        else
            grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
                "${sudo[@]}" tee /etc/apt/sources.list.d/quorvane-deb-src.list >/dev/null
        fi
        "${sudo[@]}" apt-get update -qq
    fi
    # What an interrupted build left behind is started afresh.
    rm -rf "$cache"/qt-build.*
    local work
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    (cd "$work" && apt-get source -qq "qt6-base=$qt_version")
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    patch -d "$src" -p1 <"$root/tools/qwindows-directwrite-needs-direct2d.patch"
    # Debian's source has no src/3rdparty/wintab (its licence forbids changes), which tablet
    # support in the windows platform plugin includes: tablets off. Dynamic OpenGL off with OpenGL.
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_direct2d=OFF \
        -DFEATURE_windeployqt=OFF -DFEATURE_accessibility=ON -DFEATURE_directwrite=ON \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
    cmake --build "$work/build"
    cmake --install "$work/build"
    mv "$work/install" "$qt"
    rm -rf "$work"
}

build_stage() {
    step "GoogleTest for Windows"
    cmake -S /usr/src/googletest -B "$out/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$out/googletest/install" >/dev/null
    cmake --build "$out/googletest" >/dev/null
    cmake --install "$out/googletest" >/dev/null

    # The Linux build the Windows CLI is compared with (tools/dev.sh test builds it too), and the
    # screenshot program that takes the user guide's pictures of the window: the Windows build
    # makes its guide with it.
    step "the Linux quorvane-cli, device simulator and screenshot program"
    cmake -S . -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" --target quorvane-cli quorvane-device-sim quorvane-screenshots

    step "Quorvane for Windows into build-windows/"
    cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$qt;$out/googletest/install" -DQT_HOST_PATH=/usr \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DQUORVANE_LINUX_BUILD_DIR="$root/build" \
        "${signing[@]}" >/dev/null
    cmake --build "$out"
}

# Signing settings for CMake: the certificate given in the environment, a throw-away one with
# --test-signing, else none (an earlier configuration's is cleared).
signing_settings() {
    signing=(-DQUORVANE_SIGN_PKCS12="${QUORVANE_SIGN_PKCS12:-}"
             -DQUORVANE_SIGN_PASSWORD_FILE="${QUORVANE_SIGN_PASSWORD_FILE:-}"
             -DQUORVANE_SIGN_TIMESTAMP_URL="${QUORVANE_SIGN_TIMESTAMP_URL:-}" -DQUORVANE_TEST_CA=)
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
    signing=(-DQUORVANE_SIGN_PKCS12="$dir/signer.p12" -DQUORVANE_SIGN_PASSWORD_FILE="$dir/password.txt"
             -DQUORVANE_SIGN_TIMESTAMP_URL= -DQUORVANE_TEST_CA="$dir/ca.pem")
}

package_stage() {
    step "packages: zip, setup and MSI (CPack)"
    rm -f "$out"/quorvane-*-win64.zip "$out"/quorvane-*-setup.exe "$out"/quorvane-*-win64.msi \
        "$out"/quorvane-*-win64.json
    (cd "$out" && cpack -C Release) | grep -E '^CPack: - package: .*\.(zip|exe|msi) generated' ||
        fail "CPack made no package"
    # The External generator's description of the MSI's files, not a package.
    rm -f "$out"/quorvane-*-win64.json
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
    cd "$out"
    local status=0
    ctest --output-on-failure -j2 --timeout 300 || status=$?
    wineserver -k 2>/dev/null || true
    exit "$status"
}

if [ "${1:-}" = --on-xvfb ]; then
    test_stage
fi

test_signing=0
[ "${1:-}" = --test-signing ] && test_signing=1
install_missing
wine=$(command -v wine)
qt_stage
signing_settings
build_stage
package_stage
exec xvfb-run -a -s "-screen 0 1280x1024x24" packaging/windows/with_device_addresses.sh "$0" --on-xvfb
