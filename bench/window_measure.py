#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Measures the window program from outside under Xvfb, for bench/run.

usage: window_measure.py PROGRAM LOGGING_PROGRAM BENCH_DIR REPLAY
                         [--before PROGRAM LOGGING_PROGRAM]

PROGRAM is the normal build: start to the menu on the screen, CPU while it waits, and its peak
memory through /usr/bin/time -v. LOGGING_PROGRAM is the same program built with
AUGENSUMME_HOST_LOG, which writes the moments of keys taken and pictures shown to standard
error: key to picture, and how late pauses end. BENCH_DIR holds the anchor, bare-window (an SDL
window-surface program of the program's window size that only fills its window, and again on
each key), and window-probe, which reads the screen's pixels to time a start to its picture.
REPLAY is the replay tool, for the menu's picture. --before measures another build of the
program in the same run, for before-and-after figures. Prints one "name value" line per figure.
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
KEY_INTERVAL_S = 0.15
STARTS = 25
FIRST_BOARD_STARTS = 20
PAUSE_ROUNDS = 5
PAUSE_SECONDS = 5
# Key-to-picture is measured in rounds, the program and the anchor in turn.
KEY_ROUNDS = 3
KEYS_PER_ROUND = 40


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
    # openbox's own configuration runs a screenshot tool on PrtSc; the pauses below press it.
    rc = os.path.join(work, "openbox-rc.xml")
    with open("/etc/xdg/openbox/rc.xml") as default, open(rc, "w") as out:
        out.write(re.sub(r'<keybind key="(A-)?Print">.*?</keybind>', "", default.read(),
                         flags=re.S))
    wm = subprocess.Popen(["openbox", "--config-file", rc], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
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


def window_size(program, work):
    """The size of the program's window as the window manager gives it."""
    proc = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    window = find_window()
    out = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True,
                         text=True, check=True).stdout
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)
    width, height = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
    return int(width), int(height)


def menu_probes(replay, work, width, height):
    """Window pixels that show the menu: its first and its last drawn pixel, in their colours."""
    raw = os.path.join(work, "menu.raw")
    subprocess.run([replay, "--keys", "", "--raw", raw], check=True)
    picture = open(raw, "rb").read()
    drawn = [i for i, colour in enumerate(picture) if colour]
    scale = min(width // 640, height // 480)
    left, top = (width - 640 * scale) // 2, (height - 480 * scale) // 2
    palette = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
               "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
    return [f"{left + i % 640 * scale},{top + i // 640 * scale},{palette[picture[i]]}"
            for i in (drawn[0], drawn[-1])]


def probe_start(probe, name, pixels, command):
    out = subprocess.run([probe, name, *pixels, "--", *command], capture_output=True,
                         text=True, check=True)
    return float(out.stdout.split()[0])


def ratios(values, anchors):
    pairs = sorted(v / a for v, a in zip(values, anchors))
    return pairs[0], statistics.median(pairs), pairs[-1]


def measure_start(programs, bench_dir, replay, work):
    """Start to the menu on the screen, and the bare window's start to its picture, in turn."""
    width, height = window_size(programs["program"], work)
    probe = os.path.join(bench_dir, "window-probe")
    bare = [os.path.join(bench_dir, "bare-window"), str(width), str(height)]
    bare_pixels = [f"0,0,55ffff", f"{width - 1},{height - 1},55ffff"]
    menu = menu_probes(replay, work, width, height)
    times = {name: [] for name in ["bare", *programs]}
    for _ in range(STARTS):
        times["bare"].append(probe_start(probe, "bare-window", bare_pixels, bare))
        for name, program in programs.items():
            times[name].append(probe_start(probe, "Augensumme", menu, [program]))
    results = {"window_size": f"{width}x{height}",
               "bare_start_ms": statistics.median(times["bare"])}
    for name in programs:
        prefix = "" if name == "program" else f"{name}_"
        low, mid, high = ratios(times[name], times["bare"])
        results[f"{prefix}start_to_menu_ms"] = statistics.median(times[name])
        results[f"{prefix}start_ratio_min"] = low
        results[f"{prefix}start_ratio_median"] = mid
        results[f"{prefix}start_ratio_max"] = high
        results[f"{prefix}start_ratio_of_medians"] = (statistics.median(times[name]) /
                                                     statistics.median(times["bare"]))
    return results


def key_latencies(command, window_name, setup, work, keys, tag):
    """Typed (xdotool) to picture, and taken by the program to picture, in ms, for `keys` keys."""
    log = os.path.join(work, f"keys-{tag}.log")
    with open(log, "w") as err:
        proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=err)
    out = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name",
                          f"^{window_name}$"], capture_output=True, text=True, check=True)
    window = out.stdout.split()[0]
    time.sleep(1)
    setup(window)
    sent = []
    for _ in range(keys):
        sent.append(time.monotonic_ns())
        subprocess.run(["xdotool", "key", "x"], check=True)
        time.sleep(KEY_INTERVAL_S)
    time.sleep(0.5)
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)
    events = read_log(log)
    from_typed, from_taken = [], []
    for moment in sent:
        taken = first_after(events, "key", moment)
        shown = first_after(events, "present", taken) if taken else None
        if shown is None:
            raise RuntimeError(f"{tag}: a key typed was never shown")
        from_typed.append((shown - moment) / 1e6)
        from_taken.append((shown - taken) / 1e6)
    return from_typed, from_taken


