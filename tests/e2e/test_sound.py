#!/usr/bin/env python3
"""Sound on a real desktop: a PulseAudio server of the test's own with a null sink, whose monitor
the test records; no audio at all; and a sound server that never answers.

Run by CTest (tests/e2e/CMakeLists.txt), one test class per CTest test. Each test starts and ends
its own Xvfb, sound server and game by their process ids.
"""

import array
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import (CREDITS, DEFAULT_INI, GAME, MENU_TITLE, NEW_GAME_GREEN, RealWindowTest,  # noqa: E402
                               SKINS, HIGH_SCORES)
from xsession import end_process  # noqa: E402

RATE = 48000
# The sanitizers' own words about suppressed leaks are not the game's.
QUIET_SANITIZER = {"LSAN_OPTIONS": os.environ.get("LSAN_OPTIONS", "") + ":print_suppressions=0"}
# A peak above this is sound (the quietest effect, the menu's tick, peaks near 2200).
HEARD = 500
# The game's one line when it finds no way to play sound.
NO_SOUND_LINE = "qorv2000: playing without sound: "


class PulseServer:
    """pulseaudio with one null sink and a socket of its own in a fresh folder, no cookie, no
    D-Bus; ended by its id."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="qorv-pulse-")
        self.socket = os.path.join(self.folder, "native")
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder, XDG_CONFIG_HOME=self.folder)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("DISPLAY", None)
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "-L", f"module-null-sink sink_name=qorv rate={RATE}",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(os.environ, PULSE_SERVER=f"unix:{self.socket}", HOME=self.folder)
        deadline = time.monotonic() + 20
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                self.close()
                raise RuntimeError("pulseaudio did not start")
            time.sleep(0.05)

    def record(self):
        """Starts recording the sink's monitor; stop_recording gives the samples."""
        path = os.path.join(self.folder, f"rec-{time.monotonic_ns()}.raw")
        out = open(path, "wb")
        proc = subprocess.Popen(["parec", "-d", "qorv.monitor", "--raw", "--format=s16le", "--channels=1",
                                 f"--rate={RATE}", "--latency-msec=20"], env=self.env, stdout=out,
                                stderr=subprocess.DEVNULL)
        # parec takes a moment to connect, longer on a loaded machine: the recording counts only
        # once the monitor's first samples (silence, while nothing plays) have arrived.
        deadline = time.monotonic() + 20
        while os.path.getsize(path) == 0:
            if time.monotonic() > deadline or proc.poll() is not None:
                end_process(proc, grace=0)
                out.close()
                raise RuntimeError("parec recorded nothing from the sink's monitor")
            time.sleep(0.02)
        return proc, out, path

    @staticmethod
    def stop_recording(recording):
        proc, out, path = recording
        end_process(proc, grace=0)
        out.close()
        samples = array.array("h")
        with open(path, "rb") as f:
            data = f.read()
        samples.frombytes(data[:len(data) // 2 * 2])
        return samples

    def close(self):
        end_process(self.proc, grace=0)
        shutil.rmtree(self.folder, ignore_errors=True)


def peak(samples):
    return max((abs(s) for s in samples), default=0)


class SoundTest(RealWindowTest):
    """The game on a real sound server."""

    def setUp(self):
        super().setUp()
        self.pulse = PulseServer()
        self.addCleanup(self.pulse.close)

    def start_with(self, ini_lines, env):
        from xsession import Game
        text = "\n".join(ini_lines) + "\n"
        self.game = Game(self.x, GAME, CREDITS, text, env=dict(self.x.env, **QUIET_SANITIZER, **env))
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        return menu

    def recorded_while(self, seconds, action=None):
        """The sink's monitor while `action` runs and `seconds` pass."""
        recording = self.pulse.record()
        if action:
            action()
        time.sleep(seconds)
        return self.pulse.stop_recording(recording)

    def keep_ball_in_play(self, field):
        """Launches a ball that was lost and waits for the field to move. A click while the ball
        is in play does nothing, and the ball may be lost right after it; when that happens shifts
        with how long the sound server took to start the recordings before, so the click is
        repeated until the field moves."""
        for _ in range(10):
            self.x.click(1)
            try:
                self.assert_field_moves(field, "", timeout=1)
                return
            except AssertionError:
                pass
        self.fail("the ball stood still: nothing was left to hear")

    def test_hits_are_heard_and_nothing_once_muted(self):
        env = {"PULSE_SERVER": self.pulse.env["PULSE_SERVER"]}
        menu = self.start_with(DEFAULT_INI, env)
        # The menu's hover tick: an entry lighting up is heard.
        heard = self.recorded_while(1.0, lambda: [self.x.move_in(menu, *p) for p in (HIGH_SCORES, SKINS)])
        self.assertGreater(peak(heard), HEARD, "no tick from the menu's entries\n" + self.game.stderr())

        field = self.open_play_field(menu, 20)
        self.x.move_in(field, 290, 200)
        self.x.key("F8")  # lives enough for both halves
        # At speed 20 the launched ball reaches the bricks within half a second: a brick, then walls.
        heard = self.recorded_while(2.0, lambda: self.x.click(1))
        self.assertGreater(peak(heard), HEARD, "the ball in play made no sound\n" + self.game.stderr())

        # M turns sound off: the ball plays on, silently (a ball lost meanwhile is launched again).
        self.x.key("m")
        silence = self.recorded_while(2.0, lambda: self.keep_ball_in_play(field))
        self.assertLess(peak(silence), 50, "sound went on after M")
        with open(self.game.ini) as f:
            self.assertIn("SOUND=0", f.read())
        self.assertEqual(self.game.stderr(), "")


class NoAudioTest(RealWindowTest):
    """No sound to be had: the game plays a whole game, quietly in every sense."""

    def play_whole_game(self, env):
        from xsession import Game
        self.game = Game(self.x, GAME, CREDITS, "\n".join(DEFAULT_INI) + "\n",
                         env=dict(self.x.env, **QUIET_SANITIZER, **env))
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.x.move_in(menu, *HIGH_SCORES)
        self.x.move_in(menu, *SKINS)
        dialog = self.win_with_f7(menu)
        self.x.type("Quiet")
        self.x.key("Return")
        board = self.x.find_window("^Qorv 2000 High Scores$", timeout=10)
        self.assertIsNotNone(board, "no board after the name\n" + self.game.stderr())
        self.assertIsNotNone(dialog)
        self.x.move_in(board, 220, 380)  # the board's Exit, then the menu's close
        time.sleep(0.2)
        self.x.click(1)
        menu = self.x.find_window(MENU_TITLE, timeout=10)
        self.x.move_in(menu, 300, 150)
        self.x.key("alt+f")
        self.x.key("e")
        started = time.monotonic()
        code = self.game.close(grace=15)
        self.assertEqual(code, 0, "the game did not end by itself\n" + self.game.stderr())
        return time.monotonic() - started

    def test_dummy_driver_leaves_standard_error_clean(self):
        self.play_whole_game({"SDL_AUDIODRIVER": "dummy"})
        self.assertEqual(self.game.stderr(), "")

    def test_no_server_and_no_device_is_one_line_at_most(self):
        empty = tempfile.mkdtemp(prefix="qorv-nosound-")
        self.addCleanup(shutil.rmtree, empty, True)
        self.play_whole_game({"PULSE_SERVER": f"unix:{empty}/none", "XDG_RUNTIME_DIR": empty, "HOME": empty})
        lines = self.game.stderr().splitlines()
        self.assertLessEqual(len(lines), 1, self.game.stderr())
        for line in lines:
            self.assertTrue(line.startswith(NO_SOUND_LINE), line)

    def test_a_server_that_never_answers_holds_nothing_up(self):
        folder = tempfile.mkdtemp(prefix="qorv-hang-")
        self.addCleanup(shutil.rmtree, folder, True)
        # A socket that takes connections and never says a word.
        mute = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        mute.bind(os.path.join(folder, "native"))
        mute.listen(16)
        self.addCleanup(mute.close)
        took = self.play_whole_game({"PULSE_SERVER": f"unix:{folder}/native", "XDG_RUNTIME_DIR": folder,
                                     "HOME": folder})
        self.assertLess(took, 5, "the game took long to end")
        self.assertLessEqual(len(self.game.stderr().splitlines()), 1, self.game.stderr())


if __name__ == "__main__":
    unittest.main()
