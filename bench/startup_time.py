#!/usr/bin/env python3
"""Start-up to the main menu's first frame, and to exit, of the real game binary, headless.

Each run starts `sortie --headless --frames 1 --screenshot FILE` on SDL's offscreen driver: the
game starts, steps once and draws the main menu's first frame, then reads it back into FILE. The
file is opened right after that frame is drawn (before the PNG is encoded), so the moment it
appears is taken as "first frame drawn". Three kinds of start:
- first start: a new data folder, so its cache/ is empty too (every sprite rasterised, the
  menu's landscape painted and its music synthesised, and all of it written to the cache);
- later start: the same data folder again, its cache filled: how every later start looks;
- later start, cache removed: the same data folder with its cache/ deleted before each run (as
  after an upgrade, or when the folder was cleaned).

The windows (OpenGL and software renderer), beside other games, are measured by bench/peers.py.

Usage: bench/startup_time.py BUILD_DIR [RUNS]      (default 15 runs of each kind)
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(binary, data_dir, shot):
    if os.path.exists(shot):
        os.remove(shot)
    start = time.perf_counter()
    proc = subprocess.Popen(
        [binary, "--headless", "--data-dir", data_dir, "--frames", "1", "--screenshot", shot],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    first_frame = None
    while proc.poll() is None:
        if first_frame is None and os.path.exists(shot):
            first_frame = time.perf_counter() - start
        time.sleep(0.0002)
    end = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit(f"{binary} exited with {proc.returncode}")
    if first_frame is None:
        first_frame = end
    return first_frame, end


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = os.path.join(sys.argv[1], "sortie")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with tempfile.TemporaryDirectory(prefix="sortie-startup-") as tmp:
        shot = os.path.join(tmp, "menu.png")
        results = {"first start (new data folder)": [], "later start (same data folder)": [],
                   "later start, cache removed": []}
        warm_dir = os.path.join(tmp, "warm")
        uncached_dir = os.path.join(tmp, "uncached")
        one_run(binary, warm_dir, shot)
        one_run(binary, uncached_dir, shot)
        for i in range(runs):
            results["first start (new data folder)"].append(one_run(binary, os.path.join(tmp, f"cold{i}"), shot))
            results["later start (same data folder)"].append(one_run(binary, warm_dir, shot))
            shutil.rmtree(os.path.join(uncached_dir, "cache"), ignore_errors=True)
            results["later start, cache removed"].append(one_run(binary, uncached_dir, shot))
        print(f"load average: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
        for name, samples in results.items():
            frames = [f * 1000 for f, _ in samples]
            exits = [e * 1000 for _, e in samples]
            print(f"{name}: first frame median {statistics.median(frames):.1f} ms "
                  f"(min {min(frames):.1f}, max {max(frames):.1f}); "
                  f"exit median {statistics.median(exits):.1f} ms, {len(samples)} runs")


if __name__ == "__main__":
    main()
