#!/usr/bin/env bash
# Builds and tests this tree on Debian 13 ("trixie": GCC 14, Qt 6.8) from a Debian 12 machine, in a
# chroot, as root; .ci/run runs it.
#   tools/debian13.sh prepare     the chroot, made with debootstrap from the Debian archive this
#                                 machine's apt uses, with the packages tools/dev.sh installs, kept
#                                 in ${XDG_CACHE_HOME:-~/.cache}/quorvane/debian-13 (reused when
#                                 there, its packages completed); needs the archive
#   tools/debian13.sh test [DEB]  a copy of this tree (less build folders and .git) in a throw-away
#                                 layer over the prepared chroot, and there tools/dev.sh test in a
#                                 network namespace of its own; with DEB (the package built on
#                                 Debian 12), also installs it there and runs
#                                 packaging/check_package.sh --deb on it. Needs no network
#   tools/debian13.sh shell       a shell in such a layer (nothing in it is kept)
#   tools/debian13.sh --help      this text
# /proc, /sys, /dev and a fresh /run and /tmp are mounted in a mount namespace of the script's own,
# so they go with it however it ends; the layer is removed on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source "$root/tools/lib/install_missing.sh"
source "$root/tools/lib/usage.sh"

step() { echo "== debian13.sh: $*"; }
fail() {
    echo "debian13.sh: $*" >&2
    exit 1
}

command=${1:-}
deb=
case "$command" in
prepare | shell) [ $# -eq 1 ] || { usage >&2; exit 2; } ;;
test)
    [ $# -le 2 ] || { usage >&2; exit 2; }
    if [ $# -eq 2 ]; then
        deb=$(realpath "$2")
        [ -f "$deb" ] || fail "no package $2"
    fi
    ;;
--help | -h)
    usage
    exit 0
    ;;
*)
    [ -z "$command" ] || echo "debian13.sh: unknown command '$command'" >&2
    usage >&2
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || fail "a chroot needs root"

suite=trixie
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvane
chroot_dir=$cache/debian-13
mkdir -p "$cache"
# The chroot changes only while no run reads it: prepare takes the lock alone, test and shell
# share it.
exec 9>"$cache/debian-13.lock"
if [ "$command" = prepare ]; then
    flock 9
else
    flock -s 9
fi

# The archive this machine's packages come from (its own release's main component).
mirror() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
        awk -v release="$codename" '$2 == release && $3 == "main" { print $1; exit }'
}

# in_chroot DIR COMMAND...: runs COMMAND in the chroot DIR (with the network) with /proc, /sys,
# /dev, /run and /tmp mounted in a mount namespace of its own.
in_chroot() {
    local dir=$1
    shift
    unshare --mount --fork bash -euo pipefail -c '
        dir=$1
        shift
        mount -t proc proc "$dir/proc"
        mount --rbind /sys "$dir/sys"
        mount --rbind /dev "$dir/dev"
        mount -t tmpfs -o mode=755 tmpfs "$dir/run"
        mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
        exec chroot "$dir" /usr/bin/env -i \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"' bash "$dir" "$@"
}

prepare() {
    if [ ! -f "$chroot_dir/etc/quorvane-prepared" ]; then
        local archive
        archive=$(mirror)
        [ -n "$archive" ] || fail "no Debian archive found in this machine's apt sources"
        step "Debian 13 chroot: debootstrap $suite from $archive into $chroot_dir"
        install_missing debootstrap
        # Made beside the cache and moved in when whole: an interrupted run leaves no chroot.
        rm -rf "$cache"/debian-13.new.*
        local new
        new=$(mktemp -d "$cache/debian-13.new.XXXXXX")
        chmod 755 "$new"
        debootstrap --variant=minbase "$suite" "$new" "$archive" >"$new.log" 2>&1 ||
            { tail -n 30 "$new.log"; fail "debootstrap failed (log: $new.log)"; }
        rm -f "$new.log"
        printf 'deb %s %s main\ndeb %s %s-updates main\n' "$archive" "$suite" "$archive" "$suite" \
            >"$new/etc/apt/sources.list"
        touch "$new/etc/quorvane-prepared"
        rm -rf "$chroot_dir"
        mv "$new" "$chroot_dir"
    fi
    # The packages tools/dev.sh names, from this tree's own list (new ones come in on a warm cache).
    step "Debian 13 chroot: the packages tools/dev.sh needs"
    mkdir -p "$chroot_dir/src"
    tree_into "$chroot_dir/src"
    in_chroot "$chroot_dir" bash -c 'cd /src && tools/dev.sh deps && apt-get clean'
    rm -rf "$chroot_dir/src"
}

# tree_into DIR: this tree's files, without build folders and .git.
tree_into() {
    tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./screenshots -cf - . |
        tar -C "$1" -xf -
}

# A throw-away layer over the prepared chroot, with this tree in /src, removed on exit.
layer() {
    [ -f "$chroot_dir/etc/quorvane-prepared" ] ||
        fail "no prepared chroot: run tools/debian13.sh prepare"
    scratch=$(mktemp -d "$cache/debian-13-run.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/upper" "$scratch/work" "$scratch/root"
}

# run_in_layer COMMAND...: COMMAND in the layer, with the overlay mounted in the same namespace.
run_in_layer() {
    local net=()
    [ "${QUORVANE_NO_NETWORK:-0}" = 1 ] && net=(--net)
    unshare --mount "${net[@]}" --fork bash -euo pipefail -c '
        lower=$1 scratch=$2 root=$3
        shift 3
        mount -t overlay overlay \
            -o "lowerdir=$lower,upperdir=$scratch/upper,workdir=$scratch/work" "$scratch/root"
        mkdir -p "$scratch/root/src"
        tar -C "$root" --exclude=./.git --exclude="./build*" --exclude=./screenshots -cf - . |
            tar -C "$scratch/root/src" -xf -
        [ -z "${DEB:-}" ] || cp "$DEB" "$scratch/root/tmp/"
        mount -t proc proc "$scratch/root/proc"
        mount --rbind /sys "$scratch/root/sys"
        mount --rbind /dev "$scratch/root/dev"
        mount -t tmpfs -o mode=755 tmpfs "$scratch/root/run"
        ip link set lo up 2>/dev/null || true
        exec chroot "$scratch/root" /usr/bin/env -i \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"' bash "$chroot_dir" "$scratch" "$root" "$@"
}

case "$command" in
prepare)
    prepare
    ;;
shell)
    layer
    run_in_layer bash -c 'cd /src && exec bash -i'
    ;;
test)
    layer
    started=$SECONDS
    step "Debian 13: tools/dev.sh test (in a network namespace of its own)"
    # shellcheck disable=SC2016
    DEB=$deb QUORVANE_NO_NETWORK=1 run_in_layer bash -euo pipefail -c '
        cd /src
        tools/dev.sh test
        deb=${1:-}
        [ -n "$deb" ] || exit 0
        deb=/tmp/$(basename "$deb")
        echo "== debian13.sh: installed on Debian 13, the package built on 12: $(basename "$deb")"
        dpkg -i "$deb" >/dev/null
        packaging/check_package.sh --deb "$deb" /tmp/package-check
    ' bash "$deb"
    step "Debian 13 done in $((SECONDS - started)) s"
    ;;
esac
