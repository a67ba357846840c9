#!/usr/bin/env bash
# The Windows programs built on Debian 12 (as root or with sudo) and tried under Wine:
#   1. installs what it needs from Debian (MinGW-w64, Wine, NSIS, Xvfb, ...);
#   2. gets Qt for Windows into ${XDG_CACHE_HOME:-~/.cache}/quorvane/qt6-VERSION-mingw64: reused when
#      there, else unpacked from ../shared/windows/ when that holds the host Qt's version, else built
#      from Debian's qt6-base source package (same version as the host Qt; about 15 minutes on two
#      idle cores);
#   3. cross-builds the programs and the tests into build-windows/;
#   4. makes build-windows/quorvane-VERSION-win64.zip and build-windows/quorvane-VERSION-setup.exe;
#   5. on a private X server: installs the setup silently into a fresh Wine prefix, runs the installed
#      programs and uninstalls them; checks that the Windows quorvane-cli shows the same packet as the
#      Linux one and configures a Linux device simulator on loopback; screenshots the window in
#      both languages (build-windows/screenshots/); then runs the whole test suite under Wine with
#      CTest, whose summary is the last thing printed and whose result is the exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
triplet=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64.cmake

packages=(cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest
          g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis zip
          fonts-wine fonts-liberation xvfb xauth xdotool x11-apps imagemagick dpkg-dev xz-utils
          iproute2)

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

version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in the project() line of CMakeLists.txt"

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

    step "Quorvane for Windows into build-windows/"
    cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$qt;$out/googletest/install" -DQT_HOST_PATH=/usr \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
    cmake --build "$out"

    # What the programs load at run time, beside them: the MinGW runtime, Qt's libraries and the
    # plugins for the platforms (windows for the window, offscreen for the tests), the style and
    # the icon format; Qt's own Chinese texts.
    local gcc_dir
    gcc_dir=$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")
    runtime=("$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll"
             "/usr/$triplet/lib/libwinpthread-1.dll"
             "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Network.dll"
             "$qt/bin/Qt6Widgets.dll")
    plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll)
    cp -u "${runtime[@]}" "$qt/bin/Qt6Test.dll" "$out/bin/"
    for p in "${plugins[@]}" platforms/qoffscreen.dll; do
        mkdir -p "$out/bin/$(dirname "$p")"
        cp -u "$qt/plugins/$p" "$out/bin/$p"
    done
}