def measure_key_to_picture(logging_programs, bench_dir, width, height, work):
    """Key to picture in mode 2 against the bare window repainting whole on each key."""
    bare = [os.path.join(bench_dir, "bare-window"), str(width), str(height), "--repaint-on-key"]
    def mode2(window):
        type_key(window, "2")
        time.sleep(1)
    def focus(window):
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    p95 = {name: [] for name in ["bare", *logging_programs]}
    typed = {name: [] for name in ["bare", *logging_programs]}
    taken = {name: [] for name in ["bare", *logging_programs]}
    for round_ in range(KEY_ROUNDS):
        a, b = key_latencies(bare, "bare-window", focus, work, KEYS_PER_ROUND, f"bare{round_}")
        p95["bare"].append(percentile(a, 95))
        typed["bare"] += a
        taken["bare"] += b
        for name, program in logging_programs.items():
            a, b = key_latencies([program], "Augensumme", mode2, work, KEYS_PER_ROUND,
                                 f"{name}{round_}")
            p95[name].append(percentile(a, 95))
            typed[name] += a
            taken[name] += b
    results = {"keys": len(typed["bare"]),
               "bare_key_to_picture_p95_ms": percentile(typed["bare"], 95),
               "bare_key_taken_to_picture_p95_ms": percentile(taken["bare"], 95)}
    for name in logging_programs:
        prefix = "" if name == "program" else f"{name}_"
        low, mid, high = ratios(p95[name], p95["bare"])
        results[f"{prefix}key_to_picture_median_ms"] = statistics.median(typed[name])
        results[f"{prefix}key_to_picture_p95_ms"] = percentile(typed[name], 95)
        results[f"{prefix}key_taken_to_picture_median_ms"] = statistics.median(taken[name])
        results[f"{prefix}key_taken_to_picture_p95_ms"] = percentile(taken[name], 95)
        results[f"{prefix}key_ratio_min"] = low
        results[f"{prefix}key_ratio_median"] = mid
        results[f"{prefix}key_ratio_max"] = high
    return results


def first_after(events, name, moment):
    return next((t for n, t in events if n == name and t >= moment), None)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def first_board_ms(program, env, work, tag):
    """From "2" taken by the program to the first picture shown after it: mode 2's board with
    its key-prompt sign, whose bell rings before it is shown."""
    log = os.path.join(work, f"first-board-{tag}.log")
    with open(log, "w") as err:
        proc = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=err, env=env)
    window = find_window()
    time.sleep(0.5)
    type_key(window, "2")
    time.sleep(0.5)
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)
    events = read_log(log)
    taken = first_after(events, "key", 0)
    shown = first_after(events, "present", taken) if taken else None
    if shown is None:
        raise RuntimeError(f"{tag}: the board was never shown")
    return (shown - taken) / 1e6


def measure_first_board(logging_programs, work):
    """"2" to the board with its sign over FIRST_BOARD_STARTS starts, for each sound set-up:
    the machine as it is (no driver chosen), ALSA's null device (a device that opens, so the
    bell really sounds through a driver), and SDL's dummy driver. The programs take turns."""
    alsa_home = os.path.join(work, "alsa-null-home")
    os.makedirs(alsa_home, exist_ok=True)
    with open(os.path.join(alsa_home, ".asoundrc"), "w") as out:
        out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    machine = {k: v for k, v in os.environ.items() if k != "SDL_AUDIODRIVER"}
    setups = {
        "machine": machine,
        "alsa_null": dict(machine, HOME=alsa_home, SDL_AUDIODRIVER="alsa"),
        "dummy": dict(machine, SDL_AUDIODRIVER="dummy"),
    }
    results = {}
    for setup, env in setups.items():
        times = {name: [] for name in logging_programs}
        for start in range(FIRST_BOARD_STARTS):
            for name, program in logging_programs.items():
                times[name].append(first_board_ms(program, env, work, f"{setup}-{name}-{start}"))
        for name, values in times.items():
            prefix = ("" if name == "program" else f"{name}_") + f"first_board_{setup}"
            results[f"{prefix}_median_ms"] = statistics.median(values)
            results[f"{prefix}_max_ms"] = max(values)
            results[f"{prefix}_over_50ms"] = sum(v > 50 for v in values)
    return results


