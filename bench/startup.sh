#!/usr/bin/env bash
# Start-up time (launch until the window is painted) and idle resident memory of quorvane against
# a bare Qt dialog, on a private Xvfb with a black root window.
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default: build, 21 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin
runs=${2:-21}
exec xvfb-run -a -s "-screen 0 1280x1024x24 -br" \
    "$bin/window_startup" --runs "$runs" "$bin/quorvane" "$bin/bare_dialog"
