#!/usr/bin/env bash
# The Windows build under Wine, in a fresh Wine prefix: first its unit tests (unit_tests.exe),
# then pellam.exe against the Linux simulated drive: pellam-sim --paced on a pseudo-terminal,
# mapped to COM5 in the prefix's device folder. Each command is run by the Linux pellam and by
# pellam.exe, and their files must be the same bytes (the parameter file's save time, its
# third line, aside):
#   read -o FILE.par; write --verify of a changed file (then read back by the other program);
#   capture -o FILE.osc and -o FILE.csv; ports lists COM5; a drive that vanishes mid-command
#   ends pellam.exe with the hang-up's exit code, as on Linux.
# Usage: scripts/wine-tests.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR]   (default build, build-win)
set -euo pipefail
cd "$(dirname "$0")/.."

linux_build="$(realpath "${1:-build}")"
windows_build="$(realpath "${2:-build-win}")"
pellam="$linux_build/src/cli/pellam"
sim="$linux_build/sim/pellam-sim"
pellam_exe="$windows_build/src/cli/pellam.exe"
unit_tests_exe="$windows_build/tests/unit_tests.exe"
for program in "$pellam" "$sim" "$pellam_exe" "$unit_tests_exe"; do
    test -x "$program" || { echo "wine-tests: $program is missing (build it first)" >&2; exit 1; }
done
command -v wine >/dev/null || { echo "wine-tests: wine is not installed" >&2; exit 1; }

scratch="$(mktemp -d)"
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    WINEPREFIX="$scratch/wine" timeout 30 wineserver -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The first start of a prefix takes a while (tens of seconds on a busy machine).
timeout 300 wineboot --init >/dev/null 2>&1

timeout 900 wine "$unit_tests_exe" --gtest_brief=1 || {
    echo "wine-tests: FAILED: unit_tests.exe" >&2
    exit 1
}

fail() {
    echo "wine-tests: FAILED: $*" >&2
    exit 1
}
pass() {
    echo "wine-tests: ok: $*"
}
# The file without its third line (the parameter file's save time).
without_save_time() {
    sed '3d' "$1"
}
run_linux() {
    timeout 120 "$pellam" "$@"
}
run_windows() {
    timeout 180 wine "$pellam_exe" "$@"
}

# The simulated drive; its standard input stays open for the `vanish` command.
mkfifo "$scratch/sim.in"
"$sim" --paced <"$scratch/sim.in" >"$scratch/sim.out" 2>"$scratch/sim.err" &
sim_pid=$!
exec 3>"$scratch/sim.in"
for _ in $(seq 50); do
    [ -s "$scratch/sim.out" ] && break
    sleep 0.1
done
device="$(head -n 1 "$scratch/sim.out")"
[ -c "$device" ] || fail "pellam-sim printed no device"
# Wine's mount manager maps COM5 to the device named in its Ports key: it makes the link
# dosdevices/com5 -> the pseudo-terminal and lists COM5 in HARDWARE\DEVICEMAP\SERIALCOMM
# when the prefix's server starts again.
timeout 60 wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /d "$device" /f >/dev/null
timeout 60 wineserver -k >/dev/null 2>&1 || true
timeout 60 wine cmd /c exit >/dev/null 2>&1 || true
[ "$(readlink "$WINEPREFIX/dosdevices/com5")" = "$device" ] || fail "Wine did not map COM5"
echo "wine-tests: simulated drive on $device = COM5"

run_windows ports >"$scratch/ports.txt" || fail "pellam.exe ports"
tr -d '\r' <"$scratch/ports.txt" | grep -qx COM5 || fail "pellam.exe ports does not list COM5"
pass "ports lists COM5"

cd "$scratch"
run_linux read --port "$device" -o linux.par >/dev/null || fail "pellam read"
run_windows read --port COM5 -o windows.par >/dev/null || fail "pellam.exe read"
cmp -s <(without_save_time linux.par) <(without_save_time windows.par) ||
    fail "read: the files differ: $(diff <(without_save_time linux.par) <(without_save_time windows.par) | head -5)"
pass "read: the same parameter file"

# A changed file: the first parameter (the file's fourth line, a whole number well inside its
# range) one higher.
changed_line="$(sed -n '4p' linux.par | tr -d '\r')"
key="${changed_line%%=*}"
value="${changed_line#*=}"
new_value=$((value + 1))
sed "4s/=.*/=$new_value"$'\r'"/" linux.par >changed.par
run_windows write --port COM5 changed.par --verify >/dev/null ||
    fail "pellam.exe write --verify (${key% } $value -> $new_value)"
run_linux read --port "$device" -o after-windows-write.par >/dev/null || fail "pellam read after"
cmp -s <(without_save_time changed.par) <(without_save_time after-windows-write.par) ||
    fail "write: the drive does not hold what pellam.exe wrote"
run_linux write --port "$device" linux.par --verify >/dev/null || fail "pellam write --verify back"
run_windows read --port COM5 -o after-linux-write.par >/dev/null || fail "pellam.exe read after"
cmp -s <(without_save_time linux.par) <(without_save_time after-linux-write.par) ||
    fail "write: pellam.exe does not read what pellam wrote"
pass "write --verify: each program reads what the other wrote"

for format in osc csv; do
    run_linux capture --port "$device" --ch1 VFDB -o "linux.$format" >/dev/null ||
        fail "pellam capture -o .$format"
    run_windows capture --port COM5 --ch1 VFDB -o "windows.$format" >/dev/null ||
        fail "pellam.exe capture -o .$format"
    cmp -s "linux.$format" "windows.$format" ||
        fail "capture: the .$format files differ: $(cmp "linux.$format" "windows.$format")"
    pass "capture: the same .$format file"
done

# The drive goes away (the simulated adapter is unplugged) while pellam.exe watches it: the
# hang-up ends the command as on Linux, "the device went away", exit 3.
run_windows watch --port COM5 >watch.out 2>watch.err &
watch_pid=$!
for _ in $(seq 600); do
    { [ -s watch.out ] || ! kill -0 "$watch_pid" 2>/dev/null; } && break
    sleep 0.2
done
[ -s watch.out ] || fail "pellam.exe watch shows nothing: $(tr -d '\r' <watch.err)"
echo vanish >&3
status=0
wait "$watch_pid" || status=$?
[ "$status" -eq 3 ] && grep -q "went away" watch.err ||
    fail "vanish: pellam.exe watch ended with $status: $(tr -d '\r' <watch.err)"
pass "a vanished drive ends pellam.exe watch with the hang-up"
