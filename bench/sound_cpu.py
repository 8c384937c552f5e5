#!/usr/bin/env python3
"""CPU of the game in play with sound against the same game muted: each run under its own Xvfb
and a PulseAudio server of its own with a null sink, the ball launched at speed 20 with lives
enough (F8), relaunched whenever it is lost, and the program's CPU time (user and system, all its
threads, from /proc) over the seconds of play divided by them.

    bench/sound_cpu.py [--busy-sink] BUILD/qorv2000 [SECONDS] [ROUNDS]

--busy-sink keeps a silent stream of another client playing into the null sink all along. An idle
null sink stops its clock for a second or two when a stream joins it (the stream's first buffer
goes out, the rest waits), which a sound card does not do; a running one plays every stream in
time, as a card would.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from xsession import Game, XSession  # noqa: E402
import null_sink  # noqa: E402

INI = (["[Scores]"] + [f"SCORE{i}=0" for i in range(1, 11)] + ["[Names]"] +
       [f"SCORE{i}=Empty" for i in range(1, 11)] + ["[Skins]", "BALL=1200", "PADDLE=Paddle1", "[Settings]",
                                                       "BALLSPEED=20"])
CREDITS = os.path.join(HERE, "..", "data", "credits.txt")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def start_pulse(folder, busy_sink=False):
    server, client = null_sink.start(folder)
    if busy_sink:
        null_sink.keep_busy(client)
    return server, client["PULSE_SERVER"]


def play(binary, sound, seconds, busy_sink=False):
    folder = tempfile.mkdtemp(prefix="qorv-cpu-")
    pulse, server = start_pulse(folder, busy_sink)
    x = XSession()
    try:
        env = dict(x.env, PULSE_SERVER=server)
        game = Game(x, binary, CREDITS, "\n".join(INI + [f"SOUND={sound}"]) + "\n", env=env)
        menu = x.find_window("Qorv 2000 v2.0 by", timeout=30)
        time.sleep(1)
        x.move_in(menu, 84, 367)
        x.move_in(menu, 86, 367)
        time.sleep(0.3)
        x.click(1)
        field = x.find_window("Ballspeed: 20$", timeout=15)
        x.move_in(field, 290, 200)
        x.key("F8")
        x.click(1)
        start, ticks = time.monotonic(), cpu_ticks(game.proc.pid)
        while time.monotonic() - start < seconds:
            time.sleep(1)
            x.click(1)  # a lost ball goes again; in play a left click does nothing
        used = (cpu_ticks(game.proc.pid) - ticks) / os.sysconf("SC_CLK_TCK")
        share = 100 * used / (time.monotonic() - start)
        game.close()
        return share
    finally:
        x.close()
        pulse.terminate()
        pulse.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    args = sys.argv[1:]
    busy_sink = "--busy-sink" in args
    args = [a for a in args if a != "--busy-sink"]
    binary = args[0]
    seconds = float(args[1]) if len(args) > 1 else 20
    rounds = int(args[2]) if len(args) > 2 else 2
    on, off = [], []
    for _ in range(rounds):
        off.append(play(binary, 0, seconds, busy_sink))
        on.append(play(binary, 1, seconds, busy_sink))
    print("muted:      " + "  ".join(f"{v:.2f} %" for v in off))
    print("with sound: " + "  ".join(f"{v:.2f} %" for v in on))
    print(f"ratio of the means: {sum(on) / max(sum(off), 1e-9):.2f}")


if __name__ == "__main__":
    main()
