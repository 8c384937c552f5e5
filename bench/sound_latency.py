#!/usr/bin/env python3
"""Event-to-first-sample latency, end to end: a PulseAudio server of its own with a null sink,
build/sound_latency asking for the brick effect again and again through the game's audio thread,
and parec reading the sink's monitor in 5 ms fragments. For each effect asked for, the latency is
from the moment it was asked (CLOCK_MONOTONIC) to the moment the first fragment holding it came
out of parec: the stream's buffer, the server's and the monitor's fragment all count, so the
figure is an upper bound on what a player's hardware would add.

    bench/sound_latency.py [--busy-sink] BUILD/sound_latency [COUNT]

--busy-sink keeps a silent stream of another client playing into the null sink, as bench/sound_cpu.py
does: an idle null sink stops its clock for a second or two when a stream joins it, which delays
the rest of a sound after its first buffer (the first fragment still comes at once).
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import null_sink

RATE = 48000
HEARD = 300  # a sample above this is the brick, far above the null sink's silence


def main():
    args = sys.argv[1:]
    busy_sink = "--busy-sink" in args
    args = [a for a in args if a != "--busy-sink"]
    program = args[0]
    count = args[1] if len(args) > 1 else "30"
    folder = tempfile.mkdtemp(prefix="qorv-latency-")
    server, client = null_sink.start(folder, RATE)
    try:
        if busy_sink:
            null_sink.keep_busy(client, RATE)
            time.sleep(3)  # past the sink's own stop as that stream joins it
        rec = subprocess.Popen(["parec", "-d", "qorv.monitor", "--raw", "--format=s16le", "--channels=1",
                                f"--rate={RATE}", "--latency-msec=5"], env=client, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, bufsize=0)
        arrivals = []  # monotonic ns of each fragment that held sound

        def read():
            while True:
                data = rec.stdout.read(480)
                if not data:
                    return
                at = time.monotonic_ns()
                samples = memoryview(data[:len(data) // 2 * 2]).cast("h")
                if any(abs(s) > HEARD for s in samples):
                    arrivals.append(at)

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        out = subprocess.run([program, count], env=client, capture_output=True, text=True, timeout=120)
        time.sleep(0.3)
        rec.terminate()
        rec.wait()
        for line in out.stdout.splitlines():
            if not line.startswith(("play ", "cold ")):
                print(line)
        for kind, what, window in (("play", "while another plays", 190_000_000),
                                   ("cold", "after a quiet spell", 500_000_000)):
            asked = [int(line.split()[1]) for line in out.stdout.splitlines() if line.startswith(kind + " ")]
            latencies = []
            for t in asked:
                later = [a for a in arrivals if t <= a < t + window]
                if later:
                    latencies.append((later[0] - t) / 1e6)
            if latencies:
                latencies.sort()
                print(f"asked to heard at the monitor, {what}: median {statistics.median(latencies):.1f} ms, "
                      f"90th percentile {latencies[int(len(latencies) * 0.9)]:.1f} ms, max {latencies[-1]:.1f} ms "
                      f"({len(latencies)} of {len(asked)})")
            else:
                print(f"nothing heard at the monitor, {what}")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
