#!/usr/bin/env bash
# Runs one window test on an X server (Xvfb) of its own, so that window tests run side by side: the
# windows one test shows, reads back and sends input to meet no other test's. Xvfb picks a free display
# and writes its number to the descriptor named by -displayfd; the server stops when the test ends.
#     with-display.sh <test program> [arguments]…
set -uo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-display.XXXXXX") || exit 1
mkfifo "$folder/number"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$folder/number" 2>"$folder/xvfb.log" &
server=$!
test=""
stop() {
    [[ -n "$test" ]] && kill "$test" 2>/dev/null
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 143' TERM INT
number=""
read -r number <"$folder/number"
if [[ -z "$number" ]]; then
    echo "with-display: Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    exit 1
fi
# In the background, so that a termination (ctest's time-out) reaches the test at once.
DISPLAY=":$number" "$@" &
test=$!
wait "$test"
status=$?
test=""
exit "$status"
