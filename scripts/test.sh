#!/usr/bin/env bash
# Builds everything and runs every test. Window and Vulkan tests run on a private Xvfb display
# (software Vulkan through Mesa's lavapipe); the others on Qt's offscreen platform.
# Arguments go to ctest (for example -L unit, or -R tst_deeplink).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANTA_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
jobs="$(nproc)"
export VK_ICD_FILENAMES="${VK_ICD_FILENAMES:-/usr/share/vulkan/icd.d/lvp_icd.x86_64.json}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"
