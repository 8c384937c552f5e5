"""A PulseAudio server of the bench's own, with a null sink named `qorv` whose monitor can be read
back, in a folder of the caller's; the caller ends it (`server.terminate()`)."""

import os
import subprocess
import sys
import time

RATE = 48000


def start(folder, rate=RATE):
    """Starts the server and waits until it answers. Returns the server's process and the
    environment for its clients."""
    sock = os.path.join(folder, "native")
    env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder, XDG_CONFIG_HOME=folder)
    env.pop("DISPLAY", None)
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", f"module-null-sink sink_name=qorv rate={rate}",
         "-L", f"module-native-protocol-unix socket={sock} auth-anonymous=1"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    client = dict(os.environ, PULSE_SERVER=f"unix:{sock}", HOME=folder)
    deadline = time.monotonic() + 20
    while subprocess.run(["pactl", "info"], env=client, capture_output=True).returncode != 0:
        if time.monotonic() > deadline:
            server.kill()
            server.wait()
            sys.exit("pulseaudio did not start")
        time.sleep(0.05)
    return server, client


def keep_busy(client, rate=RATE):
    """A silent stream that keeps the sink running, as a real card runs. Returns its process."""
    return subprocess.Popen(["pacat", "--raw", "--format=s16le", "--channels=1", f"--rate={rate}",
                             "--latency-msec=20", "/dev/zero"], env=client,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
