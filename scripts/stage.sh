# Sourced by the scripts that run in stages: `stage NAME COMMAND...` runs the command and then prints
# how long it took on the wall clock and in CPU time (user + system of every process it started), so
# a run's log shows where its time budget goes, and the free disk space after it (build trees are the
# run's largest use of disk). Returns the command's status.
stage_cpu_ticks() {
    # Fields 16 and 17 of /proc/<shell>/stat: CPU time of the shell's finished children, in ticks.
    local fields
    read -r -a fields <"/proc/$$/stat"
    echo $((fields[15] + fields[16]))
}

stage_clock() {
    local seconds=$1
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}

stage() {
    local name=$1
    shift
    echo "== $name"
    local started=$SECONDS ticks_before status=0
    ticks_before=$(stage_cpu_ticks)
    "$@" || status=$?
    local cpu=$((($(stage_cpu_ticks) - ticks_before) / $(getconf CLK_TCK)))
    echo "== $name: wall $(stage_clock $((SECONDS - started))), CPU $(stage_clock "$cpu") (user+sys), disk free $(df -h --output=avail . | tail -1 | tr -d ' ')$( ((status == 0)) || echo ", FAILED ($status)")"
    return "$status"
}
