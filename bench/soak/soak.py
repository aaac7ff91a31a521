#!/usr/bin/python3
"""Soak run: the program connected to the paced simulated drive for a long time.

Starts `pellam-sim --paced` (a child process serving a pseudo-terminal) and `pellam_soak`
(the program with its Qt view, offscreen or under Xvfb) on that device. pellam_soak clicks
"开始采集" every minute and the current loop's group write every five minutes. Every
10 seconds this script samples the program's resident memory, open descriptors, threads
and CPU time from /proc/<pid>/, and at the end writes:

  <out>/soak.csv      one row per sample, with the action that ran during its interval
  <out>/actions.log   the program's start and end lines of each action
  <out>/soak.png      the plot (needs python3-matplotlib: apt-get install python3-matplotlib)

and prints the figures beside their goals. Exit status 0 when every goal is met. The goals
are judged from the end of the first minute, when the window has started and Qt has ended
the threads it starts with: resident memory may grow by under 1 MiB after the fifth
minute, descriptors and threads stay at one value, and the CPU time between actions
averages under 1 % of one core (one 10-s sample is only good to 0.1 %, a clock tick of
10 ms, so the 95th percentile and the highest sample are printed beside the mean).

  soak.py --summarize DIR   prints the figures of a run stored in DIR again

Each row also says how busy the machine was: its load average and the share of its CPUs'
time that was idle during the interval. On a virtual machine a thread that wakes an idle
CPU can be charged for the CPU's return from idle, which costs more the longer the CPU
slept; with --busy-cpus one spinner per CPU runs in the idle scheduling class (it gets only
time nothing else wants, so it never delays the program) and no CPU sits idle, so the
program is charged for its own work only.

  python3 bench/soak/soak.py --build build --minutes 60 --out bench/soak
"""

import argparse
import csv
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")

# Goals: growth of resident memory after the first five minutes, CPU between actions.
SETTLE_SECONDS = 300
# The window has started and Qt has ended the threads of its pool that it started with.
STARTED_SECONDS = 60
RSS_GROWTH_GOAL_KIB = 1024
QUIET_CPU_GOAL_PERCENT = 1.0


def arguments():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default="build", help="build tree with bench/pellam_soak")
    p.add_argument("--minutes", type=float, default=60.0)
    p.add_argument("--out", default="bench/soak", help="folder for the CSV, log and plot")
    p.add_argument("--interval", type=float, default=10.0, help="seconds between samples")
    p.add_argument("--capture-every", type=int, default=60)
    p.add_argument("--write-every", type=int, default=300)
    p.add_argument("--xvfb", action="store_true", help="run under xvfb-run, not offscreen")
    p.add_argument("--busy-cpus", action="store_true",
                   help="keep every CPU busy with an idle-class spinner during the run")
    p.add_argument("--summarize", metavar="DIR",
                   help="print the figures of the run stored in DIR (its soak.csv and "
                        "actions.log) and run nothing")
    return p.parse_args()


class Sample:
    def __init__(self, pid):
        with open(f"/proc/{pid}/status") as f:
            status = dict(line.split(":", 1) for line in f if ":" in line)
        self.rss_kib = int(status["VmRSS"].split()[0])
        self.threads = len(os.listdir(f"/proc/{pid}/task"))
        self.fds = len(os.listdir(f"/proc/{pid}/fd"))
        with open(f"/proc/{pid}/stat") as f:
            # Fields after the command name, which is in parentheses and may hold blanks.
            fields = f.read().rsplit(")", 1)[1].split()
        self.cpu_seconds = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime
        self.time = time.monotonic()
        with open("/proc/stat") as f:
            machine = [int(v) for v in f.readline().split()[1:]]
        self.machine_ticks = sum(machine)
        self.machine_idle_ticks = machine[3] + machine[4]  # idle + iowait
        self.load = os.getloadavg()[0]


def start_drive(build):
    sim = subprocess.Popen([str(build / "sim" / "pellam-sim"), "--paced"],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    device = sim.stdout.readline().strip()
    if not device:
        sim.terminate()
        sys.exit("pellam-sim named no device")
    return sim, device


def start_program(args, build, device, home):
    command = [str(build / "bench" / "pellam_soak"), "--port", device,
               "--seconds", str(int(args.minutes * 60)),
               "--capture-every", str(args.capture_every),
               "--write-every", str(args.write_every)]
    env = dict(os.environ)
    # Settings, backups and the event log's day files go to a folder of the run's own.
    env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_STATE_HOME=f"{home}/state",
               XDG_DATA_HOME=f"{home}/data", XDG_RUNTIME_DIR=f"{home}/runtime")
    os.makedirs(f"{home}/runtime", mode=0o700)
    if args.xvfb:
        command = ["xvfb-run", "-a", "--server-args=-screen 0 1280x1024x24"] + command
        env.pop("QT_QPA_PLATFORM", None)
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"
    return subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=env)


