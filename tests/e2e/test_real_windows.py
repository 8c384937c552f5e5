"""Real-window tests: qorv2000 under its own Xvfb, driven with xdotool as a player would.

Run by CTest (tests/e2e/CMakeLists.txt), one test class per CTest test:
    QORV_E2E_GAME=build/qorv2000 QORV_E2E_CREDITS=data/credits.txt QORV_E2E_SHOTS=build/e2e-shots \
        python3 tests/e2e/test_real_windows.py MainMenuTest
Screenshots of every step go to QORV_E2E_SHOTS.
"""

import os
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import DroppingDisplay, Game, Waiting, XSession, count, dark, end_process, green, red  # noqa: E402

GAME = os.environ.get("QORV_E2E_GAME", "")
WM = os.environ.get("QORV_E2E_WM", "") or None  # "openbox": the same tests under a window manager
CREDITS = os.environ.get("QORV_E2E_CREDITS", "")
SHOTS = os.environ.get("QORV_E2E_SHOTS", "e2e-shots")

MENU_TITLE = "Qorv 2000 v2.0 by the Qorv 2000 team"

# The settings file of a first run, line by line.
DEFAULT_INI = (["[Scores]"] + [f"SCORE{i}=0" for i in range(1, 11)] +
               ["[Names]"] + [f"SCORE{i}=Empty" for i in range(1, 11)] +
               ["[Skins]", "BALL=1200", "PADDLE=Paddle1", "[Settings]", "BALLSPEED=20"])

# Places in window pixels (the windows have no frame under Xvfb, which runs no window manager).
MENU_BAR = 19
NEW_GAME_GREEN = (24, 336 + MENU_BAR, 129, 25)     # main menu: Label6
NEW_GAME_RED = (8, 328 + MENU_BAR, 161, 33)        # main menu: Label9, shown under the pointer
EXIT_GAME = (520, 348 + MENU_BAR)                  # main menu: centre of Label8
DIRECTIONS = (40, 80 + MENU_BAR, 153, 41)          # main menu: "Directions:"
START_PROMPT = (160, 312, 289, 33)                 # play field: "Left Click to Start!"
PAUSE_PROMPT = (128, 312, 345, 33)                 # play field: "Game Paused - Right Click"
PADDLE_ROW = 373                                   # play field: the paddle's middle row
FIELD = (0, 20, 584, 340)                          # play field: between heads-up line and paddle
NAME_BOX = (208, 126)                              # game-over dialog: centre of the name box
NAME_BOX_RECT = (130, 114, 156, 24)                # game-over dialog: inside the name box's border
DIALOG_HEADING = (8, 8, 313, 33)                   # game-over dialog: "New High Score!"
BOARD_HEADING = (0, 0, 336, 40)                    # high-score board: its title
HIGH_SCORES = (248, 367)                           # main menu: centre of Label7
SKINS = (384, 367)                                 # main menu: centre of Label14
BOARD_CLEAR = (132, 380)                           # high-score board: centre of Label7
BOARD_EXIT = (220, 380)                            # high-score board: centre of Label8

DIALOG_TITLE = "^Qorv 2000 v2.0$"                  # the game-over dialog, also the skins screen
BOX_TITLE = "^Qorv 2000$"                          # every message box
BOARD_TITLE = "^Qorv 2000 High Scores$"
ABOUT_TITLE = "^About Qorv 2000 v2.0$"

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 8, 16
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 32, 64


