"""A private X display (Xvfb) and the game running on it, driven with real input through xdotool.

Each test owns one XSession and one Game: both are started by the test and ended by their process
ids when it finishes, whatever happened in between.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time


class XSession:
    """Xvfb on the first free display number (Xvfb picks it and tells us through a pipe), bare or
    under a window manager (wm="openbox").

    -noreset: by default the server resets whenever its last client leaves, and a connection that
    arrives during the reset is dropped. SDL opens the display, closes it and opens it again at
    start-up, so on a bare server with nothing else connected the game failed to start about once
    in 25 runs before it learned to ask again (MainMenuTest checks that it does); the tests' own
    tools (xdotool, xprop, import) come and go all the time and would meet the same drop. A
    desktop always has other clients connected."""

    def __init__(self, width=1024, height=768, wm=None, depth=24):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = None
        if wm:
            self.wm = subprocess.Popen([wm, "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # The window manager is ready once it has announced itself on the root window.
            deadline = time.monotonic() + 15
            while "window id" not in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
                if time.monotonic() > deadline or self.wm.poll() is not None:
                    self.close()
                    raise RuntimeError(f"{wm} did not start")
                time.sleep(0.05)

    def close(self):
        if self.wm:
            end_process(self.wm, grace=0)
        end_process(self.proc, grace=0)

    # --- what the window system says about windows ---------------------------------------------

    def xprop(self, *args):
        return subprocess.run(["xprop", *map(str, args)], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout

    def atoms(self, window, name):
        """The atoms of a window's property (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS ...)."""
        text = self.xprop("-id", window, name)
        return re.findall(r"_[A-Z_]+", text.split("=", 1)[1]) if "=" in text else []

    def cardinals(self, window, name):
        """The numbers of a window's property (_MOTIF_WM_HINTS ...)."""
        text = self.xprop("-id", window, name)
        return [int(v, 0) for v in re.findall(r"0x[0-9a-f]+|\d+", text.split("=", 1)[1])] if "=" in text else []

    def stacking(self):
        """Shown top-level windows from the bottom up, by the ids the game's windows have."""
        if self.wm:
            return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", self.xprop("-root", "_NET_CLIENT_LIST_STACKING"))]
        # Without a window manager the game's windows are the root's children, listed top first.
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout
        ids = [int(v, 16) for v in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M)]
        return [w for w in reversed(ids) if self.viewable(w)]

    def above(self, upper, lower):
        order = self.stacking()
        upper, lower = int(upper), int(lower)
        return upper in order and lower in order and order.index(upper) > order.index(lower)

    def viewable(self, window):
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout
        return "IsViewable" in info

    def focused(self):
        value = self.xdotool("getwindowfocus", check=False).strip()
        return int(value) if value.isdigit() else None

    # --- xdotool and screenshots ---------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def find_window(self, title_regex, timeout=10.0):
        """The id of a shown window whose title matches, or None after the timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ids = self.xdotool("search", "--onlyvisible", "--name", title_regex, check=False).split()
            if ids:
                return ids[0]
            time.sleep(0.05)
        return None

    def window_gone(self, title_regex, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.xdotool("search", "--onlyvisible", "--name", title_regex, check=False).split():
                return True
            time.sleep(0.05)
        return False

    def geometry(self, window):
        """Position and size of a window's content on the screen: x, y, width, height. (xwininfo
        rather than xdotool: under a window manager xdotool counts the frame in.)"""
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                              timeout=30, check=True).stdout
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")

    def title(self, window):
        return self.xdotool("getwindowname", window).strip()

    def pointer(self):
        values = dict(re.findall(r"(\w+)=(\d+)", self.xdotool("getmouselocation", "--shell")))
        return int(values["X"]), int(values["Y"])

    def move(self, x, y):
        """Moves the pointer to a screen point through XTEST, as a mouse would."""
        self.xdotool("mousemove", x, y)

    def move_in(self, window, x, y):
        wx, wy, _, _ = self.geometry(window)
        self.move(wx + x, wy + y)

    def click(self, button=1):
        self.xdotool("click", button)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30)

    def window_shot(self, window, path):
        return subprocess.run(["import", "-window", str(window), path], env=self.env, capture_output=True,
                              timeout=30).returncode == 0

    def window_pixels(self, window):
        """A window's own pixels (also where the root window shows nothing, as under Xwayland)."""
        _, _, width, height = self.geometry(window)
        raw = subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, timeout=30).stdout
        if len(raw) != width * height * 3:
            return []
        return [[tuple(raw[(row * width + col) * 3:(row * width + col) * 3 + 3]) for col in range(width)]
                for row in range(height)]

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle: a list of rows of (r, g, b)."""
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                              "rgb:-"], env=self.env, check=True, capture_output=True, timeout=30).stdout
        if len(raw) != width * height * 3:
            raise RuntimeError(f"screen grab of {width}x{height} gave {len(raw)} bytes")
        return [[tuple(raw[(row * width + col) * 3:(row * width + col) * 3 + 3]) for col in range(width)]
                for row in range(height)]


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


class WestonSession:
    """weston with Xwayland, on its headless backend (no seat: no pointer, no keyboard) or on its
    X11 backend nested in a private Xvfb (`host`), whose pointer and keyboard become weston's seat.
    The X11 backend's output stands at the host screen's top-left corner, so a point on weston's
    screen is the same point on the host's."""

    SOCKET = "qorv-wayland"

    def __init__(self, backend="headless"):
        self.runtime = tempfile.mkdtemp(prefix="qorv-weston-")
        os.chmod(self.runtime, 0o700)
        self.host = XSession() if backend == "x11" else None
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = self.runtime
        if self.host:
            env["DISPLAY"] = self.host.display
        log = os.path.join(self.runtime, "weston.log")
        command = ["weston", f"--backend={backend}-backend.so", f"--socket={self.SOCKET}", "--xwayland", "--no-config",
                   "--width=1024", "--height=768", "--idle-time=0", f"--log={log}"]
        if backend == "x11":
            command.append("--use-pixman")
        self.proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.xdisplay = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and self.proc.poll() is None:
            text = read_text(log)
            found = re.search(r"xserver listening on display (:\d+)", text)
            if found and os.path.exists(os.path.join(self.runtime, self.SOCKET)):
                self.xdisplay = found.group(1)
                break
            time.sleep(0.05)
        if not self.xdisplay:
            self.close()
            raise RuntimeError("weston did not start with Xwayland")
        self.env = dict(env, WAYLAND_DISPLAY=self.SOCKET, DISPLAY=self.xdisplay)

    def pixels(self, x, y, width, height):
        """The host screen's pixels in a rectangle, cut from a grab of the whole screen (a grab of a
        part of it showed weston's output as it was some frames before)."""
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.host.env, check=True,
                             capture_output=True, timeout=30).stdout
        size = subprocess.run(["xwininfo", "-root"], env=self.host.env, capture_output=True, text=True,
                              timeout=30).stdout
        screen_w = int(re.search(r"Width:\s+(\d+)", size).group(1))
        return [[tuple(raw[((y + row) * screen_w + x + col) * 3:((y + row) * screen_w + x + col) * 3 + 3])
                 for col in range(width)] for row in range(height)]

    def close(self):
        end_process(self.proc, grace=0)
        if self.host:
            self.host.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def xwayland(self):
        """An XSession-like view of Xwayland, for finding the game's windows by title."""
        view = XSession.__new__(XSession)
        view.env, view.display, view.wm = self.env, self.xdisplay, "weston"
        return view


