"""CPU of the game while the game-over dialog waits for a name: the caret blinking in the focused
name box, then with the keyboard given to another window (nothing should run at all).

    bench/caret_idle.py build/qorv2000 [--seconds 20]

Runs the game under its own Xvfb (tests/e2e/xsession.py), opens the dialog with five F7 on the
play field, types a name, and reads the process's CPU time from /proc before and after each wait.
"""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from xsession import Game, XSession  # noqa: E402

MENU_NEW_GAME = (84, 336 + 19 + 12)  # the main menu's green New Game!, under its menu bar
NAME_BOX = (175, 140)                 # the dialog's name box


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(game, seconds):
    before, start = cpu_seconds(game.proc.pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(game.proc.pid) - before) / (time.monotonic() - start)


def shoot(x, folder, what):
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    for n in range(8):
        x.screenshot(os.path.join(folder, f"dialog-{what}-{n}.png"))
        time.sleep(0.15)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--shots", help="folder for screenshots of the dialog, four each way")
    args = parser.parse_args()
    credits = os.path.join(HERE, "..", "data", "credits.txt")
    x = XSession()
    game = Game(x, args.game, credits)
    try:
        menu = x.find_window("^Qorv 2000 v2.0 by", timeout=15)
        x.move_in(menu, MENU_NEW_GAME[0], MENU_NEW_GAME[1])
        x.move_in(menu, MENU_NEW_GAME[0] + 2, MENU_NEW_GAME[1])
        time.sleep(0.3)
        x.click(1)
        field = x.find_window("Ballspeed: ", timeout=15)
        x.move_in(field, 290, 200)
        for _ in range(5):
            x.key("F7")
            time.sleep(0.4)
        dialog = x.find_window("^Qorv 2000 v2.0$", timeout=10)
        x.move_in(dialog, *NAME_BOX)
        time.sleep(0.3)
        x.type("Ada Lovelace")
        time.sleep(1)
        shoot(x, args.shots, "focused")
        focused = measure(game, args.seconds)
        x.xdotool("windowfocus", field, check=False)  # the keyboard to another window of the game
        time.sleep(1)
        shoot(x, args.shots, "unfocused")
        unfocused = measure(game, args.seconds)
        print(f"CPU with the caret blinking in the focused name box: {focused:.3f} %")
        print(f"CPU with the keyboard in another window:             {unfocused:.3f} %")
    finally:
        game.close()
        x.close()


if __name__ == "__main__":
    main()