class RealWindowTest(Waiting, unittest.TestCase):
    def setUp(self):
        if not GAME or not os.path.exists(GAME):
            self.fail("QORV_E2E_GAME must name the built qorv2000")
        os.makedirs(SHOTS, exist_ok=True)
        self.x = XSession(wm=WM)
        self.addCleanup(self.x.close)
        self.game = None

    def start_game(self, ini_lines=None):
        text = None if ini_lines is None else "\n".join(ini_lines) + "\n"
        self.game = Game(self.x, GAME, CREDITS, text)
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        return menu

    def shot(self, name):
        prefix = f"{WM}-" if WM else ""
        self.x.screenshot(os.path.join(SHOTS, f"{prefix}{type(self).__name__}-{name}.png"))

    def choose(self, window, place):
        """A choice of green text turns red under the pointer; the red one takes the click."""
        self.x.move_in(window, place[0], place[1])
        self.x.move_in(window, place[0] + 2, place[1])
        time.sleep(0.2)
        self.x.click(1)

    def xrandr(self, *args):
        subprocess.run(["xrandr", *map(str, args)], env=self.x.env, check=True, capture_output=True, timeout=30)

    def mode(self, w, h):
        """Switches the screen to a mode of w x h, as a player's `xrandr --mode` does (Xvfb offers
        only the mode it started with until it is given more)."""
        name = f"{w}x{h}"
        self.xrandr("--newmode", name, 60, w, w + 8, w + 16, w + 24, h, h + 1, h + 2, h + 3)
        self.xrandr("--addmode", "screen", name)
        self.xrandr("--output", "screen", "--mode", name)

    def outer(self, window):
        """A window's place and size with the frame the window manager put around it."""
        x, y, w, h = self.x.geometry(window)
        left, right, top, bottom = self.x.cardinals(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
        return x - left, y - top, w + left + right, h + top + bottom

    def wholly_inside(self, window, area):
        x, y, w, h = self.outer(window)
        ax, ay, aw, ah = area
        return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah

    def wait_in_front_with_focus(self, what, upper, *lower):
        self.wait_for(lambda: self.x.focused() == int(upper) and all(self.x.above(upper, w) for w in lower),
                      message=f"{what} not in front with the keyboard: stacking {self.x.stacking()}, "
                              f"focus {self.x.focused()}, {what} {upper}, behind it {lower}")

    def region(self, window, rect):
        wx, wy, _, _ = self.x.geometry(window)
        x, y, w, h = rect
        return self.x.pixels(wx + x, wy + y, w, h)

    def wait_drawn(self, window, rect, what):
        """Waits until the window shows green text in rect (a window is mapped before its first
        frame arrives)."""
        self.wait_for(lambda: count(self.region(window, rect), green) > 50, timeout=15, message=f"{what} was not drawn")

    def open_play_field(self, menu, speed):
        # The green New Game! turns red under the pointer; the red one takes the click.
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12)
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 62, NEW_GAME_GREEN[1] + 12)
        time.sleep(0.2)
        self.x.click(1)
        field = self.x.find_window(f"Ballspeed: {speed}$", timeout=15)
        self.assertIsNotNone(field, "New Game! did not open the play field\n" + self.game.stderr())
        self.assertTrue(self.x.window_gone(MENU_TITLE), "the main menu stayed open behind the play field")
        return field

    def win_with_f7(self, menu, shot_at_level=None):
        """Opens the play field and clears all five levels with F7 (50 points each: 250 in all);
        returns the game-over dialog, drawn."""
        field = self.open_play_field(menu, 20)
        self.x.move_in(field, 290, 200)  # keys go to the window under the pointer
        for level in range(1, 6):
            self.x.key("F7")
            time.sleep(0.4)
            if level == shot_at_level:
                self.shot(f"level-{level + 1}")
        dialog = self.x.find_window("^Qorv 2000 v2.0$", timeout=10)
        self.assertIsNotNone(dialog, "no game-over dialog after five F7\n" + self.game.stderr())
        self.wait_drawn(dialog, DIALOG_HEADING, "the game-over dialog")
        return dialog

    def assert_field_moves(self, field, what, timeout=10):
        """Something on the field between heads-up line and paddle changes within the time-out
        (waited for: a loaded machine may draw late)."""
        before = self.region(field, FIELD)
        self.wait_for(lambda: self.region(field, FIELD) != before, timeout=timeout, message=what)

    def assert_field_still(self, field, column, what, span=0.5):
        """Nothing on the field between heads-up line and paddle changes for `span` seconds (a slow
        ball moves several pixels meanwhile), while the game shows it runs: a pointer put on the
        paddle, in the column the paddle was last steered to, is sent off it at the start and again
        at the end. A game that stalls would leave the field still as well."""
        before = self.region(field, FIELD)
        self.assert_sent_off_paddle(field, column, what)
        end = time.monotonic() + span
        while time.monotonic() < end:
            time.sleep(0.05)
            self.assertEqual(self.region(field, FIELD), before, what)
        self.assert_sent_off_paddle(field, column, what)
        self.assertEqual(self.region(field, FIELD), before, what)

    def assert_sent_off_paddle(self, field, column, what):
        _, fy, _, _ = self.x.geometry(field)
        self.x.move_in(field, column, PADDLE_ROW)
        self.wait_for(lambda: self.x.pointer()[1] != fy + PADDLE_ROW,
                      message=f"{what}: the pointer on the paddle stays there (the game does not run)")

    def paddle_centre(self, field, scale=1):
        row = self.region(field, (0, scale * PADDLE_ROW, scale * 584, 1))[0]
        lit = [x for x, p in enumerate(row) if not dark(p)]
        return (lit[0] + lit[-1]) / 2 if lit else None

    def assert_pointer_kept_in(self, window, outside_points):
        """Moves towards each point: the pointer stays inside the window."""
        wx, wy, ww, wh = self.x.geometry(window)
        for outside in outside_points:
            self.x.move(*outside)
            px, py = self.x.pointer()
            self.assertTrue(wx <= px < wx + ww and wy <= py < wy + wh,
                            f"pointer at {px},{py} after moving to {outside}, outside the window {wx},{wy} {ww}x{wh}")


class MainMenuTest(RealWindowTest):
    def test_first_run_shows_the_menu_writes_the_defaults_and_exits(self):
        menu = self.start_game()
        self.assertEqual(self.x.title(menu), MENU_TITLE)
        _, _, width, height = self.x.geometry(menu)
        self.assertEqual((width, height), (587, 384 + MENU_BAR))
        self.wait_for(lambda: os.path.exists(self.game.ini) and len(self.game.ini_lines()) == len(DEFAULT_INI),
                      message="qorv.ini was not written with the defaults")
        self.assertEqual(self.game.ini_lines(), DEFAULT_INI)

        # The entries are green; the one under the pointer turns red.
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.assertEqual(count(self.region(menu, NEW_GAME_RED), red), 0)
        self.shot("menu")
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12)
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 62, NEW_GAME_GREEN[1] + 12)
        self.wait_for(lambda: count(self.region(menu, NEW_GAME_RED), red) > 50, message="New Game! did not turn red")
        self.shot("menu-hover")

        # Exit Game closes the menu, and with the last window the program ends.
        self.x.move_in(menu, EXIT_GAME[0], EXIT_GAME[1])
        self.x.move_in(menu, EXIT_GAME[0] + 2, EXIT_GAME[1])
        time.sleep(0.2)
        self.x.click(1)
        self.assertTrue(self.x.window_gone(MENU_TITLE), "Exit Game left the menu open")
        code = self.game.close(grace=15)
        self.assertEqual(code, 0, "the game did not end by itself\n" + self.game.stderr())

    def test_escape_closes_the_about_box_and_gives_the_menu_back(self):
        # A bare X server draws no close box: Escape is the way out.
        menu = self.start_game()
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.x.move_in(menu, 300, 150)  # keys go to the window under the pointer
        self.x.key("alt+h")
        time.sleep(0.3)
        self.x.key("a")
        about = self.x.find_window(ABOUT_TITLE, timeout=10)
        self.assertIsNotNone(about, "Alt+H, A did not open the about box\n" + self.game.stderr())
        self.shot("about")
        self.x.move_in(about, 100, 100)
        self.x.key("Escape")
        self.assertTrue(self.x.window_gone(ABOUT_TITLE), "Escape left the about box open")
        # The menu is enabled again: New Game! turns red under the pointer.
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12)
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 62, NEW_GAME_GREEN[1] + 12)
        self.wait_for(lambda: count(self.region(menu, NEW_GAME_RED), red) > 50,
                      message="the menu does not take the pointer after the about box closed")

    def test_help_opens_from_the_menu_and_escape_closes_it(self):
        menu = self.start_game()
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.x.move_in(menu, 300, 150)  # keys go to the window under the pointer
        self.x.key("alt+h")
        time.sleep(0.3)
        self.x.key("h")
        help_window = self.x.find_window("^Help With Qorv 2000$", timeout=10)
        self.assertIsNotNone(help_window, "Alt+H, H did not open the help window\n" + self.game.stderr())
        self.wait_drawn(help_window, (12, 30, 300, 14), "the help window's first line")
        self.shot("help")
        self.x.move_in(help_window, 100, 100)
        self.x.key("Escape")
        self.assertTrue(self.x.window_gone("^Help With Qorv 2000$"), "Escape left the help window open")
        # The menu is enabled again: New Game! turns red under the pointer.
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12)
        self.x.move_in(menu, NEW_GAME_GREEN[0] + 62, NEW_GAME_GREEN[1] + 12)
        self.wait_for(lambda: count(self.region(menu, NEW_GAME_RED), red) > 50,
                      message="the menu does not take the pointer after the help window closed")

    def test_a_connection_the_display_drops_at_start_up_is_asked_again(self):
        # An X server whose last client has just left resets and drops a connection that arrives
        # meanwhile; SDL connects twice at start-up, the first time only to see that the display
        # answers, so on a quiet server the second connection can be the dropped one.
        proxy = DroppingDisplay(self.x, drop={1})
        self.addCleanup(proxy.close)
        self.game = Game(self.x, GAME, CREDITS, None, env=proxy.env)
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the game gave up on a display that dropped one connection\n" + self.game.stderr())
        self.assertGreaterEqual(proxy.connections, 3)
        # Asked again, SDL still draws the windows itself, so the window it made is the one
        # drawn, and it keeps the frame hints it was given (no minimise, no maximise).
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.assertEqual(self.x.find_window(MENU_TITLE), menu)
        hints = self.x.cardinals(menu, "_MOTIF_WM_HINTS")
        self.assertEqual(len(hints), 5, "the menu lost its frame hints")
        self.assertFalse(hints[1] & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))