def thread_cpu_ns(pid, seen):
    """Updates `seen` (thread id to CPU ns) from /proc/PID/task/*/schedstat; a thread that has
    ended keeps its last value."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                seen[task] = int(f.read().split()[0])
        except OSError:
            pass


def cpu_over(pid, seconds):
    """The process's CPU over the next `seconds`, in ms, to the nanosecond: its threads'
    run times, sampled every 50 ms so that a thread that ends meanwhile still counts."""
    before, after = {}, {}
    thread_cpu_ns(pid, before)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(min(0.05, max(0.0, end - time.monotonic())))
        thread_cpu_ns(pid, after)
    return sum(after[t] - before.get(t, 0) for t in after) / 1e6


def measure_pause_cpu(program, bench_dir, width, height):
    """CPU in 5 s of mode 1's pauses, from 0.3 s after the key that starts a throw, against the
    bare window idle and repainting a quarter of its rows at every half second, the three in
    turn, PAUSE_ROUNDS times."""
    cpu = {"program": [], "bare_idle": [], "bare_steps": []}
    bare = [os.path.join(bench_dir, "bare-window"), str(width), str(height)]
    for _ in range(PAUSE_ROUNDS):
        for name, extra in (("bare_idle", []), ("bare_steps", ["--repaint-each-second"])):
            proc = subprocess.Popen(bare + extra, stderr=subprocess.DEVNULL)
            subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name",
                            "^bare-window$"], capture_output=True, check=True)
            time.sleep(1)
            cpu[name].append(cpu_over(proc.pid, PAUSE_SECONDS))
            proc.send_signal(signal.SIGTERM)
            proc.wait(timeout=10)
        proc = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        window = find_window()
        time.sleep(0.5)
        # Mode 1: the board unfolds with pauses for about 7 s; the key starts a throw's.
        type_key(window, "1")
        time.sleep(7.5)
        type_key(window, "x")
        time.sleep(0.3)
        cpu["program"].append(cpu_over(proc.pid, PAUSE_SECONDS))
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=10)
    results = {f"pause_cpu_{name}_median_ms": statistics.median(v) for name, v in cpu.items()}
    low, mid, high = ratios(cpu["program"], cpu["bare_steps"])
    results.update({"pause_cpu_ratio_min": low, "pause_cpu_ratio_median": mid,
                    "pause_cpu_ratio_max": high})
    return results


def measure_pauses(program, work):
    """How late mode 1's pauses end after the second changes, with PrtSc pressed each second."""
    log = os.path.join(work, "pauses.log")
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "Pictures"))
    with open(log, "w") as err:
        proc = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=err, env=dict(os.environ, HOME=home))
    window = find_window()
    time.sleep(1)
    def saving(seconds):
        for _ in range(seconds):
            time.sleep(0.73)
            type_key(window, "Print")
    # Mode 1's board and one throw.
    type_key(window, "1")
    saving(10)
    type_key(window, "x")
    saving(9)
    late = [t / 1e6 for n, t in read_log(log) if n == "second-late"]
    saved = len(os.listdir(os.path.join(home, "Pictures")))
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=10)
    return {
        "pause_late_median_ms": statistics.median(late),
        "pause_late_max_ms": max(late),
        "pause_ends": len(late),
        "pictures_saved_in_pauses": saved,
    }


def main():
    program, logging_program, bench_dir, replay = sys.argv[1:5]
    programs = {"program": program}
    logging_programs = {"program": logging_program}
    if len(sys.argv) == 8 and sys.argv[5] == "--before":
        programs["before"] = sys.argv[6]
        logging_programs["before"] = sys.argv[7]
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    with tempfile.TemporaryDirectory() as work:
        helpers = start_display(work)
        try:
            results = {}
            results.update(measure_start(programs, bench_dir, replay, work))
            width, height = map(int, results["window_size"].split("x"))
            results.update(measure_key_to_picture(logging_programs, bench_dir, width, height,
                                                  work))
            results.update(measure_first_board(logging_programs, work))
            results.update(measure_pause_cpu(program, bench_dir, width, height))
            results.update(measure_cpu_and_memory(program, work))
            results.update(measure_pauses(logging_program, work))
        finally:
            for p in helpers:
                p.terminate()
                p.wait()
    for name, value in results.items():
        print(name, f"{value:.3f}" if isinstance(value, float) else value)


if __name__ == "__main__":
    main()
