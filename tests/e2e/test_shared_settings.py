"""The settings file shared, and starts on unusual terms, with real windows under Xvfb.

- Two copies of the game in one folder: the real game and the scenario runner (the same game on
  the headless backend), each changing qorv.ini as a player would, interleaved.
- A link to the player's own file planted by another user beside the game (the game plays on with
  its settings in the player's own folder); the file's owner and
  group across a start as root and a game of another player of its group (as root only: they
  need several users, taken with setpriv and numeric ids).
- Standard input, output and error closed at start; an X screen of 30-bit deep colour, and one of
  8 bits with a colour map.

Run by CTest (tests/e2e/CMakeLists.txt), one test class per CTest test:
    QORV_E2E_GAME=build/qorv2000 QORV_E2E_SCRIPT=build/qorv-script QORV_E2E_CREDITS=data/credits.txt \\
        python3 tests/e2e/test_shared_settings.py TwoCopiesTest
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import (BOX_TITLE, CREDITS, DEFAULT_INI, GAME, MENU_TITLE, NAME_BOX,  # noqa: E402
                               NAME_BOX_RECT, NEW_GAME_GREEN, RealWindowTest)
from xsession import Game, XSession, count, green  # noqa: E402

SCRIPT = os.environ.get("QORV_E2E_SCRIPT", "")

NAMES = ["Ada", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"]
PLAYER, OTHER, GROUP = 64001, 64002, 64100


def table_lines(scores, names):
    return (["[Scores]"] + [f"SCORE{i + 1}={s}" for i, s in enumerate(scores)] +
            ["[Names]"] + [f"SCORE{i + 1}={n}" for i, n in enumerate(names)] +
            ["[Skins]", "BALL=1200", "PADDLE=Paddle1", "[Settings]", "BALLSPEED=20"])


def table_of(lines):
    """The ten places of a file's lines: (score, name) pairs, rank 1 first."""
    got, section = {}, None
    for line in lines:
        if line.startswith("["):
            section = line
        elif section in ("[Scores]", "[Names]"):
            key, _, value = line.partition("=")
            got[(section, key.upper())] = value
    return [(got.get(("[Scores]", f"SCORE{r}")), got.get(("[Names]", f"SCORE{r}"))) for r in range(1, 11)]


def winning_game(finished, place, name):
    """The scenario runner's lines for one game won with `finished` points from the menu: the
    place it must be offered, the name given there, and back to the menu from the board."""
    return (f"move Form2.Label6\nclick Form2.Label9\nset Form1.score {finished - 50}\nset Form1.level 5\n"
            f"key Form1 F7\nexpect Form1.Tag score{place}\ntype Form4 {name}\nkey Form4 Return\n"
            f"expect Form6.level{place}.Caption \" {place}. {name} - {finished}\"\n"
            "move Form6.Label8\nclick Form6.Label10\nexpect Form2.Visible true\n")


def as_user(uid, groups=()):
    """setpriv's words for running a command as `uid` (its own number as its group)."""
    supplementary = ["--groups=" + ",".join(map(str, groups))] if groups else ["--clear-groups"]
    return ["setpriv", f"--reuid={uid}", f"--regid={uid}", *supplementary]


def run_copy(folder, script, prefix=(), timeout=120):
    """The scenario runner playing `script` in `folder`: another copy of the game in the same
    folder. Its exit status is 0 only when every `expect` held."""
    return subprocess.run([*prefix, SCRIPT, "--dir", folder, "-"], input=script, text=True, capture_output=True,
                          timeout=timeout, env=dict(os.environ, SDL_VIDEODRIVER="dummy",
                                                    ASAN_OPTIONS="detect_leaks=0"))


