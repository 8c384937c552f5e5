"""Full screen under a window manager: F11 puts the play field over the whole of its monitor,
drawn at the largest scale that fits and centred on black, the paddle following the pointer and
the pointer held to the field; F11 again puts the window back where it was. Run by CTest (tests/e2e/CMakeLists.txt):
    QORV_E2E_GAME=build/qorv2000 QORV_E2E_CREDITS=data/credits.txt python3 tests/e2e/test_full_screen.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import BOARD_TITLE, BOX_TITLE, DEFAULT_INI, DIALOG_HEADING, DIALOG_TITLE, PAUSE_PROMPT, START_PROMPT, RealWindowTest  # noqa: E402
from xsession import XSession, count, dark, green  # noqa: E402

SCREEN = (1920, 1080)
# The field's 584 x 385 at the largest 64th of a pixel that fits 1080 rows: 2.8 (179 / 64).
SCALE = 179 / 64
FIELD_PX = (round(584 * SCALE), round(385 * SCALE))


class FullScreenTest(RealWindowTest):
    SLOW_INI = DEFAULT_INI[:-1] + ["BALLSPEED=2"]

    def setUp(self):
        super().setUp()
        # A 1080p monitor under openbox, whatever the other tests use.
        self.x.close()
        self.x = XSession(*SCREEN, wm="openbox")
        self.addCleanup(self.x.close)

    def test_f11_covers_the_monitor_crisp_and_centred_and_f11_again_restores_the_window(self):
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        before = self.x.geometry(field)
        self.x.move_in(field, 290, 200)  # keys go to the window under the pointer
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == (0, 0, *SCREEN),
                      message=f"F11 left the field at {self.x.geometry(field)}")
        self.assertIn("_NET_WM_STATE_FULLSCREEN", self.x.atoms(field, "_NET_WM_STATE"))
        left = (SCREEN[0] - FIELD_PX[0]) // 2
        top = (SCREEN[1] - FIELD_PX[1]) // 2
        # The start prompt, drawn at the new scale where the scale puts it.
        prompt = tuple(round(v * SCALE) for v in START_PROMPT)
        self.wait_for(lambda: count(self.x.pixels(left + prompt[0], top + prompt[1], prompt[2], prompt[3]), green) >
                      50 * SCALE * SCALE, message="the start prompt is not drawn at the full-screen scale")
        self.shot("full-screen")
        # Black on either side of the field.
        self.assertTrue(all(dark(p) for row in self.x.pixels(0, 0, left, SCREEN[1]) for p in row[::7]),
                        "the band left of the field is not black")
        right = left + FIELD_PX[0]
        self.assertTrue(all(dark(p) for row in self.x.pixels(right, 0, SCREEN[0] - right, SCREEN[1]) for p in row[::7]),
                        "the band right of the field is not black")
        # The paddle follows the pointer over the monitor, as in the window.
        for x in (left + 300, left + FIELD_PX[0] - 300):
            self.x.move(x, top + 200)
            self.wait_for(lambda: self.paddle_at(top) is not None and abs(self.paddle_at(top) - x) <= 4,
                          message=f"the paddle did not follow the pointer to {x}: at {self.paddle_at(top)}")
        # In play the pointer stays on the field, not on the black around it.
        self.x.click(1)
        self.wait_for(lambda: count(self.x.pixels(left + prompt[0], top + prompt[1], prompt[2], prompt[3]), green) == 0,
                      message="the click did not launch")
        on_field = lambda p: left <= p[0] < right and top <= p[1] < top + FIELD_PX[1]
        for outside in ((2, 2), (SCREEN[0] - 2, SCREEN[1] - 2), (left - 50, top + 300)):
            self.x.move(*outside)
            self.wait_for(lambda: on_field(self.x.pointer()),
                          message=f"the pointer stayed at {self.x.pointer()}, off the field")
        # Paused, the pointer is free, as it is from a window: it may go to another monitor.
        self.x.key("p")
        pause = tuple(round(v * SCALE) for v in PAUSE_PROMPT)
        self.wait_for(lambda: count(self.x.pixels(left + pause[0], top + pause[1], pause[2], pause[3]), green) >
                      50 * SCALE * SCALE, message="P did not pause")
        self.x.move(2, 2)
        # F8 changes the heads-up line: once it shows, the game has seen the move before it.
        heads_up = lambda: self.x.pixels(left, top, FIELD_PX[0], round(20 * SCALE))
        shown = heads_up()
        self.x.key("F8")
        self.wait_for(lambda: heads_up() != shown, message="F8 did not change the heads-up line")
        self.assertEqual(self.x.pointer(), (2, 2), "the pointer is held to the field while the game is paused")
        # P resumes; F11 in play puts the window back.
        self.x.move(left + 300, top + 200)
        self.x.key("p")
        self.wait_for(lambda: count(self.x.pixels(left + pause[0], top + pause[1], pause[2], pause[3]), green) == 0,
                      message="P did not resume")
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == before,
                      message=f"F11 again put the window at {self.x.geometry(field)}, not back at {before}")
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", self.x.atoms(field, "_NET_WM_STATE"))
        self.shot("restored")
        self.assertIn("FULLSCREEN=0", self.game.ini_lines())

    def test_the_pointer_and_the_waiting_paddle_keep_their_spot_on_the_field_across_f11(self):
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        before = self.x.geometry(field)
        left = (SCREEN[0] - FIELD_PX[0]) // 2
        top = (SCREEN[1] - FIELD_PX[1]) // 2
        near = lambda p, q, slack: abs(p[0] - q[0]) <= slack and abs(p[1] - q[1]) <= slack
        spot = (400, 150)  # in the field's own pixels
        self.x.move_in(field, *spot)
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == (0, 0, *SCREEN),
                      message=f"F11 left the field at {self.x.geometry(field)}")
        # The same spot of the field, at the new scale: the pointer neither stays at its old place
        # on the monitor nor takes its place in the old window for one on the monitor.
        on_monitor = (left + spot[0] * SCALE, top + spot[1] * SCALE)
        self.wait_for(lambda: near(self.x.pointer(), on_monitor, SCALE + 1),
                      message=f"after F11 the pointer is at {self.x.pointer()}, not over the field's {spot} "
                              f"at {on_monitor}")
        self.wait_for(lambda: self.paddle_at(top) is not None and abs(self.paddle_at(top) - on_monitor[0]) <= 2 * SCALE,
                      message=f"the waiting paddle went to {self.paddle_at(top)}, not {on_monitor[0]}")
        # A new spot chosen over the monitor is kept on the way back to the window.
        spot = (100, 250)
        self.x.move(round(left + spot[0] * SCALE), round(top + spot[1] * SCALE))
        self.wait_for(lambda: self.paddle_at(top) is not None and abs(self.paddle_at(top) - (left + spot[0] * SCALE)) <= 2 * SCALE,
                      message=f"the paddle did not follow the pointer: at {self.paddle_at(top)}")
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == before,
                      message=f"F11 again put the window at {self.x.geometry(field)}, not back at {before}")
        in_window = (before[0] + spot[0], before[1] + spot[1])
        self.wait_for(lambda: near(self.x.pointer(), in_window, 2),
                      message=f"back in the window the pointer is at {self.x.pointer()}, not over the field's {spot} "
                              f"at {in_window}")

    def test_the_game_over_dialog_and_its_box_come_up_in_front_of_the_full_screen_field(self):
        menu = self.start_game()
        field = self.open_play_field(menu, 20)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)  # keys go to the window under the pointer
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == (0, 0, *SCREEN),
                      message=f"F11 left the field at {self.x.geometry(field)}")
        for _ in range(5):
            self.x.key("F7")
        dialog = self.x.find_window(DIALOG_TITLE, timeout=15)
        self.assertIsNotNone(dialog, "no game-over dialog after five F7\n" + self.game.stderr())
        # Drawn where the screen shows it: over the field, not hidden behind it.
        self.wait_drawn(dialog, DIALOG_HEADING, "the game-over dialog")
        self.assertTrue(self.x.above(dialog, field), "the dialog stands behind the full-screen field")
        self.shot("game-over-over-full-screen")
        # Enter with no name: the box comes up in front of the dialog and the field, with the keyboard.
        self.x.key("Return")
        box = self.x.find_window(BOX_TITLE, timeout=10)
        self.assertIsNotNone(box, "no box for the empty name\n" + self.game.stderr())
        self.wait_in_front_with_focus("box", box, dialog, field)
        self.shot("empty-name-box-over-full-screen")
        self.x.key("Return")
        self.assertTrue(self.x.window_gone(BOX_TITLE), "Enter left the box up")
        self.wait_for(lambda: self.x.focused() == int(dialog), message="the dialog did not get the keyboard back")
        # The dialog has the keyboard: the name typed there reaches the board.
        self.x.type("Ada")
        self.x.key("Return")
        self.assertIsNotNone(self.x.find_window(BOARD_TITLE, timeout=10), "the name did not reach the board")

    def test_a_change_of_mode_refits_the_full_screen_field_and_the_window_comes_back_on_the_screen(self):
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == (0, 0, *SCREEN),
                      message=f"F11 left the field at {self.x.geometry(field)}")
        # The window's place stood mostly beyond an 800 x 600 screen.
        self.mode(800, 600)
        self.wait_for(lambda: self.x.geometry(field) == (0, 0, 800, 600),
                      message=f"the full-screen field stands at {self.x.geometry(field)} on an 800x600 monitor")
        # The largest 64th that fits 800 columns: 1.359375 (87 / 64), centred again with black
        # above and below.
        scale = 87 / 64
        left = (800 - round(584 * scale)) // 2
        top = (600 - round(385 * scale)) // 2
        prompt = tuple(round(v * scale) for v in START_PROMPT)
        self.wait_for(lambda: count(self.x.pixels(left + prompt[0], top + prompt[1], prompt[2], prompt[3]), green) >
                      50 * scale * scale, message="the start prompt is not drawn at the new monitor's scale")
        self.assertTrue(all(dark(p) for row in self.x.pixels(0, 0, 800, top - 1) for p in row[::7]),
                        "the band above the field is not black")
        self.shot("full-screen-after-mode-change")
        # Back in its window, wholly on the smaller screen.
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field)[2:] == (584, 385) and self.wholly_inside(field, (0, 0, 800, 600)),
                      message=f"F11 put the window at {self.outer(field)}, not on the 800x600 screen")
        self.shot("window-after-mode-change")

    def test_on_two_monitors_f11_covers_the_one_that_holds_the_field(self):
        # One 2560-wide screen split into two 1280 x 1024 monitors; the game opens on the right one,
        # which holds the pointer.
        self.x.close()
        self.x = XSession(2560, 1024, wm="openbox")
        self.addCleanup(self.x.close)
        for name, geometry, output in (("left", "1280/340x1024/270+0+0", "screen"),
                                       ("right", "1280/340x1024/270+1280+0", "none")):
            self.xrandr("--setmonitor", name, geometry, output)
        self.x.move(2000, 500)
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        self.x.key("F11")
        self.wait_for(lambda: self.x.geometry(field) == (1280, 0, 1280, 1024),
                      message=f"F11 put the field at {self.x.geometry(field)}, not over the right monitor")
        scale = 140 / 64
        left = 1280 + (1280 - round(584 * scale)) // 2
        top = (1024 - round(385 * scale)) // 2
        prompt = tuple(round(v * scale) for v in START_PROMPT)
        self.wait_for(lambda: count(self.x.pixels(left + prompt[0], top + prompt[1], prompt[2], prompt[3]), green) >
                      50 * scale * scale, message="the start prompt is not drawn on the right monitor")
        self.wait_for(lambda: abs(self.x.pointer()[0] - (left + 290 * scale)) <= scale + 1,
                      message=f"the pointer at {self.x.pointer()} left the field's spot")
        self.shot("full-screen-right-monitor")

    def paddle_at(self, top):
        """The paddle's centre on the screen, read along its middle row at the full-screen scale."""
        row = self.x.pixels(0, top + round(373 * SCALE), SCREEN[0], 1)[0]
        lit = [x for x, p in enumerate(row) if not dark(p)]
        return (lit[0] + lit[-1]) / 2 if lit else None


if __name__ == "__main__":
    unittest.main()
