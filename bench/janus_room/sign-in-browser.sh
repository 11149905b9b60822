#!/usr/bin/env bash
# The browser of bench_janus_room's room member, found on its PATH as xdg-open: on the demo service's
# sign-in page it signs in with CORVANTA_BENCH_EMAIL and the demo password and hands the callback link
# to the client (CORVANTA_BENCH_CLIENT), as a user's browser does once they typed them. Any other page
# it leaves alone. What it did goes to CORVANTA_BENCH_BROWSER_LOG.
url="$1"
log="${CORVANTA_BENCH_BROWSER_LOG:-/dev/null}"
echo "opened ${url%%\?*}" >> "$log"
case "$url" in
http://127.0.0.1:*/authorize\?*) ;;
*) echo "not the sign-in page: left alone" >> "$log"; exit 0 ;;
esac
base="${url%%/authorize\?*}"
state="${url#*\?state=}"
state="${state%%&*}"
# The client waits for the page, as for a browser, and goes on once it has opened.
(
    callback=$(curl -s -o /dev/null -w '%{redirect_url}' --data-urlencode "state=$state" \
        --data-urlencode "email=$CORVANTA_BENCH_EMAIL" --data-urlencode "password=corvanta-demo" "$base/authorize")
    case "$callback" in
    corvanta://callback*) ;;
    *) echo "the page did not sign in (answer: ${callback:-none})" >> "$log"; exit 1 ;;
    esac
    echo "signed in, handing the callback link to the client" >> "$log"
    "$CORVANTA_BENCH_CLIENT" "$callback" >> "$log" 2>&1
    echo "handed, exit status $?" >> "$log"
) &
exit 0
