#!/usr/bin/env bash
# End to end: the real program on its own X server presses Set Config from the keyboard, and the
# device simulator, a separate process, receives and decodes the default configuration; then the
# program started with a settings file (quorvane FILE, as Explorer starts it for a file dragged
# onto it) sends that file's settings.
# Usage: e2e_window.sh QUORVANE DEVICE_SIM
set -euo pipefail

if [ "${1:-}" != --on-xvfb ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --on-xvfb "$@"
fi
quorvane=$2
sim=$3
# Windows programs built on Linux run through the emulator the build names (Wine).
run=()
[ -n "${QUORVANE_EMULATOR:-}" ] && run=("$QUORVANE_EMULATOR")

out=$(mktemp)
# What the program remembers goes to a folder of the test's own (on Windows, Wine's registry).
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$out" "$config"
}
trap cleanup EXIT

fail() {
    echo "e2e_window: $*" >&2
    exit 1
}

"${run[@]}" "$quorvane" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"

# Focus starts on the time zone; seven tab stops on is Set Config.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab space

"${run[@]}" "$sim" --host 127.0.0.1 --port 5135 --interval 200 --timeout 20 >"$out" ||
    fail "the simulator got no valid packet: $(cat "$out")"
cat "$out"
grep -Eq 'Screen auto-off: *60 s' "$out" || fail "the decoded configuration lacks the screen auto-off of 60"

# The success message is a box captioned with the program's name.
timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane$' >/dev/null ||
    fail "no success message"
kill -0 "$pid" || fail "the program ended on its own"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# quorvane FILE: the window opens the settings file it is given.
profile=$config/site.json
printf '{"quorvane": 1, "timeZone": "+08:00", "screenOffSeconds": 255, "phones": ["0912345678"],\n "network": {"mode": "dhcp"}}\n' >"$profile"
"${run[@]}" "$quorvane" "$profile" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[ -n "$window" ] || fail "the window did not appear with a settings file given"
xdotool windowfocus --sync "$window"
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab space
"${run[@]}" "$sim" --host 127.0.0.1 --port 5135 --interval 200 --timeout 20 >"$out" ||
    fail "the simulator got no valid packet from the window given $profile: $(cat "$out")"
cat "$out"
grep -Eq 'Screen auto-off: *255 s' "$out" ||
    fail "the window given $profile did not send its screen auto-off of 255"
echo "e2e_window: passed"
