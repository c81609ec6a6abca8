#!/usr/bin/env python3
"""run.py: measures pacing, CPU, frame cost, start-up and memory and prints one table.

Frame cost and archive load come from Google Benchmark (frame_bench), the
instruction count from callgrind (frame_count). Pacing, CPU, start-up and peak
memory come from the frame-logging build of the game (tolvane_framelog) in a
real window under Xvfb, driven with xdotool: every present writes its
monotonic time to frame_log.txt; CPU and memory are read from /proc, for the
game and for its Xvfb. pointer_latency times pointer moves made with XTest
until the window shows them.

With --before BUILD the window figures are measured for that build's game
too, in the same run, and shown beside the others.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")
PHASE_SECONDS = 10.0

# Screen places at 640 x 480, from tests/data/places.txt.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data"))
from places import places  # noqa: E402

PLACES = places()
PLAY_NOW = PLACES["PLAY_NOW"]  # "Play Now" on the title panel
STOCK = PLACES["STOCK_CLICK"]  # the leftmost stock card, the empty stock place once drawn


def bottom_row_point(i):
    """The press point of the i-th of the ten bottom-row cards (slot 18 + i)."""
    origin, step, margin = PLACES["TABLE_ORIGIN"], PLACES["TABLEAU_STEP"], PLACES["TABLEAU_MARGIN"]
    slot = 18 + i
    x = origin[0] + margin[0] + step[0] * PLACES["TABLEAU_COLUMN"][slot]
    y = origin[1] + margin[1] + step[1] * PLACES["TABLEAU_ROW"][slot]
    return x + PLACES["CARD_PRESS"][0], y + PLACES["CARD_PRESS"][1]


BOTTOM_ROW = [bottom_row_point(i) for i in range(10)]  # the ten bottom-row cards
STOCK_CARDS = 23


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def percentile(values, p):
    """Nearest-rank percentile."""
    s = sorted(values)
    k = max(0, min(len(s) - 1, int(-(-p * len(s) // 100)) - 1))
    return s[k]


# ---------------------------------------------------------------- headless


def google_benchmark(build, name, repetitions):
    out = run([os.path.join(build, "bench", "frame_bench"),
               "--benchmark_filter=^%s$" % name,
               "--benchmark_repetitions=%d" % repetitions,
               "--benchmark_report_aggregates_only=true",
               "--benchmark_format=json"]).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            return b["real_time"] * scale
    raise RuntimeError("no median for " + name)


def callgrind_instructions(build, frames):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        run(["valgrind", "--tool=callgrind", "--toggle-collect=*run_busy_frames*",
             "--callgrind-out-file=" + out,
             os.path.join(build, "bench", "frame_count"), str(frames)])
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1]) / frames
    raise RuntimeError("callgrind wrote no total")


def allocation_test(build):
    exe = os.path.join(build, "tests", "frame_alloc_test")
    if not os.path.exists(exe):
        return "missing"
    r = subprocess.run([exe], capture_output=True, text=True)
    return "pass" if r.returncode == 0 else "FAIL"


# ---------------------------------------------------------------- in a window


def cpu_ticks(pid):
    """User and system time of the process, all its threads, in clock ticks."""
    with open("/proc/%d/stat" % pid) as f:
        rest = f.read().rsplit(")", 1)[1].split()
    return int(rest[11]) + int(rest[12])  # utime + stime


class Xvfb:
    """A display of its own for one game: the server's CPU is the game's doing.
    Started by scripts/xvfb.sh, as the shell scripts start theirs."""

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="tolvane-bench-xvfb-")
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "xvfb.sh")
        # The shell prints the display and the server's process id, then
        # waits for the server, which __exit__ ends.
        self.shell = subprocess.Popen(
            ["sh", "-c", '. "$0" && start_xvfb "$1" 800x600x24 && echo "$DISPLAY $xvfb_pid" '
             '&& wait "$xvfb_pid"', script, self.work],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.shell.stdout.readline().split()
        if len(line) != 2:
            self.shell.wait()
            shutil.rmtree(self.work, ignore_errors=True)
            raise RuntimeError("Xvfb did not start")
        self.pid = int(line[1])
        self.env = dict(os.environ, DISPLAY=line[0])
        return self

    def __exit__(self, *exc):
        os.kill(self.pid, signal.SIGTERM)
        self.shell.wait()
        shutil.rmtree(self.work, ignore_errors=True)


class Driven:
    """A program's window on a display, driven with xdotool."""

    env = None
    window = None

    def xdo(self, *args):
        run(["xdotool"] + list(args), env=self.env)

    def click(self, x, y):
        # Held and let go for three frames each, so that no frame misses them.
        self.xdo("mousemove", "--window", self.window, str(x), str(y),
                 "mousedown", "1", "sleep", "0.05", "mouseup", "1", "sleep", "0.05")

    def point(self, x, y):
        self.xdo("mousemove", "--window", self.window, str(x), str(y))


