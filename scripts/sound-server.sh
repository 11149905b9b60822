#!/usr/bin/env bash
# Runs a private PulseAudio server in the foreground until it is stopped: the server the audio tests
# start for themselves (tests/core/Audio/SoundServer.cpp), and a way to hear and record the client by
# hand. Its socket lies in the runtime folder, at "$XDG_RUNTIME_DIR/pulse/native", which is what
# PULSE_SERVER must name for a client to reach it; nothing is spawned on a client's behalf.
#
#   scripts/sound-server.sh [--pitch HZ]
#
# --pitch HZ   the test microphone's tone (a sine at half of full scale), 440 Hz unless given: a second
#              client's own server with another pitch tells the two clients apart by ear or by recording.
#
#   XDG_RUNTIME_DIR=/tmp/sound scripts/sound-server.sh &
#   export PULSE_SERVER=unix:/tmp/sound/pulse/native
#   parec -d corvanta_speaker.monitor --raw --format=s16le --rate=48000 --channels=2 > speaker.raw
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() {
    echo "usage: XDG_RUNTIME_DIR=FOLDER $0 [--pitch HZ]" >&2
    exit "$1"
}
pitch=440
while (($# > 0)); do
    case "$1" in
    --pitch)
        (($# >= 2)) || usage 2
        pitch="$2"
        shift 2
        ;;
    -h | --help) usage 0 ;;
    *) usage 2 ;;
    esac
done
if ! [[ "$pitch" =~ ^[0-9]+$ ]] || ((pitch < 1 || pitch > 20000)); then
    echo "$0: --pitch takes a whole number of hertz from 1 to 20000, not \"$pitch\"" >&2
    exit 2
fi
: "${XDG_RUNTIME_DIR:?must name the folder that holds the socket}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The server's script with the microphone's pitch, kept in the server's own folder.
script="$XDG_RUNTIME_DIR/sound-server.pa"
sed "s/^\(load-module module-sine-source .*\)frequency=440\b/\1frequency=$pitch/" "$root/scripts/sound-server.pa" >"$script"
grep -q "frequency=$pitch\b" "$script" || { echo "$0: no test microphone in sound-server.pa to give the pitch" >&2; exit 1; }
exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no --high-priority=no \
    --disable-shm=yes --log-target=stderr --log-level=info -F "$script"
