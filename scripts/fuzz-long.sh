#!/usr/bin/env bash
# Runs fuzz targets for a long time, beyond the bounded runs of the checks, and reports for each
# its runs per second, total runs and coverage (libFuzzer's cov: edges, ft: features).
#   scripts/fuzz-long.sh [-t SECONDS] [-j PARALLEL] [TARGET...]
# SECONDS per target (default 600); PARALLEL targets at a time (default: all, at most the cores);
# TARGETs by name (default: every target under fuzz/). Targets run at low priority (nice 10) on the
# clang build in build-fuzz/, each on its seed corpus and the corpus it grew before. Logs and crash
# inputs go to build-fuzz/fuzz-long/. The exit status is 1 when any target found a fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds=600
parallel=0
while getopts "t:j:" option; do
    case "$option" in
    t) seconds="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    *) sed -n '2,8p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCORVANTA_FUZZ=ON >/dev/null
fi
if [[ $# -gt 0 ]]; then
    cmake --build "$build" --target "$@"
else
    cmake --build "$build" --target corvanta_fuzz
fi

# Every target is "fuzz/<folder>/<name>" in the build, with its seeds in "fuzz/<folder>/corpus".
declare -A folder_of
for executable in "$build"/fuzz/*/fuzz_*; do
    [[ -x "$executable" && -f "$executable" ]] || continue
    folder_of[$(basename "$executable")]="$(basename "$(dirname "$executable")")"
done
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    mapfile -t targets < <(printf '%s\n' "${!folder_of[@]}" | sort)
fi
for target in "${targets[@]}"; do
    [[ -n "${folder_of[$target]:-}" ]] || { echo "No fuzz target named $target" >&2; exit 2; }
done
if [[ "$parallel" -le 0 ]]; then
    parallel=$(( ${#targets[@]} < $(nproc) ? ${#targets[@]} : $(nproc) ))
fi

out="$build/fuzz-long"
mkdir -p "$out"
run() {
    local target="$1" folder="${folder_of[$1]}"
    local corpus="$build/fuzz/$folder/corpus"
    mkdir -p "$corpus" "$out/$target-home"
    HOME="$out/$target-home" QT_QPA_PLATFORM=offscreen nice -n 10 "$build/fuzz/$folder/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$corpus" "$root/fuzz/$folder/corpus" >"$out/$target.log" 2>&1
}

echo "== Fuzzing ${#targets[@]} target(s) for ${seconds} s each, ${parallel} at a time; logs in $out"
declare -A status
running=()
for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge "$parallel" ]]; do
        wait -n || true
    done
    run "$target" &
    running+=("$!:$target")
done
for entry in "${running[@]}"; do
    if wait "${entry%%:*}"; then status[${entry#*:}]=ok; else status[${entry#*:}]=FAULT; fi
done

# The last status line ("#N DONE cov: C ft: F corp: ... exec/s: E") carries the figures.
printf '%-32s %7s %12s %10s %8s %8s\n' target result runs runs/s cov ft
failed=0
for target in "${targets[@]}"; do
    line="$(grep -E '^#[0-9]+' "$out/$target.log" | tail -n 1 || true)"
    runs="$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$line")"
    cov="$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")"
    ft="$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")"
    rate="$(sed -nE 's/^stat::average_exec_per_sec:[[:space:]]*([0-9]+).*/\1/p' "$out/$target.log" | tail -n 1)"
    printf '%-32s %7s %12s %10s %8s %8s\n' "$target" "${status[$target]}" "${runs:--}" "${rate:--}" "${cov:--}" "${ft:--}"
    if [[ "${status[$target]}" != ok ]]; then
        failed=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$out/$target.log" | sed 's/^/    /' || true
    fi
done
exit "$failed"