class ScreenTest(RealWindowTest):
    """Where the first window stands on screens other than the usual one."""

    def setUp(self):
        if not GAME or not os.path.exists(GAME):
            self.fail("QORV_E2E_GAME must name the built qorv2000")
        os.makedirs(SHOTS, exist_ok=True)
        self.game = None

    def session(self, width, height):
        self.x = XSession(width=width, height=height, wm=WM)
        self.addCleanup(self.x.close)

    def test_the_menu_stands_wholly_on_the_monitor_that_holds_the_pointer(self):
        # One 2560-wide screen split into two monitors (Xvfb keeps them with -noreset).
        self.session(2560, 1024)
        for name, geometry, output in (("left", "1280/340x1024/270+0+0", "screen"),
                                       ("right", "1280/340x1024/270+1280+0", "none")):
            subprocess.run(["xrandr", "--setmonitor", name, geometry, output], env=self.x.env, check=True,
                           capture_output=True, timeout=30)
        self.x.move(2000, 500)
        menu = self.start_game()
        x, y, w, h = self.x.geometry(menu)
        self.assertTrue(1280 <= x and x + w <= 2560, f"the menu at x {x}-{x + w} is not wholly on the right monitor")
        # Centred on it, as far as the frame lets us tell.
        self.assertLessEqual(abs((x + w / 2) - 1920), 8, f"the menu at x {x}-{x + w} is not centred on it")
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.shot("two-monitors")

    def test_monitors_left_from_a_larger_mode_and_the_real_frame_keep_the_menu_on_the_screen(self):
        # Two monitors split off a 3840 x 2160 screen, then a smaller mode: RandR keeps listing the
        # halves at their old size, which put the menu at y 928, mostly below the screen.
        self.session(3840, 2160)
        for name, geometry, output in (("left", "1920/508x2160/286+0+0", "screen"),
                                       ("right", "1920/508x2160/286+1920+0", "none")):
            self.xrandr("--setmonitor", name, geometry, output)
        self.mode(1920, 1080)
        self.x.move(960, 540)
        menu = self.start_game()
        self.wait_for(lambda: self.wholly_inside(menu, (0, 0, 1920, 1080)),
                      message=f"the menu with its frame at {self.outer(menu)} is not wholly on the screen")
        # Centred with the frame the window manager really put around it.
        x, y, w, h = self.outer(menu)
        self.assertLessEqual(abs((x + w / 2) - 960), 2, f"the framed menu at x {x}-{x + w} is not centred\n" + self.game.stderr())
        self.assertLessEqual(abs((y + h / 2) - 540), 2, f"the framed menu at y {y}-{y + h} is not centred\n" + self.game.stderr())
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.shot("mode-left-monitors")

    def test_a_smaller_mode_in_play_pauses_the_game_and_brings_the_field_back(self):
        self.session(1280, 1024)
        menu = self.start_game(PlayTest.SLOW_INI)
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        self.x.click(1)
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="the prompt stayed")
        self.assert_field_moves(field, "the ball does not move after the launch")

        # The field stood at the screen's middle, mostly beyond an 800 x 600 screen.
        self.mode(800, 600)
        self.wait_for(lambda: self.wholly_inside(field, (0, 0, 800, 600)),
                      message=f"the field with its frame at {self.outer(field)} stays off the 800x600 screen\n" + self.game.stderr())
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) > 100,
                      message="the change of mode did not pause the game")
        self.assert_field_still(field, round(self.paddle_centre(field)), "the ball moves on while paused")
        self.shot("mode-change-paused")

        # The right button resumes, and the pointer is held in the field where it now stands.
        self.x.move_in(field, 290, 150)
        self.x.click(3)
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) == 0, message="the notice stayed")
        self.assert_field_moves(field, "the ball does not move after resuming")
        self.assert_pointer_kept_in(field, ((2, 2), (798, 598)))

    def test_on_a_tall_screen_the_pointer_sent_off_the_paddle_stays_on_the_field(self):
        # On 1920 x 1080 the centred field starts below screen row 300, where a pointer that touched
        # the paddle used to go: the launch click then went to the desktop. It goes to the field's
        # top row instead, in its own column, and a click there launches the ball.
        self.session(1920, 1080)
        menu = self.start_game(DEFAULT_INI[:-1] + ["BALLSPEED=2"])
        field = self.open_play_field(menu, 2)
        fx, fy, fw, fh = self.x.geometry(field)
        self.assertGreater(fy, 300, "the field does not start below row 300 on this screen")
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - 290) <= 3,
                      message="the paddle did not follow the pointer")
        self.x.move_in(field, 290, PADDLE_ROW)
        self.wait_for(lambda: self.x.pointer()[1] != fy + PADDLE_ROW,
                      message="the pointer on the paddle was not sent off it")
        self.assertEqual(self.x.pointer(), (fx + 290, fy), "the pointer is not on the field's top row in its column")
        self.x.click(1)
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0,
                      message="the click where the pointer was sent did not launch the ball")
        self.shot("tall-screen-launched")

    def test_on_a_small_screen_the_menu_starts_at_its_top_left_corner(self):
        self.session(512, 384)
        menu = self.start_game()
        x, y, _, _ = self.x.geometry(menu)
        # The window's content, below and beside its frame: never at a negative place, and the
        # frame itself (title bar, File menu) on the screen.
        self.assertTrue(0 <= x <= 8 and 0 <= y <= 48, f"the menu's content stands at {x},{y}")
        self.wait_drawn(menu, DIRECTIONS, "the main menu's directions")
        self.shot("small-screen")


