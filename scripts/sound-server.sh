#!/usr/bin/env bash
# Runs a private PulseAudio server in the foreground until it is stopped: the server the audio tests
# start for themselves (tests/core/Audio/SoundServer.cpp), and a way to hear and record the client by
# hand. Its socket lies in the runtime folder, at "$XDG_RUNTIME_DIR/pulse/native", which is what
# PULSE_SERVER must name for a client to reach it; nothing is spawned on a client's behalf.
#
#   XDG_RUNTIME_DIR=/tmp/sound scripts/sound-server.sh &
#   export PULSE_SERVER=unix:/tmp/sound/pulse/native
#   parec -d corvanta_speaker.monitor --raw --format=s16le --rate=48000 --channels=2 > speaker.raw
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
: "${XDG_RUNTIME_DIR:?must name the folder that holds the socket}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no --high-priority=no \
    --disable-shm=yes --log-target=stderr --log-level=info -F "$root/scripts/sound-server.pa"
