#!/usr/bin/env python3
"""remote_display.py: how long the game takes to start and to end on a slow display.

The game runs on its own Xvfb through tests/e2e/delay_proxy, which holds
every byte DELAY ms in each direction (a round trip of twice that), for each
delay given. For each run it prints, from exec: when the window "Tolvane" is
viewable, when the title screen is drawn; and from the Esc key: when the
process has ended. The window is watched on the server directly, not through
the proxy.

Usage: remote_display.py --game PROGRAM --proxy DELAY_PROXY [--delays 0,10,50]
       [--before OTHER_PROGRAM] [--runs N]
Each program finds data.dat beside it.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BOUND = 300.0  # seconds: the longest any step is waited for


def now():
    return time.monotonic()


def wait_for(what, done, pause=0.005):
    end = now() + BOUND
    while now() < end:
        value = done()
        if value:
            return value
        time.sleep(pause)
    raise RuntimeError("no %s within %d s" % (what, BOUND))


def start_xvfb(work):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, number


def start_proxy(proxy, number, delay):
    relay = subprocess.Popen([proxy, "/tmp/.X11-unix/X" + number, str(delay)],
                             stdout=subprocess.PIPE, text=True)
    line = relay.stdout.readline().strip()
    if not line:
        raise RuntimeError("the proxy did not start")
    return relay, line


def game_window(env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tolvane$"],
                         env=env, capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def title_drawn(env, window):
    # The title panel's light blue (137, 190, 234) at (240, 326).
    out = subprocess.run(["import", "-window", window, "-crop", "1x1+240+326", "-depth", "8",
                          "rgb:-"], env=env, capture_output=True).stdout
    return len(out) == 3 and all(abs(a - b) <= 4 for a, b in zip(out, (137, 190, 234)))


def measure(program, proxy, delay):
    work = tempfile.mkdtemp(prefix="tolvane-remote-")
    server = relay = game = None
    try:
        shutil.copy(os.path.join(os.path.dirname(program), "data.dat"), work)
        server, number = start_xvfb(work)
        relay, slow = start_proxy(proxy, number, delay)
        direct = dict(os.environ, DISPLAY=":" + number)
        start = now()
        game = subprocess.Popen([program], cwd=work, env=dict(os.environ,
                                DISPLAY="127.0.0.1:" + slow),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_for("window", lambda: game_window(direct))
        shown = now() - start
        wait_for("title screen", lambda: title_drawn(direct, window), pause=0.02)
        drawn = now() - start
        subprocess.run(["xdotool", "mousemove", "--window", window, "100", "200"], env=direct,
                       check=True)
        pressed = now()
        subprocess.run(["xdotool", "key", "Escape"], env=direct, check=True)
        wait_for("end", lambda: game.poll() is not None, pause=0.002)
        ended = now() - pressed
        return shown, drawn, ended, game.returncode
    finally:
        for p in (game, relay, server):
            if p and p.poll() is None:
                p.send_signal(signal.SIGKILL if p is game else signal.SIGTERM)
                p.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--before")
    parser.add_argument("--proxy", required=True)
    parser.add_argument("--delays", default="0,10,50")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    games = [("before", args.before)] if args.before else []
    games.append(("game", args.game))
    print("%-7s %9s %9s %9s %10s %s" % ("build", "delay ms", "window s", "title s", "Esc→end s",
                                        "status"))
    for delay in [int(d) for d in args.delays.split(",")]:
        for name, program in games:
            for _ in range(args.runs):
                shown, drawn, ended, status = measure(os.path.abspath(program), args.proxy, delay)
                print("%-7s %9d %9.2f %9.2f %10.2f %s" % (name, delay, shown, drawn, ended,
                                                          status))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