class TwoCopiesTest(RealWindowTest):
    def setUp(self):
        super().setUp()
        if not SCRIPT or not os.path.exists(SCRIPT):
            self.fail("QORV_E2E_SCRIPT must name the built qorv-script")

    def test_a_name_lands_beside_its_own_score_when_another_copy_ranked_a_game_meanwhile(self):
        scores = ["1000", "900", "800", "700", "600", "500", "400", "300", "150", "100"]
        # This copy wins with 250 points: place 9, waiting for a name.
        dialog = self.win_with_f7(self.start_game(table_lines(scores, NAMES)))
        # Meanwhile the other copy wins with 270, takes place 9 above it and names it at once;
        # this copy's place moves to 10.
        other = run_copy(self.game.folder, "start\n" + winning_game(270, 9, "Bob"))
        self.assertEqual(other.returncode, 0, other.stdout + other.stderr)
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.type("Alice")
        self.x.key("Return")
        self.assertIsNotNone(self.x.find_window("^Qorv 2000 High Scores$", timeout=10),
                             "Enter did not show the high-score board\n" + self.game.stderr())
        self.shot("board")
        want = list(zip(scores[:8], NAMES[:8])) + [("270", "Bob"), ("250", "Alice")]
        self.assertEqual(table_of(self.game.ini_lines()), want)

    def test_a_speed_bar_moved_in_one_copy_loses_no_game_of_the_other(self):
        menu = self.start_game()
        self.wait_for(lambda: os.path.exists(self.game.ini) and self.game.ini_lines() == DEFAULT_INI,
                      message="qorv.ini was not written with the defaults")
        # The other copy wins twenty games, each with more points than the last: every one must be
        # offered the first place (its `expect` lines), whatever this copy writes meanwhile.
        finished = [110 + 10 * i for i in range(20)]
        script = "start\n" + "".join(winning_game(f, 1, f"P{f}") for f in finished)
        with tempfile.TemporaryFile("w+") as out:
            other = subprocess.Popen([SCRIPT, "--dir", self.game.folder, "-"], stdin=subprocess.PIPE, stdout=out,
                                     stderr=subprocess.STDOUT, text=True,
                                     env=dict(os.environ, SDL_VIDEODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0"))
            other.stdin.write(script)
            other.stdin.close()
            # This copy drags its speed bar back and forth all the while, as fast as the pointer
            # can go: every value on the way is stored.
            wx, wy, _, _ = self.x.geometry(menu)
            bar_x, bar_y = wx + 256, wy + 19 + 272 + 8
            thumb = bar_x + 49  # at 20, the thumb spans pixels 41 to 57 of the bar
            sweep = [bar_x + x for x in list(range(49, 120, 3)) + list(range(120, 20, -3)) + list(range(20, 50, 3))]
            drags = 0
            while other.poll() is None and drags < 200:
                steps = [word for x in sweep for word in ("mousemove", str(x), str(bar_y))]
                self.x.xdotool("mousemove", thumb, bar_y, "mousedown", 1, *steps, "mousemove", thumb, bar_y,
                               "mouseup", 1)
                drags += 1
            status = other.wait(timeout=120)
            out.seek(0)
            self.assertEqual(status, 0, out.read())
        self.assertGreater(drags, 1, "the other copy ended before the speed bar was dragged")
        lines = self.game.ini_lines()
        self.assertEqual(table_of(lines), [(str(f), f"P{f}") for f in reversed(finished[-10:])])
        self.assertEqual(lines[-2], "[Settings]")
        self.assertRegex(lines[-1], r"^BALLSPEED=\d+$")


class SharingUsersTest(RealWindowTest):
    """Several users on one machine: only as root, who can be them all."""

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("needs root to act as several users")
        if not SCRIPT or not os.path.exists(SCRIPT):
            self.fail("QORV_E2E_SCRIPT must name the built qorv-script")
        self.home = tempfile.mkdtemp(prefix="qorv-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        os.chmod(self.home, 0o755)
        os.chown(self.home, PLAYER, PLAYER)

    def game_folder(self, mode, group=0):
        folder = tempfile.mkdtemp(prefix="qorv-shared-")
        self.addCleanup(shutil.rmtree, folder, True)
        os.chmod(folder, mode)
        os.chown(folder, 0, group)
        return folder

    def test_a_link_another_user_planted_beside_the_game_is_never_followed(self):
        # The game kept in a folder anybody can write (sticky, as /tmp); another user makes qorv.ini
        # a link to the player's own ~/.profile before the player starts the game.
        profile = os.path.join(self.home, ".profile")
        with open(profile, "w") as f:
            f.write("export PATH=/usr/local/bin:/usr/bin\n")
        os.chown(profile, PLAYER, PLAYER)
        with open(profile, "rb") as f:
            before = f.read()
        folder = self.game_folder(0o1777)
        ini = os.path.join(folder, "qorv.ini")
        subprocess.run([*as_user(OTHER), "ln", "-s", profile, ini], check=True)

        self.game = Game(self.x, GAME, CREDITS, folder=folder, prefix=as_user(PLAYER),
                         env=dict(self.x.env, HOME=self.home))
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        # The program's folder counts as one the player cannot use: settings and scores go to the
        # player's own folder, where the start has written the first run's defaults.
        own = os.path.join(self.home, ".local", "share", "Qorv2000", "qorv2000", "qorv.ini")
        self.assertTrue(os.path.isfile(own), self.game.stderr())
        with open(own, "rb") as f:
            self.assertIn(b"BALLSPEED=20\r\n", f.read())
        self.assertTrue(os.path.islink(ini))
        self.game.close()

        with open(profile, "rb") as f:
            self.assertEqual(f.read(), before, "the player's own file was rewritten through the link")
        lines = self.game.stderr().splitlines()
        said = [line for line in lines if "symbolic link" in line]
        self.assertEqual(len(said), 1, self.game.stderr())
        self.assertIn(f"{ini} is a symbolic link made by another user (uid {OTHER})", said[0])
        self.assertIn("kept in the player's own folder", said[0])

    def test_a_start_as_root_keeps_the_players_file_the_players(self):
        folder = self.game_folder(0o755)
        os.chown(folder, PLAYER, PLAYER)
        menu = self.start_game_in(folder, DEFAULT_INI, owner=(PLAYER, PLAYER), mode=0o644)
        dialog = self.win_with_f7(menu)
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.type("Root")
        self.x.key("Return")
        self.assertIsNotNone(self.x.find_window("^Qorv 2000 High Scores$", timeout=10), self.game.stderr())
        ini = os.path.join(folder, "qorv.ini")
        self.assertEqual(table_of(self.game.ini_lines())[0], ("250", "Root"))
        info = os.stat(ini)
        self.assertEqual((info.st_uid, info.st_gid, info.st_mode & 0o7777), (PLAYER, PLAYER, 0o644))
        # The player's own game after it still keeps its score.
        ok = run_copy(folder, "start\n" + winning_game(300, 1, "Mine"), prefix=as_user(PLAYER))
        self.assertEqual(ok.returncode, 0, ok.stdout + ok.stderr)

    def test_another_player_of_the_group_keeps_the_file_the_groups(self):
        # A games folder shared by a group; the file is the first player's, writable by the group.
        folder = self.game_folder(0o2775, GROUP)
        ini = os.path.join(folder, "qorv.ini")
        with open(ini, "w") as f:
            f.write("\r\n".join(table_lines(["0"] * 10, ["Empty"] * 10)) + "\r\n")
        os.chown(ini, PLAYER, GROUP)
        os.chmod(ini, 0o664)
        shutil.copy2(CREDITS, os.path.join(folder, "credits.txt"))
        second = run_copy(folder, "start\n" + winning_game(250, 1, "Second"), prefix=as_user(OTHER, [GROUP]))
        self.assertEqual(second.returncode, 0, second.stdout + second.stderr)
        info = os.stat(ini)
        self.assertEqual((info.st_gid, info.st_mode & 0o7777), (GROUP, 0o664))
        # The first player keeps the scores as before.
        first = run_copy(folder, "start\n" + winning_game(300, 1, "First"), prefix=as_user(PLAYER, [GROUP]))
        self.assertEqual(first.returncode, 0, first.stdout + first.stderr)
        with open(ini) as f:
            self.assertEqual(table_of([line.rstrip("\r\n") for line in f])[:2], [("300", "First"), ("250", "Second")])

    def start_game_in(self, folder, ini_lines, owner, mode):
        ini = os.path.join(folder, "qorv.ini")
        with open(ini, "w") as f:
            f.write("\r\n".join(ini_lines) + "\r\n")
        os.chown(ini, *owner)
        os.chmod(ini, mode)
        self.game = Game(self.x, GAME, CREDITS, folder=folder)
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the main menu did not appear\n" + self.game.stderr())
        return menu


class UnusualStartTest(RealWindowTest):
    def test_started_with_standard_descriptors_closed_the_game_runs_says_why_and_ends_on_sigterm(self):
        # Started as some launchers start programs: standard input, output and error closed. And on
        # a full disk (a file size limit below the settings file's size), so that a won game's
        # score cannot be kept and the game says why: on standard error, which must not be what
        # the display connection took, and in a message box over the game-over dialog.
        def closed_and_full():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))
            for fd in (0, 1, 2):
                os.close(fd)

        for start in range(3):
            with self.subTest(start=start):
                self.game = Game(self.x, GAME, CREDITS, "\n".join(["; " + "-" * 2000] + DEFAULT_INI) + "\n",
                                 preexec_fn=closed_and_full)
                self.addCleanup(self.game.close)
                menu = self.x.find_window(MENU_TITLE, timeout=30)
                self.assertIsNotNone(menu, "the main menu did not appear")
                dialog = self.win_with_f7(menu)
                box = self.x.find_window(BOX_TITLE, timeout=10)
                self.assertIsNotNone(box, "no message said that the score cannot be kept")
                self.shot("score-not-kept")
                self.x.key("Return")
                self.assertTrue(self.x.window_gone(BOX_TITLE))
                self.assertEqual(count(self.region(dialog, NAME_BOX_RECT), lambda p: p == (255, 255, 255)), 0,
                                 "a name box was offered for a score that cannot be kept")
                self.game.proc.send_signal(signal.SIGTERM)
                try:
                    status = self.game.proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    status = None
                self.assertEqual(status, 0, "the game did not end on SIGTERM")
                self.game.close()

    def test_a_deep_colour_screen_shows_the_game(self):
        self.x.close()
        self.x = XSession(wm=None, depth=30)
        self.addCleanup(self.x.close)
        menu = self.start_game()
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu on a 30-bit screen")
        self.shot("menu-30-bit")
        dialog = self.win_with_f7(menu)
        self.assertGreater(count(self.region(dialog, (0, 0, 300, 40)), green), 50)
        self.shot("dialog-30-bit")

    def test_a_colour_mapped_screen_ends_the_game_at_once_with_one_line(self):
        self.x.close()
        self.x = XSession(wm=None, depth=8)
        self.addCleanup(self.x.close)
        self.game = Game(self.x, GAME, CREDITS)
        self.addCleanup(self.game.close)
        status = self.game.proc.wait(timeout=10)
        self.assertEqual(status, 1)
        # One line from the game (the sanitizers' summary of forgiven leaks aside).
        said = self.game.stderr()
        lines = [line for line in said.splitlines() if line.startswith("qorv2000")]
        self.assertEqual(len(lines), 1, said)
        self.assertIn("depth of 8 bits", lines[0])
        self.assertNotIn("ERROR", said)


if __name__ == "__main__":
    unittest.main()
