#!/usr/bin/env bash
# with_device_addresses.sh COMMAND [ARGS...]
# Runs COMMAND in a network namespace of its own whose loopback interface holds the addresses the
# tests play devices on (127.0.0.2, 127.0.0.3, ...), so that under Wine a datagram from one of them
# arrives with that source address, as on Linux and Windows. Loopback is its only interface.
#
# Wine's server does not bind a UDP socket to an address an interface holds: it binds 0.0.0.0 and
# ties the socket to that interface. Debian's Wine 8 binds 0.0.0.0 too when no interface holds the
# address (127.0.0.2 on a plain loopback). Either way the system then sends from 127.0.0.1. An
# address the loopback interface holds under a label that names no interface ("lo-devices") is
# found, its interface is not, and Wine binds the address itself. The Wine server must run inside
# the namespace: it makes the sockets, in its own.
#
# Needs root (a network namespace and addresses in it); without it, or without unshare and ip,
# COMMAND runs as it is and the tests that play several devices skip, saying why.
set -euo pipefail

if [ "${QUORVANE_LOOPBACK_DEVICES:-}" != 1 ]; then
    if [ "$(id -u)" -eq 0 ] && command -v ip >/dev/null && unshare -n true 2>/dev/null; then
        exec unshare -n env QUORVANE_LOOPBACK_DEVICES=1 "$0" "$@"
    fi
    echo "with_device_addresses.sh: no network namespace (it needs root, unshare and ip):" \
         "the tests that play several devices will skip" >&2
    exec "$@"
fi

ip link set lo up
# The addresses the tests play devices on, with room to spare.
for prefix_and_hosts in "127.0.0 2 30" "127.0.1 2 30" "127.1.2 1 9"; do
    read -r prefix first last <<<"$prefix_and_hosts"
    for ((host = first; host <= last; ++host)); do
        echo "address add $prefix.$host/32 dev lo label lo-devices"
    done
done | ip -batch -
exec "$@"
