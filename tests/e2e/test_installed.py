"""The game as a packager installs it: `cmake --install` into a fresh prefix, the desktop entry and
the AppStream metadata checked by their validators, the installed program started by the desktop
entry's command for an ordinary user (`nobody` when the tests run as root) with a home of its own,
and the Debian package checked by lintian.

Run by CTest (tests/e2e/CMakeLists.txt):
    QORV_BUILD_DIR=build QORV_E2E_SHOTS=build/e2e-shots python3 tests/e2e/test_installed.py InstalledGameTest
Everything the unprivileged player needs is copied into the test's own folder first: the checkout
may live where that player cannot enter (root's home).
"""

import gzip
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_real_windows import MENU_TITLE, NAME_BOX, NEW_GAME_GREEN, RealWindowTest  # noqa: E402
from xsession import XSession, count, end_process, green  # noqa: E402

BUILD = os.environ.get("QORV_BUILD_DIR", "")
CMAKE = os.environ.get("QORV_CMAKE", "cmake")
CPACK = os.environ.get("QORV_CPACK", "cpack")
SHOTS = os.environ.get("QORV_E2E_SHOTS", "e2e-shots")
LSAN_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")

APP_ID = "org.qorv2000.Qorv2000"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
NOBODY = 65534

# Every file of an installed game, below its prefix.
INSTALLED_FILES = sorted(
    ["bin/qorv2000", "share/qorv2000/credits.txt", f"share/applications/{APP_ID}.desktop",
     f"share/metainfo/{APP_ID}.metainfo.xml", "share/man/man6/qorv2000.6.gz",
     "share/doc/qorv2000/README.md", "share/doc/qorv2000/copyright",
     "share/doc/qorv2000/changelog.gz"] +
    [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES])


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def settings_file(home):
    return os.path.join(home, ".local/share/Qorv2000/qorv2000/qorv.ini")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