class HiDpiTest(RealWindowTest):
    """A desktop at twice the density (Xft.dpi: 192, as GNOME, KDE and Xfce set at 200 %)."""

    def setUp(self):
        if not GAME or not os.path.exists(GAME):
            self.fail("QORV_E2E_GAME must name the built qorv2000")
        os.makedirs(SHOTS, exist_ok=True)
        self.game = None
        self.x = XSession(width=2048, height=1536, wm=WM)
        self.addCleanup(self.x.close)
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 192\n", text=True, env=self.x.env, check=True,
                       capture_output=True, timeout=30)

    def in2x(self, place):
        return tuple(2 * v for v in place)

    def test_windows_twice_the_size_and_a_game_played_with_the_pointer_kept_in(self):
        menu = self.start_game()
        _, _, w, h = self.x.geometry(menu)
        self.assertEqual((w, h), (2 * 587, 2 * 403), "the menu is not twice its 1x size")
        self.wait_drawn(menu, self.in2x(NEW_GAME_GREEN), "the main menu at 2x")
        self.shot("menu")

        self.x.move_in(menu, 2 * NEW_GAME_GREEN[0] + 120, 2 * NEW_GAME_GREEN[1] + 24)
        self.x.move_in(menu, 2 * NEW_GAME_GREEN[0] + 124, 2 * NEW_GAME_GREEN[1] + 24)
        time.sleep(0.2)
        self.x.click(1)
        field = self.x.find_window("Ballspeed: 20$", timeout=15)
        self.assertIsNotNone(field, "New Game! did not open the play field\n" + self.game.stderr())
        fx, fy, fw, fh = self.x.geometry(field)
        self.assertEqual((fw, fh), (2 * 584, 2 * 385), "the play field is not twice its 1x size")
        self.wait_drawn(field, self.in2x(START_PROMPT), "the start prompt at 2x")

        # The paddle follows the pointer at the finer density.
        for x in (300, 860):
            self.x.move_in(field, x, 400)
            self.wait_for(lambda: (c := self.paddle_centre(field, 2)) is not None and abs(c - x) <= 4,
                          message=f"the paddle did not follow the pointer to {x}")

        # Launched, the ball plays and the pointer stays inside the field's window.
        self.x.click(1)
        self.wait_for(lambda: count(self.region(field, self.in2x(START_PROMPT)), green) == 0,
                      message="the prompt stayed")
        self.assert_pointer_kept_in(field, ((2, 2), (2040, 1530), (fx + fw + 200, fy + 100)))
        self.shot("field-play")

        # Through the five levels to the dialog, a name and the board.
        self.x.move_in(field, 580, 400)
        for _ in range(5):
            self.x.key("F7")
            time.sleep(0.4)
        dialog = self.x.find_window(DIALOG_TITLE, timeout=10)
        self.assertIsNotNone(dialog, "no game-over dialog after five F7\n" + self.game.stderr())
        self.wait_drawn(dialog, self.in2x(DIALOG_HEADING), "the game-over dialog at 2x")
        self.x.move_in(dialog, *self.in2x(NAME_BOX))
        time.sleep(0.2)
        self.x.type("Tester")
        time.sleep(0.2)
        self.shot("name-typed")
        self.x.key("Return")
        board = self.x.find_window(BOARD_TITLE, timeout=10)
        self.assertIsNotNone(board, "Enter did not show the high-score board\n" + self.game.stderr())
        _, _, bw, bh = self.x.geometry(board)
        self.assertEqual((bw, bh), (2 * 336, 2 * 414), "the board is not twice its 1x size")
        self.wait_drawn(board, self.in2x(BOARD_HEADING), "the high-score board at 2x")
        self.shot("board")
        self.assertIn("SCORE1=Tester", self.game.ini_lines())