def start_spinners():
    """One busy loop per CPU in the idle scheduling class (os.sched_setscheduler)."""
    spinners = []
    for _ in range(os.cpu_count() or 1):
        spinners.append(subprocess.Popen(
            [sys.executable, "-c", "import os\n"
             "os.sched_setscheduler(0, os.SCHED_IDLE, os.sched_param(0))\n"
             "while True: pass"]))
    return spinners


def program_pid(process, xvfb):
    """The program's own pid: under xvfb-run it is a grandchild."""
    if not xvfb:
        return process.pid
    for _ in range(100):
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/cmdline", "rb") as f:
                        argv0 = f.read().split(b"\0")[0]
                except OSError:
                    continue
                if argv0.endswith(b"pellam_soak") and is_descendant(int(entry), process.pid):
                    return int(entry)
        time.sleep(0.1)
    sys.exit("pellam_soak did not start under xvfb-run")


def is_descendant(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        with open(f"/proc/{pid}/stat") as f:
            pid = int(f.read().rsplit(")", 1)[1].split()[1])
    return False


def collect_lines(stream, lines):
    for line in stream:
        lines.append(line.rstrip("\n"))


def action_spans(lines):
    """(start, end, name, how) for each action the program reported."""
    spans, open_at = [], {}
    for line in lines:
        parts = line.split(" ", 3)
        if len(parts) >= 3 and parts[1] == "start":
            open_at[parts[2]] = float(parts[0])
        elif len(parts) >= 3 and parts[1] == "end":
            began = open_at.pop(parts[2], float(parts[0]))
            spans.append((began, float(parts[0]), parts[2], parts[3] if len(parts) > 3 else ""))
    return spans


def rows_of(samples, spans, origin):
    rows = []
    for before, after in zip(samples, samples[1:]):
        wall = after.time - before.time
        ran = sorted({name for begin, end, name, _ in spans
                      if begin < after.time and end > before.time})
        rows.append({
            "seconds": round(after.time - origin, 1),
            "rss_kib": after.rss_kib,
            "fds": after.fds,
            "threads": after.threads,
            "cpu_seconds": round(after.cpu_seconds, 2),
            "cpu_percent": round(100 * (after.cpu_seconds - before.cpu_seconds) / wall, 3),
            "machine_idle_percent": round(100 * (after.machine_idle_ticks - before.machine_idle_ticks)
                                          / max(1, after.machine_ticks - before.machine_ticks), 1),
            "load": round(after.load, 2),
            "action": "+".join(ran),
        })
    return rows


def write_csv(rows, path):
    with open(path, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        writer.writeheader()
        writer.writerows(rows)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def figures(rows):
    settled = [r for r in rows if r["seconds"] >= SETTLE_SECONDS] or rows[-1:]
    started = [r for r in rows if r["seconds"] > STARTED_SECONDS] or rows[-1:]
    quiet = [r["cpu_percent"] for r in started if not r["action"]]
    quiet = quiet or [r["cpu_percent"] for r in rows if not r["action"]]
    busy = [r["cpu_percent"] for r in rows if r["action"]]
    idle = [r["machine_idle_percent"] for r in rows]
    base = settled[0]["rss_kib"]
    return {
        "rss_at_settle_kib": base,
        "rss_growth_kib": settled[-1]["rss_kib"] - base,
        "rss_max_growth_kib": max(r["rss_kib"] for r in settled) - base,
        "fds": sorted({r["fds"] for r in rows}),
        "threads": sorted({r["threads"] for r in rows}),
        "fds_started": sorted({r["fds"] for r in started}),
        "threads_started": sorted({r["threads"] for r in started}),
        "quiet_cpu_mean": sum(quiet) / len(quiet) if quiet else float("nan"),
        "quiet_cpu_p95": percentile(quiet, 0.95) if quiet else float("nan"),
        "quiet_cpu_max": max(quiet) if quiet else float("nan"),
        "busy_cpu_max": max(busy) if busy else float("nan"),
        "machine_idle_mean": sum(idle) / len(idle),
    }


def report(rows, spans, status, busy_cpus):
    """Prints the figures beside their goals; returns whether every goal is met."""
    f = figures(rows)
    ended = sum(1 for _, _, _, how in spans if how == "plotted" or how.startswith("ended"))
    met = (f["rss_growth_kib"] < RSS_GROWTH_GOAL_KIB and len(f["fds_started"]) == 1
           and len(f["threads_started"]) == 1 and f["quiet_cpu_mean"] < QUIET_CPU_GOAL_PERCENT
           and status == 0)
    print(f"run: {rows[-1]['seconds'] / 60:.1f} min, {len(rows)} samples, "
          f"{len(spans)} actions ({ended} ended), program exit {status}")
    print(f"resident memory: {f['rss_at_settle_kib']} KiB at {SETTLE_SECONDS // 60} min, "
          f"growth after it {f['rss_growth_kib']} KiB (peak {f['rss_max_growth_kib']} KiB), "
          f"goal < {RSS_GROWTH_GOAL_KIB} KiB")
    print(f"descriptors: {f['fds_started']}   threads: {f['threads_started']} after the first "
          f"minute (from the start {f['fds']} and {f['threads']}), goal: one value each")
    print(f"CPU between actions: mean {f['quiet_cpu_mean']:.3f} % of one core, goal < "
          f"{QUIET_CPU_GOAL_PERCENT} % (95th percentile {f['quiet_cpu_p95']:.3f} %, max "
          f"{f['quiet_cpu_max']:.3f} % per sample); during actions max {f['busy_cpu_max']:.3f} %")
    print(f"machine: CPUs idle {f['machine_idle_mean']:.1f} % of the time on average"
          + (" (idle-class spinners kept them busy)" if busy_cpus else ""))
    print("all goals met" if met else "a goal is not met")
    return met


def summarize(folder):
    """The figures of a stored run, from its CSV and its program's action lines."""
    folder = pathlib.Path(folder)
    with open(folder / "soak.csv", newline="") as f:
        rows = [{key: value if key == "action" else
                 int(value) if key in ("rss_kib", "fds", "threads") else float(value)
                 for key, value in row.items()} for row in csv.DictReader(f)]
    if not rows:
        sys.exit(f"{folder / 'soak.csv'} holds no samples")
    lines = (folder / "actions.log").read_text().splitlines()
    status = 0 if lines and lines[-1].endswith(" quit") else 1
    busy_cpus = max(r["machine_idle_percent"] for r in rows) < 1.0
    return 0 if report(rows, action_spans(lines), status, busy_cpus) else 1


def plot(rows, spans, origin, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("no plot: install python3-matplotlib (apt-get install python3-matplotlib)")
        return
    minutes = [r["seconds"] / 60 for r in rows]
    panels = [("rss_kib", "resident memory (KiB)"), ("fds", "open descriptors"),
              ("threads", "threads"), ("cpu_percent", "CPU (% of one core, per 10 s)")]
    fig, axes = plt.subplots(len(panels), 1, sharex=True, figsize=(10, 9))
    for ax, (key, title) in zip(axes, panels):
        ax.plot(minutes, [r[key] for r in rows], marker=".", linewidth=1)
        ax.set_ylabel(title, fontsize=8)
        ax.grid(True, alpha=0.3)
        for begin, _, name, _ in spans:
            ax.axvline((begin - origin) / 60, color="tab:red" if name == "write" else "0.8",
                       linewidth=0.6, zorder=0)
    axes[0].axvline(SETTLE_SECONDS / 60, color="tab:green", linestyle="--", linewidth=1)
    axes[-1].axhline(QUIET_CPU_GOAL_PERCENT, color="tab:green", linestyle="--", linewidth=1)
    axes[-1].set_xlabel("minutes (grey: capture, red: group write, green: goal / settled)")
    fig.suptitle("pellam-servo soak against pellam-sim --paced")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    args = arguments()
    if args.summarize:
        return summarize(args.summarize)
    build = pathlib.Path(args.build).resolve()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    home = tempfile.mkdtemp(prefix="pellam-soak-")
    spinners = start_spinners() if args.busy_cpus else []
    sim, device = start_drive(build)
    program = start_program(args, build, device, home)
    lines = []
    reader = threading.Thread(target=collect_lines, args=(program.stdout, lines), daemon=True)
    reader.start()
    pid = program_pid(program, args.xvfb)
    samples = []
    try:
        origin = time.monotonic()
        next_at = origin
        while program.poll() is None:
            try:
                samples.append(Sample(pid))
            except (OSError, KeyError, IndexError):
                break  # the program has just ended
            next_at += args.interval
            time.sleep(max(0.0, next_at - time.monotonic()))
    finally:
        status = program.wait()
        reader.join(timeout=5)
        sim.terminate()
        sim.wait()
        for spinner in spinners:
            spinner.kill()
            spinner.wait()
        shutil.rmtree(home, ignore_errors=True)

    (out / "actions.log").write_text("\n".join(lines) + "\n")
    spans = action_spans(lines)
    rows = rows_of(samples, spans, origin)
    if not rows:
        sys.exit("the program ended before a second sample")
    write_csv(rows, out / "soak.csv")
    plot(rows, spans, origin, out / "soak.png")
    return 0 if report(rows, spans, status, args.busy_cpus) else 1


if __name__ == "__main__":
    sys.exit(main())
