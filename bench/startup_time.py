#!/usr/bin/env python3
"""Start-up to the main menu's first frame, and to exit, of the real game binary, headless.

Each run starts `sortie --headless --data-dir D --frames 1` on SDL's offscreen driver: the game
starts, steps once, draws the main menu's first frame and exits. The frame shim of bench/peers.py
(bench/frameshim.c, compiled here with cc and preloaded) notes on the monotonic clock when the
frame is handed to the display (SDL_RenderPresent): that is "first frame drawn"; "exit" is the
whole process. Three kinds of start:
- first start: a new data folder, so its cache/ is empty too (every sprite rasterised, the
  menu's landscape painted and its music synthesised, and all of it written to the cache);
- later start: the same data folder again, its cache filled: how every later start looks;
- later start, cache removed: the same data folder with its cache/ deleted before each run (as
  after an upgrade, or when the folder was cleaned).

The windows (OpenGL and software renderer), beside other games, are measured by bench/peers.py.

Usage: bench/startup_time.py BUILD_DIR [RUNS]      (default 15 runs of each kind)
"""

import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def build_shim(folder):
    cc = shutil.which("cc") or shutil.which("gcc")
    if cc is None:
        sys.exit("startup_time.py: needs a C compiler (cc) for the frame shim")
    shim = os.path.join(folder, "frameshim.so")
    subprocess.run([cc, "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(HERE, "frameshim.c"), "-ldl"],
                   check=True)
    return shim


def first_present(frames_dir):
    """The end of the first present any process of the run noted, or None."""
    ends = []
    for name in glob.glob(os.path.join(frames_dir, "frames.*")):
        with open(name) as f:
            for line in f:
                kind, _, t1 = line.split()
                if kind == "present":
                    ends.append(float(t1))
                    break
    return min(ends) if ends else None


def one_run(binary, data_dir, shim, frames_dir):
    for name in glob.glob(os.path.join(frames_dir, "frames.*")):
        os.remove(name)
    env = dict(os.environ, LD_PRELOAD=shim, PEERS_SHIM_DIR=frames_dir)
    start = time.monotonic()
    proc = subprocess.run([binary, "--headless", "--data-dir", data_dir, "--frames", "1"], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() - start
    if proc.returncode != 0:
        sys.exit(f"{binary} exited with {proc.returncode}")
    shown = first_present(frames_dir)
    return (shown - start if shown is not None else end), end


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = os.path.join(sys.argv[1], "sortie")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with tempfile.TemporaryDirectory(prefix="sortie-startup-") as tmp:
        shim = build_shim(tmp)
        frames_dir = os.path.join(tmp, "frames")
        os.makedirs(frames_dir)
        results = {"first start (new data folder)": [], "later start (same data folder)": [],
                   "later start, cache removed": []}
        warm_dir = os.path.join(tmp, "warm")
        uncached_dir = os.path.join(tmp, "uncached")
        one_run(binary, warm_dir, shim, frames_dir)
        one_run(binary, uncached_dir, shim, frames_dir)
        for i in range(runs):
            cold = os.path.join(tmp, f"cold{i}")
            results["first start (new data folder)"].append(one_run(binary, cold, shim, frames_dir))
            shutil.rmtree(cold, ignore_errors=True)
            results["later start (same data folder)"].append(one_run(binary, warm_dir, shim, frames_dir))
            shutil.rmtree(os.path.join(uncached_dir, "cache"), ignore_errors=True)
            results["later start, cache removed"].append(one_run(binary, uncached_dir, shim, frames_dir))
        print(f"load average: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
        for name, samples in results.items():
            frames = [f * 1000 for f, _ in samples]
            exits = [e * 1000 for _, e in samples]
            print(f"{name}: first frame median {statistics.median(frames):.1f} ms "
                  f"(min {min(frames):.1f}, max {max(frames):.1f}); "
                  f"exit median {statistics.median(exits):.1f} ms, {len(samples)} runs")


if __name__ == "__main__":
    main()
