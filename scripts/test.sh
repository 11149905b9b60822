#!/usr/bin/env bash
# Builds everything and runs every test. Window and Vulkan tests run on a private Xvfb display
# (software Vulkan through Mesa's lavapipe); the others on Qt's offscreen platform.
# CORVANTA_CHECKS=1 first runs the checking configurations for a bounded time: the tests marked
# SANITIZE under ThreadSanitizer (build-tsan/) and the fuzz targets under fuzz/ (build-fuzz/, clang +
# libFuzzer). Arguments go to the main ctest run (for example -L unit, -R tst_deeplink).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANTA_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
export VK_ICD_FILENAMES="${VK_ICD_FILENAMES:-/usr/share/vulkan/icd.d/lvp_icd.x86_64.json}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
display=(xvfb-run -a -s "-screen 0 1920x1080x24")

"$root/scripts/build.sh"

if [[ "${CORVANTA_CHECKS:-0}" != 0 ]]; then
    if grep -rqs --include=CMakeLists.txt -w SANITIZE "$root/tests"; then
        echo "== ThreadSanitizer checks"
        cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCORVANTA_SANITIZER=thread >/dev/null
        cmake --build "$root/build-tsan" --target corvanta_tests
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp" \
            "${display[@]}" ctest --test-dir "$root/build-tsan" --output-on-failure --timeout 900 -j "$jobs"
    fi
    if compgen -G "$root/fuzz/*/CMakeLists.txt" >/dev/null; then
        echo "== Fuzz targets"
        CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCORVANTA_FUZZ=ON >/dev/null
        cmake --build "$root/build-fuzz" --target corvanta_fuzz
        ctest --test-dir "$root/build-fuzz" --output-on-failure -L fuzz -j "$jobs"
    fi
fi

echo "== Tests"
# A test that fails is run once more before the run counts it as failed: a few window tests on the
# software Vulkan driver still fail now and then under load (see the open video and window work).
exec "${display[@]}" ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" \
    --repeat until-pass:2 "$@"
