"""Real windows drawn in parts: after many frames that sent only what changed, the screen shows
what a whole frame shows. The window is unmapped and mapped again (the display loses its content
and the game sends a whole frame), and both looks are compared pixel for pixel.

    QORV_E2E_GAME=build/qorv2000 QORV_E2E_CREDITS=data/credits.txt \
        python3 tests/e2e/test_part_frames.py PartFramesTest
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import DEFAULT_INI, FIELD, NEW_GAME_GREEN, START_PROMPT, RealWindowTest  # noqa: E402


class PartFramesTest(RealWindowTest):
    def window_pixels(self, window):
        _, _, width, height = self.x.geometry(window)
        return self.region(window, (0, 0, width, height))

    def stands_still(self, field):
        """Whether the field looks the same over 0.3 s (a condition to wait for: the comparison of
        whole frames that follows fails if anything still moves)."""
        before = self.region(field, FIELD)
        time.sleep(0.3)
        return self.region(field, FIELD) == before

    def assert_whole_frame_looks_the_same(self, window, what):
        before = self.window_pixels(window)
        self.shot(f"{what}-parts")
        self.x.xdotool("windowunmap", "--sync", window)
        self.x.xdotool("windowmap", "--sync", window)
        # The whole frame comes at the next paint, however late: waited for until it shows what the
        # parts showed, and compared below when it never does.
        try:
            self.wait_for(lambda: self.window_pixels(window) == before, timeout=10)
        except AssertionError:
            pass
        after = self.window_pixels(window)
        self.shot(f"{what}-whole")
        self.assertEqual(len(before), len(after))
        differ = [(x, y) for y, (row_a, row_b) in enumerate(zip(before, after))
                  for x, (a, b) in enumerate(zip(row_a, row_b)) if a != b]
        self.assertEqual(len(differ), 0, f"{what}: {len(differ)} pixels differ from the whole frame, the first at "
                                         f"{differ[:5]}")

    def test_menu_and_play_drawn_in_parts_look_as_whole_frames(self):
        menu = self.start_game(DEFAULT_INI)
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        # The entries light up under the pointer and go out again: each a part of the window.
        for x, y in ((NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12), (520, 367), (300, 60), (300, 62)):
            self.x.move_in(menu, x, y)
            time.sleep(0.15)
        self.assert_whole_frame_looks_the_same(menu, "menu")

        field = self.open_play_field(menu, 20)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        # Play: the paddle sweeps, the ball is launched again whenever it is lost, bricks fall and
        # the heads-up line changes.
        self.x.move_in(field, 290, 200)
        for step in range(24):
            if step % 4 == 0:
                self.x.click(1)
            self.x.move_in(field, 60 + (step * 97) % 460, 200)
            time.sleep(0.1)
        # The right button pauses a ball in play; a lost one waits for its launch: either way the
        # field stands still.
        self.x.click(3)
        self.wait_for(lambda: self.stands_still(field), timeout=10, message="the field does not stand still")
        self.assert_whole_frame_looks_the_same(field, "field")


if __name__ == "__main__":
    unittest.main()
