#!/usr/bin/env bash
# The long form of the tests of links that hold, on the plain build (built first): the loss figures
# at 0, 3 and 10 % of the packets dropped on every hop over stretches of 30 s, the churn of three
# members and two publishers for a few minutes, and STOP on one's own stream 20 times in a row with a
# subscriber, each stream stopped after 20 s. The suite runs short forms of the same tests.
#   scripts/janus-links.sh [-r CHURN_ROUNDS] [-w WINDOW_SECONDS] [-s STOPS] [-f FRAMES_BEFORE_STOP]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANTA_BUILD_DIR:-$root/build}"
rounds=150
window=30
stops=20
frames=300
while getopts "r:w:s:f:" option; do
    case "$option" in
    r) rounds="$OPTARG" ;;
    w) window="$OPTARG" ;;
    s) stops="$OPTARG" ;;
    f) frames="$OPTARG" ;;
    *) sed -n '2,6p' "$0" >&2; exit 2 ;;
    esac
done
"$root/scripts/build.sh" --target tst_januslinks tst_janusroom
export GST_REGISTRY_1_0="$build/gstreamer-registry.bin"
# Twenty stops of 20 s each outlast Qt Test's five minutes for one function.
export QTEST_FUNCTION_TIMEOUT=3600000
failed=0
CORVANTA_LOSS_WINDOW_MS=$((window * 1000)) \
    "$build/tests/core/Janus/tst_januslinks" lossIsAnswered || failed=1
CORVANTA_CHURN_ROUNDS="$rounds" "$build/tests/core/Janus/tst_januslinks" churn || failed=1
CORVANTA_STOP_ROUNDS="$stops" CORVANTA_STOP_AFTER_FRAMES="$frames" \
    "$build/tests/core/Janus/tst_janusroom" "stoppingOwnStreamsKeepsTheRoom:again and again" || failed=1
exit "$failed"