class InstalledGameTest(RealWindowTest):
    def setUp(self):
        if not BUILD or not os.path.isdir(BUILD):
            self.fail("QORV_BUILD_DIR must name the build folder")
        os.makedirs(SHOTS, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix="qorv-installed-")
        self.addCleanup(shutil.rmtree, self.root, True)
        os.chmod(self.root, 0o755)
        self.prefix = os.path.join(self.root, "prefix")
        installed = run(CMAKE, "--install", BUILD, "--prefix", self.prefix)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.game = None

    def test_installed_tree_desktop_entry_metainfo_and_icons(self):
        self.assertEqual(files_below(self.prefix), INSTALLED_FILES)
        desktop = os.path.join(self.prefix, "share/applications", APP_ID + ".desktop")
        checked = run("desktop-file-validate", desktop)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))
        checked = run("appstreamcli", "validate", "--no-net",
                      os.path.join(self.prefix, "share/metainfo", APP_ID + ".metainfo.xml"))
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        for size in ICON_SIZES:
            icon = os.path.join(self.prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            self.assertEqual(png_size(icon), (size, size), icon)
        with open(os.path.join(self.prefix, "share/doc/qorv2000/copyright")) as f:
            self.assertIn("Copyright (c) 2026 the Qorv 2000 team", f.read())
        with gzip.open(os.path.join(self.prefix, "share/man/man6/qorv2000.6.gz"), "rt") as f:
            page = subprocess.run(["groff", "-man", "-ww", "-Tutf8"], input=f.read(), capture_output=True, text=True,
                                  timeout=60)
        self.assertEqual(page.stderr, "")
        self.assertIn("qorv2000 - brick-breaker for the desktop", page.stdout.replace("\u2010", "-"))

    def test_desktop_entry_command_plays_a_game_for_an_ordinary_player(self):
        """Each player's settings land in that player's own folder, even for one who could write
        into the installed tree (root); the tree is never written, the about box finds its
        credits in share/qorv2000, and the ordinary player's parsed Compose table is cached in
        that player's cache folder."""
        owner_home, home = os.path.join(self.root, "owner"), os.path.join(self.root, "home")
        os.mkdir(owner_home)
        os.mkdir(home)
        supp = os.path.join(self.root, "lsan.supp")
        shutil.copy(LSAN_SUPPRESSIONS, supp)
        os.chmod(supp, 0o644)
        as_nobody = {}
        if os.geteuid() == 0:
            os.chown(home, NOBODY, NOBODY)
            as_nobody = dict(user=NOBODY, group=NOBODY, extra_groups=[])
        before = files_below(self.prefix)

        self.x = XSession()
        self.addCleanup(self.x.close)
        command = self.desktop_entry_command()
        env = {k: v for k, v in self.x.env.items()
               if k not in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XCOMPOSECACHE", "LC_ALL")}
        env.update(PATH=os.path.join(self.prefix, "bin") + ":/usr/bin:/bin",
                   LSAN_OPTIONS=f"suppressions={supp}:print_suppressions=0", LANG="C.UTF-8")

        # First the installing user, then an ordinary one.
        # Help > About Qorv 2000 by its access keys: the credits scroll up in green.
        menu = self.start_player(command, dict(env, HOME=owner_home), {})
        self.shot("menu")
        self.x.move_in(menu, 300, 200)
        self.x.key("alt+h")
        time.sleep(0.3)
        self.x.key("a")
        about = self.x.find_window("^About Qorv 2000", timeout=10)
        self.assertIsNotNone(about, "the about box did not open\n" + self.game.stderr())
        _, _, width, height = self.x.geometry(about)
        self.wait_for(lambda: count(self.region(about, (0, 0, width, height)), green) > 200, timeout=15,
                      message="the about box shows no credits")
        self.shot("about")
        self.game.close()
        self.assertTrue(os.path.exists(settings_file(owner_home)), "the start-up's defaults went elsewhere")
        self.assertEqual(files_below(self.prefix), before)

        menu = self.start_player(command, dict(env, HOME=home), as_nobody)
        # A short game: five levels skipped with F7 win 250 points, entered as "Tester".
        dialog = self.win_with_f7(menu)
        self.x.move_in(dialog, NAME_BOX[0], NAME_BOX[1])
        time.sleep(0.2)
        self.x.type("Tester")
        self.x.key("Return")
        self.assertIsNotNone(self.x.find_window("^Qorv 2000 High Scores$", timeout=10),
                             "Enter did not show the high-score board\n" + self.game.stderr())

        settings = settings_file(home)
        self.wait_for(lambda: os.path.exists(settings), message="no qorv.ini in the player's folder")
        with open(settings) as f:
            lines = [line.rstrip("\r\n") for line in f]
        self.assertIn("SCORE1=Tester", lines)
        self.assertIn("SCORE1=250", lines)
        if as_nobody:
            self.assertEqual(os.stat(settings).st_uid, NOBODY)
        self.assertEqual(files_below(self.prefix), before)
        # The X library kept the parsed Compose table in the game's cache folder, so the next
        # start maps it in instead of parsing the locale's table again.
        compose = os.path.join(home, ".cache/qorv2000/compose")
        self.assertTrue(os.path.isdir(compose) and os.listdir(compose),
                        "no Compose table cached in the player's cache folder")
        self.assertEqual(os.stat(compose).st_mode & 0o777, 0o700)

    def start_player(self, command, env, as_user):
        self.game = PlayerProcess(command, self.root, env, as_user)
        self.addCleanup(self.game.close)
        menu = self.x.find_window(MENU_TITLE, timeout=30)
        self.assertIsNotNone(menu, "the installed game showed no main menu\n" + self.game.stderr())
        self.wait_drawn(menu, NEW_GAME_GREEN, "the main menu")
        return menu

    def desktop_entry_command(self):
        with open(os.path.join(self.prefix, "share/applications", APP_ID + ".desktop")) as f:
            exec_lines = [line.strip()[len("Exec="):] for line in f if line.startswith("Exec=")]
        self.assertEqual(len(exec_lines), 1)
        return shlex.split(exec_lines[0])


def build_type():
    """CMAKE_BUILD_TYPE of the build folder."""
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_BUILD_TYPE:"):
                return line.strip().split("=", 1)[1]
    return ""


class DebianPackageTest(unittest.TestCase):
    def test_cpack_builds_a_package_lintian_accepts(self):
        if not BUILD or not os.path.isdir(BUILD):
            self.fail("QORV_BUILD_DIR must name the build folder")
        out = tempfile.mkdtemp(prefix="qorv-deb-")
        self.addCleanup(shutil.rmtree, out, True)
        built = run(CPACK, "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        self.assertEqual(len(debs), 1, os.listdir(out))
        deb = os.path.join(out, debs[0])

        listing = run("dpkg-deb", "--contents", deb).stdout
        for path in ("./usr/games/qorv2000", "./usr/share/qorv2000/credits.txt",
                     f"./usr/share/applications/{APP_ID}.desktop", "./usr/share/doc/qorv2000/copyright"):
            self.assertIn(path, listing)
        self.assertNotIn("./usr/bin/", listing)
        depends = run("dpkg-deb", "--field", deb, "Depends").stdout
        for library in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "libc6"):
            self.assertIn(library, depends)

        # Pedantic and informational tags too. Only a Release build carries the hardening flags
        # (a sanitizer build has its own checks), so elsewhere their absence is not a finding.
        lintian = ["lintian", "--fail-on", "error,warning,info,pedantic", "-I", "-E", "--pedantic"]
        if build_type() not in ("Release", "MinSizeRel"):
            lintian += ["--suppress-tags", "hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro,"
                                           "hardening-no-pie"]
        checked = run(*lintian, deb)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout.strip(), "", "lintian has something to say")


class PlayerProcess:
    """A program started as the player, in `folder`; ended by its id at the end of the test."""

    def __init__(self, command, folder, env, as_user):
        self.stderr_path = os.path.join(folder, "stderr.log")
        with open(self.stderr_path, "wb") as err:
            self.proc = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=err,
                                         **as_user)

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def close(self):
        return end_process(self.proc, grace=0)


if __name__ == "__main__":
    unittest.main()
