#!/usr/bin/env bash
# Starts a local Janus server with the repository's configuration (janus/) and prints its address.
#
#   scripts/janus.sh [--namespace|--no-namespace] [-- COMMAND...]
#
# Janus gathers no ICE candidate on a loopback device. On a desktop (a user's session with a display)
# it offers the machine's own addresses, and clients on the same machine reach it directly. Elsewhere
# (as root, or without a display: build machines, CI) it runs inside a private network namespace that
# holds `lo` and one other device with the address 127.0.0.2, so nothing leaves the machine; the
# clients must run in that namespace too. Then:
#   - with a COMMAND, the server runs in the background while the COMMAND runs in the namespace (for
#     example a shell from which `Corvanta` and `corvanta-cli` are started), and stops after it;
#   - without one, the server runs in the foreground and the script prints how to enter the namespace.
# X servers and sound servers listen on socket files, which a network namespace does not hide.
# Ctrl+C stops the server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config="$root/janus"
address=127.0.0.2
url=ws://127.0.0.1:8188

namespace=auto
if [[ "${1:-}" == "--namespace" ]]; then namespace=yes; shift; fi
if [[ "${1:-}" == "--no-namespace" ]]; then namespace=no; shift; fi
if [[ "${1:-}" == "--" ]]; then shift; fi
if [[ "$namespace" == auto ]]; then
    if [[ $(id -u) != 0 && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then namespace=no; else namespace=yes; fi
fi
command -v janus >/dev/null || { echo "janus is not installed (apt-get install janus)" >&2; exit 1; }

if [[ "$namespace" == no ]]; then
    echo "Janus: $url"
    if (($#)); then
        janus -F "$config" -C "$config/janus.jcfg" -o &
        server=$!
        trap 'kill -INT $server 2>/dev/null; wait $server 2>/dev/null' EXIT
        "$@"
    else
        exec janus -F "$config" -C "$config/janus.jcfg" -o
    fi
    exit
fi

# Inside the namespace from here on (the script runs itself again there).
if [[ -z "${CORVANTA_JANUS_NAMESPACE:-}" ]]; then
    export CORVANTA_JANUS_NAMESPACE=1
    if [[ $(id -u) == 0 ]]; then flags=-n; else flags=-rn; fi
    exec unshare $flags -- "$0" --namespace -- "$@"
fi
ip link set lo up
ip link add jl0 type ifb 2>/dev/null || ip link add jl0 type veth peer name jl1
ip addr add "$address/32" dev jl0
ip link set jl0 up
# The clients in here offer the same address (libnice binds each socket to its device).
export CORVANTA_ICE_ADDRESSES=$address
echo "Janus: $url (in a private network namespace; clients there use CORVANTA_ICE_ADDRESSES=$address)"
if (($#)); then
    janus -F "$config" -C "$config/janus.jcfg" -o -E "$address" &
    server=$!
    trap 'kill -INT $server 2>/dev/null; wait $server 2>/dev/null' EXIT
    "$@"
else
    echo "Enter it from another terminal: sudo nsenter --target $$ --net -- env CORVANTA_ICE_ADDRESSES=$address COMMAND"
    exec janus -F "$config" -C "$config/janus.jcfg" -o -E "$address"
fi
