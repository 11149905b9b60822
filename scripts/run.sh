#!/usr/bin/env bash
# Builds Corvanta and starts it on the built-in demo service, on the user's display. Arguments go
# to Corvanta (for example a corvanta:// link).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target Corvanta
exec "${CORVANTA_BUILD_DIR:-$root/build}/bin/Corvanta" "$@"