class Game(Driven):
    def __init__(self, build, env):
        self.env = env
        self.log = os.path.join(build, "frame_log.txt")
        if os.path.exists(self.log):
            os.remove(self.log)
        exe = os.path.join(build, "bench", "tolvane_framelog")
        self.exec_ns = now_ns()
        self.proc = subprocess.Popen([exe], cwd=build, env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None

    def presents(self):
        try:
            with open(self.log) as f:
                return [int(line) for line in f if line.endswith("\n")]
        except FileNotFoundError:
            return []

    def first_present_ms(self, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            p = self.presents()
            if p:
                return (p[0] - self.exec_ns) / 1e6
            time.sleep(0.002)
        raise RuntimeError("the game presented no frame")

    def find_window(self):
        out = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tolvane$"],
                  env=self.env, timeout=10).stdout.split()
        self.window = out[0]

    def vm_hwm_kb(self):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def quit(self):
        self.point(600, 20)
        self.xdo("key", "Escape")
        return self.proc.wait(timeout=10)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Phase:
    """CPU time of the game and, when given, of its X server over a span of time."""

    def __init__(self, pid, server_pid=None):
        self.pids = [pid] + ([server_pid] if server_pid else [])
        self.start_ns = now_ns()
        self.start_ticks = [cpu_ticks(p) for p in self.pids]

    def end(self):
        self.end_ns = now_ns()
        self.end_ticks = [cpu_ticks(p) for p in self.pids]
        return self

    def cpu_percent(self, which=0):
        seconds = (self.end_ns - self.start_ns) / 1e9
        ticks = self.end_ticks[which] - self.start_ticks[which]
        return 100.0 * ticks / CLK_TCK / seconds

    def server_percent(self):
        return self.cpu_percent(1) if len(self.pids) > 1 else float("nan")

    def presents(self, log):
        return [t for t in log if self.start_ns <= t <= self.end_ns]


def idle_phase(pid, seconds, server_pid=None):
    phase = Phase(pid, server_pid)
    time.sleep(seconds)
    return phase.end()


def screen_updates_start(tools, env, window, seconds):
    """Watches the window's updates on the X server (its damage events) while
    the caller goes on; screen_updates_end gives what was seen."""
    return subprocess.Popen([os.path.join(tools, "bench", "screen_updates"), window,
                             str(seconds)], env=env, stdout=subprocess.PIPE, text=True)


def screen_updates_end(proc, seconds):
    """Updates per second, their 99th percentile and largest interval in ms:
    what the player sees."""
    out = proc.communicate(timeout=seconds + 10)[0].split()
    if proc.returncode != 0 or len(out) < 3:
        return float("nan"), float("nan"), float("nan")
    return int(out[0]) / seconds, float(out[1]), float(out[2])


def flying_phase(game, server_pid):
    """Stock draws with clicks on the bottom row between them: a card is always
    on its way, and every card that matches adds a score label."""
    phase = Phase(game.proc.pid, server_pid)
    for draw in range(STOCK_CARDS):
        game.click(*STOCK)
        for i in range(4):
            game.click(*BOTTOM_ROW[(draw * 4 + i) % len(BOTTOM_ROW)])
    return phase.end()


# Two places on bare table, below "Exit Game" and left of the credits.
POINTER_PLACES = (540, 450, 600, 450)
POINTER_MOVES = 100


def pointer_latency(tools, env, window):
    """Median and 90th percentile in ms from an XTest pointer move to the
    window showing the pointer in its new place, and how many were timed."""
    out = run([os.path.join(tools, "bench", "pointer_latency"), window, str(POINTER_MOVES)]
              + [str(v) for v in POINTER_PLACES], env=env, timeout=120).stdout.split()
    return float(out[1]), float(out[2]), int(out[0])


def pacing(presents):
    intervals = [(b - a) / 1e6 for a, b in zip(presents, presents[1:])]
    fps = (len(presents) - 1) / ((presents[-1] - presents[0]) / 1e9)
    return fps, percentile(intervals, 99), max(intervals)


def flight_ms(presents):
    """A flight is 51 frames: from the frame that shows its first step to the
    one that replaces the frame of its landing."""
    spans = [(presents[i + 51] - presents[i]) / 1e6 for i in range(len(presents) - 51)]
    return statistics.median(spans), max(spans)


def window_session(build, tools, x, startups):
    """The game's figures in a window on the display x; the measuring
    programs come from the build tools."""
    env, server = x.env, x.pid
    figures = {}
    game = Game(build, env)
    try:
        startups.append(game.first_present_ms())
        game.find_window()
        game.point(600, 20)
        time.sleep(1.0)
        title = idle_phase(game.proc.pid, PHASE_SECONDS, server)
        figures["pointer"] = pointer_latency(tools, env, game.window)

        game.click(*PLAY_NOW)
        game.point(600, 20)
        time.sleep(1.0)
        play = idle_phase(game.proc.pid, PHASE_SECONDS, server)

        seconds = STOCK_CARDS * 5 * 0.1
        updates = screen_updates_start(tools, env, game.window, seconds)
        flying = flying_phase(game, server)
        figures["screen"] = screen_updates_end(updates, seconds)
        time.sleep(1.0)
        # The empty stock place ends the game; the clicks to spare draw what a
        # missed click left in the stock, and do nothing on the game-over panel.
        for _ in range(4):
            game.click(*STOCK)
        game.point(600, 20)
        time.sleep(1.0)
        dialog = idle_phase(game.proc.pid, PHASE_SECONDS, server)

        figures["rss_kb"] = game.vm_hwm_kb()
        figures["exit"] = game.quit()
    finally:
        game.kill()

    log = game.presents()
    for name, phase in (("title", title), ("play", play), ("flying", flying),
                        ("dialog", dialog)):
        figures[name] = pacing(phase.presents(log)) + (phase.cpu_percent(),
                                                       phase.server_percent())
    figures["flight"] = flight_ms(flying.presents(log))
    return figures


def present_floor(build, x):
    """CPU and pacing of the same window and present with nothing drawn."""
    log = os.path.join(build, "floor_log.txt")
    if os.path.exists(log):
        os.remove(log)
    proc = subprocess.Popen([os.path.join(build, "bench", "present_floor"),
                             str(int((PHASE_SECONDS + 3) * 60))], env=x.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        phase = idle_phase(proc.pid, PHASE_SECONDS, x.pid)
        if proc.wait(timeout=10) != 0:
            raise RuntimeError("present_floor failed")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    with open(log) as f:
        presents = phase.presents([int(line) for line in f if line.endswith("\n")])
    return pacing(presents) + (phase.cpu_percent(), phase.server_percent())


def startup_only(build, env):
    game = Game(build, env)
    try:
        ms = game.first_present_ms()
        game.find_window()
        game.quit()
    finally:
        game.kill()
    return ms


# ---------------------------------------------------------------- under Wine


WINE = "/usr/lib/wine/wine64"
WINE_SERVER = "/usr/lib/wine/wineserver64"


class WinePrefix:
    """A Wine prefix of its own for the bench, made as the Wine tests make
    theirs (tests/windows/wine_setup.sh): no Direct3D command-stream thread.
    Every Windows program of the bench runs in it, one at a time."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="tolvane-bench-wine-")
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LP_NUM_THREADS="0")
        self.env.pop("DISPLAY", None)
        run([WINE, "wineboot", "-i"], env=self.env, timeout=300)
        run([WINE, "reg", "add", "HKCU\\Software\\Wine\\Direct3D", "/v", "csmt", "/t",
             "REG_DWORD", "/d", "0", "/f"], env=self.env, timeout=120)
        self.stop()
        return self

    def stop(self):
        """Ends every process of the prefix and waits for the server to go."""
        subprocess.run([WINE_SERVER, "-k"], env=self.env, capture_output=True)
        subprocess.run([WINE_SERVER, "-w"], env=self.env, capture_output=True)

    def others(self, game_pid):
        """The prefix's processes besides the game (its server, its desktop
        and services): found by the prefix in their environment."""
        mark = ("WINEPREFIX=" + self.path).encode()
        pids = []
        for name in os.listdir("/proc"):
            if not name.isdigit() or int(name) == game_pid:
                continue
            try:
                with open("/proc/%s/environ" % name, "rb") as f:
                    if mark in f.read().split(b"\0"):
                        pids.append(int(name))
            except OSError:
                pass
        return pids

    def __exit__(self, *exc):
        self.stop()
        shutil.rmtree(self.path, ignore_errors=True)


def run_ns(pid):
    """CPU time of the process's threads so far in nanoseconds (the
    scheduler's count: clock ticks are too coarse for the idle figures under
    Wine, a few tenths of a per cent)."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
    except OSError:
        pass
    return total


