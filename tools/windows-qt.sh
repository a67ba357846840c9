#!/usr/bin/env bash
# Qt for Windows (MinGW-w64, shared, Release; Core, Gui, Widgets, Network and Test), the host Qt's
# version, into ${XDG_CACHE_HOME:-~/.cache}/quorvane/qt6-VERSION-mingw64 (as root or with sudo):
# reused when there; else unpacked from ../shared/windows/qt6-VERSION-mingw64.tar.xz when that
# holds the host Qt's version; else built from Debian's qt6-base source package, the host Qt's
# exact version (about 18 minutes on two cores). tools/windows.sh runs it.
#   tools/windows-qt.sh                 make the folder (or reuse it)
#   tools/windows-qt.sh --print-prefix  only print the folder's path (what the windows preset's
#                                       QUORVANE_WINDOWS_QT is set to)
#   tools/windows-qt.sh --help          this text
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
toolchain=$root/cmake/mingw-w64.cmake
source "$root/tools/lib/install_missing.sh"
source "$root/tools/lib/usage.sh"

step() { echo "== windows-qt.sh: $*"; }
fail() {
    echo "windows-qt.sh: $*" >&2
    exit 1
}

print_only=0
case "${1:-}" in
"") ;;
--print-prefix) print_only=1 ;;
--help | -h)
    usage
    exit 0
    ;;
*)
    echo "windows-qt.sh: unknown argument '$1'" >&2
    usage >&2
    exit 2
    ;;
esac
[ $# -le 1 ] || { echo "windows-qt.sh: too many arguments" >&2; exit 2; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

[ "$print_only" = 1 ] || install_missing qt6-base-dev cmake ninja-build g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 dpkg-dev xz-utils
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    fail "qt6-base-dev is not installed: the host Qt decides the version"
qt_upstream=${qt_version%%+*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvane
qt=$cache/qt6-$qt_upstream-mingw64
seed=$root/../shared/windows/qt6-$qt_upstream-mingw64.tar.xz

if [ "$print_only" = 1 ]; then
    echo "$qt"
    exit 0
fi

# Debian's qt6-base source, the host Qt's exact version, cross-built with only what the programs
# use. Installed into a scratch folder first, so that an interrupted build leaves no cache behind.
build_qt() {
    step "Qt $qt_upstream for Windows: building from Debian's qt6-base $qt_version (about 18 minutes on two cores)"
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

mkdir -p "$cache"
if [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    step "Qt $qt_upstream for Windows: reusing $qt"
elif [ -f "$seed" ]; then
    step "Qt $qt_upstream for Windows: unpacking $seed"
    tmp=$(mktemp -d "$cache/unpack.XXXXXX")
    tar -xJf "$seed" -C "$tmp"
    grep -q "PACKAGE_VERSION \"$qt_upstream\"" \
        "$tmp"/qt6-mingw/lib/cmake/Qt6Core/Qt6CoreConfigVersionImpl.cmake ||
        fail "$seed does not hold Qt $qt_upstream"
    # Another run may have put it there meanwhile: its copy is as good.
    mv -T "$tmp/qt6-mingw" "$qt" 2>/dev/null || [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] ||
        fail "could not move Qt into $qt"
    rm -rf "$tmp"
else
    build_qt
fi