class PlayTest(RealWindowTest):
    # A slow ball stays in play for seconds, long enough to look at every state.
    SLOW_INI = DEFAULT_INI[:-1] + ["BALLSPEED=2"]

    def assert_paused_with_the_pointer_free(self, field, cause, shot, column):
        """The notice shows, nothing moves, the pointer can go anywhere."""
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) > 100, message=f"{cause} did not pause")
        self.assert_field_still(field, column, f"the ball moves after {cause} paused")
        self.x.move(2, 2)
        self.assertEqual(self.x.pointer(), (2, 2), f"the pointer stays confined after {cause} paused")
        self.shot(shot)

    def resume(self, field):
        """The right button on the field resumes."""
        self.x.move_in(field, 290, 150)
        self.x.click(3)
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) == 0, message="the notice stayed")
        self.assert_field_moves(field, "the ball does not move after resuming")

    def test_steer_launch_pause_resume_and_pointer_confinement(self):
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        fx, fy, fw, fh = self.x.geometry(field)
        self.assertEqual((fw, fh), (584, 385))
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.shot("field")

        # The paddle's centre follows the pointer, the waiting ball with it.
        for x in (150, 430):
            self.x.move_in(field, x, 200)
            self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - x) <= 3,
                          message=f"the paddle did not follow the pointer to {x}")
        self.assert_field_still(field, 430, "something moves before the launch")

        # A left click launches: the prompt goes, the ball moves.
        self.x.click(1)
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="the prompt stayed")
        self.assert_field_moves(field, "the ball does not move after the launch")

        # In play the pointer cannot leave the window.
        self.assert_pointer_kept_in(field, ((2, 2), (1020, 760), (fx + fw + 100, fy + 50)))
        self.shot("field-play")

        # The right button pauses: the notice shows, nothing moves, the pointer is free.
        self.x.move_in(field, 290, 150)
        self.x.click(3)
        self.assert_paused_with_the_pointer_free(field, "the right click", "field-paused", 290)

        # The right button again resumes.
        self.resume(field)
        self.shot("field-resumed")

    def test_keys_steer_launch_pause_and_the_pointer_follows(self):
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        fx, fy, _, _ = self.x.geometry(field)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 100, 200)  # keys go to the window under the pointer
        self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - 100) <= 3,
                      message="the paddle did not follow the pointer")
        # Held, Right takes the paddle across the field (in about half a second) to its edge.
        self.x.xdotool("keydown", "Right")
        try:
            self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and c > 450,
                          message=f"a held Right key left the paddle at {self.paddle_centre(field)}")
        finally:
            self.x.xdotool("keyup", "Right")
        # The paddle may stand partly past the right edge: its centre is 51.5 pixels (half its 103)
        # from its left edge.
        row = self.region(field, (0, PADDLE_ROW, 584, 1))[0]
        centre = next(x for x, p in enumerate(row) if not dark(p)) + 51.5
        # The pointer went to the paddle's column: the mouse carries on from there.
        self.wait_for(lambda: abs(self.x.pointer()[0] - (fx + centre)) <= 2,
                      message=f"the pointer stayed at {self.x.pointer()}, the paddle is at {fx + centre}")
        self.assert_field_still(field, self.x.pointer()[0] - fx, "something moves after the key was let go")
        # Space launches, P pauses and resumes.
        self.x.key("space")
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="Space did not launch")
        self.assert_field_moves(field, "the ball does not move after Space")
        self.x.key("p")
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) > 100, message="P did not pause")
        self.assert_field_still(field, round(self.paddle_centre(field)), "the ball moves after P paused")
        self.x.key("p")
        self.wait_for(lambda: count(self.region(field, PAUSE_PROMPT), green) == 0, message="P did not resume")
        self.assert_field_moves(field, "the ball does not move after P resumed")

    def test_the_last_of_a_burst_of_moves_is_always_shown(self):
        # A fast mouse reports moves far closer together than a window is presented: those that
        # come within the least gap between two presents are shown together, a moment later. The
        # last move of a burst must still reach the screen with the ball waiting on the paddle,
        # where nothing else is drawn and no frame would bring it, as in play. (How soon is the
        # latency benchmark's to measure.)
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        fx, fy, _, _ = self.x.geometry(field)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        at = 290
        for state in ("waiting", "in play"):
            if state == "in play":
                self.x.click(1)
                self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="no launch")
            for end in (140, 450, 200, 380):
                path = [at + (end - at) * step // 40 for step in range(1, 41)]
                self.x.xdotool(*[word for x in path for word in ("mousemove", fx + x, fy + 200)])
                self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - end) <= 3,
                              message=f"{state}: after a burst of moves to {end} the paddle shows at "
                                      f"{self.paddle_centre(field)}")
                at = end

    def test_another_window_taking_the_keyboard_pauses_play_and_frees_the_pointer(self):
        # Another program's window (xev) takes the keyboard while the ball is in play: the game
        # pauses as a right click would, and the right click resumes. (xev starts once the game
        # is up: a window manager that has only just started could miss a window mapped at once.)
        menu = self.start_game(self.SLOW_INI)
        other = subprocess.Popen(["xev", "-geometry", "200x100+800+620"], env=self.x.env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(end_process, other, 0)
        # xev names its window first: "Outer window is 0x..., inner window is 0x...".
        found = re.search(r"Outer window is (0x[0-9a-f]+)", other.stdout.readline())
        self.assertIsNotNone(found, "xev named no window")
        other_window = int(found.group(1), 16)
        self.wait_for(lambda: self.x.viewable(other_window), timeout=15, message="xev's window was not shown")
        field = self.open_play_field(menu, 2)
        self.wait_drawn(field, START_PROMPT, "the start prompt")
        self.x.move_in(field, 290, 200)
        self.x.click(1)
        self.wait_for(lambda: count(self.region(field, START_PROMPT), green) == 0, message="the prompt stayed")
        self.wait_for(lambda: self.x.focused() == int(field), message="the field does not have the keyboard")
        self.assert_field_moves(field, "the ball does not move after the launch")

        # As Alt+Tab would: under a window manager the other window is activated, bare it takes the focus.
        self.x.xdotool("windowactivate" if WM else "windowfocus", other_window)
        self.assert_paused_with_the_pointer_free(field, "losing the keyboard", "field-paused-by-focus", 290)

        # The right button on the field resumes.
        self.resume(field)

    def test_the_paddle_sends_the_pointer_to_row_300_in_the_column_last_read(self):
        # The pointer timer reads the pointer's column at every pass; a pointer over the paddle
        # jumps to screen row 300 in that column. The column must be the pointer's own, read over
        # the field, right after such a jump, and outside the game's windows.
        menu = self.start_game(self.SLOW_INI)
        field = self.open_play_field(menu, 2)
        fx, fy, fw, fh = self.x.geometry(field)
        self.wait_drawn(field, START_PROMPT, "the start prompt")

        def onto_paddle_lands_at(x, expected):
            # The column last read is where the pointer was before this move, or, when the timer
            # read the display between the move and the game's handling of it, where the move put
            # it: the timer does not wait for the move's report. Any other column is a stale one.
            self.x.move_in(field, x, PADDLE_ROW)
            landings = (expected, (fx + x, 300))
            self.wait_for(lambda: self.x.pointer() in landings,
                          message=f"over the paddle at {x}: the pointer is at {self.x.pointer()}, not at one of "
                                  f"{landings}")

        self.x.move_in(field, 150, 200)
        self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - 150) <= 3,
                      message="the paddle did not follow the pointer")
        time.sleep(0.2)
        onto_paddle_lands_at(170, (fx + 150, 300))
        # From where it jumped to, the column is read afresh (the paddle is still under it).
        time.sleep(0.2)
        onto_paddle_lands_at(120, (fx + 150, 300))
        # Outside every window of the game the column is the display's. (Leaving, the pointer's
        # last place in the field is at its edge, and the paddle went there.)
        outside = fx + fw + 60 if fx + fw + 60 < 1020 else fx - 60
        self.x.move(outside, 100)
        # The game has seen the pointer go once the paddle stands at the field's edge; the column
        # is read afresh at its next frame.
        edge = fw - 1 if outside > fx else 0
        self.wait_for(lambda: (c := self.paddle_centre(field)) is not None and abs(c - edge) < 40,
                      message=f"the paddle did not follow the pointer to the edge: {self.paddle_centre(field)}")
        time.sleep(0.2)
        onto_paddle_lands_at(round(self.paddle_centre(field)), (outside, 300))