class WinePhase:
    """CPU time of a Windows program, and of the prefix's other processes and
    the X server together, over a span of time."""

    def __init__(self, prefix, pid, server_pid):
        self.pid, self.start_ns = pid, now_ns()
        self.others = prefix.others(pid) + [server_pid]
        self.start = [run_ns(p) for p in [pid] + self.others]

    def end(self):
        span = now_ns() - self.start_ns
        used = [run_ns(p) - t for p, t in zip([self.pid] + self.others, self.start)]
        return 100.0 * used[0] / span, 100.0 * sum(used[1:]) / span


class WineProgram(Driven):
    """A Windows program in a folder of its own with data.dat, on the display x."""

    def __init__(self, prefix, x, exe, args=(), package=None):
        self.folder = tempfile.mkdtemp(prefix="tolvane-bench-wine-game-")
        if package:
            for name in os.listdir(package):
                shutil.copy(os.path.join(package, name), self.folder)
        shutil.copy(exe, self.folder)
        env = dict(prefix.env, DISPLAY=x.env["DISPLAY"])
        self.env = env
        self.proc = subprocess.Popen(["setarch", "-R", WINE, os.path.basename(exe)] + list(args),
                                     cwd=self.folder, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.window = None

    def find_window(self, name):
        out = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % name],
                  env=self.env, timeout=60).stdout.split()
        self.window = out[0]

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def wine_idle(prefix, x, program, seconds):
    phase = WinePhase(prefix, program.proc.pid, x.pid)
    time.sleep(seconds)
    return phase.end()


