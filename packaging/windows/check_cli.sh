#!/usr/bin/env bash
# check_cli.sh parity|console|adapter WINDOWS_CLI [LINUX_CLI LINUX_DEVICE_SIM]
#   parity:  quorvane-cli.exe show under Wine prints what the Linux quorvane-cli show prints, and
#            quorvane-cli.exe send configures a Linux device simulator on loopback with that packet;
#   console: in a console (script gives Wine a terminal) a Chinese file name reads as typed;
#   adapter: an adapter named 乙太網路, as a Taiwanese Windows names its wired one, made in a
#            network namespace of its own (root), is named so in the waiting line.
# Exit status 77: skipped, with the reason on standard output.
source "$(dirname "$0")/wine_common.sh"
mode=$1 cli=$2 linux_cli=${3:-} linux_sim=${4:-}
mkdir -p "$WORK_DIR"
# The suite's prefix (windows.sh's) for parity and console; the adapter check stops its prefix's
# Wine server, so it has one of its own.
if [ "$mode" = adapter ]; then
    export WINEPREFIX=$WORK_DIR/adapter-prefix
else
    export WINEPREFIX=${WINEPREFIX:-$WORK_DIR/cli-prefix}
fi
dir=$(mktemp -d "$WORK_DIR/cli-$mode.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cat >"$dir/profile.json" <<'JSON'
{
  "quorvane": 1,
  "timeZone": "-03:30",
  "screenOffSeconds": 90,
  "phones": ["0912345678", "+886912345", "*123#     "],
  "network": { "mode": "static", "address": "192.168.7.20", "prefix": 23, "gateway": "192.168.6.1" }
}
JSON
profile=$(winpath "$dir/profile.json")

case $mode in
parity)
    if [ ! -x "$linux_cli" ] || [ ! -x "$linux_sim" ]; then
        echo "SKIPPED: no Linux quorvane-cli and quorvane-device-sim to compare with (build them in" \
             "QUORVANE_LINUX_BUILD_DIR)"
        exit 77
    fi
    [ -d "$WINEPREFIX" ] || new_prefix "$WINEPREFIX"
    "$linux_cli" show "$dir/profile.json" >"$dir/linux.txt"
    "$WINE" "$cli" show "$profile" | tr -d '\r' >"$dir/windows.txt"
    diff -u "$dir/linux.txt" "$dir/windows.txt" || fail "show differs between Linux and Windows"
    echo "show: the same $(wc -l <"$dir/linux.txt") lines on Linux and under Wine"

    # The simulator's decoding of what it received must match what show printed.
    port=$((20000 + RANDOM % 20000))
    "$linux_sim" --port "$port" --interval 200 --timeout 60 >"$dir/sim.txt" &
    sim=$!
    "$WINE" "$cli" send "$profile" --port "$port" --timeout 50 >"$dir/send.txt" 2>&1 ||
        { kill "$sim" 2>/dev/null; cat "$dir/send.txt"; fail "send failed"; }
    wait "$sim" || fail "the Linux simulator got no valid packet"
    diff <(tail -n +2 "$dir/linux.txt") <(tail -n +2 "$dir/sim.txt") ||
        fail "the simulator decoded another packet than show printed"
    echo "send: the Linux simulator received the packet show printed"
    ;;
console)
    [ -d "$WINEPREFIX" ] || new_prefix "$WINEPREFIX"
    said=$(LANG=C.UTF-8 script -q -c "$WINE $cli show 'Z:\\no\\客戶.json'" /dev/null |
        sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r')
    [[ $said == *'\no\客戶.json: cannot open the file'* ]] ||
        fail "a Chinese file name in the console reads: $said"
    echo "console: $said"
    ;;
adapter)
    if [ "$(id -u)" -ne 0 ] || ! unshare -n true 2>/dev/null; then
        echo "SKIPPED: making an adapter in a network namespace of its own needs root"
        exit 77
    fi
    [ -d "$WINEPREFIX" ] || new_prefix "$WINEPREFIX"
    # The prefix's Wine server stopped, so that Wine's own services (which list the adapters)
    # start inside the new network.
    wineserver -k 2>/dev/null || true
    wineserver -w
    named=$(unshare -n bash -c '
        ip link add 乙太網路 type veth peer name peer0 && ip link set peer0 up &&
        ip addr add 10.55.0.1/24 dev 乙太網路 && ip link set 乙太網路 up &&
        "$0" "$1" send "$2" --port 5135 --timeout 1; wineserver -k' \
        "$WINE" "$cli" "$profile" 2>&1 | tr -d '\r') || true
    [[ $named == *"(乙太網路 10.55.0.1)"* ]] || fail "the Chinese adapter name reads: $named"
    echo "adapter: ${named%%$'\n'*}"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