class GameOverTest(RealWindowTest):
    def test_f7_five_times_then_a_name_reaches_the_board_and_the_file(self):
        menu = self.start_game()
        # F7 clears a level at once (50 points); after the fifth the game ends as a win.
        dialog = self.win_with_f7(menu, shot_at_level=2)
        self.shot("game-over")

        # 250 points beat the empty table: the dialog asks for a name.
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.type("Tester")
        time.sleep(0.2)
        self.shot("name-typed")

        # The caret blinks in the focused box: over a blink the box shows two looks. (A screen
        # grab can take a second on a loaded machine: room for several.)
        looks = set()
        deadline = time.monotonic() + 10
        while len(looks) < 2 and time.monotonic() < deadline:
            looks.add(repr(self.region(dialog, NAME_BOX_RECT)))
            time.sleep(0.1)
        self.assertEqual(len(looks), 2, "the caret does not blink in the name box")

        # Keys with Ctrl edit as in any text box: all selected and typed over, a word deleted.
        self.x.key("ctrl+a")
        self.x.type("Ada Lovelace")
        self.x.key("ctrl+BackSpace")
        self.x.type("King")
        time.sleep(0.2)
        self.shot("name-edited")
        self.x.key("Return")
        board = self.x.find_window("^Qorv 2000 High Scores$", timeout=10)
        self.assertIsNotNone(board, "Enter did not show the high-score board\n" + self.game.stderr())
        self.assertTrue(self.x.window_gone("^Qorv 2000 v2.0$"), "the dialog stayed open")
        self.assertTrue(self.x.window_gone("Ballspeed"), "the play field stayed open")
        self.wait_drawn(board, BOARD_HEADING, "the high-score board")
        self.shot("board")

        expected = (["[Scores]", "SCORE1=250"] + [f"SCORE{i}=0" for i in range(2, 11)] + ["TEMPSCORE=250"] +
                    ["[Names]", "SCORE1=Ada King"] + [f"SCORE{i}=Empty" for i in range(2, 11)] +
                    ["[Skins]", "BALL=1200", "PADDLE=Paddle1", "[Settings]", "BALLSPEED=20"])
        self.assertEqual(self.game.ini_lines(), expected)

    def test_a_click_in_the_name_box_gives_it_the_keyboard_after_the_window_manager_dies(self):
        menu = self.start_game()
        dialog = self.win_with_f7(menu)
        if self.x.wm:
            end_process(self.x.wm, grace=0)
        # The keyboard left on the root window, as a dying window manager left it in 3 of 4 runs.
        root = re.search(r"Window id: (0x[0-9a-f]+)", subprocess.run(
            ["xwininfo", "-root"], env=self.x.env, capture_output=True, text=True, timeout=30).stdout).group(1)
        self.x.xdotool("windowfocus", int(root, 16))
        self.wait_for(lambda: self.x.focused() != int(dialog), message="the dialog kept the keyboard")
        # No window manager gives the keyboard on a click now: the game itself does.
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.click(1)
        self.wait_for(lambda: self.x.focused() == int(dialog), message="a click did not give the dialog the keyboard")
        self.x.type("Abcdef")
        time.sleep(0.2)
        self.x.key("Return")
        board = self.x.find_window(BOARD_TITLE, timeout=10)
        self.assertIsNotNone(board, "Enter did not show the high-score board\n" + self.game.stderr())
        self.assertIn("SCORE1=Abcdef", self.game.ini_lines())

    def test_no_letter_is_lost_when_another_window_manager_takes_over(self):
        if not WM:
            self.skipTest("needs a window manager to replace")
        menu = self.start_game()
        dialog = self.win_with_f7(menu)
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.type("Ab")
        before = self.x.xprop("-root", "_NET_SUPPORTING_WM_CHECK")
        replacing = subprocess.Popen([WM, "--replace", "--sm-disable"], env=self.x.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, replacing, 0)
        self.wait_for(lambda: (now := self.x.xprop("-root", "_NET_SUPPORTING_WM_CHECK")) != before and "window id" in now,
                      timeout=15, message="the new window manager did not take over")
        # Once it manages the dialog again (while it takes the windows over, the display itself may
        # drop a key), the first letters typed went to no window.
        self.wait_for(lambda: int(dialog) in [int(v, 16) for v in re.findall(
            r"0x[0-9a-f]+", self.x.xprop("-root", "_NET_CLIENT_LIST"))], timeout=15,
            message="the new window manager did not take the dialog over")
        self.x.type("cdef")
        time.sleep(0.3)
        self.x.key("Return")
        board = self.x.find_window(BOARD_TITLE, timeout=10)
        self.assertIsNotNone(board, "Enter did not show the high-score board\n" + self.game.stderr())
        self.assertIn("SCORE1=Abcdef", self.game.ini_lines())

    def test_ended_from_outside_with_a_name_pending_every_name_stays_beside_its_score(self):
        # 250 points from five F7 take place 9 of this table. The scores and the names below it
        # move down together at once, the table's default name waiting at place 9 for the name
        # to be confirmed: however the game is ended meanwhile, a signal it handles or one that
        # kills it outright, every name stays beside its own score.
        names = ["Ada", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"]
        scores = [str(1000 - 100 * i) for i in range(10)]
        table = (["[Scores]"] + [f"SCORE{i + 1}={s}" for i, s in enumerate(scores)] +
                 ["[Names]"] + [f"SCORE{i + 1}={n}" for i, n in enumerate(names)] +
                 ["[Skins]", "BALL=1200", "PADDLE=Paddle1", "[Settings]", "BALLSPEED=20"])
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGKILL):
            with self.subTest(signal=sig.name):
                self.win_with_f7(self.start_game(table))
                self.game.proc.send_signal(sig)
                status = self.game.proc.wait(timeout=5)
                if sig in (signal.SIGTERM, signal.SIGHUP):
                    self.assertEqual(status, 0, self.game.stderr())
                lines = self.game.ini_lines()
                got = {}
                section = None
                for line in lines:
                    if line.startswith("["):
                        section = line
                    elif section in ("[Scores]", "[Names]"):
                        key, _, value = line.partition("=")
                        got[(section, key)] = value
                want_scores = scores[:8] + ["250", "200"]
                want_names = names[:8] + ["Empty", "Ivy"]
                for rank in range(1, 11):
                    self.assertEqual(got[("[Scores]", f"SCORE{rank}")], want_scores[rank - 1], f"score {rank}")
                    self.assertEqual(got[("[Names]", f"SCORE{rank}")], want_names[rank - 1], f"name {rank}")
                self.game.close()