def wine_floor(prefix, x, exe, args):
    """CPU of a floor program under Wine, idle in front."""
    program = WineProgram(prefix, x, exe, [str(int((PHASE_SECONDS + 30) * 60))] + list(args))
    try:
        program.find_window("Tolvane floor" if "idle_floor" in exe else "present_floor")
        program.point(600, 20)
        time.sleep(5.0)
        return wine_idle(prefix, x, program, PHASE_SECONDS)
    finally:
        program.close()
        prefix.stop()


def wine_renderer(prefix, x, windows):
    """The renderer Wine's Direct3D draws DirectDraw with, from its trace of
    the floor program's start; empty when none was named."""
    env = dict(prefix.env, DISPLAY=x.env["DISPLAY"], WINEDEBUG="-all,trace+d3d")
    exe = os.path.join(windows, "idle_floor.exe")
    try:
        out = subprocess.run(["setarch", "-R", WINE, exe, "30"], env=env, capture_output=True,
                             text=True, timeout=120).stderr
    except subprocess.TimeoutExpired:
        return ""
    finally:
        prefix.stop()
    for line in out.splitlines():
        if "GL_RENDERER" in line:
            return line.split("GL_RENDERER:", 1)[1].strip().strip(".").strip('"')
    return ""


def wine_session(prefix, x, windows, package):
    """The Windows game's CPU under Wine on the title, the table, with cards
    flying and on the dialog, driven as the Linux game is."""
    figures = {}
    game = WineProgram(prefix, x, os.path.join(package, "tolvane.exe"), package=package)
    try:
        game.find_window("Tolvane")
        game.point(600, 20)
        # Wine's start settles over its first seconds.
        time.sleep(5.0)
        figures["title"] = wine_idle(prefix, x, game, PHASE_SECONDS)
        game.click(*PLAY_NOW)
        game.point(600, 20)
        time.sleep(1.0)
        figures["play"] = wine_idle(prefix, x, game, PHASE_SECONDS)
        phase = WinePhase(prefix, game.proc.pid, x.pid)
        for draw in range(STOCK_CARDS):
            game.click(*STOCK)
            for i in range(4):
                game.click(*BOTTOM_ROW[(draw * 4 + i) % len(BOTTOM_ROW)])
        figures["flying"] = phase.end()
        time.sleep(1.0)
        for _ in range(4):
            game.click(*STOCK)
        game.point(600, 20)
        time.sleep(1.0)
        figures["dialog"] = wine_idle(prefix, x, game, PHASE_SECONDS)
        game.xdo("key", "Escape")
        figures["exit"] = game.proc.wait(timeout=20)
    finally:
        game.close()
        prefix.stop()
    return figures


