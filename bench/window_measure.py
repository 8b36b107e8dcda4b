#!/usr/bin/env python3
"""Measures the window program from outside under Xvfb, for bench/run.

usage: window_measure.py PROGRAM LOGGING_PROGRAM

PROGRAM is the normal build: CPU while it waits, and its peak memory through /usr/bin/time -v.
LOGGING_PROGRAM is the same program built with AUGENSUMME_HOST_LOG, which writes the moments of
keys taken and pictures shown to standard error: start to first picture, key to picture, and
how late pauses end. Prints one "name value" line per figure.
"""

import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SECONDS_PER_WAIT = 10
KEYS_FOR_LATENCY = 60
KEY_INTERVAL_S = 0.15
STARTS = 5


def start_display(work):
    display_file = os.path.join(work, "display")
    with open(display_file, "w") as out:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1600x1200x24",
             "-nolisten", "tcp"], pass_fds=(out.fileno(),), stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.getsize(display_file) > 0:
            break
        time.sleep(0.1)
    os.environ["DISPLAY"] = ":" + open(display_file).read().split()[0]
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0:
            break
        time.sleep(0.1)
    return [wm, xvfb]


def find_window():
    out = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name",
                          "^Augensumme$"], capture_output=True, text=True, check=True)
    return out.stdout.split()[0]


def type_key(window, key):
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", key], check=True)


def cpu_ns(pid):
    """User and system CPU time of a process so far, its ended threads included, in ns."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return ticks * 1_000_000_000 // os.sysconf("SC_CLK_TCK")


def program_pid(wrapper_pid):
    """The program's pid under /usr/bin/time: its only child."""
    for _ in range(100):
        try:
            with open(f"/proc/{wrapper_pid}/task/{wrapper_pid}/children") as f:
                children = f.read().split()
            if children:
                return int(children[0])
        except OSError:
            pass
        time.sleep(0.05)
    raise RuntimeError("the program did not start")


def cpu_percent(pid, seconds, during=None):
    start_cpu, start = cpu_ns(pid), time.monotonic()
    if during:
        during()
    time.sleep(max(0.0, seconds - (time.monotonic() - start)))
    return 100.0 * (cpu_ns(pid) - start_cpu) / ((time.monotonic() - start) * 1e9)


def measure_cpu_and_memory(program, work):
    """CPU at the menu, at a key wait of mode 2, at the end prompt, in mode 1's pauses."""
    time_log = os.path.join(work, "time.log")
    wrapper = subprocess.Popen(["/usr/bin/time", "-v", "-o", time_log, program],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = program_pid(wrapper.pid)
    window = find_window()
    time.sleep(1)
    results = {"cpu_menu_pct": cpu_percent(pid, SECONDS_PER_WAIT)}
    type_key(window, "2")
    time.sleep(1)
    results["cpu_key_wait_pct"] = cpu_percent(pid, SECONDS_PER_WAIT)
    type_key(window, "Escape")
    time.sleep(1)
    results["cpu_end_prompt_pct"] = cpu_percent(pid, SECONDS_PER_WAIT)
    type_key(window, "j")
    time.sleep(0.5)
    # Mode 1: the board unfolds with pauses for about 7 s, then a key starts a throw's pauses.
    type_key(window, "1")
    results["cpu_pauses_pct"] = cpu_percent(
        pid, SECONDS_PER_WAIT, during=lambda: (time.sleep(7.5), type_key(window, "x")))
    # A whole mode 3 board before the end, so the peak includes the drawing.
    type_key(window, "Escape")
    type_key(window, "j")
    type_key(window, "3")
    time.sleep(1)
    type_key(window, "Escape")
    type_key(window, "n")
    wrapper.wait(timeout=20)
    rss_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                           open(time_log).read()).group(1))
    results["window_peak_rss_mb"] = rss_kb / 1024
    return results


def read_log(path):
    events = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "augensumme-log":
                events.append((parts[1], int(parts[2])))
    return events


def wait_for_event(path, name, count, timeout_s=10):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if sum(1 for e in read_log(path) if e[0] == name) >= count:
            return
        time.sleep(0.005)
    raise RuntimeError(f"no {name} logged")


def measure_start(program, work):
    """Start to first picture, over several starts: the median in ms."""
    times = []
    for i in range(STARTS):
        log = os.path.join(work, f"start{i}.log")
        with open(log, "w") as err:
            start = time.monotonic_ns()
            proc = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=err)
        wait_for_event(log, "present", 1)
        first = next(t for name, t in read_log(log) if name == "present")
        times.append((first - start) / 1e6)
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=10)
    return {"start_to_picture_ms": statistics.median(times)}


def first_after(events, name, moment):
    return next((t for n, t in events if n == name and t >= moment), None)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def measure_latency_and_pauses(program, work):
    log = os.path.join(work, "latency.log")
    with open(log, "w") as err:
        proc = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=err)
    window = find_window()
    time.sleep(1)
    type_key(window, "2")
    time.sleep(1)
    sent = []
    for _ in range(KEYS_FOR_LATENCY):
        sent.append(time.monotonic_ns())
        subprocess.run(["xdotool", "key", "x"], check=True)
        time.sleep(KEY_INTERVAL_S)
    time.sleep(0.5)
    events = read_log(log)
    from_typed, from_taken = [], []
    for moment in sent:
        taken = first_after(events, "key", moment)
        shown = first_after(events, "present", taken) if taken else None
        if shown is None:
            raise RuntimeError("a key typed was never shown")
        from_typed.append((shown - moment) / 1e6)
        from_taken.append((shown - taken) / 1e6)
    # Pauses: mode 1's board and one throw.
    type_key(window, "Escape")
    type_key(window, "j")
    lateness_from = len([e for e in read_log(log) if e[0] == "second-late"])
    type_key(window, "1")
    time.sleep(7.5)
    type_key(window, "x")
    time.sleep(7)
    late = [t / 1e6 for n, t in read_log(log)[0:] if n == "second-late"][lateness_from:]
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)
    return {
        "key_to_picture_median_ms": statistics.median(from_typed),
        "key_to_picture_p95_ms": percentile(from_typed, 95),
        "key_taken_to_picture_median_ms": statistics.median(from_taken),
        "key_taken_to_picture_p95_ms": percentile(from_taken, 95),
        "keys": len(from_typed),
        "pause_late_median_ms": statistics.median(late),
        "pause_late_max_ms": max(late),
        "pause_ends": len(late),
    }


def main():
    program, logging_program = sys.argv[1], sys.argv[2]
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    with tempfile.TemporaryDirectory() as work:
        helpers = start_display(work)
        try:
            results = {}
            results.update(measure_start(logging_program, work))
            results.update(measure_cpu_and_memory(program, work))
            results.update(measure_latency_and_pauses(logging_program, work))
        finally:
            for p in helpers:
                p.terminate()
                p.wait()
    for name, value in results.items():
        print(name, f"{value:.3f}" if isinstance(value, float) else value)


if __name__ == "__main__":
    main()