class DesktopTest(RealWindowTest):
    """Owned windows and message boxes stay in front and keep the keyboard, bare and under a
    window manager; window functions and topmost as the window manager sees them."""

    def assert_no_minimise_or_maximise(self, *windows):
        """The Motif hints offer neither; a window manager that reads them allows no maximise."""
        for name, window in windows:
            _, functions, decorations = self.x.cardinals(window, "_MOTIF_WM_HINTS")[:3]
            self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), name)
            self.assertFalse(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), name)
            if WM:
                actions = self.x.atoms(window, "_NET_WM_ALLOWED_ACTIONS")
                self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_HORZ", actions, name)
                self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_VERT", actions, name)

    def open_board(self):
        """A second start (the menu topmost), then High Scores."""
        menu = self.start_game(DEFAULT_INI)
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.choose(menu, HIGH_SCORES)
        board = self.x.find_window(BOARD_TITLE, timeout=10)
        self.assertIsNotNone(board, "High Scores did not open the board\n" + self.game.stderr())
        self.wait_drawn(board, BOARD_HEADING, "the board")
        return menu, board

    def game_over(self):
        menu = self.start_game()
        field = self.open_play_field(menu, 20)
        self.x.move_in(field, 290, 200)
        for _ in range(5):  # F7 clears a level; after the fifth the game is won
            self.x.key("F7")
            time.sleep(0.4)
        dialog = self.x.find_window(DIALOG_TITLE, timeout=10)
        self.assertIsNotNone(dialog, "no game-over dialog\n" + self.game.stderr())
        self.wait_drawn(dialog, DIALOG_HEADING, "the game-over dialog")
        return field, dialog

    def test_game_over_dialog_and_the_empty_name_box_stay_in_front_and_keep_the_keyboard(self):
        field, dialog = self.game_over()
        self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG", self.x.atoms(dialog, "_NET_WM_WINDOW_TYPE"))
        self.assert_no_minimise_or_maximise(("play field", field), ("dialog", dialog))

        # A click on the disabled play field leaves the dialog above it, with the keyboard.
        self.x.move_in(field, 40, 60)
        self.x.click(1)
        time.sleep(0.3)
        self.wait_in_front_with_focus("dialog", dialog, field)
        self.shot("field-clicked")

        # Enter with no name: the box comes up above dialog and field, with the keyboard and its icon.
        self.x.key("Return")
        box = self.x.find_window(BOX_TITLE, timeout=10)
        self.assertIsNotNone(box, "no box for the empty name\n" + self.game.stderr())
        self.wait_in_front_with_focus("box", box, dialog, field)
        self.wait_for(lambda: count(self.region(box, (12, 12, 32, 32)), red) > 200, message="no stop icon in the box")
        bx, by, bw, bh = self.x.geometry(box)
        dx, dy, dw, dh = self.x.geometry(dialog)
        self.assertLessEqual(abs((bx + bw / 2) - (dx + dw / 2)), 2, "the box is not centred on the dialog")
        self.shot("empty-name-box")

        # Enter dismisses it; the next keys reach the name box.
        self.x.key("Return")
        self.assertTrue(self.x.window_gone(BOX_TITLE), "Enter left the box up")
        self.wait_for(lambda: self.x.focused() == int(dialog), message="the dialog did not get the keyboard back")
        self.x.type("Tester")
        self.x.key("Return")
        self.assertIsNotNone(self.x.find_window(BOARD_TITLE, timeout=10),
                             "the name did not reach the board\n" + self.game.stderr())
        self.assertIn("SCORE1=Tester", self.game.ini_lines())

    def test_minimising_the_dialog_never_strands_the_disabled_field(self):
        if not WM:
            self.skipTest("nothing minimises a window without a window manager")
        field, dialog = self.game_over()
        self.x.xdotool("windowminimize", dialog)
        self.wait_for(lambda: not self.x.viewable(dialog), message="the dialog did not minimise")
        # The play field goes with it, or stays with the dialog reachable; never alone.
        self.wait_for(lambda: not self.x.viewable(field), message="the disabled play field was left alone")
        self.x.xdotool("windowactivate", field)
        self.wait_for(lambda: self.x.viewable(field) and self.x.viewable(dialog), message="restoring left one hidden")
        self.wait_in_front_with_focus("restored dialog", dialog, field)
        self.shot("restored")

    def test_skins_screen_stays_above_the_menu_after_a_click_on_the_menu(self):
        menu = self.start_game(DEFAULT_INI)  # a second start: the menu is topmost
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        self.choose(menu, SKINS)
        skins = self.x.find_window(DIALOG_TITLE, timeout=10)
        self.assertIsNotNone(skins, "Skins did not open the skins screen\n" + self.game.stderr())
        self.x.move_in(menu, 40, 100)
        self.x.click(1)
        time.sleep(0.3)
        self.wait_in_front_with_focus("skins screen", skins, menu)
        if WM:
            self.assertIn("_NET_WM_STATE_ABOVE", self.x.atoms(menu, "_NET_WM_STATE"))
            self.assertIn("_NET_WM_STATE_ABOVE", self.x.atoms(skins, "_NET_WM_STATE"),
                          "the skins screen must be topmost to stay above a topmost menu")
        self.shot("skins-over-menu")

    def test_a_click_on_exit_while_clear_asks_is_dropped_and_n_answers_no(self):
        _, board = self.open_board()
        self.choose(board, BOARD_CLEAR)
        box = self.x.find_window(BOX_TITLE, timeout=10)
        self.assertIsNotNone(box, "Clear asked nothing\n" + self.game.stderr())
        self.wait_in_front_with_focus("question", box, board)
        self.shot("clear-question")
        self.choose(board, BOARD_EXIT)
        time.sleep(0.3)
        self.wait_for(lambda: self.x.focused() == int(box), message="the click on the board took the keyboard")
        self.x.key("n")
        self.assertTrue(self.x.window_gone(BOX_TITLE), "N did not answer the question")
        time.sleep(0.5)
        self.assertTrue(self.x.viewable(board), "the board closed: the click on Exit was kept for later")
        self.assertIsNone(self.game.proc.poll(), "the game ended")
        self.assertEqual(self.game.ini_lines(), DEFAULT_INI, "No must leave the scores")

    def listed_windows(self):
        """The shown game windows a taskbar lists: not skip-taskbar, and not transient for a window
        that is not shown."""
        listed = []
        for window in self.x.xdotool("search", "--onlyvisible", "--name", "Qorv", check=False).split():
            if "_NET_WM_STATE_SKIP_TASKBAR" in self.x.atoms(window, "_NET_WM_STATE"):
                continue
            owner = re.search(r"window id # (0x[0-9a-f]+)", self.x.xprop("-id", window, "WM_TRANSIENT_FOR"))
            if owner and not self.x.viewable(int(owner.group(1), 16)):
                continue
            listed.append(int(window))
        return listed

    def assert_listed(self, step, window):
        self.wait_for(lambda: int(window) in self.listed_windows(),
                      message=f"{step}: no shown game window a taskbar lists (listed: {self.listed_windows()})")

    def test_the_board_and_its_boxes_never_leave_the_taskbar_without_the_game(self):
        # The menu is hidden while the board is up: the board then stands on its own in the
        # taskbar, and its boxes belong to it.
        menu, board = self.open_board()
        self.assertFalse(self.x.viewable(menu))
        self.assert_listed("board up", board)
        self.choose(board, BOARD_CLEAR)
        box = self.x.find_window(BOX_TITLE, timeout=10)
        self.assertIsNotNone(box, "Clear asked nothing\n" + self.game.stderr())
        self.wait_in_front_with_focus("question", box, board)
        self.assert_listed("Clear's question up", board)
        self.assertNotIn(int(box), self.listed_windows(), "the question has a taskbar entry of its own")
        if WM:
            # Minimised from the window manager's button, the box takes the board with it; the
            # board's entry brings both back.
            self.x.xdotool("windowminimize", box)
            self.wait_for(lambda: not self.x.viewable(box) and not self.x.viewable(board),
                          message="minimising the question left the board or the box up")
            self.assertIn(int(board), [int(w, 16) for w in re.findall(r"0x[0-9a-f]+",
                                                                      self.x.xprop("-root", "_NET_CLIENT_LIST"))])
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.atoms(board, "_NET_WM_STATE"))
            self.x.xdotool("windowactivate", board)
            self.wait_for(lambda: self.x.viewable(board) and self.x.viewable(box), message="restoring left one hidden")
            self.wait_in_front_with_focus("restored question", box, board)
            self.shot("clear-restored")
        self.x.key("y")
        self.wait_for(lambda: self.x.find_window(BOX_TITLE, timeout=0.1) not in (None, box),
                      message="no box to say the scores were cleared")
        self.assert_listed("scores cleared", board)
        self.x.key("Return")
        self.assertTrue(self.x.window_gone(BOX_TITLE), "Enter left the box up")
        self.assert_listed("board again", board)
        # Exit: the menu comes back, listed as ever.
        self.choose(board, BOARD_EXIT)
        self.assertTrue(self.x.window_gone(BOARD_TITLE), "Exit left the board up")
        menu = self.x.find_window(MENU_TITLE, timeout=10)
        self.assert_listed("menu back", menu)

    def test_the_menu_stays_topmost_and_fixed_windows_offer_no_minimise_or_maximise(self):
        # High Scores, then Exit: the menu comes back still topmost.
        _, board = self.open_board()
        self.choose(board, BOARD_EXIT)
        self.assertTrue(self.x.window_gone(BOARD_TITLE), "Exit left the board up")
        menu = self.x.find_window(MENU_TITLE, timeout=10)
        self.assertIsNotNone(menu, "the menu did not come back")
        if WM:
            self.wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.x.atoms(menu, "_NET_WM_STATE"),
                          message="the menu came back without always-on-top")

        # The about box: a tool window with a close box only.
        self.x.move_in(menu, 40, 100)
        self.x.click(1)
        self.x.key("alt+h")
        time.sleep(0.2)
        self.x.key("a")
        about = self.x.find_window("^About Qorv 2000 v2.0$", timeout=10)
        self.assertIsNotNone(about, "Help > About did not open the about box\n" + self.game.stderr())
        self.assertIn("_NET_WM_WINDOW_TYPE_UTILITY", self.x.atoms(about, "_NET_WM_WINDOW_TYPE"))
        self.wait_in_front_with_focus("about box", about, menu)
        self.shot("about")
        self.assert_no_minimise_or_maximise(("menu", menu), ("about box", about))

    def test_sigterm_while_a_box_is_up_ends_the_program(self):
        menu = self.start_game(DEFAULT_INI)
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        os.remove(self.game.ini)
        self.choose(menu, (NEW_GAME_GREEN[0] + 60, NEW_GAME_GREEN[1] + 12))
        box = self.x.find_window(BOX_TITLE, timeout=10)
        self.assertIsNotNone(box, "no box for the missing settings file\n" + self.game.stderr())
        self.wait_in_front_with_focus("box", box, menu)
        self.shot("missing-file-box")
        # The box's wait wakes for the signal itself: nothing else comes to wake it, and the
        # program ends cleanly. (Not timed: on a loaded machine a sanitized build spends a while
        # checking its memory as it ends.)
        self.game.proc.send_signal(signal.SIGTERM)
        try:
            self.game.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("SIGTERM did not end the program while a box was up")
        self.assertEqual(self.game.proc.returncode, 0, self.game.stderr())


if __name__ == "__main__":
    unittest.main()