def wine_figures(windows):
    """Everything the bench measures under Wine, or None without Wine or a
    Windows build."""
    package = os.path.join(windows, "package")
    names = os.listdir(package) if os.path.isdir(package) else []
    if not os.path.exists(WINE) or len(names) != 1 or \
            not os.path.exists(os.path.join(windows, "idle_floor.exe")):
        return None
    package = os.path.join(package, names[0])
    figures = {}
    with WinePrefix() as prefix:
        with Xvfb() as x:
            figures["game"] = wine_session(prefix, x, windows, package)
        with Xvfb() as x:
            figures["floor"] = wine_floor(prefix, x, os.path.join(windows, "idle_floor.exe"), [])
        with Xvfb() as x:
            figures["follow"] = wine_floor(prefix, x, os.path.join(windows, "idle_floor.exe"),
                                           ["follow"])
        with Xvfb() as x:
            figures["present"] = wine_floor(prefix, x,
                                            os.path.join(windows, "present_floor.exe"), [])
        with Xvfb() as x:
            figures["renderer"] = wine_renderer(prefix, x, windows)
    return figures


def wine_rows(wine, linux):
    """The Windows game's CPU under Wine beside the Linux game's: the idle
    screens within 1.5 times the floor measured in the same run."""
    floor = wine["floor"][0]
    game = wine["game"]
    rows = []
    for name, label in (("title", "title screen"), ("play", "idle play screen"),
                        ("dialog", "dialog screen"), ("flying", "cards and labels flying")):
        cpu, others = game[name]
        idle = name in ("title", "play")
        what = label
        if name == "flying":
            what += ", drawn by %s" % (wine["renderer"] or "an unnamed renderer")
        rows.append(("CPU under Wine, %s (Linux %.2f %%)" % (what, linux[name][3]),
                     "%.2f %%" % cpu, "<= 1.5 x floor (%.2f %%)" % (1.5 * floor) if idle else "",
                     cpu <= 1.5 * floor if idle else None))
        rows.append(("  Wine's other processes and the X server meanwhile", "%.2f %%" % others,
                     "", None))
    for key, label in (("floor", "floor: window, input, timer, 60 wakes/s, nothing sent"),
                       ("follow", "floor and the pointer's look as the game's frame has it"),
                       ("present", "the game's present alone, nothing drawn")):
        cpu, others = wine[key]
        rows.append(("CPU under Wine, %s" % label, "%.2f %%" % cpu, "", None))
        rows.append(("  Wine's other processes and the X server meanwhile", "%.2f %%" % others,
                     "", None))
    rows.append(("Windows game exit status after Esc under Wine", str(game["exit"]), "0",
                 game["exit"] == 0))
    return rows


# ---------------------------------------------------------------- the table


