"""A gamepad on real windows: the game is started with its test pad (QORV2000_TEST_PAD names a
FIFO; the game plugs in a virtual game controller of SDL's own and presses it as the lines written
there say), and the pad launches the ball, steers the paddle with the d-pad and the left stick,
pauses and resumes with Start, and pulling it out in play pauses the game. Run by CTest under
openbox (tests/e2e/CMakeLists.txt):
    QORV_E2E_GAME=build/qorv2000 QORV_E2E_CREDITS=data/credits.txt QORV_E2E_WM=openbox \\
        python3 tests/e2e/test_pad.py
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import (CREDITS, DEFAULT_INI, GAME, MENU_TITLE, PAUSE_PROMPT, START_PROMPT,  # noqa: E402
                               RealWindowTest)
from xsession import Game, count, green  # noqa: E402


class PadTest(RealWindowTest):
    # A slow ball stays in play for seconds, long enough to look at every state.
    SLOW_INI = DEFAULT_INI[:-1] + ["BALLSPEED=2"]

    def start_with_pad(self):
        folder = tempfile.mkdtemp(prefix="qorv-pad-")
        self.addCleanup(shutil.rmtree, folder, True)
        fifo = os.path.join(folder, "pad")
        os.mkfifo(fifo)
        self.game = Game(self.x, GAME, CREDITS, "\n".join(self.SLOW_INI) + "\n",
                         env=dict(self.x.env, QORV2000_TEST_PAD=fifo))
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        # The game holds the FIFO open from its start on, so this open does not wait.
        self.pad = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, self.pad)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        # The pad's buttons go to the window that has the keyboard.
        self.x.move_in(field, 290, 200)
        self.wait_for(lambda: self.x.focused() == int(field), message="the field does not have the keyboard")
        self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - 290) <= 3,
                      message="the paddle did not follow the pointer")
        return field

    def press(self, *lines):
        os.write(self.pad, "".join(line + "\n" for line in lines).encode())

    def tap(self, button):
        self.press(f"button {button} down", f"button {button} up")

    def paused(self, field):
        return count(self.region(field, PAUSE_PROMPT), green) > 100

    def test_the_pad_steers_launches_and_start_pauses_and_resumes(self):
        field = self.start_with_pad()
        # Held, the d-pad takes the paddle across the field to its edge, each way; the stick does
        # the same at its full tilt. Both are let go before the next.
        for steer, release, to_right in (("button dpright down", "button dpright up", True),
                                         ("axis leftx -32768", "axis leftx 0", False),
                                         ("axis leftx 32767", "axis leftx 0", True),
                                         ("button dpleft down", "button dpleft up", False)):
            self.press(steer)
            try:
                self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and (c > 450 if to_right else c < 130),
                              message=f"{steer} left the paddle at {self.paddle_centre(field)}")
            finally:
                self.press(release)
            at = self.paddle_centre(field)
            # Let go, the paddle stays where it is (and the ball with it).
            self.assert_field_still(field, round(at), f"something moves after {release}")
        # A slight tilt steers nothing, more steers slowly.
        self.press("axis leftx 5000")
        self.assert_field_still(field, round(at), "a tilt within the dead zone moves the paddle")
        self.press("axis leftx 16000")
        self.wait_for(lambda: self.paddle_centre(field) > at + 20, message="a half tilt does not steer")
        self.press("axis leftx 0")
        self.shot("steered")
        # The south button launches.
        self.tap("a")
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="A did not launch")
        self.assert_field_moves(field, "the ball does not move after A")
        # Start pauses and, again, resumes.
        self.tap("start")
        self.wait_for(lambda: self.paused(field), message="Start did not pause")
        self.assert_field_still(field, round(self.paddle_centre(field)), "the ball moves after Start paused")
        self.shot("paused")
        self.tap("start")
        self.wait_for(lambda: not self.paused(field), message="Start did not resume")
        self.assert_field_moves(field, "the ball does not move after Start resumed")

    def test_a_pad_pulled_out_in_play_pauses_the_game(self):
        field = self.start_with_pad()
        self.tap("a")
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="A did not launch")
        self.assert_field_moves(field, "the ball does not move after A")
        self.press("unplug")
        self.wait_for(lambda: self.paused(field), message="pulling the pad out did not pause")
        self.assert_field_still(field, round(self.paddle_centre(field)), "the ball moves after the pad was pulled out")
        self.shot("unplugged")
        # The mouse plays on: the right button resumes.
        self.x.move_in(field, 290, 150)
        self.x.click(3)
        self.wait_for(lambda: not self.paused(field), message="the right click did not resume")
        self.assert_field_moves(field, "the ball does not move after the right click resumed")
        self.assertNotIn("test pad", self.game.stderr())


if __name__ == "__main__":
    unittest.main()