class DroppingDisplay:
    """A display number of its own in front of a session's X server: every connection is passed
    through to the server, except those whose numbers (0, 1, 2 ... in the order they arrive) are
    in `drop`, which are accepted and closed at once, as a server that is resetting does."""

    def __init__(self, session, drop):
        self.drop = set(drop)
        self.connections = 0
        self.upstream = "/tmp/.X11-unix/X" + session.display.lstrip(":")
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.path = None
        for number in range(150, 400):
            path = f"/tmp/.X11-unix/X{number}"
            if os.path.exists(path) or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            try:
                self.listener.bind(path)
            except OSError:
                continue
            self.path, self.display = path, f":{number}"
            break
        if not self.path:
            self.listener.close()
            raise RuntimeError("no free display number")
        self.listener.listen(16)
        self.env = dict(session.env, DISPLAY=self.display)
        self.sockets = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return  # closed
            number, self.connections = self.connections, self.connections + 1
            if number in self.drop:
                client.close()
                continue
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.upstream)
            self.sockets += [client, server]
            for source, sink in ((client, server), (server, client)):
                threading.Thread(target=self._copy, args=(source, sink), daemon=True).start()

    @staticmethod
    def _copy(source, sink):
        try:
            while data := source.recv(65536):
                sink.sendall(data)
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    def close(self):
        self.listener.close()
        for s in self.sockets:
            s.close()
        if self.path:
            os.unlink(self.path)


class Waiting:
    """For test cases: waiting for what a window shows or the window system says."""

    def wait_for(self, condition, timeout=10.0, message=""):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        self.fail(message or "condition not met in time")


def count(pixels, predicate):
    return sum(1 for row in pixels for p in row if predicate(p))


def green(p):
    r, g, b = p
    return g > 160 and r < 90 and b < 90


def red(p):
    r, g, b = p
    return r > 160 and g < 90 and b < 90


def dark(p):
    return max(p) < 24


def end_process(proc, grace):
    """Ends a process we started, by its id: a wait, then SIGTERM, then SIGKILL; always reaped."""
    if proc.poll() is None and grace > 0:
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


class Game:
    """qorv2000 copied with its credits into a fresh folder (the settings file lives beside it)."""

    def __init__(self, session, binary, credits, ini_text=None, env=None, folder=None, prefix=(), preexec_fn=None):
        """`folder`: where the game goes (a fresh one by default); `prefix`: what the program is
        started through (setpriv, to run it as another user); `preexec_fn`: run in the child just
        before the program starts."""
        self.folder = folder or tempfile.mkdtemp(prefix="qorv-e2e-")
        self.program = os.path.join(self.folder, "qorv2000")
        shutil.copy2(binary, self.program)
        shutil.copy2(credits, os.path.join(self.folder, "credits.txt"))
        self.ini = os.path.join(self.folder, "qorv.ini")
        if ini_text is not None:
            with open(self.ini, "w") as f:
                f.write(ini_text)
        self.stderr_path = os.path.join(self.folder, "stderr.log")
        self._stderr = open(self.stderr_path, "wb")
        self._stderr_text = None
        self.proc = subprocess.Popen([*prefix, self.program], cwd=self.folder, env=env or session.env,
                                     stdout=subprocess.DEVNULL, stderr=self._stderr, preexec_fn=preexec_fn)

    def ini_lines(self):
        with open(self.ini) as f:
            return [line.rstrip("\r\n") for line in f if line.strip()]

    def stderr(self):
        if self._stderr_text is not None:
            return self._stderr_text
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def close(self, grace=0):
        """Ends the game (waiting up to `grace` seconds for it to end by itself), removes its folder
        and returns its exit status; later calls return the same status."""
        if self._stderr_text is None:
            end_process(self.proc, grace)
            self._stderr.close()
            self._stderr_text = self.stderr()
            shutil.rmtree(self.folder, ignore_errors=True)
        return self.proc.returncode