def window_rows(win, floor):
    """The figures of one game in its window: (figure, value, target, met or None)."""
    rows = []
    for name in ("title", "play", "dialog", "flying"):
        fps, p99, worst = win[name][:3]
        rows.append(("frames per second, %s screen" % name, "%.2f" % fps, "60.0 +- 1%",
                     abs(fps - 60.0) <= 0.6))
        rows.append(("99th percentile frame interval, %s (max)" % name,
                     "%.2f ms (%.2f)" % (p99, worst), "<= 17.5 ms", p99 <= 17.5))
    ups, p99, worst = win["screen"]
    rows.append(("window updates on the X server per second, cards flying", "%.2f" % ups,
                 "60.0 +- 1%", abs(ups - 60.0) <= 0.6))
    rows.append(("99th percentile interval of those updates (max)",
                 "%.2f ms (%.2f)" % (p99, worst), "<= 17.5 ms", p99 <= 17.5))
    rows.append(("99th percentile interval, window and present alone (max)",
                 "%.2f ms (%.2f)" % (floor[1], floor[2]), "", None))
    med, worst = win["flight"]
    rows.append(("card flight, 51 frames (max)", "%.3f s (%.3f)" % (med / 1e3, worst / 1e3),
                 "0.85 s", abs(med - 850.0) <= 8.5))
    median, p90, timed = win["pointer"]
    rows.append(("pointer move to screen, median (p90), %d moves" % timed,
                 "%.1f ms (%.1f)" % (median, p90), "<= 13.9 ms (20.9)",
                 median <= 13.9 and p90 <= 20.9))
    for name, label, target in (("play", "idle play screen", 1.0), ("title", "title screen", 1.0),
                                ("flying", "cards and labels flying", 3.0),
                                ("dialog", "dialog screen", None)):
        cpu, server = win[name][3], win[name][4]
        rows.append(("CPU, %s" % label, "%.2f %%" % cpu,
                     "<= %.1f %%" % target if target else "",
                     cpu <= target if target else None))
        rows.append(("  X server CPU meanwhile", "%.2f %%" % server, "", None))
    rows.append(("CPU, window and present alone, nothing drawn", "%.2f %%" % floor[3], "", None))
    rows.append(("  X server CPU meanwhile", "%.2f %%" % floor[4], "", None))
    rows.append(("peak resident memory (VmHWM)", "%.1f MB" % (win["rss_kb"] / 1024.0),
                 "<= 16 MB", win["rss_kb"] / 1024.0 <= 16.0))
    rows.append(("game exit status after Esc", str(win["exit"]), "0", win["exit"] == 0))
    return rows


def met(ok):
    return "-" if ok is None else "yes" if ok else "**no**"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--before", help="another build whose game is measured beside")
    parser.add_argument("--repetitions", type=int, default=50)
    parser.add_argument("--startups", type=int, default=5)
    parser.add_argument("--windows", default="build-windows",
                        help="the Windows build whose game is measured under Wine")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    before = os.path.abspath(args.before) if args.before else None

    print("bench: frame cost and archive load (Google Benchmark)", file=sys.stderr)
    frame_us = google_benchmark(build, "BM_BusyFrame", args.repetitions)
    load_us = google_benchmark(build, "BM_ArchiveLoad", args.repetitions)
    print("bench: instruction count (callgrind)", file=sys.stderr)
    instructions = callgrind_instructions(build, 20)
    allocs = allocation_test(build)

    print("bench: pacing, CPU, start-up and memory under Xvfb (about two minutes%s)" %
          (", twice" if before else ""), file=sys.stderr)
    startups, ignored = [], []
    with Xvfb() as x:
        win = window_session(build, build, x, startups)
        for _ in range(args.startups - 1):
            startups.append(startup_only(build, x.env))
    with Xvfb() as x:
        floor = present_floor(build, x)
    if before:
        with Xvfb() as x:
            win_before = window_session(before, build, x, ignored)
        with Xvfb() as x:
            floor_before = present_floor(before, x)

    print("bench: the Windows game under Wine (about two minutes)", file=sys.stderr)
    wine = wine_figures(os.path.abspath(args.windows))

    rows = window_rows(win, floor)
    if wine:
        rows += wine_rows(wine, win)
    if before:
        old = window_rows(win_before, floor_before)
        old += [("", "")] * (len(rows) - len(old))
        rows = [(r[0], r[1], o[1], r[2], met(r[3])) for r, o in zip(rows, old)]
        head = ("figure", "measured", "before", "target", "met")
    else:
        rows = [(r[0], r[1], r[2], met(r[3])) for r in rows]
        head = ("figure", "measured", "target", "met")

    def other(figure, value, target, ok):
        rows.append((figure, value) + (("",) if before else ()) + (target, met(ok)))

    other("busy frame, update + draw (median of %d)" % args.repetitions,
          "%.1f us" % frame_us, "<= 150 us", frame_us <= 150.0)
    other("busy frame, instructions (callgrind)", "{:,.0f}".format(instructions), "", None)
    start = statistics.median(startups)
    other("exec to first present (median of %d, max)" % len(startups),
          "%.1f ms (%.1f)" % (start, max(startups)), "<= 100 ms", start <= 100.0)
    other("load + check data.dat (median of %d)" % args.repetitions,
          "%.2f ms" % (load_us / 1e3), "<= 5 ms", load_us <= 5000.0)
    other("heap allocations in frames besides labels (frame_alloc_test)", allocs, "none",
          allocs == "pass")

    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    return 0


if __name__ == "__main__":
    sys.exit(main())
