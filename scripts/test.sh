#!/usr/bin/env bash
# Builds everything and runs every test once. Window and Vulkan tests run on a private Xvfb display
# (software Vulkan through Mesa's lavapipe); the others on Qt's offscreen platform. Arguments go to
# the suite's ctest run (for example -L unit, -R tst_deeplink).
#
# CORVANTA_CHECKS=1 runs the checking configurations instead of the plain build, each stage timed:
#   build-asan/  the whole suite, built by clang with AddressSanitizer + UndefinedBehaviorSanitizer
#                (the suite's one run), and the fuzz targets under fuzz/ from the same objects;
#   build-tsan/  the tests marked SANITIZE, built by clang with ThreadSanitizer;
#   fuzz         each fuzz target for its bounded time (in build-asan/, or on its own in build-fuzz/
#                when the ASan stage is not asked for).
# Sanitizer findings fail the run; tests/*.supp hold the few left to libraries we do not build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=stage.sh
source "$root/scripts/stage.sh"
jobs="${CORVANTA_JOBS:-$(nproc)}"
export VK_ICD_FILENAMES="${VK_ICD_FILENAMES:-/usr/share/vulkan/icd.d/lvp_icd.x86_64.json}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
# -noreset: an X server resets when its last client leaves and drops the connections that arrive
# meanwhile, so a test that connected at that moment would find no display.
display=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset")
# window_slots <build dir>: the ctest option that runs window tests side by side, one for every four
# jobs (each keeps the software rasteriser busy on about two cores), at least two: one alone leaves a
# small machine's second core idle for most of the run.
window_slots() {
    local slots=$((jobs / 4)) spec="$1/test-resources.json" list="" i
    ((slots < 2)) && slots=2
    for ((i = 0; i < slots; i++)); do list+="${list:+,}{\"id\":\"$i\",\"slots\":1}"; done
    mkdir -p "$1"
    printf '{"version":{"major":1,"minor":0},"local":[{"displays":[%s]}]}\n' "$list" >"$spec"
    echo "--resource-spec-file=$spec"
}

checks="${CORVANTA_CHECKS:-0}"
if [[ "$checks" == 0 ]]; then
    "$root/scripts/build.sh" -j "$jobs"
    build="${CORVANTA_BUILD_DIR:-$root/build}"
    exec "${display[@]}" ctest --test-dir "$build" --output-on-failure --timeout 600 \
        -j "$jobs" "$(window_slots "$build")" "$@"
fi
# 1 runs every check; a list such as "plain,tsan,fuzz" picks stages (plain: the suite in build/).
[[ "$checks" == 1 ]] && checks="asan,tsan,fuzz"
wants() { [[ ",$checks," == *",$1,"* ]]; }

"$root/scripts/install-deps.sh"
configure() { # configure <build dir> <cmake arguments>…: once per build dir
    local dir=$1
    shift
    # Every checking build is clang's (its sanitizers and libFuzzer): a folder an earlier version configured
    # for GCC would keep GCC, so it starts again.
    if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    # The checking builds are built whole, so the libraries compile in batches (see CORVANTA_UNITY_BUILD).
    [[ -f "$dir/build.ninja" ]] || CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCORVANTA_UNITY_BUILD=ON "$@" >/dev/null
}
failed=()
# checked <what> <build stage> <build function> <run stage> <run function> [ctest arguments…]: builds,
# then runs if the build succeeded; a failure of either is remembered and the next stage goes on.
checked() {
    local what=$1 build_stage=$2 build_fn=$3 run_stage=$4 run_fn=$5
    shift 5
    if stage "$build_stage" "$build_fn"; then
        stage "$run_stage" "$run_fn" "$@" || failed+=("$what")
    else
        failed+=("$what build")
    fi
}

plain_build() { "$root/scripts/build.sh" -j "$jobs"; }
plain_tests() {
    local build="${CORVANTA_BUILD_DIR:-$root/build}"
    "${display[@]}" ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$(window_slots "$build")" "$@"
}
wants plain && checked "tests" "Build" plain_build "Tests" plain_tests "$@"

asan="$root/build-asan"
# Built with clang, whose ASan build also carries the fuzz targets: the fuzz stage below reuses it.
asan_build() { configure "$asan" -DCORVANTA_SANITIZER=address && cmake --build "$asan" -j "$jobs"; }
asan_tests() {
    # AddressSanitizer's defaults stop at the first error and check for leaks at exit; UBSan's
    # findings are made fatal here too.
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp" \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
        "${display[@]}" ctest --test-dir "$asan" --output-on-failure --timeout 900 -j "$jobs" "$(window_slots "$asan")" \
            -LE fuzz "$@"
}
wants asan && checked "asan tests" "AddressSanitizer + UBSan build" asan_build \
    "Tests (AddressSanitizer + UBSan)" asan_tests "$@"

if wants tsan && grep -rqs --include=CMakeLists.txt -w SANITIZE "$root/tests"; then
    tsan="$root/build-tsan"
    # clang as well: with it (and lld) the build took a third less CPU time than with GCC.
    tsan_build() {
        configure "$tsan" -DCORVANTA_SANITIZER=thread &&
            cmake --build "$tsan" -j "$jobs" --target corvanta_tests
    }
    tsan_tests() {
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=7 suppressions=$root/tests/tsan.supp" \
            "${display[@]}" ctest --test-dir "$tsan" --output-on-failure --timeout 900 -j "$jobs" "$(window_slots "$tsan")" "$@"
    }
    checked "tsan tests" "ThreadSanitizer build" tsan_build "ThreadSanitizer tests" tsan_tests "$@"
fi

if wants fuzz && compgen -G "$root/fuzz/*/CMakeLists.txt" >/dev/null; then
    fuzz="$root/build-fuzz"
    fuzz_options=(-DCORVANTA_FUZZ=ON)
    if wants asan; then
        fuzz="$asan"
        fuzz_options=(-DCORVANTA_SANITIZER=address)
    fi
    fuzz_build() { configure "$fuzz" "${fuzz_options[@]}" && cmake --build "$fuzz" -j "$jobs" --target corvanta_fuzz; }
    fuzz_runs() { ctest --test-dir "$fuzz" --output-on-failure -L fuzz -j "$jobs"; }
    checked "fuzz" "Fuzz build" fuzz_build "Fuzz runs" fuzz_runs
fi

if ((${#failed[@]})); then
    echo "Failed: ${failed[*]}"
    exit 1
fi