package_stage() {
    local name=quorvane-$version-win64
    local stage=$out/package/$name
    step "$name.zip and quorvane-$version-setup.exe"
    rm -rf "$out/package"
    mkdir -p "$stage/translations"
    cp "$out"/bin/{quorvane,quorvane-cli,quorvane-device-sim}.exe "${runtime[@]}" "$stage/"
    for p in "${plugins[@]}"; do
        mkdir -p "$stage/$(dirname "$p")"
        cp "$qt/plugins/$p" "$stage/$p"
    done
    cp /usr/share/qt6/translations/qtbase_zh_TW.qm "$stage/translations/"
    # Without debugging information: Debian's libstdc++-6.dll alone carries 20 MB of it.
    "$triplet-strip" "$stage"/*.exe
    "$triplet-strip" --strip-unneeded "$stage"/lib*.dll
    rm -f "$out/$name.zip"
    (cd "$out/package" && zip -qr9 "$out/$name.zip" "$name")

    # The installer lists each file, so that its uninstaller removes exactly what it put in place.
    local files=() f
    while IFS= read -r f; do files+=("$f"); done < <(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
    {
        local dir=none
        for f in "${files[@]}"; do
            local d
            d=$(dirname "$f")
            [ "$d" = . ] && d= || d=\\${d//\//\\}
            [ "$d" = "$dir" ] || echo "SetOutPath \"\$INSTDIR$d\""
            dir=$d
            echo "File \"$name/$f\""
        done
    } >"$out/package/install_files.nsh"
    {
        for f in "${files[@]}"; do echo "Delete \"\$INSTDIR\\${f//\//\\}\""; done
        (cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||') | while IFS= read -r f; do
            echo "RMDir \"\$INSTDIR\\${f//\//\\}\""
        done
    } >"$out/package/uninstall_files.nsh"
    makensis -V2 -DVERSION="$version" -DPACKAGE_DIR="$out/package" \
        -DOUTFILE="$out/quorvane-$version-setup.exe" -DICON="$root/resources/icons/quorvane.ico" \
        "$root/tools/quorvane.nsi"
}

# ---- Everything below runs on the private X server. ----

# A fresh Wine prefix in $1. Debian's Wine 8 looks for its own fonts beside its libraries, not in
# /usr/share/wine/fonts where fonts-wine puts them, so without a copy in the prefix there is no
# Tahoma: the dialog font "MS Shell Dlg" then falls to DejaVu Math TeX Gyre, whose text a line
# edit does not draw at all. Windows always has the font behind "MS Shell Dlg".
# wineboot now and then gives up halfway (seen once: exit status 53, no Fonts folder); such a prefix
# is made again, twice at most.
new_prefix() {
    local attempt
    for attempt in 1 2 3; do
        rm -rf "$1"
        if WINEPREFIX=$1 wineboot -i >"$out/wineboot.log" 2>&1 && WINEPREFIX=$1 wineserver -w &&
            [ -d "$1/drive_c/windows/Fonts" ]; then
            cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/"
            return
        fi
        WINEPREFIX=$1 wineserver -k 2>/dev/null || true
        echo "windows.sh: wineboot did not finish a Wine prefix in $1 (attempt $attempt):"
        tail -n 5 "$out/wineboot.log"
    done
    fail "wineboot could not make a Wine prefix in $1"
}

linux_programs() {
    # The Linux build the Windows CLI is compared with (tools/dev.sh test builds it too).
    if [ ! -x "$root/build/bin/quorvane-cli" ] || [ ! -x "$root/build/bin/quorvane-device-sim" ]; then
        step "the Linux quorvane-cli and device simulator, for comparison"
        cmake -S . -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$root/build" --target quorvane-cli quorvane-device-sim
    fi
}

setup_check() {
    step "installing quorvane-$version-setup.exe silently into a fresh Wine prefix"
    local prefix=$out/wine-setup
    rm -rf "$prefix"
    new_prefix "$prefix"
    WINEPREFIX=$prefix "$wine" "$out/quorvane-$version-setup.exe" /S
    WINEPREFIX=$prefix wineserver -w
    local dir="$prefix/drive_c/Program Files/Quorvane"
    local menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"
    local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvane'
    local shown
    shown=$(WINEPREFIX=$prefix "$wine" 'C:\Program Files\Quorvane\quorvane-cli.exe' --version | tr -d '\r')
    [ "$shown" = "quorvane-cli $version" ] || fail "the installed quorvane-cli says \"$shown\""
    echo "installed quorvane-cli.exe --version: $shown"
    # Not --help: started from a Linux shell, a Wine program has no console, so Qt shows the help
    # in a message box. A refused option is answered on standard error.
    local refused
    refused=$(WINEPREFIX=$prefix "$wine" 'C:\Program Files\Quorvane\quorvane-device-sim.exe' \
        --port 0 2>&1 | tr -d '\r') || true
    [[ $refused == *"--port takes a whole number"* ]] ||
        fail "the installed device simulator does not start: $refused"
    [ -f "$menu" ] || fail "no Start-menu entry"
    WINEPREFIX=$prefix "$wine" reg query "$key" /v DisplayVersion | tr -d '\r' |
        grep -q "REG_SZ *$version\$" || fail "Add/Remove Programs lacks version $version"

    step "uninstalling silently"
    WINEPREFIX=$prefix "$wine" 'C:\Program Files\Quorvane\uninstall.exe' /S
    WINEPREFIX=$prefix wineserver -w
    [ ! -e "$dir" ] || fail "the uninstaller left $(cd "$dir" && find . | head -5 | tr '\n' ' ')"
    [ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
    if WINEPREFIX=$prefix "$wine" reg query "$key" >/dev/null 2>&1; then
        fail "the uninstaller left the Add/Remove Programs entry"
    fi
    echo "setup: installed, ran and uninstalled"
}

cli_check() {
    step "the Windows quorvane-cli against the Linux build"
    local dir
    dir=$(mktemp -d)
    cat >"$dir/profile.json" <<'EOF'
{
  "quorvane": 1,
  "timeZone": "-03:30",
  "screenOffSeconds": 90,
  "phones": ["0912345678", "+886912345", "*123#     "],
  "network": { "mode": "static", "address": "192.168.7.20", "prefix": 23, "gateway": "192.168.6.1" }
}
EOF
    "$root/build/bin/quorvane-cli" show "$dir/profile.json" >"$dir/linux.txt"
    "$wine" "$out/bin/quorvane-cli.exe" show 'Z:'"${dir//\//\\}"'\profile.json' | tr -d '\r' >"$dir/windows.txt"
    diff -u "$dir/linux.txt" "$dir/windows.txt" || fail "show differs between Linux and Windows"
    echo "show: the same $(wc -l <"$dir/linux.txt") lines on Linux and under Wine"

    # In a console (script gives Wine a terminal), a Chinese file name reads as it was typed.
    local said
    said=$(LANG=C.UTF-8 script -q -c "$wine $out/bin/quorvane-cli.exe show 'Z:\\no\\客戶.json'" /dev/null |
        sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r')
    [[ $said == *'\no\客戶.json: cannot open the file'* ]] ||
        fail "a Chinese file name in the console reads: $said"
    echo "console: $said"

    # A Linux simulator announces on loopback; the Windows CLI answers it. The simulator's decoding
    # of what it received must match what show printed.
    local port=$((20000 + RANDOM % 20000))
    "$root/build/bin/quorvane-device-sim" --port "$port" --interval 200 --timeout 60 >"$dir/sim.txt" &
    local sim=$!
    "$wine" "$out/bin/quorvane-cli.exe" send 'Z:'"${dir//\//\\}"'\profile.json' --port "$port" \
        --timeout 50 >"$dir/send.txt" 2>&1 || { kill "$sim" 2>/dev/null; cat "$dir/send.txt"; fail "send failed"; }
    wait "$sim" || fail "the Linux simulator got no valid packet"
    diff <(tail -n +2 "$dir/linux.txt") <(tail -n +2 "$dir/sim.txt") ||
        fail "the simulator decoded another packet than show printed"
    echo "send: the Linux simulator received the packet show printed"

    # An adapter named in Chinese, as a Taiwanese Windows names its wired one, in a network of its
    # own (root only). Wine gives Windows programs the Linux name; the waiting line must show it.
    # In the setup's prefix, its Wine server stopped first, so that Wine's own services (which
    # list the adapters) start inside that network.
    if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
        WINEPREFIX=$out/wine-setup wineserver -k 2>/dev/null || true
        WINEPREFIX=$out/wine-setup wineserver -w
        local named
        named=$(WINEPREFIX=$out/wine-setup unshare -n bash -c '
            ip link add 乙太網路 type veth peer name peer0 && ip link set peer0 up &&
            ip addr add 10.55.0.1/24 dev 乙太網路 && ip link set 乙太網路 up &&
            "$0" "$1" send "$2" --port "$3" --timeout 1; wineserver -k' \
            "$wine" "$out/bin/quorvane-cli.exe" 'Z:'"${dir//\//\\}"'\profile.json' "$port" 2>&1 |
            tr -d '\r') || true
        [[ $named == *"(乙太網路 10.55.0.1)"* ]] || fail "the Chinese adapter name reads: $named"
        echo "adapter: ${named%%$'\n'*}"
    else
        echo "adapter: not checked (making an adapter in a network of its own needs root)"
    fi
    rm -rf "$dir"
}

screenshots() {
    step "screenshots of quorvane.exe on the windows platform (build-windows/screenshots/)"
    mkdir -p "$out/screenshots"
    "$wine" "$out/bin/quorvane.exe" &
    local pid=$!
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '4G LTE' | head -n 1) ||
        fail "the window did not appear"
    sleep 3 # Wine paints after mapping; a picture, not a test
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local crop=${WIDTH}x$HEIGHT+$X+$Y
    import -window root -crop "$crop" "$out/screenshots/english.png"
    # Focus starts on the time zone; twelve enabled tab stops on (DHCP leaves the address fields
    # off) is 中文.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
    sleep 3
    import -window root -crop "$crop" "$out/screenshots/chinese.png"
    echo "window title after 中文: $(xdotool getwindowname "$window")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
}

wine_stage() {
    export WINEPREFIX=$out/wine
    if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ]; then
        step "a Wine prefix for the tests"
        new_prefix "$WINEPREFIX"
    fi
    setup_check
    linux_programs
    cli_check
    screenshots
    step "the test suites under Wine"
    cd "$out"
    exec ctest --output-on-failure -j2 --timeout 300
}

if [ "${1:-}" = --on-xvfb ]; then
    shift
    qt=$1 version=$2
    wine_stage
fi

install_missing
wine=$(command -v wine)
qt_stage
build_stage
package_stage
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --on-xvfb "$qt" "$version"
