#!/usr/bin/env bash
# Installing and removing over a running Quorvane: with the window open, the setup and the quiet
# uninstall fail silently with exit status 4 and change nothing (every file as it was, the entry,
# no firewall command); once it is closed both go through. The same with the MSI while the device
# simulator runs: msiexec /x fails and leaves the installation whole. Runs on an X server of its
# own; the running programs are found by the mutex they hold (running-check.exe).
source "$(dirname "$0")/wine_common.sh"
prefix=$WORK_DIR/running-prefix
setup=$PACKAGE_DIR/quorvane-$VERSION-setup.exe
msi=$PACKAGE_DIR/quorvane-$VERSION-win64.msi
[ -f "$setup" ] && [ -f "$msi" ] || fail "no $setup or $msi: build the target package first"
installer_prefix "$prefix"
wineserver -p
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
dir="$prefix/drive_c/Program Files/Quorvane"
key="$uninstall_key\\Quorvane"
checker=$(winpath "$RUNNING_CHECK")

# Exit status of running-check.exe at UI level 2 (silent): 1 while a Quorvane program runs.
running() {
    ! "$WINE" "$checker" 2
}
# Waits, at most $2 seconds, until running says $1 (yes or no).
wait_running() {
    local deadline=$((SECONDS + $2))
    while :; do
        if running; then [ "$1" = yes ] && return; else [ "$1" = no ] && return; fi
        [ $SECONDS -lt $deadline ] || fail "Quorvane was not $([ "$1" = yes ] || echo "no longer ")running after $2 s"
    done
}
# Starts an installed program ($1) in the background and waits until it holds its mark.
start_program() {
    "$WINE" "C:\\Program Files\\Quorvane\\$1" "${@:2}" >"$WORK_DIR/running-program.log" 2>&1 &
    program=$!
    wait_running yes 60
}
stop_program() {
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    wait_running no 30
}
# Runs "$@" and checks that it fails with exit status $1 ... (the rest: what it is called).
expect_status() {
    local expected=$1 name=$2 status=0
    shift 2
    "$@" || status=$?
    [ "$status" = "$expected" ] || fail "$name exited with $status, not $expected"
}

running && fail "running-check.exe finds Quorvane running before anything started"

# The setup's copy, the window running.
"$WINE" "$setup" /S || fail "the setup failed ($?)"
before=$(fingerprint "$dir")
start_program quorvane.exe
rm -f "$NETSH_CALLS"
expect_status 4 "setup.exe /S over the running window" "$WINE" "$setup" /S
expect_status 4 "the quiet uninstall with the window running" \
    quiet_uninstall "$WORK_DIR/running-uninstall.cmd"
[ "$(fingerprint "$dir")" = "$before" ] || fail "a file changed while the window ran"
[ "$(registry_value "$key" DisplayVersion)" = "$VERSION" ] || fail "the entry changed while the window ran"
[ -z "$(netsh_calls)" ] || fail "firewall commands while the window ran: $(netsh_calls)"
echo "setup: refused to install or uninstall while the window ran (exit status 4); nothing changed"

# Closed, both go through.
stop_program
"$WINE" "$setup" /S || fail "the setup failed once the window was closed ($?)"
quiet_uninstall "$WORK_DIR/running-uninstall.cmd" ||
    fail "the quiet uninstall failed once the window was closed ($?)"
[ ! -e "$dir" ] || fail "the quiet uninstall left files once the window was closed"

# The MSI's copy, the simulator running.
"$WINE" msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i failed ($?)"
before=$(fingerprint "$dir")
start_program quorvane-device-sim.exe
rm -f "$NETSH_CALLS"
# Windows Installer ends a failed custom action with 1603; Wine's with 1627. Either reaches this
# shell as its low byte (67, 91).
status=0
"$WINE" msiexec /x "$(winpath "$msi")" /qn || status=$?
[ "$status" = 67 ] || [ "$status" = 91 ] ||
    fail "msiexec /x with the simulator running exited with $status, not 1603 or 1627"
[ "$(fingerprint "$dir")" = "$before" ] || fail "a file changed while the simulator ran"
[ -z "$(netsh_calls)" ] || fail "firewall commands while the simulator ran: $(netsh_calls)"
stop_program
"$WINE" msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x failed once the simulator was closed ($?)"
[ ! -e "$dir" ] || fail "msiexec /x left files once the simulator was closed"
echo "MSI: refused to uninstall while the simulator ran (exit status 1603, 1627 under Wine); nothing changed"
