"""The game on Wayland: weston with Xwayland, asked for either SDL video driver.

Run by CTest (tests/e2e/CMakeLists.txt) with the same variables as test_real_windows.py.
The game runs on X11 alone, through Xwayland on a Wayland desktop, however it is asked for
Wayland: the tests check that it starts through Xwayland, or refuses with a message where no X
display answers, and never crashes. weston's headless backend has no seat (Xwayland itself ends
on a synthetic pointer move without one). Playing runs on weston's X11 backend, nested in a
private Xvfb, which gives weston a seat; the pointer is driven through Xwayland's test input.
"""

import os
import sys
import time
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, Waiting, WestonSession, count, green  # noqa: E402
from test_real_windows import (CREDITS, DEFAULT_INI, GAME, MENU_TITLE, NEW_GAME_GREEN, SHOTS,  # noqa: E402
                               START_PROMPT, FIELD)

PLAY_INI = DEFAULT_INI[:-1] + ["BALLSPEED=2"]


class WaylandTest(Waiting, unittest.TestCase):
    def setUp(self):
        if not GAME or not os.path.exists(GAME):
            self.fail("QORV_E2E_GAME must name the built qorv2000")
        os.makedirs(SHOTS, exist_ok=True)

    def weston(self, backend):
        session = WestonSession(backend)
        self.addCleanup(session.close)
        return session

    def start(self, session, **env):
        """The game with the session's environment changed by `env` (None removes a variable)."""
        game_env = dict(session.env)
        for name, value in env.items():
            if value is None:
                game_env.pop(name, None)
            else:
                game_env[name] = value
        game = Game(types.SimpleNamespace(env=game_env), GAME, CREDITS, "\n".join(PLAY_INI) + "\n")
        self.addCleanup(game.close)
        return game

    def settled_place(self, view, window):
        """Where a window stands once weston's window manager has placed it (it maps the window
        first and moves it a moment later)."""
        last = None
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            place = view.geometry(window)[:2]
            if place == last:
                return place
            last = place
            time.sleep(0.4)
        self.fail("the window kept moving")

    def test_headless_weston_starts_through_xwayland_or_refuses_but_never_crashes(self):
        weston = self.weston("headless")
        xwayland = weston.xwayland()
        # Asked for Wayland with Xwayland at hand: the menu comes up through Xwayland.
        game = self.start(weston, SDL_VIDEODRIVER="wayland")
        menu = xwayland.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "no menu through Xwayland\n" + game.stderr())
        shot = os.path.join(SHOTS, "wayland-headless-menu.png")
        self.wait_for(lambda: xwayland.window_shot(menu, shot) and count(xwayland.window_pixels(menu), green) > 500,
                      message="the menu was not drawn")
        self.assertIsNone(game.proc.poll(), "the game ended\n" + game.stderr())
        self.assertEqual(game.close(), 0, "SIGTERM did not end the game cleanly\n" + game.stderr())

        # Asked for Wayland with no X display to use: the game says why and ends, whichever
        # variable asked.
        for env in ({"SDL_VIDEODRIVER": "wayland", "DISPLAY": None},
                    {"QORV2000_VIDEODRIVER": "wayland", "DISPLAY": None}):
            game = self.start(weston, **env)
            code = game.close(grace=20)
            self.assertEqual(code, 1, f"{env}: ended with {code}\n" + game.stderr())
            self.assertIn("runs on an X display", game.stderr())
            self.assertIn("DISPLAY is not set", game.stderr())

    def open_field(self):
        """The play field of a game on nested weston, through Xwayland: the Xwayland view, the game,
        the field's window and a reader of what the game drew in a window."""
        weston = self.weston("x11")
        xwayland = weston.xwayland()
        game = self.start(weston, SDL_VIDEODRIVER="wayland")
        menu = xwayland.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "no menu through Xwayland\n" + game.stderr())
        mx, my = self.settled_place(xwayland, menu)

        def drawn(window, rect):
            # What the game drew, read from the X window (weston's nested output was seen to lag
            # behind by seconds at times).
            x, y, w, h = rect
            return [row[x:x + w] for row in xwayland.window_pixels(window)[y:y + h]]

        self.wait_for(lambda: count(drawn(menu, NEW_GAME_GREEN), green) > 50, message="the menu was not drawn")

        # The pointer through Xwayland's own test input (weston's nested seat follows no
        # synthetic pointer of the host).
        xwayland.move(mx + NEW_GAME_GREEN[0] + 60, my + NEW_GAME_GREEN[1] + 12)
        xwayland.move(mx + NEW_GAME_GREEN[0] + 62, my + NEW_GAME_GREEN[1] + 12)
        time.sleep(0.3)
        xwayland.click(1)
        field = xwayland.find_window("Ballspeed: 2$", timeout=15)
        self.assertIsNotNone(field, "New Game! did not open the play field\n" + game.stderr())
        self.wait_for(lambda: count(drawn(field, START_PROMPT), green) > 100, message="no start prompt")
        return weston, xwayland, game, field, drawn

    def test_nested_weston_plays_through_xwayland_when_wayland_is_asked_for(self):
        weston, xwayland, game, field, drawn = self.open_field()
        fx, fy = self.settled_place(xwayland, field)
        xwayland.move(fx + 290, fy + 200)
        time.sleep(0.3)
        xwayland.click(1)
        self.wait_for(lambda: count(drawn(field, START_PROMPT), green) == 0,
                      message="the click did not launch the ball")
        before = drawn(field, FIELD)
        time.sleep(0.5)
        self.assertNotEqual(drawn(field, FIELD), before, "the ball does not move")
        weston.host.screenshot(os.path.join(SHOTS, "wayland-xwayland-play.png"))

    def test_nested_weston_puts_the_field_over_its_output_and_back_with_f11(self):
        weston, xwayland, game, field, drawn = self.open_field()
        self.settled_place(xwayland, field)
        xwayland.key("F11")
        self.wait_for(lambda: xwayland.geometry(field) == (0, 0, 1024, 768),
                      message=f"F11 left the field at {xwayland.geometry(field)} on weston's 1024x768 output")
        # At the largest 64th that fits 1024 columns, 1.75, centred.
        scale = 1.75
        left = (1024 - round(584 * scale)) // 2
        top = (768 - round(385 * scale)) // 2
        prompt = tuple(round(v * scale) for v in START_PROMPT)
        self.wait_for(lambda: count(drawn(field, (left + prompt[0], top + prompt[1], prompt[2], prompt[3])), green) >
                      50 * scale * scale, message="the start prompt is not drawn at the full-screen scale")
        weston.host.screenshot(os.path.join(SHOTS, "wayland-full-screen.png"))
        xwayland.key("F11")
        self.wait_for(lambda: xwayland.geometry(field)[2:] == (584, 385),
                      message=f"F11 again left the field at {xwayland.geometry(field)}")
        self.wait_for(lambda: count(drawn(field, START_PROMPT), green) > 100, message="no start prompt in the window")
        self.assertIsNone(game.proc.poll(), "the game ended\n" + game.stderr())

    def test_nested_weston_runs_through_xwayland_also_when_the_player_insists(self):
        # QORV2000_VIDEODRIVER=wayland once ran natively, where SDL 2.26 left windows undrawn and
        # crashed at New Game!: it now comes through Xwayland like the rest.
        weston = self.weston("x11")
        xwayland = weston.xwayland()
        game = self.start(weston, QORV2000_VIDEODRIVER="wayland")
        menu = xwayland.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "no menu through Xwayland\n" + game.stderr())
        self.wait_for(lambda: count(xwayland.window_pixels(menu), green) > 500, message="the menu was not drawn")
        self.assertIsNone(game.proc.poll(), "the game ended\n" + game.stderr())
        self.assertEqual(game.close(), 0, "SIGTERM did not end the game cleanly\n" + game.stderr())

if __name__ == "__main__":
    unittest.main()
