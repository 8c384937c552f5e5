#!/usr/bin/env python3
"""Whether effects that overlap add up without a seam on a sound server: a PulseAudio server of its
own with a null sink kept running by a silent stream of another client (as a sound card runs),
`sound_latency --overlap N` playing the won game's tune with N bricks over it, and parec recording
the sink's monitor. The recording is matched against the effects as `sound-wav` writes them: the
tune is found in it to the sample, then each brick in turn where what is left first rises, and
each is taken away. What is left at the end must be silence: a brick cut short, an old sound sent
again a few samples off, or a seam where one write meets the next leaves something behind.

    bench/sound_overlap.py BUILD [N]     (BUILD holds sound_latency and sound-wav; N bricks, 8)

The first few milliseconds of the tune, the very start of the stream, do not reach the monitor,
whose recording starts a little after them; the script says how many samples that was.
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave

import null_sink

RATE = 48000
LOUD = 300  # a sample above this is an effect's attack, far above the residue of a seam


def samples_of(path):
    with wave.open(path) as w:
        return list(array.array("h", w.readframes(w.getnframes())))


def first_above(values, level):
    return next(i for i, v in enumerate(values) if abs(v) > level)


def main():
    build = sys.argv[1]
    bricks = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    folder = tempfile.mkdtemp(prefix="qorv-overlap-")
    server, client = null_sink.start(folder, RATE)
    client.pop("SDL_AUDIODRIVER", None)
    others = []
    try:
        others.append(null_sink.keep_busy(client, RATE))
        time.sleep(3)  # past the sink's own stop as that stream joins it
        raw = os.path.join(folder, "monitor.raw")
        with open(raw, "wb") as out:
            rec = subprocess.Popen(["parec", "-d", "qorv.monitor", "--raw", "--format=s16le", "--channels=1",
                                    f"--rate={RATE}", "--latency-msec=5"], env=client, stdout=out,
                                   stderr=subprocess.DEVNULL)
            others.append(rec)
            time.sleep(0.5)
            subprocess.run([os.path.join(build, "sound_latency"), "--overlap", str(bricks)], env=client, check=True,
                           timeout=60)
            time.sleep(0.5)
            rec.terminate()
            rec.wait()
        subprocess.run([os.path.join(build, "sound-wav"), folder], check=True, capture_output=True)
        tune = samples_of(os.path.join(folder, "won.wav"))
        brick = samples_of(os.path.join(folder, "brick.wav"))
        with open(raw, "rb") as f:
            heard = list(array.array("h", f.read()))
    finally:
        for p in others:
            p.terminate()
            p.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)

    start = first_above(heard, 0)
    window = 200

    def mismatch(k):
        return sum(abs(heard[start + i] - tune[k + i]) for i in range(window))

    skipped = min(range(0, RATE // 2), key=mismatch)
    print(f"the recording starts at the tune's sample {skipped} ({skipped / RATE * 1000:.1f} ms in)")
    left = [h - (tune[skipped + i] if skipped + i < len(tune) else 0) for i, h in enumerate(heard[start:])]
    attack = first_above(brick, LOUD)
    for _ in range(bricks):
        at = first_above(left, LOUD) - attack
        for i, v in enumerate(brick):
            if 0 <= at + i < len(left):
                left[at + i] -= v
        print(f"a brick {at / RATE * 1000:.1f} ms after the start of the recording")
    worst = max(range(len(left)), key=lambda i: abs(left[i]))
    print(f"left over once the tune and {bricks} bricks are taken away: largest sample {abs(left[worst])}"
          f" (at {worst / RATE * 1000:.1f} ms), against peaks of {max(map(abs, tune))} and {max(map(abs, brick))}")
    sys.exit(0 if abs(left[worst]) <= 2 else 1)


if __name__ == "__main__":
    main()
