#!/usr/bin/env bash
# `pellam read` against the paced simulated drive (57600 bit/s): the wall time from the
# process's start to the parameter file written, and to the process's exit, over N runs,
# with the minimum, median and maximum beside the line's bound (see README.md).
#
#   bench/pellam_read.sh [BUILD_DIR] [RUNS]      # defaults: build 10
set -euo pipefail

build=${1:-build}
runs=${2:-10}
pellam="$build/src/cli/pellam"
sim="$build/sim/pellam-sim"
for program in "$pellam" "$sim"; do
    [ -x "$program" ] || { echo "no $program: build the targets pellam and pellam-sim" >&2; exit 2; }
done

work=$(mktemp -d)
coproc SIM { exec "$sim" --paced; }
sim_pid=$SIM_PID
trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
read -r device <&"${SIM[0]}"

# Microseconds of the real-time clock, without starting a process: EPOCHREALTIME is
# "seconds.microseconds".
now_us() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }

# The file's modification time in microseconds (the save writes the file, then renames it).
mtime_us() {
    local t
    t=$(stat -c %.6Y "$1")
    t=${t/./}
    echo $((10#$t))
}

written=()
exited=()
for ((run = 1; run <= runs; run++)); do
    rm -f "$work/backup.par"
    sleep 0.4 # a quiet line between two runs, as a person would leave it
    start=$(now_us)
    XDG_STATE_HOME="$work/state" "$pellam" read --port "$device" -o "$work/backup.par" 2>/dev/null
    end=$(now_us)
    w=$(( $(mtime_us "$work/backup.par") - start ))
    e=$(( end - start ))
    written+=("$w")
    exited+=("$e")
    printf 'run %2d: file written %6.1f ms, process ended %6.1f ms\n' "$run" \
        "$(bc -l <<<"$w / 1000")" "$(bc -l <<<"$e / 1000")"
done

# min / median / max in ms of a list of microsecond figures.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f / %.1f / %.1f ms", v[1] / 1000, m / 1000, v[NR] / 1000 }'
}

# The line's bound: the version request and its reply, the read-all request and the
# parameter block on the wire (4 + 6 + 4 + 154 bytes of 10 bits at 57600 bit/s), the two
# 100 ms pauses that end the replies, one 20 ms tick before the first frame.
bound=$(bc -l <<<"(4 + 6 + 4 + 154) * 10 / 57600 * 1000 + 2 * 100 + 20")
echo "runs: $runs on $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'line bound:          %.1f ms\n' "$bound"
printf 'file written:        %s (min / median / max)\n' "$(printf '%s\n' "${written[@]}" | summary)"
printf 'process ended:       %s\n' "$(printf '%s\n' "${exited[@]}" | summary)"
